// The album as a returning player meets it, played in this process against the local game
// server on the manual clock: twelve photos on three destinations of the first area, the four
// orders, a favourite, a delete and a capacity extension by ticket, a refused favourite, and
// the extension paid by a rewarded ad, with its load failure and its time-out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/AdSettings.h"
#include "game/items/RewardAdManager.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/ads/AdsJournal.h"
#include "host/ads/MediationService.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/settings/Settings.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kAlbum = "BaseScene/PlaceHolder/AlbumSubscene";
constexpr const char* kFooter = "BaseScene/SafeArea/MainFooter";
constexpr const char* kPhotoDialog = "BaseScene/PlaceHolder/PhotoDialog/Window";
constexpr const char* kExtension = "BaseScene/PlaceHolder/PhotoStorageLimitupDialog/Window";

std::string A(const std::string& rest) { return std::string(kAlbum) + "/" + rest; }

class AlbumRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        player = *APIServer::PlayerId;

        // Twelve photos: two of the first destination, five each of the two others.
        auto& control = session->Server().Control();
        std::vector<OpenApi::Model::UserPhoto> photos;
        for (int id = 1; id <= 12; ++id) {
            const int destination = id <= 2 ? 101 : id <= 7 ? 102 : 103;
            photos.emplace_back(id, 1, destination, 101, 10 * id % 100, 0, false);
        }
        control.SetPhotos(player, photos);
        control.SetTickets(player, 10001, 2);
        control.SetAlbumCapacity(player, 50);

        // Seen at the next start of the day: the bonus and the pop-ups were taken.
        ASSERT_EQ(session->Restart(), "") << output.str();
        TutorialManager::SetIsEndTutorial(true);
        Step(
            "# step: return\n"
            "waitfor scene Scene/TitleScene 60\n"
            "waitfor Canvas/StartButton visible 30\n"
            "tap Canvas/StartButton\n"
            "waitfor scene Scene/BaseScene 60\n"
            "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"
            "waitfor BaseScene/SafeArea/GotoTravelButton interactable 60\n");
    }
    void ResetProgram() override {
        RoadFixture::ResetProgram();
        AlbumSubscene::ResetForTests();
    }

    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // Half-second waits until the condition holds (answers come from the server meanwhile).
    bool Until(const std::function<bool()>& condition, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition() && std::chrono::steady_clock::now() < deadline) Play("wait 0.5\n");
        return condition();
    }

    // From the home's footer to the album with its tiles built.
    void OpenAlbum() {
        // The home's entry has ended: its overlay is off and no button's action is running.
        ASSERT_TRUE(Until([] {
            const auto loading = LoadingScreen::Instance();
            return !BaseScene::_isOnClick && loading && !loading->IsActive();
        })) << "on click "
            << BaseScene::_isOnClick << "\n"
            << output.str();
        Step(std::string("# step: album\n") + "tap " + kFooter + "/MemoryButton\nwait 1\n" + "tap " +
             kFooter + "/Memory/MemoryContent/AlbumButton\n" + "waitfor " + kAlbum + " visible 30\n");
        ASSERT_TRUE(Until([] {
            const auto album = AlbumSubscene::Instance();
            return album && album->Building() && album->Building()->IsCompleted();
        })) << output.str();
    }
    // The photo ids of the tiles in display order.
    static std::vector<int> Shown() {
        std::vector<int> ids;
        const auto album = AlbumSubscene::Instance();
        if (!album) return ids;
        for (const auto& child : album->_parentPhoto->Children())
            if (auto tile = child->GetComponent<PhotoPanel>()) ids.push_back(tile->PhotoData()->Id);
        return ids;
    }
    // The path of the tile showing the photo, as a script names it.
    static std::string TileOf(int photoId) {
        const auto ids = Shown();
        const auto at = std::find(ids.begin(), ids.end(), photoId);
        // Quoted: the scroll view's name holds a space.
        return "\"" +
               A("WameloSlider/Scroll View/Content/PhotoPanel[" + std::to_string(at - ids.begin()) + "]") +
               "\"";
    }
    bool FavouriteOnServer(int photoId) {
        for (const auto& p : session->Server().Control().Photos(player))
            if (p.Id() == photoId) return p.IsFavorite();
        return false;
    }
    std::vector<int> OnServer() {
        std::vector<int> ids;
        for (const auto& p : session->Server().Control().Photos(player)) ids.push_back(p.Id());
        return ids;
    }
    // Opens the photo's dialog and taps its favourite button.
    void Favourite(int photoId) {
        Step("# step: favourite\ntap " + TileOf(photoId) + "\nwaitfor dialog PhotoDialog 10\nwait 1\ntap " +
             kPhotoDialog + "/FavoriteButton\n");
    }

    // From the album to the extension dialog's ad button, tapped.
    void WatchAnAd() {
        Step(std::string("# step: extend by an ad\ntap ") + A("TopBar/LimitupButton") +
             "\nwaitfor dialog PhotoStorageLimitupDialog 10\nwait 1\nexpect text " + kExtension +
             "/AdButton/TimesLeft \"3 left\"\ntap " + kExtension + "/AdButton\n");
    }
    static int AdWatchEvents() {
        int count = 0;
        for (const auto& call : host::ads::Calls("Attribution"))
            if (call.Operation == "SendEvent" && call.Detail == "ad_watch_pangle") ++count;
        return count;
    }
    static host::ads::MediationService& Mediation() { return host::ads::MediationService::Instance(); }
    static bool OverlayOn() {
        const auto loading = LoadingScreen::Instance();
        return loading && loading->IsActive();
    }
    // The ad service's error dialog on top; its OK closes it.
    void ExpectFailureDialog() {
        Step(std::string("waitfor dialog CommonDialog 30\nwait 1\n") +
             "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Head \"Text 10092\"\n" +
             "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Wording \"Text 10094\"\n" +
             "tap text Yes\n" + "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n");
    }

    std::string player;
};

TEST_F(AlbumRoadTest, TheAlbumSortsMarksDeletesAndGrows) {
    OpenAlbum();
    Step("waitfor " + A("TopBar/Count") + " text=12/50 10\n");
    EXPECT_THAT(Shown(), ::testing::ElementsAre(12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1));

    // The four orders: 103 lies south of 101, 102 north of both; a destination's photos keep
    // their own order.
    const struct {
        const char* label;
        std::vector<int> order;
    } sorts[] = {
        {"Oldest first", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"South first", {8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7}},
        {"North first", {3, 4, 5, 6, 7, 1, 2, 8, 9, 10, 11, 12}},
        {"Newest first", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& sort : sorts) {
        Step("# step: sort\ntap " + A("TopBar/SortButton") + "\nwaitfor " + A("TopBar/SortButton/Label") +
             " text=\"" + sort.label + "\" 5\n");
        EXPECT_EQ(Shown(), sort.order) << sort.label;
    }

    // A favourite: marked on the server, its tile first.
    Favourite(10);
    ASSERT_TRUE(Until([&] { return FavouriteOnServer(10); })) << output.str();
    ASSERT_TRUE(Until([] { return !Shown().empty() && Shown().front() == 10; })) << output.str();
    Step(std::string("tap ") + kPhotoDialog +
         "/CloseButton\nwaitfor BaseScene/PlaceHolder/PhotoDialog gone 10\n");

    // A delete of another destination's photo.
    Step("# step: delete\ntap " + TileOf(5) + "\nwaitfor dialog PhotoDialog 10\nwait 1\ntap " + kPhotoDialog +
         "/DeleteButton\nwaitfor dialog CommonDialog 10\nwait 1\ntap text Yes\nwaitfor "
         "BaseScene/PlaceHolder/PhotoDialog gone 10\n"
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nwaitfor " +
         A("TopBar/Count") + " text=11/50 10\n");
    EXPECT_THAT(OnServer(), ::testing::Not(::testing::Contains(5)));
    EXPECT_THAT(Shown(), ::testing::Not(::testing::Contains(5)));
    EXPECT_EQ(Shown().size(), 11u);
    EXPECT_EQ(Shown().front(), 10);

    // The extension with a ticket.
    Step(std::string("# step: extend\ntap ") + A("TopBar/LimitupButton") +
         "\nwaitfor dialog PhotoStorageLimitupDialog 10\nwait 1\nexpect text " + kExtension +
         "/BeforeCapacity 50\nexpect text " + kExtension + "/AfterCapacity 55\nexpect text " + kExtension +
         "/TicketButton/TicketCount ×2\ntap " + kExtension +
         "/TicketButton\nwaitfor dialog CommonDialog 30\nwait 1\nexpect text "
         "BaseScene/PlaceHolder/CommonDialog/"
         "Body/Window/Head \"Text 10208\"\ntap text \"Text 10029\"\n"
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nwaitfor " +
         A("TopBar/Count") + " text=11/55 10\nexpect hidden BaseScene/SafeArea/MainFooter\n");
    EXPECT_EQ(session->Server().Control().AlbumCapacity(player), 55);
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 1);
    EXPECT_EQ(Requests("/album/extend_capacity"), 1);
}

TEST_F(AlbumRoadTest, ARefusedFavouriteLeavesTheMarkAndTheOrder) {
    OpenAlbum();
    const auto before = Shown();
    session->Server().Control().QueueResultCode("/album/set_favorite", 2);
    Favourite(10);
    ASSERT_TRUE(Until([&] { return Requests("/album/set_favorite") == 1; })) << output.str();
    Step("wait 1\nexpect text " + std::string(kPhotoDialog) + "/FavoriteButton/Label \"" + "Favourite" +
         "\"\n");
    EXPECT_FALSE(FavouriteOnServer(10));
    EXPECT_EQ(Shown(), before);
    const auto album = AlbumSubscene::Instance();
    ASSERT_TRUE(album);
    for (const auto& child : album->_parentPhoto->Children())
        if (auto tile = child->GetComponent<PhotoPanel>()) {
            EXPECT_FALSE(tile->PhotoData()->Favorite);
            EXPECT_FALSE(tile->favoritePin->gameObject().ActiveSelf());
        }
}

TEST_F(AlbumRoadTest, AnAdsRewardExtendsOnceAndIsReportedAsAPangleWatch) {
    OpenAlbum();
    host::ads::MediationService::LoadScript script;
    Mediation().QueueLoad(script);
    const int events = AdWatchEvents();
    WatchAnAd();
    Step(std::string("waitfor dialog CommonDialog 30\nwait 1\n") +
         "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Head \"Text 10208\"\n" +
         "tap text \"Text 10029\"\n" + "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nwaitfor " +
         A("TopBar/Count") + " text=12/55 10\n");
    EXPECT_EQ(Requests("/album/extend_capacity"), 1);
    EXPECT_EQ(AdWatchEvents(), events + 1);
    EXPECT_EQ(session->Server().Control().AlbumAdCount(player), 2);
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 2) << "the ad paid";
    EXPECT_FALSE(OverlayOn());
}

TEST_F(AlbumRoadTest, AnAdThatFailsToLoadShowsTheAdErrorAndAsksNothing) {
    OpenAlbum();
    host::ads::MediationService::LoadScript script;
    script.Loads = false;
    Mediation().QueueLoad(script);
    WatchAnAd();
    ExpectFailureDialog();
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(Requests("/album/extend_capacity"), 0);
    EXPECT_EQ(session->Server().Control().AlbumCapacity(player), 50);
}

TEST_F(AlbumRoadTest, AHeldAdTimesOutAfter900SecondsAndALateRewardClaimsNothing) {
    OpenAlbum();
    host::ads::MediationService::LoadScript script;
    script.Held = true;
    Mediation().QueueLoad(script);
    WatchAnAd();
    const std::int64_t asked = host::Clock::UnixTimeSeconds();
    ASSERT_TRUE(Until([] { return Mediation().HeldLoadCount() == 1; })) << output.str();
    Step("settime " + std::to_string(asked + 895) + "\nframes 10\nexpect dialogs\n");
    EXPECT_TRUE(OverlayOn()) << "still waiting for the ad";
    Step("settime " + std::to_string(asked + 901) + "\n");
    ExpectFailureDialog();
    EXPECT_FALSE(OverlayOn());

    // The ad comes after all and is watched to its reward: nothing is claimed for it.
    const int events = AdWatchEvents();
    Mediation().ReleaseHeldLoads();
    const auto unit = host::Settings::Get(AdSettings::RewardedAdUnitIdSetting);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(Until([&] { return Mediation().IsRewardedAdReady(*unit); })) << output.str();
    Step("frames 5\nexpect dialogs\n");
    Mediation().ShowRewardedAd(*unit);
    ASSERT_TRUE(Until([&] { return AdWatchEvents() == events + 1; })) << "the reward came";
    Step("wait 2\nexpect dialogs\n");
    EXPECT_EQ(Requests("/album/extend_capacity"), 0);
    EXPECT_EQ(session->Server().Control().AlbumCapacity(player), 50);
}

}  // namespace
}  // namespace Wamelo
