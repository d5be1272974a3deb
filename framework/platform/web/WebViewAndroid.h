// The Android core of the web view: one com.drovik.pallex.web.WebViewAdapter of the Android
// half, driven by name. Every operation is a call of the adapter while it exists; after
// Dispose nothing is called and the navigation queries answer false.
#pragma once

#include <memory>
#include <optional>

#include "framework/platform/web/WebViewCore.h"
#include "host/android/JavaClass.h"

namespace Pallex::Web {

class WebViewAndroid : public WebViewCore {
public:
    static constexpr const char* WebViewClass = "com.drovik.pallex.web.WebViewAdapter";

    // Hidden until shown; no page cache unless asked for.
    WebViewAndroid();
    // A core forgotten without Dispose disposes itself.
    ~WebViewAndroid() override;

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
    void FireKeyDownEvent(std::int16_t keyCode);
    void ClearCache() override;
    void Dispose() override;

private:
    void ApplyVisible(bool visible) override;
    void ApplyScaleToFit(bool scaleToFit) override;

    std::optional<host::android::JavaInstance> instance_;
};

}  // namespace Pallex::Web
