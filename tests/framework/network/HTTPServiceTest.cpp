/*
 * Runs the HTTP service against a fake Android bridge that records transfers instead of sending
 * them. Send() gives a request to an idle worker, which starts a transfer, or leaves it in the
 * queue. A test then answers the transfer by task id and runs an engine frame, in which the
 * workers notice the completion and call the request's handlers. Those handlers write into an
 * Outcome that the test inspects. Service, bridge, configuration and logger are shared by the
 * whole process, so the fixture resets them around each test, and tests that need another pool
 * size set it before the service is first used.
 */
#include "framework/network/HTTPService.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/Config.h"
#include "framework/network/DefaultStubRequestProvider.h"
#include "framework/network/HTTPException.h"
#include "framework/network/HttpClientAndroid.h"
#include "framework/network/StubRequestResult.h"
#include "host/android/Device.h"
#include "host/android/FakeNetworkBridge.h"
#include "host/android/Runtime.h"
#include "host/assets/Resources.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "tests/framework/core/RecordingHandler.h"
#include "tests/framework/network/NetworkFixture.h"

namespace Pallex::Network {
namespace {

using host::android::FakeNetworkBridge;

// What reached a request's handlers.
struct Outcome {
    // Handlers hold a reference to this object, so it must stay alive through any frame or Send()
    // that may still call them.
    std::vector<std::shared_ptr<HTTPResponse>> responses;
    std::vector<std::shared_ptr<HTTPResponse>> errors;
    std::vector<HTTPProgress> progress;
};

class HTTPServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The configuration goes first, so that a pool size or stub provider set by one test does not
    // reach the next.
    void TearDown() override {
        Config::Clean();
        Reset();
    }
    // Cleaning the service cancels its running transfers, so it comes before the network reset.
    // The recording handler is new each time and added last, so it holds just the messages logged
    // from here on.
    void Reset() {
        HTTPService::Clean();
        HTTPService::ResetForTests();
        DefaultStubRequestProvider::Clean();
        testing::ResetNetwork();
        Logger::ResetForTests();
        Logger::RemoveAllHandlers();
        Logger::SetLogLevel(LogLevel::All);
        log_ = std::make_shared<testing::RecordingHandler>();
        Logger::AddHandler(log_);
    }
    // Builds a GET request whose three handlers append to the given outcome. It is not sent yet,
    // so a test can still change its flags or handlers.
    std::shared_ptr<HTTPRequest> NewRequest(const std::string& path, Outcome& outcome,
                                            HTTPRequestType type = HTTPRequestType::Text) {
        auto request = std::make_shared<HTTPRequest>("https://example.com/" + path, HTTPMethod::Get, type);
        request->ResponseHandler = [&outcome](HTTPRequest&, std::shared_ptr<HTTPResponse> r) {
            outcome.responses.push_back(std::move(r));
        };
        request->ErrorHandler = [&outcome](HTTPRequest&, std::shared_ptr<HTTPResponse> r) {
            outcome.errors.push_back(std::move(r));
        };
        request->ProgressHandler = [&outcome](HTTPRequest&, const HTTPProgress& p) {
            outcome.progress.push_back(p);
        };
        return request;
    }
    // The third argument of the recorded bridge call is the full URL, not just its path.
    static std::string PathOf(const FakeNetworkBridge::Transfer& transfer) {
        return host::android::FromJava<std::string>(transfer.args[2]);
    }
    static void Frame() { host::Engine::Instance().RunFrame(); }
    // Reports a transfer as finished, with empty header text and the body's size as its length.
    // For an asynchronous request no handler runs here: that waits for the next Frame().
    static void Answer(const FakeNetworkBridge::Transfer& transfer, int status, const std::string& body,
                       const std::string& error = "", bool timeout = false) {
        FakeNetworkBridge::NotifyComplete(transfer.taskId, status,
                                          std::vector<std::uint8_t>(body.begin(), body.end()), "",
                                          static_cast<std::int64_t>(body.size()), timeout, false, error);
    }

    std::shared_ptr<testing::RecordingHandler> log_;
};

// With five workers and seven requests, numbers 0 to 4 start inside Send() without a frame, and 5
// and 6 wait in the queue.
TEST_F(HTTPServiceTest, IdleWorkersTakeTheOldestRequestsInPoolOrder) {
    Outcome outcome;
    std::vector<std::shared_ptr<HTTPRequest>> requests;
    for (int i = 0; i < 7; ++i) {
        requests.push_back(NewRequest(std::to_string(i), outcome));
        requests.back()->Send();
    }
    auto& service = HTTPService::Instance();
    EXPECT_EQ(service.Workers().size(), 5u);
    auto transfers = FakeNetworkBridge::Transfers();
    ASSERT_EQ(transfers.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PathOf(transfers[i]), "https://example.com/" + std::to_string(i));
    EXPECT_EQ(service.QueueCount(), 2);
    EXPECT_EQ(service.ConnectedCount(), 5);
    EXPECT_EQ(service.Workers()[2]->Url(), "https://example.com/2");

    // Answered in the order 3, then 1, to show that handlers run in the order of the workers and
    // not of the completions.
    Answer(transfers[3], 200, "three");
    Answer(transfers[1], 200, "one");
    Frame();  // the workers see their completions and call the handlers
    ASSERT_EQ(outcome.responses.size(), 2u);
    EXPECT_EQ(outcome.responses[0]->Text, "one");  // pool order
    EXPECT_EQ(outcome.responses[1]->Text, "three");
    // In the same frame the queue hands out the rest, oldest first.
    transfers = FakeNetworkBridge::Transfers();
    ASSERT_EQ(transfers.size(), 7u);
    EXPECT_EQ(PathOf(transfers[5]), "https://example.com/5");
    EXPECT_EQ(PathOf(transfers[6]), "https://example.com/6");
    EXPECT_EQ(service.QueueCount(), 0);
}

// A retry count of 2 allows three transfers: the first attempt and two more. Failures that will be
// retried stay hidden from the handlers and show up just as warnings, whose counter starts at 0.
TEST_F(HTTPServiceTest, FailedAttemptsAreRetriedThenReachTheErrorHandlerOnce) {
    Outcome outcome;
    auto request = NewRequest("flaky", outcome);
    request->SetRetryCount(2);
    request->Send();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto transfers = FakeNetworkBridge::Transfers();
        // The retry goes out within the frame that saw the failure, so each round finds exactly
        // one more transfer than the last.
        ASSERT_EQ(transfers.size(), static_cast<std::size_t>(attempt + 1));
        Answer(transfers.back(), 500, "broken", "Internal Server Error");
        Frame();
    }
    // One more frame proves that no fourth attempt follows and that the error handler is not
    // called again.
    Frame();
    EXPECT_EQ(FakeNetworkBridge::Transfers().size(), 3u);
    EXPECT_EQ(log_->Messages(LogLevel::Warn),
              (std::vector<std::string>{"Request Retrying(0/2)", "Request Retrying(1/2)"}));
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0]->Status, HTTPStatus::InternalServerError);
    EXPECT_EQ(outcome.errors[0]->Text, "broken");
    EXPECT_TRUE(outcome.responses.empty());
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);

    Outcome timedOut;
    NewRequest("slow", timedOut)->Send();
    // The transport reports status 0 with the timeout flag set, and the service turns that into
    // RequestTimeout. No retry count was set, so the total rises from 3 to 4 and stays there.
    FakeNetworkBridge::NotifyComplete(FakeNetworkBridge::Last()->taskId, 0, std::nullopt, "", 0, true, false,
                                      "");
    Frame();
    ASSERT_EQ(timedOut.errors.size(), 1u);
    EXPECT_EQ(timedOut.errors[0]->Status, HTTPStatus::RequestTimeout);
    EXPECT_EQ(FakeNetworkBridge::Transfers().size(), 4u);
}

TEST_F(HTTPServiceTest, CancelStopsARunningRequestWithoutHandlersAndLeavesQueuedOnes) {
    Config::SetWebConnectionPoolSize(1);
    Outcome outcome;
    auto running = NewRequest("running", outcome);
    auto queued = NewRequest("queued", outcome);
    running->Send();
    queued->Send();
    EXPECT_EQ(HTTPService::Instance().QueueCount(), 1);
    // Cancel() acts on a request that a worker is running. One that is still queued keeps its
    // place and is sent later, as the end of this part shows.
    queued->Cancel();  // still waiting: nothing changes
    EXPECT_EQ(HTTPService::Instance().QueueCount(), 1);
    running->Cancel();
    Frame();
    // By the end of this frame the bridge has been told to stop the task, and neither handler has
    // been called: a cancelled request ends silently.
    EXPECT_EQ(FakeNetworkBridge::Cancels(),
              std::vector<std::string>{"cancelDownload " + FakeNetworkBridge::Transfers()[0].taskId});
    EXPECT_EQ(log_->Messages(LogLevel::Warn), std::vector<std::string>{"Disconnect order was confirmed."});
    EXPECT_TRUE(outcome.responses.empty());
    EXPECT_TRUE(outcome.errors.empty());
    // The transport's late answer for the cancelled task reaches nobody.
    Answer(FakeNetworkBridge::Transfers()[0], 200, "late");
    Frame();
    ASSERT_EQ(FakeNetworkBridge::Transfers().size(), 2u);  // the queued request ran
    EXPECT_EQ(PathOf(FakeNetworkBridge::Transfers()[1]), "https://example.com/queued");
    Answer(FakeNetworkBridge::Transfers()[1], 200, "queued");
    Frame();
    ASSERT_EQ(outcome.responses.size(), 1u);
    EXPECT_EQ(outcome.responses[0]->Text, "queued");

    auto again = NewRequest("a", outcome);
    auto waiting = NewRequest("b", outcome);
    again->Send();
    waiting->Send();
    // Unlike Cancel() on a single request, CancelAll() also empties the queue. So "a" is cancelled
    // on the bridge, and "b" never becomes a transfer: the count stays at 3, for "running",
    // "queued" and "a".
    HTTPService::Instance().CancelAll();
    EXPECT_EQ(HTTPService::Instance().QueueCount(), 0);
    Frame();
    EXPECT_EQ(FakeNetworkBridge::Cancels().size(), 2u);
    Frame();
    EXPECT_EQ(FakeNetworkBridge::Transfers().size(), 3u);
}

TEST_F(HTTPServiceTest, StubAnswersComeAFrameLaterOrAtOnceForSync) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto root = std::filesystem::temp_directory_path() / ("wamelo-stubs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Stub");
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // request reads it.
    std::ofstream(root / "Stub" / "Hello.txt") << "stubbed";
    const auto previousRoot = host::Resources::Root();
    host::Resources::SetRoot(root);

    Outcome outcome;
    auto request = NewRequest("hello", outcome);
    request->Stub = true;
    request->Send();
    // Even though the stub is at hand, an asynchronous caller gets its answer after Send() has
    // returned, as it would from the network.
    EXPECT_TRUE(outcome.responses.empty());
    Frame();
    ASSERT_EQ(outcome.responses.size(), 1u);
    EXPECT_EQ(outcome.responses[0]->Text, "stubbed");

    auto sync = NewRequest("hello", outcome);
    sync->Stub = true;
    sync->Sync = true;
    // A synchronous stub request calls its handler inside Send(), so no frame is run before the
    // check.
    sync->Send();
    EXPECT_EQ(outcome.responses.size(), 2u);
    EXPECT_TRUE(FakeNetworkBridge::Transfers().empty());

    // With no stub file for the path, the request falls through to a real transfer. It is left
    // unanswered, so it adds nothing to the outcome checked below.
    auto missing = NewRequest("nothing-here", outcome);
    missing->Stub = true;
    missing->Send();
    EXPECT_EQ(FakeNetworkBridge::Transfers().size(), 1u);  // passed on to the network

    // A configured function takes the place of the file lookup, and a failure result goes to the
    // error handler with the response it carries.
    Config::SetStubRequestProviderFunc([](HTTPRequest&) {
        return StubRequestResult::Failure(std::make_shared<HTTPResponse>(HTTPStatus::ServiceUnavailable));
    });
    auto refused = NewRequest("x", outcome);
    refused->Stub = true;
    refused->Send();
    Frame();
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0]->Status, HTTPStatus::ServiceUnavailable);

    host::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// Send() blocks the main thread until the answer is there, so the answer has to come from a second
// thread.
TEST_F(HTTPServiceTest, ASyncRequestHasItsAnswerWhenSendReturns) {
    Outcome outcome;
    auto request = NewRequest("sync", outcome);
    request->Sync = true;
    std::thread server([] {
        // The deadline ends the wait if no transfer ever starts, so the polling itself cannot go
        // on forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FakeNetworkBridge::Last() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (const auto transfer = FakeNetworkBridge::Last()) Answer(*transfer, 200, "at once");
    });
    request->Send();
    server.join();
    ASSERT_EQ(outcome.responses.size(), 1u);
    EXPECT_EQ(outcome.responses[0]->Text, "at once");
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);
}

// The interval is counted in frame time from the last report. With 0.2 s frames and an interval of
// 0.5 s, the third frame reports at 0.6 s. The fifth frame, at 1.0 s in total, is just 0.4 s later
// and stays quiet, and the sixth reports again.
TEST_F(HTTPServiceTest, ProgressIsReportedOnlyAfterTheIntervalHasPassed) {
    Outcome outcome;
    auto request = NewRequest("progress", outcome);
    request->SetProgressInterval(0.5f);
    request->Send();
    host::Clock::SetFrameDelta(0.2);
    Frame();
    Frame();
    EXPECT_TRUE(outcome.progress.empty());  // 0.4 s
    Frame();
    ASSERT_EQ(outcome.progress.size(), 1u);  // 0.6 s
    EXPECT_EQ(outcome.progress[0].BytesReceived, 0);
    EXPECT_EQ(outcome.progress[0].TotalBytesToReceive, 0);
    Frame();
    Frame();
    EXPECT_EQ(outcome.progress.size(), 1u);
    Frame();
    EXPECT_EQ(outcome.progress.size(), 2u);
}

TEST_F(HTTPServiceTest, InitializeAnswersTheServiceOnceAndOnlyOnTheMainThread) {
    // The async launch policy guarantees another thread. With the default policy the call could be
    // deferred to get() and run on the main thread, where the error would not occur.
    auto off = std::async(std::launch::async, [] {
        try {
            HTTPService::Initialize();
        } catch (const Exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    });
    EXPECT_EQ(off.get(), HTTPService::OffMainThreadMessage);
    // The first call creates the service and returns it, and a repeat returns null. Code that
    // wants the service later has to use Instance().
    HTTPService* first = HTTPService::Initialize();
    EXPECT_EQ(first, &HTTPService::Instance());
    EXPECT_EQ(HTTPService::Initialize(), nullptr);
    EXPECT_NE(HttpClientAndroid::NativeListener(), nullptr);

    HTTPService::Clean();
    EXPECT_NE(&HTTPService::Instance(), first);  // a new service with a new pool
}

TEST_F(HTTPServiceTest, AThrowingHandlerEndsItsRequestAndTheWorkerGoesOn) {
    Config::SetWebConnectionPoolSize(1);
    Outcome outcome;
    auto bad = NewRequest("bad", outcome);
    // Replaces the recording handler, so this request leaves nothing in the outcome and the single
    // response counted below belongs to "good".
    bad->ResponseHandler = [](HTTPRequest&, std::shared_ptr<HTTPResponse>) {
        throw std::runtime_error("handler broke");
    };
    bad->Send();
    Answer(FakeNetworkBridge::Last().value(), 200, "x");
    Frame();
    // The exception must not escape the frame. It is caught and logged as an error, and the worker
    // is released so that the next request can use it.
    const auto errors = host::Log::Capture(host::LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("handler broke") != std::string::npos;
    }));
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);
    NewRequest("good", outcome)->Send();
    Answer(FakeNetworkBridge::Last().value(), 200, "fine");
    Frame();
    ASSERT_EQ(outcome.responses.size(), 1u);
    EXPECT_EQ(outcome.responses[0]->Text, "fine");

    // A transport error ends the request the same way.
    host::android::Runtime::FailCalls(HttpClientAndroid::BridgeClassName, "download",
                                      "java.lang.IllegalStateException");
    NewRequest("refused", outcome)->Send();
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);
    // The new size takes effect with the new service that follows Clean(). With no workers at all,
    // a request is accepted and simply stays queued.
    Config::SetWebConnectionPoolSize(0);
    HTTPService::Clean();
    NewRequest("never", outcome)->Send();
    EXPECT_EQ(HTTPService::Instance().QueueCount(), 1);
}

TEST_F(HTTPServiceTest, UnreadableHeadersEndTheRequestWithAnErrorAndTheWorkerGoesOn) {
    Config::SetWebConnectionPoolSize(1);
    Outcome outcome;
    NewRequest("torn", outcome)->Send();
    // Status and body are fine, but the header JSON breaks off after the colon. The request must
    // then end in the error handler, even with status 200, and the error text must mention the
    // headers.
    FakeNetworkBridge::NotifyComplete(FakeNetworkBridge::Last().value().taskId, 200, std::vector<std::uint8_t>{'o', 'k'},
                                      "{\"Content-Type\":", 2, false, false, "");
    Frame();
    EXPECT_TRUE(outcome.responses.empty());
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0]->ErrorText.find("headers"), std::string::npos)
        << outcome.errors[0]->ErrorText;
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);

    // A synchronous request ends too, instead of holding the main thread.
    auto sync = NewRequest("sync", outcome);
    sync->Sync = true;
    std::thread android([] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for the second transfer rather than for Last() to hold something, because the
        // bridge still remembers the first one and would have its task answered again.
        while (FakeNetworkBridge::Transfers().size() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (FakeNetworkBridge::Transfers().size() >= 2)
            FakeNetworkBridge::NotifyComplete(FakeNetworkBridge::Last()->taskId, 200, {}, "not json", 0,
                                              false, false, "");
    });
    sync->Send();
    android.join();
    EXPECT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);
}

// Cleaning the service cancels its transfers at once, in pool order and without a frame, and calls
// no handlers.
TEST_F(HTTPServiceTest, DisposingTheServiceCancelsTheRunningTransfers) {
    Config::SetWebConnectionPoolSize(2);
    Outcome outcome;
    NewRequest("one", outcome)->Send();
    NewRequest("two", outcome)->Send();
    ASSERT_EQ(FakeNetworkBridge::Transfers().size(), 2u);
    HTTPService::Clean();
    const auto transfers = FakeNetworkBridge::Transfers();
    EXPECT_EQ(FakeNetworkBridge::Cancels(),
              (std::vector<std::string>{"cancelDownload " + transfers[0].taskId,
                                        "cancelDownload " + transfers[1].taskId}));
    EXPECT_TRUE(outcome.responses.empty());
    EXPECT_TRUE(outcome.errors.empty());
}

TEST_F(HTTPServiceTest, ARequestSentWhileTheApplicationQuitsEndsWithTheQuit) {
    Config::SetWebConnectionPoolSize(1);
    Outcome outcome;
    // The service is created before the quit, so the request meets a running service that is
    // shutting down.
    HTTPService::Instance();
    host::Engine::Instance().Quit();
    // The request ends inside Send(). Unlike a request cancelled by its caller, it does reach the
    // error handler, with an exception that says it was cancelled.
    NewRequest("late", outcome)->Send();
    EXPECT_TRUE(FakeNetworkBridge::Transfers().empty()) << "nothing is sent";
    ASSERT_EQ(outcome.errors.size(), 1u);
    // Fatal, because the next line dereferences the exception.
    ASSERT_TRUE(outcome.errors[0]->Exception);
    EXPECT_EQ(outcome.errors[0]->Exception->ExceptionStatus(), HTTPExceptionStatus::RequestCanceled);
    EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0) << "the worker is free";
}

TEST_F(HTTPServiceTest, ASynchronousRequestCancelledFromAnotherThreadAsItEndsLeavesTheWorkerWhole) {
    // The cancel races the answer: each round ends in exactly one way and frees the worker.
    Config::SetWebConnectionPoolSize(1);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        Outcome outcome;
        auto request = NewRequest("race", outcome);
        request->Sync = true;
        // Transfers pile up in the bridge over the rounds, so this round's is recognised by the
        // count growing. It has to be read before the other thread starts.
        const std::size_t before = FakeNetworkBridge::Transfers().size();
        std::thread other([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (FakeNetworkBridge::Transfers().size() == before &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            if (FakeNetworkBridge::Transfers().size() == before) return;
            // Even rounds answer first and cancel second, odd rounds the other way round, so that
            // both orders get tried against the waiting main thread.
            if (round % 2 == 0) Answer(*FakeNetworkBridge::Last(), 200, "answer");
            request->Cancel();
            if (round % 2 == 1) Answer(*FakeNetworkBridge::Last(), 200, "answer");
        });
        request->Send();
        other.join();
        // Handles whatever the other thread left behind, while this round's outcome still exists
        // for the handlers to write to.
        Frame();
        // Either side may win: the answer arrives once, or the cancel suppresses it. Neither may
        // produce an error, and the worker must have let go of its request.
        EXPECT_LE(outcome.responses.size(), 1u);
        EXPECT_TRUE(outcome.errors.empty());
        EXPECT_EQ(HTTPService::Instance().ConnectedCount(), 0);
        ASSERT_FALSE(HTTPService::Instance().Workers().empty());
        EXPECT_EQ(HTTPService::Instance().Workers()[0]->Request(), nullptr);
    }
}

}  // namespace
}  // namespace Pallex::Network
