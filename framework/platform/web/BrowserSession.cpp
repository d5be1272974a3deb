/*
 * Runs a browser as a child process and drives it with HTTP commands on the session's port. Start
 * launches it with a fresh token, and its output lines are parsed into log entries, page events
 * and the ready signal that opens the command queue. One sender thread takes the queued commands
 * in order and completes a Request for each, on which the caller can wait. Log and page events are
 * raised on the child process's own threads, not on the thread that called Start. The settings are
 * shared by all sessions.
 */
#include "framework/platform/web/BrowserSession.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/core/Exceptions.h"
#include "framework/core/UriHelper.h"
#include "host/engine/Application.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"
#include "host/net/HttpTransport.h"

namespace Pallex::Web {

namespace {

// Commands go out one at a time, so a hanging one holds back those behind it for up to this long.
constexpr int kCommandTimeoutMs = 30000;

std::string ProgramDirectory() {
    // This link names the running executable; if it cannot be read, the working directory is used.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error).string();
    return program.parent_path().string();
}

// Both file paths are derived from the install directory, so changing that field alone would leave
// them pointing at the old place.
BrowserSettings FreshSettings() {
    BrowserSettings settings;
    settings.InstallDirectory = ProgramDirectory();
    settings.PhantomJSPath =
        (std::filesystem::path(settings.InstallDirectory) / BrowserSettings::BrowserRelativePath).string();
    settings.ScriptPath =
        (std::filesystem::path(settings.InstallDirectory) / BrowserSettings::ScriptRelativePath).string();
    return settings;
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n\f\v");
    // Text of nothing but white space becomes empty.
    if (begin == std::string::npos) return std::string();
    const auto end = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(begin, end - begin + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr shortens itself at the end of the text, so a text shorter than the prefix simply
    // compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// White space is dropped first, then the length must be a multiple of four; empty or malformed
// input gives no value.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    }
    if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" reports 3 bytes, and taking off the two
    // '=' leaves the single byte of "M".
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    bytes.resize(static_cast<std::size_t>(n) - padding);
    return bytes;
}

// 32 random bytes as hex: a command token nobody else can guess.
std::string NewToken() {
    std::array<unsigned char, 32> bytes{};
    // Only 1 means success; going on after a failure would give a token of zeros.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw IOException("No random bytes are available for the browser's command token.");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string token;
    // High half first, so 0xa3 becomes "a3" and the token has 64 characters.
    for (const unsigned char byte : bytes) {
        token += hex[byte >> 4];
        token += hex[byte & 0xf];
    }
    return token;
}

}  // namespace

// Picks the cache root from XDG_CACHE_HOME, then HOME, then the application's data path, skipping
// relative values. The folder named after the application inside it must be a real directory of
// the effective user with mode 0700, otherwise an IOException is raised.
std::string BrowserSession::TemporaryCachePath() {
    namespace fs = std::filesystem;
    fs::path root;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        root = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) {
        root = fs::path(home) / ".cache";
    } else {
        root = fs::path(host::Application::PersistentDataPath()) / "cache";
    }
    const fs::path path = root / host::Application::Identifier();
    std::error_code error;
    // The error is not looked at here, since the mkdir below fails and reports it if the root is
    // missing.
    fs::create_directories(root, error);
    // An existing entry is accepted for now; the checks that follow decide whether it can be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw IOException("The cache directory cannot be made: " + path.string() + ": " +
                          std::strerror(errno));
    }
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path is refused even when it leads
    // to a directory.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        throw IOException("The cache directory is not this user's own folder: " + path.string());
    }
    // A folder left with wider rights, such as 0755, is narrowed to 0700.
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        throw IOException("The cache directory cannot be made private: " + path.string());
    }
    return path.string();
}

BrowserSettings& BrowserSession::Settings() {
    static BrowserSettings settings = FreshSettings();
    return settings;
}

void BrowserSession::ResetSettingsForTests() { Settings() = FreshSettings(); }

void BrowserSession::SetInstallDirectory(const std::string& directory) {
    BrowserSettings& settings = Settings();
    // The two paths are rebuilt along with the directory, replacing any set by hand before.
    settings.InstallDirectory = directory;
    settings.PhantomJSPath =
        (std::filesystem::path(directory) / BrowserSettings::BrowserRelativePath).string();
    settings.ScriptPath = (std::filesystem::path(directory) / BrowserSettings::ScriptRelativePath).string();
}

// Counts through the range with both ends included: with limits 3 and 5 and a negative start it
// gives 3, 4, 5 and then 3 again. It does not test whether a port is free.
int BrowserSession::NextPort() {
    BrowserSettings& settings = Settings();
    if (settings.CurrentPort < 0 || settings.CurrentPort >= settings.PortMax) {
        settings.CurrentPort = settings.PortMin;
    } else {
        settings.CurrentPort += 1;
    }
    return settings.CurrentPort;
}

// Gives the arguments in their written form, with quotes around paths. CommandLine joins them into
// one text and ArgumentVector turns them into what the child receives.
std::vector<std::string> BrowserSession::ArgumentTexts(bool isCache, const std::string& temporaryCachePath,
                                                       const std::string& persistentDataPath,
                                                       const std::string& scriptPath,
                                                       const std::string& hostName, int port) {
    namespace fs = std::filesystem;
    std::vector<std::string> texts;
    texts.push_back(std::string("--disk-cache=") + (isCache ? "yes" : "no"));
    // Without a cache an empty text keeps this place, which shows as two spaces in the command
    // line and is dropped from the argument vector.
    texts.push_back(isCache
                        ? "--disk-cache-path=\"" + (fs::path(temporaryCachePath) / "WebCache").string() + "\""
                        : std::string());
    texts.push_back("--cookies-file=\"" + (fs::path(persistentDataPath) / "cookies.txt").string() + "\"");
    texts.push_back(scriptPath);
    texts.push_back("host=" + hostName + ":" + std::to_string(port));
    return texts;
}

std::string BrowserSession::CommandLine(const std::vector<std::string>& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += ' ';
        line += texts[i];
    }
    return line;
}

std::vector<std::string> BrowserSession::ArgumentVector(const std::vector<std::string>& texts) {
    std::vector<std::string> argv;
    for (const auto& text : texts) {
        if (text.empty()) continue;
        std::string value;
        value.reserve(text.size());
        for (const char c : text) {
            // No shell removes quotes for the child, so --cookies-file="/d/cookies.txt" must
            // become --cookies-file=/d/cookies.txt here.
            if (c != '"') value += c;
        }
        argv.push_back(std::move(value));
    }
    return argv;
}

std::string BrowserSession::JsonString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control character
        // below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\b':
                json += "\\b";
                break;
            case '\f':
                json += "\\f";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    json += "\\u00";
                    json += hex[byte >> 4];
                    json += hex[byte & 0xf];
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

std::string BrowserSession::FloatText(float value) {
    char buffer[64];
    // Gives the shortest text that reads back as the same float, with a point in any locale:
    // 0.3125 stays "0.3125". No terminator is written, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string BrowserSession::FormEncode(const OrderedStringMap& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        // Name and value are escaped separately, which leaves the '=' and '&' added here as the
        // only plain separators.
        body += UriHelper::Escape(name);
        body += '=';
        body += UriHelper::Escape(value);
    }
    return body;
}

OrderedStringMap BrowserSession::BrowserInformationFields(const BrowserView& view,
                                                          const OrderedStringMap& headers,
                                                          const std::string& userAgent) {
    const int width = static_cast<int>(view.Width);
    const int height = static_cast<int>(view.Height);
    // A width of 640 gives scale 0.5, so a 640 by 960 view reports a viewport of 320 by 480. Zero
    // width keeps scale 1 and avoids the division.
    const float scale = view.ScaleToFit && width != 0 ? 320.0f / static_cast<float>(width) : 1.0f;
    // The mouse position is rounded down rather than cut off, so -0.5 becomes -1 and not 0.
    return OrderedStringMap{
        {"scale", FloatText(scale)},
        {"viewportwidth", std::to_string(static_cast<int>(scale * static_cast<float>(width)))},
        {"viewportheight", std::to_string(static_cast<int>(scale * static_cast<float>(height)))},
        {"width", std::to_string(width)},
        {"height", std::to_string(height)},
        {"headers", Dictionary2JsonString(headers)},
        {"useragent", userAgent},
        {"mousex", std::to_string(static_cast<long long>(std::floor(view.MouseX)))},
        {"mousey", std::to_string(static_cast<long long>(std::floor(view.MouseY)))},
        {"scrolldx", FloatText(view.ScrollDx)},
        {"scrolldy", FloatText(view.ScrollDy)},
    };
}

// Reads "name:value" lines and skips unknown names and lines without a colon. When a name is
// repeated, the last value for the back and forward flags counts.
BrowserSession::RenderResult BrowserSession::ApplyRenderResponse(const std::string& response,
                                                                 host::Texture2D& texture) {
    RenderResult result;
    std::size_t start = 0;
    while (start < response.size()) {
        std::size_t end = response.find("\r\n", start);
        if (end == std::string::npos) end = response.size();
        const std::string line = response.substr(start, end - start);
        // After a last line without a line end this lies past the text and ends the loop.
        start = end + 2;
        if (line.empty()) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string prefix = line.substr(0, colon + 1);
        const std::string rest = line.substr(colon + 1);
        if (prefix == "image:") {
            result.HasImage = true;
            // If decoding fails, HasImage is set but the texture is left alone, so the two flags
            // have to be read separately.
            if (const auto bytes = DecodeBase64(rest)) {
                result.ImageLoaded = host::ImageConversion::LoadImage(texture, *bytes);
            }
        } else if (prefix == "cangoback:") {
            // The comparison is exact, so "cangoback: yes" with a space counts as no.
            result.CanGoBack = rest == "yes";
        } else if (prefix == "cangoforward:") {
            result.CanGoForward = rest == "yes";
        }
    }
    return result;
}

// Sorts one output line into an action. The ready line counts even without a receiver, while page
// events need one; a line that matches nothing keeps its whole trimmed text.
BrowserSession::StatusAction BrowserSession::ParseStatusLine(std::string line, bool hasReceiver,
                                                             const std::optional<std::string>& scheme) {
    line = Trim(line);
    StatusAction action;
    action.Text = line;
    if (line == "service: isReady") {
        action.What = StatusAction::Kind::Ready;
        return action;
    }
    if (!hasReceiver) return action;
    // Changes the action only on a match, so the prefixes can be tried one after another.
    const auto tagged = [&](std::string_view prefix, const char* method, StatusAction::Kind kind) {
        if (!StartsWith(line, prefix)) return false;
        action.What = kind;
        action.Method = method;
        action.Text = line.substr(prefix.size());
        return true;
    };
    if (scheme && !scheme->empty() && StartsWith(line, "alert: " + *scheme)) {
        action.What = StatusAction::Kind::Message;
        action.Method = "HandleReceiveMessage";
        // The 7 is the length of "alert: ". With scheme "abc:", the line "alert: abc:go%20on"
        // loses 11 characters and "go%20on" is unescaped.
        action.Text = UriHelper::Unescape(line.substr(7 + scheme->size()));
        return action;
    }
    if (tagged("started: ", "HandleStartLoad", StatusAction::Kind::Message)) return action;
    if (tagged("finished: ", "HandleSuccessLoad", StatusAction::Kind::Finished)) return action;
    if (tagged("failed: ", "HandleFailureLoad", StatusAction::Kind::Message)) return action;
    return action;
}

// Returns false on a timeout; the request itself goes on and can be waited for again.
bool BrowserSession::Request::Wait(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return signal_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return done_.load(); });
}

BrowserSession::BrowserSession(int port, bool hasReceiver, Events events)
    : port_(port), hasReceiver_(hasReceiver), events_(std::move(events)) {
    // Started in the body, when the other members are already built, and sleeps until a command is
    // queued.
    sender_ = std::thread([this] { SendLoop(); });
}

BrowserSession::~BrowserSession() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the queue's lock, so the sender cannot miss it between checking its condition
        // and going to sleep.
        stopping_ = true;
    }
    queueSignal_.notify_all();
    // The browser goes first, so a command in flight ends at once.
    Stop();
    sender_.join();
    // Ends the process threads while the events and locks that their callbacks use still exist.
    process_.reset();
}

void BrowserSession::Start(bool isCache, const std::string& temporaryCachePath,
                           const std::string& persistentDataPath) {
    const BrowserSettings& settings = Settings();
    // Script and token must be in place before the process starts, since its first output lines
    // may already need them.
    RefreshPageScript();
    const auto texts = ArgumentTexts(isCache, temporaryCachePath, persistentDataPath, settings.ScriptPath,
                                     settings.HostName, port_);
    commandLine_ = CommandLine(texts);
    token_ = NewToken();
    BrowserProcess::Callbacks callbacks;
    callbacks.OnOutputLine = [this](const std::string& line) { HandleOutputLine(line); };
    callbacks.OnErrorLine = [this](const std::string& line) {
        if (events_.LogError) events_.LogError("<color=#caa691>PhantomJS(stderr):</color> " + line);
    };
    callbacks.OnExited = [this] {
        if (events_.LogDebug) events_.LogDebug("<color=#2b59c3>PhantomJS:</color> Exited");
    };
    // The token travels in the child's environment, which keeps it out of the argument list and
    // the stored command line. A failed start raises IOException from here.
    process_ =
        std::make_unique<BrowserProcess>(settings.PhantomJSPath, ArgumentVector(texts), std::move(callbacks),
                                         std::vector<std::string>{std::string(TokenVariable) + "=" + token_});
}

// Only sends the kill and does not wait for the end; before Start it does nothing.
void BrowserSession::Stop() {
    if (process_ && !process_->HasExited()) process_->Kill();
}

// Copies the shared settings for the output thread. A later change to them reaches a running
// session only through another call.
void BrowserSession::RefreshPageScript() {
    const BrowserSettings& settings = Settings();
    std::lock_guard lock(scriptMutex_);
    scheme_ = settings.PluginScheme;
    script_ = settings.PluginScript;
}

std::string BrowserSession::GetPhantomJSActionURL(const std::string& action) const {
    return "http://" + Settings().HostName + ":" + std::to_string(port_) + "/" + action;
}

std::shared_ptr<BrowserSession::Request> BrowserSession::Post(const std::string& action,
                                                              const OrderedStringMap& fields) {
    return Queue("POST", action, FormEncode(fields));
}

std::shared_ptr<BrowserSession::Request> BrowserSession::Get(const std::string& action) {
    return Queue("GET", action, std::nullopt);
}

std::shared_ptr<BrowserSession::Request> BrowserSession::Queue(std::string method, const std::string& action,
                                                               std::optional<std::string> body) {
    // Before the ready line there is no request at all, so callers must check for null before
    // waiting.
    if (!ready_) return nullptr;
    auto request = std::make_shared<Request>();
    {
        std::lock_guard lock(queueMutex_);
        // The queue shares ownership of the request, so a caller may drop its pointer without
        // disturbing the sender.
        queue_.push_back(
            Pending{std::move(method), GetPhantomJSActionURL(action), std::move(body), token_, request});
    }
    queueSignal_.notify_one();
    return request;
}

void BrowserSession::SendLoop() {
    host::net::HttpTransport transport;
    while (true) {
        Pending pending;
        {
            std::unique_lock lock(queueMutex_);
            queueSignal_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Leaves only when the queue is empty. On stopping, the remaining commands are taken
            // without being sent and completed with an empty answer, which releases their waiters.
            if (queue_.empty()) return;
            pending = std::move(queue_.front());
            queue_.pop_front();
        }
        std::string response;
        // The lock is held just for this look, so that commands can be queued while one is being
        // sent.
        const bool stopping = [&] {
            std::lock_guard lock(queueMutex_);
            return stopping_;
        }();
        if (!stopping) {
            host::net::HttpRequest request;
            request.Method = pending.method;
            request.Url = pending.url;
            request.Body = pending.body;
            if (pending.body) request.ContentType = "application/x-www-form-urlencoded";
            request.Headers.push_back({TokenHeader, pending.token});
            request.Timeout = std::chrono::milliseconds(kCommandTimeoutMs);
            try {
                // Gives the transport a way to ask whether the session is stopping while the
                // command is under way.
                const auto answer = transport.Send(request, [this] {
                    std::lock_guard lock(queueMutex_);
                    return stopping_;
                });
                // Other status codes leave the answer empty, so an empty answer alone does not
                // tell a failure from an empty body.
                if (answer.StatusCode >= 200 && answer.StatusCode < 300) response = answer.Body;
            } catch (const std::exception&) {
                // A failed command leaves an empty answer; the caller carries on.
            }
        }
        {
            // The answer is stored before done_, and both under the request's lock, so a waiter
            // that wakes finds it complete.
            std::lock_guard lock(pending.request->mutex_);
            pending.request->response_ = std::move(response);
            pending.request->done_ = true;
        }
        pending.request->signal_.notify_all();
    }
}

void BrowserSession::HandleOutputLine(const std::string& line) {
    std::optional<std::string> scheme;
    std::optional<std::string> script;
    {
        // Copied out so that the lock is free again while the event handlers run.
        std::lock_guard lock(scriptMutex_);
        scheme = scheme_;
        script = script_;
    }
    const StatusAction action = ParseStatusLine(line, hasReceiver_, scheme);
    switch (action.What) {
        case StatusAction::Kind::Ready:
            // From here on Post and Get accept commands.
            ready_ = true;
            break;
        case StatusAction::Kind::Log:
            if (events_.LogDebug)
                events_.LogDebug("<color=#ffeecf>PhantomJS(stdout):</color> " + action.Text);
            break;
        case StatusAction::Kind::Message:
            if (events_.Deliver) events_.Deliver(action.Method, action.Text);
            break;
        case StatusAction::Kind::Finished:
            if (events_.Deliver) events_.Deliver(action.Method, action.Text);
            // Runs the page script after the receiver has heard of the finished load. The request
            // is not waited for, which keeps this thread reading output.
            if (script) Post("evaluatejs", OrderedStringMap{{"js", *script}});
            break;
    }
}

}  // namespace Pallex::Web
