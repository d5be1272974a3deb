// Base of every dialog: the three button actions the dialog stack registers, each button's
// cue, and the default of every button, which closes the top dialog. Main thread only.
#pragma once

#include <functional>

#include "host/engine/Component.h"

namespace Wamelo {

class DialogParent : public host::Component {
public:
    using Action = std::function<void()>;

    // Null means the default: close the top dialog.
    Action OnCloseButtonClick;
    Action OnOKButtonClick;
    Action OnOKButton2Click;

    // Replaces the three actions (each may be null).
    void RegisterEvent(Action onCloseButtonClick, Action onOKButtonClick, Action onOKButtonClick2);

    // The NG cue, then the close action or, without one, the top dialog closes.
    virtual void OnClickCloseButton();
    // The OK cue, then the OK action or, without one, the top dialog closes.
    virtual void OnClickOK();
    // The OK cue, then the second OK action or, without one, the top dialog closes.
    virtual void OnClickOK2();
    // For return buttons: the close cue, then the top dialog closes; no action is consulted.
    void OnReturnButton();
};

}  // namespace Wamelo
