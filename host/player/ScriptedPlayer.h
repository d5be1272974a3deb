// Plays the game headless the way a person would: finds widgets by path or by their label,
// taps, holds, drags, pinches and types through the real input and event routing, reads
// what the screen shows, and runs frames. Paths name objects from a scene root:
// "Canvas/Dialog/OkButton"; a segment may be "*" for any one object, and "Name[2]" picks
// the third of equal names.
//
// Gestures answer whether anything acted and, when nothing did, why: the widget is not
// active, not interactable, covered by another widget, nothing is under the finger, or
// nothing there takes the gesture.
//
// Time: every wait counts unscaled frame time (frames times the frame length), so a game
// that sets its time scale to 0 still lets a wait end.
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

// What a gesture did: acted, or why not.
struct GestureResult {
    bool acted = false;
    std::string why;  // empty when it acted
    explicit operator bool() const { return acted; }
};

class ScriptedPlayer {
public:
    // Throws PlayerException when nothing active or inactive is at the path.
    static Ref<GameObject> Find(const std::string& path);
    static bool Exists(const std::string& path);
    // The first active button (in hierarchy order) whose label reads `label` and that a
    // finger can reach; when none can be reached, the first active one so labelled.
    // Throws PlayerException when no active button is labelled so.
    static Ref<GameObject> FindButton(const std::string& label);
    // Why a tap on the object's centre would not reach it; empty when it would.
    static std::string WhyUnreachable(const GameObject& object);

    // A tap on the widget's centre: only when it is active, interactable and the topmost
    // widget there is it, one of its children, or what it lies on (for a label that takes
    // no hits).
    static GestureResult Tap(const std::string& path);
    static GestureResult Tap(const Ref<GameObject>& object);
    static GestureResult LongPress(const std::string& path, double seconds = 1.0);
    static GestureResult LongPress(const Ref<GameObject>& object, double seconds = 1.0);
    // Presses the widget's centre, moves by `delta` screen pixels in `steps` frames, lifts.
    static GestureResult Drag(const std::string& path, Vector2 delta, int steps = 5);
    static GestureResult Swipe(Vector2 from, Vector2 to, int steps = 5);

    // Two fingers on a horizontal line through `centre`, `fromDistance` pixels apart, go
    // down together, move apart (or together) to `toDistance` in `steps` frames and lift.
    static void Pinch(Vector2 centre, float fromDistance, float toDistance, int steps = 10);
    // A pinch on the widget's centre that scales the fingers' distance by `factor`
    // (from 200 pixels); the centre must be reachable.
    static GestureResult Pinch(const std::string& path, float factor, int steps = 10);
    // Two fingers, 100 pixels apart across the line of movement, swipe together.
    static void TwoFingerSwipe(Vector2 from, Vector2 to, int steps = 5);
    // Two fingers rest at either side of `at`, a third taps `at`, then all lift: the third
    // finger's touch ends while three touches are present.
    static void ThirdFingerTap(Vector2 at);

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
    static std::string LabelText(const GameObject& object);  // throws when it has none
    // The name of the image's sprite: its address when it was loaded from the catalog.
    static std::string SpriteName(const std::string& path);
    // The colour of the drawn widget at the path; throws when it has none.
    static Color WidgetColor(const std::string& path);
    // Active in the hierarchy, not faded out by its groups, and on the screen.
    static bool IsVisible(const std::string& path);
    static bool IsVisible(const GameObject& object);

    // The open dialogs, bottom first, as the game's dialog stack reports them.
    static std::vector<std::string> DialogStack();
    static void SetDialogStackProvider(std::function<std::vector<std::string>()> provider);
    // Forgets the dialog stack provider.
    static void ResetForTests();

    // Waits are limited to a million frames; more throws PlayerException.
    static void Frames(int count);
    // Runs frames until `seconds` of unscaled time have passed.
    static void Wait(double seconds);
    // Runs frames until the condition holds (checked before each frame); false when it
    // still does not once `timeoutSeconds` of unscaled time and as long in real time
    // (for work on other threads, such as a server's reply) have passed. Frames run as
    // fast as they can until the unscaled time is spent, then at a real frame pace.
    static bool WaitFor(const std::function<bool()>& condition, double timeoutSeconds);
    // Runs frames until the condition holds; false when it did not within `maxFrames`.
    static bool WaitUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // The visible widgets as an indented tree: one line per object with its widgets and
    // texts, children indented by two spaces.
    static std::string PrintScreen();
};

}  // namespace host
