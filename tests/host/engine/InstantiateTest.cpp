// Copies of existing objects: hierarchy, components, remapped handles and placement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

// Null switches the journal off. The test that uses it sets it after building the original, so
// that only the copy's callbacks are written down.
std::vector<std::string>* gJournal = nullptr;

// A dialog's controller: a count, a handle to its own label and one to something outside.
struct Dialog : Component {
    int count = 0;
    Ref<GameObject> label;
    Ref<GameObject> outside;
    bool wokenWithLabel = false;
    void OnWake() override {
        // Shows only that some label was set on waking. Whether it is the copy's own label is for
        // the test to check.
        wokenWithLabel = static_cast<bool>(label);
        if (gJournal) gJournal->push_back("wake " + Name() + " " + std::to_string(count));
    }
    // Runs on the copy before it wakes. The copied fields still hold the original's handles, and
    // Map turns a handle into the copied tree into its counterpart there. outside is not passed
    // through the map and keeps its target.
    void OnCopied(const CopyMap& map) override {
        label = map.Map(label);
        if (gJournal) gJournal->push_back("copied");
    }
};

// Holds no handles, so it needs no OnCopied and adds no "copied" entry to the journal.
struct Tagline : Component {
    std::string text;
    void OnWake() override {
        if (gJournal) gJournal->push_back("wake tagline " + text);
    }
};

// The unique_ptr member deletes the copy constructor, so a component of this type cannot be
// copied.
struct NotCopyable : Component {
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

class InstantiateTest : public EngineTest {
protected:
    void TearDown() override {
        // The journal is a local of the test body and is already gone here. The pointer must be
        // cleared before the engine reset, which could otherwise let a callback write to it.
        gJournal = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(InstantiateTest, CopiesTheHierarchyAndComponentsAndWakesTheCopyOnceComplete) {
    std::vector<std::string> journal;
    auto outside = GameObject::Create("Backdrop");
    auto dialog = GameObject::Create("Dialog");
    auto body = GameObject::Create("Body");
    body->SetParent(dialog);
    auto label = GameObject::Create("Label");
    label->SetParent(body);
    label->SetTag("Caption");
    auto hint = GameObject::Create("Hint");
    hint->SetParent(dialog);
    hint->SetActive(false);
    auto controller = dialog->AddComponent<Dialog>();
    controller->count = 7;
    controller->label = label;
    controller->outside = outside;
    label->AddComponent<Tagline>()->text = "hello";
    // A second component of the same type on the same object, with its own text and enabled flag,
    // shows that both are copied and keep their order.
    auto disabled = label->AddComponent<Tagline>();
    disabled->text = "off";
    disabled->SetEnabled(false);
    gJournal = &journal;

    auto copy = Instantiate(dialog);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, dialog);
    EXPECT_EQ(copy->Name(), "Dialog");
    EXPECT_FALSE(copy->Parent()) << "no parent given: a root";
    ASSERT_EQ(copy->ChildCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->Name(), "Body");
    EXPECT_EQ(copy->GetChild(1)->Name(), "Hint");
    EXPECT_FALSE(copy->GetChild(1)->ActiveSelf()) << "active flags are copied";
    auto copiedLabel = copy->FindChild("Body/Label");
    ASSERT_TRUE(copiedLabel);
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copiedLabel->Tag(), "Caption");

    auto copiedController = copy->GetComponent<Dialog>();
    ASSERT_TRUE(copiedController);
    EXPECT_EQ(copiedController->count, 7);
    EXPECT_EQ(copiedController->label, copiedLabel) << "a handle inside the copy points into the copy";
    EXPECT_EQ(copiedController->outside, outside) << "a handle outside it stays";
    EXPECT_TRUE(copiedController->wokenWithLabel);
    const auto taglines = copiedLabel->GetComponents<Tagline>();
    ASSERT_EQ(taglines.size(), 2u);
    EXPECT_EQ(taglines[0]->text, "hello");
    EXPECT_TRUE(taglines[0]->IsActiveAndEnabled());
    EXPECT_FALSE(taglines[1]->Enabled()) << "enabled flags are copied";
    // The disabled Tagline wakes as well. The dialog wakes before the components further down, and
    // those on one object wake in the order they were added.
    EXPECT_THAT(journal, ElementsAre("copied", "wake Dialog 7", "wake tagline hello", "wake tagline off"))
        << "every handle is remapped before anything wakes";

    // The original is untouched, and the copy lives on its own.
    EXPECT_EQ(controller->label, label);
    Destroy(copy);
    engine().RunFrame();
    EXPECT_TRUE(dialog && label && controller);
    EXPECT_FALSE(copiedLabel);
}

TEST_F(InstantiateTest, CopyingAComponentAnswersTheCopysComponentUnderTheParent) {
    auto holder = GameObject::Create("Holder");
    auto item = GameObject::Create("Item");
    item->AddComponent<Tagline>()->text = "first";
    auto second = item->AddComponent<Tagline>();
    second->text = "second";
    // Copying a component copies its whole object. Item has two Taglines, so the answer must be
    // the counterpart of the one passed in and not the first of its type.
    auto copy = Instantiate(second, holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, "second");
    EXPECT_EQ(copy->gameObject().Parent(), holder);
    EXPECT_EQ(holder->ChildCount(), 1);
}

TEST_F(InstantiateTest, AnUncopyableComponentFailsTheCopyAndLeavesNothing) {
    auto original = GameObject::Create("Original");
    GameObject::Create("Child")->SetParent(original);
    // The component that cannot be copied sits on the child, so the failure can come after part of
    // the copy exists. The count taken before and after shows that no part is left.
    original->GetChild(0)->AddComponent<NotCopyable>();
    const auto before = GameObject::LoadedObjects(false).size();
    // Written as try and catch because the message is checked too: it must name both the component
    // type and the object that carries it.
    try {
        (void)Instantiate(original);
        FAIL() << "the copy should fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("NotCopyable"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'Child'"));
    }
    EXPECT_EQ(GameObject::LoadedObjects(false).size(), before);
    EXPECT_THROW((void)Instantiate(Ref<GameObject>()), std::invalid_argument);
}

TEST_F(InstantiateTest, PlacementKeepsLayoutNumbersOrTheScreenPlace) {
    auto panel = GameObject::Create("Panel");
    auto panelRect = RectTransform::Of(panel);
    // With anchors and pivot at (0, 0), the anchored position is the offset of the rectangle's min
    // corner from that of its parent. This makes the sums below easy to follow.
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({0, 0});
    panelRect->SetPivot({0, 0});
    panelRect->SetSizeDelta({200, 200});
    panelRect->SetAnchoredPosition({100, 300});
    auto card = GameObject::Create("Card");
    auto cardRect = RectTransform::Of(card);
    cardRect->SetAnchorMin({0, 0});
    cardRect->SetAnchorMax({0, 0});
    cardRect->SetPivot({0, 0});
    cardRect->SetSizeDelta({50, 40});
    cardRect->SetAnchoredPosition({10, 20});  // a root: on the screen at (10, 20)

    // With false the layout numbers are kept, so the card moves on the screen by the panel's
    // offset: 100 + 10 = 110 and 300 + 20 = 320.
    auto local = Instantiate(card, panel, false);
    EXPECT_EQ(RectTransform::Of(local)->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(RectTransform::Of(local)->ScreenRect().min(), Vector2(110, 320)) << "numbers kept, inside the panel";

    // With true the screen place is kept and the layout has to give way: seen from the panel's
    // corner, the card lies at (10 - 100, 20 - 300) = (-90, -280).
    auto onScreen = Instantiate(card, panel, true);
    EXPECT_EQ(onScreen->Parent(), panel);
    EXPECT_EQ(RectTransform::Of(onScreen)->ScreenRect().min(), Vector2(10, 20)) << "the place on the screen kept";
    EXPECT_EQ(RectTransform::Of(onScreen)->ScreenRect().size(), Vector2(50, 40));
}

}  // namespace
}  // namespace host::testing
