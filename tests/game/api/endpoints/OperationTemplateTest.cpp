#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/model/master/ItemRecords.h"
#include "tests/support/LoopbackServer.h"

using namespace Wamelo::OpenApi::Client;
using Wamelo::OpenApi::Model::Accessory;
using testing::HasSubstr;
using testsupport::LoopbackServer;
using testsupport::ScriptedResponse;

// One operation of each kind over a record the model already has.
#define THING_API_OPERATIONS(OP)                                                 \
    OP(RECORD, PostThingDo, "POST", "/thing/do", Accessory, Accessory, true)     \
    OP(PLAIN, GetThing, "GET", "/thing/get", JsonValue, Accessory, false)        \
    OP(VOID_RECORD, PostThingVoid, "POST", "/thing/void", Accessory, JsonValue, true) \
    OP(VOID_PLAIN, PostThingNothing, "POST", "/thing/nothing", JsonValue, JsonValue, true)

namespace thing {
// Expands the table into the class under test. In a row, the fifth column is the request type, the
// sixth the answer type, and the flag decides whether the authorization header goes out. JsonValue
// stands where there is no typed record.
WAMELO_DECLARE_API(ThingApi, THING_API_OPERATIONS)
}  // namespace thing

using thing::ThingApi;

namespace {

const char* kAccessoryJson =
    R"({"id":1,"type":2,"name":"hat","description":"d","reinforcement_id":3,"reinforcement_quantity":4,)"
    R"("sell_price":5,"display_order":6})";

// The server is a member, so it is already listening when SetUp runs, and gtest builds a new
// fixture per test, which keeps queued responses from leaking between tests.
class OperationTemplateTest : public testing::Test {
protected:
    void SetUp() override {
        ApiHooks::ResetForTests();
        // Stands in for real decryption: "ENC:{}" becomes "{}", while a body without the prefix
        // gives nullopt, which the calling operation reports as an ApiException.
        ApiHooks::SetDecryptHook([](const std::string& body) -> std::optional<std::string> {
            if (body.rfind("ENC:", 0) != 0) return std::nullopt;
            return body.substr(4);
        });
        ClientLog::SetSink([](const std::string&) {});
    }
    void TearDown() override {
        ApiHooks::ResetForTests();
        ClientLog::SetSink(nullptr);
    }

    // Returns a new object per call, so a test can change its keys without affecting another API
    // object's configuration.
    std::shared_ptr<Configuration> GameConfig() {
        auto config = std::make_shared<Configuration>();
        config->SetBasePath(server.BaseUrl());
        config->AddApiKey("X-Zell-Identifier", "app.id");
        config->AddApiKey("X-Zell-Version", "1.2.3");
        config->AddApiKey("X-Zell-Authorization", "session");
        config->AddApiKey("X-Zell-Timestamp", "1700000000");
        config->AddApiKey("X-Zell-Platform", "");  // empty: never sent
        return config;
    }

    // Default answer for requests with nothing queued. It must keep the "ENC:" prefix, or the hook
    // would refuse it and the plain calls would throw.
    LoopbackServer server{[](const testsupport::RecordedRequest&) {
        return ScriptedResponse{200, {}, std::string("ENC:") + kAccessoryJson};
    }};
};

}  // namespace

TEST_F(OperationTemplateTest, EachKindBuildsItsRequest) {
    ThingApi api(GameConfig());
    auto record = std::make_shared<Accessory>();
    record->SetId(42);

    const auto answered = api.PostThingDo(record);
    ASSERT_NE(answered, nullptr);
    // The 5 comes from sell_price in the default answer, so this also proves that the body was
    // decrypted and parsed.
    EXPECT_EQ(answered->SellPrice(), 5);
    auto sent = server.LastRequest();
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_EQ(sent.Target, "/thing/do");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent.Header("Accept"), "application/json");
    EXPECT_EQ(sent.Header("X-Zell-Authorization"), "session");
    EXPECT_EQ(sent.Header("X-Zell-Identifier"), "app.id");
    EXPECT_FALSE(sent.HasHeader("X-Zell-Platform"));
    EXPECT_FALSE(sent.HasHeader("X-Zell-Signature"));
    EXPECT_THAT(sent.Body, HasSubstr(R"("id":42)"));

    api.PostThingDo();  // no record: no body, no content type
    sent = server.LastRequest();
    EXPECT_EQ(sent.Body, "");
    EXPECT_FALSE(sent.HasHeader("Content-Type"));
    EXPECT_EQ(sent.Header("Accept"), "application/json");

    api.GetThing();
    sent = server.LastRequest();
    EXPECT_EQ(sent.Method, "GET");
    EXPECT_FALSE(sent.HasHeader("X-Zell-Authorization"));  // an unauthorised operation
    EXPECT_EQ(sent.Header("X-Zell-Version"), "1.2.3");

    // A queued response is used for the next request in place of the default answer. The void
    // kinds ask for no particular type, hence no Accept header below.
    server.Enqueue(ScriptedResponse{200, {}, "ENC:{\"anything\":[1,2]}"});
    api.PostThingVoid(record);
    sent = server.LastRequest();
    EXPECT_TRUE(sent.HasHeader("Content-Type"));
    EXPECT_FALSE(sent.HasHeader("Accept"));

    server.Enqueue(ScriptedResponse{200, {}, "ENC:{\"anything\":[1,2]}"});
    const auto untyped = api.PostThingNothingWithHttpInfo();
    ASSERT_NE(untyped.Data(), nullptr);
    // The untyped answer keeps the JSON text as it stands after the prefix is removed.
    EXPECT_EQ(untyped.Data()->Text, R"({"anything":[1,2]})");
    sent = server.LastRequest();
    EXPECT_FALSE(sent.HasHeader("Content-Type"));
    EXPECT_FALSE(sent.HasHeader("Accept"));
    EXPECT_EQ(sent.Body, "");

    // A void answer must still decode.
    server.Enqueue(ScriptedResponse{200, {}, "not an envelope"});
    EXPECT_THROW(api.PostThingNothing(), ApiException);
}

TEST_F(OperationTemplateTest, ApiKeyHeadersFollowTheConfigurationAtConstruction) {
    auto config = GameConfig();
    config->AddApiKeyPrefix("X-Zell-Authorization", "Bearer");
    ThingApi prefixed(config);
    config->AddApiKey("X-Zell-Authorization", "later");  // reaches only API objects built afterwards
    prefixed.PostThingDo();
    // The prefix and the key are joined with one space, and the value is still "session" because
    // this object was built before the key changed.
    EXPECT_EQ(server.LastRequest().Header("X-Zell-Authorization"), "Bearer session");
    ThingApi after(config);
    after.PostThingDo();
    EXPECT_EQ(server.LastRequest().Header("X-Zell-Authorization"), "Bearer later");

    auto noSession = GameConfig();
    // Swaps in an empty key map, dropping the five keys from GameConfig, so just the two added
    // next remain. The blank authorization key must be left out of the request while the version
    // key still goes through.
    noSession->SetApiKey(std::make_shared<StringMap>());
    noSession->AddApiKey("X-Zell-Version", "1.2.3");
    noSession->AddApiKey("X-Zell-Authorization", "");
    ThingApi{noSession}.PostThingDo();
    EXPECT_FALSE(server.LastRequest().HasHeader("X-Zell-Authorization"));
    EXPECT_EQ(server.LastRequest().Header("X-Zell-Version"), "1.2.3");
}

TEST_F(OperationTemplateTest, ErrorStatusesRaiseThroughTheFactory) {
    // The error body has no "ENC:" prefix, yet it reaches the exception unchanged as "B": error
    // statuses are handled without needing a decryptable body.
    server.Enqueue(ScriptedResponse{404, {{"X-Trace", "t1"}}, "B", "text/plain"});
    ThingApi api(GameConfig());
    try {
        api.PostThingDo();
        FAIL();
    } catch (const ApiException& e) {
        EXPECT_EQ(e.ErrorCode(), 404);
        EXPECT_STREQ(e.what(), "Error calling PostThingDo: B");
        EXPECT_EQ(e.ErrorContent(), "B");
        ASSERT_NE(e.Headers(), nullptr);
        // Header values are kept as a list per name, so a single header arrives as a list of one.
        EXPECT_THAT((*e.Headers())["X-Trace"], testing::ElementsAre("t1"));
    }

    // With no factory, an error status is handed back as an ordinary response with null data, so
    // callers have to look at the status code themselves.
    api.SetExceptionFactory(nullptr);
    server.Enqueue(ScriptedResponse{404, {}, "B", "text/plain"});
    const auto response = api.PostThingDoWithHttpInfo();
    EXPECT_EQ(response.StatusCode(), 404);
    EXPECT_EQ(response.Data(), nullptr);
    // The previous call used up its queued 404. Without a second one the server would send the
    // default accessory and the result would not be null.
    server.Enqueue(ScriptedResponse{404, {}, "B", "text/plain"});
    EXPECT_EQ(api.PostThingDo(), nullptr);
}

TEST_F(OperationTemplateTest, ConstructorsCheckTheirArgumentsAndMergeOverTheGlobalConfiguration) {
    const auto paramOf = [](const std::function<void()>& make) -> std::string {
        try {
            make();
        } catch (const Pallex::ArgumentException& e) {
            return e.ParamName();
        }
        return "<none>";
    };
    EXPECT_EQ(paramOf([] { ThingApi api{std::shared_ptr<Configuration>()}; }), "configuration");
    // The typed null pointers select the overload. Both arguments are null here and the
    // configuration is the one named, so it is checked before the client.
    EXPECT_EQ(paramOf([] { ThingApi api(std::shared_ptr<HttpClient>(), std::shared_ptr<Configuration>(), nullptr); }),
              "configuration");
    EXPECT_EQ(paramOf([this] { ThingApi api(std::shared_ptr<HttpClient>(), GameConfig(), nullptr); }), "client");
    // In the overload taking two clients and a configuration, a null first client is reported even
    // though the configuration is null as well.
    EXPECT_EQ(paramOf([] { ThingApi api(nullptr, std::make_shared<ApiClient>("http://127.0.0.1:1"), nullptr); }),
              "client");

    auto mine = std::make_shared<Configuration>();
    mine->SetBasePath("http://127.0.0.1:9");
    auto transport = std::make_shared<ApiClient>("http://127.0.0.1:9");
    ThingApi injected(transport, transport, mine);
    EXPECT_EQ(injected.ApiClient(), nullptr);
    EXPECT_EQ(injected.Configuration(), mine);
    EXPECT_EQ(injected.GetBasePath(), "http://127.0.0.1:9");
    // Injected clients belong to the caller: disposing the API object must leave the transport
    // usable.
    injected.Dispose();
    EXPECT_FALSE(transport->Client()->IsDisposed());

    ThingApi byDefault;
    EXPECT_EQ(byDefault.GetBasePath(), GlobalConfiguration::Instance()->BasePath().value());
    ASSERT_NE(byDefault.ApiClient(), nullptr);
    EXPECT_EQ(byDefault.ApiClient()->BaseUrl(), byDefault.GetBasePath());

    const auto global = GlobalConfiguration::Instance();
    auto replaced = std::make_shared<GlobalConfiguration>();
    replaced->AddApiKey("X-Zell-Identifier", "from.global");
    replaced->AddApiKey("X-Zell-Version", "global");
    // The global instance is swapped just while the object is built, then restored so that other
    // tests see the original. Both configurations define the identifier key, and "app.id" must
    // beat "from.global".
    GlobalConfiguration::SetInstance(replaced);
    ThingApi merged(GameConfig());
    GlobalConfiguration::SetInstance(global);
    merged.PostThingDo();
    EXPECT_EQ(server.LastRequest().Header("X-Zell-Identifier"), "app.id");  // own keys win
}
