// Plays the game headless the way a person would: finds widgets by path, taps, holds,
// drags and types through the real input and event routing, reads what the screen shows,
// and runs frames. Paths name objects from a scene root: "Canvas/Dialog/OkButton"; a
// segment may be "*" for any one object, and "Name[2]" picks the third of equal names.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/input/Input.h"

namespace host {

class PlayerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedPlayer {
public:
    // Throws PlayerException when nothing active or inactive is at the path.
    static Ref<GameObject> Find(const std::string& path);
    static bool Exists(const std::string& path);

    // A tap on the widget's centre: only when it is active, interactable and the topmost
    // widget there is it, one of its children, or what it lies on (for a label that takes
    // no hits). Answers whether anything acted.
    static bool Tap(const std::string& path);
    static bool LongPress(const std::string& path, double seconds = 1.0);
    // Presses the widget's centre, moves by `delta` screen pixels in `steps` frames, lifts.
    static bool Drag(const std::string& path, Vector2 delta, int steps = 5);
    static bool Swipe(Vector2 from, Vector2 to, int steps = 5);
    static void PressBack();
    // Focuses the text input at the path and types through the keyboard's typed text
    // (Input::inputString()); answers the characters it took.
    static int Type(const std::string& path, const std::string& text, bool submit = true);
    // Types on the keyboard with no field focused first: whatever reads the typed text
    // (a web view, a focused field) takes it.
    static void TypeKeys(const std::string& text);
    // Presses and releases a key; enter and backspace also type '\n' and '\b'.
    static void PressKey(KeyCode key);

    // The text of the label on the object (or the first label below it).
    static std::string LabelText(const std::string& path);
    // The name of the image's sprite: its address when it was loaded from the catalog.
    static std::string SpriteName(const std::string& path);
    // Active in the hierarchy, not faded out by its groups, and on the screen.
    static bool IsVisible(const std::string& path);

    // The open dialogs, bottom first, as the game's dialog stack reports them.
    static std::vector<std::string> DialogStack();
    static void SetDialogStackProvider(std::function<std::vector<std::string>()> provider);

    static void Frames(int count);
    // Runs frames until `seconds` of game time have passed.
    static void Wait(double seconds);
    // Runs frames until the condition holds; false when it did not within `maxFrames`.
    static bool WaitUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // The visible widgets as an indented tree: one line per object with its widgets and
    // texts, children indented by two spaces.
    static std::string PrintScreen();
};

}  // namespace host
