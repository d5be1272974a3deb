// The HTTP client over the host's network bridge, against real loopback peers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/Config.h"
#include "framework/network/HTTPClient.h"
#include "framework/network/HTTPException.h"
#include "framework/network/HttpClientAndroid.h"
#include "host/android/Device.h"
#include "host/android/NetworkBridge.h"
#include "host/engine/Engine.h"
#include "tests/support/RawHttpServer.h"

namespace Pallex::Network {
namespace {

using testsupport::RawHttpServer;

// The device, client, engine and dispatcher are reached through static calls, so state left by one
// test would be seen by the next. The fixture therefore resets them on both sides of a test body.
// Run and RunUntil take the place of an engine loop by running frames on the test's own thread.
class NetworkBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        // StopAll comes before Reset, while the bridge this test used is still the installed one.
        host::android::NetworkBridge::StopAll();
        Reset();
        std::error_code ignored;
        // directory_ stays empty in a test that never called TempDirectory, and then nothing is
        // deleted. An error in deleting goes into the error code instead of being thrown out of
        // the teardown.
        if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
    }
    // The dispatcher is initialized only after its own reset, which would otherwise undo it.
    // FillDefault puts back settings that a test may have changed.
    void Reset() {
        host::android::Device::ResetForTests();  // installs the bridge
        HttpClientAndroid::ResetForTests();
        host::Engine::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        MainThreadDispatcher::Initialize();
        Config::FillDefault();
    }
    // Runs frames until the client completes (or the condition holds).
    static bool RunUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit at 20 seconds even when the wall clock is changed. The
        // limit is looked at only between frames, so it cannot interrupt a frame that blocks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the clock, so one that already holds returns true without
        // running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host::Engine::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static std::shared_ptr<HTTPClient> Run(std::shared_ptr<HTTPRequest> request) {
        auto client = HTTPClient::Create(std::move(request));
        client->Send();
        // This is EXPECT and not ASSERT because ASSERT can only be used in a function returning
        // void. After a time-out the caller still receives the client, not yet completed.
        EXPECT_TRUE(RunUntil([&] { return client->Completed(); }));
        return client;
    }
    std::string TempDirectory() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string and
        // not a temporary or a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-bridge-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        // Only one path is remembered for the teardown, so a test should call this at most once.
        directory_ = pattern;
        return pattern;
    }
    std::string directory_;
};

TEST_F(NetworkBridgeTest, HeadersGoOutAsGivenAndTheAnswerComesBack) {
    RawHttpServer server([](const testsupport::RawRequest&) {
        // The answer is written out by hand because it needs the same header twice, in different
        // case, with another header between the two.
        return "HTTP/1.1 200 OK\r\nX-Twice: 1\r\nContent-Type: text/plain\r\nx-twice: 2\r\nContent-Length: "
               "5\r\n\r\nhello";
    });
    auto request =
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/path?q=1", HTTPMethod::Get, HTTPRequestType::Text);
    request->SetHeader("X-A", "1");
    request->SetHeader("X-B", "");
    // The start value differs from the expected OK, so the check below also fails if the handler
    // never runs.
    HTTPStatus received = HTTPStatus::Continue;
    request->ReceivedHandler = [&](HTTPStatus status, const ResponseHeaderMap&) { received = status; };
    const auto client = Run(request);
    ASSERT_FALSE(client->Error());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestLine, "GET /path?q=1 HTTP/1.1");
    // Comparing the whole list fixes the order and also shows that the client adds no header of
    // its own besides Host. X-B is there although its value is empty.
    EXPECT_EQ(requests[0].HeaderNames(), (std::vector<std::string>{"Host", "X-A", "X-B"}));
    EXPECT_EQ(requests[0].Value("X-A"), "1");
    EXPECT_EQ(received, HTTPStatus::OK);
    const auto response = client->GetResponse();
    EXPECT_EQ(response->Status, HTTPStatus::OK);
    EXPECT_EQ(response->Text, "hello");
    // Lines whose names differ only in case are joined in order of arrival: "1" and then "2" give
    // "1, 2". The lookup ignores case as well, as the next check shows.
    EXPECT_EQ(response->GetHeader("X-Twice", ""), "1, 2");
    EXPECT_EQ(response->GetHeader("content-type", ""), "text/plain");
}

TEST_F(NetworkBridgeTest, UploadsSendTheirBodyAndContentType) {
    RawHttpServer server(
        [](const testsupport::RawRequest&) { return RawHttpServer::Answer(201, "Created", {}, "made"); });
    auto request =
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/items", HTTPMethod::Put, HTTPRequestType::Text);
    // The pair is form-encoded, with the space as %20 and not as a plus sign: "a b" gives
    // name=a%20b. The request sets no Content-Type, so the one checked below comes from the
    // client.
    request->AddBody("name", "a b");
    const auto client = Run(request);
    ASSERT_FALSE(client->Error());
    EXPECT_EQ(client->GetResponse()->Status, HTTPStatus::Created);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestLine, "PUT /items HTTP/1.1");
    EXPECT_EQ(requests[0].Value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Body, "name=a%20b");
}

TEST_F(NetworkBridgeTest, ErrorStatusesTimeOutsAndRefusedUrlsBecomeErrors) {
    RawHttpServer server([](const testsupport::RawRequest&) {
        return RawHttpServer::Answer(404, "Not Found", {}, "missing");
    });
    auto client = Run(
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/nope", HTTPMethod::Get, HTTPRequestType::Text));
    auto response = client->GetErrorResponse();
    EXPECT_EQ(response->Status, HTTPStatus::NotFound);
    // The text is built from the name of the status value in parentheses followed by the reason
    // phrase the server sent. The body of the failed answer stays readable in Text.
    EXPECT_EQ(response->ErrorText, "The remote server returned an error: (NotFound) Not Found.");
    EXPECT_EQ(response->Text, "missing");

    testsupport::SilentServer silent;
    auto slow = std::make_shared<HTTPRequest>(silent.BaseUrl() + "/", HTTPMethod::Get, HTTPRequestType::Text);
    // 0.3 seconds is far below the 20 seconds of RunUntil, so it is the request's own time-out
    // that has to end this wait.
    slow->SetTimeout(0.3f);
    client = Run(slow);
    response = client->GetErrorResponse();
    EXPECT_EQ(response->Status, HTTPStatus::RequestTimeout);
    EXPECT_EQ(response->Exception->ExceptionStatus(), HTTPExceptionStatus::Timeout);

    // Plain http only to loopback; no redirect is followed.
    client =
        Run(std::make_shared<HTTPRequest>("http://example.com/", HTTPMethod::Get, HTTPRequestType::Text));
    response = client->GetErrorResponse();
    EXPECT_EQ(response->Exception->ExceptionStatus(), HTTPExceptionStatus::UnknownError);
    // Only the word "https" is looked for, so the rest of the message may change freely.
    EXPECT_NE(response->ErrorText.find("https"), std::string::npos);
    RawHttpServer redirect([](const testsupport::RawRequest&) {
        return RawHttpServer::Answer(302, "Found", {{"Location", "https://example.com/"}}, "");
    });
    client =
        Run(std::make_shared<HTTPRequest>(redirect.BaseUrl() + "/", HTTPMethod::Get, HTTPRequestType::Text));
    // The 302 itself is the failure, reported as a ProtocolError, and the server is asked just
    // once.
    EXPECT_EQ(client->GetErrorResponse()->Exception->ExceptionStatus(), HTTPExceptionStatus::ProtocolError);
    EXPECT_EQ(redirect.Requests().size(), 1u);
}

TEST_F(NetworkBridgeTest, ByteCountsRiseAndACancelEndsTheTransfer) {
    // The headers give no Content-Length, so the client cannot know the total and has to report
    // progress from the bytes received alone.
    testsupport::StreamingServer server("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n",
                                        std::string(4096, 'x'));
    auto request = std::make_shared<HTTPRequest>(server.BaseUrl() + "/endless", HTTPMethod::Get,
                                                 HTTPRequestType::Binary);
    auto client = HTTPClient::Create(request);
    // The list has no lock. It is read here between frames, which relies on progress being raised
    // from the frame loop and not from a transfer's thread.
    std::vector<std::int64_t> counts;
    client->DownloadProgressChanged.push_back(
        [&](const std::any&, const DownloadProgressChangedEventArgs& e) {
            counts.push_back(e.BytesReceived());
        });
    client->Send();
    // The size is tested first because back() and front() need a list that is not empty. Requiring
    // growth as well means that three equal counts, such as 0, 0, 0, are not enough, so the cancel
    // comes after data has really arrived.
    ASSERT_TRUE(RunUntil([&] { return counts.size() >= 3 && counts.back() > counts.front(); }));
    client->CancelAsync();
    ASSERT_TRUE(RunUntil([&] { return client->Completed(); }));
    const auto response = client->GetErrorResponse();
    EXPECT_EQ(response->Exception->ExceptionStatus(), HTTPExceptionStatus::RequestCanceled);
    // Equal neighbours still count as sorted, so a count may repeat but must not fall.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
}

TEST_F(NetworkBridgeTest, ATransferNeverWaitsForAnotherAndThreadsAreReused) {
    testsupport::SilentServer silent;
    // This transfer is left hanging through the whole loop below. If transfers shared a single
    // thread, the quick ones would queue behind it and Run would time out.
    auto stalled = HTTPClient::Create(
        std::make_shared<HTTPRequest>(silent.BaseUrl() + "/", HTTPMethod::Get, HTTPRequestType::Text));
    stalled->Send();
    RawHttpServer server(
        [](const testsupport::RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, "ok"); });
    // The ids are collected in ReceivedHandler, which runs on the transfer's thread. No lock is
    // used because the quick transfers run one after another.
    std::set<std::thread::id> threads;
    for (int i = 0; i < 4; ++i) {
        auto request = std::make_shared<HTTPRequest>(server.BaseUrl() + "/quick", HTTPMethod::Get,
                                                     HTTPRequestType::Text);
        request->ReceivedHandler = [&](HTTPStatus, const ResponseHeaderMap&) {
            threads.insert(std::this_thread::get_id());
        };
        const auto client = Run(request);
        ASSERT_FALSE(client->Error());
        EXPECT_EQ(client->GetResponse()->Text, "ok");
        // Time for the transfer's thread to go idle before the next one starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(stalled->Completed());
    // Four transfers with one id between them mean that the first one's thread served the other
    // three.
    EXPECT_EQ(threads.size(), 1u);
    stalled->CancelAsync();
    ASSERT_TRUE(RunUntil([&] { return stalled->Completed(); }));
    EXPECT_EQ(stalled->GetErrorResponse()->Exception->ExceptionStatus(),
              HTTPExceptionStatus::RequestCanceled);
}

// A new transfer may start while the thread of one that just ended is still on its way back
// to the queue; that thread must still be counted as free, or each such start leaves one
// more thread behind for good.
TEST_F(NetworkBridgeTest, ThreadsNeverOutnumberTheTransfersUnderWayAtOnce) {
    RawHttpServer server(
        [](const testsupport::RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, "ok"); });
    constexpr int kInFlight = 4;
    constexpr int kTransfers = 200;
    // Up to four transfers are under way together, so their handlers may insert at the same time.
    std::mutex lock;
    std::set<std::thread::id> threads;
    auto start = [&] {
        auto request = std::make_shared<HTTPRequest>(server.BaseUrl() + "/quick", HTTPMethod::Get,
                                                     HTTPRequestType::Text);
        request->ReceivedHandler = [&](HTTPStatus, const ResponseHeaderMap&) {
            std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        };
        auto client = HTTPClient::Create(std::move(request));
        client->Send();
        return client;
    };
    std::vector<std::shared_ptr<HTTPClient>> running;
    int started = 0;
    int failed = 0;
    // Four transfers are started up front. After that a new one starts only in the place of one
    // that completed, so there are never more than four.
    for (; started < kInFlight; ++started) running.push_back(start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
        host::Engine::Instance().RunFrame();
        for (auto& client : running) {
            if (!client || !client->Completed()) continue;
            failed += client->Error() ? 1 : 0;
            // The replacement starts in the same pass that sees the completion, which gives the
            // old thread as little time as possible to become idle. Once 200 have been started the
            // slot becomes null instead.
            client = started < kTransfers ? start() : nullptr;
            started += client ? 1 : 0;
        }
        // Empty slots are removed after the loop, since erasing inside it would invalidate its
        // iterators.
        std::erase(running, nullptr);
    }
    ASSERT_TRUE(running.empty());
    EXPECT_EQ(failed, 0);
    std::lock_guard guard(lock);
    // Fewer threads than four are fine too, as one may serve several transfers in turn.
    EXPECT_LE(threads.size(), static_cast<std::size_t>(kInFlight));
}

TEST_F(NetworkBridgeTest, DownloadsGoToTheFileAndAFailureNeverReplacesOne) {
    RawHttpServer server([](const testsupport::RawRequest& r) {
        if (r.RequestLine.find("/bad") != std::string::npos)
            return RawHttpServer::Answer(500, "Server Error", {}, "oops");
        return RawHttpServer::Answer(200, "OK", {}, "file body");
    });
    const std::string directory = TempDirectory();
    auto good =
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/good", HTTPMethod::Get, HTTPRequestType::Download);
    // The folder "deep" does not exist yet, so the download has to create it.
    good->FileName = directory + "/deep/good.bin";
    auto client = Run(good);
    ASSERT_FALSE(client->Error());
    std::ifstream in(*good->FileName);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file body");

    auto bad =
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/bad", HTTPMethod::Get, HTTPRequestType::Download);
    // The target already holds "file body" from the first download, so an overwritten or deleted
    // file would show in the check below.
    bad->FileName = *good->FileName;  // the caller's file
    client = Run(bad);
    ASSERT_TRUE(client->Error());
    client->GetErrorResponse();
    std::ifstream kept(*good->FileName);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "file body");

    auto fresh =
        std::make_shared<HTTPRequest>(server.BaseUrl() + "/bad", HTTPMethod::Get, HTTPRequestType::Download);
    fresh->FileName = directory + "/fresh.bin";
    client = Run(fresh);
    const auto response = client->GetErrorResponse();
    // The body of a failed download is handed over in memory, and no file appears under the
    // requested name.
    EXPECT_EQ(response->Bytes, (std::vector<std::uint8_t>{'o', 'o', 'p', 's'}));
    EXPECT_FALSE(std::filesystem::exists(*fresh->FileName));
    // The search is recursive because the first download went into a subfolder. No name containing
    // ".part-" may be left after either the success or the failures.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
    }
}

TEST_F(NetworkBridgeTest, AProxyReceivesTheAbsoluteTarget) {
    RawHttpServer proxy(
        [](const testsupport::RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, "via proxy"); });
    // The target's address differs from the proxy's, so the answer can only come through the
    // proxy. The request line must then carry the whole URL, unlike the bare path sent to a server
    // directly.
    auto request =
        std::make_shared<HTTPRequest>("http://127.0.0.1:9/target", HTTPMethod::Get, HTTPRequestType::Text);
    request->Proxy = Pallex::Uri(proxy.BaseUrl());
    const auto client = Run(request);
    ASSERT_FALSE(client->Error());
    EXPECT_EQ(client->GetResponse()->Text, "via proxy");
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestLine, "GET http://127.0.0.1:9/target HTTP/1.1");
}

}  // namespace
}  // namespace Pallex::Network
