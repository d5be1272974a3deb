// The settings dialog the hamburger menu opens: its labels and the notification switch are
// the template's; it has no behaviour of its own.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class SettingDialog : public DialogParent {
public:
    host::Ref<host::Text> _title;
    host::Ref<host::Text> _okButtonText;
    host::Ref<host::Text> _ngButtonText;
    host::Ref<host::Text> _soundText;
    host::Ref<host::Text> _notifyText;
};

}  // namespace Wamelo
