/*
 * Queues HTTP requests and runs them on pooled worker components, with progress reports, retries,
 * cancel orders and stubbed answers. A sent request enters the service's queue, goes to an idle
 * worker's Connect and from there into a routine that polls one client per attempt. The outcome
 * becomes a number that picks the handler, after which the worker is reset and can take another
 * request. A worker's request, client and cancel order are shared with cancelling threads under
 * its lock.
 */
#include "framework/network/HTTPService.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/Config.h"
#include "framework/network/DefaultStubRequestProvider.h"
#include "framework/network/StubRequestResult.h"
#include "host/engine/Clock.h"

namespace Pallex::Network {

namespace {

ILogger& ServiceLog() { return Logger::Get<HTTPService>(); }
ILogger& WorkerLog() { return Logger::Get<HTTPWorker>(); }

// Scheme, host, port and path only: queries may carry tokens.
std::string LogForm(const Pallex::Uri& uri) {
    std::string text = uri.Scheme() + "://" + uri.Host();
    if (uri.Port()) text += ":" + std::to_string(*uri.Port());
    return text + uri.AbsolutePath();
}

float Now() { return static_cast<float>(host::Clock::RealtimeSinceStartup()); }

// The lock covers both fields. Clean leaves isInitialized set, so a later Initialize answers null
// even though the service was destroyed; Instance still makes a new one.
struct ServiceState {
    std::mutex lockObject;
    host::Ref<HTTPService> instance;
    bool isInitialized = false;
};

ServiceState& S() {
    static ServiceState state;
    return state;
}

}  // namespace

// ---- requests ----

void HTTPRequest::Send() {
    OnBeforeSend();
    // The queue and then the worker share ownership, so the request outlives the caller's pointer;
    // it must already be held by a shared_ptr for this.
    HTTPService::Instance().Request(shared_from_this());
    OnAfterSend();
}

void HTTPRequest::Cancel() { HTTPService::Instance().Cancel(*this); }

void Config::Clean() {
    FillDefault();
    HTTPService::Clean();
    DefaultStubRequestProvider::Clean();
}

// ---- service ----

HTTPService& HTTPService::Instance() {
    ServiceState& state = S();
    {
        std::lock_guard guard(state.lockObject);
        // A service waiting to be destroyed counts as gone, and a new one takes its place.
        if (state.instance && !state.instance->IsPendingDestroy()) return *state.instance;
        host::Ref<host::GameObject> object = host::GameObject::Create("HTTPService");
        state.instance = object->AddComponent<HTTPService>();
    }
    state.instance->Setup();
    return *state.instance;
}

HTTPService* HTTPService::Initialize() {
    if (!MainThreadDispatcher::IsMainThread()) {
        Exception error(OffMainThreadMessage);
        ServiceLog().Fatal(error.Message());
        throw error;
    }
    {
        std::lock_guard guard(S().lockObject);
        if (S().isInitialized) return nullptr;
        S().isInitialized = true;
    }
    ServiceLog().Debug("HTTPService Initialize.");
    HTTPClient::Initialize();
    return &Instance();
}

void HTTPService::Clean() {
    host::Ref<HTTPService> instance;
    {
        std::lock_guard guard(S().lockObject);
        // The reference is copied and the lock released before destroying, because OnDestroy takes
        // the same non-recursive mutex.
        instance = S().instance;
    }
    if (instance) host::DestroyImmediate(instance->GameObjectRef());
}

void HTTPService::ResetForTests() {
    std::lock_guard guard(S().lockObject);
    S().instance = host::Ref<HTTPService>();
    S().isInitialized = false;
}

void HTTPService::Setup() {
    // Instance calls this on each use; the pool is built once, so a later change of the configured
    // size counts only for the next service.
    if (clientImpl_) return;
    host::GameObject::DontDestroyOnLoad(GameObjectRef());
    clientImpl_ = std::make_unique<HTTPServiceImpl<HTTPWorker>>(
        CreateConnectionPool<HTTPWorker>(GameObjectRef(), Config::WebConnectionPoolSize()));
}

template <class T>
std::vector<host::Ref<T>> HTTPService::CreateConnectionPool(const host::Ref<host::GameObject>& parent,
                                                            int poolSize) {
    std::vector<host::Ref<T>> pool;
    // With an empty pool, requests are still accepted but stay in the queue, since no worker can
    // take them.
    if (poolSize <= 0) {
        ServiceLog().Error("HTTPWorker object was not created because pool size less than equal to 0.");
        return pool;
    }
    for (int i = 0; i < poolSize; ++i) {
        host::Ref<host::GameObject> object = host::GameObject::Create("HTTPWorker");
        host::GameObject::DontDestroyOnLoad(object);
        object->SetParent(parent);
        host::Ref<T> worker = object->AddComponent<T>();
        // Builds the outcome route that Attempts applies at its end, so it must run before the
        // worker can get a request.
        worker->Initialize();
        pool.push_back(worker);
    }
    return pool;
}

// The template's body is in this source file, so the one used instance is made here for other
// files to link against.
template std::vector<host::Ref<HTTPWorker>> HTTPService::CreateConnectionPool<HTTPWorker>(
    const host::Ref<host::GameObject>&, int);

void HTTPService::Request(std::shared_ptr<HTTPRequest> request) {
    // Relies on Setup having made clientImpl_, which Instance sees to before it hands the service
    // out.
    clientImpl_->Request(std::move(request));
    clientImpl_->ProcessRequestQueue();
}

void HTTPService::Update() {
    if (clientImpl_) clientImpl_->ProcessRequestQueue();
}

// The workers' routines run between the two: one that has just called its handlers is idle.
void HTTPService::LateUpdate() {
    if (clientImpl_) clientImpl_->ProcessRequestQueue();
}

void HTTPService::OnDestroy() {
    // Running requests are told to stop and queued ones are dropped without a handler call.
    CancelAll();
    std::lock_guard guard(S().lockObject);
    // Instance may already have registered a successor while this one was waiting to be destroyed;
    // the comparison keeps that one.
    if (S().instance.Get() == this) S().instance = host::Ref<HTTPService>();
}

// ---- worker ----

void HTTPWorker::Initialize() {
    using ClientPtr = std::shared_ptr<HTTPClient>;
    // The numbers are ConnectionState values: 3 is Disconnect and 2 is Error. A good transfer
    // leaves the state at Connect, 1, and so falls to the default.
    routeResponseStatus_ =
        CaseAction::When<int, ClientPtr>([](const int& state, const ClientPtr&) { return state == 3; },
                                         [this](const int&, const ClientPtr&) { ProcessDisconnect(); })
            ->When([](const int& state, const ClientPtr&) { return state == 2; },
                   [this](const int&, const ClientPtr& client) { ProcessError(*client); })
            ->Default([this](const int&, const ClientPtr& client) { ProcessSuccess(*client); });
    InitConnection();
}

void HTTPWorker::InitConnection() {
    {
        // Request and cancel order are cleared in one step, so an order meant for the old request
        // cannot carry over to the next one.
        std::lock_guard guard(lock_);
        request_.reset();
        isOrderdDisconnect_ = false;
    }
    connectionState_ = ConnectionState::None;
    // Reset here and not between attempts, so the count covers all attempts of one request.
    retryCount_ = 0;
    lastProgressNotifiedTime_ = 0;
}

void HTTPWorker::Connect(std::shared_ptr<HTTPRequest> request) {
    // A refused request is not queued again; the service avoids this by checking IsConnected
    // first.
    if (request_) {
        WorkerLog().Error("This object under connection.");
        return;
    }
    if (!request) {
        WorkerLog().Error("The argument 'request' object was null. This request did not performed.");
        InitConnection();
        return;
    }
    if (MainThreadDispatcher::IsQuitting()) {
        // No routine starts any more: the request ends with the quit, as a cancelled one.
        EndWithQuit(*request);
        return;
    }
    {
        std::lock_guard guard(lock_);
        // Set before the routine starts, so the worker counts as busy at once and the queue gives
        // it no second request.
        request_ = request;
    }
    host::Ref<HTTPWorker> self(this);
    MainThreadDispatcher::Send([self, request]() mutable {
        // The worker is tested when the function runs, as it may be gone by then.
        if (self) self->StartRoutine(self->InternalConnect(std::move(request)));
    });
}

void HTTPWorker::EndWithQuit(HTTPRequest& request) {
    WorkerLog().Warn("The application is quitting: the request to " + LogForm(request.Uri()) +
                     " was not sent.");
    if (!request.ErrorHandler) return;
    // No answer came: no status.
    auto response =
        std::make_shared<HTTPResponse>(static_cast<HTTPStatus>(0), "The application is quitting.");
    response->Exception = HTTPClient::GetException(*response, false, true);
    // Connect is called from the loop over the queue; an exception let out here would break that
    // loop off.
    try {
        request.ErrorHandler(request, response);
    } catch (const std::exception& e) {
        WorkerLog().Error(std::string("The error handler failed: ") + e.what());
    }
}

void HTTPWorker::Disconnect() {
    if (!request_) {
        InitConnection();
        return;
    }
    std::lock_guard guard(lock_);
    // This only leaves the order; the polling loop in Attempts sees it on its next pass and
    // cancels the client.
    isOrderdDisconnect_ = true;
    if (client_) client_->Wake();
}

bool HTTPWorker::DisconnectIfRunning(const HTTPRequest& request) {
    std::lock_guard guard(lock_);
    // Compares addresses, so an equal but different request does not match. The lock keeps the
    // request from being released between this test and the order.
    if (request_.get() != &request) return false;
    isOrderdDisconnect_ = true;
    if (client_) client_->Wake();
    return true;
}

void HTTPWorker::OnDestroy() {
    std::shared_ptr<HTTPClient> client;
    {
        std::lock_guard guard(lock_);
        isOrderdDisconnect_ = true;
        // Taken out under the lock but cancelled after it, so lock_ is not held during the
        // transport call.
        client = std::move(client_);
    }
    if (client && !client->Completed()) client->CancelAsync();
}

void HTTPWorker::SetClient(std::shared_ptr<HTTPClient> client) {
    std::lock_guard guard(lock_);
    client_ = std::move(client);
}

// A request stopped by order gets neither handler, just this log line.
void HTTPWorker::ProcessDisconnect() { WorkerLog().Warn("Disconnect order was confirmed."); }

void HTTPWorker::ProcessError(HTTPClient& client) {
    if (!request_->ErrorHandler) return;
    request_->ErrorHandler(*request_, client.GetErrorResponse());
}

void HTTPWorker::ProcessSuccess(HTTPClient& client) {
    if (!request_->ResponseHandler) return;
    request_->ResponseHandler(*request_, client.GetResponse());
}

host::Routine HTTPWorker::InternalConnect(std::shared_ptr<HTTPRequest> request) {
    try {
        // Attempts resets the worker itself on its normal ends; the catch covers a throwing
        // handler, provider or client.
        co_await Attempts(std::move(request));
    } catch (...) {
        // The request ends; the worker takes further ones, and the error goes on to the
        // routine runner.
        SetClient(nullptr);
        InitConnection();
        throw;
    }
}

host::Routine HTTPWorker::Attempts(std::shared_ptr<HTTPRequest> request) {
    if (request->Stub) {
        if (const StubRequestProvider provider = Config::StubRequestProviderFunc()) {
            const auto result = provider(*request);
            // No result, or one marked Passed, lets the request go on to a real transfer.
            if (result && !result->Passed) {
                // Puts the stub's handlers one frame after the start, as a transfer would; a Sync
                // request is answered without suspending.
                if (!request->Sync) co_await host::NextFrame{};
                if (!result->IsSuccess && request->ErrorHandler)
                    request->ErrorHandler(*request, result->Response);
                if (result->IsSuccess && request->ResponseHandler)
                    request->ResponseHandler(*request, result->Response);
                InitConnection();
                co_return;
            }
        }
    }

    connectionState_ = ConnectionState::None;
    for (;;) {
        // Reached on the pass after the handlers have run, and the way out of the outer loop;
        // other passes are attempts.
        if (connectionState_ == ConnectionState::Finish) {
            InitConnection();
            co_return;
        }
        WorkerLog().Debug("Start Request => " + LogForm(request->Uri()));
        connectionState_ = ConnectionState::Connect;
        lastProgressNotifiedTime_ = Now();
        std::shared_ptr<HTTPClient> client = HTTPClient::Create(request);
        // Published before sending, so a cancel order can wake the client from the start of the
        // transfer.
        SetClient(client);
        client->Send();

        int stateNumber = 0;
        bool retry = false;
        for (;;) {
            const float now = Now();
            if (now - lastProgressNotifiedTime_ > request->ProgressInterval()) {
                if (request->ProgressHandler) {
                    HTTPProgress zero;
                    zero.TotalBytesToReceive = 0;
                    zero.TotalBytesSend = 0;
                    request->ProgressHandler(*request, client->RequestProgress().value_or(zero));
                }
                // Moved on even without a handler; otherwise the Sync wait below would shrink to
                // its 0.001 minimum and loop on it.
                lastProgressNotifiedTime_ = now;
            }
            // Tested before completion, so an order wins over a transfer that has just finished,
            // and no retry follows.
            if (isOrderdDisconnect_) {
                client->CancelAsync();
                connectionState_ = ConnectionState::Disconnect;
                stateNumber = 3;
                break;
            }
            if (client->Completed()) {
                if (client->Error()) connectionState_ = ConnectionState::Error;
                // With RetryCount 2, failures at counts 0 and 1 start another attempt; the third
                // finds 2 < 2 false and goes to the error handler, three attempts in all.
                if (connectionState_ == ConnectionState::Error && retryCount_ < request->RetryCount()) {
                    WorkerLog().Warn("Request Retrying(" + std::to_string(retryCount_) + "/" +
                                     std::to_string(request->RetryCount()) + ")");
                    ++retryCount_;
                    SetClient(nullptr);
                    retry = true;
                    break;
                }
                stateNumber = static_cast<int>(connectionState_);
                break;
            }
            if (request->Sync) {
                // Until the transfer completes, a cancel order comes, or a progress report is due.
                const double untilProgress =
                    request->ProgressInterval() - (Now() - lastProgressNotifiedTime_);
                // With an interval of 0.5 and 0.2 gone since the last report, the wait is at most
                // 0.3. The minimum keeps it positive when the interval is just used up.
                client->WaitForCompletion(std::max(untilProgress, 0.001), isOrderdDisconnect_);
            } else {
                co_await host::NextFrame{};
            }
        }
        if (retry) continue;
        // The worker still holds its request here, so a request sent from a handler goes to
        // another worker or waits in the queue.
        routeResponseStatus_->Apply(stateNumber, client);
        connectionState_ = ConnectionState::Finish;
        SetClient(nullptr);
    }
}

}  // namespace Pallex::Network
