/*
 * Turns a CommonDialogData into a finished dialog. SetDialogData writes the title, the text and
 * the window sprite, then looks up a row of a layout table for each button. CreateButton copies
 * the matching button template, wires its click, and labels and places it. The clicks end in the
 * close, OK and OK2 handlers of the dialog itself, so the table decides both how a button looks
 * and what it answers.
 */
#include "game/foundation/dialogs/CommonDialog.h"

#include "framework/core/Logger.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

const std::map<DialogSize, host::Vector2>& CommonDialog::DialogSizeData() {
    static const std::map<DialogSize, host::Vector2> sizes = {
        {DialogSize::Small, {1008, 900}},
        {DialogSize::Medium, {1008, 1200}},
        {DialogSize::Big, {1008, 1500}},
    };
    return sizes;
}

Pallex::ILogger& CommonDialog::Logger() { return Pallex::Logger::Get("CommonDialog"); }

void CommonDialog::SetDialogData(const CommonDialogData& dialogData, bool isClose) {
    if (_head)
        if (auto binding = _head->GetComponent<LocalizationText>()) binding->SetMessageId(dialogData.HeadId);
    if (_wording)
        if (auto binding = _wording->GetComponent<LocalizationText>()) {
            // An id of zero or less selects the literal text. The binding is switched off and
            // loses its message before SetInfo writes, so that it does not put a localized text
            // over the literal. An absent literal shows as an empty text.
            if (dialogData.WordingId <= 0) {
                binding->SetIsLocalize(false);
                binding->SetMessageId(-1);
                SetInfo(dialogData.Wording.value_or(""));
            } else {
                binding->SetMessageId(dialogData.WordingId);
            }
        }
    if (_window) {
        // The enum value is the index, so the template needs a sprite for each size in use; at()
        // throws when one is missing, for example for Big (2) in a list of two.
        _window->SetSprite(_dialogSprite.at(static_cast<std::size_t>(dialogData.DialogSize)));
        _window->SetNativeSize();
    }

    struct Slot {
        bool ngLook;
        Handler handler;
        bool keepBinding;
    };
    // Rows are read by button index, so a single button uses only the first row: the NG look and
    // the close handler here, the OK look and the OK handler in the table below.
    static constexpr Slot kCloseFirst[] = {
        {true, Handler::Close, false}, {false, Handler::OK, true}, {false, Handler::OK2, true}};
    static constexpr Slot kOkFirst[] = {
        {false, Handler::OK, true}, {true, Handler::Close, true}, {false, Handler::OK2, true}};
    const int count = static_cast<int>(dialogData.ButtonSizes.size());
    for (int i = 0; i < count; ++i) {
        // The tables have three rows, so further entries are logged and skipped before the lookup.
        if (i >= 3) {
            Logger().Error("ボタン数が不正です");
            continue;
        }
        const Slot& slot = isClose ? kCloseFirst[i] : kOkFirst[i];
        CreateButton(i, count, dialogData, slot.ngLook, slot.handler, slot.keepBinding);
    }
}

void CommonDialog::CreateButton(int index, int count, const CommonDialogData& dialogData, bool ngLook,
                                Handler handler, bool keepBinding) {
    const host::Ref<host::Button>& original = ngLook ? _ngButton : _okButton;
    if (!original) return;
    // Without a button parent the buttons hang directly under the dialog's own object.
    host::Ref<host::GameObject> parent = _buttonParent ? _buttonParent->GameObjectRef() : GameObjectRef();
    host::Ref<host::Button> button = host::Instantiate(original, parent);

    // The listener holds a reference that it tests on each click, so a click that arrives after
    // the dialog is gone does nothing.
    button->onClick().AddListener([self = host::Ref<CommonDialog>(this), handler] {
        if (!self) return;
        switch (handler) {
            case Handler::Close:
                self->OnClickCloseButton();
                break;
            case Handler::OK:
                self->OnClickOK();
                break;
            case Handler::OK2:
                self->OnClickOK2();
                break;
        }
    });

    const auto size = static_cast<std::size_t>(dialogData.ButtonSizes[static_cast<std::size_t>(index)]);
    if (auto image = button->GetComponent<host::Image>())
        image->SetSprite((ngLook ? _ngButtonSprite : _okButtonSprite).at(size));

    // A button whose index lies beyond the given labels keeps the template's label, just as when
    // no labels are given.
    if (dialogData.ButtonTexts && static_cast<std::size_t>(index) < dialogData.ButtonTexts->size()) {
        auto label = button->gameObject().GetComponentInChildren<host::Text>(true);
        auto binding = button->gameObject().GetComponentInChildren<LocalizationText>(true);
        if (binding) {
            if (dialogData.DialogSize == DialogSize::Medium || !keepBinding) {
                binding->SetIsLocalize(false);
            } else {
                // The binding stays on but must not bring the template's own message back
                // over the given label when it starts.
                binding->SetMessageId(-1);
            }
        }
        if (label) label->SetText((*dialogData.ButtonTexts)[static_cast<std::size_t>(index)]);
    }

    // Two or three buttons sit a quarter of the window width from the centre: 1008 / 4 = 252, so
    // index 0 goes to 252, index 1 to -252 and index 2 to 0. A single button stays at 0.
    float x = 0;
    if (count == 2 || count == 3) {
        const float quarter = DialogSizeData().at(dialogData.DialogSize).x / 4;
        x = index == 0 ? quarter : index == 1 ? -quarter : 0;
    }
    if (auto rect = button->GetComponent<host::RectTransform>()) rect->SetAnchoredPosition({x, 0});
    // The template is inactive, so the copy is switched on here, once its listener, sprite, label
    // and position are set.
    button->gameObject().SetActive(true);
    _buttons.push_back(button);
}

void CommonDialog::SetTitle(const std::string& head) {
    if (_head) _head->SetText(head);
}

void CommonDialog::SetInfo(const std::string& info) {
    if (_wording) _wording->SetText(info);
}

void CommonDialog::OnCopied(const host::CopyMap& map) {
    _head = map.Map(_head);
    _wording = map.Map(_wording);
    _buttonParent = map.Map(_buttonParent);
    _okButton = map.Map(_okButton);
    _ngButton = map.Map(_ngButton);
    _window = map.Map(_window);
    for (auto& button : _buttons) button = map.Map(button);
}

}  // namespace Wamelo
