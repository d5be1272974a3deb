/*
 * Tests movie playback at two levels. The first fixture runs a controller over a host video player
 * with registered 30-second media: running frames advances the playback, and the callbacks append
 * their names to one event list that the tests compare. The second calls the status object's
 * checks directly with hand-picked positions, so its counts do not depend on a player. A
 * controller needs its video component assigned, then Initialize, then Open, and some tests leave
 * a step out on purpose.
 */
#include "game/app/media/MoviePlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/video/VideoPlayer.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::Movie {
namespace {

constexpr const char* kMovie = "/movies/op.mp4";
constexpr const char* kStream = "https://movies.example.invalid/op.mp4";

class MoviePlayerTest : public Wamelo::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::VideoPlayer::ResetForTests();
        host::VideoPlayer::RegisterMedia(kMovie, 30.0);
        host::VideoPlayer::RegisterMedia(kStream, 30.0);
        object = host::GameObject::Create("Movie");
        video = object->AddComponent<host::VideoPlayer>();
        controller = object->AddComponent<MoviePlayerController>();
        controller->pluginPlayer = video;
        controller->Initialize(false);
        controller->SetMovieCallbacks([this](MoviePlayerController&) { events.push_back("start"); },
                                      [this](MoviePlayerController&) { events.push_back("end"); },
                                      [this](MoviePlayerController&) { events.push_back("timeout"); },
                                      [this](MoviePlayerController&) { events.push_back("error"); });
    }
    void TearDown() override {
        host::VideoPlayer::ResetForTests();
        GameTest::TearDown();
    }
    // Runs whole frames at 60 a second, so 9.5 seconds are 570 frames. Adding 0.5 rounds to the
    // nearest frame, where a plain cast would lose one if the product fell just under a whole
    // number.
    static void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        host::Engine::Instance().Run(frames);
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    host::Ref<host::GameObject> object;
    host::Ref<host::VideoPlayer> video;
    host::Ref<MoviePlayerController> controller;
    std::vector<std::string> events;
};

TEST_F(MoviePlayerTest, PlaysALocalMovieToItsEnd) {
    EXPECT_EQ(video->androidVideoApi(), MoviePlayerPlugin::AndroidVideoApi);
    ASSERT_TRUE(controller->Open(kMovie, true));
    EXPECT_FALSE(controller->MoviePlayer()->IsStreaming());
    RunSeconds(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // Media is registered in seconds but the status holds milliseconds, so 30.0 becomes 30000.
    EXPECT_EQ(controller->Status().Duration, 30000.0);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_GT(controller->GetCurrentTimeMs(), 500.0);
    // This brings the total to 32 seconds, past the end of the 30-second movie.
    RunSeconds(31);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    // Resting on its last frame after the end is not a stall.
    RunSeconds(12);
    EXPECT_EQ(Count("timeout"), 0);
    controller->Close();
    EXPECT_FALSE(controller->Status().IsOpen);
    EXPECT_EQ(controller->Status().Volume, -1);
}

TEST_F(MoviePlayerTest, AStallTimesOutOnceAfterTenSeconds) {
    host::VideoPlayer::StallMedia(kMovie, 2.0);
    ASSERT_TRUE(controller->Open(kMovie, true));
    // Playback sticks at 2 seconds, so the limit falls near second 12: at 11.5 seconds there is no
    // time-out yet, at 12.5 there is one.
    RunSeconds(2 + 9.5);
    EXPECT_EQ(Count("timeout"), 0);
    RunSeconds(1);
    EXPECT_EQ(Count("timeout"), 1);
    EXPECT_TRUE(controller->Status().IsTimeOut);
    RunSeconds(15);
    EXPECT_EQ(Count("timeout"), 1) << "one time-out per stall";
}

TEST_F(MoviePlayerTest, PausedPlaybackNeverTimesOut) {
    ASSERT_TRUE(controller->Open(kMovie, true));
    RunSeconds(1);
    controller->Pause();
    // Fifteen seconds at one position would be a stall during playback, but Pause withdraws the
    // wish to play and the time-out count stays at zero.
    RunSeconds(15);
    EXPECT_EQ(Count("timeout"), 0);
    EXPECT_FALSE(controller->Status().IsUserPlay);
    EXPECT_EQ(controller->Status().TimeOutCount, 0.0f);
}

TEST_F(MoviePlayerTest, AStreamIsMarkedStreamingAndAnErrorIsReported) {
    host::VideoPlayer::FailMedia(kStream);
    // Open returns true even for media that will fail; the failure arrives afterwards through the
    // error callback, here within 6 frames.
    ASSERT_TRUE(controller->Open(kStream, true));
    EXPECT_TRUE(controller->MoviePlayer()->IsStreaming());
    RunSeconds(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_FALSE(controller->Status().IsUserPlay);
    // The mark stays for a later local path.
    ASSERT_TRUE(controller->Open(kMovie, true));
    EXPECT_TRUE(controller->MoviePlayer()->IsStreaming());
}

TEST_F(MoviePlayerTest, ASecondInitializeKeepsThePlayerUnlessForced) {
    MoviePlayer* first = controller->MoviePlayer();
    controller->Initialize(false);
    EXPECT_EQ(controller->MoviePlayer(), first);
    const auto lines = recorder->Messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MoviePlayerController is Already Initialize."), 1);
    controller->Initialize(true);
    // The address is not compared with the first player's, since an allocator may hand out the
    // same one again and equality would prove nothing.
    ASSERT_NE(controller->MoviePlayer(), nullptr);
    EXPECT_TRUE(controller->IsPluginPlayer());
}

TEST_F(MoviePlayerTest, WithoutAPlayerOrAComponentNothingOpens) {
    // This controller never gets a video component. Open refuses both before and after Initialize,
    // and the queries answer with paused and zero instead of failing.
    auto bare = host::GameObject::Create("Bare")->AddComponent<MoviePlayerController>();
    EXPECT_FALSE(bare->Open(kMovie, true));
    const auto lines = recorder->Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MoviePlayerController is not Initialize."), lines.end());
    EXPECT_TRUE(bare->IsPaused());
    EXPECT_EQ(bare->GetCurrentTimeMs(), 0.0);
    bare->Initialize(false);
    EXPECT_FALSE(bare->Open(kMovie, true)) << "no video component";
    RunSeconds(1);
    EXPECT_EQ(bare->Status().IsOpen, false);
}

TEST_F(MoviePlayerTest, UnsetWishesAreTakenFromTheComponent) {
    auto other = host::GameObject::Create("Other");
    auto component = other->AddComponent<host::VideoPlayer>();
    // These values have to be on the component before Initialize, which copies them into a status
    // where nothing has been set yet.
    component->SetVolume(0.25f);
    component->SetLoop(true);
    component->SetMuted(true);
    auto second = other->AddComponent<MoviePlayerController>();
    second->pluginPlayer = component;
    second->Initialize(false);
    EXPECT_EQ(second->Status().Volume, 0.25f);
    EXPECT_TRUE(second->Status().IsUserLoop);
    EXPECT_TRUE(second->Status().IsMute);
}

TEST_F(MoviePlayerTest, DestructionClosesTheMediaAndDropsTheListeners) {
    ASSERT_TRUE(controller->Open(kMovie, true));
    RunSeconds(0.5);
    host::DestroyImmediate(controller);
    EXPECT_EQ(video->mediaPath(), kMovie);
    EXPECT_FALSE(video->IsPlaying());
    // The video component outlives the controller, so playing it again would add a second "start"
    // if a listener were still attached.
    video->OpenMedia(kMovie, true);
    RunSeconds(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"}) << "no callback after destruction";
}

// The check alone, with a fixed frame time.
class MoviePlayerStatusTest : public Wamelo::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // No engine frames run in these tests, so a check counts as half a second and ten seconds
        // take twenty counted checks.
        host::Clock::SetFrameDelta(0.5);
        host::Clock::BeginFrame();
        status.onMovieTimeOut = [this] { ++timeOuts; };
        status.onMovieEnd = [this] { ++ends; };
        status.Open(true);
        status.Duration = 60000;
    }
    MoviePlayerStatus status;
    int timeOuts = 0;
    int ends = 0;
};

TEST_F(MoviePlayerStatusTest, APositionThatMovesEveryFewChecksNeverTimesOut) {
    double position = 1000;
    // Of the 200 checks, 133 repeat the last position, 66.5 seconds in all, so the test passes
    // only if a move starts the count over.
    for (int check = 0; check < 200; ++check) {
        if (check % 3 == 0) position += 16;
        status.CheckTimeOut(position, false);
    }
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(MoviePlayerStatusTest, StallNeedsTwoEqualChecksAndTenSeconds) {
    // Positions are compared as whole milliseconds, so 1000.4, 1000.9 and 1000.0 are all 1000. The
    // first repeat is tolerated and the second marks the position as stopped.
    status.CheckTimeOut(1000.4, false);
    EXPECT_FALSE(status.IsCurrentTimeStop);
    status.CheckTimeOut(1000.9, false);  // the same whole millisecond
    EXPECT_FALSE(status.IsCurrentTimeStop);
    status.CheckTimeOut(1000.0, false);
    EXPECT_TRUE(status.IsCurrentTimeStop);
    // The check that set the flag was the first one counted; 18 more make 19, or 9.5 seconds, and
    // the next one reaches ten.
    for (int i = 0; i < 18; ++i) EXPECT_FALSE(status.CheckTimeOut(1000, false));
    EXPECT_TRUE(status.CheckTimeOut(1000, false)) << "the twentieth half second";
    EXPECT_EQ(timeOuts, 1);
    // Moving again clears it; a new stall may time out again.
    status.CheckTimeOut(2000, false);
    EXPECT_FALSE(status.IsTimeOut);
    // One repeat is tolerated again, so the time-out falls on check 21 of these 25 and the last
    // four add nothing.
    for (int i = 0; i < 25; ++i) status.CheckTimeOut(2000, false);
    EXPECT_EQ(timeOuts, 2);
}

TEST_F(MoviePlayerStatusTest, TheTailAndAClosedMediaAreNotStalls) {
    // Forty checks span 20 seconds, twice the limit, while the position rests exactly on the
    // duration.
    for (int i = 0; i < 40; ++i) status.CheckTimeOut(60000, true);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_FALSE(status.IsCurrentTimeStop);
    status.Close();
    for (int i = 0; i < 40; ++i) status.CheckTimeOut(0, false);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_FALSE(status.IsCurrentTimeStop);
}

TEST_F(MoviePlayerStatusTest, IrregularLoopFromTheTailIntoTheHeadEndsTheMovie) {
    struct Case {
        const char* name;
        double stored;
        double now;
        float elapsedMs;
        bool loop;
        bool seeked;
        bool ends;
    };
    // The cases bracket the limits: 58000 of 60000 lies in the tail and 30000 does not, 300 lies
    // in the head and 1500 does not, and 6000 ms elapsed is enough where 4000 is not. A wanted
    // loop or a seek explains the jump, so neither reports an end.
    for (const Case& c : {Case{"jump back", 58000, 300, 6000, false, false, true},
                          Case{"looping wanted", 58000, 300, 6000, true, false, false},
                          Case{"after a seek", 58000, 300, 6000, false, true, false},
                          Case{"too early", 58000, 300, 4000, false, false, false},
                          Case{"not from the tail", 30000, 300, 6000, false, false, false},
                          Case{"not into the head", 58000, 1500, 6000, false, false, false}}) {
        ends = 0;
        status.Open(true);
        status.IsUserLoop = c.loop;
        status.IsNotCheckLoopFrame = c.seeked;
        // Plays the part of the position kept from the previous check, which the jump is measured
        // from.
        status.CurrentTimeMs = c.stored;
        EXPECT_EQ(status.CheckIrregularLoop(c.now, c.elapsedMs), c.ends) << c.name;
        EXPECT_EQ(ends, c.ends ? 1 : 0) << c.name;
        // The seek exemption lasts for one check: it is cleared whether or not an end is reported,
        // so a later jump is judged again.
        EXPECT_FALSE(status.IsNotCheckLoopFrame) << c.name;
    }
}

}  // namespace
}  // namespace Wamelo::Movie
