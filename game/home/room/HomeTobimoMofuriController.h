// The main pair and the ghost of the home room. While the pair is at home it stands at one
// of several places as a two-frame animation; while it is away a ghost keeps its place. The
// animation, the place and the ghost are drawn once per stay and kept in the save store
// until a journey's result is taken. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/home/room/HomeCharaView.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

// The pair's animation at one of its places.
class HomeTobimoMofuriView : public HomeCharaView {
public:
    static constexpr float ANIMATION_TIME = 1.0f;

    // Set in the template: the places the pair may stand at.
    std::vector<host::Ref<host::RectTransform>> characterPosition;

    float FrameTime() const override { return ANIMATION_TIME; }
    std::string FrameAddress(std::int32_t animation_no, int i) const override;
    // The two-frame number n of a pair animation (frames 2n - 10000 and the next).
    static std::int32_t AnimationNumber(std::int32_t animation_no, std::int32_t rows);

    // Loads and starts the animation at place pos (taken round the places), or at the
    // remembered place when pos is negative.
    host::Task<void> InitView(std::int32_t animation_no, std::int32_t pos);
    // The remembered place, drawn and remembered first when there is none, on the screen.
    host::Vector2 SelectPosition();
    void OnOff(bool shown) { ShowImage(shown); }

private:
    host::Vector2 PlaceAt(std::int32_t index) const;
};

class HomeGhostView : public HomeCharaView {
public:
    // The ghosts whose frames last 1.0 s; all others 0.5 s.
    static constexpr std::array<std::int32_t, 3> Anim1000msChara = {100901, 102701, 103201};

    float animationTime = 0.5f;

    float FrameTime() const override { return animationTime; }
    std::string FrameAddress(std::int32_t animation_no, int i) const override;
    static float FrameTimeOf(std::int32_t animation_no);

    host::Task<void> InitView(std::int32_t animation_no);
    void SetPosition(float x, float y, float z);
    void Enable(bool shown) { ShowImage(shown); }
};

class HomeGhostController : public host::Component {
public:
    // Set in the template.
    host::Ref<HomeGhostView> homeGhostView;

    // Places the ghost and shows its remembered (or newly drawn) animation.
    host::Task<void> Init(float x, float y, float z);
    void Enable(bool shown);
    static std::int32_t GetGhostLevel();
    // A ghost id unlocked at `level`, drawn at random; -1 when none is.
    static std::int32_t SelectNext(std::int32_t level);
};

class HomeTobimoMofuriController : public host::Component {
public:
    // Set in the template.
    host::Ref<HomeTobimoMofuriView> homeTobimoMofuriView;
    host::Ref<HomeGhostController> homeGhostController;

    // Destinations visited, which unlock the pair's animations.
    static std::int32_t Level();

    // 1 shows the pair, 0 the ghost where the pair stands; other values only hide both.
    host::Task<void> SwitchCharacter(std::int32_t sw);
    // Shows the pair with its remembered or newly drawn animation.
    void Init();
    // A pair animation id unlocked at `level`, drawn at random; -1 when none is.
    static std::int32_t SelectNext(std::int32_t level);
    host::Vector2 SelectPosition();

    // Forgets the pair's animation and place and the ghost, so that the next stay draws anew.
    static void TravelReturn();
};

}  // namespace Wamelo
