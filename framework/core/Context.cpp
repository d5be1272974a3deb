/*
 * Numbers contexts from 1, as fetch_add answers the value before adding.
 */
#include "framework/core/Context.h"

#include <atomic>

namespace Pallex {

namespace {
std::atomic<int> serial{0};
}

Context::Context() : id_(serial.fetch_add(1, std::memory_order_relaxed) + 1) {}

}  // namespace Pallex
