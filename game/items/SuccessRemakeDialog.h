// The outcome of a successful remake: the accessory it made. Its button runs the close action
// (which the remake makes the after-remake action, then the close). The icon is pooled under
// the dialog and released with it. Main thread only.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/ItemContentView.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class SuccessRemakeDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/SuccessRemakeDialog";

    // Set in the template.
    host::Ref<host::Image> _itemImage;
    host::Ref<host::Text> _itemName;
    host::Ref<host::Button> _closeButton;

    // The result of remaking the accessory of `data`; nothing shows without its master record.
    void SetingDialog(const ItemContentView::ItemContentViewData& data);
    // The icon's load started by the last SetingDialog; invalid before or without a result.
    const host::Task<void>& Filling() const { return filling_; }

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

private:
    host::Task<void> LoadIcon(APIHelper::ItemCategory category, std::int32_t id);

    host::Task<void> filling_;
};

}  // namespace Wamelo
