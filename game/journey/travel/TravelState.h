// The client's journey state: where the two main characters are.
#pragma once

#include <cstdint>

namespace Wamelo {

// `None` is only the go button's first face; `Return` means back with the result not fetched.
enum class TravelState : std::int32_t { None = -1, Athome = 0, Traveling = 1, Return = 2 };

}  // namespace Wamelo
