/*
 * Fills the login bonus's watch confirmation and passes its two buttons on to listeners. SetView
 * writes the amounts at once and leaves the icon to the coroutine Fill, which puts one sprite into
 * all reward images. That sprite is loaded under the login bonus section rather than this dialog,
 * so it is kept in sprite_ and OnDestroy releases it singly.
 */
#include "game/items/ConfirmLoginBounusWatchDialog.h"

#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace {

// The same id as ConfirmCMWatchDialog::CMSkipTicket but a separate constant, so a change has to be
// made in both.
constexpr std::int32_t CMSkipTicket = 10001;

std::string Times(std::int32_t count) { return "\u00D7" + std::to_string(count); }

}  // namespace

void ConfirmLoginBounusWatchDialog::SetView(std::int32_t rewardID, std::int32_t type, std::int32_t count) {
    // The texts first: they need no picture.
    if (_counts[0]) _counts[0]->SetText(Times(count));
    // The second label shows the doubled amount: a count of 5 gives "×5" and "×10".
    if (_counts[1]) _counts[1]->SetText(Times(count * 2));
    if (_ticketCount) _ticketCount->SetText(Times(APIHelper::GetTicketQuantity(CMSkipTicket)));
    filling_ = Fill(rewardID, type);
}

host::Task<void> ConfirmLoginBounusWatchDialog::Fill(std::int32_t rewardID, std::int32_t type) {
    const host::Ref<ConfirmLoginBounusWatchDialog> self(this);
    const auto category = APIHelper::ToItemCategoryFromId(type);
    const auto info = APIHelper::GetItemMasterInfo(rewardID, category);
    host::SpritePtr sprite;
    try {
        auto loading = ResourceLoader::LoadSpriteIcon(category, rewardID, ResourceLoader::Section::LoginBonus,
                                                      DestroyToken());
        sprite = co_await loading;
    } catch (const std::exception& e) {
        if (self) Pallex::Logger::Get<ConfirmLoginBounusWatchDialog>().Error(std::string("no reward icon: ") + e.what());
        // After a failed load the images and their details stay as they were; the amounts are
        // already set.
        co_return;
    }
    if (!self) co_return;
    // Kept for OnDestroy, which needs this very sprite to release it.
    sprite_ = sprite;
    for (const auto& image : _rewards) {
        if (!image) continue;
        image->SetSprite(sprite);
        // The detail is optional for each image: one without an ItemContentDialogCreater just
        // shows the icon.
        if (auto creater = image->gameObject().GetComponent<ItemContentDialogCreater>())
            creater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), sprite, category);
    }
}

void ConfirmLoginBounusWatchDialog::SetSkipButtonInteractable(bool interactable) {
    if (_skipButton) _skipButton->SetInteractable(interactable);
    // The colours are changed only when the button is switched off. Switching it on again does not
    // bring back the former ones.
    if (interactable) return;
    if (_imageFrame) {
        _imageFrame->SetColor(_colorFrame);
    } else {
        host::Log::Warning("_imageFrame is null");
    }
    if (_FrameText) _FrameText->SetColor(_colorText);
}

void ConfirmLoginBounusWatchDialog::OnViewButton() {
    // The copy is what is walked, so a listener may change the list or close the dialog without
    // upsetting the loop.
    const auto listeners = OnClickedViewButton;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void ConfirmLoginBounusWatchDialog::OnClickSkipButton() {
    const auto listeners = OnClickedSkipButton;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void ConfirmLoginBounusWatchDialog::OnDestroy() {
    // The images are cleared before the sprite is released, so none is left showing a picture that
    // has been given back.
    for (const auto& image : _rewards)
        if (image) image->SetSprite(nullptr);
    if (sprite_) ResourceLoader::ReleaseSprite(sprite_);
    sprite_.reset();
}

void ConfirmLoginBounusWatchDialog::OnCopied(const host::CopyMap& map) {
    // By reference, so that the array's own entries are replaced by the copy's parts.
    for (auto& image : _rewards) image = map.Map(image);
    for (auto& count : _counts) count = map.Map(count);
    _ticketCount = map.Map(_ticketCount);
    _skipButton = map.Map(_skipButton);
    _imageFrame = map.Map(_imageFrame);
    _FrameText = map.Map(_FrameText);
}

}  // namespace Wamelo
