// The item detail dialog of an owned item: its name, information text and how many are owned.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemContentDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ItemContentDialog";
    // Set in the template.
    host::Ref<host::Button> _closeButton;

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();
};

class ItemContentView : public host::Component {
public:
    class ItemContentViewData {
    public:
        ItemContentViewData(std::int32_t id, APIHelper::ItemCategory category, std::int32_t quantity,
                            std::optional<std::string> info, std::optional<std::string> name, bool canSell)
            : Id(id), Category(category), Quantity(quantity), Info(std::move(info)), Name(std::move(name)),
              CanSell(canSell) {}
        std::int32_t Id;
        APIHelper::ItemCategory Category;
        std::int32_t Quantity;
        std::optional<std::string> Info;
        std::optional<std::string> Name;
        bool CanSell;
    };

    // Set in the template.
    host::Ref<host::Text> _name;
    host::Ref<host::Text> _info;
    host::Ref<host::Text> _quantity;

    void SetView(const ItemContentViewData& viewData);
    const std::optional<ItemContentViewData>& ViewData() const { return viewData_; }

    void OnCopied(const host::CopyMap& map) override;

private:
    std::optional<ItemContentViewData> viewData_;
};

}  // namespace Wamelo
