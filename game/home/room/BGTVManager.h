// The TV set in the home's room: its badge shows the news count that the TV's ad budget keeps
// (hidden at 0 or below, else the number), and a touch opens the TV menu dialog. Main thread
// only.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class BGTVManager : public host::Component {
public:
    // The news count; written by TVCommercialManager.
    static inline int newsCount = 0;

    // Set in the template: the badge and the number on it.
    host::Ref<host::GameObject> m_newsCounterObj;
    host::Ref<host::Text> m_newsCounterText;

    bool m_isActive = false;
    int m_prevCount = 0;

    // The day's ad budget loaded; the badge hidden when there is nothing to invite.
    void Start() override;
    // The budget's regain, then the badge follows the count.
    void Update() override;
    void OnCopied(const host::CopyMap& map) override;

    // Bound to the TV set.
    void OnTouchTV();

    // The home's template: the TV set with its badge in the room, and the home's TV button
    // (bound to the home's OnClickTVButton) above the room.
    static host::Ref<BGTVManager> BuildHomeTV(const host::Ref<host::GameObject>& home,
                                              const host::Ref<host::GameObject>& room);

private:
    void ShowBadge(bool shown);
};

}  // namespace Wamelo
