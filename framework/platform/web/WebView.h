// The web view component the game adds to a scene object: it owns one platform core,
// forwards every operation to it, and turns the native side's engine messages (addressed
// to its object by name) into events. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/ILogger.h"
#include "framework/observable/EventHandler.h"
#include "framework/platform/web/IWebView.h"
#include "host/engine/Component.h"
#include "host/graphics/Texture2D.h"

namespace Pallex::Web {

class WebView : public host::Component, public IWebView, public IWebViewMessageReceiver {
public:
    using WebEventHandler = EventHandler<WebEventArgs>;
    using MessageEventHandler = EventHandler<MessageEventArgs>;

    WebView();

    ILogger* Logger() const noexcept { return logger_; }
    void SetLogger(ILogger* logger) noexcept { logger_ = logger; }

    // The component is its own receiver.
    virtual void Initialize();
    void Initialize(IWebViewMessageReceiver* receiver) override;
    void Initialize(IWebViewMessageReceiver* receiver, bool isCache) override;

    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool ScaleToFit() const override;
    void SetScaleToFit(bool scaleToFit) override;
    bool CanGoBack() override;
    bool CanGoForward() override;
    void LoadUrl(const std::string& url) override;
    void GoBack() override;
    void GoForward() override;
    void Reload() override;
    void EvaluateJs(const std::string& js) override;
    void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    void SetDefaultHeaders(const HeaderMap& headers) override;
    void ClearCache() override;
    void Dispose() override;
    bool HasCore() const noexcept { return core_ != nullptr; }

    std::string ReceiverName() const override;
    void HandleStartLoad(const std::string& url) override;
    void HandleSuccessLoad(const std::string& url) override;
    void HandleFailureLoad(const std::string& url) override;
    void HandleReceiveMessage(const std::string& parameters) override;

    // Events: adding appends, removing takes out the last equal handler.
    void AddOnStartLoad(const WebEventHandler& handler) { onStartLoad_.push_back(handler); }
    void RemoveOnStartLoad(const WebEventHandler& handler) { Remove(onStartLoad_, handler); }
    void AddOnSuccessLoad(const WebEventHandler& handler) { onSuccessLoad_.push_back(handler); }
    void RemoveOnSuccessLoad(const WebEventHandler& handler) { Remove(onSuccessLoad_, handler); }
    void AddOnFailureLoad(const WebEventHandler& handler) { onFailureLoad_.push_back(handler); }
    void RemoveOnFailureLoad(const WebEventHandler& handler) { Remove(onFailureLoad_, handler); }
    void AddOnReceiveMessage(const MessageEventHandler& handler) { onReceiveMessage_.push_back(handler); }
    void RemoveOnReceiveMessage(const MessageEventHandler& handler) { Remove(onReceiveMessage_, handler); }

    // A page image callback, for cores that draw the page themselves; no core here uses it.
    void SetOnTextureLoaded(std::function<void(const std::shared_ptr<host::Texture2D>&)> callback) {
        (void)callback;
    }

    void OnDestroy() override;

private:
    template <class H>
    static void Remove(std::vector<H>& handlers, const H& handler) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class H, class A>
    void Raise(const std::vector<H>& handlers, const A& args) {
        const auto copy = handlers;
        for (const auto& handler : copy) handler(static_cast<host::Component*>(this), args);
    }
    std::unique_ptr<IWebView> MakeCore();
    static void CheckReceiverBeforeCore(IWebViewMessageReceiver* receiver);
    void Debug(const std::string& line);

    ILogger* logger_ = nullptr;
    std::unique_ptr<IWebView> core_;
    std::vector<WebEventHandler> onStartLoad_;
    std::vector<WebEventHandler> onSuccessLoad_;
    std::vector<WebEventHandler> onFailureLoad_;
    std::vector<MessageEventHandler> onReceiveMessage_;
};

}  // namespace Pallex::Web
