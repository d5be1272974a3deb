/*
 * Builds the shared back-to-front list of graphics and works out the combined effect of nested
 * groups. Drawn caches its result by scene generation, so changes that affect drawing must advance
 * the generation to be seen.
 */
#include "host/ui/Canvas.h"

#include <algorithm>

#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {

void Canvas::OnWake() {
    auto rt = RectTransform::Of(gameObject());
    // A root canvas covers the screen.
    if (!rt->ParentRectTransform()) rt->Stretch();
    EventSystem::Ensure();
}

namespace {

void Collect(const GameObject& object, Canvas::Drawing& out) {
    if (!object.ActiveSelf()) return;
    const auto first = static_cast<std::uint32_t>(out.list.size());
    for (auto& g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.list.push_back(g.Get());
    for (auto& child : object.Children()) Collect(*child, out);
    // The end is exclusive: an object with one graphic and two such children, starting at 5, gets
    // {5, 8}. Inactive objects return early and get no span.
    out.spans[&object] = {first, static_cast<std::uint32_t>(out.list.size())};
}

}  // namespace

const Canvas::Drawing& Canvas::Drawn() {
    static std::uint64_t builtAt = 0;
    static Drawing drawing;
    const std::uint64_t now = SceneGeneration::Current();
    if (builtAt == now) return drawing;
    std::vector<Canvas*> roots;
    for (auto& c : GameObject::FindObjectsOfType<Canvas>()) {
        // A canvas nested below another is left out, as its root's walk already collects it.
        const auto parent = c->gameObject().Parent();
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots.push_back(c.Get());
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    drawing.list.clear();
    drawing.spans.clear();
    for (Canvas* c : roots) Collect(c->gameObject(), drawing);
    // Stores the generation read before the build, so a change during it causes a rebuild next
    // time.
    builtAt = now;
    return drawing;
}

CanvasGroup::Effect CanvasGroup::For(const GameObject& object) {
    Effect e;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent().Get()) {
        bool stop = false;
        for (auto& g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            // Alphas multiply: 0.5 inside 0.5 gives 0.25.
            e.alpha *= g->alpha();
            e.interactable = e.interactable && g->interactable();
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts();
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) break;
    }
    return e;
}

}  // namespace host
