// What the observable holders need of the engine: telling its destroyed-object error apart
// from other errors, and writing the dispatcher's log line.
#pragma once

#include <exception>
#include <string>

namespace Pallex::detail {

// The engine's error for code that touched a destroyed engine object.
struct MissingReferenceError : std::exception {};

inline void LogMissingReference(const std::string& /*loggerName*/, const std::exception& /*error*/) {}

}  // namespace Pallex::detail
