#include "host/ui/ScreenCapture.h"

#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace host::ScreenCapture {

TexturePtr CaptureScreenshotAsTexture() {
    auto shot = std::make_shared<Texture2D>(Screen::width(), Screen::height(), Color32{0, 0, 0, 255});
    for (const Graphic* g : Canvas::DrawOrder()) {
        const float alpha = CanvasGroup::For(g->gameObject()).alpha;
        if (alpha <= 0) continue;
        g->Render(*shot, alpha);
    }
    return shot;
}

}  // namespace host::ScreenCapture
