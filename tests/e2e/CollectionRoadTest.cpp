// The collection on the album's road (a returning player with photos on the first area's three
// destinations): a refused pin and an unpin, a tab tapped again while rows load, a complete
// row, a hint unlocked by a rewarded ad, the unlock's refusals and greyed buttons, the season
// hint's tap, an item hint's road to the exchange shop and back, the souvenir's own detail
// with its sale, and the detail's share with its reward.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devserver/Controls.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/PrefecturesItem.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/collection/TravelCollectionUnlockHintDialog.h"
#include "game/items/ItemPanel.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "game/shop/ShopDialog.h"
#include "host/ads/MediationService.h"
#include "host/audio/AudioSource.h"
#include "host/engine/GameObject.h"
#include "host/screen/DeviceDialogs.h"
#include "host/player/ScriptedPlayer.h"
#include "tests/e2e/AlbumRoadFixture.h"

namespace Wamelo {
namespace {

// These prefixes end with a slash, so a child's name is appended directly: kUnlock +
// "TicketButton" is the full path of that button. The dialogs sit under BaseScene/PlaceHolder,
// which is also where the scripts wait for them to be gone.
constexpr const char* kUnlock = "BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog/Window/";
constexpr const char* kCommon = "BaseScene/PlaceHolder/CommonDialog/Body/Window/";
constexpr const char* kShop = "BaseScene/PlaceHolder/ShopDialog/Window/";
constexpr const char* kContent = "BaseScene/PlaceHolder/SouvenirContentDialog/Window/";

// The road is driven by scripted steps that go through the interface, while the checks read the
// client's objects and the server's controls side by side. The derived fixtures further down
// change what the player owns by overriding Foods, Photos or Destinations and reuse these helpers
// unchanged.
class CollectionRoadTest : public testing::AlbumRoadFixture {
protected:
    static std::string D(const std::string& rest) { return std::string(kDetail) + rest; }
    // The list from the footer and the first destination's detail.
    void OpenFirstDetailFromHome() {
        // The order matters: the detail is opened from a row of the list, so the list has to be up
        // first. A fatal assertion inside a helper ends only that helper, which is why the tests
        // check the detail they get before using it.
        OpenSouvenirList();
        OpenFirstDetail();
    }
    // The count shown by the souvenir slot's cell.
    static std::string SlotCount(const host::Ref<TravelCollectionSouvenirPanel>& slot) {
        // A missing slot, item panel or count text gives an empty string instead of a null access.
        // The function can therefore be polled while the slot is being redrawn: the comparison
        // just fails and is tried again.
        return slot && slot->itemPanel && slot->itemPanel->_countText ? slot->itemPanel->_countText->text() : "";
    }
    // Builds the text a slot is expected to show, with the multiplication sign in front: Count(2)
    // is "×2". It is the counterpart of SlotCount, so both sides of a comparison use the same
    // form.
    static std::string Count(int quantity) { return "\u00D7" + std::to_string(quantity); }
};

// Photo 1 starts as the frame photo of destination 101. The test first tries to pin photo 2 and is
// refused, then unpins photo 1, so the second half also shows that a refusal leaves the pin
// usable.
TEST_F(CollectionRoadTest, APinTheServerRefusesIsUndoneOnScreenAndInTheClientCopyAndTheFramesOwnPinUnpinsIt) {
    OpenFirstDetailFromHome();
    const auto carousel = host::GameObject::FindObjectOfType<PhotoCarousel>();
    ASSERT_TRUE(carousel);
    Step("tap " + D("NextPhotoButton") + "\n");
    ASSERT_TRUE(Until([&] { return carousel->CurrentPhoto() && carousel->CurrentPhoto()->Id == 2; }));
    // The refusal is queued before the tap because the tap sends the request. One code is queued
    // for one request, and the second tap on the pin further down gets the server's ordinary
    // answer.
    session->Server().Control().QueueResultCode("/album/set_pin", 2);
    Step("tap " + D("PinButton") + "\n");
    const auto pin = host::GameObject::FindObjectOfType<PhotoPin>();
    ASSERT_TRUE(pin);
    // Validity is asked before completion, as there is no pinning to wait for until the tap has
    // started one. The checks below read the state after the answer, not the state while the
    // request is running.
    ASSERT_TRUE(Until([&] { return pin->Pinning().IsValid() && pin->Pinning().IsCompleted(); }));
    EXPECT_EQ(Requests("/album/set_pin"), 1);
    ASSERT_TRUE(pin->Photo());
    EXPECT_EQ(pin->Photo()->Id, 2);
    EXPECT_FALSE(pin->Photo()->Pinned);
    EXPECT_EQ(pin->pin->sprite(), pin->unpinnedSprite);
    // Starts at -1 so that a missing row for destination 101 fails the check. A start of 0 would
    // look like a destination without a frame photo, which is what the unpin below leads to.
    std::int32_t frame = -1;
    for (const auto& row : *APIItemManager::UserData()->UserZellDestination())
        if (row->ZellDestinationId() == 101) frame = row->FramePhotoId();
    EXPECT_EQ(frame, 1) << "the client copy keeps its frame photo";
    EXPECT_EQ(FramePhoto(101), 1);
    // Compares each photo's flag with "is this photo 1", so it catches both a pin left on photo 2
    // and a pin lost from photo 1.
    for (const auto& photo : carousel->PhotoDataList()) EXPECT_EQ(photo->Pinned, photo->Id == 1) << photo->Id;

    // The frame photo's own pin, tapped, unpins it: the destination keeps no frame photo.
    Step("tap " + D("PrevPhotoButton") + "\n");
    ASSERT_TRUE(Until([&] { return carousel->CurrentPhoto() && carousel->CurrentPhoto()->Id == 1; }));
    EXPECT_EQ(pin->pin->sprite(), pin->pinnedSprite);
    Step("tap " + D("PinButton") + "\n");
    // The request count is part of the condition because the refused pinning has already
    // completed. Completion alone could be true at once, before the second request was sent.
    ASSERT_TRUE(Until([&] { return Requests("/album/set_pin") == 2 && pin->Pinning().IsCompleted(); }));
    EXPECT_EQ(FramePhoto(101), 0);
    EXPECT_FALSE(pin->Photo()->Pinned);
    EXPECT_EQ(pin->pin->sprite(), pin->unpinnedSprite);
}

// The builds are started by direct calls, not by taps, so that no frame runs between them and the
// earlier builds are still loading when the next one begins.
TEST_F(CollectionRoadTest, ATabTappedAgainWhileRowsLoadLeavesOnlyTheNewBuildsRows) {
    OpenSouvenirList();
    const auto list = List();
    ASSERT_TRUE(list);
    // Three builds in one frame: only the last one's rows may stay.
    list->ChangeSouvenirList(SouvenirListSubscene::TypeEvent);
    list->ChangeSouvenirList(SouvenirListSubscene::TypeRegular);
    list->ChangeSouvenirList(SouvenirListSubscene::TypeEvent);
    ASSERT_TRUE(Until([&] { return list->_souvenirListView->PendingRows() == 0; }));
    // Once nothing is pending, a few more frames give a late row of a dropped build the chance to
    // appear before the rows are counted.
    Step("frames 5\n");
    // The first and the last build are both for events, so a row surviving from the first would
    // show the same area twice and make this 2. A row left by the regular build would raise the
    // count as well.
    EXPECT_EQ(Rows().size(), 1u) << "the running event's one area";
    EXPECT_EQ(list->_souvenirType, SouvenirListSubscene::TypeEvent);
}

// The unlock dialog offers two ways to pay. This test takes the ad and checks that its daily count
// falls from 3 to 2 while the ticket count stays at 2.
TEST_F(CollectionRoadTest, AHintUnlockedByARewardedAdSpendsAnAdOfTheDayAndNoTicket) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && detail->featureItems.size() > 1);
    ASSERT_FALSE(detail->featureItems[1]->IsUnlocked());
    // The ad load is queued before the dialog opens, so it is waiting when the commercial button
    // asks for an ad. A default LoadScript is enough here, as the test needs no special load
    // behaviour.
    host::ads::MediationService::Instance().QueueLoad(host::ads::MediationService::LoadScript{});
    Step("# step: hint by an ad\ntap " + D("FeatureHint1/Commercial") +
         "\nwaitfor dialog TravelCollectionUnlockHintDialog 10\n"
         "expect text " + std::string(kUnlock) + "TimesLeft \"3 left\"\n"
         "expect text " + std::string(kUnlock) + "TicketCount ×2\n"
         "tap " + std::string(kUnlock) + "CommercialButton\n"
         "waitfor dialog CommonDialog 30\n"
         "expect text " + std::string(kCommon) + "Head \"Hint found\"\n");
    EXPECT_EQ(Requests("/album/unlock_hint"), 1);
    // The first two entries are the ones the player starts with, and the refusal test below finds
    // the same two. The unlock adds {3, true} and must leave the others as they were.
    EXPECT_EQ(Hints(101), (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {3, true}}));
    EXPECT_EQ(session->Server().Control().HintCount(player), 2);
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 2) << "the ad paid";
    EXPECT_TRUE(detail->featureItems[1]->IsUnlocked());
    EXPECT_FALSE(detail->featureItems[0]->IsUnlocked()) << "only the hint asked for";
    Step(
        "tap text OK\nwaitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
        "expect dialogs TravelCollectionDetailDialog\n");
    // The unlock ends with the home status asked again and the overlay off.
    ASSERT_TRUE(Settled()) << output.str();
}

// The same hint is tried with a ticket once for each refusal code. Since no attempt may change
// anything, each round starts from the same state as the one before.
TEST_F(CollectionRoadTest, AnUnlockAnsweredOtherThanDoneLeavesTheHintLockedWithItsNotice) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && !detail->featureItems.empty());
    // Each row is a result code with the message ids of the notice's head and text. The three
    // share one head; code 2 has its own text, while codes 3 and 4 share theirs.
    const struct {
        int code;
        int head;
        int text;
    } cases[] = {{2, 10092, 10247}, {3, 10092, 10203}, {4, 10092, 10203}};
    // Requests counts over the whole test, so the expected number grows with the rounds: 1, 2,
    // then 3. Adding one before each comparison also catches a request sent twice.
    int asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        session->Server().Control().QueueResultCode("/album/unlock_hint", c.code);
        Step("tap " + D("FeatureHint0/Commercial") +
             "\nwaitfor dialog TravelCollectionUnlockHintDialog 10\n"
             "tap " + std::string(kUnlock) + "TicketButton\n"
             "waitfor dialog CommonDialog 20\n");
        EXPECT_EQ(Requests("/album/unlock_hint"), ++asked);
        // The cast gives null when the top dialog is of another type, so the assertion below stops
        // the test before the notice's texts are read.
        const auto notice = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->_head->text(), WameloMasterData::GetMessage(c.head));
        EXPECT_EQ(notice->_wording->text(), WameloMasterData::GetMessage(c.text));
        notice->OnClickOK();
        Step("waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nexpect dialogs TravelCollectionDetailDialog\n");
        // The next round taps the same lock again, so the screen has to settle before this one
        // ends.
        ASSERT_TRUE(Settled()) << output.str();
        EXPECT_FALSE(detail->featureItems[0]->IsUnlocked());
        EXPECT_EQ(Hints(101), (std::vector<std::pair<int, bool>>{{0, false}, {1, false}}));
        // A refused unlock costs nothing: the player still has both tickets after every round,
        // although the ticket button was used each time.
        EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 2);
    }
}

// Both ways of paying are used up first: the ad count is set to zero on the server and the two
// tickets are spent on real unlocks. The greyed buttons are then checked on a hint that is still
// locked.
TEST_F(CollectionRoadTest, WithoutTicketsOrAdsLeftTheUnlockDialogsButtonsAreGreyed) {
    // No hint ad left today; both tickets spent on the first destination's feature hints.
    session->Server().Control().SetHintCount(player, 0);
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && detail->featureItems.size() > 1);
    // One ticket is spent in each pass, taking the player from 2 to 1 to 0. Both feature hints of
    // destination 101 are open afterwards, so the greyed buttons need another destination's hint.
    for (int hint : {0, 1}) {
        SCOPED_TRACE(hint);
        const std::string lock = D("FeatureHint" + std::to_string(hint) + "/Commercial");
        Step("tap " + lock +
             "\nwaitfor dialog TravelCollectionUnlockHintDialog 10\n"
             "tap " +
             std::string(kUnlock) +
             "TicketButton\n"
             "waitfor dialog CommonDialog 20\n"
             "tap text OK\n"
             "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n");
        ASSERT_TRUE(Settled()) << output.str();
        EXPECT_TRUE(detail->featureItems[static_cast<std::size_t>(hint)]->IsUnlocked());
    }
    EXPECT_EQ(session->Server().Control().Tickets(player, 10001), 0);

    // The next destination's season: nothing to pay with.
    Step("tap " + D("NextButton") + "\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 102; }));
    Step("tap " + D("SeasonalHint/Commercial") +
         "\nwaitfor dialog TravelCollectionUnlockHintDialog 10\n"
         "expect text " + std::string(kUnlock) + "TicketCount ×0\n"
         "expect text " + std::string(kUnlock) + "TimesLeft \"0 left\"\n");
    const auto unlock = host::GameObject::FindObjectOfType<TravelCollectionUnlockHintDialog>();
    ASSERT_TRUE(unlock && unlock->button && unlock->button2);
    // Each button is checked on its own: one depends on the ads left and the other on the tickets,
    // and both are at zero here.
    EXPECT_FALSE(unlock->button->_button->IsInteractable());
    EXPECT_FALSE(unlock->button2->_button->IsInteractable());
    Step("tap " + std::string(kUnlock) +
         "CloseButton\nwaitfor BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog gone 10\n");
    // The two requests are the paid unlocks from the loop. Opening and closing the dialog with
    // nothing to pay with sends no third one.
    EXPECT_EQ(Requests("/album/unlock_hint"), 2);
}

// The season slot behaves in two ways. Unlocked, its button explains the season in a plain notice;
// locked, its lock opens the same unlock dialog as the feature hints do.
TEST_F(CollectionRoadTest, TheSeasonHintOpenedByASeasonPhotoExplainsItsSeasonWhenTapped) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && detail->seasonal);
    ASSERT_TRUE(detail->seasonal->IsUnlocked()) << "a season photo of the first destination";
    Step("# step: season\ntap " + D("SeasonalHint/SeasonButton") +
         "\nwaitfor dialog CommonDialog 10\n"
         "expect text " +
         std::string(kCommon) +
         "Head Season\n"
         "expect text " +
         std::string(kCommon) +
         "Wording \"Travel in this season for its photo.\"\n"
         "tap text Close\n"
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
         "expect dialogs TravelCollectionDetailDialog\n");
    // The explanation comes without asking the server for an unlock, so the count is still zero
    // after the notice is closed.
    EXPECT_EQ(Requests("/album/unlock_hint"), 0);

    // The next destination has no hint entry: its season stays locked, and a tap on its lock
    // offers the unlock instead.
    Step("tap " + D("NextButton") + "\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 102; }));
    EXPECT_FALSE(detail->seasonal->IsUnlocked());
    Step("tap " + D("SeasonalHint/Commercial") +
         "\nwaitfor dialog TravelCollectionUnlockHintDialog 10\n"
         "expect text " + std::string(kUnlock) + "Title \"See the season\"\n"
         "tap " + std::string(kUnlock) + "CloseButton\n"
         "waitfor BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog gone 10\n");
}

// The detail stays open beneath the shop during the purchase. The test follows the slot of the
// reinforced souvenir through three moments: locked at first, still locked after the purchase, and
// open once the shop returns.
TEST_F(CollectionRoadTest, AnItemHintLeadsToTheExchangeShopWhoseReturnRedrawsTheDetail) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && detail->baggageItem && detail->baggageItem->IsUnlocked());
    // The reinforced souvenir (the scarf) is not the player's yet: its slot is locked.
    const auto after = detail->souvenirPanelAfterReinforcement;
    ASSERT_TRUE(after && after->gameObject().ActiveSelf());
    EXPECT_FALSE(after->IsUnlocked());
    // The stock before the purchase is the baseline for the wait below. Comparing with it avoids
    // fixing how many scarves the player starts with or how many one purchase gives.
    const int scarves = APIHelper::GetItemStockCount(2, APIHelper::ItemCategory::Accessory);

    // The baggage hint's item opens the shop; the scarf (the souvenir reinforced) is bought there.
    Step("# step: shop\ntap " + D("BaggageHint/ItemPanel") + "\nwaitfor dialog ShopDialog 10\n");
    const std::string tab = std::string(kShop) + "Tabs/Tab2";
    const std::string scarf = std::string(kShop) + "Contents/View2/Layout/Product4";
    Step("waitfor " + tab + " visible 10\n");
    ASSERT_TRUE(Settled());
    Step("tap " + tab + "\n");
    // Product4 belongs to the view that the tab brings up, so it may not exist yet in the first
    // frames after the tap. Exists is asked first so that Find's result is used only when there is
    // an object.
    ASSERT_TRUE(Until([&] {
        return host::ScriptedPlayer::Exists(scarf) && host::ScriptedPlayer::Find(scarf)->ActiveInHierarchy();
    })) << output.str();
    Step("tap " + scarf +
         "\nwaitfor dialog ExShopPurchaseDialog 10\n"
         "tap BaseScene/PlaceHolder/ExShopPurchaseDialog/Window/OkButton\n"
         "waitfor dialog CommonDialog 10\n");
    ASSERT_TRUE(Until([&] {
        return APIHelper::GetItemStockCount(2, APIHelper::ItemCategory::Accessory) > scarves;
    })) << "the scarf is the player's";
    // Read again once the stock has risen, because the wait only proves that it grew. This exact
    // number is what the redrawn slot has to show at the end.
    const int bought = APIHelper::GetItemStockCount(2, APIHelper::ItemCategory::Accessory);
    const auto notice = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(notice);
    notice->OnClickOK();
    // The list names the detail first and the shop after it: the purchase dialog and its notice
    // are gone, and the detail is still open under the shop.
    Step("waitfor BaseScene/PlaceHolder/CommonDialog gone 10\nexpect dialogs TravelCollectionDetailDialog ShopDialog\n");
    EXPECT_FALSE(after->IsUnlocked()) << "not drawn again while the shop is open";

    // The shop's return closes it and draws the detail again.
    Step("# step: return\ntap " + std::string(kShop) +
         "ReturnButton\nwaitfor BaseScene/PlaceHolder/ShopDialog gone 10\n"
         "expect dialogs TravelCollectionDetailDialog\n");
    EXPECT_TRUE(after->IsUnlocked());
    EXPECT_EQ(SlotCount(after), Count(bought));
    // The redraw must keep the destination it was opened on, not go back to another one.
    EXPECT_EQ(DetailDestination(), 101);
}

// One of the two souvenirs is sold from the dialog opened on the slot. The slot's text is followed
// from "×2" to "×1" to show that the detail is drawn again without being reopened.
TEST_F(CollectionRoadTest, TheSouvenirsOwnDetailSellsWithThePutGreyedAndTheSlotIsDrawnAgain) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail);
    const auto before = detail->souvenirPanelBeforeReinforcement;
    ASSERT_EQ(SlotCount(before), Count(2));
    Step("# step: souvenir\ntap " + D("SouvenirBeforeReinforcement/ItemPanel") +
         "\nwaitfor dialog SouvenirContentDialog 10\n");
    const auto put = host::ScriptedPlayer::Find(std::string(kContent) + "PutButton");
    ASSERT_TRUE(put);
    const auto putButton = put->GetComponent<host::Button>();
    ASSERT_TRUE(putButton);
    EXPECT_FALSE(putButton->IsInteractable()) << "nothing is put from the collection";
    // The screen has to settle before each of the two taps of the sale, first on the sell button
    // and then on its confirmation.
    ASSERT_TRUE(Settled());
    Step("tap " + std::string(kContent) +
         "SellButton\nwaitfor dialog ConfirmSellItemDialog 10\n");
    ASSERT_TRUE(Settled());
    Step("tap BaseScene/PlaceHolder/ConfirmSellItemDialog/Window/OKButton\n"
         "waitfor BaseScene/PlaceHolder/ConfirmSellItemDialog gone 30\n");
    // The text is polled because the confirmation dialog can be gone before the slot has been
    // redrawn. The server's own quantity is checked next, so a correct label over a wrong stock
    // would still fail.
    ASSERT_TRUE(Until([&] { return SlotCount(before) == Count(1); })) << SlotCount(before);
    EXPECT_EQ(session->Server().Control().ItemQuantity(player, 3, 1), 1);
    Step("expect dialogs TravelCollectionDetailDialog\n");
}

TEST_F(CollectionRoadTest, TheDetailsShareShowsTheRewardDialogAndClearsTheBadge) {
    OpenFirstDetailFromHome();
    const auto detail = Detail();
    ASSERT_TRUE(detail && detail->photoIconUpdate);
    EXPECT_TRUE(detail->photoIconUpdate->ActiveSelf()) << "the share reward is open";
    // The share requests are counted from here because the log is shared and may already hold
    // some. The test expects exactly one more, and back() is then the one made by this tap.
    const auto shares = host::ShareSheet::Requests().size();
    Step("# step: share\ntap " + D("PhotoButton") + "\nwaitfor dialog PhotoUploadRewardDialog 30\n");
    ASSERT_EQ(host::ShareSheet::Requests().size(), shares + 1);
    // The code is dereferenced in the comparison below, so its presence is asserted first.
    ASSERT_TRUE(APIServer::InvaiteCode);
    EXPECT_EQ(host::ShareSheet::Requests().back().text,
              "Memories of our journey. Invitation code: " + *APIServer::InvaiteCode);
    EXPECT_EQ(Requests("/home/accept_sns_reward"), 1);
    EXPECT_FALSE(detail->photoIconUpdate->ActiveSelf());
    // The flag is true once the reward has been accepted, and the detail's badge is hidden at the
    // same time: the badge stands for a reward that is still open.
    EXPECT_TRUE(APIServer::EnableSnsHome);
    // The reward dialog can appear while the sharing is still running. The parts listed below are
    // read after it has ended, when each of them has to be active.
    ASSERT_TRUE(Until([&] { return detail->Sharing().IsValid() && detail->Sharing().IsCompleted(); }));
    for (const auto& part : detail->inactiveRenderersWhenSnsUpload) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
    Step("tap BaseScene/PlaceHolder/PhotoUploadRewardDialog/Window/OkButton\n"
         "waitfor BaseScene/PlaceHolder/PhotoUploadRewardDialog gone 10\n"
         "expect dialogs TravelCollectionDetailDialog\n");
}

// With the first area's food held as well.
class FoodHeldRoadTest : public CollectionRoadTest {
protected:
    // Replaces the fixture's list of held foods with the first area's food. Together with the
    // inherited destinations this is what completes that area's row.
    std::vector<std::pair<int, int>> Foods() const override { return {{1, 1}}; }
};

// The two tabs are compared in one run. The regular row is complete, with no count and the
// complete desk, while the event's row is untouched and shows both its count and the normal desk.
TEST_F(FoodHeldRoadTest, EveryDestinationAndTheFoodCompleteTheRowAndTheTabSwitchesToEvents) {
    OpenSouvenirList();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(
        Until([&] { return rows[0]->FoodLoading().IsValid() && rows[0]->FoodLoading().IsCompleted(); }));
    // Three of three slots and the food: complete.
    EXPECT_FALSE(rows[0]->_count->gameObject().ActiveSelf());
    EXPECT_EQ(rows[0]->_desk->sprite(), rows[0]->_completeDesk);
    EXPECT_TRUE(rows[0]->_souvenirPanel->_button->IsInteractable()) << "the food shows its detail";

    ASSERT_TRUE(Settled());
    Step("tap " + std::string(kList) +
         "SouvenirContentButton\n"
         "waitfor dialog SouvenirContentDialog 10\n"
         "back\n"
         "waitfor BaseScene/PlaceHolder/SouvenirContentDialog gone 10\n");

    ASSERT_TRUE(Settled());
    Step("tap " + std::string(kList) + "TabSwitcher\n");
    ASSERT_TRUE(Until([] {
        // The type has to be part of the condition. Before the switch the regular tab already has
        // no pending rows and exactly one row, so the other two parts would be true at once.
        return List()->_souvenirType == SouvenirListSubscene::TypeEvent &&
               List()->_souvenirListView->PendingRows() == 0 && Rows().size() == 1;
    }));
    // The rows are fetched again, as the handles taken above belong to the regular tab's build.
    const auto events = Rows();
    ASSERT_EQ(events.size(), 1u) << "the running event's area";
    EXPECT_EQ(events[0]->_count->text(), "0 / 4");
    EXPECT_EQ(events[0]->_desk->sprite(), events[0]->_normalDesk);
}

// Every destination of the sample visited and every area's food held.
class EveryAreaHeldRoadTest : public CollectionRoadTest {
protected:
    std::vector<devserver::DestinationSeed> Destinations() const override {
        // The inherited destinations are kept and 201, 202 and 203 are added with one visit each.
        // Replacing the list instead would leave the first area without its visits and its row
        // incomplete.
        auto all = CollectionRoadTest::Destinations();
        for (int id : {201, 202, 203}) all.push_back({id, 1, 0, 0, 0, {}});
        return all;
    }
    std::vector<std::pair<int, int>> Foods() const override { return {{1, 1}, {2, 1}}; }
};

// Both tabs go through the same checks, so an area whose row cannot be completed from the sample's
// data fails under its own name.
TEST_F(EveryAreaHeldRoadTest, EveryAreaOfTheSampleHasARowThatCompletes) {
    OpenSouvenirList();
    // An empty list does not count as complete. Without that last test the loop would have nothing
    // to refuse, and the wait could end before any row was there.
    const auto complete = [](const std::vector<host::Ref<PrefecturesItem>>& rows) {
        for (const auto& row : rows)
            if (!row->FoodLoading().IsValid() || !row->FoodLoading().IsCompleted()) return false;
        return !rows.empty();
    };
    ASSERT_TRUE(Until([&] { return List()->_souvenirListView->PendingRows() == 0 && complete(Rows()); }));
    for (int tab : {SouvenirListSubscene::TypeRegular, SouvenirListSubscene::TypeEvent}) {
        SCOPED_TRACE(tab);
        // The list opens on the regular tab, so only the second pass has to tap the switcher and
        // wait for its rows.
        if (tab == SouvenirListSubscene::TypeEvent) {
            ASSERT_TRUE(Settled());
            Step("tap " + std::string(kList) + "TabSwitcher\n");
            ASSERT_TRUE(Until([&] {
                return List()->_souvenirType == tab && List()->_souvenirListView->PendingRows() == 0 &&
                       complete(Rows());
            }));
        }
        const auto rows = Rows();
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            SCOPED_TRACE(row->_prefectures->text());
            // A row that is not complete prints its count, which tells how many of its slots are
            // still missing.
            EXPECT_FALSE(row->_count->gameObject().ActiveSelf()) << row->_count->text();
            EXPECT_EQ(row->_desk->sprite(), row->_completeDesk);
        }
    }
}

// Three photos on the first destination with the second as its frame; the second visited
// without a photo; the third never visited.
class CarouselRoadTest : public CollectionRoadTest {
protected:
    std::vector<OpenApi::Model::UserPhoto> Photos() const override {
        std::vector<OpenApi::Model::UserPhoto> photos;
        // Gives photos 1, 2 and 3, all on destination 101. Destination 102 gets none, so its
        // detail has to manage without a real photo.
        for (int id = 1; id <= 3; ++id) photos.emplace_back(id, 1, 101, 101, 10 * id, 0, false);
        return photos;
    }
    std::vector<devserver::DestinationSeed> Destinations() const override {
        // The fifth value is the frame photo: 2 for destination 101 and 0, meaning none, for 102.
        // Destination 103 is left out, which is what makes it never visited.
        return {{101, 3, 0, 0, 2, {}}, {102, 1, 0, 0, 0, {}}};
    }
    // A path that finds nothing counts as not shown, and so does an object whose parent is
    // inactive. The expectations therefore hold whether a button is hidden or not there at all.
    static bool Shown(const std::string& path) {
        const auto object = host::ScriptedPlayer::Find(path);
        return object && object->ActiveInHierarchy();
    }
};

// Three destinations are visited in turn, each with fewer pictures than the last: three photos,
// then one grey picture, then none. The arrows and the pin may appear on the first alone.
TEST_F(CarouselRoadTest, TheCarouselOpensOnTheFrameWrapsBothWaysAndHasNoArrowsOrPinWithoutTwoRealPhotos) {
    OpenFirstDetailFromHome();
    const auto carousel = host::GameObject::FindObjectOfType<PhotoCarousel>();
    ASSERT_TRUE(carousel);
    // Gives 0 when there is no current photo. The sample's ids start at 1, so 0 never matches a
    // real one.
    const auto current = [&] { return carousel->CurrentPhoto() ? carousel->CurrentPhoto()->Id : 0; };
    ASSERT_EQ(carousel->PhotoDataList().size(), 3u);
    EXPECT_EQ(current(), 2) << "the frame photo first";
    // The index counts from zero in a list ordered 1, 2, 3, so photo 2 is at index 1. The carousel
    // opens there and not at the start of the list.
    EXPECT_EQ(carousel->PhotoIndex(), 1);
    EXPECT_TRUE(Shown(D("NextPhotoButton")) && Shown(D("PrevPhotoButton")) && Shown(D("PinButton")));

    // The arrows, with their sound, wrap at both ends.
    const struct {
        const char* button;
        int photo;
    } steps[] = {{"NextPhotoButton", 3}, {"NextPhotoButton", 1}, {"PrevPhotoButton", 3}, {"PrevPhotoButton", 2}};
    for (const auto& step : steps) {
        Step("tap " + D(step.button) + "\n");
        ASSERT_TRUE(Until([&] { return current() == step.photo; })) << step.button << " shows " << current();
    }
    // A swipe to the left shows the next photo and one to the right the previous, silently.
    host::AudioLog::Clear();
    Step("drag " + D("PhotoArea") + " -300 0\n");
    ASSERT_TRUE(Until([&] { return current() == 3; })) << current();
    Step("drag " + D("PhotoArea") + " 300 0\n");
    ASSERT_TRUE(Until([&] { return current() == 2; })) << current();
    EXPECT_EQ(host::AudioLog::PlayedClips(), std::vector<std::string>{});

    // Visited without a photo: its grey picture alone, no arrows, no pin.
    Step("tap " + D("NextButton") + "\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 102; }));
    // The list is not empty here: the grey picture is an entry of its own. The carousel therefore
    // has a current photo to show, unlike at the destination after this one.
    ASSERT_EQ(carousel->PhotoDataList().size(), 1u);
    EXPECT_TRUE(carousel->CurrentPhoto()->Grayscale);
    // The three are joined with "or" inside one negative check, so a single visible button is
    // enough to fail it.
    EXPECT_FALSE(Shown(D("NextPhotoButton")) || Shown(D("PrevPhotoButton")) || Shown(D("PinButton")));

    // Never visited: the placeholder, its name unknown.
    Step("tap " + D("NextButton") + "\n");
    ASSERT_TRUE(Until([] { return DetailDestination() == 103; }));
    EXPECT_TRUE(carousel->PhotoDataList().empty());
    // With an empty list there is no current photo at all, so code that reads it has to allow for
    // null. The placeholder object takes its place on screen.
    EXPECT_FALSE(carousel->CurrentPhoto());
    EXPECT_TRUE(Shown(D("PhotoArea/PhotoPlaceholder")));
    EXPECT_FALSE(Shown(D("NextPhotoButton")) || Shown(D("PinButton")));
    Step("expect text " + D("Title") + " \"North area : ???\"\nexpect text " + D("VisitCount") + " \"0 visits\"\n");
}

}  // namespace
}  // namespace Wamelo
