// The desktop core of the web view: a full-screen overlay holding the page image, which
// runs the headless browser. Disposing it destroys the overlay and with it the browser.
#pragma once

#include "framework/platform/web/WebViewCore.h"
#include "framework/platform/web/WebViewRawImageWin32.h"
#include "host/engine/Ref.h"

namespace host {
class GameObject;
}

namespace Pallex::Web {

class WebViewWin32 : public WebViewCore {
public:
    // Shown, and with a page cache unless asked otherwise.
    WebViewWin32() : WebViewCore(true, true) {}
    ~WebViewWin32() override;

    bool CanGoBack() override;
    bool CanGoForward() override;
    using WebViewCore::Initialize;
    void Initialize(IWebViewMessageReceiver* receiver, bool isCache) override;
    void LoadUrl(const std::string& url) override;
    void GoBack() override;
    void GoForward() override;
    void Reload() override;
    void EvaluateJs(const std::string& js) override;
    void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    void SetDefaultHeaders(const HeaderMap& headers) override;
    void ClearCache() override;
    void Dispose() override;

    host::Ref<WebViewRawImageWin32> Image() const { return webViewRawImage_; }

private:
    void ApplyVisible(bool visible) override;
    void ApplyScaleToFit(bool scaleToFit) override;

    host::Ref<host::GameObject> webviewCanvas_;
    host::Ref<WebViewRawImageWin32> webViewRawImage_;
};

}  // namespace Pallex::Web
