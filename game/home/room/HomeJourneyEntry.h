// The journey's part of entering the home: the home status, the achievement report, the go
// button's season, the journey check, the mission badge and the binding of the journey
// controller, in that order. Main thread only.
#pragma once

#include <memory>

#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class GotoTravelButtonView;
class TravelController;
class TravelTimeManager;

class HomeJourneyEntry {
public:
    // Completes once the controller is bound; the home status's answer is the journey status.
    static host::Task<void> Run(host::Ref<TravelTimeManager> travelTimeManager,
                                std::shared_ptr<TravelController> travelController,
                                host::Ref<GotoTravelButtonView> gotoTravelButton, host::Ref<host::GameObject> animParent);
};

}  // namespace Wamelo
