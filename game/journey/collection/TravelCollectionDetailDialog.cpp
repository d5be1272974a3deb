/*
 * Shows one destination at a time with its hints, souvenir and photos, driven by two chained
 * subjects. The dialog's two indices pick a destination and NotifyIndexChanged puts it in the
 * first subject; its handlers redraw the dialog and let the carousel rebuild its photo list. The
 * carousel puts the current photo in the second subject, which feeds the photo panel and the pin.
 * Handlers are bound in OnWake and the first destination is set in Start. Each redraw reads the
 * client copy afresh, and the tasks that call the server hold a Ref to their object and test it
 * after the wait.
 */
#include "game/journey/collection/TravelCollectionDetailDialog.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemListsController.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

// Points each handle at its counterpart in a copy.
template <class... T>
void MapEach(const host::CopyMap& map, host::Ref<T>&... handles) {
    ((handles = map.Map(handles)), ...);
}

// Takes the first match, as CollectionIndex does for the list. The row returned is the client
// copy's own, so PhotoPin's change of the frame photo through it is seen by later readers.
std::shared_ptr<M::UserZellDestination> RecordOf(std::int32_t destinationId) {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserZellDestination()) return nullptr;
    for (const auto& row : *data->UserZellDestination())
        if (row && row->ZellDestinationId() == destinationId) return row;
    return nullptr;
}

// A message that cannot be fetched or filled in gives an empty text and a log entry, so one bad
// message does not stop the rest of Refresh.
std::string Formatted(std::int32_t messageId, Pallex::TextArg value) {
    const std::array<Pallex::TextArg, 1> values{std::move(value)};
    try {
        return Pallex::CompositeFormat(WameloMasterData::GetMessage(messageId), values);
    } catch (const std::exception& e) {
        TravelCollectionDetailDialog::Logger().Error("TravelCollectionDetailDialog: message " +
                                                     std::to_string(messageId) + ": " + e.what());
        return {};
    }
}

void Show(const host::Ref<host::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void ShowComponent(const host::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// Null when the master list is absent or has no such id; RefreshSouvenir then shows the souvenir
// as locked.
std::shared_ptr<M::Accessory> AccessoryOf(std::int32_t id) {
    if (const auto list = WameloMasterData::Accessory())
        for (const auto& row : *list)
            if (row && row->Id() == id) return row;
    return nullptr;
}

}  // namespace

Pallex::ILogger& TravelCollectionDetailDialog::Logger() {
    return Pallex::Logger::Get<TravelCollectionDetailDialog>();
}

// Has to come before Start, which reads the starting indices from this data and draws nothing
// without it.
void TravelCollectionDetailDialog::Initialize(
    std::shared_ptr<const TravelCollectionDetailDialogData> dialogData) {
    _dialogData = std::move(dialogData);
}

void TravelCollectionDetailDialog::SubscribeZellDestinationChanged(
    const DestinationSubject::Handler& observer) {
    _zellDestinationSubject->Bind(observer);
}

void TravelCollectionDetailDialog::OnWake() {
    // The icon shows only while the flag is off; a granted claim in OnPhotoButtonClicked turns the
    // flag on and hides the icon at once.
    Show(photoIconUpdate, !APIServer::EnableSnsHome);
    const host::Ref<TravelCollectionDetailDialog> self(this);
    // The comparison is of pointers, not contents: a destination whose player data changed still
    // counts as the same value, and that is what ForceRefresh is for.
    _zellDestinationSubject->SetChangesPolicy(
        [](const Destination& oldValue, const Destination& newValue) { return oldValue != newValue; });
    SubscribeZellDestinationChanged([self](const Pallex::PropertyChangedEventArgs<Destination>& args) {
        if (self) self->Refresh(args.NewValue());
    });
    // The button handlers hold a Ref and look the dialog up at each tap, so a tap that comes after
    // the dialog is gone does nothing.
    auto wire = [self](const host::Ref<host::Button>& button, auto handler) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (TravelCollectionDetailDialog* dialog = self.Get()) handler(*dialog);
            });
    };
    wire(nextButton, [](TravelCollectionDetailDialog& d) { d.OnNextButtonClicked(); });
    wire(prevButton, [](TravelCollectionDetailDialog& d) { d.OnPrevButtonClicked(); });
    wire(closeButton, [](TravelCollectionDetailDialog& d) { d.OnClickCloseButton(); });
    // The task is kept in sharing_ instead of being dropped at the end of the statement.
    wire(photoButton, [](TravelCollectionDetailDialog& d) { d.sharing_ = d.OnPhotoButtonClicked(); });
}

void TravelCollectionDetailDialog::Start() {
    if (!_dialogData) {
        Logger().Error("TravelCollectionDetailDialog: opened without its data");
        return;
    }
    _zellAreaIndex = _dialogData->InitialZellAreaIndex;
    _zellDestinationIndex = _dialogData->InitialZellDestinationIndex;
    // This first value leads to the first drawing, of the dialog and of the carousel alike.
    NotifyIndexChanged();
}

void TravelCollectionDetailDialog::NotifyIndexChanged() {
    if (!_dialogData) return;
    _zellDestinationSubject->SetValue(_dialogData->GetZellDestination(_zellAreaIndex, _zellDestinationIndex));
}

// Sends the current destination again although it has not changed. The carousel listens to the
// same subject, so it also rebuilds its photos and goes back to the pinned or first one.
void TravelCollectionDetailDialog::ForceRefresh() { _zellDestinationSubject->ForceUpdate(); }

void TravelCollectionDetailDialog::OnNextButtonClicked() {
    if (!_dialogData) return;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // Both indices are passed and replaced together, since a step past the end of one area changes
    // the area as well as the destination.
    std::tie(_zellAreaIndex, _zellDestinationIndex) =
        _dialogData->GetNextIndex(_zellAreaIndex, _zellDestinationIndex);
    NotifyIndexChanged();
}

void TravelCollectionDetailDialog::OnPrevButtonClicked() {
    if (!_dialogData) return;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    std::tie(_zellAreaIndex, _zellDestinationIndex) =
        _dialogData->GetPrevIndex(_zellAreaIndex, _zellDestinationIndex);
    NotifyIndexChanged();
}

void TravelCollectionDetailDialog::OnClickCloseButton() {
    // The list is refreshed while the dialog still holds its data; if the list screen is gone the
    // dialog simply closes.
    if (_dialogData)
        if (SouvenirListSubscene* list = _dialogData->SouvenirListSubscene.Get()) list->RefreshSouvenirList();
    DialogParent::OnClickCloseButton();
}

void TravelCollectionDetailDialog::Refresh(const Destination& destination) {
    // A null destination leaves the last texts and panels standing, whereas the carousel empties
    // itself for the same value.
    if (!destination) return;
    const auto areas = WameloMasterData::ZellAreaDic();
    std::string areaName;
    if (const auto found = areas->find(destination->ZellAreaId()); found != areas->end() && found->second)
        areaName = found->second->Name().value_or("");
    else
        Logger().Warn("TravelCollectionDetailDialog: no area " + std::to_string(destination->ZellAreaId()) +
                      " for destination " + std::to_string(destination->Id()));
    const auto user = RecordOf(destination->Id());
    // A record alone is not enough: with a visit count of 0 the name stays hidden behind the
    // unvisited text.
    const bool visited = user && user->VisitCount() > 0;
    if (titleText)
        titleText->SetText(
            areaName + " : " +
            (visited ? destination->Name().value_or("") : WameloMasterData::GetMessage(MSG_UNVISITED_NAME)));
    // The argument only views the number's text. The temporary string lives until this whole
    // statement ends, so moving the argument into a variable of its own would leave it pointing at
    // freed text.
    if (travelCollectionNumberText)
        travelCollectionNumberText->SetText(Formatted(
            MSG_TRAVELCOLLECTION_NO, Pallex::TextArg(destination->DestinationNumber().value_or(""))));
    // No record at all reads as 0 visits.
    if (visitCountText)
        visitCountText->SetText(Formatted(MSG_TRAVELCOUNT, Pallex::TextArg(user ? user->VisitCount() : 0)));

    // Hints: set up, locked, then unlocked as the player has earned them.
    const host::Ref<TravelCollectionDetailDialog> self(this);
    // Handed to the baggage and feature panels so that they can have the whole dialog redrawn, the
    // locks worked out anew included.
    const std::function<void()> refresh = [self] {
        if (self) self->ForceRefresh();
    };
    const HintLocks locks = HintLocks::Of(*destination, user);
    if (seasonal) {
        seasonal->Initialize(destination->Id(), HintPanel::TypeSeason, destination->SeasonId());
        // Locked first each time, because the same panel served the destination before and would
        // otherwise keep its unlocked look.
        seasonal->LockHint();
        if (locks.season) seasonal->UnlockHint();
    }
    if (baggageItem) {
        const auto& ids = destination->BaggageItemIds();
        // Only the first baggage item is shown; with none listed the cell is made for id 0.
        const std::int32_t id = ids && !ids->empty() ? ids->front() : 0;
        // A handle of its own for the tap handler, which then needs neither the dialog nor its
        // field.
        const host::Ref<HintPanel> panel = baggageItem;
        ItemPanel::ItemPanelViewData cell(
            "", APIHelper::ItemCategory::Handy, id,
            APIHelper::GetItemQuantity(id, APIHelper::ItemCategory::Handy),
            [panel](std::int32_t itemId, APIHelper::ItemCategory category) {
                if (panel) host::Forget(panel->OnTravelItemButtonClicked(itemId, category));
            });
        baggageItem->Initialize(destination->Id(), HintPanel::TypeBaggage, std::move(cell), refresh);
        baggageItem->LockHint();
        if (locks.baggage) baggageItem->UnlockHint();
    }
    // Hidden as a whole first, as the number of features differs: going from three features to
    // one, panels 1 and 2 must not stay on screen. Features beyond the last panel are left out.
    for (const auto& panel : featureItems) ShowComponent(panel, false);
    if (const auto& features = destination->FeatureItemIds())
        for (std::size_t i = 0; i < features->size() && i < featureItems.size(); ++i) {
            const host::Ref<HintPanel> panel = featureItems[i];
            if (!panel) continue;
            const auto id = static_cast<std::int32_t>((*features)[i].ToInt64());
            ItemPanel::ItemPanelViewData cell(
                "", APIHelper::ItemCategory::Zellper, id,
                APIHelper::GetItemQuantity(id, APIHelper::ItemCategory::Zellper),
                [panel](std::int32_t itemId, APIHelper::ItemCategory category) {
                    if (panel) host::Forget(panel->OnTravelItemButtonClicked(itemId, category));
                });
            ShowComponent(panel, true);
            // Each slot has its own hint type, counted up from TypeFeature: the third panel (i =
            // 2) gets TypeFeature + 2. The values following TypeFeature are therefore taken, one
            // per panel.
            panel->Initialize(destination->Id(), HintPanel::TypeFeature + static_cast<std::int32_t>(i),
                              std::move(cell), refresh);
            panel->LockHint();
            // A feature without an entry in the lock list stays locked.
            if (i < locks.features.size() && locks.features[i]) panel->UnlockHint();
        }
    RefreshSouvenir(*destination, user);
}

// Two layouts share this method. An accessory with a reinforcement shows the before and after
// panels side by side; otherwise, and also when the accessory is unknown, only the single panel
// shows. The main panel is whichever of them carries the plain accessory.
void TravelCollectionDetailDialog::RefreshSouvenir(const M::ZellDestination& destination,
                                                   const std::shared_ptr<M::UserZellDestination>& user) {
    const auto accessory = AccessoryOf(destination.AccessoryId());
    const bool canReinforce = accessory && accessory->ReinforcementId() > 0;
    ShowComponent(souvenirPanelBeforeReinforcement, canReinforce);
    ShowComponent(souvenirPanelAfterReinforcement, canReinforce);
    ShowComponent(souvenirPanelNoReinforcement, !canReinforce);
    const host::Ref<TravelCollectionSouvenirPanel> main =
        canReinforce ? souvenirPanelBeforeReinforcement : souvenirPanelNoReinforcement;
    // Locked when there is no record, no souvenir received yet, or no master row to draw. The
    // description goes back to its placeholder too, or the text of the destination before would
    // remain.
    if (!user || user->SouvenirCount() <= 0 || !accessory) {
        if (main) main->LockSouvenir();
        if (souvenirPanelAfterReinforcement) souvenirPanelAfterReinforcement->LockSouvenir();
        if (itemDescriptionPlaceholder) itemDescriptionPlaceholder->gameObject().SetActive(true);
        if (itemDescriptionText) itemDescriptionText->SetText("");
        return;
    }
    const host::Ref<TravelCollectionDetailDialog> self(this);
    const ItemPanel::OnClick tap = [self](std::int32_t itemId, APIHelper::ItemCategory category) {
        if (self) host::Forget(self->CreateItemContentDialog(itemId, category));
    };
    const std::string name = accessory->Name().value_or("");
    if (main)
        main->UnlockSouvenir(ItemPanel::ItemPanelViewData(
            name, APIHelper::ItemCategory::Accessory, accessory->Id(),
            APIHelper::GetItemStockCount(accessory->Id(), APIHelper::ItemCategory::Accessory), tap));
    // The -1 marks an accessory that has no reinforcement. A stock of 0 is a real answer and still
    // unlocks the after panel, showing 0; a negative one locks it.
    const std::int32_t reinforced =
        canReinforce
            ? APIHelper::GetItemStockCount(accessory->ReinforcementId(), APIHelper::ItemCategory::Accessory)
            : -1;
    if (souvenirPanelAfterReinforcement) {
        if (canReinforce && reinforced >= 0)
            souvenirPanelAfterReinforcement->UnlockSouvenir(ItemPanel::ItemPanelViewData(
                name, APIHelper::ItemCategory::Accessory, accessory->ReinforcementId(), reinforced, tap));
        else
            souvenirPanelAfterReinforcement->LockSouvenir();
    }
    // Undoes what the locked case did, so placeholder and text are never shown together.
    if (itemDescriptionPlaceholder) itemDescriptionPlaceholder->gameObject().SetActive(false);
    if (itemDescriptionText) itemDescriptionText->SetText(accessory->Description().value_or(""));
}

// Runs as a task of its own that the tap handler lets go. It works on local handles, so nothing
// after the wait depends on the dialog's fields.
host::Task<void> TravelCollectionDetailDialog::CreateItemContentDialog(std::int32_t itemId,
                                                                       APIHelper::ItemCategory itemCategory) {
    const host::Ref<TravelCollectionDetailDialog> self(this);
    const host::Ref<ItemListsController> controller = itemListsController;
    if (!controller) {
        Logger().Error("TravelCollectionDetailDialog: no item controller for item " + std::to_string(itemId));
        co_return;
    }
    // A remake or a sale changes the souvenir's counts: the slots are drawn again.
    const ItemListsController::Action refresh = [self] {
        if (self) self->ForceRefresh();
    };
    // One action serves as both callbacks.
    auto opening =
        controller->CreateItemContentDialogForTravelCollectionDetail(itemId, itemCategory, refresh, refresh);
    co_await opening;
}

host::Task<void> TravelCollectionDetailDialog::OnPhotoButtonClicked() {
    const host::Ref<TravelCollectionDetailDialog> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // Each part is stored with the state it had, so that the end of the method restores it and
    // does not simply show everything: a part that was already hidden stays hidden.
    std::vector<std::pair<host::Ref<host::GameObject>, bool>> hidden;
    for (const auto& part : inactiveRenderersWhenSnsUpload)
        if (part) {
            hidden.emplace_back(part, part->ActiveSelf());
            part->SetActive(false);
        }
    // The argument only views its text: the code is kept while the message is made.
    const std::string invitation = APIServer::InvaiteCode.value_or("");
    const std::array<Pallex::TextArg, 1> values{Pallex::TextArg(invitation)};
    // Remains empty if the template fails, and the sharing goes ahead with no text.
    std::string message;
    try {
        message = Pallex::CompositeFormat(WameloMasterData::GetMessage(MSG_SHARE), values);
    } catch (const std::exception& e) {
        Logger().Error(std::string("TravelCollectionDetailDialog: the share text could not be made: ") +
                       e.what());
    }
    StartRoutine(SnsPostUtil::HomeSnsShare(message));

    auto claim = APIServer::HomeSnsReward(1);
    // The dialog may be closed during this wait. From here on its fields are reached only through
    // self, and the hidden parts through their own tested handles.
    const std::int32_t result = co_await claim;
    // Only 1 means the reward was granted; any other result leaves the client copy, the flag and
    // the icon as they were.
    if (result == 1) {
        Logger().Debug("Obtaining payment : APIServer.HomeSnsReward(Home) -> " + std::to_string(result));
        APIItemManager::UpdateUserData();
        APIServer::UpdateLocalEnableSnsHome(true);
        if (self) Show(self->photoIconUpdate, false);
    } else {
        Logger().Debug("Payment received : APIServer.HomeSnsReward(Home) -> " + std::to_string(result));
    }
    // Done before the early return below, so the parts come back after a refused claim as well.
    for (const auto& [part, wasShown] : hidden)
        if (part) part->SetActive(wasShown);
    // A reward dialog is opened only for a granted claim and only if this dialog is still there.
    if (result != 1 || !self) co_return;
    auto creating = DialogManager::Create<PhotoUploadRewardDialog>();
    const host::Ref<PhotoUploadRewardDialog> reward = co_await creating;
    if (reward) reward->SetRewardData(static_cast<std::int32_t>(APIHelper::ItemCategory::Mile), 0);
}

// In a copied dialog a handle left out here would still point at the source's part, so a new
// handle field has to be added to these lists.
void TravelCollectionDetailDialog::OnCopied(const host::CopyMap& map) {
    MapEach(map, titleText, travelCollectionNumberText, visitCountText, seasonal, baggageItem);
    // MapEach takes single handles, so the containers are mapped entry by entry.
    for (auto& panel : featureItems) panel = map.Map(panel);
    MapEach(map, itemListsController, souvenirPanelBeforeReinforcement, souvenirPanelAfterReinforcement,
            souvenirPanelNoReinforcement, itemDescriptionText, itemDescriptionPlaceholder, photoIconUpdate);
    for (auto& part : inactiveRenderersWhenSnsUpload) part = map.Map(part);
    MapEach(map, nextButton, prevButton, closeButton, photoButton);
}

// ---- Carousel ----

void PhotoCarousel::SubscribePhotoDataChanged(const PhotoSubject::Handler& observer) {
    _photoDataSubject->Bind(observer);
}

void PhotoCarousel::OnWake() {
    const host::Ref<PhotoCarousel> self(this);
    // Pointer comparison again: a rebuilt PhotoData object counts as a new photo even when it
    // describes the same one.
    _photoDataSubject->SetChangesPolicy(
        [](const Photo& oldValue, const Photo& newValue) { return oldValue != newValue; });
    SubscribePhotoDataChanged([self](const Pallex::PropertyChangedEventArgs<Photo>& args) {
        PhotoCarousel* carousel = self.Get();
        if (!carousel || !carousel->photoPanel) return;
        carousel->photoPanel->SetPhotoData(args.NewValue());
        carousel->photoPanel->SetEnabledImage(false);
        carousel->photoPanel->SetEnabledImage(true);
    });
    if (dialog)
        dialog->SubscribeZellDestinationChanged(
            [self](const Pallex::PropertyChangedEventArgs<TravelCollectionDetailDialog::Destination>& args) {
                if (self) self->OnDestinationChanged(args.NewValue());
            });
    // The arrows are stored as images, so the button is looked up on the same object; an image
    // without a button gets no handler. The member pointer lets one lambda serve both directions.
    auto arrow = [self](const host::Ref<host::Image>& image, void (PhotoCarousel::*step)()) {
        if (!image) return;
        if (auto button = image->gameObject().GetComponent<host::Button>())
            button->onClick().AddListener([self, step] {
                if (PhotoCarousel* carousel = self.Get()) (carousel->*step)();
            });
    };
    arrow(nextButton, &PhotoCarousel::Next);
    arrow(prevButton, &PhotoCarousel::Prev);
}

// Rebuilds the photo list from the client copy, picks the starting photo and sets the panel,
// placeholder and arrows to match. A null destination ends with an empty list.
void PhotoCarousel::OnDestinationChanged(const TravelCollectionDetailDialog::Destination& destination) {
    _photoDataList.clear();
    if (destination) {
        const auto user = RecordOf(destination->Id());
        if (const auto& data = APIItemManager::UserData(); data && data->UserPhoto())
            for (const auto& photo : *data->UserPhoto())
                if (photo && photo->ZellDestinationId() == destination->Id())
                    _photoDataList.push_back(PhotoData::Create(*photo, user));
        // A visited destination without photos gets a single grey picture. One not visited and
        // without photos gets none, which brings up the placeholder.
        if (user && user->VisitCount() > 0 && _photoDataList.empty())
            _photoDataList.push_back(PhotoData::CreateGrayscalePhoto(*destination));
    }
    // Starts at the first pinned photo, or at the first photo if none is pinned: with three photos
    // and only the last pinned, index is 2.
    int index = 0;
    for (std::size_t i = 0; i < _photoDataList.size(); ++i)
        if (_photoDataList[i]->Pinned) {
            index = static_cast<int>(i);
            break;
        }
    const bool empty = _photoDataList.empty();
    if (photoPanel) photoPanel->gameObject().SetActive(!empty);
    if (photoPlaceholder) photoPlaceholder->gameObject().SetActive(empty);
    // With a single photo both steps would lead back to it, so the arrows go away; OnEndDrag
    // applies the same limit to swipes.
    const bool arrows = _photoDataList.size() > 1;
    for (const auto& image : {nextButton, prevButton})
        if (image) {
            image->gameObject().SetActive(arrows);
            if (auto button = image->gameObject().GetComponent<host::Button>())
                button->SetInteractable(arrows);
        }
    if (empty) {
        _photoIndex = 0;
        // The null tells the pin as well, which hides itself and forgets its photo.
        _photoDataSubject->SetValue(nullptr);
        return;
    }
    Show(index);
}

// The index must lie within the list, as only the empty list is caught here; the callers wrap it
// beforehand. In this class the name Show means this method, so the helper of that name above
// cannot be called plainly.
void PhotoCarousel::Show(int index) {
    if (_photoDataList.empty()) return;
    _photoIndex = index;
    _photoDataSubject->SetValue(_photoDataList[static_cast<std::size_t>(index)]);
}

bool PhotoCarousel::ArrowsEnabled() const { return _photoDataList.size() > 1; }

void PhotoCarousel::Next() {
    // The sound belongs to the arrows only; a swipe calls the navigation directly and is silent.
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    NavigateToNext();
}

void PhotoCarousel::Prev() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    NavigateToPrevious();
}

void PhotoCarousel::NavigateToNext() {
    if (_photoDataList.empty()) return;
    // Wraps at the end: with three photos, 2 + 1 reaches the size and gives 0.
    Show(_photoIndex + 1 >= static_cast<int>(_photoDataList.size()) ? 0 : _photoIndex + 1);
}

void PhotoCarousel::NavigateToPrevious() {
    if (_photoDataList.empty()) return;
    // Wraps at the start: with three photos, 0 - 1 is negative and gives 2.
    Show(_photoIndex - 1 < 0 ? static_cast<int>(_photoDataList.size()) - 1 : _photoIndex - 1);
}

void PhotoCarousel::OnBeginDrag(host::PointerEventData& e) { _lastSwipePositionX = e.position.x; }

void PhotoCarousel::OnEndDrag(host::PointerEventData& e) {
    if (!ArrowsEnabled()) return;
    // Positive for a swipe to the left: from x 300 to x 180 gives 120 and the next photo. There is
    // no least distance, and an equal x does nothing.
    const float moved = _lastSwipePositionX - e.position.x;
    if (moved > 0)
        NavigateToNext();
    else if (moved < 0)
        NavigateToPrevious();
}

void PhotoCarousel::OnCopied(const host::CopyMap& map) {
    MapEach(map, dialog, photoPanel, photoPlaceholder, nextButton, prevButton);
}

// ---- Pin ----

void PhotoPin::OnWake() {
    // Hidden until a photo arrives, since there is nothing to pin before that.
    if (pin) pin->gameObject().SetActive(false);
    const host::Ref<PhotoPin> self(this);
    if (photoCarousel)
        photoCarousel->SubscribePhotoDataChanged(
            [self](const Pallex::PropertyChangedEventArgs<PhotoCarousel::Photo>& args) {
                if (self) self->OnPhotoChanged(args.NewValue());
            });
    if (pinButton)
        pinButton->onClick().AddListener([self] {
            if (self) self->pinning_ = self->OnClicked();
        });
}

void PhotoPin::OnPhotoChanged(const std::shared_ptr<PhotoData>& photo) {
    _photoData = photo;
    // A grey picture only stands in for a missing photo, so it gets no pin; OnClicked refuses it
    // as well.
    const bool shown = photo && !photo->Grayscale;
    if (pin) pin->gameObject().SetActive(shown);
    if (shown) SetPinSprite(photo->Pinned);
}

void PhotoPin::SetPinSprite(bool isPinned) {
    if (pin) pin->SetSprite(isPinned ? pinnedSprite : unpinnedSprite);
}

// The new state is shown at once and the server asked afterwards; a refusal puts everything back.
// What is needed for that, the flags and the frame photo id, is therefore taken down before the
// first change.
host::Task<void> PhotoPin::OnClicked() {
    // Kept apart from the field, which changes when the player moves to another photo during the
    // request.
    const std::shared_ptr<PhotoData> photo = _photoData;
    if (!photo || photo->Grayscale) co_return;
    const host::Ref<PhotoPin> self(this);
    const host::Ref<PhotoCarousel> carousel = photoCarousel;
    const bool wasPinned = photo->Pinned;
    // One frame photo per destination: the others let go first.
    std::vector<std::pair<std::shared_ptr<PhotoData>, bool>> before;
    if (carousel)
        for (const auto& other : carousel->PhotoDataList()) before.emplace_back(other, other->Pinned);
    // Needed only for pinning; letting go of a pin leaves the others as they are. With A unpinned
    // and B pinned, a tap on A clears B and sets A, and a refusal gives back A unpinned and B
    // pinned.
    if (!wasPinned)
        for (const auto& [other, pinned] : before) other->Pinned = false;
    // Set after the loop, which also clears this photo when it is in the carousel's list.
    photo->Pinned = !wasPinned;
    SetPinSprite(photo->Pinned);
    const auto record = RecordOf(photo->ZellDestinationId);
    const std::int32_t framePhotoId = record ? record->FramePhotoId() : 0;
    // A photo whose destination has no record leaves the frame photo to the server.
    if (record) record->SetFramePhotoId(wasPinned ? 0 : photo->Id);
    // The album's copies follow every flag changed here, the photos let go included.
    const auto applyToAlbum = [&before, &photo] {
        AlbumSubscene::ApplyPinned(*photo);
        for (const auto& entry : before) AlbumSubscene::ApplyPinned(*entry.first);
    };
    applyToAlbum();

    auto request = APIServer::AlbumSetPinned(photo->Id, !wasPinned);
    const std::int32_t result = co_await request;
    if (result == 1) {
        // The pin was already drawn before the request, so only the client copy is left to update.
        APIItemManager::UpdateUserData();
        co_return;
    }
    // Refused: the pins, the frame photo and the album's copy go back to how they were.
    for (const auto& [other, pinned] : before) other->Pinned = pinned;
    photo->Pinned = wasPinned;
    // The record was taken before the request and is held by this task, so the old id returns to
    // the very row that was changed.
    if (record) record->SetFramePhotoId(framePhotoId);
    applyToAlbum();
    // The sprite is put back only while this photo is still the one on show; otherwise it would
    // draw the old state over another photo's pin.
    if (self && self->_photoData == photo) self->SetPinSprite(wasPinned);
}

void PhotoPin::OnCopied(const host::CopyMap& map) { MapEach(map, dialog, photoCarousel, pin, pinButton); }

}  // namespace Wamelo
