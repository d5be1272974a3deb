// The title screen's menu: account linkage (carrying an account over to this device), data
// repair (the downloaded assets cleared and downloaded again) and the deletion of this
// device's data in three dialogs. Its entries share the title's one-action guard with the
// start button; the guard and the repair button are given back however an entry ends.
// The deletion is local only: the server is not told and the account there stays. Main
// thread only.
#pragma once

#include <functional>
#include <memory>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class TitleSceneMenuButton : public host::Component {
public:
    static constexpr int RepairTitleId = 8000;
    static constexpr int RepairTextId = 8001;
    static constexpr int PreparationTitleId = 7001;
    static constexpr int PreparationTextId = 99999;

    // Set in the layout.
    host::Ref<host::GameObject> _menuContent;

    void OnTapDatalinkButton();
    // `button` is the repair button itself: not interactable until the repair has ended.
    void OnTapDataRepairButton(host::Ref<host::Selectable> button);
    void OnTapAccountDeleteButton();
    // The notice for an entry that is not available yet; not guarded.
    void OnShowPreparationDialog();

    // The entry's task of the last guarded tap; for tests that wait for it.
    const host::Task<void>* LastEntry() const { return lastEntry_.get(); }

private:
    using Action = std::function<host::Task<void>()>;
    // Runs the action under the title's guard; a tap while the guard is held is dropped.
    void Guarded(Action action);
    static host::Task<void> RunGuarded(Action action);

    static host::Task<void> DataLink(host::Ref<host::GameObject> menuContent);
    static host::Task<void> DataRepair(host::Ref<host::Selectable> button);
    static host::Task<void> AccountDelete();

    std::shared_ptr<host::Task<void>> lastEntry_;
};

}  // namespace Wamelo
