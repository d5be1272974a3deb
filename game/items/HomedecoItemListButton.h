// The room editor's item list button: opens the inventory on the home items filtered to the
// accessories; once that inventory has gone, the main header and footer (which the dialog
// stack shows again when its last dialog closes) are hidden again, as the editor keeps them.
// Main thread only.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class HomedecoItemListButton : public host::Component {
public:
    // The inventory dialog's object, and whether it is open.
    host::Ref<host::GameObject> m_itemListDialog;
    bool m_isMainHeaderAct = false;

    host::Task<void> OnTap();
    void Update() override;
};

}  // namespace Wamelo
