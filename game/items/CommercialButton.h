// One of the home TV's two ad channels, or (with `_isFooter`) the main footer's TV icon.
// A channel shows, every frame from the server's ad state, either its open banner with the
// reward's icon and the time to the next channel update, or its locked banner with the time
// to its unlock; a tap on an open channel opens the watch confirmation. The footer icon
// animates while either channel is open. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/UnixEpoch.h"
#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class CommercialButton : public host::Component {
public:
    // Set in the template. The banner lists hold the open (0) and the locked (1) banner.
    host::Ref<host::Image> _banner;
    std::vector<host::SpritePtr> _bannerSpritesJA;
    std::vector<host::SpritePtr> _bannerSpritesEN;
    std::vector<host::SpritePtr> _bannerSpritesTW;
    host::Ref<host::Button> _button;
    host::Ref<host::Text> _time;
    host::Ref<host::Image> _rewardItem;
    bool _isFooter = false;
    host::Ref<host::Animator> _animator;
    host::Ref<host::Image> _footerImg;
    host::Ref<host::Image> _footerIconImage;
    int _channel = 1;
    // The banners of the UI language, chosen when the button wakes.
    std::vector<host::SpritePtr> _bannerSprites;

    // Bound to the channel's button.
    void OnClickCMButton();
    // Puts the reward icon of the master commercial `id` into `image`; an unknown id or a
    // picture that cannot be had leaves the image as it is.
    host::Task<void> SetView(int id, host::Ref<host::Image> image);
    // The local date and time of those Unix seconds.
    static Pallex::UnixEpoch::DateTime ToDatetime(std::int64_t unixTime);
    // The hours, minutes and seconds of the time left, "HH:MM:SS"; whole days are not shown,
    // and a time already past reads "00:00:00".
    static std::string RemainingText(std::chrono::microseconds remaining);
    // Whether the channel (1 or 2) is open now by the home status's ad state.
    static bool IsChannelOpen(int channel);

    // The running reward icon load, the footer's first look and the last tap (null before).
    host::Task<void>* Viewing() { return viewing_.get(); }
    host::Task<void>* Lighting() { return lighting_.get(); }
    host::Task<void>* Tapping() { return tapping_.get(); }

    void OnWake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // A channel button (1 or 2) covering `r` in `parent`, with its banners, reward icon and
    // countdown, for the TV dialog's template.
    static host::Ref<CommercialButton> AddChannel(const host::Ref<host::GameObject>& parent, host::Rect r,
                                                  int channel);
    // The footer's TV icon on the footer's TV button, with its on-air lamp and its animation.
    static host::Ref<CommercialButton> AddFooterIcon(const host::Ref<host::GameObject>& button);

private:
    host::Task<void> Tap();
    host::Task<void> LightFooter();
    // The footer's three parts on exactly when a channel is open.
    void SwitchFooter(bool on);
    void ShowLook(bool open, std::int64_t countdownTo);

    // Shared, so that the button stays copyable as a template part.
    bool started_ = false;
    std::shared_ptr<host::Task<void>> viewing_;
    std::shared_ptr<host::Task<void>> lighting_;
    std::shared_ptr<host::Task<void>> tapping_;
};

}  // namespace Wamelo
