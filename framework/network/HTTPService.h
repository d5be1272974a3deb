// The HTTP client's engine side: one service component owning a fixed pool of worker
// components and a first-in, first-out queue of requests. Every frame, and at once on each
// new request, idle workers take requests from the head of the queue in pool order; the
// queue is looked at again late in the frame, so that a worker whose request ended in this
// frame's routines starts the next one in the same frame. All of it runs on the main thread.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/matching/CaseAction.h"
#include "framework/network/HTTPClient.h"
#include "framework/network/HTTPRequest.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Routine.h"

namespace Pallex::Network {

// Runs one request at a time in a routine: the stub provider first when the request wants
// it, then one client per attempt with progress reports, retries and cancel orders, then
// the response or error handler.
class HTTPWorker : public host::Component {
public:
    enum class ConnectionState : int { None = 0, Connect = 1, Error = 2, Disconnect = 3, Finish = 4 };

    void Initialize();
    // Starts the request unless one is held ("This object under connection.").
    virtual void Connect(std::shared_ptr<HTTPRequest> request);
    // Orders the running request to stop; an idle worker is reset.
    virtual void Disconnect();
    // Orders the running request to stop when it is that very request; whether it was. Any
    // thread may call it: a synchronous request holds the main thread while it runs.
    bool DisconnectIfRunning(const HTTPRequest& request);

    // The routine that would carry out a cancel order goes with the worker: the running
    // transfer is cancelled here, or it would run on to its own time limit.
    void OnDestroy() override;

    // Main thread, as the other members.
    const std::shared_ptr<HTTPRequest>& Request() const noexcept { return request_; }
    bool IsConnected() const noexcept { return request_ != nullptr; }
    std::string Url() const { return request_ ? request_->Uri().AbsoluteUri() : ""; }
    ConnectionState State() const noexcept { return connectionState_; }

private:
    using Route = std::shared_ptr<const Case<int, std::shared_ptr<HTTPClient>>::IMatcher>;

    void InitConnection();
    void EndWithQuit(HTTPRequest& request);
    void ProcessDisconnect();
    void ProcessError(HTTPClient& client);
    void ProcessSuccess(HTTPClient& client);
    host::Routine InternalConnect(std::shared_ptr<HTTPRequest> request);
    host::Routine Attempts(std::shared_ptr<HTTPRequest> request);
    void SetClient(std::shared_ptr<HTTPClient> client);

    std::shared_ptr<HTTPRequest> request_;
    int retryCount_ = 0;
    float lastProgressNotifiedTime_ = 0;
    std::atomic<bool> isOrderdDisconnect_{false};
    ConnectionState connectionState_ = ConnectionState::None;
    Route routeResponseStatus_;
    // Guards what a cancel from another thread reads: the request held (set and cleared
    // on the main thread under it), and the client of the running attempt, so that the
    // order can wake a waiting Sync request.
    std::mutex lock_;
    std::shared_ptr<HTTPClient> client_;
};

class HTTPService : public host::Component {
public:
    // The queue over the worker pool.
    template <class T>
    class HTTPServiceImpl {
    public:
        explicit HTTPServiceImpl(std::vector<host::Ref<T>> pool) : connectionPool_(std::move(pool)) {}

        void Request(std::shared_ptr<HTTPRequest> request) { requestQueue_.push_back(std::move(request)); }
        // The worker running that very request is told to stop; a queued one stays queued.
        void Cancel(const HTTPRequest& request) {
            for (const auto& worker : connectionPool_) {
                if (worker && worker->DisconnectIfRunning(request)) return;
            }
        }
        void CancelAll() {
            for (const auto& worker : connectionPool_) {
                if (worker) worker->Disconnect();
            }
            requestQueue_.clear();
        }
        void ProcessRequestQueue() {
            if (requestQueue_.empty()) return;
            usableConnections_.clear();
            for (const auto& worker : connectionPool_) {
                if (worker && !worker->IsConnected()) usableConnections_.push_back(worker);
            }
            while (!usableConnections_.empty() && !requestQueue_.empty()) {
                host::Ref<T> worker = usableConnections_.front();
                usableConnections_.pop_front();
                if (!worker || worker->IsConnected()) continue;
                std::shared_ptr<HTTPRequest> request = std::move(requestQueue_.front());
                requestQueue_.pop_front();
                worker->Connect(std::move(request));
            }
        }
        int QueueCount() const { return static_cast<int>(requestQueue_.size()); }
        int ConnectedCount() const {
            int count = 0;
            for (const auto& worker : connectionPool_) count += worker && worker->IsConnected() ? 1 : 0;
            return count;
        }
        const std::vector<host::Ref<T>>& Pool() const noexcept { return connectionPool_; }

    private:
        std::vector<host::Ref<T>> connectionPool_;
        std::deque<std::shared_ptr<HTTPRequest>> requestQueue_;
        std::deque<host::Ref<T>> usableConnections_;
    };

    static constexpr const char* OffMainThreadMessage = "Require a HTTPService create on main thread.";

    // The service, made on first use (main thread).
    static HTTPService& Instance();
    // The transport's early set-up: the first call on the main thread answers the service,
    // later calls nothing. Off the main thread it raises Exception(OffMainThreadMessage).
    static HTTPService* Initialize();
    // Destroys the service's object when there is one.
    static void Clean();

    // Workers named "HTTPWorker" under the parent, kept across scene loads.
    template <class T>
    static std::vector<host::Ref<T>> CreateConnectionPool(const host::Ref<host::GameObject>& parent,
                                                          int poolSize);

    void Request(std::shared_ptr<HTTPRequest> request);
    void Cancel(const HTTPRequest& request) { clientImpl_->Cancel(request); }
    void CancelAll() {
        if (clientImpl_) clientImpl_->CancelAll();
    }
    int QueueCount() const { return clientImpl_ ? clientImpl_->QueueCount() : 0; }
    int ConnectedCount() const { return clientImpl_ ? clientImpl_->ConnectedCount() : 0; }
    const std::vector<host::Ref<HTTPWorker>>& Workers() const { return clientImpl_->Pool(); }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Forgets the service and the first initialisation (the engine is reset apart).
    static void ResetForTests();

private:
    void Setup();

    std::unique_ptr<HTTPServiceImpl<HTTPWorker>> clientImpl_;
};

}  // namespace Pallex::Network
