// One headless browser child of the desktop web view and the loopback command protocol it
// speaks: command addresses and form fields, the status lines on its standard output and
// the lines of a render response. The settings shared by every desktop web view live here
// as process-wide values (written by ConfigWin32, read by the render loops, main thread).
#pragma once

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/platform/web/BrowserProcess.h"

namespace host {
class Texture2D;
}

namespace Pallex::Web {

// A string map that keeps its insertion order, as the JSON and form texts need.
using OrderedStringMap = std::vector<std::pair<std::string, std::string>>;

struct BrowserSettings {
    // Where the browser and its script are found: the application's install directory
    // (the running program's folder unless set), with this relative layout.
    static constexpr const char* BrowserRelativePath = "Assets/Plugins/x86/phantomjs/bin/phantomjs";
    static constexpr const char* ScriptRelativePath = "Assets/Plugins/x86/webview.win32";

    std::string InstallDirectory;
    std::string PhantomJSPath;
    std::string ScriptPath;
    std::string HostName = "127.0.0.1";
    int PortMin = 18080;
    int PortMax = 18100;
    // Insertion order, no repeats.
    std::vector<std::string> AllowingUrls;
    // Cookies waiting to be sent to the next browser that starts its render loop.
    std::vector<OrderedStringMap> Cookies;
    std::string DefaultUserAgent;
    std::optional<std::string> PluginScheme;
    std::optional<std::string> PluginScript;
    int CurrentPort = -1;
};

// The form fields every "open" and "render" command carries about the image.
struct BrowserView {
    bool ScaleToFit = false;
    float Width = 0;  // image rectangle, canvas units
    float Height = 0;
    float MouseX = 0;  // mouse position in the image, y growing downwards
    float MouseY = 0;
    float ScrollDx = 0;
    float ScrollDy = 0;
};

class BrowserSession {
public:
    static BrowserSettings& Settings();
    // The process's settings as at first use (install directory from the running program).
    static void ResetSettingsForTests();
    static void SetInstallDirectory(const std::string& directory);

    // The next port of the range: PortMin after PortMax (or before the first), else one more.
    static int NextPort();

    // This user's cache directory of the application ($XDG_CACHE_HOME, else ~/.cache, joined
    // with the application's identifier), made private (0700) before it is handed out: the page
    // cache must not sit in a folder that other users can predict and prepare. Raises
    // IOException when it cannot be made private (a link, another owner, no folder).
    static std::string TemporaryCachePath();

    // The header that carries a launch's command token; the child refuses commands without it.
    static constexpr const char* TokenHeader = "X-Webhost-Token";
    // The environment variable that hands the token to the child.
    static constexpr const char* TokenVariable = "WAMELO_WEBHOST_TOKEN";

    // The five argument texts as the browser's command line joins them with single spaces
    // (the second is empty without the cache).
    static std::vector<std::string> ArgumentTexts(bool isCache, const std::string& temporaryCachePath,
                                                  const std::string& persistentDataPath,
                                                  const std::string& scriptPath, const std::string& hostName,
                                                  int port);
    static std::string CommandLine(const std::vector<std::string>& texts);
    // The argument vector handed to the child: no shell reads it, so values are unquoted
    // and empty texts are left out.
    static std::vector<std::string> ArgumentVector(const std::vector<std::string>& texts);

    // JSON texts whose every item is a JSON string, escaped in full (backslash, quote and
    // control characters), so no value can change the shape of the document.
    static std::string JsonString(std::string_view text);
    template <class Map>
    static std::string Dictionary2JsonString(const Map& dictionary) {
        std::string json = "{";
        bool first = true;
        for (const auto& [key, value] : dictionary) {
            if (!first) json += ',';
            first = false;
            json += JsonString(TextOf(key));
            json += ':';
            json += JsonString(TextOf(value));
        }
        return json + "}";
    }
    template <class Collection>
    static std::string Enumerable2JsonString(const Collection& collection) {
        std::string json = "[";
        bool first = true;
        for (const auto& item : collection) {
            if (!first) json += ',';
            first = false;
            json += JsonString(TextOf(item));
        }
        return json + "]";
    }

    // Decimal text independent of the user's locale (shortest form that reads back).
    static std::string FloatText(float value);
    static std::string FormEncode(const OrderedStringMap& fields);
    static OrderedStringMap BrowserInformationFields(const BrowserView& view, const OrderedStringMap& headers,
                                                     const std::string& userAgent);

    // The page image and navigation flags that a render response carried.
    struct RenderResult {
        bool HasImage = false;
        bool ImageLoaded = false;
        std::optional<bool> CanGoBack;
        std::optional<bool> CanGoForward;
    };
    // Applies the response to the texture; lines without ":" and unknown prefixes are skipped.
    static RenderResult ApplyRenderResponse(const std::string& response, host::Texture2D& texture);

    // What a status line of the browser asks for.
    struct StatusAction {
        enum class Kind { Ready, Log, Message, Finished } What = Kind::Log;
        std::string Method;  // receiver method for Message and Finished
        std::string Text;    // the message, URL or line to log
    };
    static StatusAction ParseStatusLine(std::string line, bool hasReceiver,
                                        const std::optional<std::string>& scheme);

    // --- one browser -----------------------------------------------------------------

    struct Events {
        // A receiver method and its text, on a reader thread; hand it to the main thread.
        std::function<void(const std::string& method, const std::string& text)> Deliver;
        std::function<void(const std::string& line)> LogDebug;
        std::function<void(const std::string& line)> LogError;
    };

    // A command sent to the browser; the response text is empty when the request failed.
    class Request {
    public:
        bool IsDone() const noexcept { return done_.load(); }
        const std::string& Response() const noexcept { return response_; }
        // Blocks at most timeoutMs; true when done.
        bool Wait(int timeoutMs);

    private:
        friend class BrowserSession;
        std::atomic<bool> done_{false};
        std::string response_;
        std::mutex mutex_;
        std::condition_variable signal_;
    };

    BrowserSession(int port, bool hasReceiver, Events events);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    int Port() const noexcept { return port_; }
    bool ProcessIsReady() const noexcept { return ready_.load(); }
    bool IsStarted() const noexcept { return process_ != nullptr; }
    bool HasExited() const noexcept { return process_ && process_->HasExited(); }
    BrowserProcess* Process() noexcept { return process_.get(); }
    // What the process was started with (for the log and for tests).
    const std::string& StartedCommandLine() const noexcept { return commandLine_; }

    // Starts the browser; raises IOException when it cannot be started.
    void Start(bool isCache, const std::string& temporaryCachePath, const std::string& persistentDataPath);
    // Kills the browser if it still runs.
    void Stop();

    // "http://host:port/action".
    std::string GetPhantomJSActionURL(const std::string& action) const;
    // Queues a command (commands go out one at a time, in order, on the session's sender
    // thread). A command for a browser that is not ready is dropped: the answer is none.
    std::shared_ptr<Request> Post(const std::string& action, const OrderedStringMap& fields);
    std::shared_ptr<Request> Get(const std::string& action);

    // Takes the page scheme and script from the settings (main thread); the reader thread
    // uses the copy taken last. Start takes one too.
    void RefreshPageScript();

    void HandleOutputLine(const std::string& line);

private:
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            return FloatText(static_cast<float>(value));
        } else {
            static_assert(std::is_integral_v<T>, "a text form is needed");
            return std::to_string(value);
        }
    }

    std::shared_ptr<Request> Queue(std::string method, const std::string& action,
                                   std::optional<std::string> body);
    void SendLoop();

    const int port_;
    const bool hasReceiver_;
    Events events_;
    std::atomic<bool> ready_{false};
    std::string commandLine_;
    // Fresh for each start; written before the child exists, read when commands are queued.
    std::string token_;
    std::mutex scriptMutex_;
    std::optional<std::string> scheme_;
    std::optional<std::string> script_;
    std::unique_ptr<BrowserProcess> process_;

    struct Pending {
        std::string method;
        std::string url;
        std::optional<std::string> body;
        std::string token;
        std::shared_ptr<Request> request;
    };
    std::mutex queueMutex_;
    std::condition_variable queueSignal_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::thread sender_;
};

}  // namespace Pallex::Web
