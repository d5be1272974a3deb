/*
 * Follows asynchronous API calls from the calling thread, through a worker, back to the engine's
 * main loop. The fixture installs hooks that sign requests and decode answers and that note which
 * thread they ran on; the tests then start a call against a local server and pump frames until the
 * task ends. They cover the four ways a task can turn out: a decoded value, completion without a
 * value, a stored exception, and cancellation by token or time limit. Since completion is
 * delivered by the loop, a test must pump frames before it looks at a result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/api/endpoints/AchievementApi.h"
#include "game/api/endpoints/AlbumApi.h"
#include "game/api/endpoints/MetadataApi.h"
#include "game/api/endpoints/ServiceApi.h"
#include "game/api/endpoints/ZellApi.h"
#include "host/engine/Engine.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawHttpServer.h"

namespace Api = Wamelo::OpenApi::Api;
namespace Model = Wamelo::OpenApi::Model;
namespace Json = Wamelo::Json;
using namespace Wamelo::OpenApi::Client;
using testing::HasSubstr;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

class AsyncOperationTest : public testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        // Must be recorded before a hook can run, since both hooks compare their own thread with
        // it.
        mainThread = std::this_thread::get_id();
        ApiHooks::ResetForTests();
        ApiHooks::SetSignatureHook([this](HttpRequestMessage& request) {
            signedOnMain = std::this_thread::get_id() == mainThread;
            request.AddHeader("X-Zell-Signature", "signed");
        });
        ApiHooks::SetDecryptHook([this](const std::string& body) -> std::optional<std::string> {
            decryptedOnWorker = std::this_thread::get_id() != mainThread;
            // rfind with position 0 is a prefix test: it looks for "ENC:" at the start and nowhere
            // else. "ENC:{}" decodes to "{}", and a body without the prefix yields no value, which
            // the client reports as a failure.
            if (body.rfind("ENC:", 0) != 0) return std::nullopt;
            return body.substr(4);
        });
        ClientLog::SetSink([](const std::string&) {});
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        // The hooks capture this, so they have to be gone before the fixture is destroyed.
        ApiHooks::ResetForTests();
        ClientLog::SetSink(nullptr);
    }

    // Runs frames until the task is done; the network answers on a worker meanwhile.
    template <class T>
    void Await(const host::Task<T>& task) {
        // The deadline turns a task that hangs into a failed assertion instead of a stuck test
        // run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            host::Engine::Instance().RunUntil([&] { return task.IsCompleted(); }, 1000);
            if (!task.IsCompleted()) std::this_thread::yield();
        }
        // A fatal assertion inside a helper returns from the helper alone; the calling test goes
        // on, so tests check the task's state again themselves.
        ASSERT_TRUE(task.IsCompleted());
    }

    std::shared_ptr<Configuration> GameConfig(const std::string& basePath) {
        auto config = std::make_shared<Configuration>();
        config->SetBasePath(basePath);
        config->AddApiKey("X-Zell-Authorization", "session-token");
        config->AddApiKey("X-Zell-Version", "1.2.3");
        return config;
    }

    std::thread::id mainThread;
    // Atomic because the decode hook writes from a worker while the test body reads on the main
    // thread.
    std::atomic<bool> signedOnMain{false};
    std::atomic<bool> decryptedOnWorker{false};
};

}  // namespace

TEST_F(AsyncOperationTest, SignsOnTheCallerDecodesOnAWorkerAndCompletesOnTheMainLoop) {
    LoopbackServer server([](const RecordedRequest&) {
        return ScriptedResponse{200, {}, "ENC:" + Json::Write(Model::PostZellSkip200Response{})};
    });
    auto task = Api::ZellApi(GameConfig(server.BaseUrl()))
                    .PostZellGoAsync(std::make_shared<const Model::PostZellGoRequest>());  // the API object is gone at once
    // Holds however fast the server answers, because no frame has run yet to deliver the
    // completion.
    EXPECT_FALSE(task.IsCompleted());
    Await(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const std::shared_ptr<Model::PostZellSkip200Response> answer = task.Result();
    EXPECT_NE(answer, nullptr);
    EXPECT_TRUE(signedOnMain);
    EXPECT_TRUE(decryptedOnWorker);
    EXPECT_EQ(server.LastRequest().Target, "/zell/go");
    EXPECT_EQ(server.LastRequest().Header("X-Zell-Signature"), "signed");

    // Called without a request object, the operation sends an empty body and therefore no
    // Content-Type.
    auto skip = Api::ZellApi(GameConfig(server.BaseUrl())).PostZellSkipWithHttpInfoAsync();
    Await(skip);
    EXPECT_EQ(skip.Result().StatusCode(), 200);
    EXPECT_EQ(server.LastRequest().Body, "");
    EXPECT_FALSE(server.LastRequest().HasHeader("Content-Type"));

    // The script is swapped because the next operation decodes a different model.
    server.SetScript([](const RecordedRequest&) {
        return ScriptedResponse{200, {}, "ENC:" + Json::Write(Model::GetMetadata200Response{})};
    });
    auto metadata = Api::MetadataApi(GameConfig(server.BaseUrl())).GetMetadataAsync(2);
    Await(metadata);
    EXPECT_NE(metadata.Result(), nullptr);
    EXPECT_EQ(server.LastRequest().Target, "/metadata/?locale_id=2");
}

TEST_F(AsyncOperationTest, FailuresEndTheTask) {
    LoopbackServer server([](const RecordedRequest&) { return ScriptedResponse{400, {}, "bad pin", "text/plain"}; });
    Api::AlbumApi album(GameConfig(server.BaseUrl()));
    auto pinned = album.PostAlbumSetFavorite_0Async(std::make_shared<const Model::PostAlbumSetFavoriteRequest1>());
    Await(pinned);
    ASSERT_TRUE(pinned.IsFaulted());
    try {
        // Rethrowing is how the stored exception gets inspected; one of another type would escape
        // the catch and fail the test.
        std::rethrow_exception(pinned.Exception());
    } catch (const ApiException& e) {
        EXPECT_EQ(e.ErrorCode(), 400);
        EXPECT_STREQ(e.what(), "Error calling PostAlbumSetFavorite_0: bad pin");
    }

    // Status 200 but no "ENC:" prefix: the decode hook returns nothing, and the error carries code
    // 500 rather than the 200 that was received.
    server.SetScript([](const RecordedRequest&) { return ScriptedResponse{200, {}, "plain, no envelope"}; });
    auto undecodable = album.PostAlbumDeleteWithHttpInfoAsync();
    Await(undecodable);
    ASSERT_TRUE(undecodable.IsFaulted());
    try {
        std::rethrow_exception(undecodable.Exception());
    } catch (const ApiException& e) {
        EXPECT_EQ(e.ErrorCode(), 500);
    }

    // A refused header fails the task, not the caller.
    auto injected = GameConfig(server.BaseUrl());
    // CR and LF end a header line in HTTP, so this value cannot go out as a single header.
    injected->AddApiKey("X-Zell-Version", "1\r\nX-Admin: yes");
    auto refused = Api::AlbumApi(injected).PostAlbumDeleteAsync();
    Await(refused);
    EXPECT_TRUE(refused.IsFaulted());
}

TEST_F(AsyncOperationTest, AVoidOperationCompletesWithoutAValue) {
    LoopbackServer server([](const RecordedRequest&) { return ScriptedResponse{200, {}, "ENC:{}"}; });
    auto unlocked = Api::AchievementApi(GameConfig(server.BaseUrl()))
                        .PostAchievementUnlockAsync(std::make_shared<const Model::PostAchievementUnlockRequest>());
    Await(unlocked);
    // A task without a value has no result to compare, so its state and the recorded request are
    // the evidence.
    EXPECT_TRUE(unlocked.IsCompletedSuccessfully());
    const RecordedRequest sent = server.LastRequest();
    EXPECT_EQ(sent.Body, Json::Write(Model::PostAchievementUnlockRequest{}));
    EXPECT_FALSE(sent.HasHeader("Accept"));
}

TEST_F(AsyncOperationTest, CancellationAndTheTimeLimitEndTheTaskCancelled) {
    testsupport::SilentServer silent;
    host::CancellationTokenSource source;
    auto status = Api::ServiceApi(GameConfig(silent.BaseUrl())).GetServiceStatusAsync(source.Token());
    // Lets a few frames pass first, so the cancellation hits a call that is already under way.
    host::Engine::Instance().Run(3);
    EXPECT_FALSE(status.IsCompleted());
    source.Cancel();
    Await(status);
    EXPECT_TRUE(status.IsCanceled());

    auto limited = GameConfig(silent.BaseUrl());
    limited->SetTimeout(300);
    // Taken before the call, so the measured span includes the whole wait.
    const auto start = std::chrono::steady_clock::now();
    auto timed = Api::ServiceApi(limited).GetServiceStatusWithHttpInfoAsync();
    Await(timed);
    EXPECT_TRUE(timed.IsCanceled());
    // The limit is 300 and the check asks for 250 ms; the 50 ms of slack absorbs timer rounding
    // while still ruling out an immediate cancellation.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

    host::CancellationTokenSource early;
    // Cancelled before the call is made: the task must end cancelled and the server must not see a
    // request.
    early.Cancel();
    LoopbackServer server;
    auto never = Api::ServiceApi(GameConfig(server.BaseUrl())).GetServiceStatusAsync(early.Token());
    Await(never);
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_TRUE(server.Requests().empty());
}
