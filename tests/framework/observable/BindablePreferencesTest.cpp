/*
 * Checks how writes and deletes on a static preference store turn into change events, and when
 * they are refused or stay silent. A fixture binds one recording handler to the store before a
 * test body runs, the body writes through BindablePreferences, and Take() drains what the handler
 * heard so that the next check starts from an empty list. Because the store and its bindings are
 * static state shared by the tests, both layers are reset before and after a test. Some checks go
 * straight to host::Preferences to see the stored state beneath the events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/observable/BindablePreferences.h"
#include "host/prefs/Preferences.h"

namespace Pallex {
namespace {

using Args = PreferencesChangedEventArgs;
using Kind = PreferencesChangedEventKind;
using Type = PreferencesValueType;

// The recorder is bound in SetUp, so it comes before a handler that a test binds itself, and its
// record of an event precedes that handler's reaction to it.
class BindablePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Preferences::ResetForTests();
        BindablePreferences::ResetForTests();
        // Binding comes after both resets, so the recorder is registered on the fresh state.
        BindablePreferences::Bind(handler);
    }
    void TearDown() override {
        // The handler captures this, and gtest calls TearDown before it destroys the fixture, so
        // the static store lets go of the handler while the captured object still exists.
        BindablePreferences::ResetForTests();
        host::Preferences::ResetForTests();
    }
    // Moves the events out and leaves heard empty. The senders list is not drained, so senders[0]
    // stays the sender of the test's first event even after a Take().
    std::vector<Args> Take() { return std::exchange(heard, {}); }

    std::vector<Args> heard;
    std::vector<void*> senders;
    BindablePreferences::Handler handler{[this](void* sender, const Args& e) {
        heard.push_back(e);
        senders.push_back(sender);
    }};
};

TEST_F(BindablePreferencesTest, IntWritesNotifyOldAndNewOnChange) {
    BindablePreferences::SetInt("count", 5);
    // Writing 5 over 5 raises no event, which is why three writes give two events.
    BindablePreferences::SetInt("count", 5);
    BindablePreferences::SetInt("count", 7);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind(), Kind::Update);
    EXPECT_EQ(events[0].Key(), "count");
    EXPECT_EQ(events[0].ValueType(), Type::IntValue);
    // A key that was never written reports 0 as its old int value.
    EXPECT_EQ(events[0].OldIntValue(), 0);
    EXPECT_EQ(events[0].NewIntValue(), 5);
    EXPECT_EQ(events[1].OldIntValue(), 5);
    EXPECT_EQ(events[1].NewIntValue(), 7);
    EXPECT_EQ(BindablePreferences::GetInt("count"), 7);
    EXPECT_NE(senders[0], nullptr);
}

TEST_F(BindablePreferencesTest, FloatWritesWithinToleranceAreSilentButSignFlipsNotify) {
    BindablePreferences::SetFloat("volume", 1.0f);
    // The step from 1.0 to 1.000001 lies within the default tolerance and is silent, while the
    // later step of 0.00002 from -1.0 to -1.00002 lies outside it and notifies.
    BindablePreferences::SetFloat("volume", 1.000001f);
    BindablePreferences::SetFloat("volume", -1.0f);
    BindablePreferences::SetFloat("volume", -1.00002f);
    const auto events = Take();
    ASSERT_EQ(events.size(), 3u);
    // The silent write was still stored: the next event gives 1.000001 as the old value, not 1.0.
    // Tolerance decides about the event, not about the write.
    EXPECT_EQ(events[1].OldFloatValue(), 1.000001f);
    EXPECT_EQ(events[1].NewFloatValue(), -1.0f);
    EXPECT_EQ(events[1].ValueType(), Type::FloatValue);
    EXPECT_EQ(events[2].NewFloatValue(), -1.00002f);
    EXPECT_EQ(BindablePreferences::GetFloat("volume"), -1.00002f);

    // The sign of a tolerance is dropped, so -0.5 reads back as 0.5.
    BindablePreferences::SetFloatValueTolerance(-0.5f);
    EXPECT_EQ(BindablePreferences::FloatValueTolerance(), 0.5f);
    // From -1.00002 to -0.6 is a change of about 0.4, below the new tolerance of 0.5, so nothing
    // is heard.
    BindablePreferences::SetFloat("volume", -0.6f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(BindablePreferencesTest, StringWritesCompareOrdinally) {
    BindablePreferences::SetString("name", "Ab");
    BindablePreferences::SetString("name", "Ab");
    // The two strings differ in case alone, and that counts as a change.
    BindablePreferences::SetString("name", "ab");
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].OldStringValue(), "");
    EXPECT_EQ(events[0].NewStringValue(), "Ab");
    EXPECT_EQ(events[1].ValueType(), Type::StringValue);
    EXPECT_EQ(events[1].NewStringValue(), "ab");
}

TEST_F(BindablePreferencesTest, PoliciesCanBeReplacedOrRemoved) {
    // Without a policy there is no comparison, so both writes of 0 notify, even the second one,
    // which changes nothing.
    BindablePreferences::SetIntValueChangesPolicy(nullptr);
    BindablePreferences::SetInt("k", 0);
    BindablePreferences::SetInt("k", 0);
    EXPECT_EQ(Take().size(), 2u);
    // A policy that answers false mutes the event, yet the 9 is stored all the same, as the read
    // below shows.
    BindablePreferences::SetIntValueChangesPolicy([](std::int32_t, std::int32_t) { return false; });
    BindablePreferences::SetInt("k", 9);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(BindablePreferences::GetInt("k"), 9);
    // Policies are static and stay until replaced. With the default one back, 9 to 10 counts as a
    // change again.
    BindablePreferences::SetIntValueChangesPolicy(&BindablePreferences::DefaultIntValueChangesPolicy);
    BindablePreferences::SetInt("k", 10);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(BindablePreferencesTest, KindConflictsAreRefusedUnlessTheHeldValueIsZero) {
    BindablePreferences::SetInt("mixed", 5);
    Take();
    try {
        BindablePreferences::SetString("mixed", "text");
        // FAIL() is reached only when the write did not throw. It records the failure and returns
        // from the test, so the catch block below plays no part in it.
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Already different type value set");
    }
    EXPECT_THROW(BindablePreferences::SetFloat("mixed", 1.5f), InvalidOperationException);
    // The refused writes left the int as it was.
    EXPECT_EQ(BindablePreferences::GetInt("mixed"), 5);

    // A held zero does not block another kind, so the string takes the key over. From then on the
    // key holds a string, and writing an int to it is refused.
    BindablePreferences::SetInt("zero", 0);
    BindablePreferences::SetString("zero", "taken over");
    EXPECT_EQ(BindablePreferences::GetString("zero"), "taken over");
    EXPECT_THROW(BindablePreferences::SetInt("zero", 1), InvalidOperationException);

    BindablePreferences::SetFloat("f", 0.25f);
    EXPECT_THROW(BindablePreferences::SetInt("f", 1), InvalidOperationException);
    EXPECT_THROW(BindablePreferences::SetString("f", "x"), InvalidOperationException);
    // Drops the events of the accepted writes above, so the final check is about the empty key
    // alone.
    Take();

    try {
        BindablePreferences::SetInt("", 1);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "key must not be empty");
    }
    EXPECT_FALSE(BindablePreferences::HasKey(""));
    EXPECT_TRUE(Take().empty());
}

TEST_F(BindablePreferencesTest, DeletionsCarryTheValueTheKeyHeld) {
    BindablePreferences::SetString("text", "hello");
    BindablePreferences::SetFloat("float", -2.5f);
    BindablePreferences::SetInt("int", 3);
    // Float zero is written here to show that its deletion is announced without a value type,
    // unlike that of -2.5.
    BindablePreferences::SetFloat("zero", 0.0f);
    Take();

    BindablePreferences::DeleteKey("text");
    BindablePreferences::DeleteKey("float");
    BindablePreferences::DeleteKey("int");
    BindablePreferences::DeleteKey("zero");
    // Deleting a key that does not exist raises no event, hence five calls and four events.
    BindablePreferences::DeleteKey("missing");
    const auto events = Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind(), Kind::Delete);
    EXPECT_EQ(events[0].ValueType(), Type::StringValue);
    EXPECT_EQ(events[0].OldStringValue(), "hello");
    EXPECT_EQ(events[0].NewStringValue(), "");
    EXPECT_EQ(events[1].ValueType(), Type::FloatValue);
    EXPECT_EQ(events[1].OldFloatValue(), -2.5f);
    EXPECT_EQ(events[1].NewFloatValue(), 0.0f);
    EXPECT_EQ(events[2].ValueType(), Type::IntValue);
    EXPECT_EQ(events[2].OldIntValue(), 3);
    // For a key that held zero the event still names the key, but its type is Undefined, so a
    // listener cannot tell from it that a float was stored.
    EXPECT_EQ(events[3].ValueType(), Type::Undefined);
    EXPECT_EQ(events[3].Key(), "zero");
    EXPECT_FALSE(BindablePreferences::HasKey("text"));
    // Asks the host store directly, to show that the deletion went through to it.
    EXPECT_FALSE(host::Preferences::HasKey("int"));
}

TEST_F(BindablePreferencesTest, DeleteAllNotifiesEvenWhenEmpty) {
    BindablePreferences::DeleteAll();
    BindablePreferences::SetInt("a", 1);
    BindablePreferences::DeleteAll();
    const auto events = Take();
    // The three events are the clear of the empty store, the write of "a" and the second clear.
    // Clearing does not add a Delete event for "a".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind(), Kind::DeletedAll);
    // A clear concerns no single key, so Key() is empty, and code that dereferences it must know
    // the kind first.
    EXPECT_EQ(events[0].Key(), std::nullopt);
    EXPECT_EQ(events[0].ValueType(), Type::Undefined);
    EXPECT_EQ(events[2].Kind(), Kind::DeletedAll);
    EXPECT_FALSE(BindablePreferences::HasKey("a"));
}

TEST_F(BindablePreferencesTest, WritesFromOwnHandlerFollowTheRule) {
    for (BindableRules rule :
         {BindableRules::NotAllowCallStackChanging, BindableRules::AllowCallStackChanging,
          BindableRules::ThroughCallStackChanging}) {
        SCOPED_TRACE(static_cast<int>(rule));
        // Clears the store without going through BindablePreferences. If "outer" kept its 1 from
        // the previous pass, writing 1 again would be no change and react would not run.
        host::Preferences::DeleteAll();
        BindablePreferences::SetRule(rule);
        std::string error;
        bool deleteMissingFailed = false;
        BindablePreferences::Handler react([&](const Args& e) {
            // Under AllowCallStackChanging the write of "inner" notifies react again, and this
            // test stops it from writing once more.
            if (e.Key() != "outer") return;
            try {
                BindablePreferences::DeleteKey("never-set");  // nothing at all, even now
            } catch (const InvalidOperationException&) {
                deleteMissingFailed = true;
            }
            // The refusal is caught inside the handler, so it does not travel out through the
            // SetInt("outer") call that is still notifying.
            try {
                BindablePreferences::SetInt("inner", 2);
            } catch (const InvalidOperationException& ex) {
                error = ex.what();
            }
        });
        BindablePreferences::Bind(react);
        BindablePreferences::SetInt("outer", 1);
        // react captures locals of this loop pass by reference, so it has to be unbound before
        // they go out of scope.
        BindablePreferences::UnBind(react);
        std::vector<std::string> keys;
        for (const Args& e : Take()) keys.push_back(*e.Key());
        EXPECT_FALSE(deleteMissingFailed);
        switch (rule) {
            case BindableRules::NotAllowCallStackChanging:
                EXPECT_EQ(error, "A value cannot be changed while dispatching data.");
                // The refusal comes before the write: the key does not exist afterwards.
                EXPECT_FALSE(BindablePreferences::HasKey("inner"));
                EXPECT_EQ(keys, (std::vector<std::string>{"outer"}));
                break;
            case BindableRules::AllowCallStackChanging:
                EXPECT_EQ(BindablePreferences::GetInt("inner"), 2);
                // The recorder was bound first, so it hears "outer" before react writes "inner"
                // from within the same notification.
                EXPECT_EQ(keys, (std::vector<std::string>{"outer", "inner"}));
                break;
            case BindableRules::ThroughCallStackChanging:
                EXPECT_EQ(BindablePreferences::GetInt("inner"), 2);
                // The value is stored, but its event is swallowed because a notification is
                // already running.
                EXPECT_EQ(keys, (std::vector<std::string>{"outer"}));
                break;
        }
    }
}

TEST_F(BindablePreferencesTest, BindingAndSaving) {
    EXPECT_TRUE(BindablePreferences::IsBinding(handler));
    std::vector<int> once;
    BindablePreferences::Handler first([&](const Args& e) { once.push_back(e.NewIntValue()); });
    BindablePreferences::BindOnce(first);
    EXPECT_TRUE(BindablePreferences::IsBindingOnce(first));
    BindablePreferences::SetInt("a", 1);
    BindablePreferences::SetInt("a", 2);
    // The one-time handler heard the 1 and was gone before the 2, so without an argument
    // IsBindingOnce finds none left.
    EXPECT_EQ(once, (std::vector<int>{1}));
    EXPECT_FALSE(BindablePreferences::IsBindingOnce());

    BindablePreferences::Save();
    host::Preferences::Close();
    EXPECT_EQ(BindablePreferences::GetInt("a"), 2);  // reopened from the same file
    // Also removes the recorder that the fixture bound, which is why no binding remains.
    BindablePreferences::UnBindAll();
    EXPECT_FALSE(BindablePreferences::IsBinding());
}

}  // namespace
}  // namespace Pallex
