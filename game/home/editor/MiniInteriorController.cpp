#include "game/home/editor/MiniInteriorController.h"

#include <cmath>

#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"

namespace Wamelo {

namespace {

float NextPowerOfTwo(float extent) { return std::exp2(std::ceil(std::log2(extent))); }

}  // namespace

void MiniInteriorController::Initialized(float width, float height, float vertical) {
    sizeX = static_cast<int>(width);
    sizeY = static_cast<int>(height);
    if (!m_rect) return;
    const float half = (width + height) / 2;
    m_rect->SetSizeDelta({NextPowerOfTwo(half * HomeDecoEditData::GRID_WIDTH_PX),
                          NextPowerOfTwo(vertical * HomeDecoEditData::GRID_VERTICAL_PX +
                                         half * HomeDecoEditData::GRID_HEIGHT_PX)});
}

void MiniInteriorController::SetSprite(host::SpritePtr sprite) {
    if (m_image) m_image->SetSprite(std::move(sprite));
}

void MiniInteriorController::OnDownPoint() {
    if (m_active) return;
    auto manager = GridManager::instance;
    if (!manager) return;
    const auto rect = host::RectTransform::Of(gameObject());
    manager->EnterPressProgress(rect->localPosition() + host::Vector2{0, m_progressOffsetPos},
                                host::Ref<MiniInteriorController>(this));
}

void MiniInteriorController::OnExitPoint() {
    if (m_active) return;
    if (auto manager = GridManager::instance) manager->ExitPressProgress();
}

void MiniInteriorController::RotPosSet() {
    auto manager = GridManager::instance;
    if (!manager) return;
    const GridType anchorType = manager->GetMiniInteriorTargetGridType(gridIndexId);
    const host::Vector2 offset =
        manager->MiniInteriorOffSet(sizeX, sizeY, anchorType, host::Ref<MiniInteriorController>(this));
    const auto rect = host::RectTransform::Of(gameObject());
    if (IsWallTile(anchorType)) {
        rect->SetPosition(offset);
        return;
    }
    rect->SetPosition(manager->RotationOperationMiniInterior(gridIndexId, false, sizeX, sizeY));
    rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
}

}  // namespace Wamelo
