// Clips what is drawn under its object to the object's rectangle: a scroll view's viewport
// carries one so that entries scrolled out of it do not show over the widgets around it.
#pragma once

#include "host/engine/Component.h"
#include "host/graphics/Math.h"

namespace host {

class GameObject;

class RectMask2D : public Component {
public:
    void OnWake() override;

    // The screen rectangle that a widget on `object` is drawn within: `screen` cut by the
    // rectangle of every enabled mask on the object and above it.
    static Rect ClipFor(const GameObject& object, const Rect& screen);
};

}  // namespace host
