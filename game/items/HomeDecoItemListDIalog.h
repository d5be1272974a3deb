// The room editor's item list: one select button per accessory of the catalogue; a tap
// hands the accessory to the editor, which places it once the list is closed.
#pragma once

#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class InventoryMiniInteriorSelectButton;

class HomeDecoItemListDIalog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/HomeDecoItemListDIalog";

    host::Ref<host::Button> _closeButton;
    host::Ref<host::GameObject> _listParent;

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override {
        _closeButton = map.Map(_closeButton);
        _listParent = map.Map(_listParent);
    }

    static void RegisterTemplate();

private:
    host::Task<void> LoadPictures();
};

}  // namespace Wamelo
