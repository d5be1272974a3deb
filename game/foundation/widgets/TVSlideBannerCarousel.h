// The pickup banners of the master data whose display period holds the present moment, one at
// a time in ascending priority, with page dots, previous and next arrows and an advance every
// five seconds. A tap opens the banner's link: a route of the game's web host in the
// information dialog, or a web address in the system browser. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/api/model/MasterData.h"
#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class TVSlideBannerCarousel : public host::Component {
public:
    static constexpr float INTERVAL_TIME = 5.0f;
    // The link type of a route of the game's web host.
    static constexpr const char* LINK_TYPE_INFORMATION = "1";

    // Set in the template. Each arrow and the banner carry a button that runs Add, Sub and
    // OnClickBanner; the carousel connects them when it starts.
    host::Ref<host::Image> _add;
    host::Ref<host::Image> _sub;
    host::Ref<host::Image> _banner;
    // The page dots; the template fixes their number.
    std::vector<host::Ref<host::Image>> _points;
    host::SpritePtr _disable;
    host::SpritePtr _active;

    // The banners shown, in display order, and their pictures (entry i belongs to _list[i]).
    std::vector<std::shared_ptr<OpenApi::Model::PickupBanner>> _list;
    std::vector<host::SpritePtr> _sprites;
    float _time = 0;
    std::int32_t _currentIndex = 0;
    // Raised by the index update when the banner shown is the last one.
    std::function<void()> OnMax;

    std::int32_t CurrentIndex() const { return _currentIndex; }
    // Values outside the banners are ignored.
    void SetCurrentIndex(std::int32_t value);
    void IndexUpdate();
    // Hides the dots beyond the banner count.
    void ActiveBanner();
    void Add();
    void Sub();
    void OnClickBanner();
    // Fills _list and _sprites from the master data, one picture after another.
    host::Task<void> GenerationBannerPicture();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    host::Task<void> Begin();
    host::Task<void> OpenLink(std::shared_ptr<OpenApi::Model::PickupBanner> banner);
    void Connect(const host::Ref<host::Image>& image, void (TVSlideBannerCarousel::*action)());

    bool _begun = false;
    std::vector<host::TexturePtr> _textures;
};

}  // namespace Wamelo
