/*
 * Sizes an accessory's picture, turns pointer events into a long press or a mirror, and puts the
 * piece on its anchor tile. Pressing a piece that is not active starts the progress bar in
 * GridManager, and release or leaving ends it. A tap on the active piece flips m_reverse and loads
 * the other picture, after which a new object takes this one's place. HomeDecoEditData::isRot is
 * set meanwhile and keeps a second tap from starting another swap.
 */
#include "game/home/editor/MiniInteriorController.h"

#include <cmath>

#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorData.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

#include <sstream>

namespace Wamelo {

namespace {

// 100 becomes 128, while 128 stays 128; an extent of 0 gives 0.
float NextPowerOfTwo(float extent) { return std::exp2(std::ceil(std::log2(extent))); }

}  // namespace

void MiniInteriorController::SetPictureSize(float width, float height) {
    if (m_rect) m_rect->SetSizeDelta({width, height});
}

void MiniInteriorController::Initialized(float width, float height, float vertical) {
    sizeX = static_cast<int>(width);
    sizeY = static_cast<int>(height);
    // A 2 by 3 footprint counts as 2.5 grid units in both directions; vertical adds to the
    // picture's height alone.
    const float half = (width + height) / 2;
    SetPictureSize(NextPowerOfTwo(half * HomeDecoEditData::GRID_WIDTH_PX),
                   NextPowerOfTwo(vertical * HomeDecoEditData::GRID_VERTICAL_PX + half * HomeDecoEditData::GRID_HEIGHT_PX));
}

void MiniInteriorWall1x3::Initialized(float width, float height, float vertical) {
    (void)vertical;
    sizeX = static_cast<int>(width);
    sizeY = static_cast<int>(height);
    SetPictureSize(NextPowerOfTwo(width * HomeDecoEditData::GRID_WALL_WIDTH_PX),
                   NextPowerOfTwo((width + height) / 2 * HomeDecoEditData::GRID_HEIGHT_PX));
}

void WallInterior::Initialized(float width, float height, float vertical) {
    (void)vertical;
    sizeX = static_cast<int>(width);
    sizeY = static_cast<int>(height);
    const float across = width * HomeDecoEditData::GRID_WALL_WIDTH_PX;
    // For width 1 and height 3 this is 3.5 grid heights.
    const float up = (2 * height + width) / 2 * HomeDecoEditData::GRID_HEIGHT_PX;
    const float w = NextPowerOfTwo(across);
    const float h = NextPowerOfTwo(up);
    std::ostringstream line;
    line << "横サイズ" << across << "縦サイズ" << up << "出力横" << w << "出力縦" << h;
    host::Log::Info(line.str());
    SetPictureSize(w, h);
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
    auto manager = GridManager::instance;
    if (!manager) return;
    if (!m_active) {
        manager->ExitPressProgress();
        return;
    }
    // A tap on the moving piece mirrors it; a wall piece faces by its side of the wall. A
    // piece already replaced by its mirror image is no longer the moving one.
    if (manager->m_TargetActicle.Get() != this || manager->GetActiveMiniInteriorTargetGridType() == GridType::Wall ||
        HomeDecoEditData::isRot || m_drag || !m_isReverseAction)
        return;
    m_reverse = !m_reverse;
    // Set before the load starts, since the taps that follow are checked against it.
    HomeDecoEditData::isRot = true;
    host::Forget(MiniInteriorData::GetMiniInteriorSprite(manager->GetActiveMiniInteriorType(), m_reverse,
                                                         host::Ref<MiniInteriorController>(this), DestroyToken()));
}

// gridIndexId and the sizes have to be filled in before the call. On a wall tile the offset is the
// whole position; elsewhere it is added to the tile's position, which must therefore be set first.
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
