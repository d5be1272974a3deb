#include "game/app/scenes/SplashImageScene.h"

#include <gtest/gtest.h>

#include <string>

#include "game/app/scenes/WindowsAppInfo.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "host/assets/Resources.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/input/Input.h"
#include "host/tasks/WorkerPool.h"

namespace Wamelo {
namespace {

using State = SplashController::SplashState;

// Frames of 1/64 s, exact in binary: a fade is 32 frames.
constexpr double kFrame = 1.0 / 64;
constexpr int kFadeFrames = 32;

// The splash scene built into the active scene, with no asset catalog: the title request
// shows as the scene loader's failure line, one per request.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        SceneLoder::SetCurrentScene(nullptr);
        host::Clock::SetFrameDelta(kFrame);
        BuildSplashScene(host::SceneManager::ActiveScene());
        splash = host::GameObject::Find("SplashImageScene")->GetComponent<SplashImageScene>();
        controller = splash->_splashController;
        first = splash->logoList[0];
        second = splash->logoList[1];
    }
    void TearDown() override { host::Engine::ResetForTests(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().RunFrame();
        }
    }
    // A finger goes down at the start of the next frame and up in the frame after.
    void TapNextFrame() {
        host::Input::QueueTouchDown(0, {540, 960});
        host::Input::QueueTouchUp(0);
    }
    static int TitleRequests() {
        int count = 0;
        for (const auto& line : host::Log::Capture(host::LogLevel::Error))
            if (line == "SceneLoadingFailure: Scene/TitleScene") ++count;
        return count;
    }
    static float Alpha(const host::Ref<host::Image>& image) { return image->color().a; }

    host::Ref<SplashImageScene> splash;
    host::Ref<SplashController> controller;
    host::Ref<host::Image> first;
    host::Ref<host::Image> second;
};

TEST_F(SplashTest, TwoLogosFadeInStayAndFadeOutThenTheTitleIsRequestedOnce) {
    EXPECT_EQ(Alpha(first), 0) << "logos wait transparent for their turn";
    Frames(1);  // start: the sequence begins
    EXPECT_EQ(controller->State(), State::StartFadeNow);
    Frames(kFadeFrames / 2);
    EXPECT_FLOAT_EQ(Alpha(first), 0.5f);
    Frames(kFadeFrames / 2);
    EXPECT_EQ(controller->State(), State::Show);
    EXPECT_FLOAT_EQ(Alpha(first), 1);

    // Exactly five seconds is not yet past the display time.
    Frames(5 * 64);
    EXPECT_EQ(controller->State(), State::Show);
    Frames(1);
    EXPECT_EQ(controller->State(), State::EndFade);

    // The first logo fades out and is switched off as the second begins.
    Frames(1 + kFadeFrames);
    EXPECT_EQ(controller->State(), State::Next);
    EXPECT_FLOAT_EQ(Alpha(first), 0);
    Frames(1);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(second->gameObject().ActiveSelf());

    double requestedAt = -1;
    for (int i = 0; i < 20 * 64 && requestedAt < 0; ++i) {
        Frames(1);
        if (TitleRequests() > 0) requestedAt = host::Clock::Time();
    }
    EXPECT_TRUE(controller->IsEnd());
    EXPECT_TRUE(splash->Loading());
    EXPECT_GT(requestedAt, 12.0);
    EXPECT_LT(requestedAt, 12.3);
    Frames(120);
    EXPECT_EQ(TitleRequests(), 1) << "the sequence stays ended and the title is asked for once";
}

TEST_F(SplashTest, ATapCountsOnlyWhileALogoIsFullyShown) {
    Frames(1 + kFadeFrames / 2);
    TapNextFrame();
    Frames(2);
    EXPECT_EQ(controller->State(), State::StartFadeNow) << "a tap in the fade-in is ignored";
    EXPECT_TRUE(controller->StateLock());

    // The frame on which the fade-in completes already takes the tap.
    Frames(kFadeFrames / 2 - 3);
    EXPECT_EQ(controller->State(), State::StartFadeNow);
    TapNextFrame();
    Frames(1);
    EXPECT_EQ(controller->State(), State::EndFade);
    EXPECT_FLOAT_EQ(Alpha(first), 1) << "the fade-out starts from full opacity";

    // The second logo fades in, and a tap during its fade-in does not skip it.
    Frames(1 + kFadeFrames + 1 + 1 + 4);
    EXPECT_EQ(controller->State(), State::StartFadeNow);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    TapNextFrame();
    Frames(2);
    EXPECT_EQ(controller->State(), State::StartFadeNow);
    Frames(kFadeFrames);
    EXPECT_EQ(controller->State(), State::Show);

    // Shown in full, a tap fades it out; the sequence then ends and asks for the title.
    TapNextFrame();
    Frames(1);
    EXPECT_EQ(controller->State(), State::EndFade);
    Frames(1 + kFadeFrames + 1);
    EXPECT_TRUE(controller->IsEnd());
    Frames(30);
    EXPECT_EQ(TitleRequests(), 1);
}

TEST(WindowsAppInfoTest, LoadsTheBuiltInIdentity) {
    host::Engine::ResetForTests();
    const auto info = WindowsAppInfo::Load();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->identifier, "wamelo-desktop");
    EXPECT_FALSE(info->version.empty());
    host::Engine::ResetForTests();
}

}  // namespace
}  // namespace Wamelo
