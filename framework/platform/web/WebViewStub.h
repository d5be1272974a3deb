// The web view core where there is no web view: remembers Visible and ScaleToFit, does
// nothing else, and cannot say whether it can navigate.
#pragma once

#include "framework/core/Exceptions.h"
#include "framework/platform/web/IWebView.h"

namespace Pallex::Web {

class WebViewStub : public IWebView {
public:
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    bool ScaleToFit() const override { return scaleToFit_; }
    void SetScaleToFit(bool scaleToFit) override { scaleToFit_ = scaleToFit; }
    bool CanGoBack() override { throw NotImplementedException(); }
    bool CanGoForward() override { throw NotImplementedException(); }
    void Initialize(IWebViewMessageReceiver*) override {}
    void Initialize(IWebViewMessageReceiver*, bool) override {}
    void LoadUrl(const std::string&) override {}
    void GoBack() override {}
    void GoForward() override {}
    void Reload() override {}
    void EvaluateJs(const std::string&) override {}
    void SetMargins(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void SetDefaultHeaders(const HeaderMap&) override {}
    void ClearCache() override {}
    void Dispose() override {}

private:
    bool visible_ = false;
    bool scaleToFit_ = false;
};

}  // namespace Pallex::Web
