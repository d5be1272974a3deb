/*
 * Checks which events a bindable dictionary sends for a change, what they carry, and which changes
 * it refuses. A Recorder bound to the dictionary turns an event into a plain Heard value, so that
 * a test can compare the whole sequence of events with an expected list. Take empties that list,
 * which separates one step of a test from the next. Later tests change the dictionary from inside
 * its own handlers, updaters, editors and matchers, where what is allowed depends on the callback
 * and on the rule chosen at construction.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/observable/BindableDictionary.h"

namespace Pallex {
namespace {

using Dict = BindableDictionary<std::string, int>;
using Args = Dict::EventArgs;
using Kind = DictionaryChangedEventKind;
using Keys = std::vector<std::string>;

// An event reduced to values that can be compared. count equals the number of keys for adds,
// updates and removals, and is -1 for events that concern no keys. old stays empty when the event
// carries no earlier pairs, which differs from carrying an empty map.
struct Heard {
    Kind kind;
    Keys keys;
    std::int32_t count;
    std::optional<Dict::Map> old;
    bool operator==(const Heard&) const = default;
};

// The handler captures this, so a Recorder must stay where it was built: in a copy, the handler
// would still write to the first object's list.
struct Recorder {
    std::vector<Heard> heard;
    Dict::Handler handler{[this](const Args& e) {
        std::optional<Dict::Map> old;
        // OldValue throws when the dictionary takes no snapshots. That one case is recorded as an
        // absent value, and any other exception passes through.
        try {
            old = e.OldValue();
        } catch (const InvalidOperationException&) {
        }
        heard.push_back({e.Kind(), e.Keys(), e.Count(), old});
    }};
    // The list is handed over and left empty, so the next call returns only the events sent since.
    std::vector<Heard> Take() { return std::exchange(heard, {}); }
};

class BindableDictionaryTest : public ::testing::Test {
protected:
    // The two starting pairs go in before anything is bound, so no event tells of them. Binding
    // waits for the constructor's body because recorder is declared after dict and is built later.
    BindableDictionaryTest() : dict(Dict::Map{{"a", 1}, {"b", 2}}) { dict.Bind(recorder.handler); }
    // This goes through Take, so the recorded events are used up.
    std::vector<Kind> Kinds() {
        std::vector<Kind> kinds;
        for (const Heard& h : recorder.Take()) kinds.push_back(h.kind);
        return kinds;
    }
    Dict dict;
    Recorder recorder;
};

TEST(BindableDictionary, DefaultsOfTheConstructors) {
    Dict plain;
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_TRUE(plain.IsEmpty());
    EXPECT_FALSE(plain.Editting());
    EXPECT_EQ(plain.Rule(), BindableRules::NotAllowCallStackChanging);
    EXPECT_FALSE(plain.OldValueEnabled());

    // The lone bool switches snapshots on and leaves the rule at its default.
    Dict withOld(true);
    EXPECT_TRUE(withOld.OldValueEnabled());
    EXPECT_EQ(withOld.Rule(), BindableRules::NotAllowCallStackChanging);
    Recorder recorder;
    withOld.Bind(recorder.handler);
    withOld.Add("k", 1);
    ASSERT_EQ(recorder.heard.size(), 1u);
    // The snapshot shows the pairs before the change, so a first add carries an empty map and not
    // an absent value.
    EXPECT_EQ(recorder.heard[0].old, Dict::Map{});
}

TEST_F(BindableDictionaryTest, AddsAndStoreWritesNameTheirKeys) {
    dict.Add("c", 3);
    // Set sends Update for a key that is held and Add for one that is not, as "d" shows on the
    // next line.
    dict.Set("c", 4);
    dict.Set("d", 5);
    // Adding several pairs sends one event naming all the keys, here in the map's order, "e"
    // before "f". The empty map after it sends nothing.
    dict.Add(std::map<std::string, int>{{"f", 7}, {"e", 6}});
    dict.Add(std::map<std::string, int>{});
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {"c"}, 1, std::nullopt},
                                                   {Kind::Update, {"c"}, 1, std::nullopt},
                                                   {Kind::Add, {"d"}, 1, std::nullopt},
                                                   {Kind::Add, {"e", "f"}, 2, std::nullopt}}));
    EXPECT_EQ(dict["c"], 4);
    EXPECT_EQ(dict.Count(), 6);
}

TEST_F(BindableDictionaryTest, DuplicateKeysAreRefused) {
    EXPECT_THROW(dict.Add("a", 9), ArgumentException);
    EXPECT_EQ(dict["a"], 1);
    // A clash part way keeps the pairs added before it and sends nothing.
    EXPECT_THROW(dict.Add(std::vector<std::pair<std::string, int>>{{"x", 1}, {"b", 5}, {"y", 2}}),
                 ArgumentException);
    // The pairs are given as a vector so that they are added in a known order: "x" goes in, "b"
    // clashes, and "y" is never reached.
    EXPECT_TRUE(dict.ContainsKey("x"));
    EXPECT_FALSE(dict.ContainsKey("y"));
    EXPECT_EQ(dict["b"], 2);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(BindableDictionaryTest, UpdateNeedsAHeldKeyAndFollowsThePolicy) {
    // Update never inserts: a missing key is an error, where Set would add the pair.
    EXPECT_THROW(dict.Update("zz", 1), KeyNotFoundException);
    EXPECT_THROW((void)dict["zz"], KeyNotFoundException);
    dict.Update("a", 1);  // no policy: an equal value still counts
    // The policy answers whether a change counts. Under this one, 1 to 1 is silent and 2 to 20 is
    // announced.
    dict.SetChangesPolicy([](const int& before, const int& after) { return before != after; });
    dict.Update("a", 1);
    dict.Update("b", 20);
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {"a"}, 1, std::nullopt},
                                                   {Kind::Update, {"b"}, 1, std::nullopt}}));
    EXPECT_EQ(dict["b"], 20);
}

TEST(BindableDictionary, UpdaterChangingAnObjectInPlaceComparesItWithItself) {
    using Box = std::shared_ptr<std::vector<int>>;
    BindableDictionary<std::string, Box> boxes;
    // The test keeps its own pointer to the stored vector, so it can see changes made in place.
    const Box box = std::make_shared<std::vector<int>>();
    boxes.Add("k", box);
    int events = 0;
    BindableDictionary<std::string, Box>::Handler count([&](const auto&) { ++events; });
    boxes.Bind(count);

    boxes.Update("k", [](Box& value) { value->push_back(1); });
    EXPECT_EQ(events, 1);
    boxes.SetChangesPolicy([](const Box& before, const Box& after) { return before != after; });
    // The updater changes the vector but leaves the pointer alone, so the policy compares the
    // pointer with itself and no event is sent. The value 2 is stored all the same, as the
    // contents {1, 2} show.
    boxes.Update("k", [](Box& value) { value->push_back(2); });
    EXPECT_EQ(events, 1);
    EXPECT_EQ(*box, (std::vector<int>{1, 2}));
    // A new pointer differs from the old one, so this update is announced.
    boxes.Update("k", [](const Box&) { return std::make_shared<std::vector<int>>(); });
    EXPECT_EQ(events, 2);
}

TEST_F(BindableDictionaryTest, UpdaterFormsOfPlainValues) {
    // An updater may return the new value or change it through a reference: 1 + 10 gives 11, and 2
    // * 3 gives 6.
    dict.Update("a", [](int value) { return value + 10; });
    dict.Update("b", [](int& value) { value *= 3; });
    EXPECT_EQ(dict["a"], 11);
    EXPECT_EQ(dict["b"], 6);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Update, Kind::Update}));

    // An empty updater is refused with a different exception from the one that UpdateAll and Edit
    // use for a null function.
    EXPECT_THROW(dict.Update("a", std::function<int(int)>()), NullReferenceException);
    EXPECT_THROW(dict.Update("a", [](int) -> int { throw std::runtime_error("updater failed"); }),
                 std::runtime_error);
    EXPECT_EQ(dict["a"], 11);
    // An exception from the updater still ends the editing section, or later changes would be
    // refused. The old value stays and no event is sent.
    EXPECT_FALSE(dict.Editting());
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(BindableDictionaryTest, UpdateAllStoresEveryMatchButNamesOnlyChangedKeys) {
    dict.Add("c", 3);
    recorder.Take();
    dict.SetChangesPolicy([](const int& before, const int& after) { return before != after; });
    // "a" matches but stays 1, "b" goes from 2 to 20, and "c" does not match. One event is sent,
    // and it names "b" alone.
    dict.UpdateAll([](const std::string& key, const int&) { return key != "c"; },
                   [](const int& value) { return value == 1 ? 1 : value * 10; });
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {"b"}, 1, std::nullopt}}));
    EXPECT_EQ(dict["b"], 20);

    // Every pair matches but no value changes, so there are no keys to name and the event is left
    // out altogether.
    dict.UpdateAll([](const std::string&, const int&) { return true; },
                   [](const int& value) { return value; });
    EXPECT_TRUE(recorder.Take().empty());

    EXPECT_THROW(dict.UpdateAll(nullptr, nullptr), ArgumentNullException);
    try {
        dict.UpdateAll([](const std::string&, const int&) { return true; }, nullptr);
    } catch (const ArgumentNullException& e) {
        // With a matcher present, the exception names the parameter that is missing.
        EXPECT_EQ(e.ParamName(), "updater");
    }
}

TEST_F(BindableDictionaryTest, RemovalsNameTheKeysThatWereHeld) {
    EXPECT_FALSE(dict.Remove("z"));
    // The second "a" finds nothing left to remove, so the event names each key once and its count
    // is 2, not 3.
    EXPECT_TRUE(dict.Remove("a", "b", "a"));
    EXPECT_TRUE(dict.IsEmpty());
    EXPECT_FALSE(dict.Remove([](const std::string&, const int&) { return true; }));
    dict.Clear();
    // This one event is all there is: removing an absent key, matching on an empty dictionary and
    // clearing an empty one are silent.
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Remove, {"a", "b"}, 2, std::nullopt}}));

    dict.Add(Dict::Map{{"p", 1}, {"q", 2}, {"r", 3}});
    recorder.Take();
    EXPECT_TRUE(dict.Remove([](const std::string&, const int& value) { return value != 2; }));
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Remove, {"p", "r"}, 2, std::nullopt}}));
}

// A key read from the dictionary itself names the removal after its pair is gone.
TEST_F(BindableDictionaryTest, RemovingByAKeyHeldInTheDictionary) {
    // The key is longer than the storage most string implementations keep inside the object, so
    // its text lies in memory that is freed with the pair. A removal that went on using the
    // reference would then read freed memory.
    dict.Add("a-long-key-that-does-not-fit-in-place", 3);
    recorder.Take();
    // Keys are sorted, and "a" comes before the longer key that begins with it, so the long key is
    // the second one.
    const std::string& held = *std::next(dict.Keys().begin());
    // Both arguments refer to the key inside the pair that the first removal destroys. held must
    // not be used after this line.
    EXPECT_TRUE(dict.Remove(held, held));
    EXPECT_TRUE(dict.Remove(dict.begin()->first, std::next(dict.begin())->first));
    EXPECT_TRUE(dict.IsEmpty());
    EXPECT_EQ(recorder.Take(),
              (std::vector<Heard>{{Kind::Remove, {"a-long-key-that-does-not-fit-in-place"}, 1, std::nullopt},
                                  {Kind::Remove, {"a", "b"}, 2, std::nullopt}}));
}

TEST(BindableDictionary, ClearWithSnapshotsCarriesTheOldPairs) {
    Dict dict(Dict::Map{{"a", 1}, {"b", 2}}, true);
    Recorder recorder;
    dict.Bind(recorder.handler);
    // With snapshots on, a removal carries the pairs as they were before it. The second Clear
    // finds nothing to remove and sends no event.
    dict.Clear();
    EXPECT_EQ(recorder.Take(),
              (std::vector<Heard>{{Kind::Remove, {"a", "b"}, 2, Dict::Map{{"a", 1}, {"b", 2}}}}));
    dict.Clear();
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(BindableDictionaryTest, ForceUpdateAndEditConcernNoKeys) {
    dict.ForceUpdate();
    // An edit can be given as an editor that returns a map, as one that changes its argument in
    // place, or as a finished map. It always sends one Edit event without keys, even here where
    // nothing changes, because the old and new pairs are not compared.
    dict.Edit([](Dict::Map& pairs) { return pairs; });
    dict.Edit([](Dict::Map& pairs) { pairs.erase("a"); });
    dict.Edit(Dict::Map{{"z", 26}});
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::ForceUpdate, {}, -1, std::nullopt},
                                                   {Kind::Edit, {}, -1, std::nullopt},
                                                   {Kind::Edit, {}, -1, std::nullopt},
                                                   {Kind::Edit, {}, -1, std::nullopt}}));
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(dict["z"], 26);
}

TEST_F(BindableDictionaryTest, EditorAnsweringNothingChangesNothing) {
    try {
        // An editor that returns no map fails the edit as a whole: the pairs stay, the editing
        // section ends and no event is sent.
        dict.Edit([](Dict::Map&) -> std::optional<Dict::Map> { return std::nullopt; });
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "return value of editor");
    }
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_FALSE(dict.Editting());
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_THROW(dict.Edit(std::function<void(Dict::Map&)>()), ArgumentNullException);
}

TEST_F(BindableDictionaryTest, EditorGetsASnapshotAndOldViewsKeepOldContents) {
    const auto keysBefore = dict.Keys();
    Dict::Map* given = nullptr;
    dict.Edit([&](Dict::Map& pairs) {
        given = &pairs;
        pairs["c"] = 3;
        EXPECT_FALSE(dict.ContainsKey("c"));  // the store is untouched while the editor runs
    });
    EXPECT_TRUE(dict.ContainsKey("c"));
    // Edit puts a new store in place of the old one, so a view taken earlier goes on showing the
    // old pairs.
    EXPECT_EQ(std::vector<std::string>(keysBefore.begin(), keysBefore.end()), (Keys{"a", "b"}));
    const auto keysAfter = dict.Keys();
    dict.Add("d", 4);
    // Add changes the current store in place, so a view of that store shows the new key too.
    EXPECT_EQ(std::vector<std::string>(keysAfter.begin(), keysAfter.end()), (Keys{"a", "b", "c", "d"}));
    const auto values = dict.Values();
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BindableDictionaryTest, OldValueWithoutSnapshotsNamesTheSetting) {
    // The event type needs a value to start from; the handler overwrites this one. The event is
    // kept and read after the dispatch has ended.
    Args seen = Args::ForceUpdate(std::nullopt);
    Dict::Handler keep([&](const Args& e) { seen = e; });
    dict.Bind(keep);
    dict.Add("c", 3);
    try {
        (void)seen.OldValue();
        FAIL();
    } catch (const InvalidOperationException& e) {
        // The whole message is compared, so changing its wording in the dictionary breaks this
        // test.
        EXPECT_STREQ(e.what(), "Missing OldValue. Did you set BindableDictionary`1 OldValueEnabled to true?");
    }
    EXPECT_TRUE(seen.KindIsAnyOf(Kind::Update, Kind::Add));
    EXPECT_FALSE(seen.KindIsAnyOf(Kind::Remove));
}

// Clone makes a separate object with the same number, so a snapshot can keep the old number while
// the live object changes.
struct Note : ICloneable {
    explicit Note(int v) : value(v) {}
    std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<Note>(value); }
    int value;
};
// The virtual destructor makes the type polymorphic, which a run-time cast from it to the
// unrelated ICloneable requires.
struct NotCloneable {
    virtual ~NotCloneable() = default;
};

TEST(BindableDictionary, SnapshotsCloneWhenTheFirstValueCan) {
    using Notes = BindableDictionary<std::string, std::shared_ptr<Note>>;
    auto first = std::make_shared<Note>(1);
    Notes notes(Notes::Map{{"a", first}, {"b", std::make_shared<Note>(2)}}, true);
    std::optional<Notes::Map> old;
    Notes::Handler keep([&](const Notes::EventArgs& e) { old = e.OldValue(); });
    notes.Bind(keep);
    notes.Update("a", [](std::shared_ptr<Note>& note) { note->value = 10; });
    ASSERT_TRUE(old);
    // The snapshot holds a clone, not the object that was stored. A shared pointer would show the
    // new number 10 in the old pairs.
    EXPECT_NE(old->at("a"), first);
    EXPECT_EQ(old->at("a")->value, 1);
    EXPECT_EQ(first->value, 1);  // the updater got a clone; the clone became the value
    EXPECT_EQ(notes["a"]->value, 10);

    // Once the first value clones, an absent later value fails every snapshot.
    notes.Set("c", nullptr);
    EXPECT_THROW(notes.ForEach([](const std::string&, const std::shared_ptr<Note>&) {}),
                 NullReferenceException);
    // The snapshot is taken before anything is removed, so when it fails the pair is still there.
    EXPECT_THROW(notes.Remove("a"), NullReferenceException);
    EXPECT_TRUE(notes.ContainsKey("a"));
}

TEST(BindableDictionary, SnapshotOfMixedValuesIsAnInvalidCast) {
    using Objects = BindableDictionary<std::string, std::shared_ptr<NotCloneable>>;
    // This type can be stored as a NotCloneable and still be cloned, so one map can hold both
    // sorts of value.
    struct CloneableObject : NotCloneable, ICloneable {
        std::shared_ptr<ICloneable> Clone() const override { return std::make_shared<CloneableObject>(); }
    };
    // The first value can be cloned, which commits the snapshot to cloning all of them, and the
    // second then fails the cast. Snapshots for events are off here, but ForEach walks a copy in
    // any case.
    Objects objects(
        Objects::Map{{"a", std::make_shared<CloneableObject>()}, {"b", std::make_shared<NotCloneable>()}});
    int calls = 0;
    EXPECT_THROW(objects.ForEach([&](const std::string&, const std::shared_ptr<NotCloneable>&) { ++calls; }),
                 InvalidCastException);
    // The copy is made in full before the first call, so a failure cannot leave the walk half
    // done.
    EXPECT_EQ(calls, 0);
}

TEST(BindableDictionary, AbsentKeysAreRefused) {
    using ByObject = BindableDictionary<std::shared_ptr<int>, int>;
    ByObject byObject;
    try {
        // A key that is a pointer may be null, and lookups, adds, updates and removals all refuse
        // it.
        byObject.Add(nullptr, 1);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_THROW((void)byObject.ContainsKey(nullptr), ArgumentNullException);
    EXPECT_THROW(byObject.Update(nullptr, 1), ArgumentNullException);
    auto key = std::make_shared<int>(1);
    byObject.Add(key, 1);
    // Keys are handled from left to right without undoing earlier ones, so an exception here does
    // not mean that nothing changed.
    EXPECT_THROW(byObject.Remove(key, std::shared_ptr<int>()), ArgumentNullException);
    EXPECT_FALSE(byObject.ContainsKey(key));  // removed before the absent key was met
}

TEST(BindableDictionary, ChangesFromOwnHandlerUnderEachRule) {
    for (BindableRules rule :
         {BindableRules::NotAllowCallStackChanging, BindableRules::AllowCallStackChanging,
          BindableRules::ThroughCallStackChanging}) {
        SCOPED_TRACE(static_cast<int>(rule));
        Dict dict(rule);
        std::vector<Keys> heard;
        std::vector<std::string> errors;
        Dict::Handler react([&](const Args& e) {
            // The handler is called again for its own changes where the rule allows that. Only the
            // event naming exactly "a" goes on, so the nested events for "b" and for the edit are
            // recorded and the recursion stops.
            heard.push_back(e.Keys());
            if (e.Keys() != Keys{"a"}) return;
            try {
                dict.Add("b", 2);
            } catch (const InvalidOperationException& error) {
                errors.push_back(error.what());
            }
            try {
                dict.Edit(Dict::Map{{"x", 0}, {"a", 1}, {"b", 2}});
            } catch (const InvalidOperationException& error) {
                errors.push_back(error.what());
            }
        });
        dict.Bind(react);
        dict.Add("a", 1);
        // The first rule refuses both changes, leaving one event and one pair. The second sends
        // nested events, "b" and then the edit with no keys. The third stores both changes without
        // announcing them. Under the last two the edit leaves "x", "a" and "b", hence the count of
        // 3.
        switch (rule) {
            case BindableRules::NotAllowCallStackChanging:
                EXPECT_EQ(errors,
                          (std::vector<std::string>(2, "A value cannot be changed while dispatching data.")));
                EXPECT_EQ(heard, (std::vector<Keys>{{"a"}}));
                EXPECT_EQ(dict.Count(), 1);
                break;
            case BindableRules::AllowCallStackChanging:
                EXPECT_TRUE(errors.empty());
                EXPECT_EQ(heard, (std::vector<Keys>{{"a"}, {"b"}, {}}));
                EXPECT_EQ(dict.Count(), 3);
                break;
            case BindableRules::ThroughCallStackChanging:
                EXPECT_TRUE(errors.empty());
                EXPECT_EQ(heard, (std::vector<Keys>{{"a"}}));
                EXPECT_EQ(dict.Count(), 3);
                break;
        }
    }
}

TEST_F(BindableDictionaryTest, ChangesFromInsideAnUpdaterAreRefused) {
    std::vector<std::string> errors;
    // The message is kept and the exception goes no further, so one updater can try all six
    // changes and still finish.
    auto attempt = [&](const std::function<void()>& change) {
        try {
            change();
        } catch (const InvalidOperationException& e) {
            errors.push_back(e.what());
        }
    };
    dict.Update("a", [&](int value) {
        attempt([&] { dict.Add("c", 3); });
        attempt([&] { dict.Update("b", 5); });
        attempt([&] {
            dict.UpdateAll([](const std::string&, const int&) { return true; },
                           [](const int& v) { return v; });
        });
        attempt([&] { dict.Remove("b"); });
        attempt([&] { dict.Clear(); });
        attempt([&] { dict.ForceUpdate(); });
        return value + 1;
    });
    // The message names the section that is open, Update, and not the change that was attempted.
    // The outer update completes as usual and takes "a" from 1 to 2.
    EXPECT_EQ(errors, (std::vector<std::string>(6, "Still Editting. type: Update")));
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Update, {"a"}, 1, std::nullopt}}));
    EXPECT_EQ(dict["a"], 2);
    EXPECT_EQ(dict["b"], 2);
}

TEST_F(BindableDictionaryTest, EditInsideAnUpdaterKeepsTheOuterSectionEditing) {
    bool editingAfterInnerEdit = false;
    std::string refusedAfterInnerEdit;
    bool editingInEditHandler = false;
    Dict::Handler onEdit([&](const Args& e) {
        // The flag is read during the dispatch of the inner edit, while the outer update has yet
        // to finish, so it must be true.
        if (e.Kind() == Kind::Edit) editingInEditHandler = dict.Editting();
    });
    dict.Bind(onEdit);
    dict.Update("a", [&](int value) {
        // Edit is the one change allowed inside an updater. The updater already holds the value 1,
        // so its result 101 later replaces the 0 written here, while "z" stays and "b" is gone.
        dict.Edit(Dict::Map{{"a", 0}, {"z", 26}});
        // The end of the inner edit must not close the outer section, or the Add below would be
        // let through.
        editingAfterInnerEdit = dict.Editting();
        try {
            dict.Add("y", 25);
        } catch (const InvalidOperationException& e) {
            refusedAfterInnerEdit = e.what();
        }
        return value + 100;
    });
    EXPECT_TRUE(editingAfterInnerEdit);
    EXPECT_EQ(refusedAfterInnerEdit, "Still Editting. type: Update");
    EXPECT_TRUE(editingInEditHandler);
    EXPECT_FALSE(dict.Editting());
    // The inner edit is announced when its own section ends, before the outer update.
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Edit, {}, -1, std::nullopt},
                                                   {Kind::Update, {"a"}, 1, std::nullopt}}));
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict["a"], 101);
    EXPECT_EQ(dict["z"], 26);
}

// The key may be read from the store that the inner edit replaces.
TEST_F(BindableDictionaryTest, UpdaterKeyedByAHeldKeyOutlivesAnInnerEdit) {
    // The key refers into the store that the inner edit throws away, so Update must not depend on
    // it afterwards. The result is 1 + 1 = 2, from the value read before the edit, and not 11.
    dict.Update(dict.begin()->first, [&](int value) {
        dict.Edit(Dict::Map{{"a", 10}, {"c", 3}});
        return value + 1;
    });
    EXPECT_EQ(dict["a"], 2);
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Edit, {}, -1, std::nullopt},
                                                   {Kind::Update, {"a"}, 1, std::nullopt}}));
}

TEST(BindableDictionary, EditInsideAnUpdaterCarriesItsOwnSnapshot) {
    Dict dict(Dict::Map{{"a", 1}, {"b", 2}}, true);
    std::vector<Dict::Map> olds;
    Dict::Handler record([&](const Args& e) { olds.push_back(e.OldValue()); });
    dict.Bind(record);
    dict.Update("a", [&](int value) {
        dict.Edit([](Dict::Map& pairs) { pairs.erase("b"); });
        return value + 1;
    });
    // Both events carry the same old pairs: the outer update's snapshot was taken before its
    // updater ran, so it still holds the "b" that the inner edit erased. The edit's event comes
    // first.
    EXPECT_EQ(olds, (std::vector<Dict::Map>{{{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 2}}}));
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(dict["a"], 2);
}

TEST_F(BindableDictionaryTest, RemoveByMatchAllowsOrdinaryChangesFromTheMatch) {
    EXPECT_TRUE(dict.Remove([&](const std::string& key, const int&) {
        // A matcher, unlike an updater, opens no editing section, so it may change the dictionary.
        // The add is announced at once, and the removal follows when matching is done.
        if (key == "a") dict.Add("c", 3);
        return key == "b";
    }));
    EXPECT_EQ(recorder.Take(), (std::vector<Heard>{{Kind::Add, {"c"}, 1, std::nullopt},
                                                   {Kind::Remove, {"b"}, 1, std::nullopt}}));
    EXPECT_TRUE(dict.ContainsKey("c"));
}

TEST_F(BindableDictionaryTest, CopiesShareHandlersUnlessAskedNotTo) {
    Dict copy(dict);
    Recorder onCopy;
    copy.Bind(onCopy.handler);
    // The copy shares the handlers and not the pairs, so a handler bound to the copy hears a
    // change of the original.
    dict.Add("c", 3);
    EXPECT_EQ(onCopy.Take().size(), 1u);
    EXPECT_FALSE(copy.ContainsKey("c"));  // the pairs were copied, not shared

    // With false the new dictionary starts with no handlers, although the original has some.
    Dict lonely(dict, false);
    EXPECT_FALSE(lonely.IsBinding());
    { Dict transient(dict); }
    dict.Add("d", 4);
    EXPECT_EQ(onCopy.Take().size(), 1u);  // the end of a sharer leaves the handlers
}

TEST(BindableDictionary, QueriesWalkASnapshot) {
    Dict dict(Dict::Map{{"a", 1}, {"b", 2}, {"c", 3}});
    // Keys come back in the map's order, not by value.
    EXPECT_EQ(dict.MatchKeys([](const std::string&, const int& v) { return v >= 2; }), (Keys{"b", "c"}));
    EXPECT_EQ(dict.Filter([](const std::string& k, const int&) { return k == "a"; }), (Dict::Map{{"a", 1}}));
    EXPECT_TRUE(dict.ContainsValue(3));
    EXPECT_FALSE(dict.ContainsValue(4));
    int found = 0;
    EXPECT_TRUE(dict.TryGetValue("b", found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(dict.TryGetValue("q", found));
    // Contains needs the key and the value to match, so holding "a" with another value is not
    // enough.
    EXPECT_TRUE(dict.Contains({"a", 1}));
    EXPECT_FALSE(dict.Contains({"a", 2}));
    EXPECT_THROW(dict.ForEach(nullptr), ArgumentNullException);
    Keys visited;
    dict.ForEach([&](const std::string& key, const int&) {
        visited.push_back(key);
        // "c" is removed before the walk reaches it and is still visited, because ForEach goes
        // through the copy made at the start.
        if (key == "a") dict.Remove("c");
    });
    EXPECT_EQ(visited, (Keys{"a", "b", "c"}));
}

}  // namespace
}  // namespace Pallex
