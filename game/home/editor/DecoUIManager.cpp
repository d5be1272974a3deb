/*
 * Turns end-of-frame screen captures into two kinds of picture: a scaled PNG per layout in the
 * save data, and a full-size PNG file of the home. For a thumbnail, control runs from the
 * parameterless ScreenShot through HiddenUI and the capture request to StoreThumbnail, which cuts,
 * scales, encodes and saves before it shows the interface again. The capture arrives later than
 * the call, so whatever must not appear in the picture is switched off before the request and
 * switched back on inside the callback. Both callbacks carry a host::Ref to the manager and test
 * it before touching its members.
 */
#include "game/home/editor/DecoUIManager.h"

#include <algorithm>
#include <span>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/ScreenCapture.h"

namespace Wamelo {

namespace {

// Layout thumbnails occupy consecutive save ids: index 0 gives BYTE_ARY_HOME_THUMBNAIL_0 itself,
// index 1 the next value. The index is not range-checked here, so the caller must pass one that
// has an id reserved.
SaveDataManager::SaveId ThumbnailKey(std::int32_t presetIndex) {
    return static_cast<SaveDataManager::SaveId>(static_cast<std::int32_t>(SaveDataManager::SaveId::BYTE_ARY_HOME_THUMBNAIL_0) +
                                                presetIndex);
}

// An unassigned or vanished object is skipped, so the references in the scene may be empty.
void SetActive(const host::Ref<host::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void DecoUIManager::Start() { m_instance = host::Ref<DecoUIManager>(this); }

void DecoUIManager::HiddenUI() {
    SetActive(m_uiParent, false);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    // Remembered so that ShowUIAgain brings the block back only if it was showing. Every call
    // overwrites the value, so pair each hide with one show.
    m_changeButtonActive = m_hiddenChangeButton && m_hiddenChangeButton->ActiveSelf();
    if (m_changeButtonActive) m_hiddenChangeButton->SetActive(false);
}

void DecoUIManager::ShowUIAgain() {
    // The header and footer stay off, as everywhere in the editor.
    SetActive(m_uiParent, true);
    if (m_changeButtonActive) SetActive(m_hiddenChangeButton, true);
}

void DecoUIManager::ScreenShot() {
    auto& board = DecoDataRepository::Instance();
    board.homeDecoMode = HomeDecoMode::View;
    HiddenUI();
    const auto key = ThumbnailKey(board.dataIndex);
    // From here until the callback stores the new picture, this layout has no thumbnail.
    if (SaveDataManager::Exists(key)) SaveDataManager::Delete(key);
    ScreenShot(board.dataIndex);
}

// The index is captured by value, so the picture goes to the layout chosen at the request even if
// the board's dataIndex changes before the frame ends.
void DecoUIManager::ScreenShot(std::int32_t presetIndex) {
    const host::Ref<DecoUIManager> self(this);
    host::ScreenCapture::CaptureAtEndOfFrame([self, presetIndex](host::TexturePtr capture) {
        if (self && capture) self->StoreThumbnail(capture, presetIndex);
    });
}

void DecoUIManager::StoreThumbnail(const host::TexturePtr& capture, std::int32_t presetIndex) {
    // The capture and its thumbnail stay held in m_textures until the manager is disabled or
    // destroyed.
    m_textures.push_back(capture);
    auto thumbnail = Thumbnail(*capture);
    m_textures.push_back(thumbnail);
    SaveDataManager::Save(ThumbnailKey(presetIndex), host::ImageConversion::EncodeToPNG(*thumbnail));
    ShowUIAgain();
}

host::TexturePtr DecoUIManager::Thumbnail(const host::Texture2D& capture) {
    const int w = capture.width();
    // A 1080 x 1920 capture gives h = 1056 and bottom = 432, so rows 432 to 1487 are kept. Width
    // and height are then limited separately, which makes the result 512 x 512 and does not
    // preserve the band's proportions.
    const int h = static_cast<int>(static_cast<float>(capture.height()) * SCREEN_CUT_OFFSET);
    const int bottom = (capture.height() - h) / 2;
    auto band = host::Texture2D::Create(w, h);
    // The band's rows lie one after the other in the capture.
    const host::Color32* first = capture.Row(bottom);
    band->SetPixels32(std::span<const host::Color32>(first, static_cast<std::size_t>(w) * static_cast<std::size_t>(h)));
    Scale(*band, std::min(w, RESIZE_WIDTH), std::min(h, RESIZE_HEIGHT));
    return band;
}

namespace {

// One channel of L(L(a, b, tx), L(c, d, tx), ty) in 0..255 units, then kept as a byte the way
// a colour is stored (rounded, clamped).
inline std::uint8_t Blend(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float tx, float ty) {
    // The sums run in float because b - a can be negative. With a = 10, b = 20, c = 30, d = 50, tx
    // = 0.5 and ty = 0.25, low is 15, high is 40 and v is 21.25, stored as 21.
    const float low = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * tx;
    const float high = static_cast<float>(c) + (static_cast<float>(d) - static_cast<float>(c)) * tx;
    const float v = low + (high - low) * ty;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

void DecoUIManager::Scale(host::Texture2D& texture, int width, int height) {
    const int w = texture.width();
    const int h = texture.height();
    // Source pixels per target pixel. From 1080 to 512 columns rx is 1079 / 512, about 2.107, so x
    // = 100 samples at 210.74: columns 210 and 211 with weight 0.74 on the right one. Both target
    // sizes must be above zero.
    const float rx = static_cast<float>(w - 1) / static_cast<float>(width);
    const float ry = static_cast<float>(h - 1) / static_cast<float>(height);
    // Per column: the left neighbour, the right one and the weight. A neighbour past the last
    // row or column is the edge pixel (a one-pixel source).
    std::vector<int> left(static_cast<std::size_t>(width)), right(static_cast<std::size_t>(width));
    std::vector<float> weight(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float sx = static_cast<float>(x) * rx;
        const int xf = static_cast<int>(std::floor(sx));
        left[static_cast<std::size_t>(x)] = std::min(xf, w - 1);
        right[static_cast<std::size_t>(x)] = std::min(xf + 1, w - 1);
        weight[static_cast<std::size_t>(x)] = sx - static_cast<float>(xf);
    }
    const host::Color32* source = texture.GetPixels32().data();
    // The result needs its own buffer, since source pixels are read again for neighbouring
    // targets; the texture is resized only after the last read.
    std::vector<host::Color32> target(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const float sy = static_cast<float>(y) * ry;
        const int yf = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(yf);
        const host::Color32* low = source + static_cast<std::size_t>(std::min(yf, h - 1)) * static_cast<std::size_t>(w);
        const host::Color32* high = source + static_cast<std::size_t>(std::min(yf + 1, h - 1)) * static_cast<std::size_t>(w);
        host::Color32* out = target.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t k = static_cast<std::size_t>(x);
            const float tx = weight[k];
            const host::Color32 a = low[left[k]], b = low[right[k]], c = high[left[k]], d = high[right[k]];
            out[x] = {Blend(a.r, b.r, c.r, d.r, tx, ty), Blend(a.g, b.g, c.g, d.g, tx, ty),
                      Blend(a.b, b.b, c.b, d.b, tx, ty), Blend(a.a, b.a, c.a, d.a, tx, ty)};
        }
    }
    texture.Reinitialize(width, height);
    texture.SetPixels32(target);
    texture.Apply();
}


void DecoUIManager::HomeScreenShot() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    SetActive(m_homeScreenShotButton, false);
    SetActive(m_logo, true);
    const auto& go = GotoTravelButtonView::Instance();
    if (go) go->gameObject().SetActive(false);
    const host::Ref<DecoUIManager> self(this);
    host::ScreenCapture::CaptureAtEndOfFrame([self](host::TexturePtr capture) {
        if (capture) {
            const std::filesystem::path file =
                std::filesystem::path(host::Application::PersistentDataPath()) / HOME_SCREENSHOT_PATH;
            // With an error code the call does not throw; a folder that could not be made shows up
            // below as a stream that failed to open.
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            const auto png = host::ImageConversion::EncodeToPNG(*capture);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) host::Log::Error("The home screenshot could not be written to " + file.string());
        }
        // The file is written even when the manager has gone meanwhile; only restoring the buttons
        // and logo needs it.
        if (!self) return;
        SetActive(self->m_homeScreenShotButton, true);
        SetActive(self->m_logo, false);
        if (const auto& button = GotoTravelButtonView::Instance()) button->gameObject().SetActive(true);
    });
}

void DecoUIManager::OnDisable() {
    m_textures.clear();
    // Disabling is final: the game object goes too, so the manager cannot be switched off and on
    // again.
    host::Destroy(GameObjectRef());
}

void DecoUIManager::OnDestroy() {
    m_textures.clear();
    // A manager that started later may already have taken the instance, and its reference must
    // survive this one's end.
    if (m_instance.Get() == this) m_instance.Reset();
}

void DecoUIManager::OnCopied(const host::CopyMap& map) {
    m_uiParent = map.Map(m_uiParent);
    m_hiddenChangeButton = map.Map(m_hiddenChangeButton);
    m_logo = map.Map(m_logo);
    m_homeScreenShotButton = map.Map(m_homeScreenShotButton);
    m_textures.clear();
}

}  // namespace Wamelo
