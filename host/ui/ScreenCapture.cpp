/*
 * Paints sprites and then widgets into a new texture, so that widgets cover sprites and later
 * widgets cover earlier ones. A capture can be taken at once or queued; the queue lives on one
 * hidden object whose late update takes a separate picture for each request and hands it over.
 */
#include "host/ui/ScreenCapture.h"

#include <vector>

#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectMask2D.h"
#include "host/world/SpriteRenderer.h"

namespace host::ScreenCapture {
namespace {

// Late-updates after every other component and runs the captures asked for this frame.
class EndOfFrame : public Component {
public:
    int ExecutionOrder() const override { return 32000; }
    void LateUpdate() override {
        // The queue is emptied before any callback runs: a callback that asks for another capture
        // adds to the new queue, served by a later LateUpdate, and does not disturb this loop. One
        // that throws a standard exception is logged and the rest still run.
        auto due = std::move(pending);
        pending.clear();
        for (auto& done : due) {
            try {
                done(CaptureScreenshotAsTexture());
            } catch (const std::exception& e) {
                Log::Error(std::string("Screen capture: ") + e.what());
            }
        }
    }
    std::vector<std::function<void(TexturePtr)>> pending;
};

Ref<EndOfFrame>& Runner() {
    static Ref<EndOfFrame> runner;
    return runner;
}

}  // namespace

TexturePtr CaptureScreenshotAsTexture() { return CaptureScreenshotAsTexture(nullptr); }

TexturePtr CaptureScreenshotAsTexture(
    const std::function<void(const Graphic&, const Texture2D& under, const Rect& clip)>& before) {
    auto shot = std::make_shared<Texture2D>(Screen::width(), Screen::height(), Color32{0, 0, 0, 255});
    for (const SpriteRenderer* r : SpriteRenderer::DrawList()) r->Render(*shot);
    const Rect screen(0, 0, static_cast<float>(shot->width()), static_cast<float>(shot->height()));
    for (const Graphic* g : Canvas::DrawList()) {
        const float alpha = g->GroupEffect().alpha;
        if (alpha <= 0) continue;
        const Rect clip = RectMask2D::ClipFor(g->gameObject(), screen);
        // Skipped ahead of `before`, so that it is called only for widgets that are then rendered.
        if (clip.width <= 0 || clip.height <= 0) continue;
        if (before) before(*g, *shot, clip);
        g->Render(*shot, alpha, clip);
    }
    return shot;
}

void CaptureAtEndOfFrame(std::function<void(TexturePtr)> done) {
    auto& runner = Runner();
    // The first request creates the runner and later ones share it.
    if (!runner) {
        auto o = GameObject::Create("End Of Frame");
        GameObject::DontDestroyOnLoad(o);
        runner = o->AddComponent<EndOfFrame>();
    }
    runner->pending.push_back(std::move(done));
}

}  // namespace host::ScreenCapture
