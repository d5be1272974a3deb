// A reader/writer lock with three modes: shared (any number of readers), upgradeable (one
// thread at a time, alongside readers, which may then take the write lock without letting
// go) and exclusive (one writer alone). It does not recurse: a thread that asks again for
// a mode it cannot combine with what it holds gets LockRecursionException at once instead
// of deadlocking. Waiting writers hold back new readers, so writers are not starved.
// Waits have no time limit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

namespace host {

class LockRecursionException : public std::runtime_error {
public:
    explicit LockRecursionException(const std::string& message) : std::runtime_error(message) {}
};

// Releasing a mode that the calling thread does not hold.
class SynchronizationLockException : public std::runtime_error {
public:
    explicit SynchronizationLockException(const std::string& message) : std::runtime_error(message) {}
};

class ReaderWriterLock {
public:
    ReaderWriterLock();
    ~ReaderWriterLock();
    ReaderWriterLock(const ReaderWriterLock&) = delete;
    ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;

    // A thread in upgradeable mode may also enter read mode (to downgrade) or write mode
    // (to upgrade); every other combination on one thread is refused.
    void EnterReadLock();
    void ExitReadLock();
    void EnterUpgradeableReadLock();
    void ExitUpgradeableReadLock();
    void EnterWriteLock();
    void ExitWriteLock();

    // What the calling thread holds.
    bool IsReadLockHeld() const;
    bool IsUpgradeableReadLockHeld() const;
    bool IsWriteLockHeld() const;
    // Threads in read mode now.
    int CurrentReadCount() const;

private:
    std::uint8_t HeldModes() const;
    void SetHeld(std::uint8_t mode, bool held) const;

    const std::uint64_t id_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int readers_ = 0;
    int waitingWriters_ = 0;
    bool writer_ = false;
    bool upgrader_ = false;
};

// Scopes that enter a mode and leave it on every path.
class ReadLockScope {
public:
    explicit ReadLockScope(ReaderWriterLock& lock) : lock_(lock) { lock_.EnterReadLock(); }
    ~ReadLockScope() { lock_.ExitReadLock(); }
    ReadLockScope(const ReadLockScope&) = delete;
    ReadLockScope& operator=(const ReadLockScope&) = delete;

private:
    ReaderWriterLock& lock_;
};

class UpgradeableLockScope {
public:
    explicit UpgradeableLockScope(ReaderWriterLock& lock) : lock_(lock) { lock_.EnterUpgradeableReadLock(); }
    ~UpgradeableLockScope() { lock_.ExitUpgradeableReadLock(); }
    UpgradeableLockScope(const UpgradeableLockScope&) = delete;
    UpgradeableLockScope& operator=(const UpgradeableLockScope&) = delete;

private:
    ReaderWriterLock& lock_;
};

class WriteLockScope {
public:
    explicit WriteLockScope(ReaderWriterLock& lock) : lock_(lock) { lock_.EnterWriteLock(); }
    ~WriteLockScope() { lock_.ExitWriteLock(); }
    WriteLockScope(const WriteLockScope&) = delete;
    WriteLockScope& operator=(const WriteLockScope&) = delete;

private:
    ReaderWriterLock& lock_;
};

}  // namespace host
