// The room's two-frame characters: the picture numbering of the pair, the ghost, the animals
// and the visitor, the frame times, and a view that keeps the animation it shows.
#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/home/room/HomeTobimoMofuriController.h"
#include "host/engine/Clock.h"
#include "tests/game/home/room/CharacterRoomFixture.h"

namespace devtest {
namespace {

using Wamelo::HomeCharaView;
using Wamelo::HomeGhostView;
using Wamelo::HomeGourmetCharaView;
using Wamelo::HomeTobimoMofuriView;

TEST(HomeCharaPictures, EachCharacterNumbersItsTwoFramesByItsOwnRule) {
    struct Case {
        const char* name;
        std::int32_t first;   // frame 0's picture number
        std::int32_t second;  // frame 1's
        std::int32_t expectedFirst;
    };
    auto pair = [](std::int32_t id, std::int32_t rows, int i) {
        return 2 * HomeTobimoMofuriView::AnimationNumber(id, rows) - 10000 + i;
    };
    auto visitor = [](std::int32_t id, std::int32_t rows, int i) {
        return 2 * HomeGourmetCharaView::BaseNumber(id, rows) - 10000 + i;
    };
    auto animal = [](std::int32_t id, std::int32_t rows, int i) {
        return HomeAnimalCharaView::FrameNumber(id, i, rows);
    };
    const Case cases[] = {
        {"pair 10000 of 2", pair(10000, 2, 0), pair(10000, 2, 1), 10000},
        {"pair 10001 of 2", pair(10001, 2, 0), pair(10001, 2, 1), 10002},
        {"pair 10005 of 4 wraps to 10001", pair(10005, 4, 0), pair(10005, 4, 1), 10002},
        {"pair below 10000 keeps the dividend's sign", pair(9999, 4, 0), pair(9999, 4, 1), 9998},
        {"pair without rows keeps its id", pair(10005, 0, 0), pair(10005, 0, 1), 10010},
        {"animal 1", animal(1, 2, 0), animal(1, 2, 1), 10001},
        {"animal 20003 of 2 visitors", animal(20003, 2, 0), animal(20003, 2, 1), 10002},
        {"animal 20003 without visitors", animal(20003, 0, 0), animal(20003, 0, 1), 10006},
        {"visitor 21000", visitor(21000, 2, 0), visitor(21000, 2, 1), 10000},
        {"visitor 21001", visitor(21001, 2, 0), visitor(21001, 2, 1), 10002},
        {"visitor 21003 of 2 wraps", visitor(21003, 2, 0), visitor(21003, 2, 1), 10002},
        {"visitor below 21000 keeps its id", visitor(1, 2, 0), visitor(1, 2, 1), 10002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.first, c.expectedFirst);
        EXPECT_EQ(c.second, c.expectedFirst + 1);
    }
}

TEST(HomeCharaPictures, TheFramesAlternateOnTheirFrameTime) {
    EXPECT_EQ(HomeGhostView::FrameTimeOf(102701), 1.0f);
    EXPECT_EQ(HomeGhostView::FrameTimeOf(100901), 1.0f);
    EXPECT_EQ(HomeGhostView::FrameTimeOf(10), 0.5f);
    EXPECT_EQ(HomeTobimoMofuriView::ANIMATION_TIME, 1.0f);
    EXPECT_EQ(HomeAnimalCharaView::ANIMATION_TIME, 0.5f);
    EXPECT_EQ(HomeGourmetCharaView::ANIMATION_TIME, 1.0f);
    const std::pair<float, std::int32_t> slow[] = {{0.0f, 0}, {0.99f, 0}, {1.0f, 1},    {1.99f, 1},
                                                   {2.0f, 0}, {3.5f, 1},  {7201.25f, 1}};
    for (const auto& [timer, frame] : slow) EXPECT_EQ(HomeCharaView::FrameAt(timer, 1.0f), frame) << timer;
    const std::pair<float, std::int32_t> quick[] = {{0.49f, 0}, {0.5f, 1}, {1.0f, 0}, {1.75f, 1}};
    for (const auto& [timer, frame] : quick) EXPECT_EQ(HomeCharaView::FrameAt(timer, 0.5f), frame) << timer;
}

class HomeCharaViewTest : public CharacterRoomFixture {};

TEST_F(HomeCharaViewTest, TheSameAnimalTwiceNeitherReloadsNorRestartsAndZeroGivesTheFramesBack) {
    StartRoom();
    HomeAnimalCharaView& view = Slot(1);
    ASSERT_EQ(view.status, HomeCharaView::Status::View);
    const auto frame0 = view.CharaSprite[0];
    Frames(20);
    const float timer = view.timer;
    ASSERT_GT(timer, 0.0f);
    view.StartAnimation(1);
    Frames(1);
    EXPECT_EQ(view.CharaSprite[0], frame0) << "not loaded again";
    EXPECT_GT(view.timer, timer) << "not restarted";

    const auto* pool = Wamelo::ResourceLoader::SectionPool(Wamelo::ResourceLoader::Section::Scene_Home);
    ASSERT_NE(pool, nullptr);
    const std::size_t pooled = pool->size();
    view.StartAnimation(0);
    EXPECT_EQ(view.CharaSprite[0], nullptr);
    EXPECT_EQ(view.CharaSprite[1], nullptr);
    EXPECT_EQ(pool->size(), pooled - 2) << "both frames given back";
    EXPECT_FALSE(view.Active());
    EXPECT_EQ(view.last_animation, -1);
}

// Every shown view of the room moves once a frame by the frame's time; a view switched off
// stands still, the others go on, and it goes on from where it stood once switched on again.
TEST_F(HomeCharaViewTest, EachShownViewMovesOnceAFrameAndAViewSwitchedOffStandsStill) {
    StartRoom();
    PutSlot(2, 2, false);
    Refresh();
    HomeAnimalCharaView& still = Slot(1);
    HomeAnimalCharaView& moving = Slot(2);
    ASSERT_EQ(still.status, HomeCharaView::Status::View);
    ASSERT_EQ(moving.status, HomeCharaView::Status::View);
    // How far a timer moved from `from`, taken round the views' one-second cycle.
    const auto moved = [](float from, float to) {
        return std::fmod(static_cast<double>(to) - from + 2.0, 1.0);
    };
    host::Clock::SetFrameDelta(0.125);
    const float startStill = still.timer;
    const float startMoving = moving.timer;
    Frames(1);
    EXPECT_NEAR(moved(startStill, still.timer), 0.125, 1e-5);
    EXPECT_NEAR(moved(startMoving, moving.timer), 0.125, 1e-5);

    still.SetEnabled(false);
    Frames(2);
    EXPECT_NEAR(moved(startStill, still.timer), 0.125, 1e-5) << "switched off";
    EXPECT_NEAR(moved(startMoving, moving.timer), 0.375, 1e-5);
    still.SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(moved(startStill, still.timer), 0.25, 1e-5) << "on again";

    // Over more than the half-second frame time the view switched off keeps its picture
    // while the other turns its own.
    still.SetEnabled(false);
    const float stood = still.timer;
    const std::int32_t kept = still.last_no;
    const std::int32_t shown = moving.last_no;
    bool turned = false;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        turned = turned || moving.last_no != shown;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(still.last_no, kept);
    EXPECT_EQ(still.timer, stood);
}

TEST_F(HomeCharaViewTest, TheGhostAlternatesByItsTableAndThePairEverySecond) {
    Wamelo::SaveDataManager::Save<std::int32_t>(Wamelo::SaveDataManager::SaveId::INT_GHOST_ANIM_NO, 102701);
    TravelController::SetTravelState(TravelState::Traveling);
    StartRoom();
    auto& ghost = *manager->homeTobimoMofuriController->homeGhostController->homeGhostView;
    ASSERT_TRUE(ghost.Active());
    EXPECT_EQ(ghost.animationTime, 1.0f);
    EXPECT_EQ(ghost.characterImage->sprite()->name(), "Sprites/Ghost/102701");
    // Frame by frame over two cycles, then across a long stay and on: the picture shown is
    // always the one the time since the view began calls for (frame 1 in the second half of
    // each two-second cycle).
    const double steps[] = {0.25, 0.25, 0.25, 0.25, 0.5, 0.25, 0.25, 1.0, 1.0, 7200.25, 0.75, 1.0};
    double elapsed = ghost.timer;
    ASSERT_LT(elapsed, 0.5) << "the view began during the room's start";
    for (const double delta : steps) {
        elapsed += delta;
        host::Clock::SetFrameDelta(delta);
        Frames(1);
        const bool second = std::fmod(elapsed, 2.0) >= 1.0;
        EXPECT_EQ(ghost.characterImage->sprite()->name(),
                  second ? "Sprites/Ghost/102702" : "Sprites/Ghost/102701")
            << elapsed;
    }
    // The pair, away, shows nothing.
    EXPECT_FALSE(manager->homeTobimoMofuriController->homeTobimoMofuriView->Active());
}

}  // namespace
}  // namespace devtest
