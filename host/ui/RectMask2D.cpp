/*
 * Narrows a starting rectangle by intersection while walking from the object up to its root, so
 * the order in which masks are met does not change the result. The cut is worked out anew on each
 * call, so a mask that is switched off stops counting at the next one.
 */
#include "host/ui/RectMask2D.h"

#include <algorithm>

#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace host {

void RectMask2D::OnWake() { RectTransform::Of(gameObject()); }

Rect RectMask2D::ClipFor(const GameObject& object, const Rect& screen) {
    float x0 = screen.xMin(), y0 = screen.yMin(), x1 = screen.xMax(), y1 = screen.yMax();
    const auto masked = [](const GameObject& o) {
        for (const auto& mask : o.GetComponents<RectMask2D>())
            if (mask->Enabled()) return true;
        return false;
    };
    const auto cut = [&](const RectTransform& rt) {
        const Rect r = rt.ScreenRect();
        x0 = std::max(x0, r.xMin());
        y0 = std::max(y0, r.yMin());
        x1 = std::min(x1, r.xMax());
        y1 = std::min(y1, r.yMax());
    };
    for (const GameObject* o = &object; o != nullptr; o = o->Parent().Get()) {
        const auto rt = o->GetComponent<RectTransform>();
        if (rt && masked(*o)) cut(*rt);
        // A scroll view's content may sit beside its viewport rather than in it: the
        // viewport's mask cuts it all the same.
        for (const auto& scroll : o->GetComponents<ScrollRect>()) {
            const auto view = scroll->viewport();
            // A viewport that is this very object was already cut by the line above.
            if (scroll->Enabled() && rt && scroll->content().Get() == rt.Get() && view &&
                &view->gameObject() != o && masked(view->gameObject()))
                cut(*view);
        }
    }
    // Masks that do not overlap leave the right edge below the left: edges 100 and 80 give width
    // 0, not -20, which the capture takes as nothing to draw.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace host
