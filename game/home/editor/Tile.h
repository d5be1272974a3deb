// One cell of a decoration grid: its place in the grid and in the tile list, its status
// (shown by the colour of its diamond picture) and its highlight frame.
#pragma once

#include "game/home/editor/GridType.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class Tile : public host::Component, public host::IPointerEnterHandler {
public:
    GridType m_gridType = GridType::Wall1Left;
    GridStatus m_gridStatus = GridStatus::Active;
    host::Ref<host::Image> m_image;
    host::Ref<host::GameObject> m_highLight;
    int m_height = 0;
    int m_indexX = -1;
    int m_indexY = -1;
    int m_indexTiles = -1;
    bool m_lightActive = false;

    // `is_offset` is kept for the layout tool's call; it changes nothing.
    void Init(bool is_offset, int index_x, int index_y, int index_list, GridType type, GridStatus status);
    void SetGridStatus(GridStatus status);
    // A status reserved under a moving accessory: blue when it fits (Inactive), red otherwise.
    void SetReserveGridStatus(GridStatus status);
    static host::Color GetStatusColor(GridStatus status);

    void OnPointActive();
    void OnPointExit();
    // The highlight's flag alone, and showing the frame as the flag says: the grid engine
    // turns many highlights off and on within one step and shows the result once.
    void SetLightFlag(bool lit) { m_lightActive = lit; }
    void ApplyLight();
    void OnPointEnter();
    void OnPointerEnter(host::PointerEventData&) override { OnPointEnter(); }
    void DestroyTile();

    GridStatus gridStatus() const { return m_gridStatus; }
    int Height() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    int IndexX() const { return m_indexX; }
    int IndexY() const { return m_indexY; }
    GridType GridTileType() const { return m_gridType; }
    int GetIndexTiles() const { return m_indexTiles; }

    // Where the tile's pivot is on the canvas.
    host::Vector2 Position() const;
    // The same worked out from the placement kept by CachePlacement and the placement of the
    // tile's parent: tiles move only when the layout is built and through the grid engine,
    // which keep it, while the room around them (the pinch zoom) may move every frame.
    host::Vector2 CachedPosition(const host::Placement& parentPlacement) const {
        return parentPlacement.Apply(localPos_);
    }
    const host::Ref<host::RectTransform>& CachedParent() const {
        if (!placementCached_) const_cast<Tile*>(this)->CachePlacement();
        return parentRect_;
    }
    void CachePlacement();

    void OnCopied(const host::CopyMap& map) override {
        m_image = map.Map(m_image);
        m_highLight = map.Map(m_highLight);
        rect_ = map.Map(rect_);
        parentRect_ = map.Map(parentRect_);
    }

private:
    void SetColor(host::Color c);
    mutable host::Ref<host::RectTransform> rect_;
    host::Vector2 localPos_;
    host::Ref<host::RectTransform> parentRect_;
    bool placementCached_ = false;
};

}  // namespace Wamelo
