// A medium the video stand-in learns from the description at its URL: the
// description's form, and a player that opens an unknown URL, waits for its
// description and plays it, or reports a load error when none comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/video/MediaDescription.h"
#include "host/video/VideoPlayer.h"
#include "tests/support/LoopbackServer.h"

namespace host {
namespace {

TEST(MediaDescriptionTest, ADescriptionReadsBackAndItsPicturesFollowThePosition) {
    MediaDescription movie;
    movie.durationSeconds = 5;
    movie.frames = {{0, "sky"}, {2, "road"}, {4, "home"}};
    const auto read = ParseMediaDescription(WriteMediaDescription(movie));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->durationSeconds, 5);
    ASSERT_EQ(read->frames.size(), 3u);
    // A picture holds from its own start until the next one starts: 1.99 is still sky, and 2 is
    // already road. The last picture holds to the end, the duration itself included.
    for (const auto& [at, picture] : std::vector<std::pair<double, std::string>>{
             {0, "sky"}, {1.99, "sky"}, {2, "road"}, {4.5, "home"}, {5, "home"}})
        EXPECT_EQ(read->PictureAt(at), picture) << at;
}

TEST(MediaDescriptionTest, PositionsReadAsTheNearestNumberAndWriteBackToTheSame) {
    // Numbers whose nearest double a quick reading misses by a little.
    for (const char* number : {"3.33999999999996666633333333333337", "1.6666666666666667",
                               "0.30000000000000004", "2.2250738585072011e-308"}) {
        SCOPED_TRACE(number);
        // The number goes in as text, so the parser meets every digit. The first piece is made a
        // std::string because two literals can't be joined with +.
        const std::string text =
            std::string(R"({"duration_seconds": 5, "frames": [{"at_seconds": 0, "picture": "a"}, )") +
            R"({"at_seconds": )" + number + R"(, "picture": "b"}]})";
        const auto read = ParseMediaDescription(text);
        ASSERT_TRUE(read);
        // strtod gives the reference value. The comparison is exact, so a reading that is off in
        // the last bit fails.
        EXPECT_EQ(read->frames[1].atSeconds, std::strtod(number, nullptr));
        const auto again = ParseMediaDescription(WriteMediaDescription(*read));
        ASSERT_TRUE(again);
        // This holds if the writer puts out enough digits to name one double; 17 significant
        // digits always do.
        EXPECT_EQ(again->frames[1].atSeconds, read->frames[1].atSeconds);
    }
    // A zero with a large exponent is zero; a number beyond a double's range is
    // no number.
    const auto zero = ParseMediaDescription(
        R"({"duration_seconds": 5, "frames": [{"at_seconds": 0e308, "picture": "a"}]})");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->frames[0].atSeconds, 0);
    // One number out of range refuses the whole text, rather than giving an infinite duration.
    EXPECT_FALSE(ParseMediaDescription(
        R"({"duration_seconds": 1e400, "frames": [{"at_seconds": 0, "picture": "a"}]})"));
}

// The cases set out the rules: an object with a numeric duration above 0 and at least one frame,
// the first frame at 0, none after the end, none earlier than the one before it, and a picture in
// each.
TEST(MediaDescriptionTest, TextsThatDescribeNoMediumAreRefused) {
    for (
        const char* text : {
            "",
            "<html>not found</html>",
            "[]",
            R"({"frames": [{"at_seconds": 0, "picture": "a"}]})",
            R"({"duration_seconds": 0, "frames": [{"at_seconds": 0, "picture": "a"}]})",
            R"({"duration_seconds": -3, "frames": [{"at_seconds": 0, "picture": "a"}]})",
            R"({"duration_seconds": "5", "frames": [{"at_seconds": 0, "picture": "a"}]})",
            R"({"duration_seconds": 5})",
            R"({"duration_seconds": 5, "frames": []})",
            R"({"duration_seconds": 5, "frames": [{"at_seconds": 1, "picture": "late start"}]})",
            R"({"duration_seconds": 5, "frames": [{"at_seconds": 0, "picture": "a"}, {"at_seconds": 6, "picture": "after the end"}]})",
            R"({"duration_seconds": 5, "frames": [{"at_seconds": 0, "picture": "a"}, {"at_seconds": 3, "picture": "b"}, {"at_seconds": 2, "picture": "back"}]})",
            R"({"duration_seconds": 5, "frames": [{"at_seconds": 0}]})",
        })
        EXPECT_FALSE(ParseMediaDescription(text)) << text;
}

// Runs a player against a local HTTP server and records the events it reports. Engine time moves
// in fixed steps, while the server's answer arrives in real time. The recorded fields belong to
// the fixture object and Reset doesn't clear them, so a test that opens several players has to do
// so itself.
class LearnedMediaTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::ResetForTests();
        VideoPlayer::ResetForTests();
        // Each frame is a quarter of a second of engine time, so four frames play one second.
        Clock::SetFrameDelta(0.25);
    }
    // Frames until the player has left its opening, or 10 s of real time.
    void UntilOpened(const Ref<VideoPlayer>& player) {
        // The limit is on real time because the number of frames that pass before the answer comes
        // isn't fixed. The loop also ends on an error, and after a timeout it returns without a
        // word, so callers check the outcome themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!player->IsReady() && !failed && std::chrono::steady_clock::now() < deadline)
            Engine::Instance().Run(1);
    }
    Ref<VideoPlayer> Player() {
        auto player = GameObject::Create("Movie")->AddComponent<VideoPlayer>();
        // The listener captures the fixture and writes to its fields, so the player must not
        // report events after the fixture is gone. TearDown resets the engine and the players
        // while it still exists.
        player->AddListener([this](VideoPlayer&, VideoPlayer::Event e, VideoPlayer::ErrorCode code) {
            events.push_back(e);
            if (e == VideoPlayer::Event::Error) {
                failed = true;
                error = code;
            }
        });
        return player;
    }
    std::vector<VideoPlayer::Event> events;
    bool failed = false;
    VideoPlayer::ErrorCode error = VideoPlayer::ErrorCode::None;
};

TEST_F(LearnedMediaTest, AnUnknownUrlIsLearnedFromItsDescriptionAndPlaysToItsEnd) {
    // The server gives this description for any request, whatever its path.
    testsupport::LoopbackServer server([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{
            200,
            {},
            R"({"duration_seconds": 2, "frames": [{"at_seconds": 0, "picture": "sky"}, {"at_seconds": 1, "picture": "home"}]})"};
    });
    const std::string url = server.BaseUrl() + "/movie/opening.mp4";
    auto player = Player();
    // With true the player starts by itself once it is ready; nothing below calls for playback.
    ASSERT_TRUE(player->OpenMedia(url, true));
    UntilOpened(player);
    ASSERT_TRUE(player->IsReady()) << "ready once the description came";
    EXPECT_EQ(player->durationSeconds(), 2);
    // Many frames may pass while the player waits, yet the description is asked for just once.
    EXPECT_EQ(server.Requests().size(), 1u);
    // Two frames are about 0.5 s, before the change at 1 s. Four more reach about 1.5 s, and the
    // last four pass the end at 2 s. The checks keep clear of the exact change times, so a frame
    // more or less in opening doesn't matter.
    Engine::Instance().Run(2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->picture(), "sky");
    Engine::Instance().Run(4);
    EXPECT_EQ(player->picture(), "home");
    Engine::Instance().Run(4);
    EXPECT_TRUE(player->IsFinished());
    EXPECT_EQ(events.back(), VideoPlayer::Event::FinishedPlaying);

    // Known from then on: opening it again asks nothing.
    player->OpenMedia(url, false);
    // One frame is enough here, as there is no answer to wait for.
    Engine::Instance().Run(1);
    EXPECT_TRUE(player->IsReady());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(LearnedMediaTest, NoDescriptionAtTheUrlIsALoadError) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The three cases fail at different points: the HTTP status, text that isn't JSON, and JSON
    // without a duration. All have to end in the same error code.
    for (const Case c : {Case{"not found", 404, "{}"}, Case{"a page", 200, "<html>a movie</html>"},
                         Case{"no length", 200, R"({"frames": []})"}}) {
        SCOPED_TRACE(c.name);
        testsupport::LoopbackServer server([c](const testsupport::RecordedRequest&) {
            return testsupport::ScriptedResponse{c.status, {}, c.body};
        });
        // Without this, the failure of the case before would end UntilOpened at once, before the
        // new player had its answer.
        failed = false;
        events.clear();
        auto player = Player();
        player->OpenMedia(server.BaseUrl() + "/movie/opening.mp4", true);
        UntilOpened(player);
        EXPECT_TRUE(failed);
        EXPECT_EQ(error, VideoPlayer::ErrorCode::LoadFailed);
        EXPECT_FALSE(player->IsReady());
    }
}

}  // namespace
}  // namespace host
