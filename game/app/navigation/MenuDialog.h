// The menu the main header's menu button opens: the missions, the TV, the room editor, the
// account linkage and a way back to the home. Its handlers take no guard.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class MenuDialog : public DialogParent {
public:
    void OnClickMissionButton();
    void OnClickTVButton();
    // Switches to the room editor; the menu closes once the editor's load has started.
    void OnClickHomeDecoButton();
    void OnClickReturnHomeButton();
    void OnDataLinkDialog();

    // The task of the last room-editor switch; for tests that wait for it.
    const host::Task<void>* HomeDecoSwitch() const { return homeDecoSwitch_.get(); }

private:
    host::Task<void> GotoHomeDeco();
    std::unique_ptr<host::Task<void>> homeDecoSwitch_;
};

}  // namespace Wamelo
