// The collection detail: one destination with its name and number, its visits, its photos in
// a carousel with the pin that makes one the destination's frame photo, its hints and its
// souvenir. Next and previous walk through every destination of the list it was opened
// from; the share button shares the screen for the home's share reward; closing it rebuilds
// the list. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/observable/BindableObject.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/journey/collection/TravelCollectionDetailDialogData.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class HintPanel;
class ItemListsController;
class TravelCollectionSouvenirPanel;

class TravelCollectionDetailDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TravelCollectionDetailDialog";
    static constexpr std::int32_t MSG_TRAVELCOLLECTION_NO = 10301;
    static constexpr std::int32_t MSG_TRAVELCOUNT = 10303;
    static constexpr std::int32_t MSG_UNVISITED_NAME = 10310;
    static constexpr std::int32_t MSG_SHARE = 10298;

    using Destination = std::shared_ptr<const OpenApi::Model::ZellDestination>;
    using DestinationSubject = Pallex::BindableObject<Destination>;

    // Set in the template.
    host::Ref<host::Text> titleText;
    host::Ref<host::Text> travelCollectionNumberText;
    host::Ref<host::Text> visitCountText;
    host::Ref<HintPanel> seasonal;
    host::Ref<HintPanel> baggageItem;
    std::vector<host::Ref<HintPanel>> featureItems;
    host::Ref<ItemListsController> itemListsController;
    host::Ref<TravelCollectionSouvenirPanel> souvenirPanelBeforeReinforcement;
    host::Ref<TravelCollectionSouvenirPanel> souvenirPanelAfterReinforcement;
    host::Ref<TravelCollectionSouvenirPanel> souvenirPanelNoReinforcement;
    host::Ref<host::Text> itemDescriptionText;
    host::Ref<host::Image> itemDescriptionPlaceholder;
    host::Ref<host::GameObject> photoIconUpdate;
    std::vector<host::Ref<host::GameObject>> inactiveRenderersWhenSnsUpload;
    // The template's buttons, bound when the dialog wakes.
    host::Ref<host::Button> nextButton;
    host::Ref<host::Button> prevButton;
    host::Ref<host::Button> closeButton;
    host::Ref<host::Button> photoButton;

    // Set by the list row right after creation, before the first frame.
    void Initialize(std::shared_ptr<const TravelCollectionDetailDialogData> dialogData);
    const std::shared_ptr<const TravelCollectionDetailDialogData>& DialogData() const { return _dialogData; }

    // Binds an observer of the current destination (the carousel, the dialog's own refresh).
    void SubscribeZellDestinationChanged(const DestinationSubject::Handler& observer);
    const Destination& CurrentZellDestination() const { return _zellDestinationSubject->Value(); }
    // Redraws everything for the current destination (after an unlock, a remake, a sale).
    void ForceRefresh();
    std::pair<int, int> Position() const { return {_zellAreaIndex, _zellDestinationIndex}; }

    void OnNextButtonClicked();
    void OnPrevButtonClicked();
    // The list rebuilt, then the base's close.
    void OnClickCloseButton() override;
    // Shares the screen; the share reward's claim ends with the dialog.
    host::Task<void> OnPhotoButtonClicked();
    host::Task<void> CreateItemContentDialog(std::int32_t itemId, APIHelper::ItemCategory itemCategory);
    // The share started by the last tap of the share button.
    const host::Task<void>& Sharing() const { return sharing_; }

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

    static Pallex::ILogger& Logger();

private:
    void NotifyIndexChanged();
    void Refresh(const Destination& destination);
    void RefreshSouvenir(const OpenApi::Model::ZellDestination& destination,
                         const std::shared_ptr<OpenApi::Model::UserZellDestination>& user);

    int _zellAreaIndex = 0;
    int _zellDestinationIndex = 0;
    std::shared_ptr<const TravelCollectionDetailDialogData> _dialogData;
    std::shared_ptr<DestinationSubject> _zellDestinationSubject = std::make_shared<DestinationSubject>();
    host::Task<void> sharing_;
};

// The destination's photos, one at a time, with arrows and a swipe when there are two or more;
// it opens on the frame photo.
class PhotoCarousel : public host::Component,
                      public host::IBeginDragHandler,
                      public host::IDragHandler,
                      public host::IEndDragHandler {
public:
    using Photo = std::shared_ptr<PhotoData>;
    using PhotoSubject = Pallex::BindableObject<Photo>;

    // Set in the template.
    host::Ref<TravelCollectionDetailDialog> dialog;
    host::Ref<PhotoPanel> photoPanel;
    host::Ref<host::Image> photoPlaceholder;
    host::Ref<host::Image> nextButton;
    host::Ref<host::Image> prevButton;

    const std::vector<Photo>& PhotoDataList() const { return _photoDataList; }
    int PhotoIndex() const { return _photoIndex; }
    const Photo& CurrentPhoto() const { return _photoDataSubject->Value(); }
    void SubscribePhotoDataChanged(const PhotoSubject::Handler& observer);

    // With the select sound.
    void Next();
    void Prev();
    void NavigateToNext();
    void NavigateToPrevious();
    bool ArrowsEnabled() const;

    void OnBeginDrag(host::PointerEventData& e) override;
    // Nothing moves while the finger does; taking the drag makes the photo area its target.
    void OnDrag(host::PointerEventData&) override {}
    void OnEndDrag(host::PointerEventData& e) override;

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    void OnDestinationChanged(const TravelCollectionDetailDialog::Destination& destination);
    void Show(int index);

    std::shared_ptr<PhotoSubject> _photoDataSubject = std::make_shared<PhotoSubject>();
    float _lastSwipePositionX = 0;
    std::vector<Photo> _photoDataList;
    int _photoIndex = 0;
};

// The pin over the carousel: shown for a real photo, pinned or not; a tap makes the photo the
// destination's frame photo or unpins it, and undoes itself when the server refuses.
class PhotoPin : public host::Component {
public:
    // Set in the template.
    host::Ref<TravelCollectionDetailDialog> dialog;
    host::Ref<PhotoCarousel> photoCarousel;
    host::Ref<host::Image> pin;
    host::SpritePtr pinnedSprite;
    host::SpritePtr unpinnedSprite;
    host::Ref<host::Button> pinButton;

    host::Task<void> OnClicked();
    void SetPinSprite(bool isPinned);
    const std::shared_ptr<PhotoData>& Photo() const { return _photoData; }
    // The pin request started by the last tap.
    const host::Task<void>& Pinning() const { return pinning_; }

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    void OnPhotoChanged(const std::shared_ptr<PhotoData>& photo);

    std::shared_ptr<PhotoData> _photoData;
    host::Task<void> pinning_;
};

}  // namespace Wamelo
