// A per-frame watchdog on the local wall clock: each observer lives on an object of its own
// named "TimeoutObserver", kept across scene loads, and fires on the first frame at or after
// its end time. Firing runs its action and then clears every observer, not only itself. A
// change of the device clock or time zone moves the end. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class TimeoutObserver : public host::Component {
public:
    static host::Ref<TimeoutObserver> Create(int timeoutSeconds, std::function<void()> onTimeout);
    // Destroys the object of every live observer and forgets them.
    static void Clear();
    // The live observers, in creation order.
    static const std::vector<host::Ref<TimeoutObserver>>& Observers() { return _timeoutObservers; }

    // Local wall-clock milliseconds (UTC Unix time shifted by the local time zone).
    static std::int64_t LocalNowMilliseconds();
    std::int64_t EndTime() const { return _endTime; }

    void Update() override;

    // Forgets the observers without touching their objects (gone with an engine reset).
    static void ResetForTests() { _timeoutObservers.clear(); }

private:
    static inline std::vector<host::Ref<TimeoutObserver>> _timeoutObservers;
    std::int64_t _endTime = 0;
    std::function<void()> _onTimeout;
};

}  // namespace Wamelo
