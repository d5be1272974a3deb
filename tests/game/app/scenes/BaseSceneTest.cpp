/*
 * Drives a BaseScene over a scripted Play store and a small catalog of sub-scene templates.
 * Initialising the scene with a BasesceneArg starts a check for unfinished purchases, and the home
 * follows directly, after a dialog is answered or when a time limit runs out; ResumeCheckState and
 * the current sub-scene show how far this has come. Other tests load sub-scenes by address, hold
 * back a due store review behind a dialog and check the safe area's arithmetic.
 */
#include "game/app/scenes/BaseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/app/scenes/SafeArea.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/room/HomeSubscene.h"
#include "host/engine/Log.h"
#include "host/screen/Screen.h"
#include "tests/game/app/scenes/BaseSceneFixture.h"

namespace Wamelo::testing {
namespace {

namespace B = Pallex::Billing;

TEST_F(BaseSceneFixture, InitializedKeepsItsOwnArgumentAndPointsTheRootsAtTheScene) {
    auto base = MakeBaseScene(std::make_shared<BaseScene::BasesceneArg>(false, true, true));
    ASSERT_TRUE(base->Arg());
    EXPECT_TRUE(base->Arg()->IsShowedMenu);
    EXPECT_EQ(DialogManager::Root(), base->_placeHolder);
    EXPECT_EQ(DecoDataRepository::Instance().SafeAreaParent(), base->_placeHolder->GameObjectRef());
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());

    // Arg() keeps only a BasesceneArg, so an argument of another type leaves it empty.
    struct Other : SceneParent::SceneArg {};
    auto other = MakeBaseScene(std::make_shared<Other>());
    EXPECT_FALSE(other->Arg()) << "another kind of argument never asks for the home";
}

// How the store answers the resumption, and what the player then sees.
struct ResumeCase {
    const char* name;
    std::function<void()> store;                          // before the scene starts
    std::function<void(BaseSceneFixture&)> whileWaiting;  // once the resumption started
    bool homeWithoutDialog;                               // the home comes without any dialog
    std::string dialogTitle;                              // else this dialog is shown
};

TEST_F(BaseSceneFixture, ResumptionOutcomesOnThePlayStore) {
    const std::vector<ResumeCase> cases = {
        {"no purchase", [] {}, nullptr, true, ""},
        {"billing unsupported", [] { Store::ScriptSetup(Store::SetupAnswer::Failure, 3, "No billing."); },
         nullptr, true, ""},
        {"a purchase found and completed", [] { Store::Grant("gems_100"); }, nullptr, false, "Message 10126"},
        {"the list cannot be had", [] {}, [](BaseSceneFixture&) { Store::Hold(true); }, false,
         "Message 10190"},
    };
    bool first = true;
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Store script, billing state and scene roots are static, so the whole fixture is rebuilt
        // between cases; otherwise the granted purchase would still be there in the next one. The
        // first case uses the SetUp that the test framework has already run, and the last is
        // cleaned up by its TearDown.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        UseSubsceneCatalog();
        std::vector<std::string> verified;
        // Takes the place of the purchase verification: it notes the product and finishes at once,
        // so no server is needed.
        BillingManager::SetPurchasedRequestForTests([&](const auto& purchase, auto finish, auto) {
            verified.push_back(purchase->Id().value_or(""));
            finish(purchase);
        });
        // Has to come before MakeBaseScene, which starts the check that reads the store.
        c.store();
        auto base = MakeBaseScene(HomeArg());
        if (c.whileWaiting) {
            // Hold the store's answers once it is set up, then let the listing fail.
            StepUntil([&] { return base->ResumeCheckState() == 1; });
            c.whileWaiting(*this);
            StepUntil([&] { return base->ResumeCheckState() == 2; });
            Step(2);
            // The store's own answers are held, so this failure is what the waiting query gets to
            // hear.
            Store::Send("queryPurchasesFailed", {-1, std::string("gone")});
        }
        // A store that is not set up is waited for up to ten seconds, of wall time as well as of
        // frame time, before nothing counts as pending.
        StepUntilAnswered([&] { return Home(base) || !TopTitle().empty(); });
        if (c.homeWithoutDialog) {
            ASSERT_TRUE(Home(base));
            EXPECT_EQ(DialogManager::GetDialogCount(), 0);
            // The flags are the defaults of HomeArg, handed on from the base scene's argument to
            // the home's own argument type.
            auto arg = std::dynamic_pointer_cast<HomeSubscene::HomeSubsceneArg>(Home(base)->received);
            ASSERT_TRUE(arg);
            EXPECT_TRUE(arg->IsShowedTV);
            EXPECT_TRUE(arg->IsShowedMenu);
            EXPECT_EQ(Home(base)->gameObject().Parent(), base->_homeBGparent);
            EXPECT_FALSE(base->Arg()) << "the home is asked for once";
        } else {
            EXPECT_FALSE(Home(base)) << "no home before the dialog is answered";
            EXPECT_EQ(TopTitle(), c.dialogTitle);
            // A few more frames, to catch a home that would slip in late behind the open dialog.
            Step(5);
            EXPECT_FALSE(Home(base));
        }
        if (c.dialogTitle == "Message 10126") {
            // Comparing the whole list also fails if the same purchase were verified twice.
            EXPECT_EQ(verified, std::vector<std::string>{"gems_100"});
            auto top = DialogManager::TopDialog().As<CommonDialog>();
            top->_buttons[0]->onClick().Invoke();
            StepUntil([&] { return bool(Home(base)); });
            EXPECT_TRUE(Home(base)) << "confirming the purchase shows the home";
            EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        }
        if (c.dialogTitle == "Message 10190") {
            bool errorLogged = false;
            for (const auto& line : host::Log::Capture(host::LogLevel::Error))
                errorLogged |= line.rfind("Resume Error", 0) == 0;
            EXPECT_TRUE(errorLogged);
        }
    }
}

TEST_F(BaseSceneFixture, TheHomeComesNoSoonerThanFifteenFramesAfterInitialized) {
    UseSubsceneCatalog();
    auto base = MakeBaseScene(HomeArg());
    int frames = 0;
    // Counts frames up to check state 2, not up to the home's arrival. The bound of 100 turns a
    // check that never gets there into a failed expectation instead of an endless loop.
    while (base->ResumeCheckState() < 2 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, BaseScene::InitializeDelayFrames);
    // With a delay of 15 frames, counts from 15 to 20 pass.
    EXPECT_LE(frames, BaseScene::InitializeDelayFrames + 5);
}

TEST_F(BaseSceneFixture, AResumptionNobodyAnswersShowsTheHomeAfterAMinuteAndALaterCompletionItsDialog) {
    UseSubsceneCatalog();
    Store::Grant("gems_100");
    std::function<void()> finishLater;
    BillingManager::SetPurchasedRequestForTests([&](const auto& purchase, auto finish, auto) {
        // Keeps the completion instead of calling it, with copies of both values so that it can
        // run after this callback has returned. Once filled, it also signals that the verification
        // was reached.
        finishLater = [purchase, finish] { finish(purchase); };
    });
    auto base = MakeBaseScene(HomeArg());
    StepUntil([&] { return bool(finishLater); });
    ASSERT_TRUE(finishLater) << "the purchase reached the verification";
    const double started = host::Clock::RealtimeSinceStartup();
    // At 1/64 s a frame, 5000 frames are about 78 s, enough for the minute; the default limit of
    // 300 would give up after about 5 s.
    StepUntil([&] { return bool(Home(base)); }, 5000);
    ASSERT_TRUE(Home(base));
    // The clock is read only after the purchase reached the verification, when the limit may
    // already be running, hence the second of slack.
    EXPECT_GE(host::Clock::RealtimeSinceStartup() - started, BaseScene::ResumeAnswerLimitSeconds - 1.0);
    bool warned = false;
    for (const auto& line : Logged(Pallex::LogLevel::Warn))
        warned |= line.find("60 seconds") != std::string::npos;
    EXPECT_TRUE(warned);

    // Held for comparison: after the late completion the current sub-scene must be this very
    // object, not a new home that looks the same.
    const auto home = Home(base);
    finishLater();
    StepUntil([&] { return !TopTitle().empty(); });
    EXPECT_EQ(TopTitle(), "Message 10126");
    DialogManager::TopDialog().As<CommonDialog>()->_buttons[0]->onClick().Invoke();
    Step(3);
    EXPECT_EQ(Home(base), home) << "the home is not loaded twice";
}

TEST_F(BaseSceneFixture, OneSubSceneAtATimeAndTheTwoFailureLines) {
    UseSubsceneCatalog();
    // Without an argument the scene asks for no home itself, so the loads below are the only ones.
    auto base = MakeBaseScene(nullptr);
    // Both loads are started before a frame runs, so the second overtakes the first while that is
    // still pending.
    base->LoadSubScene("Subscene/Other", nullptr);
    base->LoadSubScene(BaseScene::HomeSubsceneAddress, nullptr);
    StepUntil([&] { return bool(base->CurrentSubScene()); });
    Step(3);
    EXPECT_TRUE(Home(base));
    // OtherSubscene derives from RecordingSubscene, so Home() would accept either; this line tells
    // them apart.
    EXPECT_FALSE(base->CurrentSubScene().As<OtherSubscene>());
    EXPECT_EQ(host::GameObject::FindObjectsOfType<SubsceneParent>().size(), 1u) << "only the last load lands";
    EXPECT_EQ(Home(base)->GetBaseScene(), base);
    EXPECT_TRUE(BaseScene::IsSubscene<RecordingSubscene>());
    EXPECT_FALSE(BaseScene::IsSubscene<OtherSubscene>());

    host::Log::ClearCapture();
    // The template exists but carries no sub-scene component: the old sub-scene goes and none
    // takes its place. The address "Subscene/Missing" below is not in the catalog at all and ends
    // in the other error line.
    base->LoadSubScene("Subscene/Plain", nullptr);
    Step(5);
    EXPECT_FALSE(base->CurrentSubScene());
    EXPECT_TRUE(host::GameObject::FindObjectsOfType<SubsceneParent>().empty()) << "the home was destroyed";
    base->LoadSubScene("Subscene/Missing", nullptr);
    Step(5);
    const auto errors = host::Log::Capture(host::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "LoadSubScene: Cannot find SubsceneParent component"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "AssetLoadingFailure"), errors.end());
    EXPECT_TRUE(LoadingScreen::Instance()->IsActive()) << "the overlay stays on after a failure";
}

TEST_F(BaseSceneFixture, ADueReviewWaitsUntilNoDialogIsOpen) {
    auto base = MakeBaseScene(nullptr);
    auto review = StoreReviewManager::Instance();
    // The flag serves as the probe: it stays set while the review is waiting and drops once the
    // review has been dealt with, when today's date is saved as well.
    review->ReviewActive = true;
    auto open = DialogManager::CreateCommonDialogOk(10, 11);
    StepUntil([] { return DialogManager::GetDialogCount() == 1; });
    Step(3);
    EXPECT_TRUE(review->ReviewActive) << "no review over a dialog";
    DialogManager::Close(nullptr);
    Step(2);
    EXPECT_FALSE(review->ReviewActive);
    EXPECT_EQ(SaveDataManager::LoadString(SaveDataManager::SaveId::STR_REVIEW_DATE),
              StoreReviewManager::FormatDate(StoreReviewManager::Today()));
}

TEST_F(BaseSceneFixture, SafeAreaInsetsFollowTheScreensSafeAreaByTheWidthRatio) {
    auto canvas = host::GameObject::Create("Canvas");
    // A canvas 540 wide on a screen 1080 wide gives a ratio of 0.5 between screen pixels and
    // canvas units.
    host::RectTransform::Of(canvas)->SetSizeDelta({540, 960});
    auto panel = host::GameObject::Create("Safe");
    panel->SetParent(canvas);
    auto rect = host::RectTransform::Of(panel);
    rect->Stretch();
    auto safe = panel->AddComponent<SafeArea>();
    host::Screen::SetResolution(1080, 1920);
    safe->CheckSafeArea();
    EXPECT_EQ(rect->offsetMin(), (host::Vector2{0, 0})) << "no cut-outs";
    EXPECT_EQ(rect->offsetMax(), (host::Vector2{0, 0}));

    // The area leaves 60 pixels free below and 1920 - 60 - 1760 = 100 above. Halved, these are 30
    // and 50; the upper one is negative because offsetMax counts inwards from the top edge.
    host::Screen::SetSafeArea(host::Rect(0, 60, 1080, 1760));
    safe->CheckSafeArea();
    EXPECT_EQ(rect->offsetMin(), (host::Vector2{0, 30}));
    EXPECT_EQ(rect->offsetMax(), (host::Vector2{0, -50}));

    host::Log::ClearCapture();
    // This object has no canvas above it, so there is no width to scale by; the check must end in
    // a warning.
    auto loose = host::GameObject::Create("Loose")->AddComponent<SafeArea>();
    loose->CheckSafeArea();
    const auto warnings = host::Log::Capture(host::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "CheckSafeArea: no canvas or safearea"),
              warnings.end());
    // Resolution and safe area are global to the process and would carry over into later tests.
    host::Screen::ResetForTests();
}

}  // namespace
}  // namespace Wamelo::testing
