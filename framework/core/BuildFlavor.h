// Whether this is a debug build. The default comes from the compiler setting (NDEBUG absent
// means debug), except in test programs (WAMELO_TEST=1), which start as a release build;
// tests switch it to exercise the behaviour of either build in one program.
#pragma once

#include <optional>

namespace Pallex {

bool IsDebugBuild() noexcept;

// Overrides the compile-time answer; std::nullopt restores it.
void SetDebugBuildForTests(std::optional<bool> debugBuild) noexcept;

}  // namespace Pallex
