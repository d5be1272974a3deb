#include "game/items/TimeoutObserver.h"

#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

std::int64_t TimeoutObserver::LocalNowMilliseconds() {
    const std::int64_t utc = host::Clock::UnixTimeMilliseconds();
    return utc + static_cast<std::int64_t>(host::Clock::LocalOffsetSecondsAt(utc / 1000)) * 1000;
}

host::Ref<TimeoutObserver> TimeoutObserver::Create(int timeoutSeconds, std::function<void()> onTimeout) {
    auto object = host::GameObject::Create("TimeoutObserver");
    auto observer = object->AddComponent<TimeoutObserver>();
    _timeoutObservers.push_back(observer);
    host::GameObject::DontDestroyOnLoad(object);
    observer->_onTimeout = std::move(onTimeout);
    observer->_endTime = LocalNowMilliseconds() + static_cast<std::int64_t>(timeoutSeconds) * 1000;
    return observer;
}

void TimeoutObserver::Clear() {
    auto observers = std::move(_timeoutObservers);
    _timeoutObservers.clear();
    for (const auto& observer : observers) {
        // Gone already when the engine was torn down in between.
        if (observer) host::Destroy(observer->GameObjectRef());
    }
}

void TimeoutObserver::Update() {
    if (LocalNowMilliseconds() < _endTime) return;
    // The action may clear the observers itself; this one is then already on its way out.
    if (_onTimeout) _onTimeout();
    Clear();
}

}  // namespace Wamelo
