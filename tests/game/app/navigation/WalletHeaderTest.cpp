/*
 * Puts a wallet header next to the base scene's main header on one canvas and feeds both from the
 * same client copy of the user data. UseData installs a data set, and the
 * APIItemManager::UpdateUserData call that follows it brings the figures to both headers, where
 * the counter helpers read them back as one string. The later tests tell what the headers share,
 * such as the tap guard BaseScene::_isOnClick and the dialog stack, from what belongs to one of
 * them, such as its label statics and its mission badge.
 */
#include "game/app/navigation/WalletHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "tests/game/app/navigation/NavigationFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

// A wallet header woken beside the base scene's main header.
class WalletHeaderTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        WalletHeader::ResetForTests();
        auto canvas = root->gameObject().Parent();
        walletObject = host::CreateAt(canvas, "WalletHeader", host::Rect(0, 1500, 1080, 160));
        // The object stays inactive while the component and its fields are put in place, so the
        // header wakes at SetActive(true) with its labels and badge already assigned.
        walletObject->SetActive(false);
        wallet = walletObject->AddComponent<WalletHeader>();
        const auto label = [&](const char* name, float x) {
            return host::CreateAt(walletObject, name, host::Rect(x, 40, 200, 80))->AddComponent<host::Text>();
        };
        wallet->_mile = label("Mile", 0);
        wallet->_recyclePoint = label("RecyclePoint", 220);
        wallet->_travelCoin = label("TravelCoin", 440);
        wallet->_missionUpdate = host::CreateAt(walletObject, "MissionUpdate", host::Rect(700, 40, 40, 40));
        wallet->_missionUpdate->SetActive(false);
        walletObject->SetActive(true);
    }
    void TearDown() override {
        // The data set and the item manager are static state; cleared here, they let the next test
        // start from counters that read "0 0 0".
        APIServer::SetUserDataSet(nullptr);
        APIItemManager::ResetForTests();
        WalletHeader::ResetForTests();
        NavigationTest::TearDown();
    }
    // Miles and coins are pasted into the JSON as they are, so they must be number text.
    // UseData("1500", false, "320") gives the counters "1500 7 320": the 7 is the fixed
    // recycle_point, and the travel coins come from total_coin, not from the user's zell_coin.
    static void UseData(const std::string& miles, bool missionUpdated, const std::string& coins) {
        const std::string json =
            R"({"user": [{"zell_coin": 1, "paid_zell_coin": 2, "free_zell_coin": 3, "miles": )" + miles +
            R"(, "recycle_point": 7, "mission_updated": )" + (missionUpdated ? "true" : "false") +
            R"(, "album_capacity": 0, "album_total": 0, "item_capacity": 0, "item_total": 0,
                 "is_japanese": true, "locale_id": 1}], "user_zell_coin": [{"total_coin": )" +
            coins + R"(, "paid_coin": 0, "free_coin": 0}]})";
        APIServer::SetUserDataSet(std::make_shared<M::UserDataSet>(Json::Read<M::UserDataSet>(json)));
        APIItemManager::SetUserdataInit();
    }
    std::string WalletCounters() const {
        return wallet->_mile->text() + " " + wallet->_recyclePoint->text() + " " +
               wallet->_travelCoin->text();
    }
    std::string MainCounters() const {
        return mainHeader->_mile->text() + " " + mainHeader->_recyclePoint->text() + " " +
               mainHeader->_travelCoin->text();
    }
    static std::string TopType() {
        auto top = DialogManager::TopDialog();
        return top ? top->TypeName() : std::string();
    }

    host::Ref<host::GameObject> walletObject;
    host::Ref<WalletHeader> wallet;
};

TEST_F(WalletHeaderTest, BothHeadersShowTheCountersAndFollowEachMergedChange) {
    EXPECT_EQ(WalletCounters(), "0 0 0") << "no client copy yet";
    UseData("1500", false, "320");
    APIItemManager::UpdateUserData();
    EXPECT_EQ(WalletCounters(), "1500 7 320");
    EXPECT_EQ(MainCounters(), "1500 7 320");
    // Both figures fall, 1500 to 99 and 320 to 1, so a header that added the new values or kept
    // the larger ones would fail.
    UseData("99", false, "1");
    APIItemManager::UpdateUserData();
    EXPECT_EQ(WalletCounters(), "99 7 1");
    EXPECT_EQ(MainCounters(), "99 7 1");
    EXPECT_EQ(WalletHeader::MileInstance().Get(), wallet->_mile.Get()) << "statics of its own";
    EXPECT_EQ(MainHeader::MileInstance().Get(), mainHeader->_mile.Get());
}

TEST_F(WalletHeaderTest, ItsBadgeMovesOnlyWithItsOwnUpdate) {
    UseData("0", true, "0");
    MainHeader::UpdateMissionUpdated();
    EXPECT_TRUE(mainHeader->_missionUpdate->ActiveSelf());
    EXPECT_FALSE(wallet->_missionUpdate->ActiveSelf()) << "the main header's update is not the wallet's";
    WalletHeader::UpdateMissionUpdated();
    EXPECT_TRUE(wallet->_missionUpdate->ActiveSelf());
    EXPECT_TRUE(WalletHeader::IsMissionUpdate().Value());
}

TEST_F(WalletHeaderTest, AGoneWalletHeaderIsNoLongerRefreshed) {
    // The count is taken relative to its start because the main header stays subscribed; a drop of
    // exactly one means the wallet header took off its own handler and no other.
    const int handlers = APIItemManager::OnUpdate().HandlersCount();
    host::DestroyImmediate(walletObject);
    EXPECT_EQ(APIItemManager::OnUpdate().HandlersCount(), handlers - 1);
    EXPECT_FALSE(WalletHeader::MileInstance());
    UseData("5", false, "5");
    APIItemManager::UpdateUserData();
    // Static call with no wallet header alive: it must neither touch the destroyed labels nor
    // disturb the main header.
    WalletHeader::UpdateMainHeader();
    EXPECT_EQ(MainCounters(), "5 7 5") << "the main header goes on";
}

TEST_F(WalletHeaderTest, ItsEntriesOpenAtOnceTakeTheOneGuardAndSettleHalfASecond) {
    // Unit of the tolerances: the opening limit is 0.35 - 1/64, about 0.334 s, and the settling
    // time may miss half a second by 4/64 = 0.0625 s.
    const double frame = 1.0 / 64;
    struct Case {
        const char* name;
        std::function<void(WalletHeader&)> tap;
        const char* dialog;
    };
    const Case cases[] = {
        {"menu", [](WalletHeader& w) { w.OnTapMenuButton(); }, "MenuDialog"},
        {"shop", [](WalletHeader& w) { w.OnTapShopButton(); }, "ShopDialog"},
        {"missions", [](WalletHeader& w) { w.OnClickMissionButton(); }, "MissionListDialog"},
        {"how to play", [](WalletHeader& w) { w.OnClickHowToPlayButton(); }, "HowToPlayDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogManager::CloseAll();
        // The guard is static and outlives a case, so it gets time to drop; a tap made while it is
        // still set would be ignored.
        Frames(20);
        ASSERT_FALSE(BaseScene::_isOnClick);
        const double start = host::Clock::Time();
        c.tap(*wallet);
        EXPECT_TRUE(BaseScene::_isOnClick);
        mainHeader->OnTapMenuButton();  // the same guard: dropped
        RunUntil([] { return DialogManager::GetDialogCount() > 0; });
        const double opened = Since(start);
        EXPECT_LT(opened, 0.35 - frame) << "nothing is closed first";
        EXPECT_EQ(TopType(), c.dialog);
        RunUntil([] { return !BaseScene::_isOnClick; });
        EXPECT_NEAR(Since(start), opened + 0.5, 4 * frame);
        // Had the main header's tap got through, its menu would be a second dialog here.
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    }
}

TEST_F(WalletHeaderTest, TheShopIsCoveredByTheOverlayUntilItIsThere) {
    auto loading = LoadingScreen::Instance();
    // Without this check, an overlay left on from before would make the expectation after the tap
    // pass for nothing.
    ASSERT_FALSE(loading->IsActive());
    wallet->OnTapShopButton();
    EXPECT_TRUE(loading->IsActive()) << "switched on at the tap";
    RunUntil([] { return DialogManager::GetDialogCount() > 0; });
    EXPECT_EQ(TopType(), "ShopDialog");
    // Whether the overlay is still on when the dialog is first counted is left open; it has to be
    // off by the time the guard drops.
    RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_FALSE(loading->IsActive()) << "gone once the shop is there";
}

}  // namespace
}  // namespace Wamelo::testing
