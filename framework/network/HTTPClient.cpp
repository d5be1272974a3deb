/*
 * Runs one HTTP request on top of a platform transport and turns its outcome into a response. Send
 * picks a file download, a data download or an upload and hands it to the transport's Core
 * methods. The outcome comes back through the Raise methods, whose first handlers, added by the
 * constructor, store error, result and progress under a mutex and wake waiting threads. After
 * completion the caller builds the response with GetResponse, or with GetErrorResponse when an
 * error is stored. A file download reports its end by a flag, as it has no result bytes.
 */
#include "framework/network/HTTPClient.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/core/QueryParameter.h"
#include "framework/network/Config.h"
#include "framework/network/HTTPException.h"
#include "framework/network/HttpClientAndroid.h"

namespace Pallex::Network {

namespace {

ILogger& Log() { return Logger::Get<HTTPClient>(); }

// Scheme, host, port and path only: queries may carry tokens.
std::string LogForm(const Pallex::Uri& uri) {
    std::string text = uri.Scheme() + "://" + uri.Host();
    if (uri.Port()) text += ":" + std::to_string(*uri.Port());
    return text + uri.AbsolutePath();
}

// Absent bytes give empty text.
std::string ToText(const TextEncoding& encoding, const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? encoding.GetString(*bytes) : std::string();
}

// The error_code overload keeps an unreadable path from throwing; it counts as missing, as does a
// directory.
bool FileExists(const std::optional<std::string>& path) {
    std::error_code error;
    return path && !path->empty() && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

// The names serve error texts and are also passed to the transport as the upload's method, so
// their spelling matters beyond logging.
const char* MethodName(HTTPMethod method) {
    switch (method) {
        case HTTPMethod::Options: return "Options";
        case HTTPMethod::Get: return "Get";
        case HTTPMethod::Head: return "Head";
        case HTTPMethod::Post: return "Post";
        case HTTPMethod::Put: return "Put";
        case HTTPMethod::Delete: return "Delete";
        case HTTPMethod::Trace: return "Trace";
        case HTTPMethod::Connect: return "Connect";
    }
    return "Unknown";
}

const char* TypeName(HTTPRequestType type) {
    switch (type) {
        case HTTPRequestType::Text: return "Text";
        case HTTPRequestType::AssetBundle: return "AssetBundle";
        case HTTPRequestType::Texture: return "Texture";
        case HTTPRequestType::Binary: return "Binary";
        case HTTPRequestType::Download: return "Download";
    }
    return "Unknown";
}

// These handlers go into the lists first, so by the time a handler added later runs, Error(),
// Result() and RequestProgress() already show the event.
HTTPClient::HTTPClient(std::shared_ptr<HTTPRequest> request) : request_(std::move(request)) {
    // Checks the member, because the parameter has been moved from by now.
    if (!request_) throw ArgumentNullException("request");
    DownloadDataCompleted.push_back([this](const std::any&, const DownloadDataCompletedEventArgs& e) {
        std::lock_guard guard(stateLock_);
        error_ = e.Error();
        result_ = e.Result();
        stateChanged_.notify_all();
    });
    UploadDataCompleted.push_back([this](const std::any&, const UploadDataCompletedEventArgs& e) {
        std::lock_guard guard(stateLock_);
        error_ = e.Error();
        result_ = e.Result();
        stateChanged_.notify_all();
    });
    // Progress does not end a wait, so no waiter is woken.
    DownloadProgressChanged.push_back([this](const std::any&, const DownloadProgressChangedEventArgs& e) {
        std::lock_guard guard(stateLock_);
        requestProgress_ = e.Progress();
    });
    UploadProgressChanged.push_back([this](const std::any&, const UploadProgressChangedEventArgs& e) {
        std::lock_guard guard(stateLock_);
        requestProgress_ = e.Progress();
    });
    // A successful file download leaves both error_ and result_ unset, so completed_ is what marks
    // it as done. It is set on failure too; error_ tells the two apart.
    DownloadFileCompleted.push_back([this](const std::any&, const AsyncCompletedEventArgs& e) {
        std::lock_guard guard(stateLock_);
        completed_ = true;
        error_ = e.Error();
        stateChanged_.notify_all();
    });
    if (request_->Proxy) proxy_ = *request_->Proxy;
}

// Null is refused here because the body and response code use encoding_ without a check.
void HTTPClient::SetEncoding(std::shared_ptr<const TextEncoding> encoding) {
    if (!encoding) throw ArgumentNullException("value");
    encoding_ = std::move(encoding);
}

void HTTPClient::Initialize() { HttpClientAndroid::Init(); }

std::shared_ptr<HTTPClient> HTTPClient::Create(std::shared_ptr<HTTPRequest> request) {
    Log().Debug("HTTPClient.Create(HTTPRequest)");
    return std::make_shared<HttpClientAndroid>(std::move(request));
}

// The request type is looked at before the method: a download goes to a file whatever its method
// is. Invalid arguments and unsupported methods throw from this call, while transfer failures
// arrive later as the stored error.
void HTTPClient::Send(std::any userState) {
    userState_ = std::move(userState);
    HTTPRequest& request = *request_;
    if (request.Type() == HTTPRequestType::Download) {
        if (!request.FileName || request.FileName->empty()) {
            throw ArgumentException("A download request needs a FileName.", "FileName");
        }
        const std::string& fileName = *request.FileName;
        Log().Debug("before DownloadFileAsync(" + LogForm(request.Uri()) + ", " + fileName + ")");
        // A bare name such as "a.bin" has no parent, so there is no folder to create. If creating
        // one fails, the exception leaves Send before the transfer starts.
        const auto directory = std::filesystem::path(fileName).parent_path();
        if (!directory.empty()) std::filesystem::create_directories(directory);
        // Must be sampled before the transfer starts, because the transfer may create the file
        // itself. GetErrorResponse relies on it to leave a file alone that was there before.
        fileExistedAtSend_ = FileExists(request.FileName);
        DownloadFileAsync(request.Uri(), fileName);
        Log().Debug("after DownloadFileAsync");
        return;
    }
    switch (request.Method()) {
        case HTTPMethod::Get:
            DownloadDataAsync(request.Uri());
            return;
        case HTTPMethod::Post:
        case HTTPMethod::Put:
        case HTTPMethod::Delete: {
            // Building the body may also set the request's Content-Type header, so it has to come
            // before the upload starts.
            const std::vector<std::uint8_t> body = CreateUploadData();
            UploadDataAsync(request.Uri(), MethodName(request.Method()), body);
            return;
        }
        default:
            throw NotSupportedException(std::string("HTTP method '") + MethodName(request.Method()) +
                                        "' was not supported.");
    }
}

void HTTPClient::DownloadDataAsync(const Pallex::Uri& uri) {
    // Set before the Core call, so that code run from there already sees the right kind.
    requestType_ = RequestType::Download;
    DownloadDataAsyncCore(uri);
}

void HTTPClient::UploadDataAsync(const Pallex::Uri& uri, const std::string& method,
                                 const std::vector<std::uint8_t>& data) {
    requestType_ = RequestType::Upload;
    UploadDataAsyncCore(uri, method, data);
}

void HTTPClient::UploadDataAsync(const Pallex::Uri& uri, const std::string& method,
                                 const std::vector<std::uint8_t>& rawData, const std::string& bodyText) {
    requestType_ = RequestType::Upload;
    UploadDataAsyncCore(uri, method, rawData, bodyText);
}

void HTTPClient::DownloadFileAsync(const Pallex::Uri& uri, const std::string& filePath) {
    requestType_ = RequestType::DownloadFile;
    DownloadFileAsyncCore(uri, filePath);
}

// A raw body wins over form fields, even when it is present but empty; the fields are then not
// sent. Form text is converted with the client's encoding.
std::vector<std::uint8_t> HTTPClient::CreateUploadData() {
    if (auto raw = CreateRawBodyData()) return std::move(*raw);
    return encoding_->GetBytes(CreateBodyText());
}

std::optional<std::vector<std::uint8_t>> HTTPClient::CreateRawBodyData() {
    auto raw = request_->GetRawBody();
    // JSON is just the default for raw bodies; a Content-Type set by the caller stays.
    if (raw && request_->GetHeader(ContentTypeKey).empty()) {
        request_->SetHeader(ContentTypeKey, ContentType::ApplicationJson);
    }
    return raw;
}

std::string HTTPClient::CreateBodyText() {
    std::string text;
    if (!request_->BodyIsEmpty()) {
        QueryParameter form;
        for (const auto& [name, values] : request_->GetAllBodies()) {
            // A name with several values is added once per value, so none is lost.
            for (const std::string& value : values) form.AddParam(name, value);
        }
        text = form.ToString();
    }
    // The form type is set even when there are no fields and the text is empty.
    if (request_->GetHeader(ContentTypeKey).empty()) {
        request_->SetHeader(ContentTypeKey, ContentType::ApplicationFormUrlEncoded);
    }
    return text;
}

// Classifies a finished exchange, and the order decides: a timeout outranks a cancel, and both
// outrank the status. A canceled request with status 200 is thus RequestCanceled. Null means
// success, for example status 204 with no error text.
std::shared_ptr<const HTTPException> HTTPClient::GetException(const HTTPResponse& response, bool isTimeout,
                                                              bool isCancel) {
    if (isTimeout) {
        return std::make_shared<const HTTPException>(
            response.ErrorText.empty() ? "Connection Timed out" : response.ErrorText, response,
            HTTPExceptionStatus::Timeout);
    }
    if (isCancel) {
        return std::make_shared<const HTTPException>(response.ErrorText.empty() ? "Request Canceled"
                                                                                : response.ErrorText,
                                                     response, HTTPExceptionStatus::RequestCanceled);
    }
    // Redirect statuses count as errors too: 304 ends here, 299 does not.
    if (static_cast<int>(response.Status) >= 300) {
        return std::make_shared<const HTTPException>("The remote server returned an error: (" +
                                                         ToString(response.Status) + ") " + response.ErrorText + ".",
                                                     response, HTTPExceptionStatus::ProtocolError);
    }
    // Below 300 an error text alone still makes a failure, of unknown kind.
    if (response.ErrorText.empty()) return nullptr;
    return std::make_shared<const HTTPException>(response.ErrorText, response, HTTPExceptionStatus::UnknownError);
}

std::shared_ptr<HTTPResponse> HTTPClient::GetResponse() {
    // Holding the shared pointer keeps the headers alive while the new response is built from
    // them. Without a delivered response, the cast gives the null the header-map type, so that the
    // same kind of constructor argument is passed.
    const auto delivered = Response();
    auto response = delivered ? std::make_shared<HTTPResponse>(&delivered->Headers())
                              : std::make_shared<HTTPResponse>(static_cast<const ResponseHeaderMap*>(nullptr));
    switch (request_->Type()) {
        // The content is in the file, so just the headers are passed on.
        case HTTPRequestType::Download:
            break;
        case HTTPRequestType::Binary:
            response->Bytes = Result();
            break;
        case HTTPRequestType::Text:
            response->Text = ToText(*encoding_, Result());
            break;
        // AssetBundle and Texture end here: the caller gets a response without content, and the
        // log has the reason.
        default:
            Log().Error(std::string("request.Type '") + TypeName(request_->Type()) + "' was not supported.");
            break;
    }
    return response;
}

// Needs a stored error, so call it after Completed() and a non-null Error(). For a download it
// also removes the partial file, so once that has succeeded, a second call no longer returns the
// file's content.
std::shared_ptr<HTTPResponse> HTTPClient::GetErrorResponse() {
    const std::exception_ptr error = Error();
    if (!error) throw ArgumentException("The client has no error.", "Error");
    const HTTPRequest& request = *request_;
    // Only a file this very download created is the failure's to read and delete.
    const bool ownFile = request.Type() == HTTPRequestType::Download && !fileExistedAtSend_ &&
                         FileExists(request.FileName);
    std::shared_ptr<HTTPResponse> response;
    try {
        // Rethrowing is the way to sort an exception_ptr by type. HTTPException has to be caught
        // before std::exception to keep its status, headers and data.
        std::rethrow_exception(error);
    } catch (const HTTPException& e) {
        // A copy, so the response can keep the exception after this handler ends.
        auto attached = std::make_shared<const HTTPException>(e);
        // A timeout is reported as RequestTimeout without headers or body, whatever had arrived by
        // then.
        if (e.ExceptionStatus() == HTTPExceptionStatus::Timeout) {
            response = std::make_shared<HTTPResponse>(HTTPStatus::RequestTimeout, e.what());
            response->Exception = attached;
        } else {
            response = std::make_shared<HTTPResponse>(e.Response().Status, e.what(), &e.Response().Headers());
            response->Exception = attached;
            if (request.Type() != HTTPRequestType::Download) {
                // The body that came with the error is looked up under "result". The pointer form
                // of any_cast gives null for another stored type instead of throwing, so a missing
                // entry, a wrong type and an empty optional all leave the response without
                // content.
                const auto found = e.Data().find("result");
                const auto* bytes = found == e.Data().end()
                                        ? nullptr
                                        : std::any_cast<std::optional<std::vector<std::uint8_t>>>(&found->second);
                if (bytes && *bytes) {
                    if (request.Type() == HTTPRequestType::Binary) {
                        response->Bytes = **bytes;
                    } else if (request.Type() == HTTPRequestType::Text) {
                        response->Text = ToText(*encoding_, *bytes);
                    } else {
                        Log().Error(std::string("request.Type '") + TypeName(request.Type()) + "' was not supported.");
                    }
                }
            } else if (ownFile) {
                // For a download the body of the error reply went into the file. It has to be read
                // here, before the removal below.
                std::ifstream in(*request.FileName, std::ios::binary);
                response->Bytes = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
            }
        }
    } catch (const std::exception& e) {
        Log().Fatal("Exception:" + TypeNameOf(typeid(e)) + "," + e.what());
        // Errors of other types carry no response, so the delivered one supplies the headers. If
        // none arrived, BadRequest stands in as the status.
        const auto delivered = Response();
        response = delivered ? std::make_shared<HTTPResponse>(&delivered->Headers(), e.what())
                             : std::make_shared<HTTPResponse>(HTTPStatus::BadRequest, e.what());
    } catch (...) {
        Log().Fatal("Exception:unknown,unknown error");
        response = std::make_shared<HTTPResponse>(HTTPStatus::BadRequest, "unknown error");
    }
    // Runs after each of the branches above, timeouts included, so a failed download leaves no
    // partial file of its own. A removal that fails is ignored.
    if (ownFile) {
        std::error_code ignored;
        std::filesystem::remove(*request.FileName, ignored);
    }
    return response;
}

bool HTTPClient::Completed() const {
    std::lock_guard guard(stateLock_);
    // A result that is present but empty counts as done, since the test is on the optional and not
    // on its size.
    return completed_ || error_ || result_;
}

std::exception_ptr HTTPClient::Error() const {
    std::lock_guard guard(stateLock_);
    return error_;
}

// Copies the bytes under the lock, so each call costs a full copy of the body.
std::optional<std::vector<std::uint8_t>> HTTPClient::Result() const {
    std::lock_guard guard(stateLock_);
    return result_;
}

std::shared_ptr<const HTTPResponse> HTTPClient::Response() const {
    std::lock_guard guard(stateLock_);
    return response_;
}

std::optional<HTTPProgress> HTTPClient::RequestProgress() const {
    std::lock_guard guard(stateLock_);
    return requestProgress_;
}

// A stored response does not complete the client: the waiters it wakes test completed_, error_ and
// result_, and go on waiting.
void HTTPClient::SetResponse(std::shared_ptr<const HTTPResponse> response) {
    std::lock_guard guard(stateLock_);
    response_ = std::move(response);
    stateChanged_.notify_all();
}

// Returns whether the client is done, so false means that the time ran out or the wait was
// interrupted. With zero or negative seconds it checks once without waiting.
bool HTTPClient::WaitForCompletion(double seconds, const std::atomic<bool>& interrupted) {
    std::unique_lock guard(stateLock_);
    // The predicate also guards against spurious wakeups. To interrupt a wait, set the flag first
    // and then call Wake().
    const auto done = [&] { return completed_ || error_ || result_ || interrupted.load(); };
    if (seconds > 0) {
        stateChanged_.wait_for(guard, std::chrono::duration<double>(seconds), done);
    }
    return completed_ || error_ || result_;
}

void HTTPClient::Wake() {
    // Taking the lock keeps the notification from falling between a waiter's check of the flag and
    // its sleep, where it would be lost.
    std::lock_guard guard(stateLock_);
    stateChanged_.notify_all();
}

ResponseHeaderMap HTTPClient::ResponseHeaders() const {
    const auto response = Response();
    return response ? response->Headers() : ResponseHeaderMap();
}

std::string HTTPClient::ContentsType() const { return request_->GetHeader(ContentTypeKey); }

std::string HTTPClient::ProxyHost() const { return proxy_ && !proxy_->Host().empty() ? proxy_->Host() : ""; }

// An explicit port wins; otherwise the scheme supplies the usual one, 80 or 443. Zero stands for
// no proxy or an unknown scheme.
std::int32_t HTTPClient::ProxyPort() const {
    if (!proxy_) return 0;
    if (proxy_->Port()) return *proxy_->Port();
    if (proxy_->Scheme() == "http") return 80;
    if (proxy_->Scheme() == "https") return 443;
    return 0;
}

std::int32_t HTTPClient::TimeoutMillisec() const {
    // Fractions of a millisecond are dropped toward zero: 10 seconds give 10000, and 1.2345
    // seconds give 1234. The bounds below are powers of two, which a float holds exactly, so the
    // final cast stays in range.
    const float milliseconds = std::trunc(request_->Timeout() * 1000.0f);
    // Beyond the 32-bit range (or not a number) the limit is the largest one.
    if (!(milliseconds < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
    if (milliseconds < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(milliseconds);
}

// Handlers run on the calling thread in the order they were added, without the state lock, so they
// can use the client's getters. The sender is stored as an HTTPClient pointer, and any_cast has to
// name exactly that type, not a derived one.
void HTTPClient::RaiseDownloadProgressChanged(const DownloadProgressChangedEventArgs& e) {
    for (const auto& handler : DownloadProgressChanged) handler(std::any(this), e);
}
// The constructor's handler stores the outcome first and wakes waiters, so a waiting thread may go
// on before the later handlers have run.
void HTTPClient::RaiseDownloadDataCompleted(const DownloadDataCompletedEventArgs& e) {
    for (const auto& handler : DownloadDataCompleted) handler(std::any(this), e);
}
void HTTPClient::RaiseUploadProgressChanged(const UploadProgressChangedEventArgs& e) {
    for (const auto& handler : UploadProgressChanged) handler(std::any(this), e);
}
void HTTPClient::RaiseUploadDataCompleted(const UploadDataCompletedEventArgs& e) {
    for (const auto& handler : UploadDataCompleted) handler(std::any(this), e);
}
void HTTPClient::RaiseDownloadFileCompleted(const AsyncCompletedEventArgs& e) {
    for (const auto& handler : DownloadFileCompleted) handler(std::any(this), e);
}

}  // namespace Pallex::Network
