// Where the room editor puts the accessories that stand on one piece of furniture: one entry
// per configuration row of the piece, an offset from the piece and the height of the surface.
#pragma once

#include <cstdint>
#include <vector>

namespace Wamelo {

// A position in the room's space.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

class FurnitureOnGridData {
public:
    // Entry i of both arrays belongs to the same configuration row.
    std::vector<Vector3> targetOffSetPos;
    std::vector<std::int32_t> heights;
};

}  // namespace Wamelo
