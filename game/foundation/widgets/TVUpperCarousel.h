// A banner carousel in one fixed picture: the pictures of the template's list for the
// interface language, or pictures added at run time, with page dots, previous and next
// arrows, swipes, an automatic advance every five seconds, and a tap that opens a web page
// for the pictures named in a fixed table. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/UIEvent.h"

namespace Wamelo {

class TVUpperCarousel : public host::Component {
public:
    static constexpr float intervalTime = 5.0f;

    // Set in the template.
    host::Ref<host::Image> _add;
    host::Ref<host::Image> _sub;
    host::Ref<host::Image> _banner;
    std::vector<host::SpritePtr> _bannersJA;
    std::vector<host::SpritePtr> _bannersEN;
    std::vector<host::SpritePtr> _bannersTW;
    // The dot copied for each added picture, and where copies go.
    host::Ref<host::GameObject> _point;
    host::Ref<host::GameObject> _pointParent;
    // The page dots, in page order.
    std::vector<host::Ref<host::Image>> _points;
    host::SpritePtr _disable;
    host::SpritePtr _active;

    float _time = 0;
    int _currentIndex = 0;
    float _prevSwipePosX = 0;

    // Raised whenever the banner shown is the last one.
    host::UIEvent<> OnMax;

    // Picture name to the address a tap on it opens in the system browser. The one entry,
    // "5-1-2-2", is the brand's news page from the setting WAMELO_BANNER_NEWS_URL, present only
    // when the setting is an http or https address.
    static std::map<std::string, std::string> banner_urls();

    int CurrentIndex() const { return _currentIndex; }
    // Values outside the list are ignored (the timer keeps running).
    void SetCurrentIndex(int value);
    void IndexUpdate();
    void ActiveBanner();
    void Add();
    void Sub();
    void OnClickBanner();

    // Appends a picture and its dot; the index stays.
    void AddImage(host::SpritePtr sprite);
    // Removes every dot and picture; back to the first index.
    void BannerReset();
    // The banner's drag handlers: a swipe to the left shows the next picture, to the right
    // the previous one, never wrapping.
    void OnBeginDrag(const host::PointerEventData& data);
    void OnEndDrag(const host::PointerEventData& data);

    // The list in use: the language's own template list.
    const std::vector<host::SpritePtr>& Banners() const;

    void OnWake() override;
    void OnEnable() override;
    void Update() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::vector<host::SpritePtr>& List();

    std::vector<host::SpritePtr>* _banners = nullptr;
    bool enabledOnce_ = false;
};

}  // namespace Wamelo
