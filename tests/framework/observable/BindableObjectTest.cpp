/*
 * Exercises BindableObject, a holder of one value that notifies bound handlers when it is
 * assigned. The tests assign values and check what handlers hear, in which order and from which
 * sender, and what the holder contains afterwards. They also cover the policy that decides whether
 * an assignment counts as a change, the three rules for assigning from inside a handler, and how
 * long bindings last. The clone tests rely on copies sharing one set of handlers while each keeps
 * its own value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/observable/BindableObject.h"

namespace Pallex {
namespace {

using IntHolder = BindableObject<int>;
using IntArgs = PropertyChangedEventArgs<int>;

// A flat copy of one notification, comparable as a whole, so a test can check the full sequence in
// one assertion.
struct Seen {
    PropertyChangedEventKind kind;
    int oldValue;
    int newValue;
    bool operator==(const Seen&) const = default;
};

// Binds a handler that records what it hears; kept alive by the fixture.
struct Recorder {
    std::vector<Seen> seen;
    // Kept as bare addresses, which is enough to tell which holder raised an event when several
    // share a handler.
    std::vector<void*> senders;
    // Captures this, so a Recorder must stay where it was created for as long as its handler is
    // bound.
    IntHolder::Handler handler{[this](void* sender, const IntArgs& e) {
        seen.push_back({e.Kind(), e.OldValue(), e.NewValue()});
        senders.push_back(sender);
    }};
};

TEST(BindableObject, NewHolderNotifiesNothingUntilAChange) {
    IntHolder holder(3);
    Recorder recorder;
    // Binding does not replay the current value, so the record is still empty afterwards.
    holder.Bind(recorder.handler);
    EXPECT_TRUE(holder.IsBinding());
    EXPECT_TRUE(holder.IsBinding(recorder.handler));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(holder.Rule(), BindableRules::NotAllowCallStackChanging);
    EXPECT_EQ(BindableObject<bool>().Value(), false);
    EXPECT_EQ(BindableObject<std::shared_ptr<int>>().Value(), nullptr);
}

TEST(BindableObject, AssignmentNotifiesOnlyOnChange) {
    IntHolder holder(3);
    Recorder recorder;
    holder.Bind(recorder.handler);
    // Assigning an equal value is silent by default. BindableList differs here: it starts without
    // a policy and reports equal updates.
    holder.SetValue(3);
    EXPECT_TRUE(recorder.seen.empty());
    holder.SetValue(4);
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{PropertyChangedEventKind::Update, 3, 4}}));
    EXPECT_EQ(recorder.senders, (std::vector<void*>{&holder}));
    EXPECT_EQ(holder.Value(), 4);
}

TEST(BindableObject, HandlersRunInBindingOrderAndSeeTheNewValue) {
    IntHolder holder(0);
    std::vector<std::string> order;
    // Reads the holder rather than the event, which shows that the value is stored before any
    // handler runs.
    IntHolder::Handler first(
        [&](const IntArgs&) { order.push_back("first:" + std::to_string(holder.Value())); });
    IntHolder::Handler second([&](const IntArgs&) { order.push_back("second"); });
    holder.Bind(first);
    holder.Bind(second);
    holder.SetValue(9);
    EXPECT_EQ(order, (std::vector<std::string>{"first:9", "second"}));
}

TEST(BindableObject, ChangesPolicyGovernsAssignmentsButNotForceUpdate) {
    IntHolder holder(1);
    Recorder recorder;
    holder.Bind(recorder.handler);

    // A null policy removes the filter, so assigning 1 over 1 notifies.
    holder.SetChangesPolicy(nullptr);
    holder.SetValue(1);
    EXPECT_EQ(recorder.seen.size(), 1u);

    // The policy controls only the notification: 2 is stored although the policy reports no
    // change.
    holder.SetChangesPolicy([](const int&, const int&) { return false; });
    holder.SetValue(2);
    EXPECT_EQ(holder.Value(), 2);
    EXPECT_EQ(recorder.seen.size(), 1u);

    // Bypasses the policy. Nothing is replaced, so old and new value are both 2.
    holder.ForceUpdate();
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen.back(), (Seen{PropertyChangedEventKind::ForceUpdate, 2, 2}));
}

TEST(BindableObject, DefaultPolicyIsNullSafeForObjects) {
    using Text = std::shared_ptr<std::string>;
    BindableObject<Text> holder;
    int calls = 0;
    BindableObject<Text>::Handler count([&](const PropertyChangedEventArgs<Text>&) { ++calls; });
    holder.Bind(count);
    // Null over null is no change, and the comparison must not dereference either side. Going from
    // null to a text and back to null are both changes, hence two calls in the end.
    holder.SetValue(nullptr);
    EXPECT_EQ(calls, 0);
    holder.SetValue(std::make_shared<std::string>("a"));
    EXPECT_EQ(calls, 1);
    holder.SetValue(std::make_shared<std::string>("a"));  // equal by the object's own equality
    EXPECT_EQ(calls, 1);
    holder.SetValue(nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(BindableObject, TimePointsCompareByTheirCount) {
    using Clock = std::chrono::system_clock;
    const Clock::time_point at = Clock::time_point(std::chrono::seconds(100));
    BindableObject<Clock::time_point> holder(at);
    int calls = 0;
    BindableObject<Clock::time_point>::Handler count(
        [&](const PropertyChangedEventArgs<Clock::time_point>&) { ++calls; });
    holder.Bind(count);
    // 100000 milliseconds equal the 100 seconds already held, so the different unit does not count
    // as a change.
    holder.SetValue(Clock::time_point(std::chrono::milliseconds(100000)));
    EXPECT_EQ(calls, 0);
    holder.SetValue(at + std::chrono::seconds(1));
    EXPECT_EQ(calls, 1);
}

TEST(BindableObject, DateTimesCompareByTicksAlone) {
    using DateTime = UnixEpoch::DateTime;
    using Kind = UnixEpoch::DateTimeKind;
    BindableObject<DateTime> holder(DateTime{std::chrono::microseconds(5), Kind::Utc});
    int calls = 0;
    BindableObject<DateTime>::Handler count([&](const PropertyChangedEventArgs<DateTime>&) { ++calls; });
    holder.Bind(count);
    // The same 5 microseconds with another kind raises no event, so a handler is not told that the
    // kind changed.
    holder.SetValue(DateTime{std::chrono::microseconds(5), Kind::Local});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(holder.Value().kind, Kind::Local);  // stored all the same
    holder.SetValue(DateTime{std::chrono::microseconds(6), Kind::Local});
    EXPECT_EQ(calls, 1);
}

// Each rule applied to a handler that assigns its own holder while being notified.
TEST(BindableObject, AssignmentFromOwnHandlerUnderEachRule) {
    {
        IntHolder holder(0);
        // Under the default rule the inner SetValue(2) throws, and since the handler does not
        // catch it, the error comes out of the outer SetValue(1). The value 1 was stored before
        // dispatch and stays.
        IntHolder::Handler reassign([&](const IntArgs& e) {
            if (e.NewValue() == 1) holder.SetValue(2);
        });
        holder.Bind(reassign);
        try {
            holder.SetValue(1);
            FAIL() << "expected the call-stack error";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "A value cannot be changed while dispatching data.");
        }
        EXPECT_EQ(holder.Value(), 1);
        // ForceUpdate is refused during a notification just like an assignment. The earlier
        // handler is unbound first so that only the new one takes part.
        EXPECT_THROW(
            {
                IntHolder::Handler force([&](const IntArgs&) { holder.ForceUpdate(); });
                holder.UnBindAll();
                holder.Bind(force);
                holder.SetValue(5);
            },
            InvalidOperationException);
    }
    {
        IntHolder holder(0, BindableRules::AllowCallStackChanging);
        std::vector<Seen> seen;
        std::vector<int> valueSeenByLast;
        // The nested assignment is dispatched completely before the outer one continues. Both
        // handlers hear 1 to 2 first, and only then does the last one hear 0 to 1.
        IntHolder::Handler reassign([&](const IntArgs& e) {
            seen.push_back({e.Kind(), e.OldValue(), e.NewValue()});
            if (e.NewValue() == 1) holder.SetValue(2);
        });
        IntHolder::Handler last([&](const IntArgs& e) {
            seen.push_back({e.Kind(), e.OldValue(), e.NewValue()});
            valueSeenByLast.push_back(holder.Value());
        });
        holder.Bind(reassign);
        holder.Bind(last);
        holder.SetValue(1);
        const auto U = PropertyChangedEventKind::Update;
        EXPECT_EQ(seen, (std::vector<Seen>{{U, 0, 1}, {U, 1, 2}, {U, 1, 2}, {U, 0, 1}}));
        // During the late 0 to 1 event the holder already contains 2. Under this rule a handler
        // that needs the current state has to read the holder, not the event.
        EXPECT_EQ(valueSeenByLast, (std::vector<int>{2, 2}));
        EXPECT_EQ(holder.Value(), 2);
    }
    {
        IntHolder holder(0, BindableRules::ThroughCallStackChanging);
        std::vector<int> heard;
        IntHolder::Handler reassign([&](const IntArgs& e) {
            heard.push_back(e.NewValue());
            if (e.NewValue() == 1) {
                // Both calls are accepted but raise nothing: 2 is stored, and even the forced
                // update is swallowed while the notification runs.
                holder.SetValue(2);
                holder.ForceUpdate();
            }
        });
        holder.Bind(reassign);
        holder.SetValue(1);
        EXPECT_EQ(heard, (std::vector<int>{1}));
        EXPECT_EQ(holder.Value(), 2);
        holder.SetValue(3);  // outside the notification it notifies again
        EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    }
}

TEST(BindableObject, OtherHolderMayChangeFromAHandler) {
    IntHolder source(0);
    IntHolder mirror(0);
    // The reentrancy rule applies per holder, so a strict holder does not stop its handlers from
    // changing a different one.
    IntHolder::Handler copy([&](const IntArgs& e) { mirror.SetValue(e.NewValue()); });
    source.Bind(copy);
    source.SetValue(6);
    EXPECT_EQ(mirror.Value(), 6);
}

TEST(BindableObject, HandlerErrorKeepsValueAndReachesTheAssigner) {
    IntHolder holder(0);
    IntHolder::Handler fail([](const IntArgs&) { throw std::runtime_error("view failed"); });
    Recorder recorder;
    holder.Bind(fail);
    holder.Bind(recorder.handler);
    // The first handler's exception ends the dispatch, so the recorder bound after it hears
    // nothing, and the stored value is not rolled back.
    EXPECT_THROW(holder.SetValue(1), std::runtime_error);
    EXPECT_EQ(holder.Value(), 1);
    EXPECT_TRUE(recorder.seen.empty());
    holder.Unbind(fail);
    // Works only if the failed dispatch cleared its in-progress state. Otherwise the strict rule
    // would refuse this assignment as a nested one.
    holder.SetValue(2);  // the holder is usable again
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(BindableObject, BindOnceHearsOneNotification) {
    IntHolder holder(0);
    Recorder recorder;
    // The binding is dropped after its first notification, so 1 is heard and 2 is not, and
    // afterwards the holder reports no binding of either kind.
    holder.BindOnce(recorder.handler);
    EXPECT_TRUE(holder.IsBindingOnce());
    EXPECT_TRUE(holder.IsBindingOnce(recorder.handler));
    holder.SetValue(1);
    holder.SetValue(2);
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_FALSE(holder.IsBindingOnce());
    EXPECT_FALSE(holder.IsBinding());
}

TEST(BindableObject, UnbindStopsNotifications) {
    IntHolder holder(0);
    Recorder recorder;
    holder.Bind(recorder.handler);
    holder.Unbind(recorder.handler);
    holder.SetValue(1);
    EXPECT_TRUE(recorder.seen.empty());
    holder.Bind(recorder.handler);
    holder.UnBindAll();
    EXPECT_FALSE(holder.IsBinding());
}

TEST(BindableObject, WeakBindingEndsWithTarget) {
    IntHolder holder(0);
    Recorder recorder;
    auto view = std::make_shared<int>(0);
    // Ties the binding to the life of view without keeping view alive: resetting the only owner
    // ends it, so the second assignment goes unheard.
    holder.Bind(view, recorder.handler);
    holder.SetValue(1);
    view.reset();
    holder.SetValue(2);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(BindableObject, CloneSharesHandlersAndValue) {
    IntHolder source(4, BindableRules::ThroughCallStackChanging);
    source.SetChangesPolicy(nullptr);
    Recorder onSource;
    source.Bind(onSource.handler);

    auto clone = source.Clone();
    EXPECT_EQ(clone->Value(), 4);
    EXPECT_EQ(clone->Rule(), BindableRules::ThroughCallStackChanging);
    Recorder onClone;
    // Bound on the clone only, yet it hears the source's assignment below, because the two holders
    // share one set of handlers.
    clone->Bind(onClone.handler);

    source.SetValue(4);  // the copied "no policy" still notifies equal values
    EXPECT_EQ(onSource.seen.size(), 1u);
    EXPECT_EQ(onClone.seen.size(), 1u);
    EXPECT_EQ(onClone.senders.back(), &source);

    // The sender is the holder that was assigned, which is how a shared handler can tell them
    // apart. The source's own value remains 4.
    clone->SetValue(5);
    EXPECT_EQ(onSource.seen.size(), 2u);
    EXPECT_EQ(onSource.senders.back(), clone.get());
    EXPECT_EQ(source.Value(), 4);

    // The clone's notification is not one of the source's own.
    IntHolder strictSource(0);
    auto strictClone = strictSource.Clone();
    IntHolder::Handler assignStrict([&](const IntArgs& e) {
        // Assigning 8 notifies this same shared handler again. The check for 7 keeps it from
        // assigning a second time.
        if (e.NewValue() == 7) strictSource.SetValue(8);
    });
    strictClone->Bind(assignStrict);
    // The state that marks a running notification belongs to each holder, not to the shared
    // handlers, so the strict source accepts a change while its clone is dispatching.
    EXPECT_NO_THROW(strictClone->SetValue(7));
    EXPECT_EQ(strictSource.Value(), 8);

    // Ending the source leaves the clone's shared handlers in place.
    auto holder = std::make_unique<IntHolder>(0);
    Recorder shared;
    holder->Bind(shared.handler);
    IntHolder copy(*holder);
    // Destroying a holder must not clear handlers that a copy still uses, so the copy's assignment
    // is still heard.
    holder.reset();
    copy.SetValue(1);
    EXPECT_EQ(shared.seen.size(), 1u);
}

TEST(BindableObject, CloneWithoutBindingStartsEmpty) {
    IntHolder source(1);
    Recorder recorder;
    source.Bind(recorder.handler);
    auto clone = source.Clone(false);
    EXPECT_FALSE(clone->IsBinding());
    clone->SetValue(2);
    EXPECT_TRUE(recorder.seen.empty());
}

struct Sheet : ICloneable {
    explicit Sheet(std::string text) : text(std::move(text)) {}
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Sheet>(text); }
    std::string text;
};
// Cloneable, but unrelated to the Base type below that returns it as its own clone.
struct Imposter : ICloneable {
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Imposter>(); }
};

TEST(BindableObject, CopyWithValueClonesCloneableObjects) {
    auto sheet = std::make_shared<Sheet>("x");
    BindableObject<std::shared_ptr<Sheet>> source(sheet);
    // The first argument chooses whether handlers are shared, the second whether the value is
    // cloned. With false the clone holds the same Sheet, so a change made through one holder is
    // visible in the other.
    EXPECT_EQ(source.Clone(true, false)->Value(), sheet);
    auto copied = source.Clone(true, true);
    ASSERT_NE(copied->Value(), nullptr);
    EXPECT_NE(copied->Value(), sheet);
    EXPECT_EQ(copied->Value()->text, "x");

    struct Base : ICloneable {
        std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Imposter>(); }
    };
    // Base clones itself into an Imposter, which cannot be converted back to Base. The copy fails
    // with a cast error instead of silently holding a null.
    BindableObject<std::shared_ptr<Base>> wrong(std::make_shared<Base>());
    EXPECT_THROW(wrong.Clone(false, true), InvalidCastException);
}

TEST(BindableObject, ToStringIsTheValueText) {
    EXPECT_EQ(IntHolder(42).ToString(), "42");
    // Booleans are written with a capital letter, and a null object, tested next, gives an empty
    // text instead of an error.
    EXPECT_EQ(BindableObject<bool>(true).ToString(), "True");
    EXPECT_EQ(BindableObject<std::shared_ptr<std::string>>().ToString(), "");
    EXPECT_EQ(BindableObject<std::string>("abc").ToString(), "abc");
}

}  // namespace
}  // namespace Pallex
