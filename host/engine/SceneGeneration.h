// A number that moves whenever the loaded scenes change in a way that what is drawn, or
// where, may change with them: an object created, re-parented, reordered, activated or
// deactivated, a component added, enabled, disabled or destroyed. Caches built from the
// hierarchy (the UI's draw order, its world rectangles) keep the number they were built
// at and are stale once it moves. Main thread only.
#pragma once

#include <cstdint>

namespace host::SceneGeneration {

inline std::uint64_t& Counter() noexcept {
    static std::uint64_t generation = 1;
    return generation;
}
inline std::uint64_t Current() noexcept { return Counter(); }
inline void Advance() noexcept { ++Counter(); }

}  // namespace host::SceneGeneration
