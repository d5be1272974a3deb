#include "framework/core/BuildFlavor.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Pallex {

namespace {
#ifdef NDEBUG
constexpr bool kCompiledDebug = false;
#else
constexpr bool kCompiledDebug = true;
#endif

// Test programs (run with WAMELO_TEST=1) behave as a release build unless a test asks
// for the debug one: a debug build hands every log line to the main thread and waits,
// which a test that runs no frames would never serve.
bool DefaultDebugBuild() {
    const char* underTest = std::getenv("WAMELO_TEST");
    if (underTest != nullptr && std::strcmp(underTest, "1") == 0) return false;
    return kCompiledDebug;
}

// -1: no override.
std::atomic<int> overrideValue{-1};
}  // namespace

bool IsDebugBuild() noexcept {
    static const bool byDefault = DefaultDebugBuild();
    const int value = overrideValue.load(std::memory_order_relaxed);
    return value < 0 ? byDefault : value != 0;
}

void SetDebugBuildForTests(std::optional<bool> debugBuild) noexcept {
    overrideValue.store(debugBuild ? (*debugBuild ? 1 : 0) : -1, std::memory_order_relaxed);
}

}  // namespace Pallex
