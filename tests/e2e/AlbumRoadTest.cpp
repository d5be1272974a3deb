// The album as a returning player meets it, played in this process against the local game
// server on the manual clock: twelve photos on three destinations of the first area, the four
// orders, a favourite, a delete and a capacity extension by ticket, then on into the souvenir
// list and the first destination's detail; a refused favourite, and the extension paid by a
// rewarded ad, with its load failure and its time-out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "game/journey/collection/HintPanel.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/ads/AdsJournal.h"
#include "host/ads/MediationService.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/settings/Settings.h"
#include "tests/e2e/AlbumRoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kPhotoDialog = "BaseScene/PlaceHolder/PhotoDialog/Window";
constexpr const char* kExtension = "BaseScene/PlaceHolder/PhotoStorageLimitupDialog/Window";

class AlbumRoadTest : public testing::AlbumRoadFixture {
protected:
    static std::string A(const std::string& rest) { return std::string(kAlbum) + "/" + rest; }
    // The path of the tile showing the photo, as a script names it.
    static std::string TileOf(int photoId) {
        const auto ids = Shown();
        const auto at = std::find(ids.begin(), ids.end(), photoId);
        // Quoted: the scroll view's name holds a space.
        return "\"" +
               A("WameloSlider/Scroll View/Content/PhotoPanel[" + std::to_string(at - ids.begin()) + "]") +
               "\"";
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
             "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Head Error\n" +
             "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Wording \"The video could not be "
             "loaded. Please try again later.\"\n" +
             "tap text Yes\n" + "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n");
    }
};

TEST_F(AlbumRoadTest, TheAlbumSortsMarksDeletesAndGrowsAndTheCollectionShowsPinsAndUnlocks) {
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
         "Body/Window/Head Expanded\ntap text OK\n"
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nwaitfor " +
         A("TopBar/Count") + " text=11/55 10\nexpect hidden BaseScene/SafeArea/MainFooter\n");
    EXPECT_EQ(session->Server().Control().AlbumCapacity(player), 55);
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 1);
    EXPECT_EQ(Requests("/album/extend_capacity"), 1);

    // Home by the back key, then the souvenir list: the first area's row, its three
    // destinations visited and its food not held.
    Step("# step: home\nback\nwaitfor BaseScene/HomeBG/HomeSubscene visible 30\nwaitfor " + A("") +
         " gone 10\n");
    OpenSouvenirList();
    ASSERT_EQ(Rows().size(), 1u) << "one regular area";
    Step("expect text " + std::string(kFirstRow) + "Count \"3 / 4\"\n");
    EXPECT_EQ(FirstSlotPhoto(), 1) << "the destination's frame photo";

    // Its first slot: previous from the list's first destination wraps to its last, next
    // comes back.
    OpenFirstDetail();
    Step("tap " + std::string(kDetail) + "PrevButton\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 103; })) << "wrapped to the last: " << DetailDestination();
    Step("tap " + std::string(kDetail) + "NextButton\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 101; })) << "back to the first: " << DetailDestination();

    // The carousel opens on the pinned frame photo; the second is pinned instead, and the
    // album's copies follow: the second pinned, the first let go.
    const auto carousel = host::GameObject::FindObjectOfType<PhotoCarousel>();
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carousel->PhotoDataList().size(), 2u);
    EXPECT_EQ(carousel->CurrentPhoto()->Id, 1);
    EXPECT_TRUE(carousel->CurrentPhoto()->Pinned);
    const auto& cache = AlbumSubscene::albumPhotoData();
    ASSERT_TRUE(cache);
    for (const auto& entry : cache->photoDataList) EXPECT_EQ(entry->Pinned, entry->Id == 1) << entry->Id;
    Step("# step: pin\nexpect visible " + std::string(kDetail) + "NextPhotoButton\ntap " +
         std::string(kDetail) + "NextPhotoButton\n");
    ASSERT_TRUE(Until([&] { return carousel->CurrentPhoto()->Id == 2; }));
    Step("tap " + std::string(kDetail) + "PinButton\n");
    ASSERT_TRUE(Until([&] { return Requests("/album/set_pin") == 1 && FramePhoto(101) == 2; })) << output.str();
    const auto pin = host::GameObject::FindObjectOfType<PhotoPin>();
    ASSERT_TRUE(pin && pin->Photo());
    ASSERT_TRUE(Until([&] { return pin->Pinning().IsValid() && pin->Pinning().IsCompleted(); }));
    EXPECT_EQ(pin->Photo()->Id, 2);
    EXPECT_TRUE(pin->Photo()->Pinned);
    EXPECT_EQ(pin->pin->sprite(), pin->pinnedSprite);
    for (const auto& photo : carousel->PhotoDataList()) EXPECT_EQ(photo->Pinned, photo->Id == 2) << photo->Id;
    for (const auto& entry : cache->photoDataList) EXPECT_EQ(entry->Pinned, entry->Id == 2) << entry->Id;

    // The first feature hint is locked (no entry); the other ticket unlocks it.
    const auto detail = Detail();
    ASSERT_TRUE(detail && !detail->featureItems.empty());
    ASSERT_FALSE(detail->featureItems[0]->IsUnlocked());
    EXPECT_TRUE(detail->baggageItem->IsUnlocked()) << "visited, with its entry";
    Step("# step: hint\ntap " + std::string(kDetail) +
         "FeatureHint0/Commercial\n"
         "waitfor dialog TravelCollectionUnlockHintDialog 10\n"
         "expect text BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog/Window/TicketCount ×1\n"
         "tap BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog/Window/TicketButton\n"
         "waitfor dialog CommonDialog 20\n");
    EXPECT_EQ(Hints(101), (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}));
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 0);
    EXPECT_TRUE(detail->featureItems[0]->IsUnlocked());
    Step(
        "tap text OK\n"
        "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
        "expect dialogs TravelCollectionDetailDialog\n");
    ASSERT_TRUE(Settled()) << "the unlock has ended: " << output.str();

    // Closing rebuilds the list: the pinned photo now stands for the destination.
    Step("# step: close\ntap " + std::string(kDetail) +
         "CloseButton\nwaitfor BaseScene/PlaceHolder/TravelCollectionDetailDialog gone 10\n");
    ASSERT_TRUE(Until([] { return List() && List()->_souvenirListView->PendingRows() == 0 && FirstSlotPhoto() == 2; }))
        << "first slot " << FirstSlotPhoto();
    EXPECT_EQ(Rows().size(), 1u);

    Step("# step: back key\nback\nwaitfor BaseScene/HomeBG/HomeSubscene visible 30\n");
    ASSERT_TRUE(Until([] { return !List(); }));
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
         "expect text BaseScene/PlaceHolder/CommonDialog/Body/Window/Head Expanded\n" + "tap text OK\n" +
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nwaitfor " + A("TopBar/Count") +
         " text=12/55 10\n");
    EXPECT_EQ(Requests("/album/extend_capacity"), 1);
    EXPECT_EQ(AdWatchEvents(), events + 1);
    EXPECT_EQ(session->Server().Control().AlbumAdCount(player), 2);
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 2) << "the ad paid";
    EXPECT_TRUE(Until([] { return !OverlayOn(); })) << "the overlay goes once the answer is in";
}

TEST_F(AlbumRoadTest, AnAdThatFailsToLoadShowsTheAdErrorAndAsksNothing) {
    OpenAlbum();
    host::ads::MediationService::LoadScript script;
    script.Loads = false;
    Mediation().QueueLoad(script);
    WatchAnAd();
    ExpectFailureDialog();
    EXPECT_TRUE(Until([] { return !OverlayOn(); })) << "the overlay goes once the answer is in";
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
    EXPECT_TRUE(Until([] { return !OverlayOn(); })) << "the overlay goes once the answer is in";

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
