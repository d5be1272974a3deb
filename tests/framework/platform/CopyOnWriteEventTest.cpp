/*
 * Checks that handlers can be added to and removed from a CopyOnWriteEvent during a raise and from
 * other threads. A raise calls the handlers present when it began, so a change shows at the next
 * one.
 */
#include "framework/platform/CopyOnWriteEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Pallex {
namespace {

TEST(CopyOnWriteEventTest, HandlersRunInOrderAndRemovalTakesEffectAtTheNextRaise) {
    CopyOnWriteEvent<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and reads it only once it
    // is set.
    CopyOnWriteEvent<int>::Token second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // during a raise: this raise still calls it
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // A null handler is not stored and gets token 0.
    EXPECT_EQ(event.Add(nullptr), 0u);
    event.Raise(1);
    // The first handler removes the same token again here, without effect.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    event.Remove(12345);  // unknown tokens are ignored
    EXPECT_TRUE(event.HasHandlers());
    event.Clear();
    EXPECT_FALSE(event.HasHandlers());
}

TEST(CopyOnWriteEventTest, HandlersChangeFromOtherThreadsWhileRaising) {
    CopyOnWriteEvent<> event;
    std::atomic<int> kept{0};
    event.Add([&] { kept.fetch_add(1); });
    std::atomic<bool> stop{false};
    std::vector<std::thread> changers;
    for (int t = 0; t < 4; ++t) {
        changers.emplace_back([&] {
            while (!stop.load()) event.Remove(event.Add([] {}));
        });
    }
    // Four threads keep replacing the handler list meanwhile; one lost update could drop the
    // lasting handler.
    for (int i = 0; i < 20000; ++i) event.Raise();
    stop = true;
    for (auto& t : changers) t.join();
    EXPECT_EQ(kept.load(), 20000) << "the handler that stays is called on every raise";
    int left = 0;
    event.Add([&] { ++left; });
    event.Raise();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(kept.load(), 20001) << "every temporary handler was removed";
}

}  // namespace
}  // namespace Pallex
