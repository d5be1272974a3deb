// Opens and closes the base scene's hamburger menu by its animator's triggers; the menu counts
// as open while its panel is active. Every guarded navigation action closes it first.
#pragma once

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class HamburgerMenuAnim : public host::Component {
public:
    static constexpr float WaitTime = 0.2f;
    static constexpr const char* StrUp = "Up";
    static constexpr const char* StrDown = "Down";

    // Set in the layout.
    host::Ref<host::GameObject> _menuContent;
    host::Ref<host::Animator> _buttonAnim;
    float _waitTime = WaitTime;

    bool IsOpen() const { return _menuContent && _menuContent->ActiveSelf(); }

    // The hamburger button: a guarded toggle that holds the guard for 0.2 s.
    void OnChangeMenu();
    // Closes the menu when it is open; completes 0.2 s later in every case.
    host::Task<void> ForceClose();
};

}  // namespace Wamelo
