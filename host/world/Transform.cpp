/*
 * Computes world placements on demand by walking up the parents; only local values are stored, so
 * a moved parent needs no update of its children. Writing a world position goes the other way, by
 * inverting the parent's placement.
 */
#include "host/world/Transform.h"

#include "host/ui/RectTransform.h"

namespace host {

Ref<Transform> Transform::Of(GameObject& object) {
    if (auto existing = object.GetComponent<Transform>()) return existing;
    return object.AddComponent<Transform>();
}

void Transform::OnWake() { gameObject().SetTransformSlot(Self()); }

Placement Transform::PlacementOf(const GameObject& object) {
    // Objects with neither component are skipped, so they pass on their nearest placed ancestor's
    // space.
    for (const GameObject* o = &object; o != nullptr; o = o->Parent().Get()) {
        if (auto t = o->GetComponent<Transform>()) return t->WorldPlacement();
        if (auto rt = o->GetComponent<RectTransform>()) return rt->WorldPlacement();
    }
    return {};
}

namespace {

Placement ParentPlacement(const GameObject& object) {
    const auto parent = object.Parent();
    return parent ? Transform::PlacementOf(*parent) : Placement{};
}

}  // namespace

Placement Transform::WorldPlacement() const {
    return ParentPlacement(gameObject()).Then(localPosition_, localScale_);
}

void Transform::SetPosition(Vector2 worldPoint) {
    Vector2 local;
    if (ParentPlacement(gameObject()).Invert(worldPoint, local)) localPosition_ = local;
}

void Transform::SetParent(const Ref<GameObject>& parent, bool worldPositionStays) {
    // Must be read before the parent changes, since it is computed through the parent.
    const Placement before = WorldPlacement();
    gameObject().SetParent(parent);
    if (!worldPositionStays) return;
    const Placement base = ParentPlacement(gameObject());
    // A world scale of 6 under a parent scale of 2 becomes 3; a zero parent scale leaves the local
    // one alone.
    if (base.scale.x != 0 && base.scale.y != 0) localScale_ = {before.scale.x / base.scale.x, before.scale.y / base.scale.y};
    Vector2 local;
    if (base.Invert(before.origin, local)) localPosition_ = local;
}

}  // namespace host
