// What the Android and desktop cores of the web view share: Visible and ScaleToFit keep the
// last value given and answer it without asking the platform, and Initialize(receiver)
// takes the platform's own page-cache default. Each core applies the two settings its way.
#pragma once

#include "framework/platform/web/IWebView.h"

namespace Pallex::Web {

class WebViewCore : public IWebView {
public:
    bool Visible() const final { return visible_; }
    void SetVisible(bool visible) final {
        visible_ = visible;
        ApplyVisible(visible);
    }
    bool ScaleToFit() const final { return scaleToFit_; }
    void SetScaleToFit(bool scaleToFit) final {
        scaleToFit_ = scaleToFit;
        ApplyScaleToFit(scaleToFit);
    }
    void Initialize(IWebViewMessageReceiver* receiver) final { Initialize(receiver, cacheByDefault_); }
    using IWebView::Initialize;

protected:
    WebViewCore(bool visible, bool cacheByDefault) : visible_(visible), cacheByDefault_(cacheByDefault) {}

    virtual void ApplyVisible(bool visible) = 0;
    virtual void ApplyScaleToFit(bool scaleToFit) = 0;

    bool visible_;
    bool scaleToFit_ = false;

private:
    const bool cacheByDefault_;
};

}  // namespace Pallex::Web
