#include "framework/core/BuildFlavor.h"

#include <atomic>

namespace Pallex {

namespace {
#ifdef NDEBUG
constexpr int kCompiled = 0;
#else
constexpr int kCompiled = 1;
#endif
// -1: no override.
std::atomic<int> overrideValue{-1};
}  // namespace

bool IsDebugBuild() noexcept {
    const int value = overrideValue.load(std::memory_order_relaxed);
    return (value < 0 ? kCompiled : value) != 0;
}

void SetDebugBuildForTests(std::optional<bool> debugBuild) noexcept {
    overrideValue.store(debugBuild ? (*debugBuild ? 1 : 0) : -1, std::memory_order_relaxed);
}

}  // namespace Pallex
