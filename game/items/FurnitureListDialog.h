// The furniture list a slot's change button opens in the room editor: the title names the
// slot's category; closing applies the marked piece.
#pragma once

#include <array>
#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class FurnitureListsController;

class FurnitureListDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/FurnitureListDialog";
    // The title's message per category id; -1 where a category has no title.
    static constexpr std::array<std::int32_t, 21> _FurnitureCategoryNameId = {
        -1,    10220, 10221, 10222, 10223, 10224, 10225, 10226, 10227, 10228, 10229,
        10230, 10231, 10232, 10233, 10234, -1,    10235, 10236, 10237, 10238};

    host::Ref<FurnitureListsController> _listsController;
    host::Ref<host::Text> _titleText;
    host::Ref<host::Button> _closeButton;

    const host::Ref<FurnitureListsController>& ListsController() const { return _listsController; }
    void SetTitle(std::int32_t id);
    void OnClickCloseButton() override;

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    static void RegisterTemplate();
};

}  // namespace Wamelo
