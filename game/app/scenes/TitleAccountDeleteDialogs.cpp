/*
 * Builds the three deletion dialogs as object trees in code and keeps the confirmation's OK button
 * in step with its check boxes. Each builder picks the words for the current language, lets Window
 * make an inactive root with its panel, adds the dialog component and the buttons, and has Finish
 * activate the root last. The buttons call the dialog's own click methods through a handle that is
 * tested at the tap. RegisterAccountDeleteTemplates enters the builders in the catalog.
 */
#include "game/app/scenes/TitleAccountDeleteDialogs.h"

#include <span>
#include <string>

#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "host/assets/Addressables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

// Goes through the whole list at each change instead of counting, so the order of ticks and
// unticks does not matter. An empty handle in the list counts as unticked. With the states on, on,
// off the loop disables the button at the third box.
void AccountDeleteConfimDialog::UpdateOkButton(bool) {
    SoundManager::PlaySe(SoundManager::WameloSE::CheckBoxOn);
    if (!_okButton) return;
    for (const auto& box : _checkboxs) {
        if (!box || !box->isOn()) {
            _okButton->SetInteractable(false);
            return;
        }
    }
    _okButton->SetInteractable(true);
}

namespace {

// The templates' own words, as authored for each interface language.
struct Words {
    // The three tables below fill these fields by position, so a field that is added or moved must
    // change in every table alike.
    const char* explainTitle;
    const char* explainText;
    const char* confirmTitle;
    const char* confirmText;
    const char* boxes[3];
    const char* doneTitle;
    const char* doneText;
    const char* next;
    const char* remove;
    const char* close;
};

// The tables are function statics, so the returned reference stays valid while the program runs.
// Codes other than EN and TW get the Japanese words.
const Words& WordsFor(Configure::LocaleCode code) {
    static const Words ja{"データの削除",
                          "この端末のゲームデータをすべて削除します。\n削除のあとにゲームを始めると、新しいプ"
                          "レイヤーとして始まります。",
                          "削除の確認",
                          "内容を確認して、すべてにチェックを入れてください。",
                          {"この端末のデータがすべて削除されることを理解しました",
                           "削除したデータはこの端末に戻せないことを理解しました",
                           "次に始めるときは新しいプレイヤーになることを理解しました"},
                          "削除完了",
                          "この端末のデータを削除しました。",
                          "次へ",
                          "削除する",
                          "とじる"};
    static const Words en{"Delete data",
                          "All game data on this device will be deleted.\nThe next start after the deletion "
                          "begins as a new player.",
                          "Confirm deletion",
                          "Please read each point and tick every box.",
                          {"I understand that all data on this device will be deleted",
                           "I understand that deleted data cannot be brought back to this device",
                           "I understand that I will start as a new player"},
                          "Deleted",
                          "This device's data was deleted.",
                          "Next",
                          "Delete",
                          "Close"};
    static const Words tw{"刪除資料",
                          "將刪除此裝置上的所有遊戲資料。\n刪除後開始遊戲，將以新玩家的身分開始。",
                          "確認刪除",
                          "請確認內容並勾選所有項目。",
                          {"我了解此裝置上的資料將全部刪除", "我了解已刪除的資料無法回復到此裝置",
                           "我了解下次開始時將成為新玩家"},
                          "刪除完成",
                          "已刪除此裝置的資料。",
                          "下一步",
                          "刪除",
                          "關閉"};
    switch (code) {
        case Configure::LocaleCode::EN:
            return en;
        case Configure::LocaleCode::TW:
            return tw;
        default:
            return ja;
    }
}

// A dimmed full-screen backdrop that takes the taps meant for what lies below, and the
// window on it with its title and text.
host::Ref<host::GameObject> Window(const host::Ref<host::GameObject>& parent, const char* name,
                                   const char* title, const char* text, host::Ref<host::GameObject>& root) {
    // Handed back through the out parameter: the caller needs the root for the dialog component
    // and the window for the buttons.
    root = host::CreateAt(parent, name, host::Rect(0, 0, 1080, 1920));
    // Kept inactive while parts are added, so that the dialog component does not wake half built.
    root->SetActive(false);
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    // Centred on the backdrop: 90 + 900 + 90 = 1080 across and 460 + 1000 + 460 = 1920 in height.
    auto window = host::CreateAt(root, "Window", host::Rect(90, 460, 900, 1000));
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    SceneLabel(window, "Title", host::Rect(50, 860, 800, 100), title);
    SceneLabel(window, "Text", host::Rect(50, 640, 800, 200), text);
    return window;
}

// Activation comes after the buttons and fields are in place. T must already be on the root for
// the lookup to find it.
template <class T>
host::Ref<T> Finish(const host::Ref<host::GameObject>& root) {
    auto dialog = root->GetComponent<T>();
    root->SetActive(true);
    return dialog;
}

// The language is read at each build, so a dialog that is already open keeps the words it was
// built with. The byte span is not used.
host::Ref<host::GameObject> BuildExplanation(const host::Ref<host::GameObject>& parent,
                                             std::span<const std::uint8_t>) {
    const Words& words = WordsFor(LanguageManager::CurrentLocaleCode());
    host::Ref<host::GameObject> root;
    auto window = Window(parent, "AccountDeleteDialog", words.explainTitle, words.explainText, root);
    host::Ref<AccountDeleteDialog> self = root->AddComponent<AccountDeleteDialog>();
    SceneButton(window, "OkButton", host::Rect(470, 80, 380, 160), words.next, [self] {
        if (self) self->OnClickOK();
    });
    SceneButton(window, "CloseButton", host::Rect(50, 80, 380, 160), words.close, [self] {
        if (self) self->OnClickCloseButton();
    });
    Finish<AccountDeleteDialog>(root);
    return root;
}

host::Ref<host::GameObject> BuildConfirmation(const host::Ref<host::GameObject>& parent,
                                              std::span<const std::uint8_t>) {
    const Words& words = WordsFor(LanguageManager::CurrentLocaleCode());
    host::Ref<host::GameObject> root;
    auto window = Window(parent, "AccountDeleteConfimDialog", words.confirmTitle, words.confirmText, root);
    host::Ref<AccountDeleteConfimDialog> self = root->AddComponent<AccountDeleteConfimDialog>();
    // Rows land at y 500, 390 and 280, each 100 high with a gap of 10. The buttons reach up to 80
    // + 160 = 240, so a fourth row at 170 would overlap them.
    float y = 500;
    int index = 0;
    for (const char* text : words.boxes) {
        auto row = host::CreateAt(window, "CheckBox" + std::to_string(++index), host::Rect(50, y, 800, 100));
        auto boxObject = host::CreateAt(row, "Box", host::Rect(0, 10, 80, 80));
        auto boxImage = boxObject->AddComponent<host::Image>();
        auto box = boxObject->AddComponent<host::Toggle>();
        box->SetTargetGraphic(boxImage);
        auto check =
            host::CreateAt(boxObject, "Check", host::Rect(10, 10, 60, 60))->AddComponent<host::Image>();
        check->SetColor({0.2f, 0.6f, 0.2f, 1});
        // The mark lies over the box, so it must leave taps to the toggle beneath it.
        check->SetRaycastTarget(false);
        box->SetGraphic(check);
        // Bound before _okButton is set. UpdateOkButton tests that field, so a change this early
        // would only play the sound.
        box->onValueChanged().AddListener([self](bool isOn) {
            if (self) self->UpdateOkButton(isOn);
        });
        SceneLabel(row, "Label", host::Rect(100, 0, 700, 100), text);
        self->_checkboxs.push_back(box);
        y -= 110;
    }
    // Usable once every box is ticked; the first change decides.
    self->_okButton = SceneButton(window, "OkButton", host::Rect(470, 80, 380, 160), words.remove, [self] {
        if (self) self->OnClickOK();
    });
    // UpdateOkButton has not run at this point, so the starting state has to be set by hand.
    self->_okButton->SetInteractable(false);
    SceneButton(window, "CloseButton", host::Rect(50, 80, 380, 160), words.close, [self] {
        if (self) self->OnClickCloseButton();
    });
    Finish<AccountDeleteConfimDialog>(root);
    return root;
}

host::Ref<host::GameObject> BuildSuccess(const host::Ref<host::GameObject>& parent,
                                         std::span<const std::uint8_t>) {
    const Words& words = WordsFor(LanguageManager::CurrentLocaleCode());
    host::Ref<host::GameObject> root;
    auto window = Window(parent, "AccountDeleteSuccessDialog", words.doneTitle, words.doneText, root);
    host::Ref<AccountDeleteSuccessDialog> self = root->AddComponent<AccountDeleteSuccessDialog>();
    // A single button, centred in the 900 wide window: 260 + 380 + 260.
    SceneButton(window, "CloseButton", host::Rect(260, 80, 380, 160), words.close, [self] {
        if (self) self->OnClickCloseButton();
    });
    Finish<AccountDeleteSuccessDialog>(root);
    return root;
}

}  // namespace

// Only the functions are passed here, so the words are chosen when a builder runs, not at
// registration.
void RegisterAccountDeleteTemplates() {
    host::Addressables::RegisterTemplate("Dialog/AccountDeleteDialog", BuildExplanation);
    host::Addressables::RegisterTemplate("Dialog/AccountDeleteConfimDialog", BuildConfirmation);
    host::Addressables::RegisterTemplate("Dialog/AccountDeleteSuccessDialog", BuildSuccess);
}

}  // namespace Wamelo
