/*
 * Leads the player from choosing a language to restarting the game in it. A language button opens
 * the confirmation and hands it the code through SetConfirmText; its OK button runs
 * OnLanguageChange. That stores the code and tells the server, then either restores the former
 * code or swaps the texts and loads the title. The builders lay out both dialogs and connect their
 * buttons, and must be registered before the dialogs are opened.
 */
#include "game/foundation/language/LanguageDialogs.h"

#include <exception>
#include <span>
#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "host/assets/Addressables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

constexpr const char* kTitleScene = "TitleScene";

// None and numbers outside the enum get the Japanese name.
std::int32_t NameIdOf(Configure::LocaleCode lang) {
    switch (lang) {
        case Configure::LocaleCode::EN:
            return ConfirmLanguageDialog::MSG_NAME_EN;
        case Configure::LocaleCode::TW:
            return ConfirmLanguageDialog::MSG_NAME_TW;
        default:
            return ConfirmLanguageDialog::MSG_NAME_JA;
    }
}

std::string FormatWith(std::string format, const std::string& value) {
    // The search resumes behind the inserted text, so a value that itself contains "{0}" cannot
    // make the loop endless. "{0} / {0}" with "EN" is replaced at 0, searched again from 2, found
    // at 5, and ends as "EN / EN".
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

}  // namespace

// The button handlers return at once; the task runs on without anyone waiting for it.
void LanguageMenuSelectDialog::OnSelectButtonJp() { host::Forget(ConfirmLanguage(Configure::LocaleCode::JA)); }
void LanguageMenuSelectDialog::OnSelectButtonEn() { host::Forget(ConfirmLanguage(Configure::LocaleCode::EN)); }
void LanguageMenuSelectDialog::OnSelectButtonTw() { host::Forget(ConfirmLanguage(Configure::LocaleCode::TW)); }

host::Task<void> LanguageMenuSelectDialog::ConfirmLanguage(Configure::LocaleCode lang) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    auto created = DialogManager::Create<ConfirmLanguageDialog>();
    const host::Ref<ConfirmLanguageDialog> dialog = co_await created;
    if (dialog) dialog->SetConfirmText(lang);
}

void ConfirmLanguageDialog::SetConfirmText(Configure::LocaleCode lang) {
    // Kept even when there is no label, because OnLanguageChange takes its choice from here.
    _localeCode = lang;
    if (m_getWord)
        m_getWord->SetText(FormatWith(WameloMasterData::GetMessage(MSG_CONFIRM_TEXT),
                                      WameloMasterData::GetMessage(NameIdOf(lang))));
}

host::Task<void> ConfirmLanguageDialog::OnLanguageChange() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // Read before the dialogs close: this dialog goes with them.
    const Configure::LocaleCode chosen = _localeCode;
    DialogManager::CloseAll();
    // Must be read before SetLanguageCode overwrites the stored code, or there would be nothing to
    // go back to.
    const Configure::LocaleCode former = LanguageManager::GetLanguageCode();
    const host::Ref<LanguageManager> language = LanguageManager::Instance();
    language->SetLanguageCode(chosen);

    std::exception_ptr failure;
    try {
        auto told = APIServer::AccountChangeLocale(static_cast<std::int32_t>(chosen));
        co_await told;
    } catch (...) {
        // The failure is carried out of the handler so that the former language is restored first
        // and the caller still gets the original exception.
        failure = std::current_exception();
    }
    if (failure) {
        // No answer came: the former language stays, and so do the texts on screen.
        LanguageManager::SetMenuLanguageCode(former);
        // SetMenuLanguageCode only writes the store. ReInitialize is what sets the initialised
        // flag again after SetLanguageCode cleared it.
        if (const host::Ref<LanguageManager> manager = LanguageManager::Instance()) manager->ReInitialize();
        std::rethrow_exception(failure);
    }

    if (const host::Ref<LanguageManager> manager = LanguageManager::Instance()) {
        // ReInitialize has to come first: LoadInitialMsg installs the texts of the language in
        // use, which until then is still the former one.
        manager->ReInitialize();
        manager->LoadInitialMsg();
    }
    // Cleared before the title is requested, so that the title finds the bootstrap undone.
    ServerSetting::SetIsInitialize(false);
    SceneLoder::Load(kTitleScene, nullptr);
}

namespace {

// Each language is named in its own script instead of through the message table, so a player can
// find it whatever language is in use.
host::Ref<host::GameObject> BuildSelect(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::CreateAt(parent, "LanguageMenuSelectDialog", host::Rect(140, 560, 800, 800));
    root->AddComponent<host::Image>();
    const host::Ref<LanguageMenuSelectDialog> self = root->AddComponent<LanguageMenuSelectDialog>();
    SceneButton(root, "JpButton", host::Rect(100, 560, 600, 140), "日本語", [self] {
        if (self) self->OnSelectButtonJp();
    });
    SceneButton(root, "EnButton", host::Rect(100, 380, 600, 140), "English", [self] {
        if (self) self->OnSelectButtonEn();
    });
    SceneButton(root, "TwButton", host::Rect(100, 200, 600, 140), "繁體中文", [self] {
        if (self) self->OnSelectButtonTw();
    });
    SceneButton(root, "CloseButton", host::Rect(250, 40, 300, 120), "×", [self] {
        if (self) self->OnClickClose();
    });
    return root;
}

host::Ref<host::GameObject> BuildConfirm(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::CreateAt(parent, "ConfirmLanguageDialog", host::Rect(140, 660, 800, 600));
    root->AddComponent<host::Image>();
    const host::Ref<ConfirmLanguageDialog> self = root->AddComponent<ConfirmLanguageDialog>();
    // Starts empty; SetConfirmText fills it once the dialog has been created.
    self->m_getWord = SceneLabel(root, "Word", host::Rect(50, 240, 700, 300), "");
    SceneButton(root, "ChangeButton", host::Rect(430, 40, 320, 140), "OK", [self] {
        if (self) host::Forget(self->OnLanguageChange());
    });
    SceneButton(root, "CloseButton", host::Rect(50, 40, 320, 140), "×", [self] {
        if (self) self->OnClickCloseButton();
    });
    return root;
}

}  // namespace

void LanguageMenuSelectDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildSelect); }

void ConfirmLanguageDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildConfirm); }

}  // namespace Wamelo
