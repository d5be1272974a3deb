/*
 * Queues Escape presses and checks where AndroidBackKeyControll sends each one: to the top dialog,
 * to the sub-scene or to a new dialog that offers to quit. A table runs through the eight
 * combinations of tutorial state, open dialog and sub-scene, and separate tests cover the home and
 * a second copy of the component.
 */
#include "game/app/scenes/AndroidBackKeyControll.h"

#include <gtest/gtest.h>

#include "game/home/room/HomeSubscene.h"
#include "host/input/Input.h"
#include "tests/game/app/scenes/BaseSceneFixture.h"

namespace Wamelo::testing {
namespace {

class BackKeyTest : public BaseSceneFixture {
protected:
    void SetUp() override {
        BaseSceneFixture::SetUp();
        host::Input::ResetForTests();
        keys = host::GameObject::Create("BackKey")->AddComponent<AndroidBackKeyControll>();
    }
    void TearDown() override {
        host::Input::ResetForTests();
        BaseSceneFixture::TearDown();
    }
    // The key is only queued, so frames have to run before the component can react. Closing is
    // checked right after these three frames, while a dialog that opens is waited for with
    // StepUntil.
    void Press() {
        host::Input::QueueKeyPress(host::KeyCode::Escape);
        Step(3);
    }
    host::Ref<AndroidBackKeyControll> keys;
};

// Tutorial cleared or not x a dialog open or not x a sub-scene shown or none (the title).
TEST_F(BackKeyTest, EachPressGoesToTheTopDialogTheSubSceneOrTheQuitOffer) {
    struct Case {
        bool tutorialCleared, dialogOpen, subScene;
        const char* expected;  // "dialog closed", "sub-scene asked", "quit offered"
    };
    // A dialog takes the press only once the tutorial is cleared. In {false, true, false} the open
    // dialog is passed over and the offer comes on top of it, so the count goes from 1 to 2.
    const Case cases[] = {
        {true, true, true, "dialog closed"},     {true, true, false, "dialog closed"},
        {true, false, true, "sub-scene asked"},  {true, false, false, "quit offered"},
        {false, true, true, "sub-scene asked"},  {false, true, false, "quit offered"},
        {false, false, true, "sub-scene asked"}, {false, false, false, "quit offered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + (c.tutorialCleared ? " cleared" : " in tutorial") +
                     (c.dialogOpen ? " dialog" : "") + (c.subScene ? " sub-scene" : ""));
        DialogManager::CloseAll();
        Step(2);
        // Inactive objects are searched too: a sub-scene left from the previous row would take a
        // press meant for the quit offer.
        for (auto s : host::GameObject::FindObjectsOfType<SubsceneParent>(true))
            host::DestroyImmediate(s->GameObjectRef());
        TutorialManager::SetIsEndTutorial(c.tutorialCleared);
        // Stays empty in rows without a sub-scene; it is read only for "sub-scene asked", and
        // those rows all create one.
        host::Ref<RecordingSubscene> sub;
        if (c.subScene) sub = host::GameObject::Create("Sub")->AddComponent<RecordingSubscene>();
        if (c.dialogOpen) {
            host::Forget(DialogManager::CreateCommonDialogOk(10, 11));
            StepUntil([] { return DialogManager::GetDialogCount() == 1; });
        }
        const int before = DialogManager::GetDialogCount();
        Press();
        const std::string expected = c.expected;
        if (expected == "dialog closed") {
            EXPECT_EQ(DialogManager::GetDialogCount(), before - 1);
        } else if (expected == "sub-scene asked") {
            EXPECT_EQ(sub->closeRequests, 1);
            EXPECT_EQ(DialogManager::GetDialogCount(), before);
        } else {
            StepUntil([&] { return DialogManager::GetDialogCount() == before + 1; });
            EXPECT_EQ(DialogManager::GetDialogCount(), before + 1);
            EXPECT_EQ(TopTitle(), "Message 1028");
            EXPECT_EQ(DialogManager::TopDialog().As<CommonDialog>()->_buttons.size(), 2u);
        }
    }
}

TEST_F(BackKeyTest, OnTheHomeThePressOffersToQuitAndASecondPressClosesTheOffer) {
    TutorialManager::SetIsEndTutorial(true);
    // A HomeSubscene is a sub-scene as well, yet here the press leads to a quit offer, with a
    // title other than the table's 1028.
    host::GameObject::Create("Home")->AddComponent<HomeSubscene>();
    Press();
    StepUntil([] { return DialogManager::GetDialogCount() == 1; });
    EXPECT_EQ(TopTitle(), "Message 10010");
    ASSERT_EQ(DialogManager::TopDialog().As<CommonDialog>()->_buttons.size(), 2u);
    // The tutorial counts as cleared, so this press goes to the offer itself, now the top dialog.
    Press();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "the offer's close action ran";

    Press();
    StepUntil([] { return DialogManager::GetDialogCount() == 1; });
    DialogManager::TopDialog().As<CommonDialog>()->_buttons[0]->onClick().Invoke();
    EXPECT_TRUE(host::Engine::Instance().IsQuitting()) << "OK quits the game";
}

TEST_F(BackKeyTest, ALaterCopyRemovesItselfAndTheFirstServesEveryScene) {
    auto second = host::GameObject::Create("BackKey2")->AddComponent<AndroidBackKeyControll>();
    Step(2);
    // A reference to a destroyed object reads as false, while the instance from SetUp must remain
    // the registered one.
    EXPECT_FALSE(second);
    EXPECT_EQ(AndroidBackKeyControll::Instance(), keys);
}

}  // namespace
}  // namespace Wamelo::testing
