// Severity of a log message and the process-wide threshold. A smaller value is more
// severe; a threshold lets through every level whose value is at most its own.
#pragma once

#include <cstdint>
#include <string>

namespace Pallex {

enum class LogLevel : std::int32_t {
    All = 255,
    Debug = 128,
    Info = 16,
    Warn = 8,
    Error = 4,
    Fatal = 2,
    Off = 0,
};

// The member name ("Debug", "Warn", ...), or the decimal value outside the named members.
std::string ToString(LogLevel level);

}  // namespace Pallex
