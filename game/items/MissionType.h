// The kinds of the server's missions. The event missions and the start mission share 1 and
// are told apart by id.
#pragma once

#include <cstdint>

namespace Wamelo {

enum class MissionType : std::int32_t {
    Event = 1,
    Challenge = 1,
    Daily = 2,
    Weekly = 3,
};

}  // namespace Wamelo
