// The screen as a picture: the shown sprite renderers, then the visible widgets in draw
// order, text labels among them, into a screen-sized texture (opaque black behind them).
#pragma once

#include <functional>

#include "host/graphics/Texture2D.h"

namespace host::ScreenCapture {

// What the screen shows now.
TexturePtr CaptureScreenshotAsTexture();
// What the screen shows at the end of this frame, after every late update.
void CaptureAtEndOfFrame(std::function<void(TexturePtr)> done);

}  // namespace host::ScreenCapture
