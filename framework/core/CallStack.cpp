#include "framework/core/CallStack.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace Pallex {

namespace {

struct StackBounds {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

StackBounds QueryStackBounds() {
    StackBounds bounds;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return bounds;
    void* base = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &base, &size) == 0) {
        bounds.low = reinterpret_cast<std::uintptr_t>(base);
        bounds.high = bounds.low + size;
    }
    pthread_attr_destroy(&attributes);
    return bounds;
}

thread_local const StackBounds threadStack = QueryStackBounds();

// Walks the chain of frame records (the build keeps frame pointers), starting at the
// record of `frame`: a few loads per frame, where the unwinder's table lookups cost
// microseconds. Every record read lies in this thread's stack and each one is above the
// last, so frames without a frame pointer (system libraries) end the walk instead of
// misleading it. Answers the number of addresses handed to `sink`.
template <class Sink>
int WalkFrames(void* frameAddress, int skip, int maxFrames, Sink sink) noexcept {
    const StackBounds bounds = threadStack;
    int count = 0;
    if (bounds.high == 0) {
        void* raw[CallStack::kMaxFrames + 8];
        const int total = ::backtrace(raw, CallStack::kMaxFrames + 8);
        for (int i = 2 + skip; i < total && count < maxFrames; ++i) sink(count++, raw[i]);
        return count;
    }
    auto* frame = static_cast<void**>(frameAddress);
    while (count < maxFrames) {
        const auto at = reinterpret_cast<std::uintptr_t>(frame);
        if (at < bounds.low || at + 2 * sizeof(void*) > bounds.high || at % sizeof(void*) != 0) break;
        void* returnAddress = frame[1];
        if (returnAddress == nullptr) break;
        if (skip > 0) {
            --skip;
        } else {
            sink(count++, returnAddress);
        }
        auto* next = static_cast<void**>(frame[0]);
        if (reinterpret_cast<std::uintptr_t>(next) <= at) break;
        frame = next;
    }
    return count;
}

// "binary(_ZN6Pallex3FooEv+0x1c) [0x55d0]" -> "binary(Pallex::Foo()+0x1c) [0x55d0]".
std::string Demangled(const char* line) {
    std::string text = line;
    const std::size_t open = text.find('(');
    const std::size_t plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name) return text;
    return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

}  // namespace

__attribute__((noinline)) CallStack CallStack::Capture(int skipFrames) noexcept {
    CallStack stack;
    stack.count_ =
        WalkFrames(__builtin_frame_address(0), skipFrames > 0 ? skipFrames : 0, kMaxFrames,
                   [&](int i, void* address) { stack.frames_[static_cast<std::size_t>(i)] = address; });
    return stack;
}

std::string CallStack::ToString() const {
    if (count_ == 0) return {};
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames_.data(), count_), &std::free);
    std::string text;
    for (int i = 0; i < count_; ++i) {
        if (i > 0) text += '\n';
        text += "   at ";
        if (symbols) {
            text += Demangled(symbols.get()[i]);
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames_[static_cast<std::size_t>(i)]);
            text += address;
        }
    }
    return text;
}

namespace callstack_detail {

// Recent stacks of one thread. Only that thread writes; any thread may read a slot, with
// the slot's sequence number telling whether it still holds the stack asked for (a
// sequence lock: the number is cleared while the frames are rewritten).
struct StackRing {
    static constexpr std::uint64_t kWriting = ~std::uint64_t{0};
    struct Slot {
        std::atomic<std::uint64_t> sequence{kWriting};
        std::atomic<int> count{0};
        std::array<std::atomic<void*>, CallStack::kMaxFrames> frames{};
    };
    std::array<Slot, PostedStack::kRingSlots> slots;
    // Never reset, also when the ring passes to another thread, so an old sequence number
    // never matches a newer stack.
    std::uint64_t next = 0;
};

namespace {

// Rings outlive their threads (a posted stack may be read after its thread ended) and are
// handed to later threads; there are as many as threads that posted at the same time.
struct RingPool {
    std::mutex lock;
    std::vector<std::unique_ptr<StackRing>> all;
    std::vector<StackRing*> idle;

    StackRing* Acquire() {
        std::lock_guard guard(lock);
        if (!idle.empty()) {
            StackRing* ring = idle.back();
            idle.pop_back();
            return ring;
        }
        all.push_back(std::make_unique<StackRing>());
        return all.back().get();
    }
    void Release(StackRing* ring) {
        std::lock_guard guard(lock);
        idle.push_back(ring);
    }
};

RingPool& Pool() {
    static RingPool* pool = new RingPool;  // lives as long as any thread that may still use it
    return *pool;
}

struct ThreadRing {
    StackRing* ring = Pool().Acquire();
    ~ThreadRing() { Pool().Release(ring); }
};

thread_local ThreadRing threadRing;

}  // namespace
}  // namespace callstack_detail

__attribute__((noinline)) PostedStack PostedStack::Record(int skipFrames) noexcept {
    using callstack_detail::StackRing;
    StackRing* ring = callstack_detail::threadRing.ring;
    const std::uint64_t sequence = ring->next++;
    StackRing::Slot& slot = ring->slots[sequence % kRingSlots];
    slot.sequence.store(StackRing::kWriting, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    const int count =
        WalkFrames(__builtin_frame_address(0), skipFrames > 0 ? skipFrames : 0, CallStack::kMaxFrames,
                   [&](int i, void* address) {
                       slot.frames[static_cast<std::size_t>(i)].store(address, std::memory_order_relaxed);
                   });
    slot.count.store(count, std::memory_order_relaxed);
    slot.sequence.store(sequence, std::memory_order_release);
    PostedStack posted;
    posted.ring_ = ring;
    posted.sequence_ = sequence;
    return posted;
}

CallStack PostedStack::Read() const noexcept {
    CallStack stack;
    if (!ring_) return stack;
    const auto& slot = ring_->slots[sequence_ % kRingSlots];
    if (slot.sequence.load(std::memory_order_acquire) != sequence_) return stack;
    const int count = slot.count.load(std::memory_order_relaxed);
    for (int i = 0; i < count && i < CallStack::kMaxFrames; ++i)
        stack.frames_[static_cast<std::size_t>(i)] =
            slot.frames[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot.sequence.load(std::memory_order_relaxed) != sequence_) return CallStack();
    stack.count_ = count;
    return stack;
}

}  // namespace Pallex
