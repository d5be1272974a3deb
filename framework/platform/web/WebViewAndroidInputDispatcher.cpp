#include "framework/platform/web/WebViewAndroidInputDispatcher.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "framework/platform/web/WebViewAndroid.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"

namespace Pallex::Web {

namespace {

struct DispatcherState {
    host::Ref<WebViewAndroidInputDispatcher> instance;
    bool quitting = false;
    std::function<KeyFrame()> source;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

const std::map<std::int16_t, std::int16_t>& KeyMap() {
    static const std::map<std::int16_t, std::int16_t> map = [] {
        std::map<std::int16_t, std::int16_t> m{{10, 66}, {8, 67},  {276, 21}, {275, 22}, {32, 62}, {47, 76},
                                               {44, 55}, {46, 56}, {59, 74},  {43, 81},  {45, 69}};
        for (int i = 0; i < 26; ++i) m[static_cast<std::int16_t>(97 + i)] = static_cast<std::int16_t>(29 + i);
        for (int i = 0; i < 10; ++i) m[static_cast<std::int16_t>(48 + i)] = static_cast<std::int16_t>(7 + i);
        return m;
    }();
    return map;
}

// The engine's keys with their key-code numbers, the frame's typed text, and whether anything
// is held. Letters, digits and Enter have no key of their own here: they arrive as typed text,
// and a character typed in this frame means its key is down.
KeyFrame EngineKeys() {
    static constexpr std::pair<host::KeyCode, std::int32_t> keys[] = {
        {host::KeyCode::Backspace, 8},   {host::KeyCode::Tab, 9},          {host::KeyCode::Return, 13},
        {host::KeyCode::Escape, 27},     {host::KeyCode::Space, 32},       {host::KeyCode::UpArrow, 273},
        {host::KeyCode::DownArrow, 274}, {host::KeyCode::RightArrow, 275}, {host::KeyCode::LeftArrow, 276},
    };
    KeyFrame frame;
    frame.TypedText = host::Input::inputString();
    frame.AnyKeyHeld = host::Input::touchCount() > 0 || !frame.TypedText.empty();
    for (const auto& [key, code] : keys) {
        if (host::Input::GetKey(key) || host::Input::GetKeyDown(key)) frame.AnyKeyHeld = true;
        if (host::Input::GetKeyDown(key)) frame.KeysDown.push_back(code);
    }
    return frame;
}

}  // namespace

WebViewAndroidInputDispatcher::WebViewAndroidInputDispatcher()
    : logger_(&Logger::Get<WebViewAndroidInputDispatcher>()) {}

WebViewAndroidInputDispatcher* WebViewAndroidInputDispatcher::GetInstance() {
    DispatcherState& state = State();
    if (state.quitting) return nullptr;
    if (!state.instance) {
        const auto object = host::GameObject::Create("WebViewAndroidInputDispatcher");
        state.instance = object->AddComponent<WebViewAndroidInputDispatcher>();
        host::GameObject::DontDestroyOnLoad(object);
        state.instance->handlers_.clear();
        state.instance->isInitialized_ = true;
    }
    return state.instance.Get();
}

void WebViewAndroidInputDispatcher::AddHandler(WebViewAndroid* webView) {
    if (auto* dispatcher = GetInstance()) dispatcher->handlers_.push_back(webView);
}

void WebViewAndroidInputDispatcher::RemoveHandler(WebViewAndroid* webView) {
    // Without a dispatcher nothing is registered; none is made just to remove nothing
    // (this also runs while the engine tears its objects down).
    DispatcherState& state = State();
    auto* dispatcher = state.quitting ? nullptr : state.instance.Get();
    if (dispatcher == nullptr || webView == nullptr) return;
    auto& handlers = dispatcher->handlers_;
    if (const auto it = std::find(handlers.begin(), handlers.end(), webView); it != handlers.end())
        handlers.erase(it);
}

void WebViewAndroidInputDispatcher::SetInputSource(std::function<KeyFrame()> source) {
    State().source = std::move(source);
}

std::int16_t WebViewAndroidInputDispatcher::AndroidKeyCode(std::int32_t engineKeyCode) {
    const auto& map = KeyMap();
    const auto found = map.find(static_cast<std::int16_t>(engineKeyCode));
    return engineKeyCode >= 0 && engineKeyCode <= 0x7fff && found != map.end() ? found->second : 0;
}

void WebViewAndroidInputDispatcher::ResetForTests() { State() = DispatcherState(); }

void WebViewAndroidInputDispatcher::Dispose() {
    handlers_.clear();
    isInitialized_ = false;
}

void WebViewAndroidInputDispatcher::HandleInput(const KeyFrame& frame) {
    if (!frame.AnyKeyHeld) return;
    std::int32_t code = 0;
    if (!frame.KeysDown.empty()) {
        code = *std::min_element(frame.KeysDown.begin(), frame.KeysDown.end());
    } else {
        if (frame.TypedText.empty() || frame.TypedText[0] == '\0') return;
        code = static_cast<unsigned char>(frame.TypedText[0]);
    }
    const std::int16_t android = AndroidKeyCode(code);
    logger_->Debug("key: {0} ({1}) -> android {2}",
                   std::string(1, static_cast<char>(code >= 32 && code < 127 ? code : '?')), code, android);
    if (android == 0) return;
    const auto handlers = handlers_;
    for (auto* webView : handlers) webView->FireKeyDownEvent(android);
}

void WebViewAndroidInputDispatcher::Update() {
    if (!isInitialized_) return;
    HandleInput(State().source ? State().source() : EngineKeys());
}

void WebViewAndroidInputDispatcher::OnApplicationQuit() { State().quitting = true; }

void WebViewAndroidInputDispatcher::OnDestroy() {
    if (State().instance.Get() == this) State().instance.Reset();
}

}  // namespace Pallex::Web
