// The HTTP transport over the Android half's network bridge. Each transfer gets a new task
// id and a connection in Connections; the bridge's listener callbacks arrive on the
// Android half's threads and are handed to the task's connection under the connection's
// own lock, so the two callbacks of one task never overlap, while the Connections lock is
// held only to find, add or remove a task (callbacks of other tasks and new transfers do
// not wait for a callback's handlers).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/network/HTTPClient.h"

namespace host::android {
class JavaObject;
}

namespace Pallex::Network {

class Connection {
public:
    explicit Connection(std::shared_ptr<HTTPClient> client) : Client(std::move(client)) {}
    virtual ~Connection() = default;

    virtual void OnReceived(HTTPStatus status, const ResponseHeaderMap* headers) = 0;
    // Whether OnReceived reads the header map, which is then read from the text for it.
    virtual bool ReadsReceivedHeaders() const { return true; }
    virtual void OnComplete(std::shared_ptr<HTTPResponse> response) = 0;
    virtual void OnProgress(std::int64_t bytes) { OnProgress(bytes, -1); }
    virtual void OnProgress(std::int64_t bytes, std::int64_t totalBytes) = 0;

    // Whether the response's failure is a cancel.
    static bool IsCanceled(const HTTPResponse& response);

    // Kept alive while its transfer runs.
    const std::shared_ptr<HTTPClient> Client;
    std::atomic<bool> NotifiedProgress{false};
    // Held for the whole run of each listener callback of the task.
    std::mutex CallbackLock;
    // Set, under CallbackLock, once the completion has been handled: a later callback is ignored.
    bool Ended = false;
};

class DownloadDataConnection : public Connection {
public:
    using Connection::Connection;
    void OnReceived(HTTPStatus status, const ResponseHeaderMap* headers) override;
    bool ReadsReceivedHeaders() const override;
    void OnComplete(std::shared_ptr<HTTPResponse> response) override;
    using Connection::OnProgress;
    void OnProgress(std::int64_t bytes, std::int64_t totalBytes) override;
};

class UploadConnection : public Connection {
public:
    using Connection::Connection;
    void OnReceived(HTTPStatus, const ResponseHeaderMap*) override {}
    bool ReadsReceivedHeaders() const override { return false; }
    void OnComplete(std::shared_ptr<HTTPResponse> response) override;
    using Connection::OnProgress;
    void OnProgress(std::int64_t bytes, std::int64_t totalBytes) override;
};

class DownloadFileConnection : public DownloadDataConnection {
public:
    using DownloadDataConnection::DownloadDataConnection;
    void OnComplete(std::shared_ptr<HTTPResponse> response) override;
};

class HttpClientAndroid : public HTTPClient {
public:
    static constexpr const char* BridgeClassName = "com.drovik.pallex.network.EngineBridge";
    static constexpr const char* ListenerInterfaceName = "com.drovik.pallex.network.NetworkListener";

    explicit HttpClientAndroid(std::shared_ptr<HTTPRequest> request) : HTTPClient(std::move(request)) {}

    // Creates the bridge object and the listener unless they exist.
    static void Init();
    static std::shared_ptr<host::android::JavaObject> NativeBridge();
    static std::shared_ptr<host::android::JavaObject> NativeListener();

    // Transfers in progress by task id; the lock guards the map.
    static std::mutex& ConnectionsLock();
    static std::map<std::string, std::shared_ptr<Connection>>& Connections();

    void CancelAsync() override;
    const std::string& TaskId() const noexcept { return taskId_; }
    std::shared_ptr<Connection> CurrentConnection() const { return connection_.lock(); }

    // Polls the transferred byte count once per frame until the response is there.
    void StartProgress();

    // Drops the bridge object, the listener and every connection.
    static void ResetForTests();

protected:
    void DownloadDataAsyncCore(const Pallex::Uri& uri) override;
    void UploadDataAsyncCore(const Pallex::Uri& uri, const std::string& method,
                             const std::vector<std::uint8_t>& data) override;
    void UploadDataAsyncCore(const Pallex::Uri& uri, const std::string& method,
                             const std::vector<std::uint8_t>& rawData, const std::string& bodyText) override;
    void DownloadFileAsyncCore(const Pallex::Uri& uri, const std::string& filePath) override;

private:
    void Begin(std::shared_ptr<Connection> connection);

    std::string taskId_;
    std::weak_ptr<Connection> connection_;
};

}  // namespace Pallex::Network
