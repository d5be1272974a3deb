/*
 * Drives an audio source and a video player by whole engine frames and checks what they report.
 * Frames are 0.25 s long, so a duration turns into an exact frame count. Audio is judged through
 * the static AudioLog, video through its position, its state flags and the events a listener
 * gathers. Log and registered media are static, so the fixture resets them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/video/VideoPlayer.h"

namespace host {
namespace {

class AudioVideoTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::ResetForTests();
        AudioLog::Clear();
        VideoPlayer::ResetForTests();
        // 0.25 is exact in binary, so summed frames meet a duration exactly: four of them make
        // 1.0.
        Clock::SetFrameDelta(0.25);
    }
};

TEST_F(AudioVideoTest, SourcesPlayForTheClipLengthAndRecordWhatPlayed) {
    auto source = GameObject::Create("Bgm")->AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>("title", 1.0f);
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Engine::Instance().Run(4);
    EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends";

    source->SetLoop(true);
    source->Play();
    Engine::Instance().Run(10);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(std::make_shared<AudioClip>("ok", 0.5f), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLog::PlayedClips(), (std::vector<std::string>{"title", "title", "ok"}));
    EXPECT_EQ(AudioLog::Entries().back().kind, AudioLogEntry::Kind::Stop);
    // Index 2 is the one-shot: neither the first clip running out nor the second one looping adds
    // an entry before it.
    EXPECT_FLOAT_EQ(AudioLog::Entries()[2].volume, 0.5f);

    source->gameObject().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source plays nothing";
}

struct Events {
    std::vector<std::string> seen;
    VideoPlayer::Listener Listener() {
        return [this](VideoPlayer&, VideoPlayer::Event e, VideoPlayer::ErrorCode) {
            // Indexed by the numeric value of the event, so the order must match the enum's.
            static const char* names[] = {"ready", "started", "finished", "closing", "error"};
            seen.emplace_back(names[static_cast<int>(e)]);
        };
    }
};

TEST_F(AudioVideoTest, VideoBecomesReadyPlaysToItsEndAndCanStallOrFail) {
    VideoPlayer::RegisterMedia("https://movies/op.mp4", 1.0);
    auto player = GameObject::Create("Movie")->AddComponent<VideoPlayer>();
    Events ev;
    player->AddListener(ev.Listener());
    ASSERT_TRUE(player->OpenMedia("https://movies/op.mp4", true));
    EXPECT_FALSE(player->IsReady());
    Engine::Instance().Run(1);
    EXPECT_TRUE(player->IsReady());
    EXPECT_DOUBLE_EQ(player->durationSeconds(), 1.0);
    // The frame that made the player ready did not move its position, so these two give 2 * 0.25 =
    // 0.5.
    Engine::Instance().Run(2);
    EXPECT_DOUBLE_EQ(player->positionSeconds(), 0.5);
    Engine::Instance().Run(3);
    EXPECT_TRUE(player->IsFinished());
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"ready", "started", "finished"}));

    VideoPlayer::StallMedia("https://movies/op.mp4", 0.5);
    player->Play();
    // Eight frames are 2.0 s, longer than the movie, yet the position stays at the stall point and
    // no end is reached.
    Engine::Instance().Run(8);
    EXPECT_DOUBLE_EQ(player->positionSeconds(), 0.5);
    EXPECT_TRUE(player->IsPlaying());

    // A file it was not given fails at once (an unknown web address is asked for its
    // description first: MediaDescriptionTest).
    player->OpenMedia("/movies/none.mp4", true);
    Engine::Instance().Run(1);
    EXPECT_EQ(ev.seen.back(), "error");
    EXPECT_FALSE(player->IsReady());
}

}  // namespace
}  // namespace host
