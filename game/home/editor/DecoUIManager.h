// The room editor's interface manager: hides the interface, takes the room's thumbnail (the
// screen's centred band scaled to at most 512 a side, stored as PNG bytes), opens the item
// list and writes a screenshot of the home. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/graphics/Texture2D.h"

namespace Wamelo {

class DecoUIManager : public host::Component {
public:
    static constexpr int RESIZE_WIDTH = 512;
    static constexpr int RESIZE_HEIGHT = 512;
    static constexpr float SCREEN_CUT_OFFSET = 0.55f;
    // Relative to the application's writable data folder.
    static constexpr const char* HOME_SCREENSHOT_PATH = "Assets/name.png";

    host::Ref<host::GameObject> m_uiParent;
    host::Ref<host::GameObject> m_hiddenChangeButton;
    host::Ref<host::GameObject> m_logo;
    host::Ref<host::GameObject> m_homeScreenShotButton;
    // Whether the change-button block was shown when the interface was hidden.
    bool m_changeButtonActive = false;

    // The manager that started last.
    static const host::Ref<DecoUIManager>& Instance() { return m_instance; }

    // The room's thumbnail: interface hidden, the old thumbnail deleted, the screen captured
    // at the end of the frame; the interface comes back once it is stored.
    void ScreenShot();
    // The capture and store alone, for layout `presetIndex`.
    void ScreenShot(std::int32_t presetIndex);
    void HiddenUI();
    // The home as a picture file, with the logo shown and the buttons hidden while it is taken.
    void HomeScreenShot();

    // The thumbnail's picture from a capture of the screen: the band of 55 % of its height
    // centred vertically, scaled to at most RESIZE_WIDTH x RESIZE_HEIGHT.
    static host::TexturePtr Thumbnail(const host::Texture2D& capture);
    // Bilinear scale of `texture` to width x height, in place.
    static void Scale(host::Texture2D& texture, int width, int height);
    static host::Color ColorLerpUnclamped(const host::Color& a, const host::Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    void StoreThumbnail(const host::TexturePtr& capture, std::int32_t presetIndex);
    void ShowUIAgain();

    static inline host::Ref<DecoUIManager> m_instance;
    std::vector<host::TexturePtr> m_textures;
};

}  // namespace Wamelo
