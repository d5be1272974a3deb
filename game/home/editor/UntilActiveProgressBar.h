// The fill bar shown over a placed accessory while the finger stays on it; once full the
// accessory is lifted for moving.
#pragma once

#include "game/home/editor/MiniInteriorController.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class UntilActiveProgressBar : public host::Component {
public:
    host::Ref<host::Image> m_progress;
    float m_time = 0;
    float m_compTime = 1;
    bool m_active = false;
    host::Ref<MiniInteriorController> m_miniInteriorCtrl;

    // Starts timing a press on `obj`, the bar shown at the local `position`; only while the
    // editor is looking at the room.
    void EnterPress(host::Vector2 position, host::Ref<MiniInteriorController> obj);
    void ExitPress();
    void Update() override;

    void OnCopied(const host::CopyMap& map) override {
        m_progress = map.Map(m_progress);
        m_miniInteriorCtrl = map.Map(m_miniInteriorCtrl);
    }
};

}  // namespace Wamelo
