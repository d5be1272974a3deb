// The base scene's go-on-a-journey button. Its tap runs under the base scene's one-action
// guard: a tap while another action runs is dropped. Main thread only.
#pragma once

#include <functional>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class GotoTravelButtonView : public host::Component {
public:
    // What a tap starts; the journey flow sets it. The guard is held until it completes.
    std::function<host::Task<void>()> OnTravel;

    static const host::Ref<GotoTravelButtonView>& Instance() { return instance_; }

    void OnWake() override;
    void OnDestroy() override;

    // The button's tap, also passed on by the footer's journey entry.
    void OnClickTravelButton();

private:
    static inline host::Ref<GotoTravelButtonView> instance_;
};

}  // namespace Wamelo
