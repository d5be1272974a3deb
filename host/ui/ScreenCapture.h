// The screen as a picture: the visible widgets drawn in draw order into a screen-sized
// texture (opaque black behind them). Text labels are not drawn (no font rasteriser).
#pragma once

#include "host/graphics/Texture2D.h"

namespace host::ScreenCapture {

TexturePtr CaptureScreenshotAsTexture();

}  // namespace host::ScreenCapture
