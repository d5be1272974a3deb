// Lets a widget answer the pointer only inside the outline polygons its picture carries, so
// that diamond tiles overlapping in their rectangles are hit only where they are drawn.
#pragma once

#include <vector>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class PhysicsShapeRaycastFilter : public host::Component, public host::ICanvasRaycastFilter {
public:
    PhysicsShapeRaycastFilter() = default;
    PhysicsShapeRaycastFilter(const PhysicsShapeRaycastFilter& other) : host::Component(other), m_image(other.m_image) {}

    void SetImage(host::Ref<host::Image> image) { m_image = std::move(image); }
    const host::Ref<host::Image>& image() const { return m_image; }

    bool IsRaycastLocationValid(host::Vector2 screenPoint) const override;

    // Even-odd rule with a ray towards +x: an edge holds its lower end and not its upper
    // one, so a ray through a shared vertex counts once; horizontal edges never count.
    static bool IsInPolygon(const std::vector<host::Vector2>& polygon, host::Vector2 p);
    static float CrossProduct(host::Vector2 u, host::Vector2 v) { return u.x * v.y - u.y * v.x; }

    void OnCopied(const host::CopyMap& map) override { m_image = map.Map(m_image); }

private:
    host::Ref<host::Image> m_image;
    // One outline polygon at a time; made once and reused.
    mutable std::vector<host::Vector2> m_verts;
};

}  // namespace Wamelo
