/*
 * Loads the pictures of the currently valid pickup banners once, on the first enable, and then
 * shows them in turn. OnEnable starts Begin, which waits for GenerationBannerPicture to fill _list
 * and _sprites, fits the dots to the count and selects the first banner. Arrow taps and the timer
 * in Update go through SetCurrentIndex, which checks the range, redraws and restarts the timer.
 * The loading coroutines hold a Ref to the component and test it after waiting, because the object
 * may be destroyed meanwhile. Loaded textures stay in _textures until OnDestroy releases them.
 */
#include "game/foundation/widgets/TVSlideBannerCarousel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/events/EventUtil.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

// Only web addresses leave the game for the system browser.
bool IsWebAddress(const std::string& link) {
    std::string lower(link.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

void TVSlideBannerCarousel::SetCurrentIndex(std::int32_t value) {
    // An empty list refuses even 0, and a refused value leaves the timer running. This is also
    // what stops the arrows at both ends.
    if (value < 0 || value >= static_cast<std::int32_t>(_list.size())) return;
    _currentIndex = value;
    if (_banner && static_cast<std::size_t>(value) < _sprites.size()) _banner->SetSprite(_sprites[value]);
    IndexUpdate();
    _time = 0;
}

void TVSlideBannerCarousel::IndexUpdate() {
    const auto count = static_cast<std::int32_t>(_list.size());
    if (_sub) _sub->SetEnabled(_currentIndex > 0);
    if (_add) _add->SetEnabled(_currentIndex < count - 1);
    // With a single banner index 0 is already the last, so OnMax runs on each accepted selection.
    if (_currentIndex >= count - 1 && OnMax) OnMax();
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(_points.size()); ++i)
        if (_points[i]) _points[i]->SetSprite(i == _currentIndex ? _active : _disable);
}

void TVSlideBannerCarousel::ActiveBanner() {
    if (_list.empty()) return;
    for (std::size_t i = 0; i < _points.size(); ++i)
        if (_points[i]) _points[i]->gameObject().SetActive(i < _list.size());
}

void TVSlideBannerCarousel::Add() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    SetCurrentIndex(_currentIndex + 1);
}

void TVSlideBannerCarousel::Sub() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    SetCurrentIndex(_currentIndex - 1);
}

void TVSlideBannerCarousel::OnClickBanner() {
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= _list.size()) return;
    host::Forget(OpenLink(_list[_currentIndex]));
}

host::Task<void> TVSlideBannerCarousel::OpenLink(std::shared_ptr<OpenApi::Model::PickupBanner> banner) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const std::string link = banner->LinkTo().value_or("");
    // Any type other than information, a missing one included, is treated as an outside address.
    if (banner->LinkType().value_or("") != LINK_TYPE_INFORMATION) {
        if (IsWebAddress(link))
            host::Application::OpenURL(link);
        else
            Pallex::Logger::Get<TVSlideBannerCarousel>().Warn("OnClickBanner: not a web address, banner " +
                                                              std::to_string(banner->Id()));
        co_return;
    }
    host::Task<host::Ref<InfoDialog>> create = DialogManager::Create<InfoDialog>();
    host::Ref<InfoDialog> dialog = co_await create;
    if (!dialog) co_return;
    dialog->Initialize(link);
}

host::Task<void> TVSlideBannerCarousel::GenerationBannerPicture() {
    _sprites.clear();
    _list.clear();
    const auto& md = WameloMasterData::MasterData();
    const auto banners = md ? md->PickupBanner() : nullptr;
    if (!banners) co_return;
    // Sorts the list behind the pointer in place; equal priorities keep their order and an empty
    // entry counts as priority 0.
    std::stable_sort(banners->begin(), banners->end(), [](const auto& a, const auto& b) {
        return (a ? a->Priority() : 0) < (b ? b->Priority() : 0);
    });
    // The list may change while a picture loads; walk a copy of its order.
    const std::vector<std::shared_ptr<OpenApi::Model::PickupBanner>> order(banners->begin(), banners->end());
    const host::Ref<TVSlideBannerCarousel> self(this);
    for (const auto& banner : order) {
        if (!banner || !EventUtil::IsCurrent(banner->StartTime(), banner->EndTime())) continue;
        const std::string name = banner->AssetName().value_or("");
        host::TexturePtr texture;
        bool failed = false;
        try {
            auto load = host::Addressables::LoadTextureAsync(AssetAddressHelper::GetTvBannerAddress(name));
            texture = co_await load;
        } catch (const std::exception&) {
            failed = true;
        }
        // The component may be gone after the wait. Its _textures can no longer take the texture,
        // so it is released here instead of in OnDestroy.
        if (!self) {
            if (texture) host::Addressables::Release(texture);
            co_return;
        }
        if (failed) {
            host::Log::Warning("Load error : " + std::to_string(banner->Id()) + " " + name);
            continue;
        }
        if (!texture) continue;
        // No wait lies between these three lines, so Update never sees a banner without its entry
        // in _sprites. Skipped banners add to none of the lists, which keeps entry i of _sprites
        // on _list[i].
        _textures.push_back(texture);
        _list.push_back(banner);
        _sprites.push_back(TextureExtensions::ToSprite(texture));
    }
}

host::Task<void> TVSlideBannerCarousel::Begin() {
    const host::Ref<TVSlideBannerCarousel> self(this);
    host::Task<void> generation = GenerationBannerPicture();
    co_await generation;
    if (!self) co_return;
    ActiveBanner();
    SetCurrentIndex(0);
}

void TVSlideBannerCarousel::Connect(const host::Ref<host::Image>& image, void (TVSlideBannerCarousel::*action)()) {
    if (!image) return;
    auto button = image->gameObject().GetComponent<host::Button>();
    if (!button) return;
    // Captures a Ref rather than a bare pointer, so a click after the component is gone does
    // nothing.
    button->onClick().AddListener([self = host::Ref<TVSlideBannerCarousel>(this), action] {
        if (self) ((*self).*action)();
    });
}

void TVSlideBannerCarousel::Start() {
    Connect(_add, &TVSlideBannerCarousel::Add);
    Connect(_sub, &TVSlideBannerCarousel::Sub);
    Connect(_banner, &TVSlideBannerCarousel::OnClickBanner);
}

void TVSlideBannerCarousel::OnEnable() {
    if (_begun) return;
    _begun = true;
    host::Forget(Begin());
}

void TVSlideBannerCarousel::Update() {
    _time += static_cast<float>(host::Clock::DeltaTime());
    // The modulo wraps: with 3 banners, index 2 goes to (2 + 1) % 3 = 0. The empty check keeps the
    // divisor from being zero.
    if (_time > INTERVAL_TIME && !_list.empty())
        SetCurrentIndex((_currentIndex + 1) % static_cast<std::int32_t>(_list.size()));
}

void TVSlideBannerCarousel::OnDestroy() {
    for (const auto& texture : _textures) host::Addressables::Release(texture);
    _textures.clear();
}

}  // namespace Wamelo
