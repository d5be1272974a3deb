// The web view as the game sees it (IWebView), the receiver of its page events
// (IWebViewMessageReceiver) and the arguments of its events.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IDisposable.h"

namespace Pallex::Web {

// Header names and values in the order they are sent.
using HeaderMap = std::vector<std::pair<std::string, std::string>>;

class WebEventArgs {
public:
    explicit WebEventArgs(std::string url) : url_(std::move(url)) {}
    const std::string& Url() const noexcept { return url_; }

private:
    std::string url_;
};

class MessageEventArgs {
public:
    explicit MessageEventArgs(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class IWebViewMessageReceiver {
public:
    virtual ~IWebViewMessageReceiver() = default;
    // The scene object to which the native side addresses its engine messages.
    virtual std::string ReceiverName() const = 0;
    virtual void HandleStartLoad(const std::string& url) = 0;
    virtual void HandleSuccessLoad(const std::string& url) = 0;
    virtual void HandleFailureLoad(const std::string& url) = 0;
    virtual void HandleReceiveMessage(const std::string& parameters) = 0;
};

class IWebView : public IDisposable {
public:
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool ScaleToFit() const = 0;
    virtual void SetScaleToFit(bool scaleToFit) = 0;
    virtual bool CanGoBack() = 0;
    virtual bool CanGoForward() = 0;
    // The receiver must be an engine component (ArgumentException otherwise).
    virtual void Initialize(IWebViewMessageReceiver* receiver) = 0;
    // Superseded by the one-argument form; isCache keeps a page cache.
    virtual void Initialize(IWebViewMessageReceiver* receiver, bool isCache) = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void EvaluateJs(const std::string& js) = 0;
    // Screen pixels left free around the view.
    virtual void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
    virtual void SetDefaultHeaders(const HeaderMap& headers) = 0;
    // No longer guaranteed to empty anything.
    virtual void ClearCache() = 0;
};

// The receiver check of every core: components only, since the native side finds the
// receiver by its object's name.
void CheckReceiverIsComponent(IWebViewMessageReceiver* receiver);

}  // namespace Pallex::Web
