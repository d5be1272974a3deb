/*
 * Turns a tap into a linkage dialog: Start hooks the button, a tap starts Open as a detached task,
 * and Open waits for the server bootstrap before it asks for the dialog.
 */
#include "game/session/linkage/DataLinkageButton.h"

#include "game/foundation/dialogs/DialogManager.h"
#include "game/session/ServerSetting.h"
#include "game/session/linkage/DataLinkageDialog.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void DataLinkageButton::Start() {
    // The listener checks a Ref instead of using a bare this, since the object may be gone when a
    // tap arrives.
    if (_button)
        _button->onClick().AddListener([self = host::Ref<DataLinkageButton>(this)] {
            if (self) self->OnTapButton();
        });
}

void DataLinkageButton::OnTapButton() { host::Forget(Open()); }

host::Task<void> DataLinkageButton::Open() {
    host::Task<void> bootstrap = ServerSetting::InitServer();
    co_await bootstrap;
    host::Task<host::Ref<DataLinkageDialog>> create = DialogManager::Create<DataLinkageDialog>();
    host::Ref<DataLinkageDialog> dialog = co_await create;
    if (!dialog) co_return;
    if (auto rect = dialog->gameObject().GetComponent<host::RectTransform>()) rect->SetLocalScale({1, 1});
}

}  // namespace Wamelo
