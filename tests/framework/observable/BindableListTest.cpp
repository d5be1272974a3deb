/*
 * Exercises BindableList through GoogleTest: what each operation leaves in the list, which events
 * it raises, and which errors it throws. Most cases use a fixture whose list starts as a, b, c
 * with a recording handler already bound. A test changes the list, then compares the recorded
 * kinds and positions with the expected ones, and draining the record separates one phase from the
 * next. Cases that need another element type, a reentrancy rule or old-value snapshots build their
 * own list and handler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/observable/BindableList.h"

namespace Pallex {
namespace {

using List = BindableList<std::string>;
using Args = List::EventArgs;
using Kind = ListChangedEventKind;
using Positions = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;

// The part of an event that tests compare. The defaulted equality lets a whole vector of these be
// checked in one assertion, so order and number of events are checked too.
struct Heard {
    Kind kind;
    Positions indexes;
    bool operator==(const Heard&) const = default;
};

// Keeps every event twice: as a comparable summary, and as the full arguments for tests that query
// Index, Count or OldValue. The handler captures this, so a copied or moved Recorder would still
// write into the one it came from.
struct Recorder {
    std::vector<Heard> heard;
    std::vector<Args> events;
    List::Handler handler{[this](const Args& e) {
        heard.push_back({e.Kind(), e.Indexes()});
        events.push_back(e);
    }};
    // Empties both records, so anything needed from events must be read before this call. Because
    // the summaries are handed out and reset together, a second call in a row returns an empty
    // vector.
    std::vector<Heard> Take() {
        events.clear();
        return std::exchange(heard, {});
    }
};

class BindableListTest : public ::testing::Test {
protected:
    // Binding happens in the constructor body, when both members exist, although list is declared
    // before recorder. The three initial elements are therefore never reported.
    BindableListTest() : list(Strings{"a", "b", "c"}) { list.Bind(recorder.handler); }
    Strings Items() const { return list.AsList(); }
    List list;
    Recorder recorder;
};

TEST_F(BindableListTest, NewListHasNoPolicySoEqualUpdatesNotify) {
    EXPECT_EQ(list.Rule(), BindableRules::NotAllowCallStackChanging);
    EXPECT_FALSE(list.OldValueEnabled());
    // Writing "a" over "a" still notifies, because a new list has no changes policy to filter
    // equal values.
    list.Update(0, "a");
    list.Set(1, "B");
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {0}}, {Kind::Update, {1}}}));
    // Valid positions are 0 to 2, so 3, the element count, is already out of range. With a plain
    // value -1 throws as well, unlike the updater form of Update, which ignores it.
    EXPECT_THROW(list.Set(3, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Update(-1, "x"), ArgumentOutOfRangeException);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(BindableListTest, PolicySilencesEqualReplacementsButNotSwap) {
    list.SetChangesPolicy(
        [](const std::string& before, const std::string& after) { return before != after; });
    list.Update(0, "a");
    EXPECT_TRUE(recorder.Take().empty());
    // Swap does not consult the policy: swapping a position with itself changes nothing, yet it
    // notifies and names the position twice.
    list.Swap(0, 0);
    list.Swap(2, 2);
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {0, 0}}, {Kind::Update, {2, 2}}}));
}

TEST_F(BindableListTest, AdditionsNameTheNewPositions) {
    list.Add("d");
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].Index(), 3);
    EXPECT_EQ(recorder.events[0].Count(), 1);
    recorder.Take();

    // The list holds a, b, c, d here, so e and f land at 4 and 5, then g and h at 6 and 7. Inserts
    // report where the elements land at that moment: i at 1, then j and k at 0 and 1. The two
    // empty ranges raise no event, which is why four events are expected from six calls.
    list.AddRange(Strings{"e", "f"});
    list.AddRange(Strings{});
    list.Add("g", "h");
    list.Insert(1, "i");
    list.InsertRange(0, {"j", "k"});
    list.InsertRange(2, Strings{});
    EXPECT_EQ(recorder.Take(),
              (std::vector<Heard>{
                  {Kind::Add, {4, 5}}, {Kind::Add, {6, 7}}, {Kind::Add, {1}}, {Kind::Add, {0, 1}}}));
    EXPECT_EQ(Items(), (Strings{"j", "k", "a", "i", "b", "c", "d", "e", "f", "g", "h"}));

    // With 11 elements held, 12 lies past the end. Both refused inserts must leave the count and
    // the event record untouched.
    EXPECT_THROW(list.Insert(12, "z"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.InsertRange(-1, {"z"}), ArgumentOutOfRangeException);
    EXPECT_EQ(list.Count(), 11);
    EXPECT_TRUE(recorder.Take().empty());
}

// A list handed its own elements must not walk them while it grows.
TEST_F(BindableListTest, AdditionsFromTheListItselfSeeItAsItWas) {
    list.AddRange(list);
    EXPECT_EQ(Items(), (Strings{"a", "b", "c", "a", "b", "c"}));
    // The source now has six elements, so positions 1 to 6 are reported and the count becomes 12.
    list.InsertRange(1, list);
    EXPECT_EQ(list.Count(), 12);
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {3, 4, 5}},
                                                   {Kind::Add, {1, 2, 3, 4, 5, 6}}}));

    // Elements that never equal themselves are appended by AddUnique, one per element held.
    BindableList<double> numbers(std::vector<double>{std::nan(""), std::nan(""), std::nan("")});
    // NaN compares unequal even to itself, so none of the three counts as already held and 3 + 3 =
    // 6 remain. A loop reading the growing list would keep finding new elements to append.
    numbers.AddUnique(numbers);
    EXPECT_EQ(numbers.Count(), 6);
}

TEST_F(BindableListTest, UniqueAdditionsSkipHeldElements) {
    // Duplicates are judged against the list and within the batch: the first x is added at 3, the
    // second x and c are dropped. The next call has nothing new to add and raises no event.
    list.AddUnique(Strings{"x", "x", "c"});
    list.AddUnique("a", "b");
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {3}}}));
    EXPECT_EQ(Items(), (Strings{"a", "b", "c", "x"}));

    // Positions count only the elements really inserted. In the second call p is already held, so
    // r alone goes in, at 0.
    list.InsertUnique(1, Strings{"p", "q"});
    list.InsertUnique(0, "p", "r");
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {1, 2}}, {Kind::Add, {0}}}));
    EXPECT_EQ(Items(), (Strings{"r", "a", "p", "q", "b", "c", "x"}));
}

TEST_F(BindableListTest, RemovalsNameThePositionsBeforeRemoval) {
    EXPECT_FALSE(list.Remove("zz"));
    // An index of -1 is quietly ignored, as if a search had found nothing, while 3 is a real range
    // error. A removal that matches nothing raises no event either.
    list.RemoveAt(-1);
    EXPECT_THROW(list.RemoveAt(3), ArgumentOutOfRangeException);
    list.RemoveAll([](const std::string&) { return false; });
    EXPECT_TRUE(recorder.Take().empty());

    list.AddRange(Strings{"d", "e"});
    recorder.Take();
    // From a, b, c, d, e the matches sit at 1 and 3, and both are reported as numbered before
    // either is gone. That leaves a, c, e, so removing e reports 2 and RemoveAt(0) reports 0.
    list.RemoveAll([](const std::string& s) { return s == "b" || s == "d"; });
    EXPECT_TRUE(list.Remove("e"));
    list.RemoveAt(0);
    EXPECT_EQ(recorder.Take(),
              (std::vector<Heard>{{Kind::Remove, {1, 3}}, {Kind::Remove, {2}}, {Kind::Remove, {0}}}));
    EXPECT_EQ(Items(), (Strings{"c"}));

    // Clearing an already empty list still notifies, with a count of 0. Such an event has no first
    // position, so Index throws instead of returning a marker.
    list.Clear();
    list.Clear();
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].Indexes(), (Positions{0}));
    EXPECT_EQ(recorder.events[1].Count(), 0);
    EXPECT_THROW((void)recorder.events[1].Index(), ArgumentOutOfRangeException);
}

// Elements equal by value but told apart by identity.
struct Tag {
    std::string name;
    // Compares names only, so two separately made tags called "same" are equal objects behind
    // different pointers.
    bool operator==(const Tag& other) const { return name == other.name; }
};

TEST(BindableList, RemoveAllRemovesTheMatchedElementsNotEqualOnes) {
    auto first = std::make_shared<Tag>(Tag{"same"});
    auto second = std::make_shared<Tag>(Tag{"same"});
    auto other = std::make_shared<Tag>(Tag{"other"});
    BindableList<std::shared_ptr<Tag>> tags(std::vector<std::shared_ptr<Tag>>{first, other, second});
    Positions removed;
    BindableList<std::shared_ptr<Tag>>::Handler record([&](const auto& e) { removed = e.Indexes(); });
    tags.Bind(record);
    // Comparing the shared pointers matches the object second alone. Removing by element value
    // instead of by matched position could take first, whose name is the same, so the reported
    // position must be 2.
    tags.RemoveAll([&](const std::shared_ptr<Tag>& tag) { return tag == second; });
    EXPECT_EQ(removed, (Positions{2}));
    ASSERT_EQ(tags.Count(), 2);
    EXPECT_EQ(tags[0], first);
    EXPECT_EQ(tags[1], other);
}

TEST_F(BindableListTest, SwapByPredicates) {
    // Each predicate picks one position, here 0 and 2, and these are swapped. If either finds
    // nothing, as with "zz", the call does nothing and raises no event.
    list.Swap([](const std::string& s) { return s == "a"; }, [](const std::string& s) { return s == "c"; });
    list.Swap([](const std::string& s) { return s == "zz"; }, [](const std::string&) { return true; });
    EXPECT_EQ(Items(), (Strings{"c", "b", "a"}));
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {0, 2}}}));
    try {
        // An empty predicate is rejected with the parameter's name. FAIL records a failure and
        // returns from the test, so it is not caught by the handler below.
        list.Swap(List::Predicate(), [](const std::string&) { return true; });
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "aFindFirst");
    }
    EXPECT_THROW(list.Swap(0, 5), ArgumentOutOfRangeException);
    EXPECT_EQ(Items(), (Strings{"c", "b", "a"}));
}

TEST_F(BindableListTest, UpdatersRunInsideAnEditSection) {
    int calls = 0;
    // Position -1 means nothing to update: the updater is not called and no event follows.
    // Position 3, tested further down, throws.
    list.Update(-1, [&](const std::string& s) {
        ++calls;
        return s;
    });
    EXPECT_EQ(calls, 0);
    list.Update(0, [](const std::string& s) { return s + "1"; });
    // This form edits the element through a reference, while the others return the new value. Both
    // report the position in the same way.
    list.Update(1, [](std::string& s) { s += "2"; });
    list.Update([](const std::string& s) { return s == "c"; }, [](const std::string& s) { return s + "3"; });
    list.Update([](const std::string& s) { return s == "zz"; }, [](const std::string& s) { return s; });
    EXPECT_EQ(Items(), (Strings{"a1", "b2", "c3"}));
    EXPECT_EQ(recorder.Take(),
              (std::vector<Heard>{{Kind::Update, {0}}, {Kind::Update, {1}}, {Kind::Update, {2}}}));

    EXPECT_THROW(list.Update(3, [](const std::string& s) { return s; }), ArgumentOutOfRangeException);
    try {
        // The empty function is spelled with its full type so that the value-returning overload is
        // chosen.
        list.Update(0, std::function<std::string(const std::string&)>());
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "updater");
    }
    try {
        // Argument errors differ between the overloads: the in-place form reports an empty
        // predicate as ArgumentException with just "match" as its text. The null error is caught
        // first so that this type fails the test.
        list.Update(List::Predicate(), [](std::string&) {});
        FAIL();
    } catch (const ArgumentNullException&) {
        FAIL() << "the action form raises a plain argument error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "match");
    }
}

TEST_F(BindableListTest, UpdateAllNamesOnlyChangedPositions) {
    list.SetChangesPolicy(
        [](const std::string& before, const std::string& after) { return before != after; });
    // The predicate selects b and c, but b is returned unchanged and the policy drops it, so only
    // 2 is reported. The next call alters all three elements in one event, and the last changes
    // none and stays silent.
    list.UpdateAll([](const std::string& s) { return s != "a"; },
                   [](const std::string& s) { return s == "b" ? s : s + "!"; });
    list.UpdateAll([](std::string& s) { s += "?"; });
    list.UpdateAll([](const std::string& s) { return s; });
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {2}}, {Kind::Update, {0, 1, 2}}}));
    EXPECT_EQ(Items(), (Strings{"a?", "b?", "c!?"}));
}

TEST_F(BindableListTest, CallerCodeErrorsLeaveWhatTheyLeave) {
    auto fail = [](const std::string& s) -> std::string {
        if (s == "b") throw std::runtime_error("updater failed");
        return s + "+";
    };
    // Elements are stored one by one, so a is already "a+" when b throws, and c is never reached.
    // No event is raised for that partial change, so bound handlers do not learn of it.
    EXPECT_THROW(list.UpdateAll([](const std::string&) { return true; }, fail), std::runtime_error);
    EXPECT_EQ(Items(), (Strings{"a+", "b", "c"}));  // updated before the failure stays
    EXPECT_THROW(list.Update(1, fail), std::runtime_error);
    EXPECT_EQ(list[1], "b");
    // The predicate accepts two elements before it throws on c, yet all three stay: removal starts
    // only once every element has been tested.
    EXPECT_THROW(list.RemoveAll([](const std::string& s) -> bool {
        if (s == "c") throw std::runtime_error("match failed");
        return true;
    }),
                 std::runtime_error);
    EXPECT_EQ(list.Count(), 3);
    // The editor's clear does not reach the list when it throws. The edit section must also close
    // on every one of these failures, or later changes would be refused.
    EXPECT_THROW(list.Edit([](std::vector<std::string>& items) {
        items.clear();
        throw std::runtime_error("editor failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Editting());
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(BindableListTest, ChangesFromInsideAnUpdaterAreRefused) {
    std::string error;
    bool editingInside = false;
    // Even Clone is refused while the updater runs. That error is caught here to read its text,
    // whereas the one from Add is left to travel out through Update.
    EXPECT_THROW(list.Update(0,
                             [&](const std::string& s) {
                                 editingInside = list.Editting();
                                 try {
                                     list.Clone();
                                 } catch (const InvalidOperationException& e) {
                                     error = e.what();
                                 }
                                 list.Add("x");
                                 return s;
                             }),
                 InvalidOperationException);
    EXPECT_TRUE(editingInside);
    EXPECT_EQ(error, "Still Editting. type: Update");
    EXPECT_FALSE(list.Editting());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(recorder.Take().empty());

    std::string removeError;
    // RemoveAll opens an edit section too, under its own name. The error is caught inside the
    // predicate, so the removal itself finishes normally with no match.
    list.RemoveAll([&](const std::string&) {
        try {
            list.Edit(Strings{});
        } catch (const InvalidOperationException& e) {
            removeError = e.what();
        }
        return false;
    });
    EXPECT_EQ(removeError, "Still Editting. type: Remove");
}

TEST_F(BindableListTest, EditReplacesTheWholeContent) {
    try {
        // An editor that returns no list is an error, and the content stays as it was without an
        // event.
        list.Edit([](std::vector<std::string>&) -> std::optional<Strings> { return std::nullopt; });
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "return value of editor");
    }
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(recorder.Take().empty());

    list.Edit([](std::vector<std::string>& items) { items.clear(); });
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].Kind(), Kind::Edit);
    // A whole replacement has no positions to name, so Index and Count both answer -1. This
    // differs from clearing an empty list, where Count is 0 and Index throws.
    EXPECT_EQ(recorder.events[0].Index(), -1);
    EXPECT_EQ(recorder.events[0].Count(), -1);
    EXPECT_TRUE(list.IsEmpty());

    list.Edit(Strings{"n", "m"});
    // A returned vector becomes the new content: n, m is read backwards and stored as m, n.
    list.Edit([](std::vector<std::string>& items) {
        return std::vector<std::string>(items.rbegin(), items.rend());
    });
    EXPECT_EQ(Items(), (Strings{"m", "n"}));
    list.ForceUpdate();
    EXPECT_EQ(recorder.Take().back(), (Heard{Kind::ForceUpdate, {}}));
}

TEST_F(BindableListTest, ChangesFromOwnHandlerFollowTheRule) {
    for (BindableRules rule :
         {BindableRules::NotAllowCallStackChanging, BindableRules::AllowCallStackChanging,
          BindableRules::ThroughCallStackChanging}) {
        SCOPED_TRACE(static_cast<int>(rule));
        List own(Strings{"a"}, rule);
        std::vector<Heard> heard;
        std::string error;
        List::Handler react([&](const Args& e) {
            heard.push_back({e.Kind(), e.Indexes()});
            // Only the event that brings the count to 2 triggers the nested Add. The nested one
            // makes it 3, so the handler does not recurse when it is notified again.
            if (own.Count() != 2) return;
            try {
                own.Add("nested");
            } catch (const InvalidOperationException& ex) {
                error = ex.what();
            }
        });
        own.Bind(react);
        own.Add("b");
        // The strict rule refuses the nested Add and keeps two elements. Allowing it notifies
        // again, with position 2. The pass-through rule stores the third element but raises no
        // second event.
        switch (rule) {
            case BindableRules::NotAllowCallStackChanging:
                EXPECT_EQ(error, "A value cannot be changed while dispatching data.");
                EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Add, {1}}}));
                EXPECT_EQ(own.Count(), 2);
                break;
            case BindableRules::AllowCallStackChanging:
                EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Add, {1}}, {Kind::Add, {2}}}));
                EXPECT_EQ(own.Count(), 3);
                break;
            case BindableRules::ThroughCallStackChanging:
                EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Add, {1}}}));
                EXPECT_EQ(own.Count(), 3);
                break;
        }
    }
}

struct Card : ICloneable {
    explicit Card(int v) : value(v) {}
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Card>(value); }
    int value;
};

TEST(BindableList, SnapshotsCloneCloneableElements) {
    using Cards = BindableList<std::shared_ptr<Card>>;
    auto card = std::make_shared<Card>(1);
    // The second argument turns on old-value snapshots, without which OldValue throws.
    Cards cards(std::vector<std::shared_ptr<Card>>{card}, true);
    std::vector<std::shared_ptr<Card>> old;
    Cards::Handler keep([&](const Cards::EventArgs& e) { old = e.OldValue(); });
    cards.Bind(keep);
    // Three objects are in play afterwards: card keeps 1, the snapshot holds a clone with 1, and
    // the list holds another object with 2. The in-place updater therefore works on a clone, not
    // on the object the caller still owns.
    cards.Update(0, [](std::shared_ptr<Card>& c) { c->value = 2; });
    ASSERT_EQ(old.size(), 1u);
    EXPECT_NE(old[0], card);
    EXPECT_EQ(old[0]->value, 1);
    EXPECT_EQ(card->value, 1);
    EXPECT_EQ(cards[0]->value, 2);

    // With the first element cloneable, an absent later one fails the snapshot before any change.
    cards.Add(nullptr);
    // The Add of the null element succeeded because its snapshot covered only the first card. This
    // one must clone the null as well, and it fails before the new card is stored.
    EXPECT_THROW(cards.Add(std::make_shared<Card>(3)), NullReferenceException);
    EXPECT_EQ(cards.Count(), 2);
}

TEST(BindableList, SnapshotsOfPlainObjectsHoldTheSameObjects) {
    using Tags = BindableList<std::shared_ptr<Tag>>;
    auto tag = std::make_shared<Tag>(Tag{"t"});
    Tags tags(std::vector<std::shared_ptr<Tag>>{tag}, true);
    std::vector<std::shared_ptr<Tag>> old;
    Tags::Handler keep([&](const Tags::EventArgs& e) { old = e.OldValue(); });
    tags.Bind(keep);
    // Tag is not cloneable, so the snapshot taken before this Add contains the same pointer, and
    // later edits to that object would show through it.
    tags.Add(std::make_shared<Tag>(Tag{"u"}));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0], tag);
}

TEST_F(BindableListTest, OldValueWithoutSnapshotsNamesTheSetting) {
    list.Add("d");
    try {
        (void)recorder.events.at(0).OldValue();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Missing OldValue. Did you set BindableList`1 OldValueEnabled to true?");
    }
    EXPECT_TRUE(recorder.events[0].KindIsAnyOf(Kind::Remove, Kind::Add));
}

TEST_F(BindableListTest, CopiesShareHandlers) {
    auto clone = list.Clone();
    // The clone has its own elements but notifies the handlers bound on the source: the recorder
    // hears position 3 while list still holds three elements.
    clone->Add("from clone");
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {3}}}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Clone(false)->IsBinding());

    using Cards = BindableList<std::shared_ptr<Card>>;
    auto card = std::make_shared<Card>(1);
    Cards cards(std::vector<std::shared_ptr<Card>>{card});
    EXPECT_EQ(Cards(cards)[0], card);  // the copy constructor keeps the very objects
    // Clone copies cloneable elements by default, unlike the copy constructor above.
    EXPECT_NE(cards.Clone()->operator[](0), card);

    // A copy's end leaves the handlers it shared.
    { List transient(list); }
    list.Add("e");
    EXPECT_EQ(recorder.Take().size(), 1u);
}

TEST(BindableList, PredicateThatGrowsTheListIsSafe) {
    using Texts = BindableList<std::string>;
    Texts texts(Strings{"a", "b"});
    // Growing the list from a search reallocates its storage under the element being tested.
    const std::string found = texts.Find([&](const std::string& s) {
        for (int i = 0; i < 64; ++i) texts.Add(std::string(40, 'x'));
        return s == "a";
    });
    EXPECT_EQ(found, "a");
    EXPECT_EQ(texts.Count(), 2 + 64);
}

TEST(BindableList, FindAnswersTheDefaultWhenNothingMatches) {
    using Tags = BindableList<std::shared_ptr<Tag>>;
    auto fallback = std::make_shared<Tag>(Tag{"fallback"});
    Tags tags(std::vector<std::shared_ptr<Tag>>{nullptr, std::make_shared<Tag>(Tag{"x"})});
    // The list contains a null, so the predicate has to test the pointer before reading the name.
    EXPECT_EQ(tags.Find([](const auto& t) { return t && t->name == "zz"; }, fallback), fallback);
    EXPECT_EQ(tags.Find([](const auto& t) { return !t; }, fallback), fallback);  // the match itself is absent
    EXPECT_EQ(tags.FindLast([](const auto& t) { return t != nullptr; })->name, "x");

    BindableList<int> numbers(std::vector<int>{4, 5, 6});
    // For ints the answer is 0 when nothing matches, even though 99 was passed as the fallback.
    EXPECT_EQ(numbers.Find([](int v) { return v > 10; }, 99), 0);
    EXPECT_EQ(numbers.FindLast([](int v) { return v < 6; }), 5);
    EXPECT_EQ(numbers.FindLast([](int v) { return v > 10; }), 0);
    EXPECT_EQ(numbers.IndexOf(5), 1);
    EXPECT_EQ(numbers.LastIndexOf(7), -1);
    EXPECT_TRUE(numbers.Contains([](int v) { return v == 6; }));
    EXPECT_EQ(numbers.CountBy([](int v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(numbers.Map([](int v) { return v * 2; }), (std::vector<int>{8, 10, 12}));
    std::vector<int> array(5, -1);
    numbers.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{-1, 4, 5, 6, -1}));
    // Three elements starting at 3 would need six slots, and the array has five.
    EXPECT_THROW(numbers.CopyTo(array, 3), ArgumentException);
}

}  // namespace
}  // namespace Pallex
