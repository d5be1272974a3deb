/*
 * Shows one photo with its frame, area name and buttons for favourite, share, delete and close.
 * Assigning the bound photo value drives the display: its change handler, OnSetPhotoData,
 * refreshes the picture, texts and delete button. Favourite and delete do not touch the photo here
 * but go to the living AlbumSubscene by photoDataIndex, a position in the album's cache, so that
 * index must match the photo shown. The share text reuses the area name found when the photo was
 * set.
 */
#include "game/journey/photo/PhotoDialog.h"

#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/Exceptions.h"
#include "game/session/data/APIItemManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "game/session/APIServer.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void PhotoDialog::OnWake() {
    _logger = &Pallex::Logger::Get<PhotoDialog>();
    photoData_ = std::make_shared<Pallex::BindableObject<Photo>>();
    // Only a value that differs from the held one counts as a change, so assigning the photo
    // already shown does not refresh the dialog.
    photoData_->SetChangesPolicy([](const Photo& oldValue, const Photo& newValue) { return oldValue != newValue; });
    const host::Ref<PhotoDialog> self(this);
    photoData_->Bind([self](const Pallex::PropertyChangedEventArgs<Photo>& args) {
        if (self) self->OnSetPhotoData(args.NewValue());
    });
    auto wire = [self](const host::Ref<host::Button>& button, void (PhotoDialog::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (PhotoDialog* dialog = self.Get()) (dialog->*handler)();
            });
    };
    wire(_favoriteButton, &PhotoDialog::OnClockFavarite);
    wire(_uploadButton, &PhotoDialog::OnClickUploadButton);
    wire(_closeButton, &PhotoDialog::OnClickCloseButton);
    if (deleteButton)
        if (auto button = deleteButton->GetComponent<host::Button>())
            wire(button, &PhotoDialog::OnClickDeleteButton);
}

// Passes each node reference through the map so that a copied dialog works on its own nodes and
// not on the source's. A new reference field needs its line here too, and OnWake wires whatever
// buttons the fields hold at that time.
void PhotoDialog::OnCopied(const host::CopyMap& map) {
    _travelPhoto = map.Map(_travelPhoto);
    _seasonalPhotoFrame = map.Map(_seasonalPhotoFrame);
    photoAreaNameText = map.Map(photoAreaNameText);
    favoriteButtonText = map.Map(favoriteButtonText);
    deleteButton = map.Map(deleteButton);
    _favoriteButton = map.Map(_favoriteButton);
    _uploadButton = map.Map(_uploadButton);
    _closeButton = map.Map(_closeButton);
}

void PhotoDialog::OnSetPhotoData(const Photo& photo) {
    // A null photo changes nothing: the previous picture and texts stay.
    if (!photo) return;
    _logger->Debug("OnSetPhotoData ZellDestinationId={0} CharacterId={1} Season={2} photoDataIndex={3} Favorite={4} Pinned={5}",
                   photo->ZellDestinationId, photo->CharacterId, photo->Season, photoDataIndex, photo->Favorite,
                   photo->Pinned);
    if (_seasonalPhotoFrame) _seasonalPhotoFrame->ApplySeason(*photo);
    if (_travelPhoto) _travelPhoto->PhotoData().SetValue(photo);
    // Cleared first, so a destination missing from the master data shows a bare "#" and not the
    // previous photo's area; the share text then gets the empty name too.
    areaName.clear();
    if (const auto& master = WameloMasterData::MasterData(); master && master->ZellDestination())
        for (const auto& destination : *master->ZellDestination())
            if (destination && destination->Id() == photo->ZellDestinationId) {
                areaName = destination->NameKana().value_or("");
                break;
            }
    if (photoAreaNameText) photoAreaNameText->SetText("#" + areaName);
    SetFavoriteText(photo->Favorite);
    // A destination's frame photo cannot be deleted from here, nor can a photo shown during
    // travel. isTravel is read at this moment, so setting it after the photo does not update the
    // button.
    if (deleteButton) deleteButton->SetActive(!isTravel && !photo->Pinned);
}

// The label names what the next press does: a favourite shows the text for removing the mark.
void PhotoDialog::SetFavoriteText(bool favorite) {
    isFavorite = favorite;
    if (favoriteButtonText) favoriteButtonText->SetMessageId(favorite ? FAVOTITE_REMOVE_MESSEGE_ID : FAVOTITE_MESSEGE_ID);
}

void PhotoDialog::OnClockFavarite() {
    // Outside the album nothing is sent: the label only turns, after the newest photo of the
    // player's data.
    if (isTravel || !AlbumSubscene::IsAlbumSubScene()) {
        // The newest photo is the last record of the list; without a usable one the label turns
        // from its own isFavorite.
        const auto& data = APIItemManager::UserData();
        if (data && data->UserPhoto() && !data->UserPhoto()->empty() && data->UserPhoto()->back())
            SetFavoriteText(!data->UserPhoto()->back()->IsFavorite());
        else
            SetFavoriteText(!isFavorite);
        return;
    }
    const auto album = AlbumSubscene::Instance();
    const auto& cache = AlbumSubscene::albumPhotoData();
    // The negative check must precede the cast, which would turn -1 into a huge index. With three
    // cached photos, 0 to 2 pass, while 3 is logged and nothing is sent.
    if (!album || !cache || photoDataIndex < 0 ||
        static_cast<std::size_t>(photoDataIndex) >= cache->photoDataList.size() ||
        !cache->photoDataList[static_cast<std::size_t>(photoDataIndex)]) {
        _logger->Warn("OnClockFavarite: no album photo at " + std::to_string(photoDataIndex));
        return;
    }
    // The wanted mark comes from the cache entry, not from the label: an unmarked photo asks for
    // true.
    const bool favorite = !cache->photoDataList[static_cast<std::size_t>(photoDataIndex)]->Favorite;
    host::Forget(album->FavoriteUpdate(photoDataIndex, favorite));
    SetFavoriteText(favorite);
}

void PhotoDialog::OnClickDeleteButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The OK press comes later, so the action holds a reference it can test instead of a bare
    // pointer.
    const host::Ref<PhotoDialog> self(this);
    DialogParent::Action onOk = [self] {
        if (self) self->DeletePhoto();
    };
    auto open = DialogManager::CreateCommonDialog(
        CommonDialogData(DialogSize::Small, DEL_HEADER_ID, DEL_MESSEGE_ID, std::nullopt,
                         {ButtonSize::Medium, ButtonSize::Medium}),
        nullptr, onOk, nullptr, false);
    host::Forget(std::move(open));
}

void PhotoDialog::DeletePhoto() {
    if (const auto album = AlbumSubscene::Instance())
        host::Forget(album->DeletePhoto(photoDataIndex));
    else
        _logger->Warn("DeletePhoto: no album");
    // The confirmation was opened over this dialog, hence two closes. They do not wait for the
    // album's delete task, which goes on by itself.
    DialogManager::Close(nullptr);
    DialogManager::Close(nullptr);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void PhotoDialog::OnClickUploadButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const std::string inviteCode = APIServer::InvaiteCode.value_or("");
    // The order is fixed by the message's placeholders: {0} is the area name, {1} the invite code,
    // empty when there is none.
    const Pallex::TextArg values[] = {Pallex::TextArg(areaName), Pallex::TextArg(inviteCode)};
    std::string message;
    try {
        // A message text that cannot be formatted ends the share here with a log entry, before the
        // share routine starts.
        message = Pallex::CompositeFormat(WameloMasterData::GetMessage(SnsPostUtil::SNS_MESSGE_ID), values);
    } catch (const Pallex::FormatException& e) {
        _logger->Error(std::string("OnClickUploadButton: the share text cannot be made: ") + e.what());
        return;
    }
    StartRoutine(SnsPostUtil::SnsShare(host::Ref<host::Component>(this), message, SnsPostUtil::IMAGE_WIDTH,
                                       SnsPostUtil::IMAGE_HEIGHT, SnsPostUtil::PHOTO_WIDTH, SnsPostUtil::PHOTO_HEIGHT,
                                       _travelPhoto ? _travelPhoto->PhotoMaterial() : nullptr));
}

}  // namespace Wamelo
