// The journey controller against the local server: every departure answer, the success tail
// with and without the skip ticket, the skip during a journey, the homecoming and the result
// turned into the animation and the result dialog.
#include <memory>

#include "game/journey/travel/ConfirmSkipTicketUseDialog.h"
#include "game/journey/travel/TravelDepartDialog.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

using Wamelo::TravelDepartController;
using Wamelo::TravelDepartDialog;
using Wamelo::TravelResultAnim;
using Wamelo::TravelResultDialog;

// Runs the tests with the controller bound to the button and the countdown. A departure runs as a
// task kept in LastDeparture, which the helpers use to tell when it is over.
class TravelControllerTest : public JourneyFixture {
protected:
    void SetUp() override {
        // The base has to go first: it logs the player in and creates the button, countdown and
        // controller that EnterHome joins.
        JourneyFixture::SetUp();
        EnterHome();
    }
    void Finish() {
        // A departure must have been started before this is called, or there is no task to wait
        // for.
        ASSERT_TRUE(controller->LastDeparture());
        ASSERT_TRUE(RunFramesUntil([this] { return controller->LastDeparture()->IsCompleted(); }));
    }
    // The common dialog a departure answer shows: its text, after which it is tapped.
    std::string ErrorShown() {
        // Also stops when the departure ends without a dialog, so that case gives an empty text.
        // The result is the title's id and the text, as in "10264 m10265".
        RunFramesUntil([this] { return static_cast<bool>(Top()) || controller->LastDeparture()->IsCompleted(); });
        host::Engine::Instance().Run(1);
        auto dialog = Top();
        if (!dialog) return "";
        const std::string text = std::to_string(TitleOf(dialog)) + " " + TextOf(dialog);
        dialog->OnClickOK();
        return text;
    }
    template <class T>
    host::Ref<T> Await() {
        RunFramesUntil([] { return static_cast<bool>(Find<T>()); });
        return Find<T>();
    }
};

TEST_F(TravelControllerTest, EveryDepartureAnswerEndsWithItsDialogAndAButtonThatWorks) {
    struct Case {
        const char* name;
        int code;  // 0: the server's own answer
        int status;
        std::string shown;
        const char* log;
        TravelState state;
    };
    // The order matters: the last case leaves the state at Traveling, while the others end at
    // Athome, where the next one begins. A null log means that no message is looked for.
    const Case cases[] = {
        {"not owned", 3, 200, "10264 m10265", "所有していないアイテムが指定されています", TravelState::Athome},
        {"no ticket", 4, 200, "10264 m10266", "スキップチケットを所持していません", TravelState::Athome},
        {"ended event", 5, 200, "10264 m10267", "アイテムの使用期限がきれています", TravelState::Athome},
        {"an HTTP error", 0, 500, "", nullptr, TravelState::Athome},
        {"already travelling", 2, 200, "10264 m10268", "既に旅行中です", TravelState::Traveling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status != 200)
            server_->Control().QueueAnswer("/zell/go", c.status, R"({"code":500,"message":"broken"})");
        else
            server_->Control().QueueResultCode("/zell/go", c.code);
        button->Redraw(false);
        controller->GotoTravel({}, {1}, false);
        if (c.status == 200) {
            EXPECT_EQ(ErrorShown(), c.shown);
        } else {
            // The server error's own dialog, answered; nothing of the journey's.
            ASSERT_TRUE(RunFramesUntil([] { return static_cast<bool>(Top()); }));
            Top()->OnClickOK();
        }
        // Comes after the dialog was answered, so the state and the button are read when the
        // departure is over.
        Finish();
        if (c.log) {
            EXPECT_TRUE(Logged(Pallex::LogLevel::Error, c.log));
        }
        EXPECT_EQ(TravelController::TravelState(), c.state);
        if (c.state == TravelState::Athome) {
            EXPECT_TRUE(button->Button()->IsInteractable());
        }
    }
}

TEST_F(TravelControllerTest, ADepartureStartsTheCountdownAndTheDepartureAnimationThenTheFaceChanges) {
    // The first list is the baggage and the second the features; the result test below gets them
    // back as BaggageItem and FeatureItems.
    controller->GotoTravel({1}, {2, 1}, false);
    Finish();
    EXPECT_EQ(TravelController::TravelState(), TravelState::Traveling);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Zell);
    ASSERT_TRUE(APIServer::UserDataDiff());
    // The countdown must run to the comeback time in the answer's data diff, so the diff is
    // asserted before it is read.
    EXPECT_EQ(countdown->TargetTime(), TravelTimeManager::GetComebackTimeFromDataDiff());
    auto anim = Await<Wamelo::GotoTravelAnim>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->gameObject().Parent().Get(), animParent.Get());
    // The controller's state changes first and the button's face follows later, so the face has to
    // be waited for.
    ASSERT_TRUE(RunFramesUntil([this] { return button->State().Value() == TravelState::Traveling; }));
    // The animation ends by itself.
    ASSERT_TRUE(RunFramesUntil([] { return !Find<Wamelo::GotoTravelAnim>(); }));
}

TEST_F(TravelControllerTest, ADepartureWithTheTicketPlaysTheSkipAnimationAndComesBackAtOnce) {
    controller->GotoTravel({}, {}, true);
    Finish();
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait) << "no countdown";
    EXPECT_FALSE(Find<Wamelo::GotoTravelAnim>());
    auto anim = Await<Wamelo::SkipticketUseAnim>();
    ASSERT_TRUE(anim);
    // Skip runs the end action at once, and that action brings the state to Return: no frame
    // passes before the two checks.
    anim->Skip();
    EXPECT_EQ(TravelController::TravelState(), TravelState::Return);
    EXPECT_EQ(button->State().Value(), TravelState::Return);
}

TEST_F(TravelControllerTest, TheSkipTicketDuringAJourneyEndsItThroughTheConfirmation) {
    controller->GotoTravel({}, {}, false);
    Finish();
    // The tap's meaning depends on the button's own state, so it must already be Traveling for the
    // tap to offer the skip.
    ASSERT_TRUE(RunFramesUntil([this] { return button->State().Value() == TravelState::Traveling; }));
    button->OnClickTravelButton();
    auto confirm = Await<Wamelo::ConfirmSkipTicketUseDialog>();
    ASSERT_TRUE(confirm);
    Frames(1);
    EXPECT_EQ(confirm->_tikectCount->text(), "×3");
    confirm->OnClickOK();
    ASSERT_TRUE(RunFramesUntil([] { return !Find<Wamelo::ConfirmSkipTicketUseDialog>(); }));
    auto anim = Await<Wamelo::SkipticketUseAnim>();
    ASSERT_TRUE(anim);
    // The comeback time is already cleared while the animation plays; the state turns to Return
    // only later.
    EXPECT_EQ(button->TargetTime().Value(), TravelTimeManager::MinDate());
    ASSERT_TRUE(RunFramesUntil([] { return TravelController::TravelState() == TravelState::Return; }));
    EXPECT_EQ(button->State().Value(), TravelState::Return);

    // Skipping again finds no journey on the server's side: the result is fetched instead.
    Wamelo::BaseScene::_isOnClick = false;
    RunFramesUntil([this] { return !button->IsProc(); });
    // An answer of 2 to the skip means that there is no journey to skip, and the controller must
    // then turn to the result request.
    server_->Control().QueueResultCode("/zell/skip", 2);
    controller->OnTapSkipTicketUse();
    ASSERT_TRUE(RunFramesUntil([this] { return Requests("/zell/result") > 0; }));
}

TEST_F(TravelControllerTest, TheResultRevealsTheRewardsAndOpensTheResultDialogWithThePhoto) {
    // The destination is set before the departure so that this journey takes it; the photo's 101
    // below proves it.
    server_->Control().SetNextDestination(101);
    controller->GotoTravel({1}, {2}, true);
    Finish();
    Await<Wamelo::SkipticketUseAnim>()->Skip();
    // Set after the departure but before the tap that asks for the result, which hands these
    // rewards out.
    server_->Control().SetNextRewards({{4, 1, 1}, {3, 1, 1}, {7, 7, 20}});
    button->OnClickTravelButton();
    auto anim = Await<TravelResultAnim>();
    ASSERT_TRUE(anim);
    // One reward of category 4 among the three is enough for state 4, whatever the others are.
    EXPECT_EQ(anim->AnimState, 4) << "a gourmet reward is the rare reveal";
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
    anim->OnScreenTap();
    anim->OnScreenTap();
    EXPECT_EQ(anim->m_animator->TriggerLog().back(), "GachaOpenRare");
    anim->OnEndedAnim();
    auto dialog = Await<TravelResultDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);
    EXPECT_EQ(button->State().Value(), TravelState::Athome);
    // The server's rewards are given as category, id and count, the view data as id, count and
    // category: {7, 7, 20} becomes {7, 20, 7}.
    EXPECT_EQ(dialog->Rewards(), (std::vector<TravelResultDialog::RewardItemViewData>{{1, 1, 4}, {1, 1, 3}, {7, 20, 7}}));
    EXPECT_EQ(dialog->FeatureItems(), std::vector<std::int32_t>{2});
    EXPECT_EQ(dialog->BaggageItem(), 1);
    ASSERT_TRUE(dialog->Photo());
    EXPECT_EQ(dialog->Photo()->ZellDestinationId, 101);
    EXPECT_EQ(dialog->Photo()->Id, APIServer::UserPhoto->Id());
    // The dialog's pictures and photo come in before it closes.
    ASSERT_TRUE(RunFramesUntil([&] {
        // A task that is not valid was never started, so it counts as ended; waiting for it to
        // complete would not finish.
        const auto ended = [](const host::Task<void>& task) { return !task.IsValid() || task.IsCompleted(); };
        return ended(dialog->Creating()) && ended(dialog->BaggageLoading()) && ended(dialog->RewardsLoading()) && ended(dialog->FeaturesLoading()) &&
               !dialog->_photoPanel->TravelPhoto()->IsComposing();
    }));

    dialog->OnClickCloseButton();
    ASSERT_TRUE(RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; }));
    EXPECT_EQ(button->State().Value(), TravelState::Athome);
}

TEST_F(TravelControllerTest, OkInTheDepartureDialogSavesThePackedItemsBeforeTheServerAnswers) {
    // The departure is made to fail with code 3, so the saved items cannot depend on a successful
    // answer.
    server_->Control().QueueResultCode("/zell/go", 3);
    controller->CreateTravelDepartDialog();
    auto dialog = Await<TravelDepartDialog>();
    ASSERT_TRUE(dialog);
    Frames(1);
    EXPECT_EQ(dialog->_ticketCount->text(), "×3");
    auto depart = dialog->gameObject().GetComponent<TravelDepartController>();
    depart->SetFeatureItem({1, 0, 2});
    depart->SetFeatureItem();
    // The two calls close the gap and order the places: {1, 0, 2} comes out as {2, 1, 0}, which is
    // also what gets saved.
    EXPECT_EQ(depart->FeatureItem(), (std::vector<std::int32_t>{2, 1, 0}));
    dialog->OnClickOK();
    // No frame has run since the tap, so the save must happen within OnClickOK. The default is
    // null, so a missing save stops the test at the assertion.
    const auto saved = Wamelo::SaveDataManager::Load<std::shared_ptr<Wamelo::TravelDepartItem>>(
        Wamelo::SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved->FeatureItem(), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(saved->BaggageItem(), 0);
    EXPECT_EQ(ErrorShown(), "10264 m10265");
    Finish();
    EXPECT_TRUE(button->Button()->IsInteractable());
}

}  // namespace
}  // namespace devtest
