// The DialogManager shortcuts that open a dialog showing a picture from the asset catalog:
// the tutorial's picture pages and the home's announcements.
#include <exception>
#include <memory>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/journey/travel/TutorialDialog.h"
#include "host/assets/Addressables.h"

namespace Wamelo {
namespace {

CommonDialogData PictureData(std::int32_t titleId, std::int32_t contentsId) {
    return CommonDialogData(DialogSize::Big, titleId, contentsId, std::nullopt, {ButtonSize::Small});
}

}  // namespace

host::Task<host::Ref<TutorialDialog>> DialogManager::CreateImageCommonDialogOk(std::int32_t titleId,
                                                                               std::int32_t contentsId,
                                                                               std::int32_t address,
                                                                               host::Vector2 imageSize,
                                                                               Action onTapedOkButton) {
    Action tap = [onTapedOkButton = std::move(onTapedOkButton)] {
        if (onTapedOkButton)
            onTapedOkButton();
        else
            Close(nullptr);
    };
    co_return co_await CreateTutorialDialog(PictureData(titleId, contentsId), address, imageSize, nullptr,
                                            std::move(tap), nullptr);
}

host::Task<host::Ref<TutorialDialog>> DialogManager::CreateTutorialDialog(
    CommonDialogData dialogData, std::int32_t address, host::Vector2 size, Action onCloseButtonClick,
    Action onOKButtonClick, Action onOKButtonClick2) {
    host::Ref<TutorialDialog> dialog = co_await Create<TutorialDialog>(
        std::move(onCloseButtonClick), std::move(onOKButtonClick), std::move(onOKButtonClick2));
    if (!dialog)
        throw Pallex::NullReferenceException("CreateTutorialDialog: no TutorialDialog could be made");

    const std::string key = AssetAddressHelper::GetTutorialImageAddress(address);
    host::TexturePtr texture;
    std::exception_ptr failure;
    try {
        texture = co_await host::Addressables::LoadTextureAsync(key);
    } catch (...) {
        failure = std::current_exception();
    }
    // A picture page without its picture could never be left (its OK waits for the last
    // page), so the dialog does not stay.
    if (failure || !texture) {
        Close(dialog);
        if (failure) std::rethrow_exception(failure);
        throw Pallex::NullReferenceException("CreateTutorialDialog: no picture at " + key);
    }
    if (!dialog) {
        // Closed with its screen while the picture was on its way.
        host::Addressables::Release(texture);
        co_return dialog;
    }
    dialog->KeepLoadedTexture(texture);
    dialog->SetImageDialogData(dialogData, TextureExtensions::ToSprite(texture), size.x, size.y);
    co_return dialog;
}

host::Task<host::Ref<AnnounceDialog>> DialogManager::CreateHomeAnnounceDialogOk(std::string address,
                                                                                std::int32_t headId) {
    host::Ref<AnnounceDialog> dialog = co_await Create<AnnounceDialog>();
    if (!dialog)
        throw Pallex::NullReferenceException("CreateHomeAnnounceDialogOk: no AnnounceDialog could be made");
    dialog->gameObject().SetActive(false);

    host::TexturePtr texture;
    try {
        texture =
            co_await host::Addressables::LoadTextureAsync(AssetAddressHelper::GetHomePopupAddress(address));
    } catch (const std::exception&) {
        Logger().Warn("Homepopup resource load error : " + address);
    }
    if (!texture) {
        Logger().Warn("Homepopup resource not found : " + address);
        // The hidden dialog would otherwise keep the stack non-empty (and the header off) for
        // good; it goes without showing the next announcement.
        if (dialog) dialog->LeaveChain();
        Close(dialog);
        co_return host::Ref<AnnounceDialog>();
    }
    if (!dialog) {
        host::Addressables::Release(texture);
        co_return dialog;
    }
    dialog->KeepLoadedTexture(texture);
    dialog->SetContent(TextureExtensions::ToSprite(texture), headId, AnnounceDialog::IDYES);
    co_return dialog;
}

}  // namespace Wamelo
