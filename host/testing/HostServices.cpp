/*
 * Puts the services back to their starting state by calling their own resets one after another, on
 * the calling thread.
 */
#include "host/testing/HostServices.h"

#include "host/ads/AdsJournal.h"
#include "host/android/Device.h"
#include "host/android/SystemLog.h"
#include "host/android/WebViewBridge.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/audio/AudioSource.h"
#include "host/engine/gui/ImmediateGui.h"
#include "host/gameservice/GameServicesClient.h"
#include "host/input/Input.h"
#include "host/player/PlayerScript.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"
#include "host/screen/DeviceDialogs.h"
#include "host/screen/Screen.h"
#include "host/video/VideoPlayer.h"

namespace host {

// The list is written out by hand: a service whose state outlasts a test needs its own line here.
// Nothing is caught, so a reset that throws would leave those below it undone.
void ResetHostServicesForTests() {
    Input::ResetForTests();
    Screen::ResetForTests();
    ShareSheet::ResetForTests();
    Permissions::ResetForTests();
    AudioLog::Clear();
    VideoPlayer::ResetForTests();
    Resources::ResetForTests();
    Addressables::ResetForTests();
    Preferences::ResetForTests();
    gui::Gui::ResetForTests();
    gameservice::GameServicesClient::ResetForTests();
    ads::ResetAdServicesForTests();
    android::Device::ResetForTests();
    android::SystemLog::ResetForTests();
    android::WebViewBridge::ResetForTests();
    ScriptedPlayer::ResetForTests();
    PlayerScript::ResetForTests();
}

}  // namespace host
