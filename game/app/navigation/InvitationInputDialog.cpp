/*
 * Takes an invitation code, submits it and reports the outcome in a second dialog. Build lays out
 * the window and fills in the references, OnWake connects them to the handlers, and OnCopied
 * carries them over to a copy. A tap on OK starts Submit, which runs on its own and picks the
 * outcome dialog from the server's result number. It holds the dialog only by reference, so the
 * dialog may go while the answer is pending.
 */
#include "game/app/navigation/InvitationInputDialog.h"

#include <span>
#include <string>

#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/session/APIServer.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

namespace {

constexpr std::int32_t kTitleText = 10071;
constexpr std::int32_t kOkLabel = 1001;
constexpr std::int32_t kCloseLabel = 1024;

}  // namespace

// Only references that are set by now get a listener, so the builder must assign them before the
// dialog wakes.
void InvitationInputDialog::OnWake() {
    const host::Ref<InvitationInputDialog> self(this);
    if (_okButton)
        _okButton->onClick().AddListener([self] {
            if (self) self->OnTapOkButton();
        });
    if (_closeButton)
        _closeButton->onClick().AddListener([self] {
            if (self) self->OnClickCloseButton();
        });
    if (_invitationInputField) {
        // Selecting the field: the touch that focuses it.
        auto trigger = _invitationInputField->gameObject().GetComponent<host::EventTrigger>();
        // A trigger already on the field is reused, and the new entry is added to it.
        if (!trigger) trigger = _invitationInputField->gameObject().AddComponent<host::EventTrigger>();
        trigger->AddEntry(host::EventTriggerType::PointerDown, [self](host::PointerEventData&) {
            if (self) self->OhSelectInputForm();
        });
    }
}

// Exchanges each reference for the one the map gives for the copy. A further reference to a
// component inside the template needs its own line here, or the copy would keep the one it was
// copied with.
void InvitationInputDialog::OnCopied(const host::CopyMap& map) {
    _invitationInputField = map.Map(_invitationInputField);
    _okButton = map.Map(_okButton);
    _closeButton = map.Map(_closeButton);
}

void InvitationInputDialog::OhSelectInputForm() { SoundManager::PlaySe(SoundManager::WameloSE::Select); }

void InvitationInputDialog::OnTapOkButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    // The code goes as typed: untrimmed, and empty when nothing was typed.
    std::string code = _invitationInputField ? _invitationInputField->text() : std::string();
    // Nothing waits for the submission and the button stays enabled, so a second tap before the
    // answer starts a second request.
    host::Forget(Submit(host::Ref<InvitationInputDialog>(this), std::move(code)));
}

// Static, with its arguments by value: the reference and the code live in the coroutine's frame,
// so the request does not depend on the dialog staying alive.
host::Task<void> InvitationInputDialog::Submit(host::Ref<InvitationInputDialog> self, std::string code) {
    std::int32_t result = 0;
    try {
        auto accept = APIServer::InvitaionAccept(std::move(code));
        result = co_await accept;
    } catch (const std::exception&) {
        // A lost connection or a time-out ends the submission without a dialog.
        if (InvitationInputDialog* dialog = self.Get()) ++dialog->answered_;
        co_return;
    }
    host::Log::Info("Result:" + std::to_string(result));
    // Results 2 and 4 share one message. A number outside 1 to 4, such as 0, opens no dialog but
    // is still counted below.
    switch (result) {
        case 1: CreateSuccessDialog(); break;
        case 2:
        case 4: CreateCodeFailureDialog(); break;
        case 3: CreateDuplicationFailureDialog(); break;
        default: break;
    }
    // Counted after the outcome dialog was started. That dialog appears even if this one has gone,
    // as the functions that create it are static; only the count needs the dialog.
    if (InvitationInputDialog* dialog = self.Get()) ++dialog->answered_;
}

void InvitationInputDialog::CreateSuccessDialog() {
    host::Forget(DialogManager::CreateCommonDialogOk(SuccessTitleID, SuccessTitleWord));
}

void InvitationInputDialog::CreateCodeFailureDialog() {
    host::Forget(DialogManager::CreateCommonDialogOk(FailureTitleID, CodeFailureTitleWord));
}

void InvitationInputDialog::CreateDuplicationFailureDialog() {
    host::Forget(DialogManager::CreateCommonDialogOk(FailureTitleID, DuplicationFailureTitleWord));
}

namespace {

using DialogLayout::Place;

// The dialog's labels are of one size.
host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                            host::Vector2 size, std::int32_t messageId) {
    return DialogLayout::Label(parent, name, position, size, 40, messageId);
}

host::Ref<host::Button> Button(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                               host::Color color, std::int32_t labelId) {
    // The object carries both the image and the button, and the image becomes the button's target
    // graphic. The label is 20 units smaller each way, 340 by 124 inside 360 by 144.
    auto object = Place(parent, name, position, {360, 144});
    auto image = object->AddComponent<host::Image>();
    image->SetColor(color);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    Label(object, "Label", {0, 0}, {340, 124}, labelId);
    return button;
}

// The window: a title, the code's field, OK and close.
host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = DialogLayout::DimmedRoot(parent, "InvitationInputDialog");
    auto dialog = root->AddComponent<InvitationInputDialog>();
    auto window = Place(root, "Window", {0, 0}, {1000, 800});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    Label(window, "Title", {0, 300}, {900, 100}, kTitleText);
    auto field = Place(window, "InputField", {0, 80}, {800, 120});
    auto fieldImage = field->AddComponent<host::Image>();
    fieldImage->SetColor({1, 1, 1, 1});
    auto input = field->AddComponent<host::InputField>();
    input->SetTargetGraphic(fieldImage);
    // Limits the input to 32 characters, so a longer code cannot be typed in full.
    input->SetCharacterLimit(32);
    input->SetTextComponent(Label(field, "Text", {0, 0}, {780, 100}, -1));
    dialog->_invitationInputField = input;
    dialog->_okButton = Button(window, "OkButton", {220, -260}, {1.0f, 0.82f, 0.24f, 1}, kOkLabel);
    dialog->_closeButton = Button(window, "CloseButton", {-220, -260}, {0.63f, 0.43f, 0.27f, 1}, kCloseLabel);
    // Comes last because OnWake connects just the fields it finds set: a button assigned after
    // this line could be left without a listener.
    root->SetActive(true);
    return root;
}

}  // namespace

// The builder must be registered before the dialog is first asked for by this address.
void InvitationInputDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
