/*
 * Replaces the global operator new and delete with malloc and free and, between Start and Stop,
 * tallies allocations and usable bytes in shared atomics. Both operators measure with
 * malloc_usable_size, so a block allocated and freed while counting cancels out exactly.
 */
#include "HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// A failed exchange reloads peak, so the loop ends once another thread has stored a peak no lower
// than now.
void Track(long long delta) {
    const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    // malloc(0) may return null, which the next line would take for exhaustion.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        Track(static_cast<long long>(malloc_usable_size(p)));
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    if (g_counting.load(std::memory_order_relaxed)) Track(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace bench::heap {

void Start() {
    g_allocations.store(0);
    g_live.store(0);
    g_peak.store(0);
    g_counting.store(true);
}

void Stop() { g_counting.store(false); }

long long Allocations() { return g_allocations.load(); }

long long PeakBytes() { return g_peak.load(); }

}  // namespace bench::heap
