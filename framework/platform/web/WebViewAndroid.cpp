#include "framework/platform/web/WebViewAndroid.h"

#include "framework/platform/web/WebViewAndroidInputDispatcher.h"
#include "host/android/WebViewBridge.h"

namespace Pallex::Web {

WebViewAndroid::WebViewAndroid() : WebViewCore(false, false) {
    host::android::WebViewBridge::Install();
    instance_.emplace(host::android::JavaInstance::New(WebViewClass));
}

WebViewAndroid::~WebViewAndroid() {
    try {
        Dispose();
    } catch (...) {
        // Nothing can be reported from here; the adapter is released all the same.
        instance_.reset();
    }
}

void WebViewAndroid::Initialize(IWebViewMessageReceiver* receiver, bool isCache) {
    CheckReceiverIsComponent(receiver);
    if (!instance_) return;
    instance_->CallWith("initialize", {receiver->ReceiverName(), isCache});
    WebViewAndroidInputDispatcher::AddHandler(this);
}

void WebViewAndroid::LoadUrl(const std::string& url) {
    if (instance_) instance_->CallWith("loadUrl", {url});
}

bool WebViewAndroid::CanGoBack() { return instance_ && instance_->Call<bool>("canGoBack"); }
bool WebViewAndroid::CanGoForward() { return instance_ && instance_->Call<bool>("canGoForward"); }

void WebViewAndroid::GoBack() {
    if (instance_) instance_->Call("goBack");
}
void WebViewAndroid::GoForward() {
    if (instance_) instance_->Call("goForward");
}
void WebViewAndroid::Reload() {
    if (instance_) instance_->Call("reload");
}

void WebViewAndroid::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
    if (instance_) instance_->CallWith("setMargins", {left, top, right, bottom});
}

void WebViewAndroid::ApplyScaleToFit(bool scaleToFit) {
    if (instance_) instance_->CallWith("setScaleToFit", {scaleToFit});
}

void WebViewAndroid::ApplyVisible(bool visible) {
    if (instance_) instance_->CallWith("setVisibility", {visible});
}

void WebViewAndroid::EvaluateJs(const std::string& js) {
    if (instance_) instance_->CallWith("evaluateJs", {js});
}

void WebViewAndroid::SetDefaultHeaders(const HeaderMap& headers) {
    if (!instance_) return;
    // The map handle goes when this scope ends, also when the call fails.
    auto map = host::android::JavaInstance::New("java.util.HashMap");
    for (const auto& [name, value] : headers) map.CallWith("put", {name, value});
    instance_->CallWith("setDefaultHeaders", {map.Object()});
}

void WebViewAndroid::FireKeyDownEvent(std::int16_t keyCode) {
    if (instance_) instance_->CallWith("fireKeyDownEvent", {keyCode});
}

void WebViewAndroid::ClearCache() {
    if (instance_) instance_->Call("ClearCache");
}

void WebViewAndroid::Dispose() {
    if (!instance_) return;
    // The handle is released and the dispatcher left even when destroy fails.
    struct Release {
        WebViewAndroid* self;
        ~Release() {
            self->instance_.reset();
            WebViewAndroidInputDispatcher::RemoveHandler(self);
        }
    } release{this};
    instance_->Call("destroy");
}

}  // namespace Pallex::Web
