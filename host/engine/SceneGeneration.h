// A number that moves whenever the loaded scenes change in a way that what is drawn, or
// where, may change with them: an object created, re-parented, reordered, activated or
// deactivated, a component added, enabled, disabled or destroyed, the screen resized.
// Caches built from the hierarchy (the UI's draw order, its world rectangles) keep the
// number read before they were built and are stale once it moves.
#pragma once

#include <atomic>
#include <cstdint>

namespace host::SceneGeneration {

inline std::atomic<std::uint64_t> counter{1};

inline std::uint64_t Current() noexcept { return counter.load(std::memory_order_acquire); }
// The screen size may be set from another thread; everything else moves it on the main one.
inline void Advance() noexcept { counter.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace host::SceneGeneration
