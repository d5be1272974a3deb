#include "framework/platform/web/WebView.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/web/Config.h"
#include "framework/platform/web/ConfigBackends.h"
#include "framework/platform/web/WebViewAndroid.h"
#include "framework/platform/web/WebViewStub.h"
#include "framework/platform/web/WebViewWin32.h"
#include "host/engine/GameObject.h"

namespace Pallex::Web {

void CheckReceiverIsComponent(IWebViewMessageReceiver* receiver) {
    if (dynamic_cast<host::Component*>(receiver) == nullptr) {
        throw ArgumentException("The receiver needs to inherit host::Component.", "receiver");
    }
}

WebView::WebView() {
    RegisterMessage("HandleStartLoad", [this](const std::string& url) { HandleStartLoad(url); });
    RegisterMessage("HandleSuccessLoad", [this](const std::string& url) { HandleSuccessLoad(url); });
    RegisterMessage("HandleFailureLoad", [this](const std::string& url) { HandleFailureLoad(url); });
    RegisterMessage("HandleReceiveMessage", [this](const std::string& text) { HandleReceiveMessage(text); });
}

std::unique_ptr<IWebView> WebView::MakeCore() {
    switch (CurrentWebViewKind()) {
        case WebViewKind::Android:
            return std::make_unique<WebViewAndroid>();
        case WebViewKind::Desktop:
            return std::make_unique<WebViewWin32>();
        case WebViewKind::None:
            break;
    }
    return std::make_unique<WebViewStub>();
}

void WebView::Initialize() { Initialize(this); }

// The native cores need a component as receiver. It is checked before a core exists, so a
// refused receiver leaves no native view behind to be destroyed uninitialised.
void WebView::CheckReceiverBeforeCore(IWebViewMessageReceiver* receiver) {
    if (CurrentWebViewKind() != WebViewKind::None) CheckReceiverIsComponent(receiver);
}

void WebView::Initialize(IWebViewMessageReceiver* receiver) {
    CheckReceiverBeforeCore(receiver);
    auto core = MakeCore();
    core->Initialize(receiver);
    // A core made before is no longer referenced and goes now.
    core_ = std::move(core);
    logger_ = &Logger::Get<WebView>();
    SetMargins(0, 0, 0, 0);
}

void WebView::Initialize(IWebViewMessageReceiver* receiver, bool isCache) {
    CheckReceiverBeforeCore(receiver);
    auto core = MakeCore();
    core->Initialize(receiver, isCache);
    core_ = std::move(core);
    logger_ = &Logger::Get<WebView>();
    SetMargins(0, 0, 0, 0);
}

bool WebView::Visible() const { return core_ && core_->Visible(); }
void WebView::SetVisible(bool visible) {
    if (core_) core_->SetVisible(visible);
}
bool WebView::ScaleToFit() const { return core_ && core_->ScaleToFit(); }
void WebView::SetScaleToFit(bool scaleToFit) {
    if (core_) core_->SetScaleToFit(scaleToFit);
}
bool WebView::CanGoBack() { return core_ && core_->CanGoBack(); }
bool WebView::CanGoForward() { return core_ && core_->CanGoForward(); }

void WebView::LoadUrl(const std::string& url) {
    if (!core_) return;
    Config::BootStrap();
    core_->LoadUrl(url);
}

void WebView::GoBack() {
    if (core_) core_->GoBack();
}
void WebView::GoForward() {
    if (core_) core_->GoForward();
}
void WebView::Reload() {
    if (core_) core_->Reload();
}
void WebView::EvaluateJs(const std::string& js) {
    if (core_) core_->EvaluateJs(js);
}

void WebView::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (logger_ != nullptr) logger_->Debug("set mergins: {0} {1} {2} {3}", left, top, right, bottom);
    if (core_) core_->SetMargins(left, top, right, bottom);
}

void WebView::SetDefaultHeaders(const HeaderMap& headers) {
    if (core_) core_->SetDefaultHeaders(headers);
}
void WebView::ClearCache() {
    if (core_) core_->ClearCache();
}

void WebView::Dispose() {
    if (!core_) return;
    auto core = std::move(core_);
    core->Dispose();
}

void WebView::OnDestroy() { Dispose(); }

std::string WebView::ReceiverName() const { return gameObject().Name(); }

void WebView::Debug(const std::string& line) {
    if (logger_ != nullptr) logger_->Debug(line);
}

void WebView::HandleStartLoad(const std::string& url) {
    Debug("start loading: " + url);
    Raise(onStartLoad_, WebEventArgs(url));
}

void WebView::HandleSuccessLoad(const std::string& url) {
    Debug("load success: " + url);
    Raise(onSuccessLoad_, WebEventArgs(url));
}

void WebView::HandleFailureLoad(const std::string& url) {
    Debug("load failure: " + url);
    Raise(onFailureLoad_, WebEventArgs(url));
}

void WebView::HandleReceiveMessage(const std::string& parameters) {
    Debug("receive message: " + parameters);
    Raise(onReceiveMessage_, MessageEventArgs(parameters));
}

}  // namespace Pallex::Web
