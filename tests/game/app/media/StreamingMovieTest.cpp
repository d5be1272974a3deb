/*
 * Follows a streamed movie from Setup to its outcome, with a host video player underneath and the
 * skip button as a separate object. Setup opens the address built from the configured host and the
 * menu language. The three outcome callbacks append to one list, so a test sees both which outcome
 * came and that it came once.
 */
#include "game/app/media/StreamingMovie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/settings/Settings.h"
#include "host/video/VideoPlayer.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/SoundFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kHost = "http://movies.example.invalid/";
// The EN part follows the language chosen in SetUp. Only this exact address is registered as
// media, so the language and host set there must agree with it.
constexpr const char* kUrl = "http://movies.example.invalid/assets/Movie/Zell_OP_EN.mp4";

class StreamingMovieTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Settings::ResetForTests();
        host::VideoPlayer::ResetForTests();
        host::Settings::Override("WAMELO_MOVIE_URL", kHost);
        LanguageManager::SetMenuLanguageCode(Configure::LocaleCode::EN);
        LanguageManager::Instance()->Initialize();
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, which would
        // otherwise use references that were never set.
        ASSERT_TRUE(testing::StartSoundManager());
        host::VideoPlayer::RegisterMedia(kUrl, 20.0);
        auto object = host::GameObject::Create("StreamingMovie");
        video = object->AddComponent<host::VideoPlayer>();
        auto controller = object->AddComponent<Movie::MoviePlayerController>();
        controller->pluginPlayer = video;
        skip = host::GameObject::Create("SkipButton");
        movie = object->AddComponent<StreamingMovie>();
        // The controller is handed over without Initialize. An uninitialized controller refuses to
        // open, so the movie has to see to that itself.
        movie->moviePlayerController = controller;
        movie->skipButton = skip;
    }
    void TearDown() override {
        host::VideoPlayer::ResetForTests();
        host::Settings::ResetForTests();
        GameTest::TearDown();
    }
    void SetupMovie() {
        movie->Setup([this] { outcomes.push_back("end"); }, [this] { outcomes.push_back("timeout"); },
                     [this] { outcomes.push_back("error"); });
    }
    static void RunSeconds(double seconds) {
        host::Engine::Instance().Run(static_cast<int>(seconds * 60.0 + 0.5));
    }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Error) out.push_back(e.message);
        return out;
    }

    host::Ref<host::VideoPlayer> video;
    host::Ref<host::GameObject> skip;
    host::Ref<StreamingMovie> movie;
    std::vector<std::string> outcomes;
};

TEST_F(StreamingMovieTest, StreamsTheLanguagesMovieAndEndsOnce) {
    SetupMovie();
    EXPECT_EQ(movie->MovieUrlOpened(), kUrl);
    EXPECT_EQ(video->mediaPath(), kUrl);
    RunSeconds(21);
    EXPECT_EQ(outcomes, std::vector<std::string>{"end"});
    EXPECT_TRUE(movie->IsFinished());
    EXPECT_FALSE(skip->ActiveSelf()) << "hidden again once ended";
    // A skip after the end must not report a second outcome.
    movie->OnClickedSkip();
    EXPECT_EQ(outcomes, std::vector<std::string>{"end"});
}

TEST_F(StreamingMovieTest, SkipAppearsTwoSecondsAfterTheStartAndMutes) {
    SetupMovie();
    RunSeconds(1.5);
    EXPECT_FALSE(skip->ActiveSelf());
    // The two looks at the button fall at 1.5 and 2.5 seconds, either side of its two-second
    // delay.
    RunSeconds(1.0);
    ASSERT_TRUE(skip->ActiveSelf());
    // Skipping reports the same "end" as playing through. The movie's real end is still to come,
    // so that one has to be swallowed.
    movie->OnClickedSkip();
    EXPECT_EQ(outcomes, std::vector<std::string>{"end"});
    EXPECT_TRUE(video->muted());
    EXPECT_FALSE(skip->ActiveSelf());
    RunSeconds(20);  // the movie's own end comes later
    EXPECT_EQ(outcomes, std::vector<std::string>{"end"});
}

TEST_F(StreamingMovieTest, NineErrorsAreReopenedASecondApartAndTheTenthFails) {
    host::VideoPlayer::FailMedia(kUrl);
    SetupMovie();
    // The first error comes almost at once and each reopening brings another about a second later:
    // near 0, 1, 2, 3 and 4 seconds, so five by now and ten by 9.5.
    RunSeconds(4.5);
    EXPECT_EQ(movie->ErrorCount(), 5);
    EXPECT_TRUE(outcomes.empty());
    RunSeconds(5);
    EXPECT_EQ(movie->ErrorCount(), 10);
    EXPECT_EQ(outcomes, std::vector<std::string>{"error"});
    RunSeconds(3);
    EXPECT_EQ(movie->ErrorCount(), 10) << "no reopening after the tenth";
    const auto errors = ErrorLines();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "StreamingMovie Error."), 1);
}

TEST_F(StreamingMovieTest, AStallTimesOutAndPausesThePlayer) {
    host::VideoPlayer::StallMedia(kUrl, 3.0);
    SetupMovie();
    // The stall at 3 seconds plus the ten-second limit gives 13, so 14 seconds are enough.
    RunSeconds(14);
    EXPECT_EQ(outcomes, std::vector<std::string>{"timeout"});
    EXPECT_FALSE(movie->moviePlayerController->Status().IsUserPlay);
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(StreamingMovieTest, WithoutTheMovieHostTheFailureComesAtOnce) {
    host::Settings::ClearOverride("WAMELO_MOVIE_URL");
    SetupMovie();
    // No frame has run yet, so the callback must have come from within Setup.
    EXPECT_EQ(outcomes, std::vector<std::string>{"error"});
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(video->mediaPath(), "");
}

TEST_F(StreamingMovieTest, DestroyedBeforeTheSkipButtonNothingFollows) {
    SetupMovie();
    RunSeconds(1);
    // The button is still a second away from appearing. It is an object of its own and survives
    // this, so a wait that kept running would show it.
    host::Destroy(movie->GameObjectRef());
    RunSeconds(3);
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(StreamingMovieTest, MovieUrlAddsTheSlashTheHostLacks) {
    EXPECT_EQ(StreamingMovie::MovieUrl("http://movies.example.invalid"), kUrl);
    EXPECT_EQ(StreamingMovie::MovieUrl(kHost), kUrl);
}

}  // namespace
}  // namespace Wamelo
