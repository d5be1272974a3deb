#include "framework/platform/web/RectWebView.h"

#include <cmath>

#include "host/engine/GameObject.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace Pallex::Web {

namespace {

// Halves go to the even neighbour.
std::int32_t Nearest(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

RectWebView& RectWebView::Initialize(host::Vector2 anchorMin, host::Vector2 anchorMax) {
    return Initialize(anchorMin, anchorMax, isCache);
}

RectWebView& RectWebView::Initialize(host::Vector2 anchorMin, host::Vector2 anchorMax, bool cache) {
    auto rect = host::RectTransform::Of(gameObject());
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({1, 1});
    hasRect_ = true;
    webview_ = GetComponent<WebView>();
    if (webview_) {
        webview_->Initialize(webview_.Get(), cache);
        webview_->SetScaleToFit(webview_->ScaleToFit() || scaleToFitOnInitialize);
    }
    isCache = cache;
    SetAutoResizing(true);
    UpdateSize();
    return *this;
}

void RectWebView::SetAutoResizing(bool value) {
    const bool was = autoResizing;
    autoResizing = value;
    if (value && !was) UpdateSize();
}

void RectWebView::UpdateSize() {
    if (!hasRect_ || !webview_) return;
    const auto rect = GetComponent<host::RectTransform>();
    if (!rect || !gameObject().GetComponentInParent<host::Canvas>()) return;
    // The overlay canvas draws in screen pixels: world corners are screen points.
    const auto corners = rect->GetWorldCorners();
    const host::Vector2 topLeft = corners[1];
    const host::Vector2 bottomRight = corners[3];
    const float x = topLeft.x;
    const float y = bottomRight.y;
    const float width = bottomRight.x - topLeft.x;
    const float height = topLeft.y - bottomRight.y;
    const float left = x;
    const float top = static_cast<float>(host::Screen::height()) - (y + height);
    const float right = static_cast<float>(host::Screen::width()) - (x + width);
    const float bottom = y;
    lastSize_ = {width, height};
    webview_->SetMargins(Nearest(left), Nearest(top), Nearest(right), Nearest(bottom));
}

void RectWebView::Start() {
    if (initializeOnStart) Initialize({0, 0}, {1, 1}, isCache);
}

// The engine tells no component of a changed rectangle, so the size is compared each frame.
void RectWebView::LateUpdate() {
    if (!autoResizing || !hasRect_) return;
    const auto rect = GetComponent<host::RectTransform>();
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    const host::Vector2 size{corners[3].x - corners[1].x, corners[1].y - corners[3].y};
    if (size.x != lastSize_.x || size.y != lastSize_.y) UpdateSize();
}

void RectWebView::OnDestroy() {
    if (webview_) webview_->Dispose();
    webview_.Reset();
}

bool RectWebView::Visible() const { return webview_ && webview_->Visible(); }
void RectWebView::SetVisible(bool visible) {
    if (webview_) webview_->SetVisible(visible);
}
void RectWebView::LoadUrl(const std::string& url) {
    if (webview_) webview_->LoadUrl(url);
}
void RectWebView::GoBack() {
    if (webview_) webview_->GoBack();
}
void RectWebView::GoForward() {
    if (webview_) webview_->GoForward();
}
void RectWebView::Reload() {
    if (webview_) webview_->Reload();
}
void RectWebView::EvaluateJs(const std::string& js) {
    if (webview_) webview_->EvaluateJs(js);
}
void RectWebView::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (webview_) webview_->SetMargins(left, top, right, bottom);
}
void RectWebView::SetDefaultHeaders(const HeaderMap& headers) {
    if (webview_) webview_->SetDefaultHeaders(headers);
}
void RectWebView::ClearCache() {
    if (webview_) webview_->ClearCache();
}

}  // namespace Pallex::Web
