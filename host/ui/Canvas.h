// The root of drawn widgets, and the group that fades or blocks a subtree. Widgets are
// drawn in hierarchy order (depth first, children after their parent, in sibling order);
// root canvases by sorting order, then by scene order.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneGeneration.h"

namespace host {

class Graphic;

// Sets a setting that what is drawn, or hit, depends on; the widgets' cached views of
// the hierarchy are worked out again after a change.
template <class T>
void ChangeDrawSetting(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    SceneGeneration::Advance();
}

class Canvas : public Component {
public:
    void OnWake() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { ChangeDrawSetting(sortingOrder_, order); }

    // Every graphic that is drawn this frame (active, enabled), back to front.
    static std::vector<Graphic*> DrawOrder() { return DrawList(); }
    // The same list, kept until the hierarchy changes; valid until then.
    static const std::vector<Graphic*>& DrawList() { return Drawn().list; }
    // The list with, for each active object under a canvas, the part of it that the
    // object's subtree draws (a subtree is drawn in one run).
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
    };
    struct Drawing {
        std::vector<Graphic*> list;
        std::unordered_map<const GameObject*, Span> spans;
    };
    static const Drawing& Drawn();

private:
    int sortingOrder_ = 0;
};

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { ChangeDrawSetting(alpha_, a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { ChangeDrawSetting(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { ChangeDrawSetting(blocksRaycasts_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ChangeDrawSetting(ignoreParentGroups_, v); }

    // What the groups on the object and its ancestors allow together.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect For(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace host
