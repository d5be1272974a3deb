// The interface languages. The member names are what resource names and asset addresses
// carry; the number is what the game server receives as the locale.
#pragma once

#include <cstdint>
#include <string>

namespace Wamelo {

class Configure {
public:
    enum class LocaleCode : std::int32_t {
        None = 0,  // nothing chosen yet
        JA = 1,
        EN = 2,
        TW = 3,
    };

    Configure() = delete;

    // The member's name as written ("None", "JA", "EN", "TW"); the decimal number for a
    // value that no member has.
    static std::string LocaleCodeName(LocaleCode code);
};

}  // namespace Wamelo
