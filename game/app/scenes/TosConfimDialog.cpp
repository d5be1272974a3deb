/*
 * Builds the consent dialog in code and opens its two web pages. RegisterTemplate hands
 * BuildTemplate to the asset catalog; when the builder runs, it lays out two labels and four
 * buttons in the current language and ties the buttons to the dialog it has just added. The page
 * buttons lead to OpenPage, while agreeing and disagreeing go to the OK and close handlers
 * inherited from the dialog base.
 */
#include "game/app/scenes/TosConfimDialog.h"

#include <span>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/session/APIServer.h"
#include "host/assets/Addressables.h"

namespace Wamelo {

namespace {

// Starts the web dialog without waiting and calls neither the OK nor the close handler, so reading
// a page does not count as an answer.
void OpenPage(const char* route) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl(route)),
                                                      WebViewDialog::MSGIDYES));
}

// The template's own words, as authored for each interface language.
struct Words {
    const char* title;
    const char* text;
    const char* terms;
    const char* policy;
    const char* agree;
    const char* disagree;
};

// The tables are built once and returned by reference, valid until the program ends. Any code
// other than EN and TW gets the Japanese words.
const Words& WordsFor(Configure::LocaleCode code) {
    static const Words ja{"利用規約", "利用規約とプライバシーポリシーをお読みのうえ、同意してください。", "利用規約",
                          "プライバシーポリシー", "同意する", "同意しない"};
    static const Words en{"Terms of Service", "Please read the Terms of Service and the Privacy Policy and agree to them.",
                          "Terms of Service", "Privacy Policy", "Agree", "Disagree"};
    static const Words tw{"使用條款", "請閱讀使用條款與隱私權政策並表示同意。", "使用條款", "隱私權政策", "同意", "不同意"};
    switch (code) {
        case Configure::LocaleCode::EN:
            return en;
        case Configure::LocaleCode::TW:
            return tw;
        default:
            return ja;
    }
}

host::Ref<host::GameObject> BuildTemplate(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& words = WordsFor(LanguageManager::CurrentLocaleCode());
    auto root = host::CreateAt(parent, "TosConfimDialog", host::Rect(90, 460, 900, 1000));
    root->AddComponent<host::Image>();
    auto dialog = root->AddComponent<TosConfimDialog>();
    // The button handlers outlive this function, so they hold this handle and test it at each tap
    // in case the dialog is gone.
    host::Ref<TosConfimDialog> self = dialog;
    SceneLabel(root, "Title", host::Rect(50, 860, 800, 100), words.title);
    SceneLabel(root, "Text", host::Rect(50, 560, 800, 260), words.text);
    // The buttons stand in two columns, 50 to 430 and 470 to 850: a gap of 40 between them and 50
    // left at each side of the 900 wide root.
    SceneButton(root, "TermsButton", host::Rect(50, 400, 380, 120), words.terms, [self] {
        if (self) self->OnTapTosButton();
    });
    SceneButton(root, "PrivacyPolicyButton", host::Rect(470, 400, 380, 120), words.policy, [self] {
        if (self) self->OnTapPrivacyPolicyButton();
    });
    SceneButton(root, "AgreeButton", host::Rect(470, 80, 380, 160), words.agree, [self] {
        if (self) self->OnClickOK();
    });
    SceneButton(root, "DisagreeButton", host::Rect(50, 80, 380, 160), words.disagree, [self] {
        if (self) self->OnClickCloseButton();
    });
    return root;
}

}  // namespace

void TosConfimDialog::OnTapTosButton() { OpenPage(TermsRoute); }

void TosConfimDialog::OnTapPrivacyPolicyButton() { OpenPage(PolicyRoute); }

void TosConfimDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildTemplate); }

}  // namespace Wamelo
