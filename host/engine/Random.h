// The engine's general random generator (xorshift128), one per program. Seeded from the
// system at start and with a fixed seed by every test reset, so tests draw the same
// numbers each run; InitState sets any seed. Safe to call from any thread.
#pragma once

#include <cstdint>

namespace host {

class Random {
public:
    // Where every test reset puts the generator.
    static constexpr int kTestSeed = 20260101;

    // An integer in [minInclusive, maxExclusive), each equally likely; minInclusive when
    // the range is empty (maxExclusive <= minInclusive).
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();

    static void InitState(int seed);

    static void ResetForTests();

private:
    static std::uint32_t Next();
};

}  // namespace host
