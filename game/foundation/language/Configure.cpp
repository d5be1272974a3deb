/*
 * Names a language code through a switch without a default, so a number outside the enum falls
 * through to its decimal text: 7 gives "7".
 */
#include "game/foundation/language/Configure.h"

namespace Wamelo {

std::string Configure::LocaleCodeName(LocaleCode code) {
    switch (code) {
        case LocaleCode::None:
            return "None";
        case LocaleCode::JA:
            return "JA";
        case LocaleCode::EN:
            return "EN";
        case LocaleCode::TW:
            return "TW";
    }
    return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace Wamelo
