// A server that takes a request and never answers, met on the home's road: the home status of
// the home's entry, the shop's stock call and the journey's departure, each stalled in turn
// under a short time limit. The screen stays usable, and once the server answers again the
// next entry or call goes through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/shop/ShopDialog.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/player/ScriptedPlayer.h"
#include "host/settings/Settings.h"
#include "host/ui/Button.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kTimeLimit = "1500";
constexpr const char* kGo = "BaseScene/SafeArea/GotoTravelButton";
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kShop = "BaseScene/PlaceHolder/ShopDialog/Window";

class StallRoadTest : public testing::RoadFixture {
protected:
    void Configure(Road::Options&) override {
        host::Settings::Override("WAMELO_HTTP_TIMEOUT_MS", kTimeLimit);
    }
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_NO_FATAL_FAILURE(Step("waitfor BaseScene/SafeArea/MainHeader visible 60\n"));
    }
    void TearDown() override {
        RoadFixture::TearDown();
        host::Settings::ClearOverride("WAMELO_HTTP_TIMEOUT_MS");
    }
    devserver::Controls& Control() { return session->Server().Control(); }
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    double UntilStep() const override { return 0.1; }

    // The path is stalled until the condition holds: the request reached the server and then
    // its time limit ran out on the client. The stall is then lifted.
    void StallUntil(const std::string& path, const std::function<void()>& act,
                    const std::function<bool()>& ended) {
        Control().HoldAnswers(path);
        const int before = Requests(path);
        act();
        ASSERT_TRUE(Until([&] { return Requests(path) > before && Control().HeldCount() == 1; }, 30)) << path;
        ASSERT_TRUE(Until(ended, 30)) << path << ": the stalled call never ended\n" << output.str();
        EXPECT_EQ(Control().HeldCount(), 1u) << "the server never answered";
        Control().DropHeld();
    }
    // Away to the other menu and back: the home is entered again.
    void EnterHomeAgain() {
        Step("tap " + std::string(kMenu) +
             "/HamburgerButton\n"
             "waitfor " +
             kMenu +
             "/MenuContent visible 5\n"
             "wait 1\n"
             "tap " +
             kMenu +
             "/MenuContent/OtherButton\n"
             "waitfor BaseScene/PlaceHolder/OtherSubscene visible 30\n"
             "wait 1\n"
             "back\n"
             "waitfor BaseScene/HomeBG/HomeSubscene visible 30\n");
    }
    // Whether an Error line about the call's time limit names `who`.
    static bool Logged(const std::string& who) {
        for (const auto& line : host::Log::Capture(host::LogLevel::Error))
            if (line.find(who) != std::string::npos &&
                line.find(std::string("time limit of ") + kTimeLimit) != std::string::npos)
                return true;
        return false;
    }
    static bool EntryEnded() {
        const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
        return home && home->EntryStep() && home->EntryStep()->IsCompleted();
    }
    static bool GoUsable() {
        const auto go = host::ScriptedPlayer::Find(kGo);
        const auto button = go ? go->GetComponent<host::Button>() : host::Ref<host::Button>();
        return button && go->ActiveInHierarchy() && button->IsInteractable();
    }
    // The go button's departure dialog, and its OK.
    void Depart() {
        Step("tap " + std::string(kGo) +
             "\n"
             "waitfor dialog TravelDepartDialog 10\n"
             "wait 0.5\n"
             "tap BaseScene/PlaceHolder/TravelDepartDialog/Window/OkButton\n");
    }
};

TEST_F(StallRoadTest, AStalledHomeStatusEndsTheEntryAndTheNextEntryAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(StallUntil(
        "/home/status", [&] { EnterHomeAgain(); }, EntryEnded));
    ASSERT_TRUE(Until(GoUsable, 10)) << "the go button is usable";
    Step(
        "expect dialogs\n"
        "tap " +
        std::string(kGo) +
        "\n"
        "waitfor dialog TravelDepartDialog 10\n"
        "back\n"
        "waitfor BaseScene/PlaceHolder/TravelDepartDialog gone 10\n"
        "wait 1\n"
        "tap BaseScene/SafeArea/MainHeader/ShopButton\n"
        "waitfor dialog ShopDialog 10\n"
        "back\n"
        "waitfor BaseScene/PlaceHolder/ShopDialog gone 10\n");

    const int before = Requests("/home/status");
    EnterHomeAgain();
    ASSERT_TRUE(Until(EntryEnded, 30));
    EXPECT_GT(Requests("/home/status"), before) << "the next entry asked again";
    EXPECT_TRUE(Until(GoUsable, 10));
}

TEST_F(StallRoadTest, AStalledShopCallLeavesTheShopUsableAndTheNextShowingSucceeds) {
    const std::string tile = std::string(kShop) + "/Contents/View2/Layout/Product1";
    const auto placed = [&] {
        return host::ScriptedPlayer::Exists(tile) && host::ScriptedPlayer::Find(tile)->ActiveInHierarchy();
    };
    ASSERT_NO_FATAL_FAILURE(StallUntil(
        "/exchange_shop/products",
        [&] {
            Step(
                "tap BaseScene/SafeArea/MainHeader/ShopButton\n"
                "waitfor dialog ShopDialog 10\n"
                "tap " +
                std::string(kShop) + "/Tabs/Tab2\n");
        },
        [] { return Logged("ShopContentsView"); }));
    EXPECT_FALSE(placed());
    Step(
        "expect dialogs ShopDialog\n"
        "tap " +
        std::string(kShop) +
        "/Tabs/Tab0\n"
        "wait 0.5\n"
        "tap " +
        std::string(kShop) + "/Tabs/Tab2\n");
    EXPECT_TRUE(Until(placed, 30)) << "the next showing asked again and placed the products";
}

TEST_F(StallRoadTest, AStalledDepartureGivesTheGoButtonBackAndTheNextDepartureGoes) {
    ASSERT_TRUE(Until(GoUsable, 10));
    ASSERT_NO_FATAL_FAILURE(StallUntil(
        "/zell/go", [&] { Depart(); },
        [] { return Logged("GotoTravel") && DialogManager::GetDialogCount() == 0 && GoUsable(); }));
    EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);

    const int before = Requests("/zell/go");
    Depart();
    EXPECT_TRUE(Until([] { return TravelController::TravelState() == TravelState::Traveling; }, 30))
        << output.str();
    EXPECT_EQ(Requests("/zell/go"), before + 1);
}

}  // namespace
}  // namespace Wamelo
