/*
 * Shows the player's photos as a grid of tiles with sorting, favourites, deletion and a storage
 * count. The photo cache outlives the screen, while a coroutine builds the tiles anew at each
 * start, one for each cache entry. The tiles, their rectangles, the raw rectangle pointers and the
 * shown flags are parallel lists that use the cache's indices, so building and deleting change
 * them together, and sorting moves just the objects on screen. Each frame the tiles' images are
 * switched by scroll position. Coroutines test after a wait whether the screen still exists before
 * they touch its members.
 */
#include "game/journey/photo/AlbumSubscene.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/Logger.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/photo/PhotoDialog.h"
#include "game/journey/photo/PhotoStorageLimitupDialog.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

// Null until there is user data with at least one user; the first entry is the one used.
std::shared_ptr<M::User> FirstUser() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->User() || data->User()->empty()) return nullptr;
    return data->User()->front();
}

// A destroyed tile or one without a photo counts as not favourite, so the sort needs no special
// case for it.
bool IsFavorite(const host::Ref<PhotoPanel>& tile) {
    const PhotoPanel* panel = tile.Get();
    return panel != nullptr && panel->PhotoData() && panel->PhotoData()->Favorite;
}

// A tile without a photo sorts as latitude 0, level with photos taken on the equator.
float Latitude(const host::Ref<PhotoPanel>& tile) {
    const PhotoPanel* panel = tile.Get();
    return panel != nullptr && panel->PhotoData() ? panel->PhotoData()->Lattitude : 0.0f;
}

}  // namespace

void AlbumSubscene::OnWake() {
    SubsceneParent::OnWake();
    _logger = &Pallex::Logger::Get<AlbumSubscene>();
    // The album that woke last holds the slot; OnDestroy clears it only while it still points at
    // the album being destroyed.
    instance_ = host::Ref<AlbumSubscene>(this);
    if (!_scrollViewRect)
        if (auto view = gameObject().FindChild("WameloSlider/Scroll View"))
            _scrollViewRect = host::RectTransform::Of(view);
}

void AlbumSubscene::Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) {
    SubsceneParent::Initialized(arg, std::move(baseScene));
    // The cast gives null for a missing argument or one of another type, and the menu flag then
    // keeps its value.
    if (const auto* album = dynamic_cast<const AlbumSubsceneArg*>(arg.get()))
        _isMenuActived = album->IsMenuActive;
    isAlbumSubScene_ = true;
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SwitchScreen(false, true);
}

void AlbumSubscene::Start() {
    // The build loop uses the number of tiles as the next cache index, so the lists must be empty
    // before it starts. The cache itself is kept.
    photoPanelList_.clear();
    photoPanelRects_.clear();
    photoPanelShown_.clear();
    photoPanelRectPointers_.clear();
    sortState_ = SortState::GetIdDescendingOrder;
    if (!albumPhotoData_) {
        if (_text) _text->SetActive(true);
        albumPhotoData_ = std::make_shared<AlbumPhotoData>();
    }
    // The build is kept in a member and not awaited, so the capacity count is set without waiting
    // for the tiles.
    building_ = std::make_unique<host::Task<void>>(CreateAlbumPhotoObject());
    if (_text) _text->SetActive(albumPhotoData_->photoDataList.empty());
    UpdateAlbumCapacityCount();
}

void AlbumSubscene::SyncAlbumPhotoData() {
    const auto& data = APIItemManager::UserData();
    // The cache belongs to one user data object, and when that object is replaced the view models
    // are made anew. The source is a weak pointer, so the cache does not keep old data alive; once
    // expired it locks to null and differs from any live data.
    if (!albumPhotoData_ || albumPhotoData_->source.lock() != data) {
        albumPhotoData_ = std::make_shared<AlbumPhotoData>();
        albumPhotoData_->source = data;
    }
    if (!data) return;
    auto& list = albumPhotoData_->photoDataList;
    // Photos the player no longer has leave the cache. When there is no photo list at all this set
    // stays empty, and the cache is emptied with it.
    std::unordered_set<std::int32_t> owned;
    if (data->UserPhoto())
        for (const auto& photo : *data->UserPhoto())
            if (photo) owned.insert(photo->Id());
    std::erase_if(list,
                  [&owned](const std::shared_ptr<PhotoData>& p) { return !p || owned.count(p->Id) == 0; });
    if (!data->UserPhoto()) return;
    std::unordered_set<std::int32_t> cached;
    for (const auto& p : list) cached.insert(p->Id);
    // emplace keeps the first record of a destination id and ignores later ones.
    std::unordered_map<std::int32_t, std::shared_ptr<M::UserZellDestination>> destinations;
    if (data->UserZellDestination())
        for (const auto& d : *data->UserZellDestination())
            if (d) destinations.emplace(d->ZellDestinationId(), d);
    for (const auto& photo : *data->UserPhoto()) {
        // insert reports false for an id already present, which skips both cached photos and
        // repeats in the player's list. With 5 and 7 cached and 5, 7, 9 in the list, only 9 is
        // appended, and existing view models stay the same objects.
        if (!photo || !cached.insert(photo->Id()).second) continue;
        const auto found = destinations.find(photo->ZellDestinationId());
        // A photo whose destination has no record still gets a view model, made with null in its
        // place.
        list.push_back(PhotoData::Create(*photo, found == destinations.end() ? nullptr : found->second));
    }
}

host::Task<void> AlbumSubscene::CreateAlbumPhotoObject() {
    const host::Ref<AlbumSubscene> self(this);
    SyncAlbumPhotoData();
    if (!_parentPhoto) {
        _logger->Error("CreateAlbumPhotoObject: the album has no list to put its tiles in");
        co_return;
    }
    contentRect_ = host::RectTransform::Of(_parentPhoto);
    // This copy keeps the photos alive across the waits and lets the loop notice that the shared
    // cache has been replaced.
    const std::shared_ptr<AlbumPhotoData> cache = albumPhotoData_;
    const std::string address = _photoPanel;
    const host::Ref<host::GameObject> parent = _parentPhoto;
    // One tile at a time, for the cache entry after the last tile: a delete meanwhile shortens
    // both lists alike.
    while (photoPanelList_.size() < cache->photoDataList.size()) {
        host::Ref<host::GameObject> object;
        try {
            auto creating = host::Addressables::InstantiateAsync(address, parent);
            object = co_await creating;
        } catch (const std::exception& e) {
            if (self) _logger->Error(std::string("CreateAlbumPhotoObject: no tile: ") + e.what());
            co_return;
        }
        // The screen may have closed or the cache been replaced while the tile loaded. The tile is
        // in no list yet, so OnDestroy would not release it and it is given back here.
        if (!self || cache != albumPhotoData_) {
            if (object) host::Addressables::ReleaseInstance(object);
            co_return;
        }
        // The index is read after the wait because a delete may have shifted it. With 9 tiles and
        // 10 photos, deleting photo 3 leaves 8 tiles and 9 photos, and the new tile takes index 8.
        // Deleting photo 9 instead leaves 9 of each, and the spare tile is released below.
        const std::size_t index = photoPanelList_.size();
        auto panel = object ? object->GetComponent<PhotoPanel>() : host::Ref<PhotoPanel>();
        if (!panel || index >= cache->photoDataList.size()) {
            if (object) host::Addressables::ReleaseInstance(object);
            if (!panel) {
                _logger->Error("CreateAlbumPhotoObject: the tile template holds no photo tile");
                co_return;
            }
            break;
        }
        panel->PhotoDataIndex = static_cast<std::int32_t>(index);
        panel->SetPhotoData(cache->photoDataList[index]);
        photoPanelList_.push_back(panel);
        photoPanelRects_.push_back(host::RectTransform::Of(object));
        photoPanelRectPointers_.push_back(photoPanelRects_.back().Get());
        // The flag starts from what the tile really shows, since UpdateAlbumListImage touches a
        // tile only when its flag has to change.
        photoPanelShown_.push_back(panel->_seasonalPhotoFrame && panel->_seasonalPhotoFrame->IsVisible());
        // This list holds the objects that OnDestroy releases; DeletePhoto takes out the ones it
        // releases itself.
        _albumPanelList.push_back(object);
        FitContent();
    }
    // The resting position of the list, from which UpdateAlbumListImage measures the scrolling.
    _ListpositionY = contentRect_ ? contentRect_->anchoredPosition().y : 0.0f;
    // Tiles were added in cache order, so the chosen order and the favourite pins are applied once
    // the loop ends.
    SortUpdate(false);
}

void AlbumSubscene::FitContent() {
    host::RectTransform* content = contentRect_.Get();
    if (content == nullptr || !_parentPhoto) return;
    const auto grid = _parentPhoto->GetComponent<host::GridLayoutGroup>();
    if (!grid) return;
    // The list grows downward from its top edge; it is never shorter than its view.
    const float view = _scrollViewRect ? _scrollViewRect->rect().height : 0.0f;
    // With a view 900 high, a grid of 640 gives 900 and a grid of 2400 gives 2400; the width is
    // left alone.
    content->SetSizeDelta({content->sizeDelta().x, std::max(view, grid->PreferredSize().y)});
}

void AlbumSubscene::UpdateAlbumCapacityCount() {
    const auto user = FirstUser();
    if (!user) return;
    if (_count)
        _count->SetText(std::to_string(user->AlbumTotal()) + "/" + std::to_string(user->AlbumCapacity()));
    // At the maximum capacity the button stops taking taps and turns grey, together with its text.
    if (_limitupButton && user->AlbumCapacity() >= MAX_LIMIT_ALBUMCAPACITY) {
        _limitupButton->SetInteractable(false);
        if (_buttonImage) _buttonImage->SetColor(_grayColor);
        if (_buttonText) _buttonText->SetColor(_grayTextColor);
    }
}

// Fills order_ so that order_[k] is the list index of the tile shown at place k, then applies it
// through sibling indices. The tile lists and the cache are not reordered, because their indices
// must keep matching each other.
void AlbumSubscene::SortUpdate(bool playse) {
    if (playse) SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const auto& tiles = photoPanelList_;
    const auto count = static_cast<std::int32_t>(tiles.size());
    order_.resize(tiles.size());
    std::int32_t favorites = 0;
    for (const auto& tile : tiles)
        if (IsFavorite(tile)) ++favorites;
    switch (sortState_) {
        case SortState::GetIdDescendingOrder:
        case SortState::GetIdAscendingOrder: {
            const bool descending = sortState_ == SortState::GetIdDescendingOrder;
            // Favourites take places from 0 and the others from the favourite count on, so one
            // pass is enough. With tiles 0 to 3, tile 1 a favourite and descending order, tile 3
            // goes to place 1, tile 2 to 2, tile 1 to 0 and tile 0 to 3: order_ becomes 1, 3, 2,
            // 0.
            std::int32_t first = 0, other = favorites;
            for (std::int32_t k = 0; k < count; ++k) {
                const std::int32_t i = descending ? count - 1 - k : k;
                order_[static_cast<std::size_t>(
                    IsFavorite(tiles[static_cast<std::size_t>(i)]) ? first++ : other++)] = i;
            }
            break;
        }
        case SortState::ZellAreaAscendingOrder:
        case SortState::ZellAreaDescendingOrder: {
            const bool ascending = sortState_ == SortState::ZellAreaAscendingOrder;
            std::iota(order_.begin(), order_.end(), 0);
            // Stable: photos of one latitude keep the cache order whichever way the list runs.
            std::stable_sort(order_.begin(), order_.end(),
                             [&tiles, ascending](std::int32_t a, std::int32_t b) {
                                 const auto& ta = tiles[static_cast<std::size_t>(a)];
                                 const auto& tb = tiles[static_cast<std::size_t>(b)];
                                 const bool fa = IsFavorite(ta), fb = IsFavorite(tb);
                                 // Favourites come first in both directions. Descending swaps the
                                 // operands instead of negating the result, so equal latitudes
                                 // compare false either way, as the sort requires.
                                 if (fa != fb) return fa;
                                 return ascending ? Latitude(ta) < Latitude(tb) : Latitude(tb) < Latitude(ta);
                             });
            break;
        }
    }
    favoriteCount_ = favorites;
    for (std::int32_t k = 0; k < count; ++k) {
        PhotoPanel* panel = tiles[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])].Get();
        if (panel == nullptr) continue;
        panel->gameObject().SetSiblingIndex(k);
        if (PhotoPanel* tile = panel; tile->favoritePin)
            tile->favoritePin->gameObject().SetActive(tile->PhotoData() && tile->PhotoData()->Favorite);
    }
}

void AlbumSubscene::OnClickSortChange() { SortChange(); }

void AlbumSubscene::SortChange() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The states are stepped through by value and wrap after ZellAreaDescendingOrder, so that one
    // must stay the last. SortTextId is indexed by the same value and needs an entry for each
    // state.
    sortState_ = sortState_ == SortState::ZellAreaDescendingOrder
                     ? SortState::GetIdDescendingOrder
                     : static_cast<SortState>(static_cast<std::int32_t>(sortState_) + 1);
    SortUpdate(true);
    if (_sortText) _sortText->SetMessageId(SortTextId[static_cast<std::size_t>(sortState_)]);
}

void AlbumSubscene::LateUpdate() { UpdateAlbumListImage(); }

void AlbumSubscene::UpdateAlbumListImage() {
    const host::RectTransform* view = _scrollViewRect.Get();
    if (view == nullptr) return;
    const float h = view->rect().height;
    const host::RectTransform* content = contentRect_.Get();
    // How far the list has moved from its resting position; zero while there is no content
    // rectangle.
    const float shift = content != nullptr ? content->anchoredPosition().y - _ListpositionY : 0.0f;
    // The shortest of the three lists sets the limit, so no index runs past an end.
    const std::size_t count =
        std::min({photoPanelList_.size(), photoPanelRects_.size(), photoPanelShown_.size()});
    // The tiles die only with the list or through DeletePhoto, and a tile destroyed otherwise
    // leaves the list's children: while every tile is still there the rectangles are read
    // through their pointers, else through their handles.
    const host::GameObject* list = _parentPhoto.Get();
    const bool intact = list != nullptr && static_cast<std::size_t>(list->ChildCount()) == count &&
                        photoPanelRectPointers_.size() == count;
    for (std::size_t i = 0; i < count; ++i) {
        const host::RectTransform* rect = intact ? photoPanelRectPointers_[i] : photoPanelRects_[i].Get();
        if (rect == nullptr) continue;
        const float y = rect->anchoredPosition().y + shift;
        // Places run downward from 0 into negative numbers. Taking a margin of 200 and a view 1000
        // high as an example, a tile shows while its y lies between 200 and -1200, so it is
        // switched on shortly before it scrolls in.
        const bool shown = y < MARGIN_VIEW_POSITION && y > -h - MARGIN_VIEW_POSITION;
        if (shown == static_cast<bool>(photoPanelShown_[i])) continue;
        // The flag changes only together with the tile, so the two cannot drift apart when the
        // handle is empty.
        if (PhotoPanel* tile = photoPanelList_[i].Get()) {
            tile->SetEnabledImage(shown);
            photoPanelShown_[i] = shown;
        }
    }
}

// Gives the cache index of a photo id, or -1. The index holds only until the cache next changes,
// so callers should not keep it across a wait.
std::int32_t AlbumSubscene::IndexOf(std::int32_t photoId) {
    if (!albumPhotoData_) return -1;
    const auto& list = albumPhotoData_->photoDataList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Id == photoId) return static_cast<std::int32_t>(i);
    return -1;
}

host::Task<void> AlbumSubscene::DeletePhoto(std::int32_t index) {
    const host::Ref<AlbumSubscene> self(this);
    const auto cache = albumPhotoData_;
    if (!cache || index < 0 || static_cast<std::size_t>(index) >= cache->photoDataList.size() ||
        !cache->photoDataList[static_cast<std::size_t>(index)]) {
        _logger->Error("DeletePhoto: no photo at index " + std::to_string(index));
        co_return;
    }
    const auto photo = cache->photoDataList[static_cast<std::size_t>(index)];
    const std::int32_t id = photo->Id;
    // The logger pointer is copied out because the members may no longer be read if the screen
    // goes away during the request.
    Pallex::ILogger* const logger = _logger;
    logger->Debug("DeletePhoto Index : " + std::to_string(index) + " Id : " + std::to_string(id) +
                  " DestinationId : " + std::to_string(photo->ZellDestinationId));
    std::int32_t result = 0;
    try {
        // The vector is built with count and value, so it holds the single element id.
        auto deleting = APIServer::AlbumDelete(std::make_shared<std::vector<std::int32_t>>(1, id));
        result = co_await deleting;
    } catch (const std::exception& e) {
        logger->Error(std::string("DeletePhoto: no answer: ") + e.what());
        co_return;
    }
    // Only result 1 counts as deleted. Nothing has been changed locally up to here, so any other
    // answer can simply return.
    if (result != 1) {
        logger->Warn("DeletePhoto: the server kept photo " + std::to_string(id) + ", result " +
                     std::to_string(result));
        co_return;
    }
    // The photo may have moved in the cache while the server answered.
    const std::int32_t at = IndexOf(id);
    // If the cache was replaced during the request, the old position means nothing in the new one
    // and both are left alone.
    if (at >= 0 && albumPhotoData_ == cache) {
        const auto position = static_cast<std::size_t>(at);
        // A position past the tile list means the build has not reached this photo yet, and then
        // only the cache entry is removed.
        if (self && position < photoPanelList_.size()) {
            if (PhotoPanel* tile = photoPanelList_[position].Get()) {
                const host::Ref<host::GameObject> object = tile->GameObjectRef();
                // The object leaves this list before it is released, so that OnDestroy does not
                // release it a second time. One that the asset system does not take back is
                // destroyed directly.
                std::erase(_albumPanelList, object);
                if (!host::Addressables::ReleaseInstance(object)) host::Destroy(object);
            }
            // The same position goes from each parallel list and then from the cache, which keeps
            // index and photo matched for the tiles that remain.
            photoPanelList_.erase(photoPanelList_.begin() + at);
            if (position < photoPanelRects_.size()) photoPanelRects_.erase(photoPanelRects_.begin() + at);
            if (position < photoPanelRectPointers_.size())
                photoPanelRectPointers_.erase(photoPanelRectPointers_.begin() + at);
            if (position < photoPanelShown_.size()) photoPanelShown_.erase(photoPanelShown_.begin() + at);
        }
        cache->photoDataList.erase(cache->photoDataList.begin() + at);
    }
    APIItemManager::UpdateUserData();
    // The cache and the user data are brought up to date even after the screen has closed; what
    // follows needs its members.
    if (!self) co_return;
    // Tiles behind the gap have moved up by one: after deleting index 2, the tile that had 3 now
    // gets 2.
    for (std::size_t i = 0; i < photoPanelList_.size(); ++i)
        if (PhotoPanel* tile = photoPanelList_[i].Get()) tile->PhotoDataIndex = static_cast<std::int32_t>(i);
    FitContent();
    UpdateAlbumCapacityCount();
}

// Asks the server first and changes the mark only on result 1, then sorts again so the tile moves
// into or out of the favourites at the front.
host::Task<void> AlbumSubscene::FavoriteUpdate(std::int32_t index, bool is_favorite) {
    const host::Ref<AlbumSubscene> self(this);
    const auto cache = albumPhotoData_;
    if (!cache || index < 0 || static_cast<std::size_t>(index) >= cache->photoDataList.size() ||
        !cache->photoDataList[static_cast<std::size_t>(index)]) {
        _logger->Error("FavoriteUpdate: no photo at index " + std::to_string(index));
        co_return;
    }
    const auto photo = cache->photoDataList[static_cast<std::size_t>(index)];
    const std::int32_t id = photo->Id;
    Pallex::ILogger* const logger = _logger;
    std::int32_t result = 0;
    try {
        auto setting =
            APIServer::AlbumSetFavorite(std::make_shared<std::vector<std::int32_t>>(1, id), is_favorite);
        result = co_await setting;
    } catch (const std::exception& e) {
        logger->Error(std::string("FavoriteUpdate: no answer: ") + e.what());
        // A failed request is handled as a refusal: 0 leads into the branch below, which also puts
        // the dialog's label back.
        result = 0;
    }
    if (result != 1) {
        logger->Warn("FavoriteUpdate: the server kept the mark of photo " + std::to_string(id) + ", result " +
                     std::to_string(result));
        // The photo dialog turned its label at the tap: it goes back to the mark kept.
        if (auto dialog = host::GameObject::FindObjectOfType<PhotoDialog>())
            if (dialog->PhotoData().Value() == photo) dialog->SetFavoriteText(photo->Favorite);
        co_return;
    }
    // The mark must be set before the sort, which reads it from the tiles' photos.
    photo->Favorite = is_favorite;
    APIItemManager::UpdateUserData();
    if (!self) co_return;
    favoriteCount_ = 0;
    SortUpdate(true);
}

// Copies just the pinned mark onto the cached photo with the same id, as the photo passed in may
// be a different object. An id that is not cached changes nothing.
void AlbumSubscene::ApplyPinned(const PhotoData& newPhotoData) {
    if (!albumPhotoData_) return;
    for (const auto& entry : albumPhotoData_->photoDataList)
        if (entry && entry->Id == newPhotoData.Id) {
            entry->Pinned = newPhotoData.Pinned;
            return;
        }
}

host::Task<void> AlbumSubscene::OnClickPhotoLimitUpButton() {
    const host::Ref<AlbumSubscene> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    DialogParent::Action onClose = [] { OnCloseDialog(); };
    auto creating = DialogManager::Create<PhotoStorageLimitupDialog>(onClose);
    const host::Ref<PhotoStorageLimitupDialog> dialog = co_await creating;
    if (!dialog) co_return;
    // The dialog can call this after the album is gone, so the callback goes through a handle
    // instead of the raw pointer.
    dialog->OnCapacityUpdate = [self] {
        if (AlbumSubscene* album = self.Get()) album->UpdateAlbumCapacityCount();
    };
}

// Needs no album, so the close action can run without a handle. The flags are set last, which
// leaves both bars hidden.
void AlbumSubscene::OnCloseDialog() {
    DialogManager::Close(host::Ref<DialogParent>());
    host::Resources::UnloadUnusedAssets();
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

// Clears the album flag even when there is no base scene to load into. The menu flag received at
// the start is handed back to the home screen, and withParent decides whether the home background
// canvas is passed or an empty handle.
void AlbumSubscene::ReturnHome(bool withParent) {
    isAlbumSubScene_ = false;
    BaseScene* base = _baseScene.Get();
    if (base == nullptr) return;
    base->LoadSubScene(
        _homeSubScene,
        std::make_shared<HomeSubscene::HomeSubsceneArg>(false, _isMenuActived, nullptr, nullptr),
        withParent ? base->GetHomeBgCanvas() : host::Ref<host::GameObject>());
}

void AlbumSubscene::OnClickMenuButton() { ReturnHome(false); }

void AlbumSubscene::OnClickReturnSubSceneButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    ReturnHome(true);
}

// Closing from outside takes the same way as the return button, sound included.
void AlbumSubscene::SubSceneClose() { OnClickReturnSubSceneButton(); }

void AlbumSubscene::OnDestroy() {
    for (const auto& object : _albumPanelList) host::Addressables::ReleaseInstance(object);
    _albumPanelList.clear();
    // The lists are shared with a later album. If one has already woken, it holds the slot and the
    // lists are left to it. The cache is kept for the next opening.
    if (instance_.Get() == this) {
        instance_ = {};
        isAlbumSubScene_ = false;
        photoPanelList_.clear();
        photoPanelRects_.clear();
        photoPanelShown_.clear();
        photoPanelRectPointers_.clear();
    }
}

// Unlike OnDestroy this also drops the cache and resets the sort order; it releases no tile
// objects.
void AlbumSubscene::ResetForTests() {
    isAlbumSubScene_ = false;
    instance_ = {};
    albumPhotoData_.reset();
    photoPanelList_.clear();
    photoPanelRects_.clear();
    photoPanelShown_.clear();
    photoPanelRectPointers_.clear();
    sortState_ = SortState::GetIdDescendingOrder;
    favoriteCount_ = 0;
}

}  // namespace Wamelo
