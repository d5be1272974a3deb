// The root of drawn widgets, and the group that fades or blocks a subtree. Widgets are
// drawn in hierarchy order (depth first, children after their parent, in sibling order);
// root canvases by sorting order, then by scene order.
#pragma once

#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"

namespace host {

class Graphic;

class Canvas : public Component {
public:
    void OnWake() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Every graphic that is drawn this frame (active, enabled), back to front.
    static std::vector<Graphic*> DrawOrder();

private:
    int sortingOrder_ = 0;
};

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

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
