// One journey photo as every photo screen shows it.
#pragma once

#include <cstdint>

namespace Wamelo {

class PhotoData {
public:
    std::int32_t Id = 0;  // the server's id; 0 for a placeholder or a photo built here
    std::int32_t ZellAreaId = 0;
    std::int32_t ZellDestinationId = 0;
    std::int32_t CharacterId = 0;
    std::int32_t CharacterXpos = 0;  // 0 to 100
    std::int32_t Season = 0;         // 0 none, 1 spring … 4 winter
    bool Favorite = false;
    bool Pinned = false;     // the destination's frame photo
    bool Grayscale = false;  // a grey placeholder of a destination not photographed yet
    float Lattitude = 0;

    bool operator==(const PhotoData&) const = default;
};

}  // namespace Wamelo
