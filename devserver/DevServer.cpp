/*
 * Runs an HTTP server on the loopback address that answers the game's API, its master data, web
 * pages, movie descriptions and assets. Start prepares the directory, settings, catalogue and
 * database, binds the port and gives the listen loop its own thread; Stop takes these down in an
 * order that leaves no worker waiting. Requests pass through Serve, which turns exceptions into
 * error answers and logs the outcome, into Answer, which checks signature, maintenance, version
 * and session before anything runs. The controls are shared with the worker threads and can
 * replace, delay, hold or drop an answer on the way.
 */
#include "devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "devserver/Crypto.h"
#include "devserver/GuardedHttpServer.h"
#include "devserver/ServerCore.h"
#include "devserver/WebPages.h"
#include "devserver/sample/SampleMovie.h"
#include "host/engine/Clock.h"
#include "host/prefs/Preferences.h"
#include "host/settings/Settings.h"

namespace devserver {

using detail::Core;
using detail::Exchange;
using detail::HttpFailure;

namespace {

// ShutDownAcceptedConnections compares against INADDR_LOOPBACK, so the two must change together.
constexpr const char* kLoopback = "127.0.0.1";
// The movie host's base: descriptions of the opening movie, unsigned like the assets.
constexpr const char* kMoviePrefix = "/movie/";
constexpr const char* kStorePublicKeySetting = "WAMELO_STORE_PUBLIC_KEY";
constexpr const char* kSampleSupportMail = "support@wamelo.example";
// Well above the largest request the game sends (a store receipt of a few kilobytes).
constexpr int kPayloadLimit = 1024 * 1024;

// A missing or empty setting gives the fallback. Otherwise the whole text must be a number that is
// not negative and fits an int: "12" passes, while "12x", " 12" and "-1" throw, which ends Start.
int IntSetting(const char* name, int fallback) {
    const auto text = host::Settings::Get(name);
    if (!text || text->empty()) return fallback;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || ptr != text->data() + text->size() || value < 0)
        throw host::SettingsError(std::string(name) + " is not a whole number");
    return value;
}

// The payment rules from the settings in use; every one has its default.
detail::PaymentRules PaymentRulesFromSettings() {
    // The struct's own defaults serve as the fallbacks, so an unset setting leaves its field
    // unchanged.
    detail::PaymentRules rules;
    rules.PossessionCap = IntSetting("WAMELO_COIN_POSSESSION_CAP", rules.PossessionCap);
    rules.YoungAge = IntSetting("WAMELO_MINOR_YOUNG_AGE", rules.YoungAge);
    rules.AdultAge = IntSetting("WAMELO_ADULT_AGE", rules.AdultAge);
    rules.YoungLimit = IntSetting("WAMELO_MINOR_YOUNG_LIMIT", rules.YoungLimit);
    rules.TeenLimit = IntSetting("WAMELO_MINOR_TEEN_LIMIT", rules.TeenLimit);
    if (auto package = host::Settings::Get("WAMELO_ANDROID_PACKAGE"); package && !package->empty())
        rules.PackageName = *package;
    return rules;
}

// The value of `name` in a settings file; none when the file or the line is missing.
std::optional<std::string> FileSetting(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    // The "=" belongs to the comparison, so a longer name with the same beginning does not match.
    // The first matching line wins. A file that cannot be opened fails the first read and gives
    // none.
    while (std::getline(in, line))
        if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    return std::nullopt;
}
// Without "=", spaces or line breaks, so a secret drawn from it fits a name=value line as it is.
constexpr const char* kSecretAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kAdKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";

// A missing header and an empty one look the same here. Where the difference counts, as for the
// signature, Answer asks has_header itself.
std::string HeaderOr(const httplib::Request& request, const char* name) {
    return request.has_header(name) ? request.get_header_value(name) : std::string();
}

std::string HostWithoutPort(std::string host) {
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        return close == std::string::npos ? host : host.substr(0, close + 1);
    }
    const auto colon = host.find(':');
    return colon == std::string::npos ? host : host.substr(0, colon);
}

// Taken from the target as sent and not from the parsed parameters, because the signature check
// needs the query before any decoding: "/a?b=%20" gives "b=%20".
std::string RawQuery(const httplib::Request& request) {
    const auto mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

// Dotted numeric versions, compared part by part; a missing part counts as 0.
int CompareVersions(std::string_view a, std::string_view b) {
    // Cuts the first part off its argument and returns its number; a part that does not begin with
    // a digit leaves the value at 0. Parts compare as numbers, so "1.10" is above "1.9", and "1.2"
    // equals "1.2.0" because the emptied text goes on giving 0.
    auto next = [](std::string_view& text) {
        long value = 0;
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::from_chars(part.data(), part.data() + part.size(), value);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        return value;
    };
    while (!a.empty() || !b.empty()) {
        const long x = next(a);
        const long y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Kept-alive connections would hold a worker (and so Stop) until their idle time-out: every
// socket of this process whose local end is the server's port is an accepted connection,
// and shutting it down ends its worker's wait at once.
void ShutDownAcceptedConnections(int port) {
    // The error_code overloads keep an unreadable directory from throwing, which matters because
    // the destructor gets here through Stop.
    std::error_code error;
    std::filesystem::directory_iterator it("/proc/self/fd", error), end;
    for (; !error && it != end; it.increment(error)) {
        int fd = -1;
        const std::string name = it->path().filename().string();
        const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (ec != std::errc() || ptr != name.data() + name.size()) continue;
        sockaddr_in local{};
        socklen_t size = sizeof local;
        // The listing holds every open descriptor, files and pipes included; getsockname fails for
        // those that are not sockets, and they are passed over.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET)
            continue;
        // Port and address arrive in network byte order, hence the conversions. The match is shut
        // down and not closed, since its worker still owns the descriptor and a closed number
        // could be given to something else.
        if (ntohs(local.sin_port) != port || local.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
        ::shutdown(fd, SHUT_RDWR);
    }
}

void MakePrivateDirectory(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Set on each start, so a directory that already existed with a wider mode is narrowed as
    // well.
    if (::chmod(dir.c_str(), 0700) != 0)
        throw std::runtime_error("devserver: cannot restrict " + dir.string());
}

}  // namespace

// The request handlers and the listen thread keep a reference to this object, so it must stay in
// place until Stop has joined the thread. The port and the paths keep their values after a stop.
struct DevServer::Impl {
    DevServerOptions options;
    Controls controls;
    Core core;
    detail::GuardedHttpServer http;
    std::thread thread;
    int port = 0;
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::vector<detail::Operation> operations;
    // Set at the end of Start and cleared at the end of Stop, without a lock, so calls to Start,
    // Stop and TrustStoreKey must not overlap.
    bool running = false;
    // The server answers on several threads, but each operation reads a player's record, changes
    // it and writes it back: two at once for one player would lose one's change. Operations run
    // one at a time; the planned delays and holds come before and still overlap.
    std::mutex operationMutex;

    // Called from the worker threads too, so a callback given in the options must bear several
    // calls at once.
    void Log(const std::string& line) {
        if (options.Log)
            options.Log(line);
        else
            std::cerr << "devserver: " << line << '\n';
    }

    void Serve(const httplib::Request& request, httplib::Response& response);
    void Answer(const httplib::Request& request, httplib::Response& response, LoggedRequest& entry);
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

// Stop returns at once when the server is not running, so this also fits one that never started or
// was stopped before.
DevServer::~DevServer() { Stop(); }

std::filesystem::path DevServer::DefaultDataDir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("WAMELO_DEVSERVER_DIR"); dir && *dir) return dir;
    return host::Preferences::DefaultDataDirectory() / "devserver";
}

void DevServer::Start() {
    Impl& s = *impl_;
    if (s.running) throw std::logic_error("devserver: already started");
    s.dataDir = s.options.DataDir.empty() ? DefaultDataDir() : s.options.DataDir;
    MakePrivateDirectory(s.dataDir);
    s.settingsFile =
        s.options.SettingsFile.empty() ? s.dataDir / host::Settings::FileName : s.options.SettingsFile;
    // An existing file is left as it is, so the secrets stay the same from one start to the next.
    if (!std::filesystem::exists(s.settingsFile)) {
        // First start: fresh secrets, readable by the owner only.
        host::Settings::WriteFile(s.settingsFile,
                                  {{"WAMELO_PRE_SHARED_KEY", crypto::RandomText(7, kSecretAlphabet)},
                                   {"WAMELO_SHORT_TAG", crypto::RandomText(4, kSecretAlphabet)},
                                   {"WAMELO_LONG_TAG", crypto::RandomText(12, kSecretAlphabet)},
                                   // The advertising services' key and ids for a local run.
                                   {"WAMELO_AD_SDK_KEY", crypto::RandomText(86, kAdKeyAlphabet)},
                                   {"WAMELO_REWARDED_AD_UNIT_ID", crypto::RandomText(16, "0123456789abcdef")},
                                   {"WAMELO_ATTRIBUTION_DEV_KEY", crypto::RandomText(22, kSecretAlphabet)},
                                   // Where the other menu's "Contact us" mail goes: a sample desk.
                                   {"WAMELO_SUPPORT_MAIL", kSampleSupportMail}});
    }
    // The server's own settings file is read here and the process's file is put back, so that
    // a server started inside another program (tests, the player) leaves that program's
    // settings as they were.
    struct RestoreSettingsFile {
        // Remembered before UseFile switches files; the destructor brings it back if one of the
        // reads below throws.
        std::filesystem::path previous = host::Settings::FilePath();
        ~RestoreSettingsFile() { host::Settings::UseFile(previous); }
    } restore;
    host::Settings::UseFile(s.settingsFile);
    s.core.keys = ProtocolKeys::FromSettings();
    // The same rule as in IntSetting, but for 64 bits: the whole text must be a number, and 0 is
    // allowed. Unset or empty leaves the core's own window.
    if (auto window = host::Settings::Get("WAMELO_DEVSERVER_TIME_WINDOW"); window && !window->empty()) {
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(window->data(), window->data() + window->size(), value);
        if (ec != std::errc() || ptr != window->data() + window->size() || value < 0)
            throw host::SettingsError("WAMELO_DEVSERVER_TIME_WINDOW is not a number of seconds");
        s.core.window = value;
    }
    s.core.payment = PaymentRulesFromSettings();
    s.http.SetPayloadLimit(
        static_cast<std::size_t>(IntSetting("WAMELO_DEVSERVER_PAYLOAD_LIMIT", kPayloadLimit)));
    s.core.SetStorePublicKey(host::Settings::Get(kStorePublicKeySetting).value_or(""));
    const std::string prefix =
        host::Settings::Get("WAMELO_ASSET_LOCALHOST_PREFIX").value_or("http://localhost");
    // Put back as soon as the last of the server's settings is read, so the catalogue and the
    // store are set up under the caller's file. The destructor later sets the same path again,
    // which changes nothing.
    host::Settings::UseFile(restore.previous);
    // The sample's dates count from the server's own day, whenever it was generated.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    if (s.options.CatalogDir.empty()) {
        s.core.catalogue = sample::Generate(prefix, now);
    } else {
        s.core.catalogue = sample::ReadFrom(s.options.CatalogDir);
        sample::Redate(s.core.catalogue, now);
    }

    const std::filesystem::path dbFile = s.dataDir / "devserver.db";
    {
        // Created owner-only before SQLite opens it; the side files follow the main file's mode.
        const int fd = ::open(dbFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The mode given to open counts only for a file it creates; the fchmod after this check
        // gives an existing file the same mode.
        if (fd < 0) throw std::runtime_error("devserver: cannot create " + dbFile.string());
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    s.core.store = std::make_unique<Store>(dbFile);
    s.core.controls = &s.controls;
    // The controls only borrow the store, which the core owns. Wherever the store is reset, here
    // in Start and in Stop, the controls are detached first, so they are not left with a pointer
    // to a destroyed store.
    s.controls.Attach(s.core.store.get());
    // Filled before the loop runs and then left alone: Answer keeps a pointer to an element while
    // it works, and a change to the vector would invalidate it.
    s.operations = detail::Operations();

    s.http.set_tcp_nodelay(true);
    auto handler = [&s](const httplib::Request& request, httplib::Response& response) {
        s.Serve(request, response);
    };
    // These patterns match any path; Answer does the routing, so unknown paths get its JSON 404.
    s.http.Get(".*", handler);
    s.http.Post(".*", handler);
    s.http.Put(".*", handler);
    s.http.Delete(".*", handler);

    // One listener per port: the library's default (SO_REUSEPORT) would let a second server
    // bind this port too and take part of this one's traffic.
    s.http.set_socket_options([](socket_t sock) {
        // Lets a restarted server bind its port again while old connections are still in
        // TIME_WAIT.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (s.options.Port < 0 || s.options.Port > 65535) {
        s.controls.Attach(nullptr);
        s.core.store.reset();
        throw std::invalid_argument("devserver: no port " + std::to_string(s.options.Port) + " (0 to 65535)");
    }
    // Cleared so that an error left by an earlier call is not reported as the reason for a failed
    // bind.
    errno = 0;
    if (s.options.Port == 0) {
        // The system picks a free port here. Both branches leave a positive port on success and -1
        // on failure, which the check below relies on.
        s.port = s.http.bind_to_any_port(kLoopback);
    } else {
        s.port = s.http.bind_to_port(kLoopback, s.options.Port) ? s.options.Port : -1;
    }
    if (s.port <= 0) {
        // Read before the cleanup, whose own calls may change errno.
        const int why = errno;
        s.controls.Attach(nullptr);
        s.core.store.reset();
        std::string where = kLoopback;
        if (s.options.Port != 0) where += ":" + std::to_string(s.options.Port);
        throw std::runtime_error("devserver: cannot listen on " + where +
                                 (why != 0 ? std::string(": ") + std::strerror(why) : std::string()));
    }
    // Shared with the loop's thread, which sets it when the loop ends, long after Start returned.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    s.thread = std::thread([&s, ended] {
        s.http.listen_after_bind();
        *ended = true;
    });
    // A stop before the loop runs would be lost, and the join would then wait for ever.
    while (!s.http.is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop may return before it was ever seen running; the flag ends the wait above in that
    // case, and the thread must be joined before the exception leaves.
    if (*ended) {
        s.thread.join();
        s.controls.Attach(nullptr);
        s.core.store.reset();
        throw std::runtime_error("devserver: the server loop did not start");
    }
    s.running = true;
    // Written only once the loop runs, so whoever finds a port in the file can connect to it. With
    // port 0 this is how another process can learn the number.
    if (!s.options.PortFile.empty()) {
        std::ofstream out(s.options.PortFile, std::ios::trunc);
        out << s.port << '\n';
    }
    s.Log("listening on " + BaseUrl());
}

// The order matters. Held answers are let go first, because a worker waiting in WaitHeld would
// keep the loop's thread from ending; then the listener stops and idle connections are shut down,
// and only then does the join wait. The store goes last, when no worker can use it any more. A
// planned delay in progress sleeps to its end and holds up the join.
void DevServer::Stop() {
    Impl& s = *impl_;
    if (!s.running) return;
    s.controls.StopWaiting();
    s.http.stop();
    ShutDownAcceptedConnections(s.port);
    if (s.thread.joinable()) s.thread.join();
    s.controls.Attach(nullptr);
    s.core.store.reset();
    s.running = false;
}

// 0 before the first Start, -1 after a failed bind, and still the last port after a stop.
int DevServer::Port() const { return impl_->port; }
std::string DevServer::BaseUrl() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(impl_->port);
}
std::string DevServer::WebBaseUrl() const { return BaseUrl() + "/web"; }
// The review and movie bases end in a slash and the web base does not, so callers append paths to
// them differently.
std::string DevServer::ReviewBaseUrl() const { return BaseUrl() + "/review/"; }
std::string DevServer::MovieBaseUrl() const { return BaseUrl() + kMoviePrefix; }
std::filesystem::path DevServer::DataDir() const { return impl_->dataDir; }
std::filesystem::path DevServer::SettingsFile() const { return impl_->settingsFile; }
Controls& DevServer::Control() { return impl_->controls; }

std::string DevServer::TrustStoreKey(const std::string& publicKey) {
    Impl& s = *impl_;
    if (!s.running) throw std::logic_error("devserver: not started");
    // A line break would end the entry early and turn the rest of the key into a line of its own
    // in the settings file.
    if (publicKey.empty() || publicKey.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("devserver: a store key is one line of base64");
    // The first key stays: if the file holds A, a call with B puts A in use and returns A, so the
    // caller can tell which key counts. A new key is appended, which keeps the other settings, and
    // the next Start reads it from there.
    auto kept = FileSetting(s.settingsFile, kStorePublicKeySetting);
    if (!kept) {
        std::ofstream out(s.settingsFile, std::ios::app);
        out << kStorePublicKeySetting << "=" << publicKey << "\n";
        if (!out) throw std::runtime_error("devserver: cannot write " + s.settingsFile.string());
        kept = publicKey;
    }
    s.core.SetStorePublicKey(*kept);
    return *kept;
}

void DevServer::Impl::Serve(const httplib::Request& request, httplib::Response& response) {
    LoggedRequest entry;
    entry.Method = request.method;
    entry.Path = request.path;
    entry.Body = request.body;
    // Names only: the values, session tokens and signatures among them, stay out of the log.
    for (const auto& [name, value] : request.headers) entry.HeaderNames.push_back(name);
    entry.Verdict = "unsigned";
    try {
        Answer(request, response, entry);
    } catch (const HttpFailure& failure) {
        // A refusal that Answer meant, with its own status and body. Any other exception becomes a
        // 500 whose text goes to the log and not to the client.
        response.status = failure.Status;
        response.set_content(failure.Body, "application/json");
    } catch (const std::exception& e) {
        Log(std::string("internal error: ") + e.what());
        response.status = 500;
        response.set_content(detail::ErrorBody(500, "internal error"), "application/json");
    }
    // A connection that a plan drops is logged with the status set before the drop, since the
    // library sends the body only after the handler returns.
    entry.Status = response.status;
    Log(entry.Method + " " + entry.Path + " " + std::to_string(entry.Status));
    controls.Log(std::move(entry));
}

void DevServer::Impl::Answer(const httplib::Request& request, httplib::Response& response,
                             LoggedRequest& entry) {
    const std::string& path = request.path;
    const std::string base = std::string("http://") + kLoopback + ":" + std::to_string(port);

    // Pages, the asset catalog and bundles carry no signature.
    if (request.method == "GET") {
        // None for a path that is not a page, and the request goes on to the next kind.
        if (auto page = RenderPage(path, HeaderOr(request, "X-Zell-Locale-Id"))) {
            response.status = 200;
            response.set_content(*page, "text/html; charset=utf-8");
            return;
        }
        if (path.compare(0, std::char_traits<char>::length(kMoviePrefix), kMoviePrefix) == 0) {
            const auto movie =
                sample::MovieDescriptionAt(path.substr(std::char_traits<char>::length(kMoviePrefix)));
            if (!movie) throw HttpFailure{404, detail::ErrorBody(404, "not found")};
            response.status = 200;
            response.set_content(*movie, "application/json");
            return;
        }
        const std::string assetsPrefix = "/assets/";
        if (path.compare(0, assetsPrefix.size(), assetsPrefix) == 0) {
            // Looked up by name in the generated list; nothing here touches the file system.
            const auto it = core.catalogue.Assets.find(path.substr(assetsPrefix.size()));
            if (it == core.catalogue.Assets.end())
                throw HttpFailure{404, detail::ErrorBody(404, "not found")};
            // The length test comes first because size() - 5 would wrap around for a shorter name,
            // and compare would throw. A name that is only ".json" does not count as JSON.
            const bool json =
                it->first.size() > 5 && it->first.compare(it->first.size() - 5, 5, ".json") == 0;
            response.status = 200;
            response.set_content(it->second, json ? "application/json" : "application/octet-stream");
            return;
        }
    }

    const std::string masterPrefix = "/master_data/";
    const bool isMasterData =
        request.method == "GET" && path.compare(0, masterPrefix.size(), masterPrefix) == 0;
    // Stays null for master data and for nothing else once the 404 below is passed; the later
    // tests of operation rely on this.
    const detail::Operation* operation = nullptr;
    if (!isMasterData) {
        for (const auto& op : operations)
            if (op.Path == path && op.Method == request.method) operation = &op;
        // Refused before the signature is looked at, so the log keeps the verdict "unsigned" for
        // unknown paths.
        if (!operation) throw HttpFailure{404, detail::ErrorBody(404, "not found")};
    }

    // Every API operation and the master data download are signed.
    SignedParts parts;
    // Whatever is not a GET is checked as a POST, PUT and DELETE included.
    parts.Method = request.method == "GET" ? "GET" : "POST";
    parts.Host = HostWithoutPort(HeaderOr(request, "Host"));
    parts.Path = request.path;
    parts.Query = RawQuery(request);
    parts.Timestamp = HeaderOr(request, "X-Zell-Timestamp");
    parts.Version = HeaderOr(request, "X-Zell-Version");
    parts.Body = request.body;
    // Kept optional so that the check can tell a missing signature from an empty one.
    std::optional<std::string> signature;
    if (request.has_header("X-Zell-Signature")) signature = request.get_header_value("X-Zell-Signature");
    // Read once: the signature check, the operation and the answer's timestamp all work from the
    // same second.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    const SignatureVerdict verdict = VerifySignature(core.keys, parts, signature, now, core.window);
    // Noted before the throw, so the log tells the causes apart while the client gets one message
    // for all of them.
    entry.Verdict = std::string(VerdictName(verdict));
    if (verdict != SignatureVerdict::Valid)
        throw HttpFailure{400, detail::ErrorBody(400, "bad request signature")};

    // The status answers even during maintenance and to clients that are too old. Maintenance is
    // tested first, so when both apply the client gets code 1.
    const bool isStatus = operation && operation->Path == "/metadata/status";
    if (!isStatus) {
        if (auto notice = controls.Maintenance()) {
            std::string body = "{\"code\":1,\"message\":" + detail::JsonString(notice->Message) +
                               ",\"message_en\":" + detail::JsonString(notice->MessageEn) +
                               ",\"message_tw\":" + detail::JsonString(notice->MessageTw) + "}";
            throw HttpFailure{503, body};
        }
        // With a minimum of "1.2.3", version "1.2" is refused, since its missing part counts as 0;
        // so is a request without a version header.
        const std::string minimum = controls.MinimumVersion();
        if (!minimum.empty() && CompareVersions(parts.Version, minimum) < 0)
            throw HttpFailure{
                503,
                "{\"code\":2,\"message\":\"このバージョンはご利用いただけません。\",\"message_en\":"
                "\"This version is no longer supported.\",\"message_tw\":\"此版本已無法使用。\"}"};
    }

    Exchange exchange;
    exchange.Method = request.method;
    exchange.Path = path;
    exchange.Body = request.body;
    for (const auto& [name, value] : request.params) exchange.Params.emplace(name, value);
    exchange.Now = now;
    exchange.BaseUrl = base;

    if (operation && operation->Authorized) {
        std::optional<std::string> player;
        if (request.has_header("X-Zell-Authorization"))
            player = core.SessionPlayer(request.get_header_value("X-Zell-Authorization"));
        if (!player) throw HttpFailure{401, detail::ErrorBody(401, "no valid session")};
        exchange.PlayerId = *player;
    }

    // Asked for only after the checks above, so a refused request never reaches the path's plan.
    Controls::Plan plan = controls.TakePlan(path);
    if (!plan.DropBefore) {
        if (plan.Delay.count() > 0) std::this_thread::sleep_for(plan.Delay);
        // An answer still held when it is dropped, or when the server stops, never goes out.
        if (plan.Hold && !controls.WaitHeld()) plan.DropBefore = true;
    }
    if (plan.DropBefore) {
        // Closed before the operation runs: nothing of the request takes effect.
        response.status = 200;
        // One byte is promised and the provider declines to send it, which makes the library close
        // the connection. An empty body would have been a complete answer.
        response.set_content_provider(1, "application/octet-stream",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }

    std::string json;
    // A whole canned answer or a canned result code replaces the operation, which then does not
    // run. A result code for master data, or for an operation without WithCode, falls through to
    // the usual answer.
    if (plan.Canned && !plan.Canned->ResultCode) {
        response.status = plan.Canned->Status;
        json = plan.Canned->Body;
    } else if (plan.Canned && operation && operation->WithCode) {
        response.status = 200;
        json = operation->WithCode(*plan.Canned->ResultCode);
    } else if (isMasterData) {
        json = detail::MasterDataFor(core, path.substr(masterPrefix.size()));
        response.status = 200;
    } else {
        // Held for this branch only. The wait below must come after the release, or one held
        // answer would block the operations of all players.
        std::lock_guard lock(operationMutex);
        // A rule that writes several rows writes all of them or, when it fails or the process
        // dies half-way, none.
        core.Data().Atomically([&] { json = operation->Handle(core, exchange); });
        response.status = 200;
    }
    if (plan.HoldAfterRule && !controls.WaitHeld()) {
        // The operation has taken effect; the client never hears of it.
        response.status = 200;
        response.set_content_provider(1, "application/octet-stream",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }

    // The offset moves only what the client is told: at 1000 with an offset of 60 it reads 1060,
    // while the signature was checked against 1000.
    response.set_header("X-Zell-Timestamp", std::to_string(now + controls.ClockOffset()));
    for (const auto& [name, value] : exchange.Headers) response.set_header(name, value);

    std::string body;
    std::string type = "application/json";
    // Other statuses go out as plain JSON, without the verify and encrypt headers.
    if (response.status == 200) {
        const bool plain = controls.PlainAnswers();
        if (isMasterData) {
            // Two levels: no outer value means no override, so the header follows the body's form;
            // an outer value with none inside leaves the header out.
            const auto header = controls.MasterDataEncryptHeader();
            if (!header)
                response.set_header("X-Zell-Encrypt", plain ? "false" : "true");
            else if (*header)
                response.set_header("X-Zell-Encrypt", **header);
        } else
            response.set_header("X-Zell-Verify", plain ? "none" : "success");
        // Tested before Raw, so with plain answers a raw body goes out unchanged but typed as
        // JSON.
        if (plain) {
            body = std::move(json);
        } else if (plan.Canned && plan.Canned->Raw) {
            response.set_header("X-Zell-Verify", "success");
            body = std::move(json);
            type = "application/octet-stream";
        } else {
            body = SealEnvelope(core.keys, json);
            type = "application/octet-stream";
        }
    } else {
        body = std::move(json);
    }

    if (plan.Drop) {
        // The headers promise a body that never comes; the connection then closes.
        const std::size_t length = body.size() + 1;
        // The extra byte keeps the promised length above what there is to send, even for an empty
        // body.
        response.set_content_provider(length, type,
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.set_content(body, type);
}

}  // namespace devserver
