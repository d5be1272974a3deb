#include "framework/platform/web/WebViewWin32.h"

#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Pallex::Web {

WebViewWin32::~WebViewWin32() { Dispose(); }

void WebViewWin32::Initialize(IWebViewMessageReceiver* receiver, bool isCache) {
    CheckReceiverIsComponent(receiver);
    webviewCanvas_ = host::GameObject::Create("WebViewCanvasForWin32");
    // Above every other canvas, and a raycast target, so the page takes the pointer.
    webviewCanvas_->AddComponent<host::Canvas>()->SetSortingOrder(32767);
    host::RectTransform::Of(webviewCanvas_)->Stretch();
    const auto imageObject = host::GameObject::Create("WebViewRawImageForWin32");
    const auto rect = host::RectTransform::Of(imageObject);
    rect->SetParent(webviewCanvas_, false);
    rect->Stretch();
    imageObject->AddComponent<host::Image>();
    webViewRawImage_ = imageObject->AddComponent<WebViewRawImageWin32>();
    webViewRawImage_->receiver = receiver;
    webViewRawImage_->isCache = isCache;
    webViewRawImage_->ScaleToFit = scaleToFit_;
    host::EventSystem::Ensure();
    imageObject->SetActive(visible_);
}

void WebViewWin32::ApplyVisible(bool visible) {
    if (webViewRawImage_) webViewRawImage_->GameObjectRef()->SetActive(visible);
}

void WebViewWin32::ApplyScaleToFit(bool scaleToFit) {
    if (webViewRawImage_) webViewRawImage_->ScaleToFit = scaleToFit;
}

bool WebViewWin32::CanGoBack() { return webViewRawImage_ && webViewRawImage_->CanGoBack; }
bool WebViewWin32::CanGoForward() { return webViewRawImage_ && webViewRawImage_->CanGoForward; }

void WebViewWin32::LoadUrl(const std::string& url) {
    if (webViewRawImage_) webViewRawImage_->LoadUrl(url);
}

void WebViewWin32::GoBack() {
    if (webViewRawImage_) webViewRawImage_->SendGet("goback");
}
void WebViewWin32::GoForward() {
    if (webViewRawImage_) webViewRawImage_->SendGet("goforward");
}
void WebViewWin32::Reload() {
    if (webViewRawImage_) webViewRawImage_->SendGet("reload");
}
void WebViewWin32::EvaluateJs(const std::string& js) {
    if (webViewRawImage_) webViewRawImage_->SendCommand("evaluatejs", {{"js", js}});
}

void WebViewWin32::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (webViewRawImage_) webViewRawImage_->SetMargins(left, top, right, bottom);
}

void WebViewWin32::SetDefaultHeaders(const HeaderMap& headers) {
    if (webViewRawImage_) webViewRawImage_->SetDefaultHeaders(headers);
}

void WebViewWin32::ClearCache() { host::Log::Warning("It is not supported on your platform."); }

void WebViewWin32::Dispose() {
    if (webviewCanvas_) host::Destroy(webviewCanvas_);
    webviewCanvas_.Reset();
    webViewRawImage_.Reset();
}

}  // namespace Pallex::Web
