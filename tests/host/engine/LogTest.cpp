/*
 * Checks how log lines travel: each is kept for Capture and also handed to the subscribers, on the
 * thread that wrote it. Capture without a level gives whole entries including the stack, while
 * with a level it gives just the messages. Unsubscribing or resetting the engine ends delivery.
 */
#include "host/engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"

namespace host::testing {
namespace {

struct Seen {
    std::string message, stack;
    LogLevel level;
    bool operator==(const Seen&) const = default;
};

using LogTest = EngineTest;

TEST_F(LogTest, SubscribersGetEveryKindWithMessageStackAndLevel) {
    std::vector<Seen> seen;
    const auto id = Log::Subscribe([&](const std::string& m, const std::string& s, LogLevel l) { seen.push_back({m, s, l}); });
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Assert("x > 0");
    // Of these five calls only Exception passes a stack; the others deliver an empty one.
    Log::Exception("InvalidOperationException: no", "at Title.Start");
    EXPECT_EQ(seen, (std::vector<Seen>{{"plain", "", LogLevel::Info},
                                       {"careful", "", LogLevel::Warning},
                                       {"broken", "", LogLevel::Error},
                                       {"x > 0", "", LogLevel::Assert},
                                       {"InvalidOperationException: no", "at Title.Start", LogLevel::Exception}}));
    EXPECT_EQ(Log::Capture().back().stackTrace, "at Title.Start") << "the capture keeps the stack too";

    Log::Unsubscribe(id);
    Log::Info("after");
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Log::Capture(LogLevel::Info).back(), "after") << "still kept without subscribers";
}

// A line logged from within a listener is kept but not delivered, otherwise the first listener
// would call itself without end. Its exception does not reach the code that logged, and the second
// listener still receives "one".
TEST_F(LogTest, AListenerThatLogsOrThrowsBreaksNeitherTheWriterNorTheOthers) {
    int echoes = 0;
    std::vector<std::string> second;
    Log::Subscribe([&](const std::string& m, const std::string&, LogLevel) {
        ++echoes;
        Log::Info("console saw: " + m);  // kept, not handed on again
        throw std::runtime_error("console broke");
    });
    Log::Subscribe([&](const std::string& m, const std::string&, LogLevel) { second.push_back(m); });
    EXPECT_NO_THROW(Log::Warning("one"));
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(second, std::vector<std::string>{"one"});
    EXPECT_EQ(Log::Capture(LogLevel::Info), std::vector<std::string>{"console saw: one"});
}

TEST_F(LogTest, LinesFromAWorkerAreDeliveredOnItsThreadAndResetDropsSubscriptions) {
    std::thread::id deliveredOn;
    int calls = 0;
    Log::Subscribe([&](const std::string&, const std::string&, LogLevel) {
        deliveredOn = std::this_thread::get_id();
        ++calls;
    });
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        Log::Error("from a worker");
    });
    // Joining first makes the values written by the worker visible here without a lock.
    t.join();
    EXPECT_EQ(deliveredOn, worker);
    // The subscriber captures locals of this test by reference, and after the reset it is no
    // longer called, so the count stays at 1.
    Engine::ResetForTests();
    Log::Info("after reset");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace host::testing
