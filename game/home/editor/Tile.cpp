/*
 * Keeps a tile's status and the colour of its picture in step, and its highlight flag in step with
 * the frame. A pointer entering the tile lights it and passes its running index to the grid
 * manager, which does the selecting. The canvas position is either read live or worked out from a
 * cached placement.
 */
#include "game/home/editor/Tile.h"

#include "game/home/editor/GridColorData.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"

namespace Wamelo {

void Tile::Init(bool is_offset, int index_x, int index_y, int index_list, GridType type, GridStatus status) {
    (void)is_offset;
    SetColor(GetStatusColor(status));
    m_indexX = index_x;
    m_indexY = index_y;
    m_indexTiles = index_list;
    m_gridType = type;
    m_gridStatus = status;
}

void Tile::SetGridStatus(GridStatus status) {
    m_gridStatus = status;
    SetColor(GetStatusColor(status));
}

// Overwrites the status as well as the colour, and the former status is not kept here; a caller
// that wants to restore it must remember it. Inactive gets the reserve colour here, unlike in
// GetStatusColor.
void Tile::SetReserveGridStatus(GridStatus status) {
    m_gridStatus = status;
    SetColor(status == GridStatus::Inactive ? GridColorData::RESERVE_COLOR : GridColorData::IN_POSSIBLE_SPACE_COLOR);
}

host::Color Tile::GetStatusColor(GridStatus status) {
    switch (status) {
        case GridStatus::None: return GridColorData::NONE_COLOR;
        case GridStatus::Inactive: return GridColorData::INACTIVE_COLOR;
        case GridStatus::FloorCharaSpace: return GridColorData::FLOOR_CHARA_SPACE_COLOR;
        case GridStatus::FurnitureCharaSpace: return GridColorData::FURNITURE_CHARA_SPACE_COLOR;
        case GridStatus::GourmetCharaSpace:
        case GridStatus::MiniAnimalSpace: return GridColorData::GOURMET_CHARA_SPACE_COLOR;
        case GridStatus::GourmetObjSpace: return GridColorData::GOURMET_OBJECT_SPACE_COLOR;
        case GridStatus::InPossible: return GridColorData::IN_POSSIBLE_SPACE_COLOR;
        // Active ends up here, as does any status without a case of its own.
        default: return GridColorData::BASE_COLOR;
    }
}

void Tile::OnPointActive() {
    // The flag alone decides. After SetLightFlag(true) this returns without showing the frame, so
    // that call has to be followed by ApplyLight.
    if (m_lightActive) return;
    m_lightActive = true;
    ApplyLight();
}

void Tile::OnPointExit() {
    if (!m_lightActive) return;
    m_lightActive = false;
    ApplyLight();
}

void Tile::ApplyLight() {
    if (m_highLight && m_highLight->ActiveSelf() != m_lightActive) m_highLight->SetActive(m_lightActive);
}

void Tile::OnPointEnter() {
    // While either flag is set the tile neither lights up nor reports a selection.
    if (HomeDecoEditData::isRot || HomeDecoEditData::isEnterDecoCursor) return;
    OnPointActive();
    if (auto manager = GridManager::instance) manager->SelectGridAction(m_indexTiles);
}

void Tile::DestroyTile() { host::DestroyImmediate(GameObjectRef()); }

host::Vector2 Tile::Position() const {
    if (!rect_) rect_ = host::RectTransform::Of(gameObject());
    return rect_->position();
}

// Must run again whenever the tile moves or changes parent, since nothing here notices.
// CachedParent fills the cache on first use but CachedPosition does not, so a caller without a
// cached placement has to ask for the parent first.
void Tile::CachePlacement() {
    if (!rect_) rect_ = host::RectTransform::Of(gameObject());
    localPos_ = rect_->localPosition();
    parentRect_ = rect_->ParentRectTransform();
    placementCached_ = true;
}

void Tile::SetColor(host::Color c) {
    if (m_image) m_image->SetColor(c);
}

}  // namespace Wamelo
