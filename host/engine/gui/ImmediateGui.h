// A recording immediate-mode GUI. Components register drawers; each DrawFrame runs them in
// registration order and records what they draw (labels, buttons, text fields, boxes and
// scroll views) with its screen rectangle, so tests and tools can read a frame and act on
// it: a press queued for a button's label makes that button report the press in the next
// frame, and text queued for a text field becomes its edited text. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::gui {

struct Vector2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct GuiStyle {
    int fontSize = 0;
};

// The default look: only the label font size is read by callers today.
struct GuiSkin {
    GuiStyle label{14};
    GuiStyle button{14};
    GuiStyle textField{14};
    GuiStyle box{14};
};

enum class ElementKind { Label, Button, TextField, Box, BeginScrollView, EndScrollView };

struct DrawnElement {
    ElementKind kind;
    Rect rect;
    std::string text;
    // Scroll views: the scroll position in force and the content area.
    Vector2 scrollPosition;
    Rect viewRect;
    // How many scroll views enclose the element.
    int depth = 0;
};

class Gui {
public:
    using DrawerId = std::uint64_t;

    static DrawerId AddDrawer(std::function<void()> drawer);
    static void RemoveDrawer(DrawerId id);
    // Runs every drawer once and keeps what they drew as the last frame. A drawer that
    // raises is reported on standard error; the others still draw.
    static void DrawFrame();
    static const std::vector<DrawnElement>& LastFrame();
    // The texts of the last frame's elements of one kind, in drawing order.
    static std::vector<std::string> LastFrameTexts(ElementKind kind);

    // Drawing, valid inside a drawer.
    static bool Button(const Rect& position, std::string_view text);
    static std::string TextField(const Rect& position, const std::string& text);
    static void Label(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text);
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    static void EndScrollView();
    static GuiSkin& Skin();

    // Input for the next frame: the first button drawn with this text reports a press.
    static void PressButton(std::string text);
    // The n-th text field drawn (from 0) answers this text instead of its own.
    static void SetTextFieldInput(int index, std::string text);

    // No drawers, no recorded frame, no queued input, the default skin.
    static void ResetForTests();
};

}  // namespace host::gui
