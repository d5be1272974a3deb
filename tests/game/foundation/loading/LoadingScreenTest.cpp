/*
 * Follows the loading overlay frame by frame: how dark the backdrop is, when the word and picture
 * appear, and how the dots and pictures step. A test builds the overlay as a small object tree,
 * calls SwitchScreen and then counts frames until the expected change. Backdrop and word are
 * checked apart because they run on different conditions: the backdrop fades a little each frame,
 * while the word may wait for an alpha and a timer. The counts hold only with the clock pinned in
 * SetUp.
 */
#include "game/foundation/loading/LoadingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;

// Frames and the fixed step both last 1/64 s, and a fade of 1/4 s moves alpha by 1/16 per
// frame: every figure below is exact in float.
constexpr double kFrame = 1.0 / 64;

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        host::Clock::SetFrameDelta(kFrame);
        host::Clock::SetFixedDeltaTime(kFrame);
    }
    void TearDown() override { host::Engine::ResetForTests(); }

    // The overlay as a scene holds it: the animation's object with the word and the picture
    // under it, and the backdrop beside it, all built before the overlay wakes.
    host::Ref<LoadingScreen> Make(float fadeSec = 0.25f, bool initialState = false) {
        auto root = host::GameObject::Create("LoadingScreen");
        // Inactive while it is being built, so that the overlay wakes at the SetActive(true) below
        // with its references, fade time and initial state in place.
        root->SetActive(false);
        auto overlay = root->AddComponent<LoadingScreen>();
        auto screen = Child(root, "Screen");
        overlay->_screen = screen->AddComponent<SpriteAnim>();
        overlay->_word = Child(screen, "Word")->AddComponent<host::Text>();
        overlay->_anims = Child(screen, "Picture")->AddComponent<host::Image>();
        overlay->_screenImage = Child(root, "Backdrop")->AddComponent<host::Image>();
        // Starts fully transparent, so the alpha figures in the tests count up from 0.
        overlay->_screenImage->SetColor({0, 0, 0, 0});
        // Overlay and animation share the same word and picture: the overlay shows and hides them,
        // the animation changes their text and sprite.
        overlay->_screen->_text = overlay->_word;
        overlay->_screen->_image = overlay->_anims;
        // 0.25 s is 16 frames of 1/64 s, the step length that the dot and picture counts rely on.
        overlay->_screen->_repeatTime = 0.25f;
        for (int i = 0; i < 3; ++i)
            overlay->_screen->_anims.push_back(
                host::Sprite::FromTexture(std::make_shared<host::Texture2D>(1, 1)));
        overlay->_fadeSec = fadeSec;
        overlay->initailState = initialState;
        root->SetActive(true);
        return overlay;
    }
    static host::Ref<host::GameObject> Child(const host::Ref<host::GameObject>& parent, std::string name) {
        auto child = host::GameObject::Create(std::move(name));
        child->SetParent(parent);
        return child;
    }
    static float Alpha(const host::Ref<LoadingScreen>& o) { return o->_screenImage->color().a; }
    // Looks at the own flags of both objects, not at the screen object above them. False therefore
    // means that at least one of the two is off.
    static bool WordShown(const host::Ref<LoadingScreen>& o) {
        return o->_word->gameObject().ActiveSelf() && o->_anims->gameObject().ActiveSelf();
    }
    static bool BackdropShown(const host::Ref<LoadingScreen>& o) {
        return o->_screenImage->gameObject().ActiveSelf();
    }
    static void Frame() { host::Engine::Instance().RunFrame(); }
};

TEST_F(LoadingScreenTest, AtHalfIntensityTheWordWaitsHalfASecondAtFullAlpha) {
    auto o = Make();
    Frame();
    o->SwitchScreen(true, true);
    EXPECT_TRUE(BackdropShown(o));
    for (int frame = 1; frame <= 8; ++frame) {
        Frame();
        EXPECT_FLOAT_EQ(Alpha(o), frame / 16.0f) << frame;
    }
    // Alpha 0.5 was reached in frame 8, which counted; the word's timer started at 0.5.
    for (int frame = 9; frame < 39; ++frame) {
        Frame();
        ASSERT_FALSE(WordShown(o)) << frame;
    }
    // This is frame 39. Frames 8 to 39 are 32 frames of 1/64 s, which makes the half second.
    Frame();
    EXPECT_TRUE(WordShown(o));
    EXPECT_FLOAT_EQ(Alpha(o), 0.5f) << "held at the intensity";

    // Switching on again changes nothing; off fades out, the word going at once.
    o->SwitchScreen(true, true);
    Frame();
    EXPECT_TRUE(WordShown(o));
    o->SwitchScreen(false, true);
    Frame();
    EXPECT_FALSE(WordShown(o));
    // One frame of fading out from the held alpha: 8/16 - 1/16 = 7/16.
    EXPECT_FLOAT_EQ(Alpha(o), 7 / 16.0f);
    EXPECT_TRUE(BackdropShown(o));
}

// At full intensity the word waits neither for the backdrop nor for the timer, so one frame is
// enough.
TEST_F(LoadingScreenTest, AtFullIntensityTheWordShowsInTheFirstLateUpdate) {
    auto o = Make();
    o->FadeIntensity = LoadingScreen::TITLEINTENSITY;
    Frame();
    o->SwitchScreen(true, true);
    Frame();
    EXPECT_TRUE(WordShown(o));
    EXPECT_FLOAT_EQ(Alpha(o), 1 / 16.0f) << "while the backdrop is still darkening";
    // 21 frames have now run where 16 would do, so this also checks that alpha stops at 1.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(Alpha(o), 1.0f);
}

TEST_F(LoadingScreenTest, SwitchingOffDuringAFadeInFadesOutFromTheAlphaReached) {
    auto o = Make();
    Frame();
    o->SwitchScreen(true, true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(Alpha(o), 3 / 16.0f);
    o->SwitchScreen(false, true);
    // The animation's object goes off inside the call, before any frame runs.
    EXPECT_FALSE(o->_screen->gameObject().ActiveSelf());
    Frame();
    Frame();
    // The fade out starts at 3/16 instead of the full 0.5, so two frames leave 1/16 and the third
    // reaches 0, which also hides the backdrop.
    EXPECT_FLOAT_EQ(Alpha(o), 1 / 16.0f);
    EXPECT_TRUE(BackdropShown(o));
    Frame();
    EXPECT_FLOAT_EQ(Alpha(o), 0.0f);
    EXPECT_FALSE(BackdropShown(o));
    EXPECT_FALSE(WordShown(o));
}

TEST_F(LoadingScreenTest, WithoutFadeThereIsNoBackdropAndTheWordFollowsTheSwitch) {
    auto o = Make(0.25f, true);
    EXPECT_TRUE(o->_screenImage->Enabled()) << "on at the start";
    EXPECT_TRUE(o->IsActive());
    o->SwitchScreen(true, false);  // already on
    // Asking for the state already held does nothing. Had the call been carried out, switching on
    // without a fade would have hidden the backdrop, as it does further down.
    EXPECT_TRUE(BackdropShown(o));
    o->SwitchScreen(false, false);
    EXPECT_FALSE(BackdropShown(o));
    // Without a fade the backdrop changes within the call, but the word follows in the next
    // frame's late update.
    Frame();
    EXPECT_FALSE(WordShown(o));
    o->SwitchScreen(true, false);
    EXPECT_FALSE(BackdropShown(o));
    EXPECT_FALSE(WordShown(o)) << "not before the late update";
    Frame();
    EXPECT_TRUE(WordShown(o));
    EXPECT_FALSE(BackdropShown(o));
    EXPECT_FLOAT_EQ(Alpha(o), 0.0f);

    o->SetScreenImage(false);
    // SetScreenImage acts on the image component, not on the active flag of its object that
    // BackdropShown reads.
    EXPECT_FALSE(o->_screenImage->Enabled());
}

TEST_F(LoadingScreenTest, AFadeOfNoDurationIsRefusedAndCompletesInOneFrame) {
    // Lines captured from earlier tests would break the exact match below. The error is logged
    // while Make wakes the overlay.
    host::Log::ClearCapture();
    auto o = Make(0.0f);
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Error),
                ElementsAre(::testing::HasSubstr("'LoadingScreen'")));
    Frame();
    o->SwitchScreen(true, true);
    Frame();
    // A single frame goes straight to the intensity of 0.5 and does not overshoot it.
    EXPECT_FLOAT_EQ(Alpha(o), 0.5f);
    o->SwitchScreen(false, true);
    Frame();
    EXPECT_FLOAT_EQ(Alpha(o), 0.0f);
    EXPECT_FALSE(BackdropShown(o));
}

TEST_F(LoadingScreenTest, TheDotsCountOneTwoThreeNoneAndThePictureCycles) {
    auto o = Make();
    o->SwitchScreen(true, true);
    std::vector<std::string> words;
    std::vector<int> pictures;
    // A step every 16 frames, the first after 16.
    for (int frame = 1; frame <= 80; ++frame) {
        Frame();
        if (frame % 16 == 0) {
            words.push_back(o->_word->text());
            pictures.push_back(o->_screen->Index());
        }
    }
    // The dots run through four states and the three pictures through three, so they drift apart:
    // after the fourth step the word has no dots while the picture is at index 1.
    EXPECT_THAT(words, ElementsAre("Loading.", "Loading..", "Loading...", "Loading", "Loading."));
    EXPECT_THAT(pictures, ElementsAre(1, 2, 0, 1, 2));
    EXPECT_TRUE(o->_anims->sprite() == o->_screen->_anims[2]);

    // Off stops the steps; on again starts from no dots.
    o->SwitchScreen(false, true);
    // 40 frames would hold two more steps if the animation were still running.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(o->_word->text(), "Loading.");
    o->SwitchScreen(true, true);
    // The count restarts as soon as the overlay is switched on, while the word keeps its old text
    // until the next step, 16 frames later.
    EXPECT_EQ(o->_screen->PeriodCount(), 0);
    for (int i = 0; i < 16; ++i) Frame();
    EXPECT_EQ(o->_word->text(), "Loading.");
}

}  // namespace
}  // namespace Wamelo
