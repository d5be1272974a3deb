#include "game/home/editor/DecoUIManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/items/HomeDecoItemListDIalog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/ScreenCapture.h"

namespace Wamelo {

namespace {

SaveDataManager::SaveId ThumbnailKey(std::int32_t presetIndex) {
    return static_cast<SaveDataManager::SaveId>(static_cast<std::int32_t>(SaveDataManager::SaveId::BYTE_ARY_HOME_THUMBNAIL_0) +
                                                presetIndex);
}

void SetActive(const host::Ref<host::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

host::Task<void> OpenItemList() {
    try {
        auto create = DialogManager::Create<HomeDecoItemListDIalog>();
        co_await create;
    } catch (const std::exception& e) {
        host::Log::Error(std::string("The item list could not open: ") + e.what());
    }
}

}  // namespace

void DecoUIManager::Start() { m_instance = host::Ref<DecoUIManager>(this); }

void DecoUIManager::HiddenUI() {
    SetActive(m_uiParent, false);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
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
    if (SaveDataManager::Exists(key)) SaveDataManager::Delete(key);
    ScreenShot(board.dataIndex);
}

void DecoUIManager::ScreenShot(std::int32_t presetIndex) {
    const host::Ref<DecoUIManager> self(this);
    host::ScreenCapture::CaptureAtEndOfFrame([self, presetIndex](host::TexturePtr capture) {
        if (self && capture) self->StoreThumbnail(capture, presetIndex);
    });
}

void DecoUIManager::StoreThumbnail(const host::TexturePtr& capture, std::int32_t presetIndex) {
    m_textures.push_back(capture);
    auto thumbnail = Thumbnail(*capture);
    m_textures.push_back(thumbnail);
    SaveDataManager::Save(ThumbnailKey(presetIndex), host::ImageConversion::EncodeToPNG(*thumbnail));
    ShowUIAgain();
}

host::TexturePtr DecoUIManager::Thumbnail(const host::Texture2D& capture) {
    const int w = capture.width();
    const int h = static_cast<int>(static_cast<float>(capture.height()) * SCREEN_CUT_OFFSET);
    const int bottom = (capture.height() - h) / 2;
    auto band = host::Texture2D::Create(w, h);
    band->SetPixels32(capture.GetPixels32(0, bottom, w, h));
    Scale(*band, std::min(w, RESIZE_WIDTH), std::min(h, RESIZE_HEIGHT));
    return band;
}

void DecoUIManager::Scale(host::Texture2D& texture, int width, int height) {
    const int w = texture.width();
    const int h = texture.height();
    const float rx = static_cast<float>(w - 1) / static_cast<float>(width);
    const float ry = static_cast<float>(h - 1) / static_cast<float>(height);
    const std::vector<host::Color32>& source = texture.GetPixels32();
    std::vector<host::Color32> target(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto at = [&](int row, int column) -> host::Color {
        // A neighbour past the last row or column is the edge pixel (a one-pixel source).
        row = std::min(row, h - 1);
        column = std::min(column, w - 1);
        return host::Color(source[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(column)]);
    };
    for (int y = 0; y < height; ++y) {
        const float sy = static_cast<float>(y) * ry;
        const int yf = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(yf);
        host::Color32* out = target.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const float sx = static_cast<float>(x) * rx;
            const int xf = static_cast<int>(std::floor(sx));
            const float tx = sx - static_cast<float>(xf);
            const host::Color low = ColorLerpUnclamped(at(yf, xf), at(yf, xf + 1), tx);
            const host::Color high = ColorLerpUnclamped(at(yf + 1, xf), at(yf + 1, xf + 1), tx);
            out[x] = ColorLerpUnclamped(low, high, ty).ToColor32();
        }
    }
    texture.Reinitialize(width, height);
    texture.SetPixels32(target);
    texture.Apply();
}

void DecoUIManager::OnClickItemListButton() { host::Forget(OpenItemList()); }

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
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            const auto png = host::ImageConversion::EncodeToPNG(*capture);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) host::Log::Error("The home screenshot could not be written to " + file.string());
        }
        if (!self) return;
        SetActive(self->m_homeScreenShotButton, true);
        SetActive(self->m_logo, false);
        if (const auto& button = GotoTravelButtonView::Instance()) button->gameObject().SetActive(true);
    });
}

void DecoUIManager::OnDisable() {
    m_textures.clear();
    host::Destroy(GameObjectRef());
}

void DecoUIManager::OnDestroy() {
    m_textures.clear();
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
