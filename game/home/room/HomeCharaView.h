// The pattern every animated character of the room shares: a view that, once started, loads
// two frame pictures of an animation into the room's pool and alternates them on a fixed
// frame time. The small animals and the gourmet visitor keep the animation they show and
// ignore a second request for it; 0 or less clears them. The room's character manager steps
// every view of its room once per frame (AnimateFrame), so that the engine does not call
// each view on its own. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class HomeCharaView : public host::Component {
public:
    enum class Status : std::int32_t { Unknown = 0, Initialized = 1, Loading = 2, View = 3 };
    static constexpr int NUM_SPRITE = 2;

    // Set in the template.
    host::Ref<host::Image> characterImage;

    std::array<host::SpritePtr, NUM_SPRITE> CharaSprite{};
    float timer = 0;
    std::int32_t last_no = -1;
    Status status = Status::Unknown;

    // The image is shown.
    bool Active() const;

    void Start() override;
    void OnDestroy() override;

    // The frame's step while the view is shown: the frame time (the engine's frame delta,
    // read once for every view) is added to the timer and the picture follows the frame it
    // calls for.
    void AnimateFrame(float frameTime) {
        if (status != Status::View) return;
        const float t = timer + frameTime;
        timer = t;
        // Nearly every frame the timer stays within the span of the picture shown.
        if (t >= shownFrom_ && t < shownUntil_) return;
        ChangeFrame(t);
    }

    // A load under way gives its pictures back instead of showing them.
    void StopLoading();
    // Unknown, the image hidden (and its sprite cleared with flg), both frames given back.
    virtual void ReleaseSprites(bool flg);

    // The frame time, in seconds.
    virtual float FrameTime() const = 0;
    // Where frame i of an animation lies in the asset catalog.
    virtual std::string FrameAddress(std::int32_t animation_no, int i) const = 0;

    // The frame the timer calls for: each frame lasts T, the two alternate.
    static std::int32_t FrameAt(float timer, float frameTime);

protected:
    void ShowImage(bool shown);
    // Waits until the view has started, then loads both frames in turn; false when the view
    // went first or a later load took its place.
    host::Task<bool> LoadFrames(std::int32_t animation_no);
    // Frame 0 shown, timer 0, image shown, View.
    void BeginView();

private:
    // The timer left the span of the picture shown: the frame called for and its span.
    [[gnu::noinline]] void ChangeFrame(float t);

    std::uint64_t loadSerial_ = 0;
    // The frame time of the animation shown, and the span of the timer within which the
    // picture shown stays the one called for (empty when not known).
    float viewFrameTime_ = 0;
    float shownFrom_ = 0;
    float shownUntil_ = 0;
};

// A view that remembers the animation it shows: asking for it again changes nothing.
class HomeSmallCharaView : public HomeCharaView {
public:
    std::int32_t last_animation = -1;

    void Start() override;
    void ReleaseSprites(bool flg) override;

    // Shows animation_no, or clears the view for 0 or less.
    host::Task<void> InitView(std::int32_t animation_no);
    void StartAnimation(std::int32_t animation_no);

private:
    // The animation being loaded, so that asking again while it loads changes nothing.
    std::int32_t loading_animation_ = -1;
};

// One small animal's slot.
class HomeAnimalCharaView : public HomeSmallCharaView {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    bool enableReward = false;
    std::int32_t characterId = 0;
    bool active = false;

    float FrameTime() const override { return ANIMATION_TIME; }
    std::string FrameAddress(std::int32_t animation_no, int i) const override;
    // The picture number of frame i of an animal: ids from 20000 on wrap over the visitors.
    static std::int32_t FrameNumber(std::int32_t animation_no, int i, std::int32_t visitorRows);
};

// The gourmet visitor.
class HomeGourmetCharaView : public HomeSmallCharaView {
public:
    static constexpr float ANIMATION_TIME = 1.0f;

    float FrameTime() const override { return ANIMATION_TIME; }
    std::string FrameAddress(std::int32_t animation_no, int i) const override;
    // The two-frame base number b of a visitor (frames 2b - 10000 and the next).
    static std::int32_t BaseNumber(std::int32_t animation_no, std::int32_t visitorRows);
};

}  // namespace Wamelo
