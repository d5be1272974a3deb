/*
 * Builds the announcement dialog in code and registers it, together with the templates of the TV
 * and the room editor, under the addresses they are loaded by. RegisterHomeTemplates is the single
 * entry point and must run before anything asks for one of these templates.
 */
#include "game/home/HomeTemplates.h"

#include <cstdint>
#include <span>

#include "game/foundation/dialogs/DialogParts.h"
#include "game/home/editor/AccessoryTemplates.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/TVDialog.h"
#include "host/assets/Addressables.h"
#include "host/ui/Selectable.h"

namespace Wamelo {
namespace {

using host::Ref;
using namespace DialogParts;

Ref<host::GameObject> BuildAnnounceDialog(const Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    // DialogRoot also fills root, the object the builder returns.
    auto dialog = DialogRoot<AnnounceDialog>(parent, "AnnounceDialog", root);
    const host::Vector2 extent = CommonDialog::DialogSizeData().at(DialogSize::Big);
    auto window = Child(AnimatedBody(root, extent, &dialog->_animator), "Window", {0, 0}, extent);
    window->AddComponent<host::Image>()->SetSprite(Sprites().windows.back());
    dialog->_head = Label(window, "Head", {0, 630}, {900, 110}, -1, 52);
    auto picture = Child(window, "Picture", {0, 80}, {880, 880});
    dialog->_image = picture->AddComponent<host::Image>();
    dialog->_image->SetPreserveAspect(true);
    // Alpha 0 keeps the image invisible, so no blank square shows before it has a picture.
    dialog->_image->SetColor({1, 1, 1, 0});
    auto ok = Child(window, "OkButton", {0, -600}, {360, 144});
    ok->AddComponent<host::Image>()->SetSprite(Sprites().ok.front());
    // The handler keeps a Ref and tests it, so a click after the dialog is gone does nothing.
    ok->AddComponent<host::Button>()->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickOK();
    });
    dialog->_okButtonText = Label(ok, "Label", {0, 0}, {340, 120}, AnnounceDialog::IDYES, 44);
    return root;
}

}  // namespace

void RegisterHomeTemplates() {
    host::Addressables::RegisterTemplate("Dialog/AnnounceDialog", BuildAnnounceDialog);
    TVDialog::RegisterTemplate();
    RegisterAccessoryTemplates();
}

}  // namespace Wamelo
