/*
 * Turns a change of the observable photo into a composed material on the image widget. The binding
 * made on wake leads to OnChangePhotoData, which takes a new generation number and starts Compose.
 * Compose loads the background, then the characters, and after each wait compares its number with
 * the component's, stopping when they differ. Textures kept in the members are owned by the
 * component until they are replaced, cleared or destroyed with it.
 */
#include "game/journey/photo/TravelPhoto.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "host/assets/Addressables.h"
#include "host/core/Errors.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

// Maps 0 to 100 linearly onto XPOS_MIN to XPOS_MAX: 50 gives 0.298 + 0.5 × 0.402 = 0.499, and 130
// is clamped to 0.7.
float TravelPhoto::CharacterX(std::int32_t characterXpos) {
    const float share = std::clamp(static_cast<float>(characterXpos) / 100.0f, 0.0f, 1.0f);
    return XPOS_MIN + share * (XPOS_MAX - XPOS_MIN);
}

// Only zero or non-zero matters here: destination 12 gives 12 for season 0 and 1000012 for each
// other season.
std::int32_t TravelPhoto::BackgroundNumber(const Wamelo::PhotoData& photo) {
    return photo.Season == 0 ? photo.ZellDestinationId : photo.ZellDestinationId + SEASONAL_BACKGROUND_OFFSET;
}

void TravelPhoto::OnWake() {
    // The base materials are cloned because the textures and position set later would otherwise
    // show in every component using the same material.
    if (baseMaterial) _mat = std::make_shared<host::Material>(*baseMaterial);
    if (baseGrayscaleMaterial) _grayscaleMaterial = std::make_shared<host::Material>(*baseGrayscaleMaterial);
    _logger = &Pallex::Logger::Get<TravelPhoto>();
    // A copy of a template shares nothing with it: every tile composes its own photo.
    photoData_ = std::make_shared<Pallex::BindableObject<Photo>>();
    // Each photo object is a photo of its own, even when another one reads the same.
    photoData_->SetChangesPolicy([](const Photo& oldValue, const Photo& newValue) { return oldValue != newValue; });
    // The callback captures a reference to be checked, not a bare pointer, since the observable
    // can be held beyond this component's life.
    const host::Ref<TravelPhoto> self(this);
    photoData_->Bind([self](const Pallex::PropertyChangedEventArgs<Photo>& args) {
        if (TravelPhoto* photo = self.Get()) photo->OnChangePhotoData(args.NewValue());
    });
}

void TravelPhoto::OnCopied(const host::CopyMap& map) { _photo = map.Map(_photo); }

void TravelPhoto::OnDestroy() {
    // Makes compositions still waiting on a load out of date before the textures go.
    ++generation_;
    ReleaseTextures();
    _mat.reset();
}

// Gives back each held load once; the resets make a repeated call do nothing.
void TravelPhoto::ReleaseTextures() {
    if (_photoTexture) host::Addressables::Release(_photoTexture);
    if (_characterTexture) host::Addressables::Release(_characterTexture);
    _photoTexture.reset();
    _characterTexture.reset();
}

void TravelPhoto::SetBoth(const char* property, const host::TexturePtr& texture) {
    if (_mat) _mat->SetTexture(property, texture);
    if (saveMaterial) saveMaterial->SetTexture(property, texture);
}

bool TravelPhoto::Current(const host::Ref<TravelPhoto>& self, std::uint64_t generation) {
    return self && self->generation_ == generation;
}

void TravelPhoto::OnChangePhotoData(const Photo& photo) {
    // Raised before the null test, so clearing the photo also supersedes a load under way, which
    // would otherwise bring the old picture back.
    const std::uint64_t generation = ++generation_;
    if (!photo) {
        ReleaseTextures();
        if (_photo) _photo->SetMaterial(nullptr);
        return;
    }
    host::Forget(Compose(host::Ref<TravelPhoto>(this), photo, generation));
}

// Reference and photo are passed by value, as the coroutine runs on after its caller has returned
// and the component may vanish at any wait.
host::Task<void> TravelPhoto::Compose(host::Ref<TravelPhoto> self, Photo photo, std::uint64_t generation) {
    ++self->composing_;
    // Counts down on every way out, early return and exception included. A counter is needed
    // because compositions overlap: two quick changes make it 2, and when the superseded one ends
    // it is 1, still composing.
    struct Ended {
        host::Ref<TravelPhoto> self;
        ~Ended() {
            if (TravelPhoto* p = self.Get()) --p->composing_;
        }
    } ended{self};

    try {
        // Each wait may find the photo superseded or its component gone: a picture that
        // arrives then goes back at once.
        auto background = host::Addressables::LoadTextureAsync(
            AssetAddressHelper::GetPhotoAddress(BackgroundNumber(*photo)));
        host::TexturePtr photoTexture = co_await background;
        if (!Current(self, generation)) {
            host::Addressables::Release(photoTexture);
            co_return;
        }
        // The earlier background is held until its replacement has arrived.
        if (self->_photoTexture) host::Addressables::Release(self->_photoTexture);
        self->_photoTexture = photoTexture;
        auto firstWait = host::NextFrameAsync(self->DestroyToken());
        co_await firstWait;
        // Nothing is released on this exit: the texture is already in the member, and the next
        // composition or ReleaseTextures gives it back.
        if (!Current(self, generation)) co_return;

        if (photo->Grayscale) {
            // A placeholder has no characters: what an earlier photo painted goes back.
            if (self->_characterTexture) host::Addressables::Release(self->_characterTexture);
            self->_characterTexture.reset();
            if (self->_grayscaleMaterial) self->_grayscaleMaterial->SetMainTexture(photoTexture);
            if (self->_photo) self->_photo->SetMaterial(self->_grayscaleMaterial);
            co_return;
        }
        self->SetBoth("_MainTex", photoTexture);

        auto characters =
            host::Addressables::LoadTextureAsync(AssetAddressHelper::GetCharacterImageAddress(photo->CharacterId));
        host::TexturePtr characterTexture = co_await characters;
        if (!Current(self, generation)) {
            host::Addressables::Release(characterTexture);
            co_return;
        }
        if (self->_characterTexture) host::Addressables::Release(self->_characterTexture);
        self->_characterTexture = characterTexture;
        auto secondWait = host::NextFrameAsync(self->DestroyToken());
        co_await secondWait;
        if (!Current(self, generation)) co_return;

        self->SetBoth("_PaintTex", characterTexture);
        const host::Vector4 at{CharacterX(photo->CharacterXpos), YPOS_DEFAULT, 0, 0};
        if (self->_mat) self->_mat->SetVector("_UVPosition", at);
        if (self->saveMaterial) self->saveMaterial->SetVector("_UVPosition", at);
        // The widget gets the material last, when both textures and the position are in place.
        if (self->_photo) self->_photo->SetMaterial(self->_mat);
    } catch (const host::OperationCanceledException&) {
        // The component went during a wait; its destruction gave the pictures back.
    } catch (const std::exception& e) {
        // The component may be gone by the time a load fails, so it is checked before its logger
        // is used.
        if (self && self->_logger)
            self->_logger->Error("TravelPhoto: the photo of destination " + std::to_string(photo->ZellDestinationId) +
                                 " cannot be composed: " + e.what());
    }
}

}  // namespace Wamelo
