// What the observable holders need of the engine: telling its destroyed-object error apart
// from other errors.
#pragma once

#include <exception>

namespace Pallex::detail {

// The engine's error for code that touched a destroyed engine object.
struct MissingReferenceError : std::exception {};

}  // namespace Pallex::detail
