/*
 * Shows one picture of a list chosen by the interface language and moves through it by arrows,
 * swipes and a timer. List picks the member list on first use and keeps a pointer to it until
 * OnCopied clears it, so AddImage and BannerReset change that same list. Each accepted move runs
 * SetCurrentIndex, IndexUpdate and ActiveBanner in turn; only the timer wraps from the last
 * picture to the first. A tap looks up the shown sprite's name in banner_urls.
 */
#include "game/foundation/widgets/TVUpperCarousel.h"

#include <string_view>

#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/settings/Settings.h"

namespace Wamelo {

namespace {

bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

std::map<std::string, std::string> TVUpperCarousel::banner_urls() {
    std::map<std::string, std::string> urls;
    const auto news = host::Settings::Get("WAMELO_BANNER_NEWS_URL");
    // The prefix test is case-sensitive. An unset or other value leaves the map empty, and a tap
    // then opens nothing.
    if (news && IsWebAddress(*news)) urls.emplace("5-1-2-2", *news);
    return urls;
}

void TVUpperCarousel::OnWake() { List(); }

std::vector<host::SpritePtr>& TVUpperCarousel::List() {
    if (!_banners) {
        switch (LanguageManager::CurrentLocaleCode()) {
            case Configure::LocaleCode::EN:
                _banners = &_bannersEN;
                break;
            case Configure::LocaleCode::TW:
                _banners = &_bannersTW;
                break;
            default:
                _banners = &_bannersJA;
                break;
        }
    }
    return *_banners;
}

const std::vector<host::SpritePtr>& TVUpperCarousel::Banners() const {
    return const_cast<TVUpperCarousel*>(this)->List();
}

void TVUpperCarousel::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    SetCurrentIndex(0);
}

void TVUpperCarousel::Update() {
    _time += static_cast<float>(host::Clock::DeltaTime());
    if (_time > intervalTime) {
        // Wraps by comparison, so an empty list needs no special case: 0 is passed, refused, and
        // tried again next frame. With one picture it selects 0 again and OnMax fires again.
        const int count = static_cast<int>(List().size());
        SetCurrentIndex(_currentIndex + 1 < count ? _currentIndex + 1 : 0);
    }
}

void TVUpperCarousel::SetCurrentIndex(int value) {
    if (value < 0 || value >= static_cast<int>(List().size())) return;
    _currentIndex = value;
    IndexUpdate();
    _time = 0;
}

void TVUpperCarousel::IndexUpdate() {
    const int count = static_cast<int>(List().size());
    if (_sub) _sub->SetEnabled(_currentIndex > 0);
    if (_add) _add->SetEnabled(_currentIndex < count - 1);
    if (_currentIndex >= count - 1) OnMax.Invoke();
    ActiveBanner();
}

void TVUpperCarousel::ActiveBanner() {
    const auto& banners = List();
    if (banners.empty()) return;
    if (_banner && _currentIndex >= 0 && _currentIndex < static_cast<int>(banners.size()))
        _banner->SetSprite(banners[static_cast<std::size_t>(_currentIndex)]);
    if (_points.empty()) return;
    // One page needs no dot, so the first dot's image is turned off while it is the only one and
    // comes back with the second.
    if (_points.front()) _points.front()->SetEnabled(_points.size() != 1);
    for (std::size_t i = 0; i < _points.size(); ++i)
        if (_points[i]) _points[i]->SetSprite(static_cast<int>(i) == _currentIndex ? _active : _disable);
}

void TVUpperCarousel::Add() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    SetCurrentIndex(_currentIndex + 1);
}

void TVUpperCarousel::Sub() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    SetCurrentIndex(_currentIndex - 1);
}

void TVUpperCarousel::OnClickBanner() {
    const auto& banners = List();
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(banners.size())) return;
    const auto& sprite = banners[static_cast<std::size_t>(_currentIndex)];
    if (!sprite) return;
    const auto urls = banner_urls();
    if (auto it = urls.find(sprite->name()); it != urls.end()) host::Application::OpenURL(it->second);
}

void TVUpperCarousel::AddImage(host::SpritePtr sprite) {
    List().push_back(std::move(sprite));
    if (_point) {
        auto dot = host::Instantiate(_point, _pointParent);
        dot->SetActive(true);
        _points.push_back(dot->GetComponent<host::Image>());
    }
    // Redraws although the index stays: the first picture must appear at once, and the next arrow
    // must turn on when a second one arrives.
    IndexUpdate();
}

void TVUpperCarousel::BannerReset() {
    for (const auto& point : _points)
        if (point) host::Destroy(point->GameObjectRef());
    _points.clear();
    List().clear();
    _currentIndex = 0;
}

void TVUpperCarousel::OnBeginDrag(const host::PointerEventData& data) { _prevSwipePosX = data.position.x; }

void TVUpperCarousel::OnEndDrag(const host::PointerEventData& data) {
    // Measured from start to end, so a swipe to the left is positive: 300 to 180 gives 120 and
    // moves on. No minimum distance applies, and 0 does nothing.
    const float moved = _prevSwipePosX - data.position.x;
    if (moved > 0)
        SetCurrentIndex(_currentIndex + 1);
    else if (moved < 0)
        SetCurrentIndex(_currentIndex - 1);
}

void TVUpperCarousel::OnCopied(const host::CopyMap& map) {
    // The references must name the copy's own objects, not the original's. The same holds for
    // _banners, which would otherwise still point at a member of the original.
    _add = map.Map(_add);
    _sub = map.Map(_sub);
    _banner = map.Map(_banner);
    _point = map.Map(_point);
    _pointParent = map.Map(_pointParent);
    for (auto& point : _points) point = map.Map(point);
    // The copy chooses its own list when it wakes.
    _banners = nullptr;
}

}  // namespace Wamelo
