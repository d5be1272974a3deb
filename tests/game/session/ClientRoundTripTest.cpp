// The real API client with the hub's signer and decryptor installed, against loopback peers
// that check each signature with the reference signer and answer in envelopes.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/api/client/ApiException.h"
#include "game/api/endpoints/AccessoryApi.h"
#include "game/api/endpoints/AccountApi.h"
#include "game/api/endpoints/AchievementApi.h"
#include "game/api/endpoints/AlbumApi.h"
#include "game/api/endpoints/CommercialApi.h"
#include "game/api/endpoints/DataLinkApi.h"
#include "game/api/endpoints/EchoApi.h"
#include "game/api/endpoints/ExchangeShopApi.h"
#include "game/api/endpoints/GiftApi.h"
#include "game/api/endpoints/HomeApi.h"
#include "game/api/endpoints/InvitationApi.h"
#include "game/api/endpoints/ItemApi.h"
#include "game/api/endpoints/LoginBonusApi.h"
#include "game/api/endpoints/MetadataApi.h"
#include "game/api/endpoints/MissionApi.h"
#include "game/api/endpoints/PaymentShopApi.h"
#include "game/api/endpoints/ServiceApi.h"
#include "game/api/endpoints/ZellApi.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawHttpServer.h"

namespace session_test {
namespace {

namespace Api = Wamelo::OpenApi::Api;
namespace Model = Wamelo::OpenApi::Model;
namespace Json = Wamelo::Json;
using Config = std::shared_ptr<Wamelo::OpenApi::Client::Configuration>;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The reference signature of a request as the peer received it.
std::string ExpectedSignature(const std::string& method, const std::string& target, const std::string& query,
                              const std::string& timestamp, const std::string& version,
                              const std::string& body) {
    const std::string path = target.substr(0, target.find('?'));
    return RefSignature(RefCanonical(method, "127.0.0.1", path, query, timestamp, version, body), timestamp,
                        version);
}

struct Operation {
    std::string name;
    std::string path;
    std::string answer;                       // the JSON that the envelope carries
    std::function<bool(const Config&)> call;  // true when the answer was decoded into a record
};

// clang-format off
#define SESSION_ROW(Kind, Name, Method, Path, Req, Res, Auth) rows.push_back(SESSION_ROW_##Kind(Name, Path, Req, Res));
#define SESSION_ROW_RECORD(Name, Path, Req, Res) \
    Operation{#Name, Path, Json::Write(Model::Res{}), [](const Config& c) { \
        A api(c); return api.Name##WithHttpInfo(std::make_shared<const Model::Req>()).Data() != nullptr; }}
#define SESSION_ROW_PLAIN(Name, Path, Req, Res) \
    Operation{#Name, Path, Json::Write(Model::Res{}), [](const Config& c) { \
        A api(c); return api.Name##WithHttpInfo().Data() != nullptr; }}
#define SESSION_ROW_VOID_RECORD(Name, Path, Req, Res) \
    Operation{#Name, Path, "{}", [](const Config& c) { \
        A api(c); api.Name##WithHttpInfo(std::make_shared<const Model::Req>()); return true; }}
#define SESSION_ROW_VOID_PLAIN(Name, Path, Req, Res) \
    Operation{#Name, Path, "{}", [](const Config& c) { A api(c); api.Name##WithHttpInfo(); return true; }}
#define SESSION_ROWS(ApiClass, OPERATIONS) { using A = Api::ApiClass; OPERATIONS(SESSION_ROW) }
// clang-format on

std::vector<Operation> AllOperations() {
    std::vector<Operation> rows;
    SESSION_ROWS(AccessoryApi, WAMELO_ACCESSORY_API_OPERATIONS)
    SESSION_ROWS(AccountApi, WAMELO_ACCOUNT_API_OPERATIONS)
    SESSION_ROWS(AchievementApi, WAMELO_ACHIEVEMENT_API_OPERATIONS)
    SESSION_ROWS(AlbumApi, WAMELO_ALBUM_API_OPERATIONS)
    SESSION_ROWS(CommercialApi, WAMELO_COMMERCIAL_API_OPERATIONS)
    SESSION_ROWS(DataLinkApi, WAMELO_DATA_LINK_API_OPERATIONS)
    SESSION_ROWS(EchoApi, WAMELO_ECHO_API_RECORD_OPERATIONS)
    SESSION_ROWS(ExchangeShopApi, WAMELO_EXCHANGE_SHOP_API_OPERATIONS)
    SESSION_ROWS(GiftApi, WAMELO_GIFT_API_OPERATIONS)
    SESSION_ROWS(HomeApi, WAMELO_HOME_API_OPERATIONS)
    SESSION_ROWS(InvitationApi, WAMELO_INVITATION_API_OPERATIONS)
    SESSION_ROWS(ItemApi, WAMELO_ITEM_API_OPERATIONS)
    SESSION_ROWS(LoginBonusApi, WAMELO_LOGIN_BONUS_API_OPERATIONS)
    SESSION_ROWS(MissionApi, WAMELO_MISSION_API_OPERATIONS)
    SESSION_ROWS(PaymentShopApi, WAMELO_PAYMENT_SHOP_API_OPERATIONS)
    SESSION_ROWS(ServiceApi, WAMELO_SERVICE_API_OPERATIONS)
    SESSION_ROWS(ZellApi, WAMELO_ZELL_API_OPERATIONS)
    // The two operations with query parameters of their own.
    rows.push_back(
        {"GetEchoGet", "/echo/get", Json::Write(Model::GetEchoGet200Response{}), [](const Config& c) {
             Api::EchoApi api(c);
             return api.GetEchoGetWithHttpInfo("a b/c&d", 3).Data() != nullptr;
         }});
    rows.push_back(
        {"GetMetadata", "/metadata/", Json::Write(Model::GetMetadata200Response{}), [](const Config& c) {
             Api::MetadataApi api(c);
             return api.GetMetadataWithHttpInfo(2).Data() != nullptr;
         }});
    return rows;
}

using ClientRoundTripTest = SessionTest;

TEST_F(ClientRoundTripTest, SignatureIsTheLastHeader) {
    testsupport::RawHttpServer server([](const testsupport::RawRequest&) {
        return testsupport::RawHttpServer::Answer(
            200, "OK", {{"Content-Type", "application/json"}},
            AsText(RefEnvelope(Json::Write(Model::PostZellSkip200Response{}))));
    });
    host::Application::SetVersion("2.0.1");
    APIServer::Init(APIServer::WameloServerID::UserDefined, server.BaseUrl());
    APIServer::SetSessionToken("session-token");
    Api::ZellApi api(APIServer::GetConfiguration());
    auto request = std::make_shared<Model::PostZellGoRequest>();
    ASSERT_NE(api.PostZellGoWithHttpInfo(request).Data(), nullptr);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const testsupport::RawRequest& sent = requests[0];
    std::vector<std::string> zell;
    for (const std::string& name : sent.HeaderNames())
        if (name.rfind("X-Zell-", 0) == 0) zell.push_back(name);
    EXPECT_EQ(zell, (std::vector<std::string>{"X-Zell-Identifier", "X-Zell-Version", "X-Zell-Authorization",
                                              "X-Zell-Timestamp", "X-Zell-Platform", "X-Zell-Signature"}));
    EXPECT_EQ(sent.Value("X-Zell-Signature"),
              ExpectedSignature("POST", "/zell/go", "", std::to_string(host::Clock::kTestStartUnixSeconds),
                                "2.0.1", sent.Body));
}

TEST_F(ClientRoundTripTest, EveryOperationIsSignedAndItsEnvelopeOpens) {
    const std::vector<Operation> operations = AllOperations();
    ASSERT_EQ(operations.size(), 43u);  // every operation of the client

    std::mutex mutex;
    std::string answer;
    testsupport::LoopbackServer server([&](const RecordedRequest& r) {
        const std::string expected = ExpectedSignature(
            r.Method, r.Target, r.Query, r.Header("X-Zell-Timestamp"), r.Header("X-Zell-Version"), r.Body);
        if (r.Header("X-Zell-Signature") != expected)
            return ScriptedResponse{401, {}, R"({"code":1,"message":"sig"})"};
        std::lock_guard lock(mutex);
        return ScriptedResponse{200, {}, AsText(RefEnvelope(answer)), "application/octet-stream"};
    });
    APIServer::Init(APIServer::WameloServerID::UserDefined, server.BaseUrl());
    APIServer::SetSessionToken("session-token");

    std::set<std::string> paths;
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        {
            std::lock_guard lock(mutex);
            answer = op.answer;
        }
        host::Clock::Advance(1);  // a new timestamp, so a new signing key, for each
        try {
            EXPECT_TRUE(op.call(APIServer::GetConfiguration()));
        } catch (const Wamelo::OpenApi::Client::ApiException& e) {
            ADD_FAILURE() << "status " << e.ErrorCode() << ": " << e.what();
        }
        const RecordedRequest sent = server.LastRequest();
        EXPECT_TRUE(sent.HasHeader("X-Zell-Signature"));
        paths.insert(sent.Path);
    }
    EXPECT_EQ(paths.size(), operations.size());  // each went to its own path
}

TEST_F(ClientRoundTripTest, PlainAnswerWithoutVerifyHeaderIsAServerError) {
    testsupport::LoopbackServer server([](const RecordedRequest&) {
        return ScriptedResponse{200, {}, R"({"result_code":1})"};
    });
    APIServer::Init(APIServer::WameloServerID::UserDefined, server.BaseUrl());
    Api::ZellApi api(APIServer::GetConfiguration());
    try {
        api.PostZellSkipWithHttpInfo();
        ADD_FAILURE() << "a plain body was taken for an envelope";
    } catch (const Wamelo::OpenApi::Client::ApiException& e) {
        EXPECT_EQ(e.ErrorCode(), 500);
    }
}

}  // namespace
}  // namespace session_test
