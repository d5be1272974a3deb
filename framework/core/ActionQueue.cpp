#include "framework/core/ActionQueue.h"

#include <chrono>
#include <cstddef>
#include <new>
#include <utility>

#include "framework/core/EngineConsole.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcherException.h"

namespace Pallex {

namespace {

// Clears the processing flag on every way out of a processing call.
class ProcessingScope {
public:
    explicit ProcessingScope(std::atomic<bool>& flag) : flag_(flag) {}
    ~ProcessingScope() { flag_.store(false, std::memory_order_release); }
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    std::atomic<bool>& flag_;
};

// Storage for queue nodes (blocks of one size), recycled between threads.
//
// The thread that runs actions hands storage back in chains, pushed whole onto a shared
// list; an enqueuing thread whose own cache is empty takes that whole list at once with
// an exchange. Nothing is ever popped from a shared list one block at a time, so no
// compare-and-swap can see a block that was taken and handed back in between (no ABA),
// and a block belongs to exactly one place at any time: a thread's cache, the shared
// list, or a queued node. The release push and the acquire exchange order a block's last
// use as a node before its next use.
//
// Reuse keeps the allocator from seeing most blocks freed on another thread than the one
// that took them (its slow, locked path). About kKept blocks wait on the shared list at
// most; a chain that would go over is freed instead. Each enqueuing thread's cache holds
// at most what it took in one go, and goes back to the shared list when the thread ends.
class NodeStore {
public:
    struct Spare {
        Spare* next;
    };
    static constexpr long kKept = 4096;

    static NodeStore& Instance() {
        static NodeStore* store = new NodeStore;  // never destroyed: outlives every thread's cache
        return *store;
    }

    void* Take(std::size_t size) {
        ThreadCache& cache = cache_;
        if (cache.head == nullptr && !cache.closed && returned_.load(std::memory_order_relaxed) != nullptr) {
            cache.head = returned_.exchange(nullptr, std::memory_order_acquire);
            kept_.store(0, std::memory_order_relaxed);
            flush_.armed = true;  // registers the hand-back at thread exit
        }
        if (cache.head == nullptr) return ::operator new(size);
        Spare* block = cache.head;
        cache.head = block->next;
        return block;
    }

    // A run of blocks to give back in one go.
    struct Blocks {
        Spare* first = nullptr;
        Spare* last = nullptr;
        long count = 0;
        void Add(void* block) noexcept {
            auto* spare = ::new (block) Spare{first};
            if (last == nullptr) last = spare;
            first = spare;
            ++count;
        }
    };

    void Give(const Blocks& blocks) noexcept {
        if (blocks.first == nullptr) return;
        // kept_ is a guide, not an exact count: a chain pushed while a thread takes the list
        // may be counted before the reset, so the list can briefly hold a little more.
        if (kept_.fetch_add(blocks.count, std::memory_order_relaxed) + blocks.count > kKept) {
            kept_.fetch_sub(blocks.count, std::memory_order_relaxed);
            for (Spare* block = blocks.first; block != nullptr;)
                ::operator delete(std::exchange(block, block->next));
            return;
        }
        blocks.last->next = returned_.load(std::memory_order_relaxed);
        while (!returned_.compare_exchange_weak(blocks.last->next, blocks.first, std::memory_order_release,
                                                std::memory_order_relaxed)) {
        }
    }

private:
    // Trivially destructible, so it stays usable after the thread's exit handlers have run:
    // once closed, a late enqueue (from another thread-exit handler) allocates directly.
    struct ThreadCache {
        Spare* head = nullptr;
        bool closed = false;
    };
    struct ThreadFlush {
        bool armed = false;
        ~ThreadFlush() {
            ThreadCache& cache = cache_;
            Blocks blocks;
            while (cache.head != nullptr) blocks.Add(std::exchange(cache.head, cache.head->next));
            cache.closed = true;
            Instance().Give(blocks);
        }
    };

    std::atomic<Spare*> returned_{nullptr};
    std::atomic<long> kept_{0};  // about how many blocks wait in returned_
    static thread_local ThreadCache cache_;
    static thread_local ThreadFlush flush_;
};

thread_local NodeStore::ThreadCache NodeStore::cache_;
thread_local NodeStore::ThreadFlush NodeStore::flush_;

inline void CpuRelax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

std::string PostedStackText(const PostedStack& stack) {
    const CallStack frames = stack.Read();
    // The posting thread has recorded so many stacks since that this one was overwritten.
    if (frames.FrameCount() == 0) return "   (the call stack of the posting code is no longer available)";
    return frames.ToString();
}

std::exception_ptr AlreadyExecuting() {
    return std::make_exception_ptr(InvalidOperationException("Queue already executing"));
}

}  // namespace

void ActionQueue::DefaultExceptionCallback(std::exception_ptr error) {
    static ILogger& logger = Logger::Get<ActionQueue>();
    logger.Error(TextArg(error), std::span<const TextArg>());
}

void ActionQueue::ExecuteExeptionCallback(const ExceptionCallback& callback, std::exception_ptr error) {
    // A failing callback must not break the drain (the batch would be lost and the queue
    // left marked as executing); its own failure goes to the engine console.
    try {
        if (callback) {
            callback(error);
        } else {
            DefaultExceptionCallback(error);
        }
    } catch (...) {
        EngineConsole::Error(
            "ActionQueue exception callback failed: " + ExceptionToString(std::current_exception()) +
            "\nwhile reporting: " + ExceptionToString(error));
    }
}

void ActionQueue::Run(const Item& item, const ExceptionCallback& callback) {
    try {
        item.action();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (!item.postedFrom.IsEmpty())
            error = std::make_exception_ptr(
                MainThreadDispatcherException(PostedStackText(item.postedFrom), error));
        ExecuteExeptionCallback(callback, error);
    }
}

ActionQueue::~ActionQueue() {
    TakeIncoming();
    NodeStore::Blocks freed;
    while (taken_.head != nullptr) freed.Add(Destroy(std::exchange(taken_.head, taken_.head->next)));
    NodeStore::Instance().Give(freed);
}

ActionQueue::Node* ActionQueue::NewNode(Item item) {
    void* storage = NodeStore::Instance().Take(sizeof(Node));
    return ::new (storage) Node{std::move(item)};  // moving the two members cannot throw
}

void* ActionQueue::Destroy(Node* node) noexcept {
    static_assert(alignof(Node) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    node->~Node();
    return node;
}

void ActionQueue::Push(Node* node) noexcept {
    count_.fetch_add(1, std::memory_order_relaxed);
    node->next = incoming_.load(std::memory_order_relaxed);
    // A failed exchange means another thread pushed in between; waiting a little longer
    // after each failure keeps many enqueuing threads from taking the line in turns.
    for (int spins = 1; !incoming_.compare_exchange_weak(node->next, node, std::memory_order_release,
                                                         std::memory_order_relaxed);) {
        for (int i = 0; i < spins; ++i) CpuRelax();
        if (spins < 64) spins *= 2;
    }
}

void ActionQueue::TakeIncoming() noexcept {
    // A look first: an empty intake is left alone rather than written, so a drain that finds
    // nothing costs the enqueuing threads nothing.
    if (incoming_.load(std::memory_order_relaxed) == nullptr) return;
    Node* newest = incoming_.exchange(nullptr, std::memory_order_acquire);
    Node* const last = newest;
    Node* oldestFirst = nullptr;
    int size = 0;
    while (newest != nullptr) {
        Node* next = newest->next;
        newest->next = oldestFirst;
        oldestFirst = newest;
        newest = next;
        ++size;
    }
    if (oldestFirst == nullptr) return;
    if (taken_.tail != nullptr)
        taken_.tail->next = oldestFirst;
    else
        taken_.head = oldestFirst;
    taken_.tail = last;
    taken_.size += size;
}

void ActionQueue::Enqueue(Action action) {
    if (!action) throw ArgumentNullException("action");
    Push(NewNode(Item{std::move(action), PostedStack()}));
}

void ActionQueue::Enqueue(Action action, const PostedStack& postedFrom) {
    if (!action) throw ArgumentNullException("action");
    Push(NewNode(Item{std::move(action), postedFrom}));
}

void ActionQueue::ProcessAll(const ExceptionCallback& exceptionCallback) {
    if (isDequeing_.exchange(true, std::memory_order_acquire)) {
        ExecuteExeptionCallback(exceptionCallback, AlreadyExecuting());
        return;
    }
    ProcessingScope processing(isDequeing_);
    TakeIncoming();
    if (taken_.head == nullptr) return;
    Chain batch = std::exchange(taken_, Chain{});
    count_.fetch_sub(batch.size, std::memory_order_release);
    // Only a failure while reporting a failure can leave the loop early; what has not run
    // then goes back to the front of the queue instead of being lost.
    struct PutBack {
        ActionQueue& queue;
        Chain& rest;
        ~PutBack() {
            if (rest.head == nullptr) return;
            rest.tail->next = queue.taken_.head;
            if (queue.taken_.tail == nullptr) queue.taken_.tail = rest.tail;
            queue.taken_.head = rest.head;
            queue.taken_.size += rest.size;
            queue.count_.fetch_add(rest.size, std::memory_order_release);
        }
    } putBack{*this, batch};
    struct GiveBack {
        NodeStore::Blocks freed;
        ~GiveBack() { NodeStore::Instance().Give(freed); }
    } giveBack;
    while (batch.head != nullptr) {
        Node* node = batch.head;
        batch.head = node->next;
        if (batch.head == nullptr) batch.tail = nullptr;
        --batch.size;
        struct Release {
            NodeStore::Blocks& freed;
            Node* node;
            ~Release() { freed.Add(Destroy(node)); }
        } release{giveBack.freed, node};
        Run(node->item, exceptionCallback);
    }
}

void ActionQueue::Process(const ExceptionCallback& exceptionCallback) { ProcessOne(exceptionCallback); }

bool ActionQueue::ProcessOne(const ExceptionCallback& exceptionCallback) {
    if (isDequeing_.exchange(true, std::memory_order_acquire)) {
        ExecuteExeptionCallback(exceptionCallback, AlreadyExecuting());
        return false;
    }
    ProcessingScope processing(isDequeing_);
    if (taken_.head == nullptr) TakeIncoming();
    if (taken_.head == nullptr) return true;
    Node* node = taken_.head;
    taken_.head = node->next;
    if (taken_.head == nullptr) taken_.tail = nullptr;
    --taken_.size;
    count_.fetch_sub(1, std::memory_order_release);
    struct Release {
        Node* node;
        ~Release() {
            NodeStore::Blocks freed;
            freed.Add(Destroy(node));
            NodeStore::Instance().Give(freed);
        }
    } release{node};
    Run(node->item, exceptionCallback);
    return true;
}

void ActionQueue::ProcessWhile(std::uint32_t milliSeconds, const ExceptionCallback& exceptionCallback) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliSeconds);
    // A refused (re-entrant) call is reported once, not once per turn until the deadline.
    while (Count() > 0 && deadline > std::chrono::steady_clock::now())
        if (!ProcessOne(exceptionCallback)) return;
}

}  // namespace Pallex
