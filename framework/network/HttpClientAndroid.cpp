/*
 * Carries HTTP transfers on Android through a Java bridge class, whose answers come back to a
 * listener proxy. Each start stores a connection in a shared map under a new task id, then calls
 * the bridge with that id. The listener looks the connection up again and turns the arguments into
 * progress, a response and completion events on the client. ConnectionsLock guards the map,
 * CallbackLock orders the callbacks of one connection, and completion takes the entry out. The map
 * entry keeps the connection, and with it the client, alive until then.
 */
#include "framework/network/HttpClientAndroid.h"

#include <algorithm>
#include <cctype>

#include "framework/core/Guid.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/HTTPException.h"
#include "framework/platform/JniAttachSection.h"
#include "host/android/JavaClass.h"
#include "host/engine/Log.h"
#include "host/engine/Routine.h"

namespace Pallex::Network {

using host::android::FromJava;
using host::android::JavaArgs;
using host::android::JavaException;
using host::android::JavaObject;
using host::android::JavaObjectPtr;
using host::android::JavaValue;

namespace {

// A static call of the bridge class inside a section; its error reaches the caller once the
// section is closed.
JavaValue CallBridge(const std::string& method, const JavaArgs& args) {
    JniAttachSection section;
    return host::android::JavaClass(HttpClientAndroid::BridgeClassName).CallStaticWith(method, args);
}

// Copies the exception into a pointer for the event arguments; a null one tells the event's
// receiver that nothing failed.
std::exception_ptr ErrorOf(const HTTPResponse& response) {
    return response.Exception ? std::make_exception_ptr(*response.Exception) : nullptr;
}

const char* CurrentBytesMethod(HTTPClient::RequestType type) {
    switch (type) {
        case HTTPClient::RequestType::Upload:
            return "getUploadCurrentBytes";
        case HTTPClient::RequestType::DownloadFile:
            return "getDownloadFileCurrentBytes";
        default:
            return "getDownloadCurrentBytes";
    }
}

// Reports the byte count once a frame until the client has a response, which each OnComplete sets.
// Holding the client by shared pointer keeps it alive for as long as the routine runs.
host::Routine PollBytes(std::shared_ptr<HttpClientAndroid> client) {
    const std::string method = CurrentBytesMethod(client->CurrentRequestType());
    while (!client->Response()) {
        const auto bytes = FromJava<std::int64_t>(CallBridge(method, JavaArgs{client->TaskId()}));
        // A count of -1 is not reported, and the next frame asks again.
        if (bytes != -1) {
            if (const auto connection = client->CurrentConnection()) connection->OnProgress(bytes);
        }
        co_await host::NextFrame{};
    }
}

// The body the result object carries; none there is an empty body.
std::vector<std::uint8_t> BodyOf(const JavaObjectPtr& result) {
    // A null result, a missing field and a field of another type all give an empty vector, so a
    // completed response has Bytes set even when there was no body.
    if (!result) return {};
    try {
        const JavaValue field = result->GetField("result");
        if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&field)) return *bytes;
    } catch (const JavaException&) {
        // No such field.
    }
    return {};
}

// One listener serves all tasks: the first argument of either notification is the task id that
// picks the connection.
class NetworkListener : public host::android::JavaProxy {
public:
    NetworkListener() : JavaProxy(HttpClientAndroid::ListenerInterfaceName) {}

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
        if (method == "notifyReceived") {
            // The at calls throw std::out_of_range when the Java side passes too few arguments.
            NotifyReceived(FromJava<std::string>(args.at(0)), FromJava<std::int32_t>(args.at(1)),
                           FromJava<std::string>(args.at(2)));
            return {};
        }
        if (method == "notifyComplete") {
            // The order is fixed by the Java interface: task id, status, result object, headers as
            // JSON, size, timed out, cancelled, error text.
            NotifyComplete(FromJava<std::string>(args.at(0)), FromJava<std::int32_t>(args.at(1)),
                           FromJava<JavaObjectPtr>(args.at(2)), FromJava<std::string>(args.at(3)),
                           FromJava<std::int64_t>(args.at(4)), FromJava<bool>(args.at(5)),
                           FromJava<bool>(args.at(6)), FromJava<std::string>(args.at(7)));
            return {};
        }
        throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method);
    }

private:
    // The connection of a task still under way, or none.
    static std::shared_ptr<Connection> Find(const std::string& taskId) {
        // The returned pointer shares ownership, so the connection stays alive even if a
        // completion removes it from the map right after the lock is released.
        std::lock_guard guard(HttpClientAndroid::ConnectionsLock());
        const auto found = HttpClientAndroid::Connections().find(taskId);
        return found == HttpClientAndroid::Connections().end() ? nullptr : found->second;
    }

    // The task's connection taken out of the map, so that a second completion finds none.
    static std::shared_ptr<Connection> Take(const std::string& taskId) {
        std::lock_guard guard(HttpClientAndroid::ConnectionsLock());
        auto& connections = HttpClientAndroid::Connections();
        const auto found = connections.find(taskId);
        if (found == connections.end()) return nullptr;
        std::shared_ptr<Connection> connection = std::move(found->second);
        connections.erase(found);
        return connection;
    }

    static void NotifyReceived(const std::string& taskId, std::int32_t status,
                               const std::string& headersJson) {
        const std::shared_ptr<Connection> connection = Find(taskId);
        if (!connection) return;
        // The map lock is already released here, so a handler run under CallbackLock can start
        // another transfer, which needs the map lock.
        std::lock_guard run(connection->CallbackLock);
        // A completion may have run between the lookup and this lock; after it, no received event
        // may follow.
        if (connection->Ended) return;
        if (auto client = std::dynamic_pointer_cast<HttpClientAndroid>(connection->Client))
            client->StartProgress();
        std::optional<ResponseHeaderMap> headers;
        // The JSON is parsed only for a connection that will use it; otherwise the connection gets
        // a null pointer for the headers.
        if (!headersJson.empty() && connection->ReadsReceivedHeaders())
            headers = HTTPResponse::ConvertHeaderTextToHeader(headersJson);
        connection->OnReceived(static_cast<HTTPStatus>(status), headers ? &*headers : nullptr);
    }

    static void NotifyComplete(const std::string& taskId, std::int32_t status, const JavaObjectPtr& result,
                               const std::string& headersJson, std::int64_t resultSize, bool isTimeout,
                               bool isCancel, const std::string& errorMessage) {
        const std::shared_ptr<Connection> connection = Take(taskId);
        if (!connection) return;
        std::lock_guard run(connection->CallbackLock);
        // The task ends here whatever the handlers below do.
        connection->Ended = true;
        std::shared_ptr<HTTPResponse> response;
        try {
            // This constructor parses the headers and can throw. The fallback keeps the status but
            // puts the parse failure in place of the bridge's error text.
            response = std::make_shared<HTTPResponse>(static_cast<HTTPStatus>(status), errorMessage,
                                                      std::optional<std::string>(headersJson));
        } catch (const std::exception& e) {
            // Headers that do not read end the request with an error rather than never.
            response = std::make_shared<HTTPResponse>(
                static_cast<HTTPStatus>(status),
                std::string("The response headers cannot be read: ") + e.what());
        }
        response->Bytes = BodyOf(result);
        // Must be set before OnComplete, which derives both the error and the cancelled flag of
        // its event from it.
        response->Exception = HTTPClient::GetException(*response, isTimeout, isCancel);
        // Reports the final size ahead of the completion event, so a transfer too short to be
        // polled still gives one progress report.
        connection->OnProgress(resultSize);
        connection->OnComplete(response);
    }
};

// The bridge object and the listener shared by all clients, both made on first use under this
// lock.
struct Native {
    std::mutex lock;
    JavaObjectPtr bridge;
    std::shared_ptr<NetworkListener> listener;
};

Native& N() {
    static Native native;
    return native;
}

}  // namespace

// ---- connections ----

bool Connection::IsCanceled(const HTTPResponse& response) {
    return response.Exception &&
           response.Exception->ExceptionStatus() == HTTPExceptionStatus::RequestCanceled;
}

void DownloadDataConnection::OnReceived(HTTPStatus status, const ResponseHeaderMap* headers) {
    const auto& handler = Client->Request()->ReceivedHandler;
    if (!handler) return;
    // The handler takes a map by reference, so absent headers become an empty one.
    handler(status, headers ? *headers : ResponseHeaderMap());
}

bool DownloadDataConnection::ReadsReceivedHeaders() const {
    return static_cast<bool>(Client->Request()->ReceivedHandler);
}

void DownloadDataConnection::OnProgress(std::int64_t bytes, std::int64_t totalBytes) {
    HTTPProgress progress;
    // Only the receiving half is filled in; the upload connection fills the sending half instead.
    progress.BytesReceived = bytes;
    progress.TotalBytesToReceive = totalBytes;
    Client->RaiseDownloadProgressChanged(DownloadProgressChangedEventArgs(progress, Client->UserState()));
    NotifiedProgress = true;
}

void DownloadDataConnection::OnComplete(std::shared_ptr<HTTPResponse> response) {
    // Set before the event is raised, so a completion handler can already read the response from
    // the client. It also ends PollBytes.
    Client->SetResponse(response);
    Client->RaiseDownloadDataCompleted(DownloadDataCompletedEventArgs(
        response->Bytes, ErrorOf(*response), IsCanceled(*response), Client->UserState()));
}

void UploadConnection::OnProgress(std::int64_t bytes, std::int64_t totalBytes) {
    HTTPProgress progress;
    progress.BytesSent = bytes;
    progress.TotalBytesSend = totalBytes;
    Client->RaiseUploadProgressChanged(UploadProgressChangedEventArgs(progress, Client->UserState()));
    NotifiedProgress = true;
}

void UploadConnection::OnComplete(std::shared_ptr<HTTPResponse> response) {
    Client->SetResponse(response);
    Client->RaiseUploadDataCompleted(UploadDataCompletedEventArgs(
        response->Bytes, ErrorOf(*response), IsCanceled(*response), Client->UserState()));
}

void DownloadFileConnection::OnComplete(std::shared_ptr<HTTPResponse> response) {
    Client->SetResponse(response);
    // Unlike the other two completions, the event carries no bytes, just error, cancelled flag and
    // user state.
    Client->RaiseDownloadFileCompleted(
        AsyncCompletedEventArgs(ErrorOf(*response), IsCanceled(*response), Client->UserState()));
}

// ---- transport ----

std::mutex& HttpClientAndroid::ConnectionsLock() {
    // A local static is built on first use, so the lock is ready even for a call made during
    // static initialisation elsewhere.
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::shared_ptr<Connection>>& HttpClientAndroid::Connections() {
    static std::map<std::string, std::shared_ptr<Connection>> connections;
    return connections;
}

void HttpClientAndroid::Init() {
    NativeBridge();
    NativeListener();
}

std::shared_ptr<JavaObject> HttpClientAndroid::NativeBridge() {
    std::lock_guard guard(N().lock);
    if (!N().bridge) {
        JniAttachSection section;
        // If creation throws, bridge stays null and the next call tries again.
        N().bridge = host::android::Runtime::NewObject(BridgeClassName, {});
    }
    return N().bridge;
}

std::shared_ptr<JavaObject> HttpClientAndroid::NativeListener() {
    std::lock_guard guard(N().lock);
    if (!N().listener) N().listener = std::make_shared<NetworkListener>();
    return N().listener;
}

void HttpClientAndroid::ResetForTests() {
    {
        // The two locks are taken one after the other and not nested, which leaves no lock order
        // to keep.
        std::lock_guard guard(N().lock);
        N().bridge.reset();
        N().listener.reset();
    }
    std::lock_guard guard(ConnectionsLock());
    Connections().clear();
}

// Must come before the bridge call: a notification can arrive before that call returns, and
// without its map entry it would be dropped.
void HttpClientAndroid::Begin(std::shared_ptr<Connection> connection) {
    // Done first, so a failure to create the bridge leaves no entry in the map.
    NativeBridge();
    // Replaces the id of an earlier transfer, so cancelling and polling concern the latest one of
    // this client.
    taskId_ = Guid::NewGuid().ToString();
    connection_ = connection;
    std::lock_guard guard(ConnectionsLock());
    Connections()[taskId_] = std::move(connection);
}

namespace {

// A transfer that did not start leaves no connection behind.
template <class Start>
void StartOrForget(const std::string& taskId, Start start) {
    try {
        start();
    } catch (...) {
        {
            std::lock_guard guard(HttpClientAndroid::ConnectionsLock());
            // If a completion has already taken the entry, this erases nothing. The caller still
            // gets the original exception.
            HttpClientAndroid::Connections().erase(taskId);
        }
        throw;
    }
}

std::string Upper(std::string text) {
    // Takes unsigned char because toupper is undefined for negative values, which a plain char can
    // hold. "post" becomes "POST".
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

void HttpClientAndroid::DownloadDataAsyncCore(const Pallex::Uri& uri) {
    Begin(std::make_shared<DownloadDataConnection>(shared_from_this()));
    StartOrForget(taskId_, [&] {
        CallBridge("download",
                   JavaArgs{JavaObjectPtr(NativeListener()), taskId_, uri.AbsoluteUri(),
                            Request()->GetHeadersJson(), ProxyHost(), ProxyPort(), TimeoutMillisec()});
    });
}

void HttpClientAndroid::UploadDataAsyncCore(const Pallex::Uri& uri, const std::string& method,
                                            const std::vector<std::uint8_t>& data) {
    // The connection's type decides which events the client raises, so it has to fit the bridge
    // method called below.
    Begin(std::make_shared<UploadConnection>(shared_from_this()));
    StartOrForget(taskId_, [&] {
        CallBridge("upload", JavaArgs{JavaObjectPtr(NativeListener()), taskId_, Upper(method),
                                      uri.AbsoluteUri(), ContentsType(), Request()->GetHeadersJson(),
                                      ProxyHost(), ProxyPort(), TimeoutMillisec(), data});
    });
}

void HttpClientAndroid::UploadDataAsyncCore(const Pallex::Uri&, const std::string&,
                                            const std::vector<std::uint8_t>&, const std::string&) {
    // Logs and returns: no task is registered and no event is raised.
    host::Log::Error("This method is not valid on Android platform.");
}

void HttpClientAndroid::DownloadFileAsyncCore(const Pallex::Uri& uri, const std::string& filePath) {
    Begin(std::make_shared<DownloadFileConnection>(shared_from_this()));
    StartOrForget(taskId_, [&] {
        CallBridge("downloadFile",
                   JavaArgs{JavaObjectPtr(NativeListener()), taskId_, uri.AbsoluteUri(), filePath,
                            Request()->GetHeadersJson(), ProxyHost(), ProxyPort(), TimeoutMillisec()});
    });
}

void HttpClientAndroid::CancelAsync() {
    // Other request types count as data downloads, the same split as in CurrentBytesMethod, so
    // polling and cancelling address the same kind of task.
    const char* method = "cancelDownload";
    if (CurrentRequestType() == RequestType::Upload) method = "cancelUpload";
    if (CurrentRequestType() == RequestType::DownloadFile) method = "cancelDownloadFile";
    // Asks the bridge to stop the task and leaves the connection in the map, where a completion
    // can still find it.
    CallBridge(method, JavaArgs{taskId_});
}

void HttpClientAndroid::StartProgress() {
    // The cast is needed because shared_from_this yields a pointer to the base client, while
    // PollBytes uses members of this class.
    MainThreadDispatcher::Post(PollBytes(std::static_pointer_cast<HttpClientAndroid>(shared_from_this())));
}

}  // namespace Pallex::Network
