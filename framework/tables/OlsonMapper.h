// Windows time-zone ids translated to IANA (Olson) zone ids through one fixed table.
#pragma once

#include <string>
#include <string_view>

namespace Pallex {

class OlsonMapper {
public:
    // The answer for an id the table lacks.
    static constexpr const char* DefaultTimezone = "Etc/GMT";

    // The IANA zone of the Windows id (exact, case-sensitive); DefaultTimezone for an
    // unknown one. An empty id raises ArgumentNullException.
    static std::string Find(std::string_view timeZoneId);

    // How many Windows ids the table holds.
    static std::size_t Count();
};

}  // namespace Pallex
