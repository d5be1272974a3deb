// Forwards key presses to every Android web view once per frame: the lowest engine key code
// that went down this frame (else the first character typed) becomes an Android key code,
// and a known one reaches each registered web view in registration order. The dispatcher
// is one object kept across scenes, made at the first registration. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/IDisposable.h"
#include "framework/core/ILogger.h"
#include "host/engine/Component.h"

namespace Pallex::Web {

class WebViewAndroid;

// What the keyboard did in one frame.
struct KeyFrame {
    bool AnyKeyHeld = false;             // some key or mouse button is held
    std::vector<std::int32_t> KeysDown;  // engine key codes that went down
    std::string TypedText;
};

class WebViewAndroidInputDispatcher : public host::Component, public IDisposable {
public:
    // None once the application is quitting.
    static WebViewAndroidInputDispatcher* GetInstance();
    static void AddHandler(WebViewAndroid* webView);
    static void RemoveHandler(WebViewAndroid* webView);
    // Where the frame's keys come from: the engine's input unless a source is set.
    static void SetInputSource(std::function<KeyFrame()> source);
    // Engine key code (or character) to Android key code; 0 when not forwarded.
    static std::int16_t AndroidKeyCode(std::int32_t engineKeyCode);
    static void ResetForTests();

    WebViewAndroidInputDispatcher();
    void Dispose() override;
    void HandleInput(const KeyFrame& frame);
    std::size_t HandlerCount() const noexcept { return handlers_.size(); }

    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool isInitialized_ = false;
    ILogger* logger_;
    std::vector<WebViewAndroid*> handlers_;
};

}  // namespace Pallex::Web
