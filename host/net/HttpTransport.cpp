#include "host/net/HttpTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "host/settings/Settings.h"

namespace host::net {

namespace {

constexpr std::size_t kMaxIdleSessions = 16;
constexpr int kPollMilliseconds = 20;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

bool IsToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

bool HasLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    return false;
}

struct UrlParts {
    std::string Scheme;
    std::string Host;
};

UrlParts ParseUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        throw HttpRequestException("The request URL is not a valid absolute URL.");
    }
    UrlParts parts;
    for (auto [part, target] :
         {std::pair{CURLUPART_SCHEME, &parts.Scheme}, std::pair{CURLUPART_HOST, &parts.Host}}) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, 0) == CURLUE_OK && text != nullptr) {
            *target = text;
        }
        curl_free(text);
    }
    return parts;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void Append(Slist& list, const std::string& line) {
    curl_slist* next = curl_slist_append(list.get(), line.c_str());
    if (next == nullptr) throw HttpRequestException("Out of memory while building the request headers.");
    list.release();
    list.reset(next);
}

bool HasHeader(const HttpRequest& request, const std::string& name) {
    return std::any_of(request.Headers.begin(), request.Headers.end(),
                       [&](const HttpHeader& h) { return EqualsIgnoreCase(h.Name, name); });
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// What one transfer collects while libcurl runs it. The callbacks never let an exception
// into libcurl: they keep the first failure here, stop the transfer, and Send raises it
// once libcurl has returned.
struct Exchange {
    HttpResponse response;
    bool inHeaders = true;
    std::size_t maxBodyBytes = 0;
    std::size_t maxHeaderCount = 0;
    std::size_t maxHeaderBytes = 0;
    std::size_t headerBytes = 0;
    std::size_t bodyBytes = 0;
    HttpStream* stream = nullptr;
    std::exception_ptr failure;
};

std::string LimitText(std::size_t limit) { return std::to_string(limit) + " bytes"; }

void ReadHeaderLine(Exchange& exchange, const char* data, std::size_t length) {
    exchange.headerBytes += length;
    if (exchange.headerBytes > exchange.maxHeaderBytes) {
        throw HttpResponseTooLargeException("The response headers are larger than the limit of " +
                                            LimitText(exchange.maxHeaderBytes) + ".");
    }
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    HttpResponse& response = exchange.response;
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an informational answer (100, 103) came before the real one.
        response.Headers.clear();
        exchange.inHeaders = true;
        const auto firstSpace = line.find(' ');
        response.Version =
            line.substr(5, firstSpace == std::string::npos ? std::string::npos : firstSpace - 5);
        response.ReasonPhrase.clear();
        response.StatusCode = 0;
        if (firstSpace != std::string::npos) {
            const auto secondSpace = line.find(' ', firstSpace + 1);
            const std::string code =
                line.substr(firstSpace + 1, secondSpace == std::string::npos ? std::string::npos
                                                                             : secondSpace - firstSpace - 1);
            for (char c : code) {
                if (c < '0' || c > '9') break;
                response.StatusCode = response.StatusCode * 10 + (c - '0');
            }
            if (secondSpace != std::string::npos) response.ReasonPhrase = line.substr(secondSpace + 1);
        }
        return;
    }
    if (line.empty()) {
        exchange.inHeaders = false;
        // The head of the final answer, not of an informational one.
        if (exchange.stream && exchange.stream->OnHead && response.StatusCode >= 200)
            exchange.stream->OnHead(response);
        return;
    }
    if (!exchange.inHeaders) return;  // trailers are not headers of the answer
    if ((line[0] == ' ' || line[0] == '\t') && !response.Headers.empty()) {
        response.Headers.back().Value += " " + Trim(line);
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return;
    if (response.Headers.size() >= exchange.maxHeaderCount) {
        throw HttpResponseTooLargeException("The response has more header fields than the limit of " +
                                            std::to_string(exchange.maxHeaderCount) + ".");
    }
    response.Headers.push_back({line.substr(0, colon), Trim(line.substr(colon + 1))});
}

void ReadBody(Exchange& exchange, const char* data, std::size_t length) {
    if (length > exchange.maxBodyBytes - exchange.bodyBytes) {
        throw HttpResponseTooLargeException("The response body is larger than the limit of " +
                                            LimitText(exchange.maxBodyBytes) + ".");
    }
    exchange.bodyBytes += length;
    if (exchange.stream) {
        exchange.stream->BytesReceived.fetch_add(static_cast<std::int64_t>(length));
        if (exchange.stream->OnBody) {
            exchange.stream->OnBody(data, length);
            return;
        }
    }
    exchange.response.Body.append(data, length);
}

int ReportSent(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) noexcept {
    static_cast<HttpStream*>(user)->BytesSent.store(static_cast<std::int64_t>(sent));
    return 0;
}

// Any answer other than the length handed in makes libcurl end the transfer with a write error.
template <void (*Read)(Exchange&, const char*, std::size_t)>
size_t Callback(char* data, size_t size, size_t count, void* user) noexcept {
    auto* exchange = static_cast<Exchange*>(user);
    const std::size_t length = size * count;
    try {
        Read(*exchange, data, length);
        return length;
    } catch (...) {
        if (!exchange->failure) exchange->failure = std::current_exception();
        return length == 0 ? 1 : 0;
    }
}

}  // namespace

HttpTimeoutException::HttpTimeoutException(std::chrono::milliseconds limit)
    : host::OperationCanceledException("The request was canceled due to the configured time limit of " +
                                       std::to_string(limit.count()) + " ms.") {}

// One multi handle with its one easy handle: the multi keeps the connections alive between
// the transfers that borrow this session.
struct HttpTransport::Session {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    Session() : multi(curl_multi_init()), easy(curl_easy_init()) {
        if (multi == nullptr || easy == nullptr) {
            Release();
            throw HttpRequestException("The HTTP client could not be created.");
        }
    }
    ~Session() { Release(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    void Release() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }
};

struct HttpTransport::Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<Session>> idle;

    std::unique_ptr<Session> Take() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                auto session = std::move(idle.back());
                idle.pop_back();
                return session;
            }
        }
        return std::make_unique<Session>();
    }

    void Give(std::unique_ptr<Session> session) {
        std::lock_guard lock(mutex);
        if (idle.size() < kMaxIdleSessions) idle.push_back(std::move(session));
    }
};

HttpTransportOptions HttpTransportOptions::FromSettings() {
    HttpTransportOptions options;
    const std::optional<std::string> text = host::Settings::Get(MaxResponseBodyBytesSetting);
    if (!text || text->empty()) return options;
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), bytes);
    if (error != std::errc() || end != text->data() + text->size() || bytes == 0) {
        throw host::SettingsError(std::string(MaxResponseBodyBytesSetting) +
                                  " must be a whole number of bytes above zero");
    }
    options.MaxResponseBodyBytes = bytes;
    return options;
}

HttpTransport::HttpTransport(HttpTransportOptions options)
    : pool_(std::make_unique<Pool>()), options_(options) {
    GlobalInit();
}

HttpTransport::~HttpTransport() = default;

HttpTransportOptions HttpTransport::Options() const {
    std::lock_guard lock(optionsMutex_);
    return options_;
}

void HttpTransport::SetOptions(const HttpTransportOptions& options) {
    std::lock_guard lock(optionsMutex_);
    options_ = options;
}

HttpTransport& HttpTransport::Shared() {
    static HttpTransport transport(HttpTransportOptions::FromSettings());
    return transport;
}

void HttpTransport::CloseIdleConnections() {
    std::vector<std::unique_ptr<Session>> dropped;
    {
        std::lock_guard lock(pool_->mutex);
        dropped.swap(pool_->idle);
    }
}

namespace {

// The checks of Validate; the URL's parts come back, so that a send parses the URL once.
UrlParts CheckedUrl(const HttpRequest& request) {
    if (!IsToken(request.Method))
        throw HttpRequestException("The request method is not a valid HTTP method.");
    for (const HttpHeader& header : request.Headers) {
        if (!IsToken(header.Name)) {
            throw HttpRequestException("The header name is not valid: it must be a non-empty token.");
        }
        if (HasLineBreakOrNul(header.Value)) {
            throw HttpRequestException("The value of the header " + header.Name +
                                       " contains a line break or a NUL character.");
        }
    }
    if (HasLineBreakOrNul(request.ContentType)) {
        throw HttpRequestException("The content type contains a line break or a NUL character.");
    }
    if (HasLineBreakOrNul(request.Url)) {
        throw HttpRequestException("The request URL contains a line break or a NUL character.");
    }
    UrlParts url = ParseUrl(request.Url);
    if (EqualsIgnoreCase(url.Scheme, "https")) return url;
    if (EqualsIgnoreCase(url.Scheme, "http") && IsLoopbackHost(url.Host)) return url;
    throw HttpRequestException("Only https URLs are allowed (plain http only to a loopback host).");
}

}  // namespace

void HttpTransport::Validate(const HttpRequest& request) { CheckedUrl(request); }

// Lends a pooled session to one call and takes it back on every way out of the call, with
// the easy handle out of the multi handle and holding no pointer into the call's buffers.
class HttpTransport::Lease {
public:
    explicit Lease(Pool& pool) : pool_(pool), session_(pool.Take()) { curl_easy_reset(session_->easy); }
    ~Lease() {
        if (added_) curl_multi_remove_handle(session_->multi, session_->easy);
        curl_easy_reset(session_->easy);
        try {
            pool_.Give(std::move(session_));
        } catch (...) {
            session_.reset();  // not kept for reuse; its connections close
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    CURL* Easy() const { return session_->easy; }
    CURLM* Multi() const { return session_->multi; }
    void Add() {
        if (curl_multi_add_handle(session_->multi, session_->easy) != CURLM_OK) {
            throw HttpRequestException("The HTTP request could not be started.");
        }
        added_ = true;
    }

private:
    Pool& pool_;
    std::unique_ptr<Session> session_;
    bool added_ = false;
};

HttpResponse HttpTransport::Send(const HttpRequest& request, const CancelCheck& cancelled) {
    return SendCore(request, nullptr, cancelled);
}

HttpResponse HttpTransport::Send(const HttpRequest& request, HttpStream& stream,
                                 const CancelCheck& cancelled) {
    return SendCore(request, &stream, cancelled);
}

HttpResponse HttpTransport::SendCore(const HttpRequest& request, HttpStream* stream,
                                     const CancelCheck& cancelled) {
    const bool isHttps = EqualsIgnoreCase(CheckedUrl(request).Scheme, "https");
    if (cancelled && cancelled()) throw host::OperationCanceledException();

    const HttpTransportOptions options = Options();
    // Declared before the lease, so they outlive every use libcurl makes of them.
    Exchange exchange;
    exchange.maxBodyBytes = request.MaxResponseBodyBytes.value_or(options.MaxResponseBodyBytes);
    exchange.maxHeaderCount = options.MaxResponseHeaderCount;
    exchange.maxHeaderBytes = options.MaxResponseHeaderBytes;
    exchange.stream = stream;
    char errorText[CURL_ERROR_SIZE] = {};
    Slist headers;

    Lease lease(*pool_);
    CURL* easy = lease.Easy();
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, isHttps ? "https" : "http");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Callback<&ReadHeaderLine>);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Callback<&ReadBody>);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &exchange);
    if (stream) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ReportSent);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, stream);
    }
    if (request.Timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout.count()));
    }
    // Only an explicit proxy: the environment's proxy settings would make requests depend on the shell.
    if (request.Proxy) {
        curl_easy_setopt(easy, CURLOPT_PROXY, request.Proxy->Address.c_str());
        if (!request.Proxy->Username.empty()) {
            curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, request.Proxy->Username.c_str());
            curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, request.Proxy->Password.c_str());
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    if (request.Certificate) {
        curl_easy_setopt(easy, CURLOPT_SSLCERT, request.Certificate->CertificateFile.c_str());
        if (!request.Certificate->KeyFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_SSLKEY, request.Certificate->KeyFile.c_str());
        }
        if (!request.Certificate->KeyPassword.empty()) {
            curl_easy_setopt(easy, CURLOPT_KEYPASSWD, request.Certificate->KeyPassword.c_str());
        }
    }

    const std::string& method = request.Method;
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    const bool sendsBody = request.Body.has_value() || method == "POST";
    if (sendsBody && method != "GET" && method != "HEAD") {
        static const char kNoBody[] = "";
        const char* data = request.Body ? request.Body->data() : kNoBody;
        const std::size_t size = request.Body ? request.Body->size() : 0;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data);
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const HttpHeader& header : request.Headers) {
        Append(headers, header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value);
    }
    const bool hasContentType = HasHeader(request, "Content-Type");
    if (request.Body && !request.ContentType.empty() && !hasContentType) {
        Append(headers, "Content-Type: " + request.ContentType);
    } else if (!hasContentType) {
        Append(headers, "Content-Type:");  // no form type on a POST
    }
    // libcurl's own defaults would add headers the caller did not ask for.
    if (!HasHeader(request, "Accept")) Append(headers, "Accept:");
    if (!HasHeader(request, "Expect")) Append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());

    CURLM* multi = lease.Multi();
    lease.Add();
    bool wasCancelled = false;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        const CURLMcode status = curl_multi_perform(multi, &running);
        if (status != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int pending = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
            break;
        }
        if (cancelled && cancelled()) {
            wasCancelled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }

    if (exchange.failure) std::rethrow_exception(exchange.failure);
    if (wasCancelled) throw host::OperationCanceledException();
    if (result == CURLE_OPERATION_TIMEDOUT) throw HttpTimeoutException(request.Timeout);
    if (result == CURLE_OUT_OF_MEMORY && exchange.inHeaders) {
        // libcurl gathers each header line whole and gives up on one longer than its own limit.
        throw HttpResponseTooLargeException("A response header line is longer than the limit of " +
                                            LimitText(CURL_MAX_HTTP_HEADER) + ".");
    }
    if (result != CURLE_OK) {
        std::string message = "The HTTP request failed: ";
        message += errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        throw HttpRequestException(message);
    }
    return std::move(exchange.response);
}

}  // namespace host::net
