// Touch, key and typed-text input of the frame. The device (here: tests and the scripted
// player) queues raw events; once per frame, in the frame loop's input step (before any
// Start or Update), each finger and each key takes at most one queued event, so a press
// and a release always land in different frames, as on a device.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
    // The characters typed on the keyboard in this frame, in order; empty in most frames.
    // '\n' stands for the enter key and '\b' for backspace.
    static const std::string& inputString();

    // Called in the input step for each finger lifted (or cancelled) in this frame, after
    // the frame's touches are in place; main thread only. A listener may remove itself.
    using FingerListenerId = std::uint64_t;
    static FingerListenerId AddFingerUpListener(std::function<void(const Touch&)> listener);
    static void RemoveFingerUpListener(FingerListenerId id);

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
    // One chunk of typed text; each queued chunk becomes inputString() of one frame.
    static void QueueText(std::string characters);
    // True while queued events wait for frames.
    static bool HasQueuedEvents();

    // Applies the next queued events; called once per frame by the frame loop.
    static void Tick();
    // Drops queued events, touches, held keys, typed text and finger listeners.
    static void ResetForTests();
};

}  // namespace host
