/*
 * Fixes the contract of the event dispatcher: handler identity, order of calls, one-time and weak
 * registrations, changes and errors during a notification, and state shared by copies. Handlers
 * mostly write into a journal or a list, and the tests compare that record with the expected
 * order. A notification works on the handlers present when it starts, so additions and removals
 * made by a handler take effect from the next one. Dead registrations stay in the count until a
 * scan, which a notification or RemoveNotAlivedReferences performs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/observable/EventDispatcher.h"

namespace Pallex {
namespace {

using Dispatcher = EventDispatcher<int>;
using Handler = EventHandler<int>;

// Records which named handlers ran, in order.
struct Journal {
    std::vector<std::string> calls;
    // The returned handler captures this journal by pointer, so the journal must outlive every
    // notification that can reach it. Each call wraps a new lambda, so keep the returned handler
    // if it is to be removed or looked up later.
    Handler Make(const std::string& name) {
        return Handler([this, name](void*, const int&) { calls.push_back(name); });
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Offers one member function that takes the sender and one that does not, as a handler can be made
// from either.
struct Receiver {
    std::vector<int> seen;
    void OnEvent(void*, const int& value) { seen.push_back(value); }
    void OnOther(const int& value) { seen.push_back(-value); }
};

TEST(EventHandler, IdentityFollowsReceiverAndFunction) {
    Receiver a;
    Receiver b;
    // Two handlers built separately are equal when receiver and function both match, so a member
    // handler need not be stored in order to remove it.
    EXPECT_EQ(Handler(&a, &Receiver::OnEvent), Handler(&a, &Receiver::OnEvent));
    EXPECT_NE(Handler(&a, &Receiver::OnEvent), Handler(&b, &Receiver::OnEvent));
    EXPECT_NE(Handler(&a, &Receiver::OnEvent), Handler(&a, &Receiver::OnOther));

    auto lambda = [](const int&) {};
    const Handler first(lambda);
    const Handler copy = first;
    EXPECT_EQ(first, copy);
    // A lambda has no identity of its own: a copy of a handler equals its source, but wrapping the
    // same lambda again gives a different handler.
    EXPECT_NE(first, Handler(lambda));

    EXPECT_EQ(Handler(), Handler(nullptr));
    EXPECT_NE(Handler(), first);
    // Wrapping an empty std::function gives an absent handler instead of one that would throw when
    // called.
    EXPECT_FALSE(Handler(std::function<void(const int&)>()));
}

TEST(EventDispatcher, AddingAgainMovesHandlerToTheEnd) {
    Dispatcher dispatcher;
    Journal journal;
    Handler a = journal.Make("A");
    Handler b = journal.Make("B");
    dispatcher.AddHandler(a, false);
    dispatcher.AddHandler(b, false);
    // The list holds a handler once. Adding A again takes it out of first place and appends it,
    // giving B, A.
    dispatcher.AddHandler(a, false);
    EXPECT_EQ(dispatcher.HandlersCount(), 2);
    dispatcher.Dispatch(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"B", "A"}));
}

TEST(EventDispatcher, MemberHandlerMadeAgainReplacesAndRemoves) {
    Dispatcher dispatcher;
    Receiver receiver;
    // The temporary handler is gone after this statement, yet it is called later, so a
    // registration without a target keeps the handler itself.
    dispatcher.AddHandler(Handler(&receiver, &Receiver::OnEvent), false);
    dispatcher.AddHandler(Handler(&receiver, &Receiver::OnEvent), false);
    EXPECT_EQ(dispatcher.HandlersCount(), 1);
    dispatcher.Dispatch(7);
    EXPECT_EQ(receiver.seen, (std::vector<int>{7}));
    dispatcher.RemoveHandler(Handler(&receiver, &Receiver::OnEvent));
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());
}

TEST(EventDispatcher, OnceRegistrationIsConsumedByOneNotification) {
    Dispatcher dispatcher;
    Journal journal;
    Handler a = journal.Make("A");
    dispatcher.AddHandler(a, false);
    // The one-time registration replaces the lasting one instead of joining it. After one
    // notification no registration of A is left, not even the earlier one.
    dispatcher.AddHandler(a, true);
    EXPECT_TRUE(dispatcher.ContainsHandler(a, true));
    EXPECT_FALSE(dispatcher.OnceHandlerIsEmpty());
    dispatcher.Dispatch(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());
    dispatcher.Dispatch(2);
    EXPECT_TRUE(journal.Take().empty());
}

TEST(EventDispatcher, ContainsHandlerWithOnceFlagSkipsEveryTimeRegistration) {
    Dispatcher dispatcher;
    Journal journal;
    Handler a = journal.Make("A");
    dispatcher.AddHandler(a, false);
    EXPECT_TRUE(dispatcher.ContainsHandler(a, false));
    // With the flag set, only one-time registrations count as a match.
    EXPECT_FALSE(dispatcher.ContainsHandler(a, true));
    EXPECT_TRUE(dispatcher.OnceHandlerIsEmpty());
    // An absent handler is never reported as contained in this list, which holds a real one.
    EXPECT_FALSE(dispatcher.ContainsHandler(Handler(), false));
}

TEST(EventDispatcher, HandlersChangedDuringNotificationApplyFromTheNextOne) {
    Dispatcher dispatcher;
    Journal journal;
    Handler b = journal.Make("B");
    Handler c = journal.Make("C");
    Handler d = journal.Make("D");
    // Runs once, and in that run adds C and removes D. D still runs in the current notification
    // and C does not, giving A, B, D. The next one gives B, C, as A was used up.
    Handler a([&](void*, const int&) {
        journal.calls.push_back("A");
        dispatcher.AddHandler(c, false);
        dispatcher.RemoveHandler(d);
    });
    dispatcher.AddHandler(a, true);
    dispatcher.AddHandler(b, false);
    dispatcher.AddHandler(d, false);
    dispatcher.Dispatch(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A", "B", "D"}));
    dispatcher.Dispatch(2);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"B", "C"}));
}

TEST(EventDispatcher, NestedNotificationDoesNotRepeatOnceHandler) {
    Dispatcher dispatcher;
    std::vector<int> seen;
    // Must be taken off the list before it is called, or the nested Dispatch(2) would call it
    // again. The nested run reaches the probe first and records 20, then the outer run goes on and
    // records 10, hence 1, 20, 10.
    Handler once([&](void*, const int& value) {
        seen.push_back(value);
        if (value == 1) dispatcher.Dispatch(2);
    });
    std::vector<bool> dispatchingSeen;
    Handler probe([&](void*, const int& value) {
        seen.push_back(value * 10);
        dispatchingSeen.push_back(dispatcher.IsDispatching());
    });
    dispatcher.AddHandler(once, true);
    dispatcher.AddHandler(probe, false);
    dispatcher.Dispatch(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 20, 10}));
    EXPECT_EQ(dispatchingSeen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(dispatcher.IsDispatching());
}

TEST(EventDispatcher, OrdinaryHandlerErrorStopsTheNotification) {
    Dispatcher dispatcher;
    Journal journal;
    Handler failing([](void*, const int&) { throw std::runtime_error("handler failed"); });
    Handler second = journal.Make("second");
    Handler thirdOnce = journal.Make("third");
    dispatcher.AddHandler(failing, false);
    dispatcher.AddHandler(second, false);
    dispatcher.AddHandler(thirdOnce, true);
    // An ordinary exception reaches the caller and the remaining handlers are skipped, unlike the
    // engine's missing reference error, which is logged and passed over.
    EXPECT_THROW(dispatcher.Dispatch(0), std::runtime_error);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_FALSE(dispatcher.IsDispatching());
    // One-time registrations are used up when the notification starts, so this one is lost
    // although it never ran. The lasting one stays.
    EXPECT_FALSE(dispatcher.ContainsHandler(thirdOnce, false));
    EXPECT_TRUE(dispatcher.ContainsHandler(second, false));
}

TEST(EventDispatcher, NestedErrorCaughtByOuterHandlerLeavesCountUsable) {
    Dispatcher dispatcher;
    std::vector<bool> dispatching;
    Handler outer([&](void*, const int& value) {
        if (value != 0) return;
        try {
            dispatcher.Dispatch(1);
        } catch (const std::runtime_error&) {
        }
        // The failed nested notification reset the count for the whole dispatcher.
        dispatching.push_back(dispatcher.IsDispatching());
    });
    Handler failing([&](void*, const int& value) {
        dispatching.push_back(dispatcher.IsDispatching());
        if (value == 1) throw std::runtime_error("nested failure");
    });
    dispatcher.AddHandler(outer, false);
    dispatcher.AddHandler(failing, false);
    // The nested failure resets the count to zero while the outer notification is still running.
    // When that one ends, the count must not drop below zero: at -1, Dispatch(2) would only bring
    // it back to 0 and the last entry would be false.
    dispatcher.Dispatch(0);
    EXPECT_FALSE(dispatcher.IsDispatching());
    dispatcher.Dispatch(2);
    EXPECT_FALSE(dispatcher.IsDispatching());
    // nested failing, outer after the catch, outer's own failing call, then the later notification
    EXPECT_EQ(dispatching, (std::vector<bool>{true, false, false, true}));
}

TEST(EventDispatcher, WeakRegistrationEndsWithItsTarget) {
    Dispatcher dispatcher;
    Journal journal;
    // Held by the test throughout, so it is the loss of the target that ends the registration.
    Handler handler = journal.Make("weak");
    auto target = std::make_shared<int>(0);
    dispatcher.AddHandler(target, handler, false);
    dispatcher.Dispatch(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"weak"}));

    target.reset();
    EXPECT_EQ(dispatcher.HandlersCount(), 1);  // counted until the next scan
    dispatcher.Dispatch(2);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(dispatcher.HandlersCount(), 0);
}

// With a target, the dispatcher holds the handler weakly as well. Here the target lives on and the
// handler object goes out of scope, which is enough to end the registration. Callers must
// therefore keep such a handler somewhere.
TEST(EventDispatcher, WeakRegistrationEndsWithItsHandlerObject) {
    Dispatcher dispatcher;
    Journal journal;
    auto target = std::make_shared<int>(0);
    {
        Handler dropped = journal.Make("dropped");
        dispatcher.AddHandler(target, dropped, false);
        EXPECT_TRUE(dispatcher.ContainsHandler(dropped, false));
    }
    // Scans without notifying, so dead entries can be cleared without calling a handler.
    dispatcher.RemoveNotAlivedReferences();
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());
    dispatcher.Dispatch(1);
    EXPECT_TRUE(journal.Take().empty());
}

TEST(EventDispatcher, WeakRegistrationDoesNotKeepTargetAlive) {
    Dispatcher dispatcher;
    Journal journal;
    Handler handler = journal.Make("h");
    std::weak_ptr<int> watch;
    {
        auto target = std::make_shared<int>(5);
        watch = target;
        dispatcher.AddHandler(target, handler, false);
    }
    // The target was owned by the inner scope alone, so a strong reference in the dispatcher would
    // show up here.
    EXPECT_TRUE(watch.expired());
}

TEST(EventDispatcher, AbsentHandlerIsDeadUntilTheNextScan) {
    Dispatcher dispatcher;
    // Adding an absent handler is not refused. It takes up a place in the count until a scan finds
    // it dead.
    dispatcher.AddHandler(Handler(), false);
    EXPECT_EQ(dispatcher.HandlersCount(), 1);
    EXPECT_FALSE(dispatcher.HandlerIsEmpty());
    dispatcher.Dispatch(1);
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());
    dispatcher.RemoveHandler(Handler());  // nothing to remove, no error
}

TEST(EventDispatcher, CopiesShareTheHandlerListButNotTheDispatchingState) {
    Dispatcher source;
    Journal journal;
    // Copied while the list is still empty, so the count of 2 below proves that both work on one
    // list and not on equal copies.
    auto copy = std::make_unique<Dispatcher>(source);
    Handler added = journal.Make("added");
    copy->AddHandler(added, false);
    bool sourceDispatching = true;
    Handler probe([&](void*, const int&) { sourceDispatching = source.IsDispatching(); });
    source.AddHandler(probe, false);
    EXPECT_EQ(source.HandlersCount(), 2);

    // Notifying through the copy calls the handlers added through either one, while source reports
    // that it is idle: the dispatching state belongs to each object.
    copy->Dispatch(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"added"}));
    EXPECT_FALSE(sourceDispatching);

    // The end of one sharer leaves the other's handlers in place.
    copy.reset();
    source.Dispatch(2);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"added"}));
}

TEST(EventDispatcher, SenderIsTheDispatcherUnlessGiven) {
    Dispatcher dispatcher;
    void* seen = nullptr;
    Handler record([&](void* sender, const int&) { seen = sender; });
    dispatcher.AddHandler(record, false);
    dispatcher.Dispatch(1);
    EXPECT_EQ(seen, &dispatcher);
    int other = 0;
    // An explicit sender replaces the dispatcher's own address, which is passed by default.
    dispatcher.Dispatch(&other, 1);
    EXPECT_EQ(seen, &other);
}

TEST(EventDispatcher, HandlerMayDestroyItsDispatcher) {
    auto dispatcher = std::make_unique<Dispatcher>();
    // The dispatcher is destroyed while its Dispatch is still on the stack, so Dispatch must not
    // touch the object's members after a handler returns unless it knows the object still exists.
    Handler destroy([&](void*, const int&) { dispatcher.reset(); });
    dispatcher->AddHandler(destroy, false);
    dispatcher->Dispatch(1);
    EXPECT_EQ(dispatcher, nullptr);
}

TEST(EventDispatcher, DispatchWithoutHandlersLeavesStateIdle) {
    Dispatcher dispatcher;
    dispatcher.Dispatch(1);
    EXPECT_FALSE(dispatcher.IsDispatching());
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());
}

}  // namespace
}  // namespace Pallex
