#include "host/engine/Random.h"

#include <mutex>
#include <random>

namespace host {

namespace {

struct RandomState {
    RandomState() { Seed(std::random_device{}()); }
    std::mutex mutex;
    std::uint32_t x = 0, y = 0, z = 0, w = 0;

    void Seed(std::uint32_t seed) {
        // Spreads one seed over the four words (the usual 1812433253 step), never all zero.
        x = seed;
        y = x * 1812433253u + 1;
        z = y * 1812433253u + 1;
        w = z * 1812433253u + 1;
    }
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

std::uint32_t Random::Next() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws past the last whole multiple of the span are thrown back (the span is at most
    // 2^32 - 1), so every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 bits give every float step of [0, 1]; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::InitState(int seed) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.Seed(static_cast<std::uint32_t>(seed));
}

void Random::ResetForTests() { InitState(kTestSeed); }

}  // namespace host
