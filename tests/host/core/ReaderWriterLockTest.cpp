/*
 * Checks which lock modes one thread may combine and how threads hold each other back.
 * Single-thread rules are run as a table through Enter and Exit, which map a Mode to the matching
 * lock call. Blocking is shown with Attempt, which runs work on a second thread and treats 200 ms
 * without an end as being held back. Tests with blocked threads release the lock before they join,
 * since the reverse order would wait forever.
 */
#include "host/core/ReaderWriterLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace host {
namespace {

using namespace std::chrono_literals;

enum class Mode { Read, Upgradeable, Write };

void Enter(ReaderWriterLock& lock, Mode mode) {
    switch (mode) {
        case Mode::Read:
            return lock.EnterReadLock();
        case Mode::Upgradeable:
            return lock.EnterUpgradeableReadLock();
        case Mode::Write:
            return lock.EnterWriteLock();
    }
}

void Exit(ReaderWriterLock& lock, Mode mode) {
    switch (mode) {
        case Mode::Read:
            return lock.ExitReadLock();
        case Mode::Upgradeable:
            return lock.ExitUpgradeableReadLock();
        case Mode::Write:
            return lock.ExitWriteLock();
    }
}

// Runs `work` on another thread and tells whether it finished within a short grace time;
// used to show that a thread is (or is not) held back by the lock.
class Attempt {
public:
    // The async policy forces a separate thread. The future it returns also waits in its
    // destructor, so an Attempt left unjoined still ends before the test does, provided the lock
    // it refers to is declared earlier and has been released.
    explicit Attempt(std::function<void()> work) : future_(std::async(std::launch::async, std::move(work))) {}
    // Returns as soon as the work ends; a false answer costs the full 200 ms.
    bool FinishedSoon() { return future_.wait_for(200ms) == std::future_status::ready; }
    // Rethrows what the work threw. It can be called once, since get() empties the future.
    void Join() { future_.get(); }

private:
    std::future<void> future_;
};

TEST(ReaderWriterLock, SameThreadCombinationsAreRefusedOrAllowed) {
    struct Case {
        Mode held;
        Mode asked;
        bool allowed;
    };
    const Case cases[] = {
        {Mode::Read, Mode::Read, false},       {Mode::Read, Mode::Upgradeable, false},
        {Mode::Read, Mode::Write, false},      {Mode::Upgradeable, Mode::Upgradeable, false},
        {Mode::Upgradeable, Mode::Read, true}, {Mode::Upgradeable, Mode::Write, true},
        {Mode::Write, Mode::Read, false},      {Mode::Write, Mode::Upgradeable, false},
        {Mode::Write, Mode::Write, false},
    };
    for (const Case& c : cases) {
        ReaderWriterLock lock;
        Enter(lock, c.held);
        if (c.allowed) {
            EXPECT_NO_THROW(Enter(lock, c.asked));
            // The inner mode goes first: an upgradeable lock cannot be released while its write
            // lock is held.
            Exit(lock, c.asked);
        } else {
            EXPECT_THROW(Enter(lock, c.asked), LockRecursionException)
                << static_cast<int>(c.held) << " then " << static_cast<int>(c.asked);
        }
        // After a refusal this also shows that the failed request left the held mode in place.
        Exit(lock, c.held);
        EXPECT_FALSE(lock.IsReadLockHeld() || lock.IsUpgradeableReadLockHeld() || lock.IsWriteLockHeld());
    }
}

TEST(ReaderWriterLock, ReleasingAnUnheldModeIsRefused) {
    ReaderWriterLock lock;
    EXPECT_THROW(lock.ExitReadLock(), SynchronizationLockException);
    EXPECT_THROW(lock.ExitWriteLock(), SynchronizationLockException);
    EXPECT_THROW(lock.ExitUpgradeableReadLock(), SynchronizationLockException);
    lock.EnterUpgradeableReadLock();
    lock.EnterWriteLock();
    // The refusal must leave both modes held, or the two releases that follow would throw.
    EXPECT_THROW(lock.ExitUpgradeableReadLock(), SynchronizationLockException);
    lock.ExitWriteLock();
    lock.ExitUpgradeableReadLock();
    // Holding one lock says nothing about another.
    ReaderWriterLock other;
    lock.EnterReadLock();
    EXPECT_NO_THROW(other.EnterWriteLock());
    other.ExitWriteLock();
    lock.ExitReadLock();
}

TEST(ReaderWriterLock, ReadersShareAndExcludeWriters) {
    ReaderWriterLock lock;
    lock.EnterReadLock();
    Attempt reader([&] {
        lock.EnterReadLock();
        lock.ExitReadLock();
    });
    EXPECT_TRUE(reader.FinishedSoon());

    std::atomic<bool> wrote{false};
    Attempt writer([&] {
        lock.EnterWriteLock();
        wrote = true;
        lock.ExitWriteLock();
    });
    // This wait has to run its full time, because the main thread still holds the read lock.
    EXPECT_FALSE(writer.FinishedSoon());
    EXPECT_FALSE(wrote);
    lock.ExitReadLock();
    writer.Join();
    EXPECT_TRUE(wrote);
}

TEST(ReaderWriterLock, WaitingWriterHoldsBackNewReaders) {
    ReaderWriterLock lock;
    lock.EnterReadLock();
    std::atomic<int> order{0};
    std::atomic<int> writerAt{0};
    std::atomic<int> readerAt{0};
    Attempt writer([&] {
        lock.EnterWriteLock();
        writerAt = ++order;
        lock.ExitWriteLock();
    });
    // Besides checking the writer, this gives it time to queue. A late reader that came first
    // would simply share the read lock and finish.
    EXPECT_FALSE(writer.FinishedSoon());
    Attempt lateReader([&] {
        lock.EnterReadLock();
        readerAt = ++order;
        lock.ExitReadLock();
    });
    EXPECT_FALSE(lateReader.FinishedSoon());
    lock.ExitReadLock();
    writer.Join();
    lateReader.Join();
    EXPECT_EQ(writerAt, 1);
    EXPECT_EQ(readerAt, 2);
}

TEST(ReaderWriterLock, UpgradeableRunsBesideReadersAndUpgradesAfterThem) {
    ReaderWriterLock lock;
    lock.EnterUpgradeableReadLock();

    Attempt secondUpgrader([&] {
        lock.EnterUpgradeableReadLock();
        lock.ExitUpgradeableReadLock();
    });
    // The second upgrader stays blocked until the main thread gives up its upgradeable lock near
    // the end. Meanwhile it does not hold back the plain reader below, unlike a waiting writer.
    EXPECT_FALSE(secondUpgrader.FinishedSoon());

    std::promise<void> readerIn;
    std::promise<void> readerGo;
    Attempt reader([&] {
        lock.EnterReadLock();
        readerIn.set_value();
        readerGo.get_future().wait();
        lock.ExitReadLock();
    });
    // Without this wait the count could be read before the reader is in. The count is 1 because
    // the upgradeable holder is not included.
    readerIn.get_future().wait();
    EXPECT_EQ(lock.CurrentReadCount(), 1);

    std::atomic<bool> upgraded{false};
    std::thread release([&] {
        // Gives the main thread time to reach EnterWriteLock; had the upgrade not waited for the
        // reader, the flag would be set by now.
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(upgraded);
        readerGo.set_value();
    });
    lock.EnterWriteLock();  // waits for the reader
    upgraded = true;
    EXPECT_EQ(lock.CurrentReadCount(), 0);
    lock.ExitWriteLock();
    release.join();
    reader.Join();
    lock.ExitUpgradeableReadLock();
    secondUpgrader.Join();
}

}  // namespace
}  // namespace host
