/*
 * Drives the API client over real loopback connections and checks both what goes out and how
 * answers come back. A small Greeting record and a simple text envelope stand in for the game's
 * records and cipher, so each test can write its answers by hand. Tests that care about exact
 * header order or connection counts use the raw server, while others script their answers on the
 * loopback server. The fixture's hooks and log are shared by the client calls, so a test that
 * counts log lines has to start with an empty log.
 */
#include "game/api/client/ApiClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <chrono>

#include "game/api/model/master/ItemRecords.h"
#include "host/engine/Log.h"
#include "tests/game/api/client/ClientHooksFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawHttpServer.h"

using namespace Wamelo::OpenApi::Client;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testsupport::LoopbackServer;
using testsupport::RawHttpServer;
using testsupport::RawRequest;
using testsupport::ScriptedResponse;

namespace {

// A two-member record for the decoder: "code" is required, "message" optional.
struct Greeting {
    int Code = 0;
    std::string Message;
};

}  // namespace

// The specialization has to come before the first use of the codec with Greeting. It also can't
// sit in the unnamed namespace, which doesn't enclose the template's own, hence the break between
// the two namespace blocks.
template <>
struct Wamelo::OpenApi::Client::RecordJson<Greeting> {
    static std::shared_ptr<Greeting> Read(const std::string& text) {
        rapidjson::Document document;
        document.Parse(text.c_str());
        // The kind of exception matters: unreadable text throws a plain runtime_error, which the
        // client reports as code 500, while JSON that doesn't fit the record throws
        // JsonMappingError and is reported as 599.
        if (document.HasParseError()) throw std::runtime_error("unreadable JSON");
        // JSON null is a valid answer without a record, not an error.
        if (document.IsNull()) return nullptr;
        if (!document.IsObject()) throw JsonMappingError("not an object");
        if (!document.HasMember("code")) throw JsonMappingError("Required property 'code' not found in JSON.");
        if (!document["code"].IsInt()) throw JsonMappingError("code is not an integer");
        auto greeting = std::make_shared<Greeting>();
        greeting->Code = document["code"].GetInt();
        if (document.HasMember("message") && document["message"].IsString()) greeting->Message = document["message"].GetString();
        return greeting;
    }
    static std::string Write(const Greeting& g) {
        return R"({"code":)" + std::to_string(g.Code) + R"(,"message":")" + g.Message + R"("})";
    }
};

namespace {

// The test envelope: "ENC:" and the plain text. "BADPAD" stands for a cipher failure.
std::optional<std::string> TestDecrypt(const std::string& body) {
    // Three outcomes are needed: an exception for a failed cipher, nullopt for a body that is no
    // envelope, and otherwise the text after the four characters of the prefix. ENC:null thus
    // yields null.
    if (body == "BADPAD") throw std::runtime_error("Padding is invalid and cannot be removed.");
    if (body.rfind("ENC:", 0) != 0) return std::nullopt;
    return body.substr(4);
}

class ApiClientTest : public Wamelo::testing::ClientHooksTest {
protected:
    void SetUp() override { UseHooks(&TestDecrypt); }

    // Clears the user agent so that no User-Agent header goes out unless a test sets one; the
    // exact header lists below depend on this.
    static std::shared_ptr<Configuration> Config(const std::string& basePath) {
        auto config = std::make_shared<Configuration>();
        config->SetBasePath(basePath);
        config->SetUserAgent(std::nullopt);
        return config;
    }
};

RequestOptions JsonOptions(const Greeting& greeting) {
    RequestOptions options;
    options.HeaderParameters.Add("Content-Type", "application/json");
    options.HeaderParameters.Add("Accept", "application/json");
    // The body is serialized when the callable is run, so the lambda keeps its own copy of the
    // greeting. Callers pass a temporary that is gone by then.
    options.Data = JsonBody{[greeting] { return CustomJsonCodec::Serialize(&greeting); }};
    return options;
}

}  // namespace

// The order on the wire is user agent, defaults, request headers, signature and then the content
// headers. Content-Type is added first in JsonOptions and still leaves near the end, because it
// belongs to the body.
TEST_F(ApiClientTest, HeadersGoOutInOrderWithTheSignatureAddedLast) {
    RawHttpServer server([](const RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, R"(ENC:{"code":1})"); });
    std::vector<std::string> seenBySigner;
    std::string bodySeen;
    // The signer runs once the other request headers and the body are in place, so it can read the
    // timestamp and sign the content. It does not see Content-Type among the request headers.
    ApiHooks::SetSignatureHook([&](HttpRequestMessage& request) {
        for (const auto& header : request.Headers) seenBySigner.push_back(header.Name);
        bodySeen = request.Content.value_or("");
        request.AddHeader("X-Zell-Signature", "sig:" + request.FirstHeader("X-Zell-Timestamp").value_or("?"));
    });
    auto config = Config(server.BaseUrl());
    config->SetUserAgent("agent/1");
    config->DefaultHeaders()->Set("X-Default", "d");
    RequestOptions options = JsonOptions(Greeting{7, "hi"});
    options.HeaderParameters.Add("X-Zell-Identifier", "id");
    options.HeaderParameters.Add("X-Zell-Timestamp", "1700000000");
    ApiClient client(server.BaseUrl());

    const ApiResponse<Greeting> response = client.Post<Greeting>("/zell/go", options, config);

    ASSERT_NE(response.Data(), nullptr);
    EXPECT_EQ(response.Data()->Code, 1);
    const RawRequest sent = server.Requests().at(0);
    EXPECT_EQ(sent.RequestLine, "POST /zell/go HTTP/1.1");
    EXPECT_THAT(sent.HeaderNames(), ElementsAre("Host", "User-Agent", "X-Default", "Accept", "X-Zell-Identifier",
                                                "X-Zell-Timestamp", "X-Zell-Signature", "Content-Type", "Content-Length"));
    EXPECT_EQ(sent.Value("X-Zell-Signature"), "sig:1700000000");
    // The client appends the charset to the JSON content type it was given.
    EXPECT_EQ(sent.Value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent.Body, R"({"code":7,"message":"hi"})");
    // The signer must see the same bytes that are sent, or a signature over the body would not
    // match.
    EXPECT_EQ(bodySeen, sent.Body);
    EXPECT_THAT(seenBySigner, ElementsAre("User-Agent", "X-Default", "Accept", "X-Zell-Identifier", "X-Zell-Timestamp"));
}

TEST_F(ApiClientTest, AFailingSignerLetsTheRequestGoOutUnsignedAndIsLogged) {
    LoopbackServer server([](const auto&) { return ScriptedResponse{200, {}, R"(ENC:{"code":1})"}; });
    ApiHooks::SetSignatureHook([](HttpRequestMessage& request) {
        // Adds a header before throwing, to show that a half-finished signature is taken back and
        // the request still goes out.
        request.AddHeader("X-Zell-Signature", "half");
        throw std::runtime_error("no key");
    });
    ApiClient client(server.BaseUrl());
    RequestOptions options;
    options.HeaderParameters.Add("Accept", "application/json");
    const auto response = client.Get<Greeting>("/x", options, Config(server.BaseUrl()));
    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_FALSE(server.LastRequest().HasHeader("X-Zell-Signature"));
    EXPECT_THAT(Log(), ElementsAre(HasSubstr("no key")));
}

TEST_F(ApiClientTest, DecodesSuccessfulAnswersThroughTheDecipherRule) {
    struct Case {
        std::string name;
        int status;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int expectedCode;     // of the record; 0: none
        int expectedError;    // ApiException code; 0: none
        std::string logStart;  // "" when nothing is logged
    };
    // At status 200 a body must be an envelope unless the verify header says fail; then it is read
    // as plain JSON and a line is logged. Other successful statuses are read as plain too, with a
    // Http Error line even though decoding works. Code 500 covers a missing envelope, a cipher
    // failure and unreadable JSON, and leaves no log line, while code 599 covers a record that
    // doesn't fit and does log.
    const std::vector<Case> cases = {
        {"envelope", 200, {}, R"(ENC:{"code":3})", 3, 0, ""},
        {"verify success", 200, {{"X-Zell-Verify", "success"}}, R"(ENC:{"code":4})", 4, 0, ""},
        {"verify fail, plain", 200, {{"X-Zell-Verify", "fail"}}, R"({"code":5})", 5, 0, "Verify is fail. "},
        {"plain without envelope", 200, {}, R"({"code":6})", 0, 500, ""},
        {"cipher failure", 200, {}, "BADPAD", 0, 500, ""},
        {"unreadable JSON inside", 200, {}, "ENC:{nope", 0, 500, ""},
        {"required member missing", 200, {}, R"(ENC:{"message":"m"})", 0, 599, "JsonSerializationException: "},
        {"wrong kind", 200, {}, R"(ENC:{"code":"x"})", 0, 599, "JsonSerializationException: "},
        {"unknown member skipped", 200, {}, R"(ENC:{"code":8,"extra":[1]})", 8, 0, ""},
        {"null", 200, {}, "ENC:null", 0, 0, ""},
        {"created, plain", 201, {}, R"({"code":9})", 9, 0, "Http Error "},
        {"no content", 204, {}, "", 0, 0, "Http Error "},
    };
    LoopbackServer server;
    auto config = Config(server.BaseUrl());
    // The token is set both as an API key and as a request header, so the check at the end of the
    // loop can prove that neither way brings it into the log.
    config->AddApiKey("X-Zell-Authorization", "secret-token");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        // The cases share one log and one server, so the log is emptied before each call to keep
        // the line count per case.
        ClearLog();
        server.Enqueue(ScriptedResponse{c.status, c.headers, c.body, "application/json"});
        RequestOptions options;
        options.HeaderParameters.Add("X-Zell-Authorization", "secret-token");
        ApiClient client(server.BaseUrl());
        try {
            const auto response = client.Post<Greeting>("/op", options, config);
            // Reaching this line means no exception came, which is right just for cases that
            // expect no error.
            EXPECT_EQ(c.expectedError, 0);
            EXPECT_EQ(response.StatusCode(), c.status);
            if (c.expectedCode == 0) {
                EXPECT_EQ(response.Data(), nullptr);
            } else {
                ASSERT_NE(response.Data(), nullptr);
                EXPECT_EQ(response.Data()->Code, c.expectedCode);
            }
            EXPECT_EQ(response.RawContent(), c.body);  // the body as received, not the deciphered text
        } catch (const ApiException& e) {
            EXPECT_EQ(e.ErrorCode(), c.expectedError) << e.what();
            // A decoding failure carries neither the received body nor the headers in its
            // exception.
            EXPECT_FALSE(e.ErrorContent().has_value());
            EXPECT_EQ(e.Headers(), nullptr);
        }
        const auto lines = Log();
        if (c.logStart.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // rfind with position 0 can match at the start alone, so this is a prefix check.
            EXPECT_EQ(lines[0].rfind(c.logStart, 0), 0u) << lines[0];
            if (c.expectedError == 0) {
                EXPECT_THAT(lines[0], HasSubstr("StatusCode: " + std::to_string(c.status)));
            }
            EXPECT_THAT(lines[0], Not(HasSubstr("secret-token")));
        }
    }
}

// A status such as 404 or 304 is returned as a response rather than thrown, so callers have to
// look at StatusCode before using Data.
TEST_F(ApiClientTest, StatusesOutsideTwoHundredComeBackWithoutData) {
    RawHttpServer server([](const RawRequest& request) {
        if (request.RequestLine.find("/moved") != std::string::npos) {
            return RawHttpServer::Answer(304, "Not Modified", {}, "");
        }
        return RawHttpServer::Answer(404, "Nowhere", {{"X-A", "1"}, {"Content-Type", "text/plain"}, {"X-A", "2"}},
                                     "not here");
    });
    ApiClient client(server.BaseUrl());
    const auto missing = client.Get<Greeting>("/missing", RequestOptions{}, Config(server.BaseUrl()));
    EXPECT_EQ(missing.StatusCode(), 404);
    EXPECT_EQ(missing.Data(), nullptr);
    EXPECT_EQ(missing.RawContent(), "not here");
    // The error text is the reason phrase from the status line, which is why the server sends an
    // unusual one.
    EXPECT_EQ(missing.ErrorText(), "Nowhere");
    ASSERT_NE(missing.Headers(), nullptr);
    // Repeated headers are merged under the place of the first, and their values become one string
    // joined by a comma: 1 and 2 give the single entry 1,2.
    EXPECT_THAT(missing.Headers()->Keys(), ElementsAre("X-A", "Content-Type", "Content-Length"));
    EXPECT_THAT((*missing.Headers())["X-A"], ElementsAre("1,2"));
    const auto moved = client.Get<Greeting>("/moved", RequestOptions{}, Config(server.BaseUrl()));
    EXPECT_EQ(moved.StatusCode(), 304);
    EXPECT_EQ(moved.Data(), nullptr);
}

TEST_F(ApiClientTest, BodyAndContentTypeFollowTheData) {
    RawHttpServer server([](const RawRequest&) { return RawHttpServer::Answer(204, "No Content", {}, ""); });
    ApiClient client(server.BaseUrl());
    // Without data the content type is dropped and an empty body goes out, seen below as a
    // Content-Length of 0.
    RequestOptions noData;
    noData.HeaderParameters.Add("Content-Type", "application/json");
    client.Post<JsonValue>("/no-data", noData, Config(server.BaseUrl()));

    RequestOptions file;
    // The image/png given here is not what is sent: a file body goes out as
    // application/octet-stream.
    file.Data = FileParameter("photo.png", "image/png", "PNG");
    client.Post<JsonValue>("/file", file, Config(server.BaseUrl()));

    RequestOptions form;
    form.HeaderParameters.Add("Content-Type", "application/x-www-form-urlencoded");
    // Form encoding turns the space into a plus sign and the ampersand inside a value into %26, so
    // it can't be taken for a separator.
    form.FormParameters = {{"a b", "c&d"}, {"e", "f"}};
    client.Post<JsonValue>("/form", form, Config(server.BaseUrl()));

    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_THAT(sent[0].HeaderNames(), ElementsAre("Host", "Content-Length"));
    EXPECT_EQ(sent[0].Value("Content-Length"), "0");
    EXPECT_EQ(sent[1].Value("Content-Type"), "application/octet-stream");
    EXPECT_EQ(sent[1].Body, "PNG");
    EXPECT_EQ(sent[2].Value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[2].Body, "a+b=c%26d&e=f");
}

TEST_F(ApiClientTest, RefusesInjectedHeadersAndBadArguments) {
    LoopbackServer server;
    ApiClient client(server.BaseUrl());
    RequestOptions injected;
    // Written out as it is, the line break would turn one value into two header lines, so the call
    // must fail before anything is sent.
    injected.HeaderParameters.Add("X-Zell-Authorization", "token\r\nX-Admin: 1");
    EXPECT_THROW(client.Get<JsonValue>("/x", injected, Config(server.BaseUrl())), host::net::HttpRequestException);
    auto config = Config(server.BaseUrl());
    // Content-Type describes a body and is refused among the default headers, even for a GET.
    config->DefaultHeaders()->Set("Content-Type", "text/plain");
    EXPECT_THROW(client.Get<JsonValue>("/x", RequestOptions{}, config), Pallex::InvalidOperationException);
    // Neither refused call may have reached the server.
    EXPECT_TRUE(server.Requests().empty());

    const std::string path = "/x";
    const RequestOptions options;
    // config still holds the refused Content-Type default, so getting the null error shows that
    // the arguments are checked before the headers are built.
    EXPECT_THROW(client.NewRequest("GET", nullptr, &options, config.get()), Pallex::ArgumentNullException);
    EXPECT_THROW(client.NewRequest("GET", &path, nullptr, config.get()), Pallex::ArgumentNullException);
    try {
        client.NewRequest("GET", &path, &options, nullptr);
        FAIL();
    } catch (const Pallex::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "configuration");
    }
    try {
        ApiClient empty(std::string(""));
        FAIL();
    } catch (const Pallex::ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "basePath cannot be empty");
    }
    try {
        // Both the client and the base path are unusable here; the expected error names the
        // client, so that check comes first.
        ApiClient none(nullptr, std::string(""), nullptr);
        FAIL();
    } catch (const Pallex::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "client cannot be null");
    }
}

// A client handed in without its handler can't be reconfigured, so a proxy or a cookie is refused
// with an exception instead of being silently ignored.
TEST_F(ApiClientTest, TransportSettingsNeedAHandler) {
    LoopbackServer server;
    auto shared = std::make_shared<HttpClient>();
    ApiClient overGiven(shared, server.BaseUrl(), nullptr);
    auto config = Config(server.BaseUrl());
    config->SetProxy(host::net::HttpProxy{"http://127.0.0.1:1", "", ""});
    try {
        overGiven.Get<JsonValue>("/x", RequestOptions{}, config);
        FAIL();
    } catch (const Pallex::InvalidOperationException& e) {
        EXPECT_THAT(e.what(), HasSubstr("Configuration `Proxy` not supported"));
    }
    RequestOptions withCookie;
    withCookie.Cookies.push_back(Cookie{"c", "1", "", "/"});
    EXPECT_THROW(overGiven.Get<JsonValue>("/x", withCookie, Config(server.BaseUrl())), Pallex::InvalidOperationException);

    overGiven.Dispose();  // not its client: still usable
    EXPECT_FALSE(shared->IsDisposed());
    // This client made its own HttpClient, so disposing it disposes that one too, unlike the
    // shared one above.
    ApiClient own(server.BaseUrl());
    own.Dispose();
    EXPECT_TRUE(own.Client()->IsDisposed());
}

// Cookies live in the client object, not in the request: the one sent with the first call and the
// one set by its answer both go out with the second call, which names none.
TEST_F(ApiClientTest, CookiesOfTheRequestAndOfTheAnswerStayWithTheClient) {
    LoopbackServer server([](const auto&) { return ScriptedResponse{204, {{"Set-Cookie", "session=abc; Path=/"}}, ""}; });
    ApiClient client(server.BaseUrl());
    RequestOptions first;
    first.Cookies.push_back(Cookie{"lang", "ja", "", "/"});
    const auto answer = client.Get<JsonValue>("/a", first, Config(server.BaseUrl()));
    EXPECT_EQ(server.LastRequest().Header("Cookie"), "lang=ja");
    ASSERT_TRUE(answer.Cookies().has_value());
    // One cookie from the request and one from the answer make two.
    EXPECT_EQ(answer.Cookies()->size(), 2u);
    client.Get<JsonValue>("/b", RequestOptions{}, Config(server.BaseUrl()));
    EXPECT_EQ(server.LastRequest().Header("Cookie"), "lang=ja; session=abc");
}

TEST_F(ApiClientTest, TheTimeLimitEndsAHangingCallAsCancelled) {
    testsupport::SilentServer silent;
    ApiClient client(silent.BaseUrl());
    auto config = Config(silent.BaseUrl());
    // The limit has to run out well within the five seconds allowed below. That bound is wide so
    // that a slow machine doesn't fail the test, yet it still catches a call that hangs.
    config->SetTimeout(300);
    const auto start = std::chrono::steady_clock::now();
    // A timeout surfaces as a cancellation, not as an ApiException, so callers need to handle
    // both.
    EXPECT_THROW(client.Get<Greeting>("/never", RequestOptions{}, config), host::OperationCanceledException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ApiClientTest, WireRecordsDecodeThroughTheirMemberTables) {
    const std::string accessory =
        R"({"id":1,"type":2,"name":"hat","description":"d","reinforcement_id":3,"reinforcement_quantity":4,)"
        R"("sell_price":5,"display_order":6,"unknown":true})";
    LoopbackServer server;
    // Answers are served in the order they are queued: a complete record with an unknown member,
    // one lacking most members, and one whose id is null. The first decodes and the loop below
    // takes the other two.
    server.Enqueue(ScriptedResponse{200, {}, "ENC:" + accessory});
    server.Enqueue(ScriptedResponse{200, {}, R"(ENC:{"id":1})"});
    server.Enqueue(ScriptedResponse{200, {}, R"(ENC:{"id":null,"type":2,"name":"hat","description":"d",)"
                                             R"("reinforcement_id":3,"reinforcement_quantity":4,"sell_price":5,"display_order":6})"});
    ApiClient client(server.BaseUrl());
    const auto first = client.Post<Wamelo::OpenApi::Model::Accessory>("/a", RequestOptions{}, Config(server.BaseUrl()));
    ASSERT_NE(first.Data(), nullptr);
    EXPECT_EQ(first.Data()->SellPrice(), 5);
    EXPECT_EQ(first.Data()->Name(), "hat");
    for (int i = 0; i < 2; ++i) {
        try {
            client.Post<Wamelo::OpenApi::Model::Accessory>("/a", RequestOptions{}, Config(server.BaseUrl()));
            ADD_FAILURE() << "decoded a record that does not fit";
        } catch (const ApiException& e) {
            // A missing required member and a null in a member that can't be null are reported
            // with the same code.
            EXPECT_EQ(e.ErrorCode(), 599) << e.what();
        }
    }
    Wamelo::OpenApi::Model::Accessory record;
    record.SetId(9);
    // Checks the start alone, so the test fixes that id is written first but leaves the remaining
    // members open.
    EXPECT_EQ(CustomJsonCodec::Serialize(&record).rfind(R"({"id":9,)", 0), 0u);
    // nullptr doesn't tell the compiler which record is meant, so the type must be named.
    EXPECT_EQ(CustomJsonCodec::Serialize<Wamelo::OpenApi::Model::Accessory>(nullptr), "null");
}

TEST_F(ApiClientTest, SuccessiveClientsShareOneConnection) {
    // Drops connections kept from earlier tests, as the transport is shared by the whole process.
    host::net::HttpTransport::Shared().CloseIdleConnections();
    RawHttpServer server([](const RawRequest&) { return RawHttpServer::Answer(204, "No Content", {}, ""); });
    for (int i = 0; i < 3; ++i) {
        ApiClient client(server.BaseUrl());  // a fresh client object per call, as the game makes them
        client.Get<JsonValue>("/ping", RequestOptions{}, Config(server.BaseUrl()));
    }
    EXPECT_EQ(server.Requests().size(), 3u);
    // Connections belong to the shared transport, so destroying a client leaves its connection
    // open for the next one.
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(ApiClientTest, DecoderLinesGoToTheEngineErrorLog) {
    // Without a sink, client log lines go to the engine log. Its capture is emptied first, so that
    // the single line expected below can come from this call alone.
    ClientLog::SetSink(nullptr);
    host::Log::ClearCapture();
    // Status 201 suits this test because it logs a line and still decodes its plain body.
    LoopbackServer server([](const auto&) { return ScriptedResponse{201, {}, R"({"code":2})"}; });
    ApiClient client(server.BaseUrl());
    const auto created = client.Post<Greeting>("/c", RequestOptions{}, Config(server.BaseUrl()));
    ASSERT_NE(created.Data(), nullptr);
    const auto errors = host::Log::Capture(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Http Error StatusCode: 201", 0), 0u) << errors[0];
}
