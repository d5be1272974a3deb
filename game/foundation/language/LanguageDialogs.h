// The language change from the menu: the choice of one of the three interface languages, then
// a confirmation naming it; confirmed, the new language is stored, told to the game server and
// taken into use, and the game starts again at the title. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/Configure.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class LanguageMenuSelectDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/LanguageMenuSelectDialog";

    // The three language buttons.
    void OnSelectButtonJp();
    void OnSelectButtonEn();
    void OnSelectButtonTw();
    // Opens the confirmation above this dialog, which stays open underneath.
    host::Task<void> ConfirmLanguage(Configure::LocaleCode lang);
    void OnClickClose() { OnClickCloseButton(); }

    static void RegisterTemplate();
};

class ConfirmLanguageDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfirmLanguageDialog";
    static constexpr std::int32_t MSG_CONFIRM_TEXT = 10333;
    static constexpr std::int32_t MSG_NAME_JA = 10329;
    static constexpr std::int32_t MSG_NAME_EN = 10331;
    static constexpr std::int32_t MSG_NAME_TW = 10330;

    // Set in the template.
    host::Ref<host::Text> m_getWord;

    Configure::LocaleCode LocaleCode() const { return _localeCode; }
    // Remembers the language and shows the confirmation naming it.
    void SetConfirmText(Configure::LocaleCode lang);
    // The confirm button: every dialog closes, the code is stored and posted to the server;
    // once the server has answered (an error status included, after its own dialog), the
    // language's built-in texts replace the held ones, the bootstrap is marked undone and the
    // title loads. When the call fails without an answer, the former code is stored again,
    // the texts stay, and the task fails with that failure.
    host::Task<void> OnLanguageChange();

    static void RegisterTemplate();

private:
    Configure::LocaleCode _localeCode = Configure::LocaleCode::None;
};

}  // namespace Wamelo
