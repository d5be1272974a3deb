/*
 * Runs the souvenir detail dialog and its handover to the remake dialog, and builds the template.
 * A tap on remake goes from the listener set in OnWake to OnTapRemakeButton, which checks the
 * state and passes copies of the item data and the follow-up action to the static OpenRemake. That
 * flow outlives this dialog: it raises the loading overlay, closes the detail, creates the remake
 * dialog and lowers the overlay.
 */
#include "game/items/SouvenirContentDialog.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/RemakeDialog.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace {

// Does nothing when there is no loading screen.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

}  // namespace

void SouvenirContentDialog::OnWake() {
    const host::Ref<SouvenirContentDialog> self(this);
    if (_closeButton)
        _closeButton->onClick().AddListener([self] {
            if (self) self->OnClickCloseButton();
        });
    // Without a view the close button still works; only the item's own buttons are left
    // unconnected.
    if (!_view) return;
    _view->BindButtons(*this);
    if (_view->_remakeButton)
        _view->_remakeButton->onClick().AddListener([self] {
            if (self) host::Forget(self->OnTapRemakeButton());
        });
}

host::Task<void> SouvenirContentDialog::OnTapRemakeButton() {
    if (_remaking || !_view || !_view->ItemViewData()) return host::CompletedTask();
    // Never set back to false here: the flow closes this dialog, so one instance opens one remake.
    _remaking = true;
    // The detail goes before the remake dialog comes; the flow keeps its own copies.
    return OpenRemake(*_view->ItemViewData(), _onAfterRemake);
}

host::Task<void> SouvenirContentDialog::OpenRemake(ItemContentView::ItemContentViewData data,
                                                   std::function<void()> onAfterRemake) {
    // The overlay is up before the detail closes, so the player cannot tap the screen beneath
    // while the next dialog loads.
    Overlay(true);
    DialogManager::Close(nullptr);
    try {
        // This becomes the remake dialog's close action.
        DialogManager::Action onClose = [] { DialogManager::Close(nullptr); };
        auto creating = DialogManager::Create<RemakeDialog>(std::move(onClose), nullptr, nullptr);
        host::Ref<RemakeDialog> dialog = co_await creating;
        // A null dialog and a std::exception are both logged and then reach Overlay(false), so the
        // player is not left behind the overlay.
        if (dialog)
            dialog->SetingDialog(data, std::move(onAfterRemake));
        else
            Pallex::Logger::Get<SouvenirContentDialog>().Error("SouvenirContentDialog: no remake dialog");
    } catch (const std::exception& e) {
        Pallex::Logger::Get<SouvenirContentDialog>().Error(
            std::string("SouvenirContentDialog: no remake dialog: ") + e.what());
    }
    Overlay(false);
}

// _onAfterRemake is not mapped, as it comes from Initialize and not from the template.
void SouvenirContentDialog::OnCopied(const host::CopyMap& map) {
    _view = map.Map(_view);
    _closeButton = map.Map(_closeButton);
}

namespace {

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create("SouvenirContentDialog");
    root->SetActive(false);
    root->SetParent(parent);
    auto view = root->AddComponent<SouvenirContentView>();
    auto dialog = root->AddComponent<SouvenirContentDialog>();
    dialog->_view = view;
    // The builder fills in the view's parts through the reference; only the close button belongs
    // to the dialog itself.
    dialog->_closeButton = ItemDetailTemplate::Build(root, *view, true).closeButton;
    root->SetActive(true);
    return root;
}

}  // namespace

void SouvenirContentDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
}

}  // namespace Wamelo
