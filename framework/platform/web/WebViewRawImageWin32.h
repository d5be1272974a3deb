// The desktop web view's page image: it owns one headless browser child, drives it over the
// loopback command protocol, and shows each rendered page in its texture. Its rectangle is
// the screen less the margins (canvas units are screen pixels on the overlay canvas).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/platform/web/BrowserSession.h"
#include "framework/platform/web/IWebView.h"
#include "host/engine/Component.h"
#include "host/graphics/Math.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/EventSystem.h"

namespace Pallex::Web {

class WebViewRawImageWin32 : public host::Component,
                             public host::IPointerDownHandler,
                             public host::IPointerUpHandler,
                             public host::IPointerClickHandler {
public:
    WebViewRawImageWin32();
    ~WebViewRawImageWin32() override;

    // "http://host:port/action".
    std::string GetPhantomJSActionURL(const std::string& action) const;

    void LoadUrl(const std::string& url);
    void SetDefaultHeaders(const HeaderMap& headers);
    void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Facade commands: sent without waiting, dropped while the browser is not ready.
    void SendCommand(const std::string& action, const OrderedStringMap& fields);
    void SendGet(const std::string& action);

    // Pointer events on the image (screen positions) and the mouse the render step reports.
    void OnPointerDown(host::PointerEventData& e) override { Pointer("mousedown", e.position); }
    void OnPointerUp(host::PointerEventData& e) override { Pointer("mouseup", e.position); }
    void OnPointerClick(host::PointerEventData& e) override { Pointer("click", e.position); }
    void AddScroll(host::Vector2 delta) {
        scrollDelta_.x += delta.x;
        scrollDelta_.y += delta.y;
    }

    // Position in the image: from its left edge, and downwards from its top edge. The image
    // rectangle is the object's rect transform (the screen less the margins on the overlay).
    host::Vector2 ImagePosition(host::Vector2 screen) const;
    float Width() const;
    float Height() const;

    IWebViewMessageReceiver* receiver = nullptr;
    bool isCache = false;
    bool CanGoBack = false;
    bool CanGoForward = false;
    bool ScaleToFit = false;

    int Port() const noexcept { return port_; }
    const std::shared_ptr<host::Texture2D>& Texture() const noexcept { return texture_; }
    BrowserSession* Session() noexcept { return session_.get(); }
    int RenderCount() const noexcept { return renders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    host::Routine UpdateTextureLoop();
    void StartLoop();
    // Sends what the browser lacks: pending cookies and a changed allowed-site set.
    std::shared_ptr<BrowserSession::Request> SendCookies();
    std::shared_ptr<BrowserSession::Request> SendAllowingUrls();
    void Pointer(const char* action, host::Vector2 position);
    BrowserView View();

    const int port_;
    std::unique_ptr<BrowserSession> session_;
    std::optional<std::string> requestedUrl_;
    std::vector<std::string> allowingUrls_;
    OrderedStringMap headers_;
    host::Vector2 scrollDelta_{0, 0};
    bool looping_ = false;
    int renders_ = 0;
    std::shared_ptr<host::Texture2D> texture_;
};

}  // namespace Pallex::Web
