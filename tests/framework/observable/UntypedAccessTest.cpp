/*
 * Exercises the std::any view that Untyped() gives over a BindableList or BindableDictionary. A
 * value passed to the view is matched against the container's element type before it reaches the
 * typed storage, so the tests write through the view and read back through the container, or the
 * reverse. Writes with an absent or mistyped value mostly throw, while list queries and removals
 * with one simply find nothing. Changes made through the dictionary view still raise the
 * dictionary's own events.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/observable/BindableDictionary.h"
#include "framework/observable/BindableList.h"

namespace Pallex {
namespace {

TEST(UntypedList, WritesCheckAbsenceAndType) {
    BindableList<std::shared_ptr<int>> objects;
    auto untyped = objects.Untyped();
    EXPECT_EQ(untyped.Add(std::any()), 0);  // an absent object may be added
    EXPECT_EQ(objects[0], nullptr);
    EXPECT_THROW(untyped.Set(0, std::any()), ArgumentNullException);  // but never written by index
    EXPECT_THROW(untyped.Set(0, std::any(5)), InvalidCastException);
    auto value = std::make_shared<int>(5);
    untyped.Set(0, value);
    EXPECT_EQ(objects[0], value);
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(untyped.Get(0)), value);

    // An int has no absent state, so here even Add refuses an empty std::any, which the pointer
    // list above accepted as nullptr.
    BindableList<int> numbers;
    auto plain = numbers.Untyped();
    EXPECT_THROW(plain.Add(std::any()), ArgumentNullException);
    EXPECT_THROW(plain.Add(std::string("x")), InvalidCastException);
    // 1.5 is held as a double, and no numeric conversion to int is tried.
    EXPECT_THROW(plain.Insert(0, 1.5), InvalidCastException);
    // Index 0 also proves that the three refused writes left the list empty; the insert at 0 then
    // pushes 7 to index 1.
    EXPECT_EQ(plain.Add(7), 0);
    plain.Insert(0, 3);
    EXPECT_EQ(numbers.AsList(), (std::vector<int>{3, 7}));
}

TEST(UntypedList, QueriesTreatIncompatibleValuesAsMissing) {
    BindableList<int> numbers(std::vector<int>{1, 2, 3});
    auto untyped = numbers.Untyped();
    EXPECT_TRUE(untyped.Contains(2));
    EXPECT_FALSE(untyped.Contains(std::string("2")));
    EXPECT_FALSE(untyped.Contains(std::any()));
    EXPECT_EQ(untyped.IndexOf(3), 2);
    // The held type must match exactly: 3L is a long, so it is not found although the int 3 sits
    // at index 2.
    EXPECT_EQ(untyped.IndexOf(3L), -1);
    // Removing a double neither throws nor matches; only the int 2 on the next call takes an
    // element out.
    untyped.Remove(2.0);
    untyped.Remove(2);
    EXPECT_EQ(numbers.AsList(), (std::vector<int>{1, 3}));

    std::vector<std::any> array(3);
    // The two remaining elements go to slots 1 and 2, so slot 2 holds the 3.
    untyped.CopyTo(&array, 1);
    EXPECT_EQ(std::any_cast<int>(array[2]), 3);
    EXPECT_THROW(untyped.CopyTo(nullptr, 0), ArgumentNullException);
    EXPECT_THROW(untyped.CopyTo(&array, -1), ArgumentOutOfRangeException);
    // Starting at 2 leaves one slot for two elements.
    EXPECT_THROW(untyped.CopyTo(&array, 2), ArgumentException);
    EXPECT_FALSE(untyped.IsReadOnly());
    EXPECT_EQ(&untyped.SyncRoot(), &numbers);
}

TEST(UntypedList, WriteIsRefusedWhileEditing) {
    BindableList<int> numbers(std::vector<int>{1});
    std::string error;
    // The callback runs while the list is marked as being edited, and the exception is caught
    // inside it so that Update itself can finish.
    numbers.Update(0, [&](int value) {
        try {
            numbers.Untyped().Set(0, std::any());  // the editing check comes before the value checks
        } catch (const InvalidOperationException& e) {
            error = e.what();
        }
        return value;
    });
    // The message names the edit in progress, Update, not the refused Set.
    EXPECT_EQ(error, "Still Editting. type: Update");
}

TEST(UntypedDictionary, KeysAndValuesMustBeOfTheDictionaryTypes) {
    BindableDictionary<std::string, std::shared_ptr<int>> dict;
    auto untyped = dict.Untyped();
    try {
        untyped.Set(std::string("k"), std::any());
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the type name open.
        EXPECT_EQ(e.BareMessage().rfind("not of type: ", 0), 0u);
    }
    try {
        untyped.Add(42, std::make_shared<int>(1));
        FAIL();
    } catch (const ArgumentNullException&) {
        FAIL() << "a key of another type is an argument error, not a missing one";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_THROW(untyped.Contains(std::any()), ArgumentNullException);
    EXPECT_THROW(untyped.Get(std::string("missing")), KeyNotFoundException);

    int events = 0;
    // Bound after the refused writes, so it counts just the add, the replacement and the removal:
    // 3 events.
    decltype(dict)::Handler count([&](const auto&) { ++events; });
    dict.Bind(count);
    auto one = std::make_shared<int>(1);
    untyped.Set(std::string("k"), one);
    untyped.Set(std::string("k"), std::make_shared<int>(2));
    untyped.Remove(std::string("k"));
    EXPECT_EQ(events, 3);
    EXPECT_EQ(dict.Count(), 0);
}

TEST(UntypedDictionary, ObjectValuesTakeAnythingPresent) {
    BindableDictionary<std::string, std::any> shared;
    auto untyped = shared.Untyped();
    untyped.Add(std::string("level"), 3);
    untyped.Set(std::string("name"), std::string("Tobi"));
    // A std::any value type accepts every held type, but an empty one is still refused and leaves
    // no "gone" key behind, hence 2 keys below.
    EXPECT_THROW(untyped.Set(std::string("gone"), std::any()), ArgumentException);
    EXPECT_EQ(std::any_cast<int>(untyped.Get(std::string("level"))), 3);
    EXPECT_EQ(untyped.Keys().size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(untyped.Values()[1]), "Tobi");
}

// The shared record's values are compared by what they hold; absent values equal each other.
TEST(UntypedDictionary, ObjectValuesCompareByWhatTheyHold) {
    BindableDictionary<std::string, std::any> shared;
    shared.Add("level", 3);
    shared.Add("name", std::string("Tobi"));
    // The typed Add stores an empty std::any, which the untyped Set above refuses.
    shared.Add("none", std::any());
    struct Case {
        std::any value;
        bool held;
    };
    // Type and value must both match: an int64 3 differs from the stored int 3. A held nullptr
    // counts as absent and so matches the "none" entry.
    const std::vector<Case> cases{{3, true},
                                  {4, false},
                                  {std::int64_t{3}, false},
                                  {std::string("Tobi"), true},
                                  {std::string("Tob"), false},
                                  {std::any(), true},
                                  {nullptr, true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(shared.ContainsValue(cases[i].value), cases[i].held) << "case " << i;
    }
    EXPECT_TRUE(shared.Contains({"level", 3}));
    // The pair has to match as a whole: 3 is stored, but under "level".
    EXPECT_FALSE(shared.Contains({"name", 3}));
    EXPECT_TRUE(shared.Contains({"none", std::any()}));
}

}  // namespace
}  // namespace Pallex
