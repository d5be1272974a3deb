// Touch and key input of the frame. The device (here: tests and the scripted player)
// queues raw events; once per frame, at the start of input processing, each finger and
// each key takes at most one queued event, so a press and a release always land in
// different frames, as on a device.
#pragma once

#include <vector>

#include "host/graphics/Math.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode { None, Escape, Return, Backspace, Space, Tab, UpArrow, DownArrow, LeftArrow, RightArrow };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // throws std::out_of_range
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKey(KeyCode key);      // is held
    static bool GetKeyUp(KeyCode key);    // went up this frame
    // Where the first finger is, or was last (the pointer position of a mouse-less device).
    static Vector2 mousePosition();

    // Device side.
    static void QueueTouchDown(int fingerId, Vector2 position);
    static void QueueTouchMove(int fingerId, Vector2 position);
    static void QueueTouchUp(int fingerId);
    static void QueueTouchCancel(int fingerId);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // Down in one frame, up in the next.
    static void QueueKeyPress(KeyCode key) {
        QueueKeyDown(key);
        QueueKeyUp(key);
    }
    // True while queued events wait for frames.
    static bool HasQueuedEvents();

    // Applies the next queued events; called once per frame by the event system.
    static void Tick();
    static void ResetForTests();
};

}  // namespace host
