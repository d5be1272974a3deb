/*
 * Picks one of a wording's three texts by the current locale; a code other than EN or TW gets the
 * Japanese one.
 */
#include "game/foundation/language/Wording.h"

#include "game/foundation/language/LanguageManager.h"

namespace Wamelo {

const char* InLanguage(const Wording& wording) {
    switch (LanguageManager::CurrentLocaleCode()) {
        case Configure::LocaleCode::EN:
            return wording.en;
        case Configure::LocaleCode::TW:
            return wording.tw;
        default:
            return wording.ja;
    }
}

}  // namespace Wamelo
