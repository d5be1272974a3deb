#include "game/journey/travel/GotoTravelButtonView.h"

#include "game/app/scenes/BaseScene.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

host::Task<void> RunGuarded(std::function<host::Task<void>()> action) {
    struct Release {
        ~Release() { BaseScene::_isOnClick = false; }
    } release;
    if (!action) co_return;
    // Named before the wait: a temporary in the awaited expression may be destroyed twice.
    auto running = action();
    co_await running;
}

}  // namespace

void GotoTravelButtonView::OnWake() { instance_ = host::Ref<GotoTravelButtonView>(this); }

void GotoTravelButtonView::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void GotoTravelButtonView::OnClickTravelButton() {
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    host::Forget(RunGuarded(OnTravel));
}

}  // namespace Wamelo
