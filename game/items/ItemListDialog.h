// The inventory dialog: its content is the ItemListsController inside it.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/ItemListsController.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class ItemListDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ItemListDialog";

    // Set in the template.
    host::Ref<ItemListsController> _itemListsController;

    const host::Ref<ItemListsController>& ListsController() const { return _itemListsController; }
    // Opens the capacity extension, not waiting for it and not told of its outcome.
    void OnClickItemLimitUpButton();

    void OnCopied(const host::CopyMap& map) override;
    // Registers the dialog's template and the cell templates it lists with.
    static void RegisterTemplate();
};

}  // namespace Wamelo
