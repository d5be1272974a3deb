// Answers a hostile or broken server could send, through the whole client against real
// loopback peers: each ends in its documented error, and the process lives on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/api/client/ApiClient.h"
#include "game/api/model/master/ItemRecords.h"
#include "host/engine/Engine.h"
#include "tests/game/api/client/ClientHooksFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawHttpServer.h"

using namespace Wamelo::OpenApi::Client;
using testing::HasSubstr;
using testing::Not;
using testsupport::LoopbackServer;
using testsupport::ScriptedResponse;

namespace {

std::optional<std::string> TestDecrypt(const std::string& body) {
    if (body.rfind("ENC:", 0) != 0) return std::nullopt;
    return body.substr(4);
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class HostileAnswerTest : public Wamelo::testing::ClientHooksTest {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        UseHooks(&TestDecrypt);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        ClientHooksTest::TearDown();
    }

    static std::shared_ptr<Configuration> Config(const std::string& basePath) {
        auto config = std::make_shared<Configuration>();
        config->SetBasePath(basePath);
        return config;
    }

    template <class T>
    static void Await(const host::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            host::Engine::Instance().RunUntil([&] { return task.IsCompleted(); }, 1000);
            if (!task.IsCompleted()) std::this_thread::yield();
        }
        ASSERT_TRUE(task.IsCompleted());
    }
};

}  // namespace

TEST_F(HostileAnswerTest, UntypedAnswersAreReadWithoutRecursionInBothForms) {
    struct Case {
        const char* name;
        ScriptedResponse answer;
        std::optional<std::string> text;  // the value read; none: ApiException 500
    };
    const std::vector<Case> cases = {
        {"deep nesting", {200, {}, "ENC:" + Nested(200000)}, Nested(200000)},
        {"deep nesting, unverified", {200, {{"X-Zell-Verify", "fail"}}, Nested(200000)}, Nested(200000)},
        {"deep nesting left open", {200, {}, "ENC:" + std::string(200000, '[')}, std::nullopt},
        {"invalid UTF-8", {200, {}, "ENC:{\"name\":\"\xC3\x28\"}"}, std::nullopt},
        {"huge number", {200, {}, "ENC:[" + std::string(100000, '9') + "]"}, std::nullopt},
        {"number then NUL", {200, {}, std::string("ENC:1\0{\"x\":1}", 13)}, std::nullopt},
    };
    LoopbackServer server;
    ApiClient client(server.BaseUrl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool async : {false, true}) {
            SCOPED_TRACE(async ? "asynchronous" : "blocking");
            server.Enqueue(c.answer);
            std::shared_ptr<JsonValue> data;
            std::exception_ptr failure;
            if (async) {
                auto task = client.PostAsync<JsonValue>("/achievement/unlock", RequestOptions{},
                                                        Config(server.BaseUrl()));
                Await(task);
                if (task.IsFaulted())
                    failure = task.Exception();
                else
                    data = task.Result().Data();
            } else {
                try {
                    data = client
                               .Post<JsonValue>("/achievement/unlock", RequestOptions{},
                                                Config(server.BaseUrl()))
                               .Data();
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (c.text) {
                ASSERT_EQ(failure, nullptr);
                ASSERT_NE(data, nullptr);
                EXPECT_EQ(data->Text, *c.text);
                continue;
            }
            ASSERT_NE(failure, nullptr);
            try {
                std::rethrow_exception(failure);
            } catch (const ApiException& e) {
                EXPECT_EQ(e.ErrorCode(), 500);
                EXPECT_LT(std::string(e.what()).size(), 200u);
            }
        }
    }
}

TEST_F(HostileAnswerTest, OversizedAnswersEndInAnErrorNamingTheLimit) {
    struct Case {
        const char* name;
        std::string head;
        std::string chunk;
        std::string limitText;
    };
    std::string manyHeaders = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 400; ++i) manyHeaders += "X-H" + std::to_string(i) + ": 1\r\n";
    const std::vector<Case> cases = {
        {"endless chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "4000\r\n" + std::string(0x4000, '[') + "\r\n", "limit of 4194304 bytes"},
        {"too many headers", manyHeaders, "X-More: 1\r\n", "limit of 256"},
        {"endless header line", "HTTP/1.1 200 OK\r\nX-Long: ", std::string(4096, 'h'),
         "limit of 102400 bytes"},
    };
    host::net::HttpTransportOptions options;
    options.MaxResponseBodyBytes = 4 << 20;
    host::net::HttpTransport transport(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StreamingServer server(c.head, c.chunk);
        auto handler = std::make_shared<HttpClientHandler>();
        ApiClient client(std::make_shared<HttpClient>(handler, &transport), server.BaseUrl(), handler);
        try {
            client.Post<JsonValue>("/achievement/unlock", RequestOptions{}, Config(server.BaseUrl()));
            ADD_FAILURE() << "the answer was taken";
        } catch (const host::net::HttpRequestException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.limitText));
        }
    }
}

TEST_F(HostileAnswerTest, LoggedAnswersLeaveOutTheCookiesTheyCarry) {
    LoopbackServer server;
    server.Enqueue(ScriptedResponse{201, {{"Set-Cookie", "session=cookie-secret-1; Path=/"}}, "{}"});
    server.Enqueue(ScriptedResponse{
        200,
        {{"X-Zell-Verify", "fail"}, {"set-cookie", "other=cookie-secret-2"}, {"X-Plain", "shown"}},
        "{}"});
    ApiClient client(server.BaseUrl());
    client.Post<JsonValue>("/a", RequestOptions{}, Config(server.BaseUrl()));
    client.Post<JsonValue>("/b", RequestOptions{}, Config(server.BaseUrl()));
    const auto lines = Log();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Http Error ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Verify is fail. ", 0), 0u);
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("cookie-secret")));
        EXPECT_THAT(line, HasSubstr("ookie: <redacted>\n"));
    }
    EXPECT_THAT(lines[1], HasSubstr("X-Plain: shown"));
}

// A typed answer read into its record: invalid UTF-8 is an undecodable answer, and a value
// the record refuses is quoted by a short prefix only, however long it is.
TEST_F(HostileAnswerTest, TypedAnswersRefuseInvalidUtf8AndQuoteShortPrefixes) {
    using Wamelo::OpenApi::Model::Item;
    struct Case {
        const char* name;
        std::string body;
        int errorCode;
    };
    const std::vector<Case> cases = {
        {"invalid UTF-8", "ENC:{\"id\":1,\"name\":\"\xC3\x28\"}", 500},
        {"invalid UTF-8 in a skipped value", "ENC:{\"x\":\"\xED\xA0\x80\",\"id\":1,\"name\":\"a\"}", 500},
        {"huge fraction for an int", "ENC:{\"id\":0." + std::string(100000, '9') + ",\"name\":\"a\"}", 599},
    };
    LoopbackServer server;
    ApiClient client(server.BaseUrl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Enqueue({200, {}, c.body});
        try {
            (void)client.Post<Item>("/item", RequestOptions{}, Config(server.BaseUrl()));
            ADD_FAILURE() << "the answer was read";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.ErrorCode(), c.errorCode) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 300u);
        }
    }
    for (const std::string& line : Log()) EXPECT_LT(line.size(), 1000u);
}
