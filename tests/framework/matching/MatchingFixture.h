// Inputs for the matcher tests: values whose comparisons are counted, so that a test can tell
// which inputs were compared, built for any input count.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

namespace Pallex::testing {

struct Probe {
    int value = 0;
    static inline int comparisons = 0;
    friend bool operator==(const Probe& a, const Probe& b) {
        ++comparisons;
        return a.value == b.value;
    }
};

// N probes: the first holding `first`, the others `rest`.
template <std::size_t N>
auto Probes(int first, int rest) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::make_tuple(Probe{I == 0 ? first : rest}...);
    }
    (std::make_index_sequence<N>());
}

}  // namespace Pallex::testing
