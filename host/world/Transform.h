// Places a scene object outside the UI: a position and a scale relative to its parent (no
// rotation; the engine is 2D). There is no camera on this host: world coordinates are
// screen pixels with the origin at the lower-left corner, the space root rect transforms
// use too, so a plain object under a rect transform follows that rectangle's pivot and scale.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectLayout.h"

namespace host {

class Transform : public Component {
public:
    // The object's transform, added when it has none.
    static Ref<Transform> Of(GameObject& object);
    static Ref<Transform> Of(const Ref<GameObject>& object) { return Of(*object); }

    void OnWake() override;

    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 v) { localPosition_ = v; }
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 v) { localScale_ = v; }

    // Own space to world.
    Placement WorldPlacement() const;
    Vector2 position() const { return WorldPlacement().origin; }
    // Moves the object so that it lands on `worldPoint`; ignored when a zero scale above it
    // makes that impossible.
    void SetPosition(Vector2 worldPoint);
    Vector2 lossyScale() const { return WorldPlacement().scale; }
    Vector2 TransformPoint(Vector2 local) const { return WorldPlacement().Apply(local); }
    bool InverseTransformPoint(Vector2 worldPoint, Vector2& local) const {
        return WorldPlacement().Invert(worldPoint, local);
    }

    // Moves the object under `parent` (empty: a root). With worldPositionStays it keeps its
    // place and scale in the world; otherwise it keeps its local numbers.
    void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
    void ReparentKeepingPlacement(const Ref<GameObject>& parent) override { SetParent(parent, true); }

    // Where the object's own space lies in the world: its transform's or rect transform's
    // placement, else its parent's (the world itself for a root without either).
    static Placement PlacementOf(const GameObject& object);

private:
    Vector2 localPosition_{0, 0};
    Vector2 localScale_{1, 1};
};

}  // namespace host
