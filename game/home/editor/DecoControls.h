// The placement cursor and the delete area of the room editor.
#pragma once

#include "host/engine/Component.h"
#include "host/graphics/Math.h"
#include "host/ui/EventSystem.h"

namespace Wamelo {

// The cursor that follows the moving accessory; its confirm sets the accessory where it
// stands. While the pointer is over it the grids ignore the pointer.
class DecoCursor : public host::Component, public host::IPointerEnterHandler, public host::IPointerExitHandler {
public:
    void EnterCursor();
    void OnPointEnter();
    void OnPointExit();

    void OnPointerEnter(host::PointerEventData&) override { OnPointEnter(); }
    void OnPointerExit(host::PointerEventData&) override { OnPointExit(); }
    void OnDisable() override { OnPointExit(); }
};

// The area an accessory is dropped on to remove it: it grows while the pointer is over it.
class DeleteArea : public host::Component, public host::IPointerEnterHandler, public host::IPointerExitHandler {
public:
    bool isEnter = false;
    host::Vector2 targetPosition;

    void Start() override;
    void EnterPoint();
    void ExitPoint();

    void OnPointerEnter(host::PointerEventData&) override { EnterPoint(); }
    void OnPointerExit(host::PointerEventData&) override { ExitPoint(); }
};

}  // namespace Wamelo
