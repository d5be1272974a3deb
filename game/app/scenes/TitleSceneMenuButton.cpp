/*
 * Turns taps on the title menu into coroutines that run one at a time. A tap goes through Guarded,
 * which takes the flag shared with TitleScene, and RunGuarded, which awaits the entry, logs its
 * failure and frees the flag when its frame ends. Linkage and repair both wait for the server
 * bootstrap before they open a dialog. The deletion is a chain of three dialogs: the first opens
 * under the guard, the other two start from OK callbacks.
 */
#include "game/app/scenes/TitleSceneMenuButton.h"

#include <exception>
#include <memory>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/scenes/TitleAccountDeleteDialogs.h"
#include "game/app/scenes/TitleScene.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/session/ServerSetting.h"
#include "game/session/linkage/DataLinkageDialog.h"
#include "host/net/HttpTransport.h"
#include "host/tasks/Awaitables.h"
#include "host/tasks/CancellationToken.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<TitleSceneMenuButton>(); }

// Gives the title's guard back on every way out of an entry, errors included.
struct GuardRelease {
    // Declared because the deleted copy constructor below suppresses the implicit default one.
    // Copying is forbidden since a copy's destructor would clear the flag while the entry still
    // runs.
    GuardRelease() = default;
    GuardRelease(const GuardRelease&) = delete;
    GuardRelease& operator=(const GuardRelease&) = delete;
    ~GuardRelease() { TitleScene::_isOnClick = false; }
};

// Makes the repair button usable again on every way out of the repair.
struct ButtonRelease {
    host::Ref<host::Selectable> button;
    explicit ButtonRelease(host::Ref<host::Selectable> b) : button(std::move(b)) {}
    ButtonRelease(const ButtonRelease&) = delete;
    ButtonRelease& operator=(const ButtonRelease&) = delete;
    ~ButtonRelease() {
        if (button) button->SetInteractable(true);
    }
};

void CloseTop() { DialogManager::Close(nullptr); }

// The confirmation's OK: this device's save store is emptied; the server is not told.
void DelateAccount(const host::Ref<AccountDeleteConfimDialog>& confirmation) {
    host::Forget(ServerSetting::InitServer());
    SaveDataManager::DeleteAll();
    Log().Info("DelateAccount: every saved value of this device was deleted.");
    host::Forget(DialogManager::Create<AccountDeleteSuccessDialog>(CloseTop));
    // By itself, not as the top dialog: the notice may already lie above it.
    DialogManager::Close(confirmation);
}

// The OK callback needs the dialog's handle, yet it has to be handed over before the dialog
// exists. The shared cell bridges this: the callback owns it too and reads it only when OK is
// tapped, and the awaited creation stores the handle in it.
host::Task<void> OpenConfirmation() {
    auto shared = std::make_shared<host::Ref<AccountDeleteConfimDialog>>();
    DialogManager::Action onOk = [shared] { DelateAccount(*shared); };
    auto opening = DialogManager::Create<AccountDeleteConfimDialog>(CloseTop, onOk);
    *shared = co_await opening;
}

}  // namespace

void TitleSceneMenuButton::Guarded(Action action) {
    if (TitleScene::_isOnClick) return;
    // Set before the coroutine starts: an entry that ends without waiting clears the flag inside
    // RunGuarded, and setting it afterwards would leave it set.
    TitleScene::_isOnClick = true;
    lastEntry_ = std::make_shared<host::Task<void>>(RunGuarded(std::move(action)));
}

host::Task<void> TitleSceneMenuButton::RunGuarded(Action action) {
    // Lives in the coroutine's frame, so it outlasts the waits and frees the flag when the
    // coroutine ends, not when Guarded returns. The action is taken by value because its captures
    // must live just as long.
    GuardRelease release;
    try {
        auto running = action();
        co_await running;
    } catch (const host::net::HttpTimeoutException& e) {
        Log().Error(std::string("Title menu entry failed: ") + e.what());
    } catch (const host::OperationCanceledException&) {
    } catch (const std::exception& e) {
        // One failed entry must not leave the title's buttons dead.
        Log().Error(std::string("Title menu entry failed: ") + e.what());
    }
}

void TitleSceneMenuButton::OnTapDatalinkButton() {
    Guarded([content = _menuContent] { return DataLink(content); });
}

host::Task<void> TitleSceneMenuButton::DataLink(host::Ref<host::GameObject> menuContent) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (menuContent) menuContent->SetActive(false);
    auto bootstrap = ServerSetting::InitServer();
    co_await bootstrap;
    // The linkage runs in the dialog, which also takes the device back to the title.
    auto opening = DialogManager::Create<DataLinkageDialog>();
    co_await opening;
}

void TitleSceneMenuButton::OnTapDataRepairButton(host::Ref<host::Selectable> button) {
    Guarded([button] { return DataRepair(button); });
}

host::Task<void> TitleSceneMenuButton::DataRepair(host::Ref<host::Selectable> button) {
    if (button) button->SetInteractable(false);
    // Made after the button was switched off and before the first wait, so a refusal's early
    // return and an exception both switch it on again.
    ButtonRelease release{button};
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    auto bootstrap = ServerSetting::InitServer();
    co_await bootstrap;
    Log().Info("OnTapDataRepairButton: OpenCommonDialogOkNg start.");
    auto asking = DialogManager::OpenCommonDialogOkNg(RepairTitleId, RepairTextId);
    const int answer = co_await asking;
    // Only the answer 1 goes on; with 0, say, nothing has been cleared yet, and the button and
    // then the flag are given back.
    if (answer != 1) co_return;
    auto clearing = ResourceLoader::ClearCache();
    co_await clearing;
    if (host::Ref<ResourceLoader> loader = ResourceLoader::Instance()) {
        auto download = loader->DownloadResources(host::Ref<host::GameObject>());
        co_await download;
    } else {
        Log().Warn("ResourceLoader.Instance == null");
    }
    if (host::Ref<LoadingScreen> loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
}

void TitleSceneMenuButton::OnTapAccountDeleteButton() { Guarded(AccountDelete); }

host::Task<void> TitleSceneMenuButton::AccountDelete() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    DialogManager::Action onOk = [] {
        // Closes the first dialog while it is still on top; with the confirmation already open,
        // the same call would close that one instead. The confirmation runs outside the guarded
        // task, so its errors do not reach RunGuarded's log.
        CloseTop();
        host::Forget(OpenConfirmation());
    };
    auto opening = DialogManager::Create<AccountDeleteDialog>(CloseTop, onOk);
    co_await opening;
}

void TitleSceneMenuButton::OnShowPreparationDialog() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(DialogManager::CreateCommonDialogOk(PreparationTitleId, PreparationTextId));
}

}  // namespace Wamelo
