// A server that takes a request and never answers, met on the home's road under a short time
// limit: the home status of the home's entry, the shop's product list and a departure. The
// screen stays usable, and once the server answers again the next call goes through.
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
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/player/ScriptedPlayer.h"
#include "host/settings/Settings.h"
#include "host/ui/Selectable.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kTimeLimit = "1500";
constexpr const char* kGo = "BaseScene/SafeArea/GotoTravelButton";
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";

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
    // its time limit ran out on the client. The stall is then lifted: the held request ends
    // unanswered and later ones are answered.
    void StallUntil(const std::string& path, const std::function<void()>& act,
                    const std::function<bool()>& ended) {
        Control().HoldAnswers(path);
        act();
        // The request is logged once answered; a held one only counts as held.
        ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }, 30)) << path;
        ASSERT_TRUE(Until(ended, 30)) << path << ": the stalled call never ended\n" << output.str();
        EXPECT_EQ(Control().HeldCount(), 1u) << "the server never answered";
        Control().DropHeld();
    }
    // Away to the other menu and back: the home is entered again. The menu's toggle holds
    // the one-action guard a moment after the last tap, and may still be open.
    void EnterHomeAgain() {
        const std::string menu = std::string(kMenu) + "/MenuContent";
        Step("wait 1\n");
        if (!host::ScriptedPlayer::IsVisible(menu))
            Step("tap " + std::string(kMenu) + "/HamburgerButton\nwaitfor " + menu + " visible 5\nwait 1\n");
        Step("tap " + menu +
             "/OtherButton\n"
             "waitfor BaseScene/PlaceHolder/OtherSubscene visible 30\n"
             "wait 1\n"
             "back\n"
             "waitfor BaseScene/HomeBG/HomeSubscene visible 30\n");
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

// The shop's first tab asks for its products and the server never answers: the showing fails
// within the time limit, the dialog stays usable, and the next showing of the tab shows them.
TEST_F(StallRoadTest, AStalledShopListLeavesTheShopUsableAndItsNextShowingShowsTheProducts) {
    const std::string shop = "BaseScene/PlaceHolder/ShopDialog/Window";
    const std::string firstTile = shop + "/Contents/View0/Layout/Product1";
    const auto failedShowing = [] {
        for (const auto& line : host::Log::Capture(host::LogLevel::Error))
            if (line.find("ShopContentsView: the products cannot be shown") != std::string::npos) return true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(StallUntil(
        "/exchange_shop/products",
        [&] { Step("tap BaseScene/SafeArea/MainHeader/ShopButton\nwaitfor dialog ShopDialog 10\n"); },
        failedShowing));
    const auto shown = [&] {
        return host::ScriptedPlayer::Exists(firstTile) && host::ScriptedPlayer::IsVisible(firstTile);
    };
    EXPECT_FALSE(shown()) << "nothing was shown";

    // Another tab and back: the first one is shown again, and this time the server answers.
    const int before = Requests("/exchange_shop/products");
    Step("wait 0.5\ntap " + shop + "/Tabs/Tab2\nwait 0.5\ntap " + shop + "/Tabs/Tab0\n");
    ASSERT_TRUE(Until(shown, 30)) << output.str();
    EXPECT_GT(Requests("/exchange_shop/products"), before);
    Step("back\nwaitfor BaseScene/PlaceHolder/ShopDialog gone 10\n");
    EXPECT_TRUE(Until(GoUsable, 10));
}

// The departure is sent and the server never answers: the go button is given back within the
// time limit, and the next departure goes.
TEST_F(StallRoadTest, AStalledDepartureGivesTheGoButtonBackAndTheNextDepartureGoes) {
    ASSERT_TRUE(Until(GoUsable, 10));
    const auto depart = [&] {
        Step("tap " + std::string(kGo) +
             "\n"
             "waitfor dialog TravelDepartDialog 10\n"
             "tap BaseScene/PlaceHolder/TravelDepartDialog/Window/OkButton\n");
    };
    const auto departureEnded = [] {
        const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
        const auto* departure =
            home && home->_travelController ? home->_travelController->LastDeparture() : nullptr;
        return departure && departure->IsCompleted();
    };
    ASSERT_NO_FATAL_FAILURE(StallUntil("/zell/go", depart, departureEnded));
    EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);
    ASSERT_TRUE(Until(GoUsable, 10)) << "the go button is given back\n" << output.str();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);

    depart();
    ASSERT_TRUE(Until([] { return TravelController::TravelState() == TravelState::Traveling; }, 30))
        << output.str();
    EXPECT_EQ(Requests("/zell/go"), 2) << "the dropped departure and the answered one, nothing more";
}

}  // namespace
}  // namespace Wamelo
