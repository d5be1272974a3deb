// A returning player's collection, played in this process against the local game server on
// the manual clock: the souvenir list from the footer with its first row's count, the first
// destination's detail walked back and forth across the list's ends, the second photo pinned,
// a feature hint unlocked with a ticket, the list rebuilt on close, and the back key home.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/items/LoginBonusDialog.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/PrefecturesItem.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kList = "BaseScene/PlaceHolder/SouvenirListSubscene/";
constexpr const char* kDetail = "BaseScene/PlaceHolder/TravelCollectionDetailDialog/Window/";

class CollectionRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        player = *APIServer::PlayerId;

        // The player's history made through the server's own rules: two journeys to the first
        // destination and one to the second, each with its photo (ids 1, 2, 3 in that order), and
        // an ad-skip ticket from the present box. The first destination's baggage hint has its
        // entry, its feature hints none; the area's food is as the test says.
        auto& control = session->Server().Control();
        control.SetJourneySeconds(0);
        for (int destination : {101, 101, 102}) {
            control.SetNextDestination(destination);
            ASSERT_EQ(Await(APIServer::ZellGo(std::make_shared<std::vector<std::int32_t>>(),
                                              std::make_shared<std::vector<std::int32_t>>(), false, 0)),
                      1);
            ASSERT_EQ(Await(APIServer::ZellResult()), 1);
        }
        devserver::Gift ticket;
        ticket.GiftId = 90;
        ticket.Name = "ticket";
        ticket.ItemType = 2;
        ticket.ItemId = 10001;
        ticket.ItemQuantity = 1;
        ticket.EndTime = host::Clock::UnixTimeSeconds() + 86400;
        control.AddGift(player, ticket);
        ASSERT_EQ(Await(APIServer::GiftAccept(1, 90)), 1);
        control.SetDestinations(player, {{101, 2, 1, 0, 0, {{1, false}}}, {102, 1, 1, 0, 0, {}}});
        control.SetFoods(player, Foods());
        // Seen at the next start: the program starts again on the same data.
        ASSERT_EQ(session->Restart(), "") << output.str();
        TutorialManager::SetIsEndTutorial(true);
        Step(
            "# step: return\n"
            "waitfor scene Scene/TitleScene 60\n"
            "waitfor Canvas/StartButton visible 30\n"
            "tap Canvas/StartButton\n"
            "waitfor scene Scene/BaseScene 60\n"
            "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"
            "waitfor BaseScene/SafeArea/MainFooter/MemoryButton interactable 30\n");
        // The day's pop-ups of this second entry, if it shows any, are closed as a player would.
        for (int i = 0; i < 30; ++i) {
            const auto top = DialogManager::TopDialog();
            if (top && dynamic_cast<AnnounceDialog*>(top.Get()) && top->gameObject().ActiveSelf())
                Step("wait 0.5\ntap text Yes\nwait 0.5\n");
            else if (top && dynamic_cast<LoginBonusDialog*>(top.Get()))
                Step(TakeLoginBonusScript());
            else
                Step("wait 0.2\n");
        }
        ASSERT_EQ(DialogManager::GetDialogCount(), 0) << output.str();
    }

    // The foods the player holds: none of the first area's.
    virtual std::vector<std::pair<int, int>> Foods() const { return {}; }

    // The task's answer, frames running meanwhile; -1 when it does not end within a minute.
    int Await(const host::Task<std::int32_t>& task) {
        for (int i = 0; i < 240 && !task.IsCompleted(); ++i) Play("wait 0.25\n");
        return task.IsCompleted() && !task.IsFaulted() ? task.Result() : -1;
    }

    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // Half-second waits until the condition holds (answers come from the server meanwhile).
    bool Until(const std::function<bool()>& condition, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition() && std::chrono::steady_clock::now() < deadline) Play("wait 0.5\n");
        return condition();
    }
    static host::Ref<SouvenirListSubscene> List() {
        return host::GameObject::FindObjectOfType<SouvenirListSubscene>();
    }
    static std::vector<host::Ref<PrefecturesItem>> Rows() {
        return host::GameObject::FindObjectsOfType<PrefecturesItem>();
    }
    static host::Ref<TravelCollectionDetailDialog> Detail() {
        return host::GameObject::FindObjectOfType<TravelCollectionDetailDialog>();
    }
    static int DetailDestination() {
        const auto detail = Detail();
        return detail && detail->CurrentZellDestination() ? detail->CurrentZellDestination()->Id() : 0;
    }
    int FramePhoto(int destination) {
        for (const auto& row : session->Server().Control().Destinations(player))
            if (row.DestinationId == destination) return row.FramePhotoId;
        return -1;
    }
    std::vector<std::pair<int, bool>> Hints(int destination) {
        for (const auto& row : session->Server().Control().Destinations(player))
            if (row.DestinationId == destination) return row.Hints;
        return {};
    }
    // The first row's first slot's photo.
    static int FirstSlotPhoto() {
        for (const auto& row : Rows())
            if (row && row->gameObject().SiblingIndex() == 0 && row->_photoPanels.at(0)->PhotoData())
                return row->_photoPanels.at(0)->PhotoData()->Id;
        return 0;
    }

    std::string player;
};

TEST_F(CollectionRoadTest, TheListsFirstSlotOpensTheDetailThatWrapsPinsUnlocksAndRebuildsTheListOnClose) {
    Step(
        "# step: souvenir list\n"
        "tap BaseScene/SafeArea/MainFooter/MemoryButton\n"
        "waitfor BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton interactable 10\n"
        "wait 1\n"
        "tap BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton\n"
        "waitfor " +
        std::string(kList) + "ScrollView/Content/PrefecturesItem/Count visible 30\n");
    ASSERT_TRUE(Until([] { return List() && List()->_souvenirListView->PendingRows() == 0; }));
    ASSERT_EQ(Rows().size(), 1u) << "one regular area";
    Step("expect text " + std::string(kList) + "ScrollView/Content/PrefecturesItem/Count \"2 / 4\"\n");
    EXPECT_EQ(FirstSlotPhoto(), 1) << "no frame photo yet: the destination's first";

    Step(
        "# step: detail\n"
        "wait 2\n"
        "tap " +
        std::string(kList) +
        "ScrollView/Content/PrefecturesItem/Slot0/DetailButton\n"
        "waitfor dialog TravelCollectionDetailDialog 10\n"
        "wait 0.5\n");
    EXPECT_EQ(DetailDestination(), 101);
    Step("tap " + std::string(kDetail) + "PrevButton\nwait 0.2\n");
    EXPECT_EQ(DetailDestination(), 102) << "previous from the first wraps to the list's last";
    Step("tap " + std::string(kDetail) + "NextButton\nwait 0.2\n");
    EXPECT_EQ(DetailDestination(), 101) << "and next comes back";

    // The carousel opens on the first photo; the second is pinned.
    const auto carousel = host::GameObject::FindObjectOfType<PhotoCarousel>();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->PhotoDataList().size(), 2u);
    EXPECT_EQ(carousel->CurrentPhoto()->Id, 1);
    Step(
        "# step: pin\n"
        "expect visible " +
        std::string(kDetail) +
        "NextPhotoButton\n"
        "tap " +
        std::string(kDetail) +
        "NextPhotoButton\n"
        "wait 0.2\n"
        "tap " +
        std::string(kDetail) + "PinButton\n");
    ASSERT_TRUE(Until([&] { return Requests("/album/set_pin") == 1 && FramePhoto(101) == 2; }));
    const auto pin = host::GameObject::FindObjectOfType<PhotoPin>();
    ASSERT_TRUE(pin && pin->Photo());
    EXPECT_EQ(pin->Photo()->Id, 2);
    EXPECT_TRUE(pin->Photo()->Pinned);
    EXPECT_EQ(pin->pin->sprite(), pin->pinnedSprite);

    // The first feature hint is locked (no entry); the ticket unlocks it.
    const auto detail = Detail();
    ASSERT_TRUE(detail && !detail->featureItems.empty());
    ASSERT_FALSE(detail->featureItems[0]->IsUnlocked());
    EXPECT_TRUE(detail->baggageItem->IsUnlocked()) << "visited, with its entry";
    Step(
        "# step: hint\n"
        "tap " +
        std::string(kDetail) +
        "FeatureHint0/Commercial\n"
        "waitfor dialog TravelCollectionUnlockHintDialog 10\n"
        "wait 0.5\n"
        "expect text BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog/Window/TicketCount ×1\n"
        "tap BaseScene/PlaceHolder/TravelCollectionUnlockHintDialog/Window/TicketButton\n"
        "waitfor dialog CommonDialog 20\n");
    EXPECT_EQ(Hints(101), (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_TRUE(detail->featureItems[0]->IsUnlocked());
    Step(
        "tap text \"Text 10029\"\n"
        "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
        "waitfor dialog TravelCollectionDetailDialog 10\n");

    // Closing rebuilds the list: the pinned photo now stands for the destination.
    Step(
        "# step: close\n"
        "tap " +
        std::string(kDetail) +
        "CloseButton\n"
        "waitfor BaseScene/PlaceHolder/TravelCollectionDetailDialog gone 10\n");
    ASSERT_TRUE(Until(
        [] { return List() && List()->_souvenirListView->PendingRows() == 0 && FirstSlotPhoto() != 0; }));
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(FirstSlotPhoto(), 2);

    Step(
        "# step: back key\n"
        "back\n"
        "waitfor BaseScene/HomeBG/HomeSubscene visible 30\n");
    EXPECT_FALSE(List());
}

TEST_F(CollectionRoadTest, APinTheServerRefusesIsUndoneOnScreenAndInTheClientCopy) {
    Step(
        "tap BaseScene/SafeArea/MainFooter/MemoryButton\n"
        "waitfor BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton interactable 10\n"
        "wait 1\n"
        "tap BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton\n"
        "waitfor " +
        std::string(kList) +
        "ScrollView/Content/PrefecturesItem/Count visible 30\n"
        "wait 2\n"
        "tap " +
        std::string(kList) +
        "ScrollView/Content/PrefecturesItem/Slot0/DetailButton\n"
        "waitfor dialog TravelCollectionDetailDialog 10\n"
        "wait 0.5\n"
        "tap " +
        std::string(kDetail) +
        "NextPhotoButton\n"
        "wait 0.2\n");
    session->Server().Control().QueueResultCode("/album/set_pin", 2);
    Step("tap " + std::string(kDetail) + "PinButton\n");
    ASSERT_TRUE(Until([&] { return Requests("/album/set_pin") == 1; }));
    const auto pin = host::GameObject::FindObjectOfType<PhotoPin>();
    ASSERT_TRUE(pin);
    ASSERT_TRUE(Until([&] { return pin->Pinning().IsValid() && pin->Pinning().IsCompleted(); }));
    ASSERT_TRUE(pin->Photo());
    EXPECT_EQ(pin->Photo()->Id, 2);
    EXPECT_FALSE(pin->Photo()->Pinned);
    EXPECT_EQ(pin->pin->sprite(), pin->unpinnedSprite);
    std::int32_t frame = -1;
    for (const auto& row : *APIItemManager::UserData()->UserZellDestination())
        if (row->ZellDestinationId() == 101) frame = row->FramePhotoId();
    EXPECT_EQ(frame, 0) << "the client copy keeps no frame photo";
    EXPECT_EQ(FramePhoto(101), 0);
}

TEST_F(CollectionRoadTest, ATabTappedAgainWhileRowsLoadLeavesOnlyTheNewBuildsRows) {
    Step(
        "tap BaseScene/SafeArea/MainFooter/MemoryButton\n"
        "waitfor BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton interactable 10\n"
        "wait 1\n"
        "tap BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton\n"
        "waitfor " +
        std::string(kList) + "ScrollView/Content/PrefecturesItem visible 30\n");
    const auto list = List();
    ASSERT_TRUE(list);
    // Three builds in one frame: only the last one's rows may stay.
    list->ChangeSouvenirList(SouvenirListSubscene::TypeEvent);
    list->ChangeSouvenirList(SouvenirListSubscene::TypeRegular);
    list->ChangeSouvenirList(SouvenirListSubscene::TypeEvent);
    ASSERT_TRUE(Until([&] { return list->_souvenirListView->PendingRows() == 0; }));
    Step("wait 1\n");
    EXPECT_EQ(Rows().size(), 1u) << "the running event's one area";
    EXPECT_EQ(list->_souvenirType, SouvenirListSubscene::TypeEvent);
}

// With the first area's food held as well.
class FoodHeldRoadTest : public CollectionRoadTest {
protected:
    std::vector<std::pair<int, int>> Foods() const override { return {{1, 1}}; }
};

TEST_F(FoodHeldRoadTest, AHeldFoodCountsAndShowsItsDetailTheContentButtonAndTheTabSwitchesToEvents) {
    Step(
        "tap BaseScene/SafeArea/MainFooter/MemoryButton\n"
        "waitfor BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton interactable 10\n"
        "wait 1\n"
        "tap BaseScene/SafeArea/MainFooter/Memory/MemoryContent/SouvenirListButton\n"
        "waitfor " +
        std::string(kList) + "ScrollView/Content/PrefecturesItem visible 30\n");
    ASSERT_TRUE(Until([] { return List() && List()->_souvenirListView->PendingRows() == 0; }));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(
        Until([&] { return rows[0]->FoodLoading().IsValid() && rows[0]->FoodLoading().IsCompleted(); }));
    // Two of three slots and the food: not complete yet.
    EXPECT_TRUE(rows[0]->_count->gameObject().ActiveSelf());
    EXPECT_EQ(rows[0]->_count->text(), "3 / 4");
    EXPECT_EQ(rows[0]->_desk->sprite(), rows[0]->_normalDesk);
    EXPECT_TRUE(rows[0]->_souvenirPanel->_button->IsInteractable()) << "the food shows its detail";

    Step(
        "wait 2\n"
        "tap " +
        std::string(kList) +
        "SouvenirContentButton\n"
        "waitfor dialog SouvenirContentDialog 10\n"
        "back\n"
        "waitfor BaseScene/PlaceHolder/SouvenirContentDialog gone 10\n");

    Step(
        "wait 2\n"
        "tap " +
        std::string(kList) +
        "TabSwitcher\n"
        "wait 1\n");
    ASSERT_TRUE(Until([] { return List()->_souvenirListView->PendingRows() == 0; }));
    EXPECT_EQ(List()->_souvenirType, SouvenirListSubscene::TypeEvent);
    const auto events = Rows();
    ASSERT_EQ(events.size(), 1u) << "the running event's area";
    EXPECT_EQ(events[0]->_count->text(), "0 / 4");
}

}  // namespace
}  // namespace Wamelo
