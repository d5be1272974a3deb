// The screen as a picture: the shown sprite renderers, then the visible widgets in draw
// order, text labels among them, into a screen-sized texture (opaque black behind them).
#pragma once

#include <functional>

#include "host/graphics/Texture2D.h"

namespace host {
class Graphic;
}

namespace host::ScreenCapture {

// What the screen shows now.
TexturePtr CaptureScreenshotAsTexture();
// The same, with `before` shown each widget just before it is drawn, the picture as it stands
// then and the rectangle the widget is drawn within: what lies under each widget.
TexturePtr CaptureScreenshotAsTexture(
    const std::function<void(const Graphic&, const Texture2D& under, const Rect& clip)>& before);
// What the screen shows at the end of this frame, after every late update.
void CaptureAtEndOfFrame(std::function<void(TexturePtr)> done);

}  // namespace host::ScreenCapture
