// One accessory placed in the room: its footprint on the grids, its anchor tile, its
// picture and whether it is shown mirrored; a long press on it lifts it for moving.
#pragma once

#include <cstdint>

#include "game/home/editor/GridType.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class MiniInteriorController : public host::Component,
                               public host::IPointerDownHandler,
                               public host::IPointerUpHandler,
                               public host::IPointerEnterHandler,
                               public host::IPointerExitHandler,
                               public host::IBeginDragHandler,
                               public host::IDragHandler {
public:
    int sizeX = 0;
    int sizeY = 0;
    // The picture's rectangle, sized by Initialized.
    host::Ref<host::RectTransform> m_rect;
    // Running index of the anchor tile; -1 until placed.
    int gridIndexId = -1;
    // The accessory id of the placed piece.
    std::int32_t miniInteriorId = 0;
    host::Ref<host::Image> m_image;
    bool m_active = false;
    bool m_drag = false;
    bool m_goodPosition = true;
    bool m_reverse = false;
    bool m_isReverseAction = false;
    // Height above the accessory at which the long-press bar shows.
    float m_progressOffsetPos = 110;
    GridType m_gridType = GridType::Floor;

    // Takes the footprint (truncated) and sizes the picture's rectangle to the next power of
    // two over the footprint's pixel extent.
    virtual void Initialized(float width, float height, float vertical);

    bool IsDrag() const { return m_drag; }
    bool IsGoodPosition() const { return m_goodPosition; }
    void SetIsGoodPosition(bool good) { m_goodPosition = good; }
    bool Reverse() const { return m_reverse; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    bool IsReverseAction() const { return m_isReverseAction; }
    GridType gridType() const { return m_gridType; }
    void SetGridType(GridType type) { m_gridType = type; }

    void ActiveSetting(bool flag) { m_active = flag; }
    void SetSprite(host::SpritePtr sprite);
    void ReverseActionFalse() { m_isReverseAction = false; }

    void OnDownPoint();
    void OnExitPoint();
    void OnEnterPoint() { m_isReverseAction = true; }
    // Puts the accessory where its anchor tile says.
    void RotPosSet();

    void OnPointerDown(host::PointerEventData&) override { OnDownPoint(); }
    void OnPointerUp(host::PointerEventData&) override { OnExitPoint(); }
    void OnPointerExit(host::PointerEventData&) override { OnExitPoint(); }
    void OnPointerEnter(host::PointerEventData&) override { OnEnterPoint(); }
    // A finger that starts dragging the piece is not tapping it.
    void OnBeginDrag(host::PointerEventData&) override { ReverseActionFalse(); }
    void OnDrag(host::PointerEventData&) override {}

    void OnCopied(const host::CopyMap& map) override {
        m_rect = map.Map(m_rect);
        m_image = map.Map(m_image);
    }

protected:
    void SetPictureSize(float width, float height);
};

// The accessory classes the templates carry. The square and oblong floor pieces size their
// picture as the base does; the wall pieces by the wall's tile width.
class MiniInterior1x1 : public MiniInteriorController {};
class MiniInterior2x3 : public MiniInteriorController {};
class MiniInterior3x2 : public MiniInteriorController {};
class MiniInterior2x4 : public MiniInteriorController {};

class MiniInteriorWall1x3 : public MiniInteriorController {
public:
    void Initialized(float width, float height, float vertical) override;
};

class WallInterior : public MiniInteriorController {
public:
    void Initialized(float width, float height, float vertical) override;
};

}  // namespace Wamelo
