/*
 * Opens the no-space message as a task nobody waits for, so the caller goes on without knowing the
 * player's answer; a standard exception raised on the way is written to the error log and goes no
 * further.
 */
#include "game/home/editor/NoSpaceDialog.h"

#include <exception>
#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

host::Task<void> OpenDialog() {
    try {
        CommonDialogData data(DialogSize::Small, NoSpaceDialog::kTitleId, NoSpaceDialog::kTextId,
                              std::nullopt, {ButtonSize::Small});
        co_await DialogManager::CreateCommonDialog(std::move(data));
    } catch (const std::exception& e) {
        host::Log::Error(std::string("The no-space dialog could not open: ") + e.what());
    }
}

}  // namespace

void NoSpaceDialog::Open() { host::Forget(OpenDialog()); }

}  // namespace Wamelo
