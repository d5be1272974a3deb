/*
 * Checks what a Ref handle answers while its object lives, after the object is destroyed, and when
 * it was never assigned. A handle outlives its object: it then tests false and throws when reached
 * through, but keeps its instance id and its identity.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "EngineFixture.h"
#include "host/core/Errors.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"

namespace host::testing {
namespace {

struct Widget : Component {
    int value = 7;
};
struct Other : Component {};

using RefTest = EngineTest;

// Runs the callback and returns the text of the MissingReferenceException it throws, or "(no
// error)" when it returns normally. Other exceptions pass through to the test.
std::string MissingMessage(const std::function<void()>& reach) {
    try {
        reach();
    } catch (const MissingReferenceException& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(RefTest, HandleAnswersMissingAfterDestructionAndNamesTheTypeWhenReachedThrough) {
    auto object = GameObject::Create("Panel");
    Ref<Widget> widget = object->AddComponent<Widget>();
    Ref<Component> asBase = widget;
    const int id = widget.InstanceId();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->value, 7);

    DestroyImmediate(object);
    EXPECT_FALSE(widget);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(widget == nullptr);
    EXPECT_EQ(widget.Get(), nullptr);
    EXPECT_EQ(widget.InstanceId(), id);
    EXPECT_EQ(MissingMessage([&] { (void)widget->value; }),
              "The object of type 'Widget' has been destroyed but you are still trying to access it.");
    EXPECT_EQ(MissingMessage([&] { (void)object->Name(); }),
              "The object of type 'GameObject' has been destroyed but you are still trying to access it.");
}

// An unassigned handle has id 0 and a message of its own, so it can be told apart from one whose
// object was destroyed.
TEST_F(RefTest, EmptyHandleSaysItWasNeverAssigned) {
    Ref<Widget> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.InstanceId(), 0);
    EXPECT_EQ(MissingMessage([&] { (void)*empty; }), "The variable of type 'Widget' has not been assigned.");
}

TEST_F(RefTest, IdentityEqualityHashingAndCasts) {
    auto object = GameObject::Create();
    auto w = object->AddComponent<Widget>();
    auto o = object->AddComponent<Other>();
    Ref<Component> base = w;
    EXPECT_TRUE(base == w);
    EXPECT_FALSE(base == o);
    EXPECT_EQ(Ref<Widget>(w.Get()), w);
    EXPECT_TRUE(base.As<Widget>() == w);
    // Casting to a type the object does not have gives an empty handle instead of throwing.
    EXPECT_FALSE(base.As<Other>());

    // Three handles go in but base and w refer to the same object, so two entries remain.
    std::unordered_set<Ref<Component>> set{base, Ref<Component>(o), Ref<Component>(w)};
    EXPECT_EQ(set.size(), 2u);

    // Two destroyed objects stay distinct, and each stays equal to itself.
    Ref<Widget> copy = w;
    DestroyImmediate(object);
    EXPECT_TRUE(copy == w);
    EXPECT_FALSE(Ref<Component>(w) == Ref<Component>(o));
}

TEST_F(RefTest, InstanceIdsAreUniqueAndNeverReused) {
    auto a = GameObject::Create();
    const int first = a.InstanceId();
    DestroyImmediate(a);
    auto b = GameObject::Create();
    EXPECT_NE(b.InstanceId(), first);
    // Components and objects draw from ids that do not collide, even between a component and its
    // owner.
    EXPECT_NE(b->AddComponent<Widget>().InstanceId(), b.InstanceId());
}

}  // namespace
}  // namespace host::testing
