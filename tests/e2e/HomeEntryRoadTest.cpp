// A returning player's home entry, played in this process against the local game server on
// the manual clock: the home's requests in order, today's login bonus, then the day's pop-ups
// one after another, the TV dialog's information page, the base scene laid out on the screen
// with the home's own TV button, the forced news page shown once per device, and the back
// key's quit offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"
#include "host/screen/Screen.h"
#include "host/ui/RectTransform.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

class HomeEntryRoadTest : public testing::RoadFixture {
protected:
    // Until looks at its condition every tenth of a second of the game's time.
    double UntilStep() const override { return 0.1; }
    // The home's entry sequence has run to its end.
    static bool EntryDone() {
        const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
        return home && home->EntryStep() && home->EntryStep()->IsCompleted();
    }
    // The picture name of each announcement on the stack, bottom first, and of the one shown.
    static std::vector<std::string> Announcements(bool shownOnly) {
        std::vector<std::string> names;
        for (const auto& d : DialogManager::DisplayedDialogs()) {
            auto* a = dynamic_cast<AnnounceDialog*>(d.Get());
            if (!a || (shownOnly && !a->gameObject().ActiveSelf())) continue;
            const auto& sprite = a->_image ? a->_image->sprite() : nullptr;
            std::string name = sprite && sprite->texture() ? sprite->texture()->name() : "?";
            const std::string prefix = "Sprites/HomePopup/";
            if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
            names.push_back(name);
        }
        return names;
    }
    static std::string Shown() {
        const auto shown = Announcements(true);
        return shown.size() == 1 ? shown.front() : std::string();
    }
    static bool Open(const std::string& type) {
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (d && d->TypeName() == type) return true;
        return false;
    }
    static std::vector<std::string> PageLoads() {
        std::vector<std::string> loads;
        for (const auto& view : host::android::WebViewBridge::WebViews())
            for (const auto& load : view.loads) loads.push_back(load.url);
        return loads;
    }
    // The program killed and started again; the title's start leads to the home.
    void RestartToHome() {
        ASSERT_EQ(session->Restart(), "");
        ASSERT_EQ(Play(ReturningStartScript("start again")), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(Until(EntryDone, 60));
    }
};

TEST_F(HomeEntryRoadTest, PopUpsOneAfterAnotherTheTVsNewsTheForcedNewsOnceAndTheQuitOffer) {
    ASSERT_EQ(session->Start(), "");
    // A returning player: the first-run tutorial was cleared before this start.
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    ASSERT_TRUE(Until(EntryDone, 60));

    // Today's login bonus comes first, alone; its reward's close goes on to the pop-ups.
    ASSERT_TRUE(Until([] { return Open("LoginBonusDialog"); })) << output.str();
    EXPECT_TRUE(Announcements(false).empty());
    // The dialog receives the bonus as it opens.
    ASSERT_TRUE(Until([&] { return Requested("/login_bonus/receive"); }));
    // The home's requests after the login, in order: its status, the achievement report, and
    // the bonus received as its dialog opens (the header asks for the status again on its own).
    std::vector<std::string> home;
    bool loggedIn = false;
    for (const auto& r : session->Server().Control().Requests()) {
        if (r.Path == "/account/login") {
            loggedIn = true;
            home.clear();
            continue;
        }
        if (!loggedIn) continue;
        if (r.Path == "/home/status" && std::find(home.begin(), home.end(), "GET /home/status") != home.end()) continue;
        home.push_back(r.Method + " " + r.Path);
    }
    EXPECT_THAT(home, ::testing::ElementsAre("GET /home/status", "POST /achievement/unlock", "POST /login_bonus/receive"));
    ASSERT_TRUE(TakeLoginBonus()) << output.str();

    // The sample's three pop-ups open on this date: the first shown on top of the other two.
    ASSERT_TRUE(Until([] { return Announcements(false).size() == 3 && !Shown().empty(); })) << output.str();
    EXPECT_THAT(Announcements(false), ::testing::ElementsAre("new_room_EN", "2_EN", "spring_EN"));
    EXPECT_EQ(Shown(), "spring_EN");
    // Each close shows the next, in master order.
    for (const std::string next : {"2_EN", "new_room_EN"}) {
        SCOPED_TRACE(next);
        ASSERT_EQ(Play("# step: pop-ups\nwait 0.5\ntap text Yes\n"), Road::kOnBaseScene) << output.str();
        EXPECT_TRUE(Until([&] { return Shown() == next; }));
    }
    ASSERT_EQ(Play("wait 0.5\ntap text Yes\n"), Road::kOnBaseScene) << output.str();
    EXPECT_TRUE(Until([] { return Announcements(false).empty(); }));
    EXPECT_TRUE(Until([] { return DialogManager::GetDialogCount() == 0; }));
    EXPECT_FALSE(Open("InfoDialog")) << "no forced news while the server names none";

    // The TV dialog's information page.
    ASSERT_EQ(Play("# step: TV news\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 60\n"
                   "wait 1\n"
                   "tap BaseScene/SafeArea/MainFooter/CMButton\n"
                   "waitfor dialog TVDialog 10\n"
                   "wait 0.5\n"
                   "tap BaseScene/PlaceHolder/TVDialog/Window/InfoButton\n"
                   "waitfor dialog InfoDialog 10\n"
                   "wait 1\n"),
              Road::kOnBaseScene)
        << output.str();
    EXPECT_THAT(PageLoads(), ::testing::Contains(session->Server().WebBaseUrl() + "/information/"));
    ASSERT_EQ(Play("back\n"
                   "waitfor dialog TVDialog 10\n"
                   "back\n"
                   "wait 1\n"
                   "expect dialogs\n"),
              Road::kOnBaseScene)
        << output.str();

    // The base scene fills the screen: the header along its top edge, the footer along its
    // bottom, and the home's own TV button on it, which opens the TV dialog too.
    const auto edge = [](const char* path) {
        const auto object = host::ScriptedPlayer::Find(path);
        return object ? host::RectTransform::Of(object)->ScreenRect() : host::Rect();
    };
    EXPECT_FLOAT_EQ(edge("BaseScene").width, static_cast<float>(host::Screen::width()));
    EXPECT_FLOAT_EQ(edge("BaseScene").height, static_cast<float>(host::Screen::height()));
    EXPECT_FLOAT_EQ(edge("BaseScene/SafeArea/MainHeader").yMax(), static_cast<float>(host::Screen::height()));
    EXPECT_FLOAT_EQ(edge("BaseScene/SafeArea/MainFooter").yMin(), 0.0f);
    ASSERT_EQ(Play("# step: the home's TV button\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 10\n"
                   "expect visible BaseScene/SafeArea/MainFooter\n"
                   "expect visible BaseScene/SafeArea/GotoTravelButton\n"
                   "expect visible BaseScene/HomeBG/HomeSubscene/TVButton\n"
                   "tap BaseScene/HomeBG/HomeSubscene/TVButton\n"
                   "waitfor dialog TVDialog 10\n"
                   "wait 0.5\n"
                   "back\n"
                   "wait 1\n"
                   "expect dialogs\n"),
              Road::kOnBaseScene)
        << output.str();

    // The server forces news 7: the next entry opens it once; the day's pop-ups are not shown again.
    session->Server().Control().SetForceNews(7);
    RestartToHome();
    ASSERT_TRUE(Until([] { return Open("InfoDialog"); })) << output.str();
    ASSERT_EQ(Play("wait 1\n"), Road::kOnBaseScene);
    EXPECT_THAT(PageLoads(), ::testing::Contains(session->Server().WebBaseUrl() + "/information/detail/7"));
    EXPECT_EQ(host::Preferences::GetInt("INT_FORCE_NEWS", 0), 7);
    EXPECT_TRUE(Announcements(false).empty()) << "already shown today";
    ASSERT_EQ(Play("back\nwait 1\nexpect dialogs\n"), Road::kOnBaseScene) << output.str();

    RestartToHome();
    ASSERT_EQ(Play("wait 3\nexpect dialogs\n"), Road::kOnBaseScene) << output.str();

    // The back key on the home with nothing open offers to quit; its second button only closes it.
    ASSERT_EQ(Play("# step: quit offer\n"
                   "back\n"
                   "waitfor dialog CommonDialog 5\n"
                   "expect dialogs CommonDialog\n"),
              Road::kOnBaseScene)
        << output.str();
}

}  // namespace
}  // namespace Wamelo
