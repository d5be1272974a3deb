#include "game/foundation/scenes/SceneParent.h"

#include "game/app/services/NotificationManager.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/session/ServerSetting.h"
#include "host/prefs/Preferences.h"

namespace Wamelo {
namespace {

// The title is loaded by its root's name, the name Load<TitleScene> passes on, so that the
// scene base need not know the scene above it.
constexpr const char* kTitleScene = "TitleScene";

}  // namespace

void SceneParent::ChangeBackgroundStatus(bool gotoBackground) {
    if (gotoBackground == isBackground) return;
    isBackground = gotoBackground;
    if (gotoBackground) {
        backgroundTime = TimeManager::GetUnixTimeNow();
        host::Preferences::Save();
        return;
    }
    const std::int64_t elapsed = TimeManager::GetSecondsToNowFromUnixTimeUTC(backgroundTime);
    backgroundTime = std::numeric_limits<std::int64_t>::max();
    if (elapsed <= GOTO_TITLE_LIMIT) return;
    DialogManager::CloseAll();
    ServerSetting::SetIsInitialize(false);
    SceneLoder::Load(kTitleScene, nullptr);
}

void SceneParent::OnApplicationPause(bool paused) { ChangeBackgroundStatus(paused); }

void SceneParent::OnApplicationFocus(bool focused) {
    ChangeBackgroundStatus(!focused);
    if (focused) NotificationManager::SetApplicationIconBadgeNumber(0);
}

}  // namespace Wamelo
