#include "host/ui/RectMask2D.h"

#include <algorithm>

#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace host {

void RectMask2D::OnWake() { RectTransform::Of(gameObject()); }

Rect RectMask2D::ClipFor(const GameObject& object, const Rect& screen) {
    float x0 = screen.xMin(), y0 = screen.yMin(), x1 = screen.xMax(), y1 = screen.yMax();
    for (const GameObject* o = &object; o != nullptr; o = o->Parent().Get()) {
        bool masked = false;
        for (const auto& mask : o->GetComponents<RectMask2D>()) masked = masked || mask->Enabled();
        if (!masked) continue;
        const auto rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        x0 = std::max(x0, r.xMin());
        y0 = std::max(y0, r.yMin());
        x1 = std::min(x1, r.xMax());
        y1 = std::min(y1, r.yMax());
    }
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace host
