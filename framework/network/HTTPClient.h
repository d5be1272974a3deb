// One attempt of one request: the request becomes a download into memory, an upload or a
// download into a file; what the transport delivers becomes the response the request's
// handlers receive. The transport (HttpClientAndroid) reports from its own threads; the
// worker reads Completed once per frame on the main thread and then asks for the response.
#pragma once

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/network/HTTPProgress.h"
#include "framework/network/HTTPRequest.h"
#include "framework/network/HTTPResponse.h"
#include "framework/network/TextEncoding.h"
#include "framework/network/TransferEventArgs.h"
#include "framework/platform/Uri.h"

namespace Pallex::Network {

class HTTPClient : public std::enable_shared_from_this<HTTPClient> {
public:
    enum class RequestType : int { Download = 0, Upload = 1, DownloadFile = 2 };

    static constexpr const char* ContentTypeKey = "Content-Type";

    virtual ~HTTPClient() = default;
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    // The transport's early set-up.
    static void Initialize();
    // A new client of the platform's transport.
    static std::shared_ptr<HTTPClient> Create(std::shared_ptr<HTTPRequest> request);

    virtual void Dispose() {}

    void Send() { Send(std::any()); }
    // Starts the transfer the request asks for. A method other than GET, POST, PUT and
    // DELETE raises NotSupportedException.
    void Send(std::any userState);
    virtual void CancelAsync() = 0;

    void DownloadDataAsync(const Pallex::Uri& uri);
    void UploadDataAsync(const Pallex::Uri& uri, const std::string& method, const std::vector<std::uint8_t>& data);
    void UploadDataAsync(const Pallex::Uri& uri, const std::string& method, const std::vector<std::uint8_t>& rawData,
                         const std::string& bodyText);
    void DownloadFileAsync(const Pallex::Uri& uri, const std::string& filePath);

    // The text encoding of bodies: form texts are sent in it and Text bodies read with it.
    // UTF-8 unless set; setting none raises ArgumentNullException.
    const std::shared_ptr<const TextEncoding>& Encoding() const noexcept { return encoding_; }
    void SetEncoding(std::shared_ptr<const TextEncoding> encoding);

    // The raw body when there is one, else the form text in the encoding; sets the content type the
    // body needs when the request has none.
    std::vector<std::uint8_t> CreateUploadData();
    std::optional<std::vector<std::uint8_t>> CreateRawBodyData();
    std::string CreateBodyText();

    // The success response: the transport's status and headers, the body as the request
    // type wants it.
    std::shared_ptr<HTTPResponse> GetResponse();
    // The failure response (ArgumentException without an Error). Deletes the file of a
    // failed download that this request created, never a file that was there before.
    std::shared_ptr<HTTPResponse> GetErrorResponse();
    // The failure a finished transfer stands for, or none.
    static std::shared_ptr<const HTTPException> GetException(const HTTPResponse& response, bool isTimeout,
                                                             bool isCancel);

    // A file download completed, a failure is there, or a body is.
    bool Completed() const;
    std::exception_ptr Error() const;
    std::optional<std::vector<std::uint8_t>> Result() const;
    std::shared_ptr<const HTTPResponse> Response() const;
    std::optional<HTTPProgress> RequestProgress() const;
    const std::any& UserState() const noexcept { return userState_; }
    const std::shared_ptr<HTTPRequest>& Request() const noexcept { return request_; }
    RequestType CurrentRequestType() const noexcept { return requestType_; }

    // Set by the transport's connection.
    void SetResponse(std::shared_ptr<const HTTPResponse> response);

    // Blocks until Completed, the flag is set or the time has passed; answers Completed.
    bool WaitForCompletion(double seconds, const std::atomic<bool>& interrupted);
    // Lets a waiting WaitForCompletion look again (after the flag was set).
    void Wake();

    ResponseHeaderMap ResponseHeaders() const;
    std::string ContentsType() const;
    const std::optional<Pallex::Uri>& Proxy() const noexcept { return proxy_; }
    void SetProxy(Pallex::Uri proxy) { proxy_ = std::move(proxy); }
    std::string ProxyHost() const;
    std::int32_t ProxyPort() const;
    // The time limit in whole milliseconds.
    std::int32_t TimeoutMillisec() const;

    // The events; the client's own handlers are the first of each.
    std::vector<DownloadProgressChangedEventHandler> DownloadProgressChanged;
    std::vector<DownloadDataCompletedEventHandler> DownloadDataCompleted;
    std::vector<UploadProgressChangedEventHandler> UploadProgressChanged;
    std::vector<UploadDataCompletedEventHandler> UploadDataCompleted;
    std::vector<AsyncCompletedEventHandler> DownloadFileCompleted;

    void RaiseDownloadProgressChanged(const DownloadProgressChangedEventArgs& e);
    void RaiseDownloadDataCompleted(const DownloadDataCompletedEventArgs& e);
    void RaiseUploadProgressChanged(const UploadProgressChangedEventArgs& e);
    void RaiseUploadDataCompleted(const UploadDataCompletedEventArgs& e);
    void RaiseDownloadFileCompleted(const AsyncCompletedEventArgs& e);

protected:
    explicit HTTPClient(std::shared_ptr<HTTPRequest> request);

    virtual void DownloadDataAsyncCore(const Pallex::Uri& uri) = 0;
    virtual void UploadDataAsyncCore(const Pallex::Uri& uri, const std::string& method,
                                     const std::vector<std::uint8_t>& data) = 0;
    virtual void UploadDataAsyncCore(const Pallex::Uri& uri, const std::string& method,
                                     const std::vector<std::uint8_t>& rawData, const std::string& bodyText) = 0;
    virtual void DownloadFileAsyncCore(const Pallex::Uri& uri, const std::string& filePath) = 0;

private:
    std::shared_ptr<HTTPRequest> request_;
    std::optional<Pallex::Uri> proxy_;
    std::shared_ptr<const TextEncoding> encoding_ = TextEncoding::UTF8();
    std::any userState_;
    RequestType requestType_ = RequestType::Download;
    // Whether the target file was there when the download began.
    bool fileExistedAtSend_ = false;

    // Written by the transport's thread, read by the worker.
    mutable std::mutex stateLock_;
    std::condition_variable stateChanged_;
    std::shared_ptr<const HTTPResponse> response_;
    std::exception_ptr error_;
    std::optional<std::vector<std::uint8_t>> result_;
    std::optional<HTTPProgress> requestProgress_;
    bool completed_ = false;
};

// Names used in messages.
const char* MethodName(HTTPMethod method);
const char* TypeName(HTTPRequestType type);

}  // namespace Pallex::Network
