// Keeps a web view's native view inside this object's UI rectangle: the rectangle's place
// on the screen becomes the web view's margins, again whenever its size changes while
// auto-resizing is on. Expects a WebView on the same scene object.
#pragma once

#include "framework/platform/web/WebView.h"
#include "host/engine/Component.h"
#include "host/graphics/Math.h"

namespace Pallex::Web {

class RectWebView : public host::Component {
public:
    // Settings kept with the scene.
    bool autoResizing = false;
    bool initializeOnStart = false;
    bool scaleToFitOnInitialize = false;
    bool isCache = false;

    RectWebView& Initialize(host::Vector2 anchorMin, host::Vector2 anchorMax);
    // Superseded by the two-argument form.
    RectWebView& Initialize(host::Vector2 anchorMin, host::Vector2 anchorMax, bool cache);

    bool AutoResizing() const noexcept { return autoResizing; }
    void SetAutoResizing(bool value);
    void UpdateSize();

    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    void LoadUrl(const std::string& url);
    void GoBack();
    void GoForward();
    void Reload();
    void EvaluateJs(const std::string& js);
    void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void SetDefaultHeaders(const HeaderMap& headers);
    void ClearCache();
    host::Ref<WebView> Webview() const { return webview_; }
    // Accepted and ignored, as by the web view.
    void SetOnTextureLoaded(std::function<void(const std::shared_ptr<host::Texture2D>&)> callback) {
        (void)callback;
    }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    host::Ref<WebView> webview_;
    bool hasRect_ = false;
    host::Vector2 lastSize_{-1, -1};
};

}  // namespace Pallex::Web
