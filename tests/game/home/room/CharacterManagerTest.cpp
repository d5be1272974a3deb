// The home room's characters against the local server: the start once the room and the
// journey check are ready, the animal slots with their reward buttons and refresh rules, the
// claims, and the pair or the ghost by the journey state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "game/api/model/records/Json.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/HomeTobimoMofuriController.h"
#include "game/session/APIServer.h"
#include "tests/game/home/room/CharacterRoomFixture.h"

namespace devtest {
namespace {

using Wamelo::HomeTobimoMofuriController;
using Wamelo::SaveDataManager;
using SaveId = SaveDataManager::SaveId;

// Each accessor dereferences the manager built by BuildRoom, so none of them may run before a room
// is built or after it is destroyed. The tests read the manager's own fields and views, which lets
// them tell a layout that ran from one that merely left the screen unchanged.
class CharacterManagerTest : public CharacterRoomFixture {
protected:
    Wamelo::HomeTobimoMofuriView& Pair() const {
        return *manager->homeTobimoMofuriController->homeTobimoMofuriView;
    }
    Wamelo::HomeGhostView& Ghost() const {
        return *manager->homeTobimoMofuriController->homeGhostController->homeGhostView;
    }
    static host::Vector2 At(const host::Component& c) {
        return host::RectTransform::Of(c.gameObject())->position();
    }
    // Counts requests, not rewards: a claim the server answers with nothing waiting counts as
    // well.
    int Claims() const { return Requests("/home/accept_character_reward"); }
    // Reads the client copy, which changes only when an answer is merged; it can therefore lag
    // behind the balance the server holds.
    static int Miles() { return Wamelo::APIItemManager::UserData()->User()->front()->Miles(); }
};

// The two start conditions are met one at a time, decoration first and the journey check second.
// Five frames run after each stage, so a start that ignored the condition still open would show up
// before the next one is met.
TEST_F(CharacterManagerTest, StartsOnceTheRoomIsDecoratedAndTheJourneyCheckedThenLaysTheSlotsOut) {
    BuildRoom(false);
    Frames(5);
    EXPECT_FALSE(manager->m_isInitialized);
    presets->m_isInitComplate = true;
    Frames(5);
    EXPECT_FALSE(manager->m_isInitialized) << "the journey check has not run";
    EXPECT_FALSE(SlotButton(1).gameObject().ActiveSelf());
    EnterHome();
    ASSERT_TRUE(RunFramesUntil([&] { return manager->m_isInitialized; }));
    Settle();

    // A new player: animal 1 in slot 1 with its reward waiting, the other slots empty.
    EXPECT_TRUE(Slot(1).gameObject().ActiveSelf());
    EXPECT_TRUE(Slot(1).Active());
    EXPECT_EQ(Slot(1).last_animation, 1);
    ASSERT_TRUE(Slot(1).characterImage->sprite());
    EXPECT_EQ(Slot(1).characterImage->sprite()->name(), "Sprites/Character/Animal/10001");
    EXPECT_TRUE(Shown(SlotButton(1)));
    EXPECT_EQ(At(SlotButton(1)), At(Slot(1))) << "the button stands over its animal";
    for (int slot : {2, 3}) {
        EXPECT_FALSE(Slot(slot).gameObject().ActiveSelf());
        EXPECT_FALSE(SlotButton(slot).gameObject().ActiveSelf());
    }
    EXPECT_EQ(manager->atHome, 1);
    EXPECT_TRUE(Pair().Active());
    EXPECT_FALSE(Ghost().Active());
}

// The clock is set to quarter-second steps, which binary floating point holds exactly. Four frames
// add up to 1.0 s without rounding and the fifth makes 1.25 s, so the test can separate "more
// than" from "at least" one second.
TEST_F(CharacterManagerTest, ARefreshAfterMoreThanOneSecondLaysOutTheWholeListWhenOneRecordChanged) {
    StartRoom();
    host::Clock::SetFrameDelta(0.25);
    // Slot 1's button cleared behind the manager's back shows whether a layout ran.
    SlotButton(1).RemoveListener();
    PutSlot(2, 2, true);
    // The room's start ran an unknown number of frames, so the count begins again from zero here.
    manager->_animalUpdateTime = 0;
    Frames(4);
    EXPECT_FALSE(Slot(2).gameObject().ActiveSelf()) << "exactly 1.0 s does not refresh";
    Frames(1);
    Settle();
    EXPECT_TRUE(Slot(2).gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(SlotButton(2)));
    EXPECT_TRUE(Shown(SlotButton(1))) << "every record is laid out again";

    SlotButton(1).RemoveListener();
    // Twelve frames are 3 s, enough for a refresh to fall due again; the cleared button would come
    // back if it laid out an unchanged list.
    Frames(12);
    EXPECT_FALSE(Shown(SlotButton(1))) << "an unchanged list causes no layout";
}

// PutSlot changes only the client's record, so the button offers a reward that the server does not
// have. That makes the claim come back with nothing and shows that the button is not restored by
// such an answer.
TEST_F(CharacterManagerTest, AnEmptySlotWithARewardShowsOnlyItsButtonWhichClaimsOnce) {
    StartRoom();
    PutSlot(2, 0, true);
    Refresh();
    EXPECT_FALSE(Slot(2).gameObject().ActiveSelf());
    ASSERT_TRUE(Shown(SlotButton(2)));
    Tap(*SlotButton(2).m_button);
    // The first tap has already cleared the button, so this one must not send a second request.
    Tap(*SlotButton(2).m_button);
    ASSERT_TRUE(RunFramesUntil([&] { return Claims() == 1; }));
    // The wait above ends at the first request; these frames give a late duplicate time to be
    // counted.
    Frames(30);
    EXPECT_EQ(Claims(), 1);
    EXPECT_FALSE(Shown(SlotButton(2))) << "the server found nothing waiting: the button stays cleared";
    Refresh();
    EXPECT_FALSE(Shown(SlotButton(2))) << "its record did not change";
}

TEST_F(CharacterManagerTest, TwoSlotsClaimedSideBySideEachClaimOnceAndTheMileIconFliesIntoTheHeader) {
    // Set on the server before the room opens, so that the start already lays out slot 2 with a
    // reward beside slot 1's.
    server_->Control().SetDestinationCount(player, 1);
    StartRoom();
    ASSERT_TRUE(Shown(SlotButton(1)) && Shown(SlotButton(2)));
    const int before = Miles();
    // No frame runs between the taps, so both claims are in flight together. The third tap hits
    // slot 2's button again after it was cleared, which is why two claims are expected and not
    // three.
    Tap(*SlotButton(2).m_button);
    Tap(*SlotButton(1).m_button);
    Tap(*SlotButton(2).m_button);
    auto& mile = *manager->m_mile;
    EXPECT_TRUE(mile.gameObject().ActiveSelf());
    EXPECT_EQ(mile.gameObject().Parent(), header) << "the icon hangs under the header";
    EXPECT_THAT(mile.m_animator->TriggerLog(), ::testing::Contains(Wamelo::BonusMoveAnime::MoveTrigger));
    EXPECT_FALSE(Shown(SlotButton(1)));
    EXPECT_FALSE(Shown(SlotButton(2)));
    // Both answers carry the player's whole row, and the copy takes whichever came last: with
    // the claims in flight together that may be either. The server must have counted both.
    const auto serverMiles = [&] {
        // Parsed from the server's own data and not from the client copy; -1 reports a player
        // without a user row.
        const auto set = Wamelo::Json::Read<M::UserDataSet>(server_->Control().PlayerData(player));
        return set.User() && !set.User()->empty() ? set.User()->front()->Miles() : -1;
    };
    // Each reward is worth 10 miles, so the server must reach before + 20. The copy need only have
    // grown: an answer made after the first claim alone carries before + 10 and may be merged
    // last.
    ASSERT_TRUE(RunFramesUntil([&] {
        return Claims() == 2 && serverMiles() == before + 20 && Miles() > before;
    })) << "both rewards arrive: the server holds "
        << serverMiles() - before << " more after " << Claims();
    EXPECT_TRUE(Miles() == before + 10 || Miles() == before + 20) << Miles() - before;
    Frames(60);
    EXPECT_EQ(Claims(), 2);
    EXPECT_FALSE(mile.gameObject().ActiveSelf()) << "the flight's end hides the icon";
    // A home status the header asked for as the room opened may be answered after the claims,
    // with the slots as the server had them before: the copy is current again once a status
    // asked after them is in.
    const auto laidOutHidden = [&] {
        // Refresh pushes the update timer past its span, so a changed record is laid out in this
        // very pass.
        Refresh();
        return !SlotButton(1).gameObject().ActiveSelf() && !SlotButton(2).gameObject().ActiveSelf();
    };
    std::optional<host::Task<std::int32_t>> status;
    // At most one status request is open at a time. The first pass finds no request and tests the
    // layout at once; a new status is asked for only when the buttons are still there, and the
    // layout is tested again once it has completed.
    EXPECT_TRUE(RunFramesUntil([&] {
        if (status && !status->IsCompleted()) return false;
        if (laidOutHidden()) return true;
        status = Wamelo::APIServer::HomeStatus();
        return false;
    })) << "the claimed records lay the buttons out hidden";
}

// The expected switch counts are running totals from the start. Traveling brings the ghost in
// (start + 1), Return and None keep it, the first Athome brings the pair back (start + 2) and the
// repeated Athome adds nothing.
TEST_F(CharacterManagerTest, ThePairOrTheGhostFollowsTheJourneyStateSwitchingOnlyOnAChange) {
    StartRoom();
    // Taken while the pair is still shown, as the place the ghost has to take over.
    const host::Vector2 place = Pair().SelectPosition();
    struct Step {
        Wamelo::TravelState state;
        bool pair;
        std::uint64_t switches;
    };
    const std::uint64_t start = manager->SwitchesStarted();
    const Step steps[] = {
        {TravelState::Traveling, false, start + 1}, {TravelState::Return, false, start + 1},
        {TravelState::None, false, start + 1},      {TravelState::Athome, true, start + 2},
        {TravelState::Athome, true, start + 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.state));
        TravelController::SetTravelState(step.state);
        // Settle alone could return at once, because no view is loading until the manager has
        // acted on the new state. The frames before it give the manager that chance.
        Frames(2);
        Settle();
        Frames(1);
        EXPECT_EQ(manager->SwitchesStarted(), step.switches);
        EXPECT_EQ(Pair().Active(), step.pair);
        EXPECT_EQ(Ghost().Active(), !step.pair);
        if (!step.pair) {
            EXPECT_EQ(At(Ghost()), place) << "the ghost stands where the pair stands";
        }
    }
    // The default of -1 tells a missing entry from a saved animation number.
    EXPECT_GE(SaveDataManager::Load<std::int32_t>(SaveId::INT_GHOST_ANIM_NO, -1), 0)
        << "the ghost is remembered";
}

// The draw lives in the save data and not in the room, so it must outlast the room's destruction
// and end only with TravelReturn.
TEST_F(CharacterManagerTest, TheStaysDrawLastUntilTheResultIsTakenAndTheNextShowingDrawsAnew) {
    StartRoom();
    const std::int32_t animation = SaveDataManager::Load<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_NO, -1);
    const std::int32_t place = SaveDataManager::Load<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_POS, -1);
    EXPECT_EQ(animation, 10000) << "the one animation unlocked at 0 destinations";
    ASSERT_GE(place, 0);
    ASSERT_LT(place, 3);
    const host::Vector2 shownAt = At(Pair());

    // Entering the home again during the stay: the same animation at the same place.
    host::DestroyImmediate(room);
    StartRoom();
    EXPECT_EQ(At(Pair()), shownAt);
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_POS, -1), place);

    HomeTobimoMofuriController::TravelReturn();
    for (SaveId id :
         {SaveId::INT_TOBIMO_MOFURI_ANIM_NO, SaveId::INT_TOBIMO_MOFURI_ANIM_POS, SaveId::INT_GHOST_ANIM_NO})
        EXPECT_FALSE(SaveDataManager::Exists(id));
    // The saved values were just shown to be gone, so whatever is loaded below was written by this
    // new draw.
    manager->PositionChange();
    Settle();
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_NO, -1), 10000);
    EXPECT_GE(SaveDataManager::Load<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_POS, -1), 0)
        << "a place drawn anew";
    EXPECT_TRUE(Pair().Active());
}

// Collecting the draws in a set checks both directions: nothing locked is ever offered, and
// everything unlocked turns up. If two candidates are drawn evenly, sixty draws miss one of them
// with a chance of about 2 in 2^60. At level -1 nothing is unlocked and the draw answers -1.
TEST_F(CharacterManagerTest, DrawsOfferWhatTheDestinationsVisitedUnlock) {
    // The sample pair animations unlock at 0 and 3 destinations, the ghosts at 0 and 1.
    struct Case {
        int level;
        std::set<std::int32_t> pair;
        std::set<std::int32_t> ghost;
    };
    const Case cases[] = {
        {-1, {-1}, {-1}},
        {0, {10000}, {10}},
        {3, {10000, 10001}, {10, 102701}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::int32_t> pair, ghost;
        for (int i = 0; i < 60; ++i) {
            pair.insert(HomeTobimoMofuriController::SelectNext(c.level));
            ghost.insert(Wamelo::HomeGhostController::SelectNext(c.level));
        }
        EXPECT_EQ(pair, c.pair);
        EXPECT_EQ(ghost, c.ghost);
    }
}

TEST_F(CharacterManagerTest, NothingUnlockedShowsNoPairAndRemembersNothing) {
    // One below the lowest unlock count of 0, so neither the pair nor the ghost has a candidate.
    Wamelo::APIItemManager::UserData()->UserZell()->front()->SetDestinationCount(-1);
    BuildRoom();
    // The journey state is set by hand in place of EnterHome, whose home status could replace the
    // count written into the client copy above.
    TravelController::SetTravelState(TravelState::Athome);
    TravelTimeManager::TravelStatus = Status::Wait;
    ASSERT_TRUE(RunFramesUntil([&] { return manager->m_isInitialized; }));
    Settle();
    EXPECT_FALSE(Pair().Active());
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::INT_TOBIMO_MOFURI_ANIM_NO));
    TravelController::SetTravelState(TravelState::Traveling);
    Frames(3);
    Settle();
    EXPECT_FALSE(Ghost().Active());
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::INT_GHOST_ANIM_NO));
}

// A saved place of 7 over three places gives 7 % 3 = 1, hence the second entry of
// characterPosition.
TEST_F(CharacterManagerTest, ARememberedPlaceBeyondThePlacesIsTakenRoundThemAndAStraySlotIsSkipped) {
    SaveDataManager::Save<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_POS, 7);
    StartRoom();
    EXPECT_EQ(At(Pair()), Pair().characterPosition[1]->position());

    // Slots count from 1, so 4 lies just past the last view and 0 just before the first. The valid
    // slot 3 comes last to show that a stray record is passed over without ending the loop.
    manager->MiniAnimalUpdate({std::make_shared<M::UserAnimal>(4, 2, true),
                               std::make_shared<M::UserAnimal>(0, 2, true),
                               std::make_shared<M::UserAnimal>(3, 2, true)});
    Settle();
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "MiniAnimalUpdate: no view for slot 4"));
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "MiniAnimalUpdate: no view for slot 0"));
    EXPECT_TRUE(Slot(3).gameObject().ActiveSelf()) << "the records after a stray one are laid out";
}

TEST_F(CharacterManagerTest, AClaimEndingAfterTheRoomIsGoneTouchesNothing) {
    StartRoom();
    const int before = Miles();
    // The room is destroyed before another frame runs, so the claim is still open when its button
    // and manager disappear.
    Tap(*SlotButton(1).m_button);
    host::DestroyImmediate(room);
    EXPECT_FALSE(CharacterManager::Instance());
    // The reward goes into the client copy, which does not depend on the room, so the 10 miles
    // must arrive even so.
    ASSERT_TRUE(RunFramesUntil([&] { return Miles() == before + 10; })) << "the claim still merges its diff";
    // Gives whatever follows the merged answer time to run against the destroyed views.
    Frames(30);
}

}  // namespace
}  // namespace devtest
