/*
 * A reader-writer lock with a third, upgradeable mode that one thread at a time may hold beside
 * readers and later raise to write. Shared counters under mutex_ decide who may enter, while a
 * per-thread list records what the calling thread holds. The Enter and Exit methods check that
 * list first, so misuse throws before any waiting or change. Waiting writers hold back new readers
 * and upgraders.
 */
#include "host/core/ReaderWriterLock.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace host {

namespace {

// Single bits, so one thread's modes combine: upgradeable plus write is 2 | 4 = 6, and releasing
// write leaves 2.
constexpr std::uint8_t kRead = 1;
constexpr std::uint8_t kUpgradeable = 2;
constexpr std::uint8_t kWrite = 4;

// Ids stand in for addresses because a new lock may be placed where a destroyed one was.
std::atomic<std::uint64_t> nextId{1};

// The modes this thread holds, per lock (by the lock's id, never reused).
thread_local std::vector<std::pair<std::uint64_t, std::uint8_t>> heldByThread;

}  // namespace

ReaderWriterLock::ReaderWriterLock() : id_(nextId.fetch_add(1)) {}
ReaderWriterLock::~ReaderWriterLock() = default;

std::uint8_t ReaderWriterLock::HeldModes() const {
    for (const auto& [id, modes] : heldByThread)
        if (id == id_) return modes;
    return 0;
}

void ReaderWriterLock::SetHeld(std::uint8_t mode, bool held) const {
    auto found = std::find_if(heldByThread.begin(), heldByThread.end(),
                              [this](const auto& e) { return e.first == id_; });
    if (found == heldByThread.end()) {
        if (held) heldByThread.emplace_back(id_, mode);
        return;
    }
    found->second = held ? static_cast<std::uint8_t>(found->second | mode)
                         : static_cast<std::uint8_t>(found->second & ~mode);
    // An entry with no modes left is removed, so the list stays as short as the number of locks
    // the thread holds.
    if (found->second == 0) heldByThread.erase(found);
}

void ReaderWriterLock::EnterReadLock() {
    const std::uint8_t held = HeldModes();
    if (held & kRead)
        throw LockRecursionException("Recursive read lock acquisitions not allowed in this mode.");
    if (held & kWrite)
        throw LockRecursionException(
            "A read lock may not be acquired with the write lock held in this mode.");
    // HeldModes needs no mutex, as it reads only the calling thread's own list.
    const bool upgrading = (held & kUpgradeable) != 0;
    std::unique_lock guard(mutex_);
    // The upgradeable holder may always add a read: a waiting writer waits for it anyway.
    changed_.wait(guard, [&] { return !writer_ && (upgrading || waitingWriters_ == 0); });
    ++readers_;
    SetHeld(kRead, true);
}

void ReaderWriterLock::ExitReadLock() {
    if (!(HeldModes() & kRead))
        throw SynchronizationLockException("The read lock is being released without being held.");
    {
        std::lock_guard guard(mutex_);
        --readers_;
    }
    SetHeld(kRead, false);
    // Waiters with different conditions share one condition variable, so all are woken and each
    // checks its own.
    changed_.notify_all();
}

void ReaderWriterLock::EnterUpgradeableReadLock() {
    const std::uint8_t held = HeldModes();
    if (held & kUpgradeable)
        throw LockRecursionException("Recursive upgradeable lock acquisitions not allowed in this mode.");
    // The order matters: a read may be added while holding the upgradeable mode, but not the
    // reverse.
    if (held & kRead)
        throw LockRecursionException("Upgradeable lock may not be acquired with read lock held.");
    if (held & kWrite)
        throw LockRecursionException(
            "Upgradeable lock may not be acquired with write lock held in this mode.");
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [&] { return !writer_ && !upgrader_ && waitingWriters_ == 0; });
    upgrader_ = true;
    SetHeld(kUpgradeable, true);
}

// A read lock taken meanwhile may stay held, which steps the thread down from upgradeable to plain
// read.
void ReaderWriterLock::ExitUpgradeableReadLock() {
    const std::uint8_t held = HeldModes();
    if (!(held & kUpgradeable))
        throw SynchronizationLockException("The upgradeable lock is being released without being held.");
    if (held & kWrite)
        throw SynchronizationLockException("The write lock must be released before the upgradeable lock.");
    {
        std::lock_guard guard(mutex_);
        upgrader_ = false;
    }
    SetHeld(kUpgradeable, false);
    changed_.notify_all();
}

void ReaderWriterLock::EnterWriteLock() {
    const std::uint8_t held = HeldModes();
    if (held & kWrite)
        throw LockRecursionException("Recursive write lock acquisitions not allowed in this mode.");
    if (held & kRead)
        throw LockRecursionException(
            "Write lock may not be acquired with read lock held. This pattern is prone to deadlocks. Please "
            "ensure "
            "that read locks are released before taking a write lock. If an upgrade is necessary, use an "
            "upgrade "
            "lock in place of the read lock.");
    const bool upgrading = (held & kUpgradeable) != 0;
    std::unique_lock guard(mutex_);
    // Counted before the wait so that new readers stop entering. With three readers inside, the
    // writer waits for those three and not for later ones, apart from a read added by the
    // upgradeable holder.
    ++waitingWriters_;
    // An upgrading thread is itself the one that set upgrader_, so waiting for that flag to clear
    // would never end. It still waits for readers to leave.
    changed_.wait(guard, [&] { return !writer_ && readers_ == 0 && (upgrading || !upgrader_); });
    --waitingWriters_;
    writer_ = true;
    SetHeld(kWrite, true);
}

void ReaderWriterLock::ExitWriteLock() {
    if (!(HeldModes() & kWrite))
        throw SynchronizationLockException("The write lock is being released without being held.");
    {
        std::lock_guard guard(mutex_);
        // Only the write mode ends here; a thread that upgraded still holds the upgradeable mode
        // and must leave it separately.
        writer_ = false;
    }
    SetHeld(kWrite, false);
    changed_.notify_all();
}

// These three answer for the calling thread alone, whereas CurrentReadCount counts the readers of
// all threads.
bool ReaderWriterLock::IsReadLockHeld() const { return (HeldModes() & kRead) != 0; }
bool ReaderWriterLock::IsUpgradeableReadLockHeld() const { return (HeldModes() & kUpgradeable) != 0; }
bool ReaderWriterLock::IsWriteLockHeld() const { return (HeldModes() & kWrite) != 0; }

int ReaderWriterLock::CurrentReadCount() const {
    std::lock_guard guard(mutex_);
    return readers_;
}

}  // namespace host
