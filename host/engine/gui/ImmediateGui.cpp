#include "host/engine/gui/ImmediateGui.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>

namespace host::gui {

namespace {

struct State {
    std::vector<std::pair<Gui::DrawerId, std::function<void()>>> drawers;
    Gui::DrawerId nextId = 1;
    std::vector<DrawnElement> drawing;
    std::vector<DrawnElement> lastFrame;
    std::vector<std::string> pendingPresses;
    std::vector<std::string> framePresses;
    std::map<int, std::string> pendingText;
    std::map<int, std::string> frameText;
    int textFieldIndex = 0;
    int depth = 0;
    GuiSkin skin;
};

State& S() {
    static State state;
    return state;
}

void Record(ElementKind kind, const Rect& rect, std::string_view text, Vector2 scroll = {}, Rect view = {}) {
    State& s = S();
    s.drawing.push_back(DrawnElement{kind, rect, std::string(text), scroll, view, s.depth});
}

}  // namespace

Gui::DrawerId Gui::AddDrawer(std::function<void()> drawer) {
    State& s = S();
    const DrawerId id = s.nextId++;
    s.drawers.emplace_back(id, std::move(drawer));
    return id;
}

void Gui::RemoveDrawer(DrawerId id) {
    std::erase_if(S().drawers, [id](const auto& entry) { return entry.first == id; });
}

void Gui::DrawFrame() {
    State& s = S();
    s.drawing.clear();
    s.framePresses = std::move(s.pendingPresses);
    s.pendingPresses.clear();
    s.frameText = std::move(s.pendingText);
    s.pendingText.clear();
    s.textFieldIndex = 0;
    // A drawer may add or remove drawers: walk a copy.
    const auto drawers = s.drawers;
    for (const auto& [id, drawer] : drawers) {
        const bool stillRegistered = std::any_of(s.drawers.begin(), s.drawers.end(),
                                                 [id = id](const auto& e) { return e.first == id; });
        if (!stillRegistered) continue;
        const int depthBefore = s.depth;
        try {
            drawer();
        } catch (const std::exception& e) {
            std::cerr << "GUI drawer failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "GUI drawer failed\n";
        }
        s.depth = depthBefore;
    }
    s.framePresses.clear();
    s.frameText.clear();
    s.lastFrame = std::move(s.drawing);
    s.drawing.clear();
}

const std::vector<DrawnElement>& Gui::LastFrame() { return S().lastFrame; }

std::vector<std::string> Gui::LastFrameTexts(ElementKind kind) {
    std::vector<std::string> texts;
    for (const DrawnElement& e : S().lastFrame) {
        if (e.kind == kind) texts.push_back(e.text);
    }
    return texts;
}

bool Gui::Button(const Rect& position, std::string_view text) {
    Record(ElementKind::Button, position, text);
    auto& presses = S().framePresses;
    const auto it = std::find(presses.begin(), presses.end(), text);
    if (it == presses.end()) return false;
    presses.erase(it);
    return true;
}

std::string Gui::TextField(const Rect& position, const std::string& text) {
    State& s = S();
    const int index = s.textFieldIndex++;
    std::string result = text;
    if (const auto it = s.frameText.find(index); it != s.frameText.end()) result = it->second;
    Record(ElementKind::TextField, position, result);
    return result;
}

void Gui::Label(const Rect& position, std::string_view text) { Record(ElementKind::Label, position, text); }

void Gui::Box(const Rect& position, std::string_view text) { Record(ElementKind::Box, position, text); }

Vector2 Gui::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    Record(ElementKind::BeginScrollView, position, "", scrollPosition, viewRect);
    ++S().depth;
    return scrollPosition;
}

void Gui::EndScrollView() {
    State& s = S();
    if (s.depth > 0) --s.depth;
    Record(ElementKind::EndScrollView, Rect{}, "");
}

GuiSkin& Gui::Skin() { return S().skin; }

void Gui::PressButton(std::string text) { S().pendingPresses.push_back(std::move(text)); }

void Gui::SetTextFieldInput(int index, std::string text) { S().pendingText[index] = std::move(text); }

void Gui::ResetForTests() { S() = State{}; }

}  // namespace host::gui
