/*
 * Checks class-based enumerations: static members that are listed by each type's Members function
 * and looked up by value, name or predicate. A lookup without a match gives the caller's fallback
 * if there is one and the type's default member otherwise, while the strict forms throw. The
 * member lists and defaults are cached under the type's name in the application store, which is
 * why the fixture initializes the dispatcher. The sample types cover a shared value, a foreign
 * member, a missing default and string values.
 */
#include "framework/core/Enumeration.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/core/ApplicationCache.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/Memory.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

class Other : public Enumeration {
public:
    using Enumeration::Enumeration;
    static const Other X;
    // Returns the addresses of the static members, so lookups answer with those very objects and
    // tests can compare pointers.
    static std::vector<const Enumeration*> Members() { return {&X}; }
};
const Other Other::X(1, "X");

class Letter : public Enumeration {
public:
    using Enumeration::Enumeration;
    static const Letter A;
    static const Letter B;
    static const Letter C;
    // The registry lists what the type declares: a member of another type and an unset
    // entry are not members.
    static std::vector<const Enumeration*> Members() { return {&A, &Other::X, &B, nullptr, &C}; }
};
const Letter Letter::A(1, "A");
// The third argument marks the default member. B and C share the value 2 on purpose, so that
// declaration order has to settle lookups by value.
const Letter Letter::B(2, "B", true);
const Letter Letter::C(2, "C");

// Has no member marked as default, so a failed lookup has nothing to fall back on.
class NoDefault : public Enumeration {
public:
    using Enumeration::Enumeration;
    static const NoDefault One;
    static std::vector<const Enumeration*> Members() { return {&One}; }
};
const NoDefault NoDefault::One(1, "One");

class Scope : public ValuedEnumeration<std::string> {
public:
    using ValuedEnumeration::ValuedEnumeration;
    static const Scope OpenId;
    static const Scope Profile;
    static std::vector<const Enumeration*> Members() { return {&OpenId, &Profile}; }
};
const Scope Scope::OpenId("openid", "OpenId", true);
const Scope Scope::Profile("profile", "Profile");

class EnumerationTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
    }
};

TEST_F(EnumerationTest, LookupByValueAndName) {
    // Both B and C have the value 2, and the one declared first is found.
    EXPECT_EQ(Enumeration::FromValue<Letter>(2), &Letter::B);
    EXPECT_EQ(Enumeration::FromValue<Letter>(9), &Letter::B);
    // A fallback given by the caller takes the place of the type's default member.
    EXPECT_EQ(Enumeration::FromValue<Letter>(9, &Letter::A), &Letter::A);
    EXPECT_EQ(Enumeration::FromValueStrictly<Letter>(1), &Letter::A);
    EXPECT_EQ(Enumeration::FromName<Letter>("C"), &Letter::C);
    EXPECT_EQ(Enumeration::FromName<Letter>("b"), &Letter::B);  // names are case-sensitive: the default
    // An explicit null is a fallback in its own right and is not the same as leaving the argument
    // out, which gives B above.
    EXPECT_EQ(Enumeration::FromName<Letter>("b", nullptr), nullptr);
    EXPECT_EQ(Enumeration::FromValue<NoDefault>(9), nullptr);
    EXPECT_EQ(Enumeration::Default<NoDefault>(), nullptr);
    // B and C both satisfy the predicate, and the first in declaration order is returned.
    EXPECT_EQ(Enumeration::Parse<Letter>([](const Letter& l) { return l.Name() > "A"; }, nullptr),
              &Letter::B);
    EXPECT_THROW(Enumeration::Parse<Letter>(nullptr, nullptr), ArgumentNullException);
}

TEST_F(EnumerationTest, StrictLookupsNameTypeAndInput) {
    try {
        Enumeration::FromValueStrictly<Letter>(9);
        // Without this, a lookup that failed to throw would let the test pass.
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Failed to parse " + TypeNameOf<Letter>() + ". The value was 9");
    }
    try {
        Enumeration::FromNameStrictly<Letter>("b");
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Failed to parse " + TypeNameOf<Letter>() + ". The name was b");
    }
}

TEST_F(EnumerationTest, AllKeepsDeclaredMembersInOrderAndIsCached) {
    const auto all = Enumeration::All<Letter>();
    // The foreign member and the null entry are filtered out of the five listed, and the other
    // three keep their order.
    EXPECT_EQ(*all, (std::vector<const Letter*>{&Letter::A, &Letter::B, &Letter::C}));
    // Equal pointers, not just equal contents: the second call must return the cached list.
    EXPECT_EQ(Enumeration::All<Letter>(), all);

    // The lists live in the process-wide store under the type's full name.
    const std::shared_ptr<IMemory> app = ApplicationCache::Instance();
    ASSERT_TRUE(app);
    const auto store = app->Get<std::shared_ptr<IMemory>>(Enumeration::EnumerationsCacheKey);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->ContainsKey(TypeNameOf<Letter>()));
    Enumeration::Default<NoDefault>();
    const auto defaults = app->Get<std::shared_ptr<IMemory>>(Enumeration::DefaultValueCacheKey);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->ContainsKey(TypeNameOf<NoDefault>()));  // an absent default is cached too
}

TEST_F(EnumerationTest, ConcurrentFirstLookupsShareOneList) {
    // Makes sure the store exists before the threads start, so they race only on building the
    // list.
    ASSERT_TRUE(ApplicationCache::Instance());
    std::vector<std::shared_ptr<const std::vector<const Letter*>>> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own slot, so the vector needs no lock.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = Enumeration::All<Letter>(); });
    for (auto& t : threads) t.join();
    // Compares pointers, so a list built twice would show up even with the same contents.
    for (const auto& list : seen) EXPECT_EQ(list, seen[0]);
}

TEST_F(EnumerationTest, WithoutTheApplicationStoreLookupsStillAnswer) {
    // After Quit there is no store to cache in, yet the lists and the default member must still be
    // found.
    host::Engine::Instance().Quit();
    const auto first = Enumeration::All<Letter>();
    EXPECT_EQ(*first, (std::vector<const Letter*>{&Letter::A, &Letter::B, &Letter::C}));
    EXPECT_EQ(Enumeration::FromValue<Letter>(9), &Letter::B);
}

TEST_F(EnumerationTest, EqualityAndOrder) {
    EXPECT_TRUE(Letter::A.Equals(&Letter::A));
    EXPECT_TRUE(Letter::B.Equals(&Letter::C));  // same value, same type
    EXPECT_FALSE(Letter::A.Equals(&Other::X));  // same value, other type
    EXPECT_FALSE(Letter::A.Equals(nullptr));
    // CompareTo looks at the value alone and gives 0 across these two types, although Equals tells
    // them apart.
    EXPECT_EQ(Letter::A.CompareTo(&Other::X), 0);
    EXPECT_LT(Letter::A.CompareTo(&Letter::B), 0);
    EXPECT_GT(Letter::B.CompareTo(&Letter::A), 0);
    // Null sorts before every member.
    EXPECT_EQ(Letter::A.CompareTo(nullptr), 1);
    EXPECT_EQ(Letter::B.GetHashCode(), 2);
    EXPECT_EQ(Letter::B.ToString(), "B");
    EXPECT_EQ(static_cast<int>(Letter::B), 2);
}

TEST_F(EnumerationTest, OfAndIsAnyOf) {
    // Joins the first argument and the list into one vector, in that order.
    EXPECT_EQ(Enumeration::Of<Letter>(&Letter::A, {&Letter::A, &Letter::B}),
              (std::vector<const Letter*>{&Letter::A, &Letter::B}));
    // A null candidate is tolerated and simply does not match.
    EXPECT_TRUE(Letter::A.IsAnyOf(nullptr, {&Letter::B, &Letter::A}));
    EXPECT_FALSE(Letter::A.IsAnyOf(&Letter::B));
    // Both have the value 1, but the types differ, so this follows Equals and not CompareTo.
    EXPECT_FALSE(Letter::A.IsAnyOf(&Other::X));
}

TEST_F(EnumerationTest, ValuedMembersCompareByTheirValues) {
    EXPECT_EQ(Scope::FromValue<Scope>(std::string("profile")), &Scope::Profile);
    // No scope has this value, so the default member answers.
    EXPECT_EQ(Scope::FromValue<Scope>(std::string("email")), &Scope::OpenId);
    EXPECT_EQ(Scope::FromValue<Scope>(std::string("PROFILE"), nullptr,
                                      [](const std::string& a, const std::string& b) {
                                          // The sizes must be compared first: std::equal is given
                                          // only the start of the second range and would read past
                                          // the end of a shorter string.
                                          return a.size() == b.size() &&
                                                 std::equal(a.begin(), a.end(), b.begin(),
                                                            [](char x, char y) {
                                                                return std::tolower(x) == std::tolower(y);
                                                            });
                                      }),
              &Scope::Profile);
    try {
        Scope::FromValueStrictly<Scope>(std::string("email"));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Failed to parse " + TypeNameOf<Scope>() + ". The value was email");
    }
    // Not listed in Members, yet equal to OpenId, because equality uses the type and the value and
    // ignores the name.
    const Scope copy("openid", "Another name");
    EXPECT_TRUE(Scope::OpenId.Equals(&copy));
    EXPECT_FALSE(Scope::OpenId.Equals(&Letter::A));
    EXPECT_LT(Scope::OpenId.CompareTo(&Scope::Profile), 0);
    // A member of another type cannot be ordered by value, so the result is 1, the same as for
    // null.
    EXPECT_EQ(Scope::OpenId.CompareTo(&Letter::A), 1);
    // Equal members must have equal hash codes, or hashed containers would treat them as
    // different.
    EXPECT_EQ(Scope::OpenId.GetHashCode(), copy.GetHashCode());
    EXPECT_EQ(Enumeration::Default<Scope>(), &Scope::OpenId);
}

}  // namespace
}  // namespace Pallex
