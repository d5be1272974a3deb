// The journey result dialog on a journey against the local server, through the client's real
// merge of the result's diff: reward slots and their marks, the items the journey used, the
// photo's mark and the season's opening, and the share with its reward claim.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "host/assets/Addressables.h"
#include "host/screen/DeviceDialogs.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

using Wamelo::PhotoUploadRewardDialog;
using Wamelo::TravelResultDialog;
using Reward = devserver::JourneyReward;

class TravelResultDialogTest : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        host::ShareSheet::ResetForTests();
        master = std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(2));
        Wamelo::WameloMasterData::Init(master);
        Wamelo::APIHelper::IniDictionaries();
        EnterHome();
    }
    void TearDown() override {
        host::ShareSheet::ResetForTests();
        JourneyFixture::TearDown();
    }

    // A journey to `destination` with the skip ticket and the items packed (the player starts
    // with one baggage 1 and one feature 2), its result granting `rewards`; answers the result
    // dialog once its fills have ended.
    host::Ref<TravelResultDialog> Journey(int destination, std::vector<Reward> rewards, bool packed = true) {
        server_->Control().SetNextDestination(destination);
        controller->GotoTravel(packed ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{},
                               packed ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{}, true);
        RunFramesUntil([this] { return controller->LastDeparture() && controller->LastDeparture()->IsCompleted(); });
        auto skip = Wait<Wamelo::SkipticketUseAnim>();
        if (!skip) return {};
        skip->Skip();
        server_->Control().SetNextRewards(std::move(rewards));
        // A tap while the button still holds its guard from the last result is dropped, as a
        // player's would be: the frames run until the button takes taps again.
        EXPECT_TRUE(RunFramesUntil([this] { return !button->IsProc() && !Wamelo::BaseScene::_isOnClick; }));
        button->OnClickTravelButton();
        auto anim = Wait<Wamelo::TravelResultAnim>();
        if (!anim) return {};
        Frames(1);
        anim->OnEndedAnim();
        auto dialog = Wait<TravelResultDialog>();
        if (!dialog) return {};
        Settle(dialog);
        return dialog;
    }
    // Until the dialog's server step, picture loads and photo have all ended.
    static void Settle(const host::Ref<TravelResultDialog>& dialog) {
        const auto ended = [](const host::Task<void>& task) { return !task.IsValid() || task.IsCompleted(); };
        EXPECT_TRUE(RunFramesUntil([&] {
            return ended(dialog->Creating()) && ended(dialog->BaggageLoading()) && ended(dialog->RewardsLoading()) &&
                   ended(dialog->FeaturesLoading()) && ended(dialog->Sharing()) &&
                   !dialog->_photoPanel->TravelPhoto()->IsComposing();
        }));
        Frames(1);
    }
    template <class T>
    host::Ref<T> Wait() {
        EXPECT_TRUE(RunFramesUntil([] { return static_cast<bool>(Find<T>()); }));
        return Find<T>();
    }
    static bool Shown(const host::Ref<host::Image>& slot) { return slot && slot->Enabled() && slot->sprite(); }
    static bool Shown(const host::Ref<host::Animator>& mark) {
        return mark && mark->Enabled() && mark->gameObject().ActiveSelf();
    }
    static std::string Badge(const host::Ref<TravelResultDialog>& dialog, std::size_t slot) {
        const auto& badge = dialog->_rewardQuantity.at(slot);
        if (!badge->ActiveSelf()) return "(hidden)";
        return badge->GetComponentInChildren<host::Text>(true)->text();
    }
    int Reviews() const {
        int n = 0;
        for (const auto& e : recorder->Entries())
            if (e.message.find("Travel Count:") != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<Model::MasterData> master;
};

TEST_F(TravelResultDialogTest, RewardsFillTheirSlotsWithQuantitiesAndTheMarksOfAFirstVisit) {
    // Food, souvenir, miles and a ticket, whose kind has no slot.
    auto dialog = Journey(101, {{4, 1, 2}, {3, 1, 1}, {7, 0, 20}, {2, 10000, 1}});
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->_rewardItemView.size(), 3u);
    EXPECT_TRUE(Shown(dialog->_rewardItemView[0]));
    EXPECT_TRUE(Shown(dialog->_rewardItemView[1]));
    EXPECT_TRUE(Shown(dialog->_rewardItemView[2]));
    EXPECT_EQ(Badge(dialog, 0), "×20");
    EXPECT_EQ(Badge(dialog, 1), "×1");
    EXPECT_EQ(Badge(dialog, 2), "×2");
    auto souvenir = dialog->_rewardItemView[1]->gameObject().GetComponent<Wamelo::ItemContentDialogCreater>();
    EXPECT_EQ(souvenir->_itemName, Wamelo::APIHelper::GetItemMasterInfo(1, Wamelo::APIHelper::ItemCategory::Accessory).Name);
    EXPECT_EQ(souvenir->_category, Wamelo::APIHelper::ItemCategory::Accessory);
    // A first visit: the destination's souvenir and the area's food are new, and so is the photo.
    EXPECT_TRUE(Shown(dialog->_rewardItemNewIconAnimator[0]));
    EXPECT_TRUE(Shown(dialog->_rewardItemNewIconAnimator[1]));
    EXPECT_TRUE(Shown(dialog->_photoNewIconAnimator));
    // What the journey used: baggage 1 and feature 2 in slot 0; the other feature slots as the
    // template has them.
    EXPECT_TRUE(Shown(dialog->_baggageItemView));
    EXPECT_EQ(dialog->_baggageItemView->gameObject().GetComponent<Wamelo::ItemContentDialogCreater>()->_category,
              Wamelo::APIHelper::ItemCategory::Handy);
    EXPECT_TRUE(Shown(dialog->_featureItemView[0]));
    EXPECT_FALSE(Shown(dialog->_featureItemView[1]));
    EXPECT_EQ(dialog->_featureItemView[0]->gameObject().GetComponent<Wamelo::ItemContentDialogCreater>()->_category,
              Wamelo::APIHelper::ItemCategory::Zellper);
    EXPECT_EQ(Reviews(), 1) << "a result with rewards decides on a review";
    // The photo is the result's, composed in its panel.
    ASSERT_TRUE(dialog->Photo());
    EXPECT_EQ(dialog->Photo()->ZellDestinationId, 101);
    EXPECT_EQ(dialog->_photoPanel->PhotoData(), dialog->Photo());
    EXPECT_TRUE(dialog->_photoPanel->IsTravel);

    // The second visit of the same destination: the photo is no longer new.
    dialog->OnClickCloseButton();
    RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; });
    auto again = Journey(101, {{3, 1, 1}}, false);
    ASSERT_TRUE(again);
    EXPECT_FALSE(Shown(again->_photoNewIconAnimator));
    EXPECT_TRUE(Shown(again->_rewardItemView[1]));
    EXPECT_FALSE(Shown(again->_rewardItemNewIconAnimator[0])) << "a second souvenir of the destination is not new";
    EXPECT_FALSE(Shown(again->_rewardItemView[0]));
    EXPECT_FALSE(Shown(again->_rewardItemView[2]));
    EXPECT_EQ(Badge(again, 0), "(hidden)");
    EXPECT_FALSE(Shown(again->_baggageItemView)) << "nothing packed";
    EXPECT_FALSE(again->_featureItemView[0]->Enabled());
}

TEST_F(TravelResultDialogTest, TheLaterOfTwoRewardsOfOneKindWinsAndAFailedPictureHidesOnlyItsSlot) {
    // Accessory 1 then 2 share the souvenir slot; food 77 has no picture in the catalog.
    auto dialog = Journey(101, {{3, 1, 1}, {3, 2, 3}, {4, 77, 1}, {7, 0, 5}});
    ASSERT_TRUE(dialog);
    auto souvenir = dialog->_rewardItemView[1]->gameObject().GetComponent<Wamelo::ItemContentDialogCreater>();
    EXPECT_EQ(souvenir->_itemName, Wamelo::APIHelper::GetItemMasterInfo(2, Wamelo::APIHelper::ItemCategory::Accessory).Name);
    EXPECT_EQ(Badge(dialog, 1), "×3");
    EXPECT_FALSE(Shown(dialog->_rewardItemView[2])) << "the food without its picture";
    EXPECT_EQ(Badge(dialog, 2), "(hidden)");
    EXPECT_FALSE(Shown(dialog->_rewardItemNewIconAnimator[1]));
    EXPECT_TRUE(Shown(dialog->_rewardItemView[0])) << "the others are shown all the same";
    EXPECT_EQ(Badge(dialog, 0), "×5");
}

TEST_F(TravelResultDialogTest, NoRewardsHideEverySlotAndMarkAndDecideNoReview) {
    auto dialog = Journey(101, {});
    ASSERT_TRUE(dialog);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(dialog->_rewardItemView[i])) << i;
        EXPECT_EQ(Badge(dialog, i), "(hidden)") << i;
    }
    EXPECT_FALSE(Shown(dialog->_rewardItemNewIconAnimator[0]));
    EXPECT_FALSE(Shown(dialog->_rewardItemNewIconAnimator[1]));
    EXPECT_EQ(Reviews(), 0);
    // The rest as usual.
    EXPECT_TRUE(Shown(dialog->_photoNewIconAnimator));
    EXPECT_TRUE(Shown(dialog->_baggageItemView));
}

TEST_F(TravelResultDialogTest, TheSeasonPicksTheOpeningAndEmptyItemListsHideTheirSlots) {
    struct Case {
        int season;
        const char* trigger;  // none for no trigger
    };
    for (const Case& c : {Case{0, nullptr}, Case{1, "OpenSpring"}, Case{2, "OpenSummer"}, Case{3, "OpenAutumn"},
                          Case{4, "OpenWinter"}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.season);
        auto creating = DialogManager::Create<TravelResultDialog>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        auto dialog = creating.Result();
        ASSERT_TRUE(dialog);
        auto photo = std::make_shared<Wamelo::PhotoData>();
        photo->ZellDestinationId = 999;  // never visited
        photo->Season = c.season;
        dialog->SetView({}, {}, 0, 0, photo);
        Settle(dialog);
        const auto& log = dialog->_resultDialogAnimator->TriggerLog();
        if (c.trigger)
            EXPECT_EQ(log, std::vector<std::string>{c.trigger});
        else
            EXPECT_TRUE(log.empty());
        EXPECT_FALSE(Shown(dialog->_baggageItemView));
        EXPECT_FALSE(dialog->_featureItemView[0]->Enabled());
        EXPECT_FALSE(Shown(dialog->_photoNewIconAnimator)) << "no record of the destination";
        DialogManager::Close(nullptr);
        RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; });
    }
}

TEST_F(TravelResultDialogTest, TheShareSendsThePhotoAndClaimsItsRewardOncePerResult) {
    auto dialog = Journey(101, {{7, 0, 20}});
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(APIServer::EnableSnsZell) << "a new result's share reward is open";
    EXPECT_TRUE(dialog->_photoIconUpdate->ActiveSelf());
    APIServer::InvaiteCode = std::string("INV42");
    const std::int32_t milesBefore = Wamelo::APIItemManager::UserData()->User()->front()->Miles();

    dialog->OnClickPhotoButton();
    EXPECT_FALSE(dialog->_photoIconUpdate->ActiveSelf());
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->Sharing().IsCompleted(); }));
    auto reward = Wait<PhotoUploadRewardDialog>();
    ASSERT_TRUE(reward);
    RunFramesUntil([&] { return reward->Filling().IsCompleted(); });
    EXPECT_TRUE(reward->_rewardIcon->sprite());
    EXPECT_EQ(host::Addressables::HoldCount("Sprites/Icon/Mile/0") > 0, true);
    EXPECT_GT(Wamelo::APIItemManager::UserData()->User()->front()->Miles(), milesBefore) << "the diff merged";
    ASSERT_FALSE(host::ShareSheet::Requests().empty());
    const auto& shared = host::ShareSheet::Requests().back();
    EXPECT_NE(shared.text.find("Harbour"), std::string::npos) << shared.text;
    EXPECT_NE(shared.text.find("INV42"), std::string::npos) << shared.text;
    EXPECT_EQ(shared.link, "");
    reward->OnOkButton();
    RunFramesUntil([] { return !Find<PhotoUploadRewardDialog>(); });

    // A second share of the same result: the server grants nothing, no reward dialog.
    dialog->OnClickPhotoButton();
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->Sharing().IsCompleted(); }));
    Frames(3);
    EXPECT_FALSE(Find<PhotoUploadRewardDialog>());
    EXPECT_EQ(Requests("/home/accept_sns_reward"), 2);
    EXPECT_EQ(host::ShareSheet::Requests().size(), 2u) << "the sheet opens on every tap";
}

}  // namespace
}  // namespace devtest
