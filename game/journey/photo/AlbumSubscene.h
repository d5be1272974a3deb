// The photo album: a scrolling list of the player's journey photos as tiles, with the count
// of photos over the capacity, the capacity extension, four orders that all put favourites
// first, and the photo dialog's favourite and delete. The photos' view models are kept for the
// whole run, keyed by photo id; tiles are built anew on every visit and hold their composed
// image only near the visible part of the list. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/scenes/SubsceneParent.h"
#include "game/journey/photo/AlbumPhotoData.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class LocalizationText;

class AlbumSubscene : public SubsceneParent {
public:
    class AlbumSubsceneArg : public SubSceneArg {
    public:
        explicit AlbumSubsceneArg(bool isMenuActive) : IsMenuActive(isMenuActive) {}
        // Handed back to the home when the album returns to it.
        bool IsMenuActive = false;
    };

    enum class SortState : std::int32_t {
        GetIdDescendingOrder = 0,
        GetIdAscendingOrder = 1,
        ZellAreaAscendingOrder = 2,
        ZellAreaDescendingOrder = 3,
    };

    static constexpr const char* TemplateAddress = "Subscene/AlbumSubscene";
    static constexpr int MARGIN_VIEW_POSITION = 250;
    static constexpr std::int32_t MAX_LIMIT_ALBUMCAPACITY = 2000;
    // The sort button's label per order.
    static constexpr std::array<std::int32_t, 4> SortTextId = {10117, 10118, 10119, 10120};

    // Set in the template.
    std::string _homeSubScene = "Subscene/HomeSubscene";
    host::Ref<host::GameObject> _parentPhoto;  // the list's content node; tiles in display order
    std::string _photoPanel = PhotoPanelTemplateAddress;
    host::Ref<LocalizationText> _sortText;
    host::Ref<host::GameObject> _text;  // shown for an empty album
    host::Ref<host::Text> _count;
    host::Ref<host::RectTransform> _scrollViewRect;
    host::Ref<host::Button> _limitupButton;
    host::Ref<host::Image> _buttonImage;
    host::Ref<host::Text> _buttonText;

    static constexpr host::Color32 _grayColor{200, 200, 200, 255};
    static constexpr host::Color32 _grayTextColor{170, 100, 50, 255};

    // True while the album is the base scene's sub-scene; cleared when it leaves or goes.
    static bool IsAlbumSubScene() { return isAlbumSubScene_; }
    static void SetIsAlbumSubScene(bool value) { isAlbumSubScene_ = value; }
    // The album alive now; missing when there is none.
    static host::Ref<AlbumSubscene> Instance() { return instance_; }
    static void SetInstance(host::Ref<AlbumSubscene> album) { instance_ = std::move(album); }
    // The photos as view models, kept for the whole run; null until the first visit.
    static std::shared_ptr<AlbumPhotoData>& albumPhotoData() { return albumPhotoData_; }
    // The tiles of this visit in cache order: entry i shows cache entry i.
    static const std::vector<host::Ref<PhotoPanel>>& photoPanelList() { return photoPanelList_; }
    static SortState sortState() { return sortState_; }
    static std::int32_t favoriteCount() { return favoriteCount_; }

    void OnWake() override;
    // Before the first frame: the cache brought up to the player's photos, the tiles started.
    void Start() override;
    // Binds or lets go each tile's image by its place against the visible window.
    void LateUpdate() override;
    void OnDestroy() override;
    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override;
    // The back key: as the return button.
    void SubSceneClose() override;

    // The template's buttons.
    void OnClickMenuButton();
    void OnClickReturnSubSceneButton();
    void OnClickSortChange();
    host::Task<void> OnClickPhotoLimitUpButton();

    // Removes the photo at `index` of the cache once the server has taken it away.
    virtual host::Task<void> DeletePhoto(std::int32_t index);
    // Sets the favourite mark of the photo at `index` once the server has set it; a refusal
    // leaves mark and order as they were.
    virtual host::Task<void> FavoriteUpdate(std::int32_t index, bool is_favorite);
    // The collection's pin toggle: the cache entry of the same photo takes the pin flag.
    static void ApplyPinned(const PhotoData& newPhotoData);
    // The counter "photos/capacity" and the extension button, greyed for good at the limit.
    void UpdateAlbumCapacityCount();
    // Reorders the tiles among the list's children (favourites first) and shows their pins.
    void SortUpdate(bool playse);
    void SortChange();
    // The culling pass run late in each frame.
    void UpdateAlbumListImage();
    // The close action of the dialogs the album opens: the top dialog closes, unused assets
    // go, the header and footer stay hidden.
    static void OnCloseDialog();

    // The tiles' build of this visit; none before Start.
    const host::Task<void>* Building() const { return building_.get(); }

    static void ResetForTests();

private:
    host::Task<void> CreateAlbumPhotoObject();
    // Brings the cache up to the player's photo list: a new list when the client copy was
    // replaced, photos gone from the copy dropped, new ones appended in the copy's order.
    static void SyncAlbumPhotoData();
    // The cache position of the photo, or -1.
    static std::int32_t IndexOf(std::int32_t photoId);
    void ReturnHome(bool withParent);
    // The list's height follows its tiles.
    void FitContent();

    float _ListpositionY = 0;
    bool _isMenuActived = false;
    std::vector<host::Ref<host::GameObject>> _albumPanelList;
    Pallex::ILogger* _logger = nullptr;
    std::unique_ptr<host::Task<void>> building_;
    host::Ref<host::RectTransform> contentRect_;
    // Scratch of the sort, kept so that a sort allocates only when the album grows.
    std::vector<std::int32_t> order_;

    static inline bool isAlbumSubScene_ = false;
    static inline host::Ref<AlbumSubscene> instance_;
    static inline std::shared_ptr<AlbumPhotoData> albumPhotoData_;
    static inline std::vector<host::Ref<PhotoPanel>> photoPanelList_;
    // The tiles' rectangles and image states, beside photoPanelList_, so that a culling pass
    // that changes nothing reads one rectangle a tile.
    static inline std::vector<host::Ref<host::RectTransform>> photoPanelRects_;
    static inline std::vector<const host::RectTransform*> photoPanelRectPointers_;
    static inline std::vector<char> photoPanelShown_;
    static inline SortState sortState_ = SortState::GetIdDescendingOrder;
    static inline std::int32_t favoriteCount_ = 0;
};

}  // namespace Wamelo
