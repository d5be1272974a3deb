// The host's services outside the frame loop, reset together: one call returns every fake
// and stand-in to its starting state, so no test sees what the one before it left behind.
#pragma once

namespace host {

// Input, screen, the device dialogs (share sheet, permission prompt), the audio log,
// video media, built-in resources and the asset system, the preference store, the
// immediate-mode GUI, the Android half (runtime, system log, web view bridge), the
// game-services client, the ad services and the scripted player (its dialog source, strict mode), each
// through its own reset. Engine::ResetForTests() calls it after tearing down the frame loop.
void ResetHostServicesForTests();

}  // namespace host
