#include "framework/platform/web/WebViewRawImageWin32.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/ui/RectTransform.h"

namespace Pallex::Web {

namespace {

ILogger& ImageLogger() {
    static ILogger& logger = Logger::Get("Pallex.Web.WebViewRawImageWin32");
    return logger;
}

// Waits for a command without blocking the frame.
host::WaitUntil Completed(const std::shared_ptr<BrowserSession::Request>& request) {
    return host::WaitUntil{[request] { return !request || request->IsDone(); }};
}

// From a reader thread: a line that cannot be handed over (the application quits) is dropped
// rather than ending the process.
void PostToMainThread(std::function<void()> action) {
    try {
        MainThreadDispatcher::Post(std::move(action));
    } catch (const std::exception&) {
    }
}

}  // namespace

WebViewRawImageWin32::WebViewRawImageWin32()
    : port_(BrowserSession::NextPort()), texture_(std::make_shared<host::Texture2D>(1, 1)) {
    texture_->SetFilterMode(host::FilterMode::Point);
}

WebViewRawImageWin32::~WebViewRawImageWin32() = default;

std::string WebViewRawImageWin32::GetPhantomJSActionURL(const std::string& action) const {
    return "http://" + BrowserSession::Settings().HostName + ":" + std::to_string(port_) + "/" + action;
}

float WebViewRawImageWin32::Width() const {
    const auto rect = GetComponent<host::RectTransform>();
    if (!rect) return 0;
    const auto corners = rect->GetWorldCorners();
    return corners[3].x - corners[0].x;
}

float WebViewRawImageWin32::Height() const {
    const auto rect = GetComponent<host::RectTransform>();
    if (!rect) return 0;
    const auto corners = rect->GetWorldCorners();
    return corners[1].y - corners[0].y;
}

host::Vector2 WebViewRawImageWin32::ImagePosition(host::Vector2 screen) const {
    const auto rect = GetComponent<host::RectTransform>();
    const host::Vector2 corner = rect ? rect->GetWorldCorners()[0] : host::Vector2{0, 0};
    return host::Vector2{screen.x - corner.x, Height() - (screen.y - corner.y)};
}

// Canvas units are screen pixels on the overlay: the margins become the rectangle's offsets.
void WebViewRawImageWin32::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom) {
    const auto rect = host::RectTransform::Of(gameObject());
    rect->SetOffsetMin({static_cast<float>(left), static_cast<float>(bottom)});
    rect->SetOffsetMax({static_cast<float>(-right), static_cast<float>(-top)});
}

void WebViewRawImageWin32::SetDefaultHeaders(const HeaderMap& headers) {
    headers_.assign(headers.begin(), headers.end());
}

void WebViewRawImageWin32::LoadUrl(const std::string& url) {
    // The browser reports loads one per line: an address that could break a line is never
    // handed to it, and fails as a load that did not happen.
    const bool lineSafe = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (!lineSafe) {
        if (receiver)
            host::Engine::Instance().SendMessage(receiver->ReceiverName(), "HandleFailureLoad", url);
        return;
    }
    requestedUrl_ = url;
    StartLoop();
}

void WebViewRawImageWin32::StartLoop() {
    if (looping_ || (!requestedUrl_ && !session_)) return;
    if (!IsActiveAndEnabled()) return;  // starts when the image is shown again
    looping_ = true;
    StartRoutine(UpdateTextureLoop());
}

// A hidden image ends its loop with the engine; showing it again picks the loop up.
void WebViewRawImageWin32::OnEnable() { StartLoop(); }
void WebViewRawImageWin32::OnDisable() { looping_ = false; }

void WebViewRawImageWin32::OnDestroy() {
    looping_ = false;
    session_.reset();  // kills the browser if it still runs
}

void WebViewRawImageWin32::SendCommand(const std::string& action, const OrderedStringMap& fields) {
    if (session_) session_->Post(action, fields);
}

void WebViewRawImageWin32::SendGet(const std::string& action) {
    if (session_) session_->Get(action);
}

void WebViewRawImageWin32::Pointer(const char* action, host::Vector2 position) {
    const host::Vector2 at = ImagePosition(position);
    SendCommand(action, {{"x", std::to_string(static_cast<long long>(std::floor(at.x)))},
                         {"y", std::to_string(static_cast<long long>(std::floor(at.y)))}});
}

BrowserView WebViewRawImageWin32::View() {
    BrowserView view;
    view.ScaleToFit = ScaleToFit;
    view.Width = Width();
    view.Height = Height();
    const host::Vector2 mouse = ImagePosition(host::Input::mousePosition());
    view.MouseX = mouse.x;
    view.MouseY = mouse.y;
    view.ScrollDx = scrollDelta_.x;
    view.ScrollDy = scrollDelta_.y;
    scrollDelta_ = host::Vector2{0, 0};
    return view;
}

std::shared_ptr<BrowserSession::Request> WebViewRawImageWin32::SendCookies() {
    auto& cookies = BrowserSession::Settings().Cookies;
    if (cookies.empty()) return nullptr;
    std::string json = "[";
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        if (i > 0) json += ",";
        json += BrowserSession::Dictionary2JsonString(cookies[i]);
    }
    json += "]";
    cookies.clear();
    return session_->Post("cookies", {{"cookies", json}});
}

std::shared_ptr<BrowserSession::Request> WebViewRawImageWin32::SendAllowingUrls() {
    const auto& urls = BrowserSession::Settings().AllowingUrls;
    if (urls.empty() || urls == allowingUrls_) return nullptr;
    allowingUrls_ = urls;
    return session_->Post("allowingurls", {{"allowingurls", BrowserSession::Enumerable2JsonString(urls)}});
}

host::Routine WebViewRawImageWin32::UpdateTextureLoop() {
    if (!session_) {
        BrowserSession::Events events;
        const std::string receiverName = receiver ? receiver->ReceiverName() : std::string();
        events.Deliver = [receiverName](const std::string& method, const std::string& text) {
            host::Engine::Instance().SendMessage(receiverName, method, text);
        };
        // The reader threads only hand their lines over: a log write on a worker waits for the
        // main thread, and the main thread joins the readers when the image is destroyed.
        MainThreadDispatcher::Initialize();
        events.LogDebug = [](const std::string& line) {
            PostToMainThread([line] { ImageLogger().Debug(line); });
        };
        events.LogError = [](const std::string& line) {
            PostToMainThread([line] { ImageLogger().Error(line); });
        };
        session_ = std::make_unique<BrowserSession>(port_, receiver != nullptr, std::move(events));
        try {
            session_->Start(isCache, isCache ? BrowserSession::TemporaryCachePath() : std::string(),
                            host::Application::PersistentDataPath());
        } catch (const std::exception& e) {
            ImageLogger().Error(e, std::span<const TextArg>());
            looping_ = false;
            co_return;
        }
    }
    while (looping_) {
        // Opening.
        while (!session_->ProcessIsReady()) {
            if (session_->HasExited()) {
                looping_ = false;
                co_return;
            }
            co_await host::NextFrame{};
        }
        session_->RefreshPageScript();
        if (auto request = SendCookies()) co_await Completed(request);
        if (auto request = SendAllowingUrls()) co_await Completed(request);
        if (requestedUrl_) {
            OrderedStringMap fields{{"url", *requestedUrl_}};
            for (auto& field : BrowserSession::BrowserInformationFields(
                     View(), headers_, BrowserSession::Settings().DefaultUserAgent)) {
                fields.push_back(std::move(field));
            }
            requestedUrl_.reset();
            co_await Completed(session_->Post("open", fields));
        }
        // Rendering, until a new page is asked for.
        while (looping_ && session_->ProcessIsReady() && !requestedUrl_) {
            session_->RefreshPageScript();
            if (auto request = SendCookies()) co_await Completed(request);
            if (auto request = SendAllowingUrls()) co_await Completed(request);
            auto render =
                session_->Post("render", BrowserSession::BrowserInformationFields(
                                             View(), headers_, BrowserSession::Settings().DefaultUserAgent));
            co_await Completed(render);
            if (render) {
                const auto result = BrowserSession::ApplyRenderResponse(render->Response(), *texture_);
                if (result.CanGoBack) CanGoBack = *result.CanGoBack;
                if (result.CanGoForward) CanGoForward = *result.CanGoForward;
                ++renders_;
            }
            co_await host::NextFrame{};
        }
    }
}

}  // namespace Pallex::Web
