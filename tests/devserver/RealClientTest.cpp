// The game's API client against the local server: start-up and accounts, every operation's
// answer, the error statuses the client handles, and transport failures.
#include <functional>
#include <set>
#include <thread>

#include "game/api/endpoints/AccessoryApi.h"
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
#include "host/net/HttpTransport.h"
#include "tests/devserver/RealClientFixture.h"

namespace devtest {
namespace {

namespace Json = Wamelo::Json;

// Runs the game's API classes over real connections, while server_->Control() steers the other
// side: it queues answers, drops or holds connections and shifts the clock. Tests that need a
// session call NewPlayer and then LoginWith, which stores the session token that later calls send.
// The list of operations is built by macros from the endpoint headers' own tables, so each row
// calls the real method with a filled request. Expected failures go through ApiError, which gives
// the status and body, or 0 when the call succeeds. Queued answers, codes and link tokens are used
// up, so the order of calls within a test matters.
struct Operation {
    std::string name;
    std::function<bool()> call;  // true when the answer was decoded into its record
};

// clang-format off
#define DEV_ROW(Kind, Name, Method, Path, Req_, Res, Auth) rows.push_back(DEV_ROW_##Kind(Name, Req_));
// The table's Kind is pasted onto DEV_ROW_ to pick one of four shapes. A RECORD row named
// PostZellGo with the request PostZellGoRequest becomes a lambda that calls
// api.PostZellGo(Req<Model::PostZellGoRequest>()) and checks the answer for null. `A` is the alias
// that DEV_ROWS opens around the rows.
#define DEV_ROW_RECORD(Name, Req_) \
    Operation{#Name, [] { A api(RealClientTest::Cfg()); return api.Name(Req<Model::Req_>()) != nullptr; }}
// DEV_ROW hands Req_ to every shape. It is not used here, so the table's entry need not name a
// type.
#define DEV_ROW_PLAIN(Name, Req_) \
    Operation{#Name, [] { A api(RealClientTest::Cfg()); return api.Name() != nullptr; }}
// There is no answer to check, so reaching the return is the success; a failure leaves the lambda
// as an exception.
#define DEV_ROW_VOID_RECORD(Name, Req_) \
    Operation{#Name, [] { A api(RealClientTest::Cfg()); api.Name(Req<Model::Req_>()); return true; }}
#define DEV_ROW_VOID_PLAIN(Name, Req_) \
    Operation{#Name, [] { A api(RealClientTest::Cfg()); api.Name(); return true; }}
// The braces give every use its own scope, so `A` can name a different class each time. The
// expansion pushes into a local that has to be called `rows`.
#define DEV_ROWS(ApiClass, OPERATIONS) { using A = Api::ApiClass; OPERATIONS(DEV_ROW) }
// clang-format on

std::vector<Operation> AllOperations() {
    std::vector<Operation> rows;
    DEV_ROWS(AccessoryApi, WAMELO_ACCESSORY_API_OPERATIONS)
    DEV_ROWS(AccountApi, WAMELO_ACCOUNT_API_OPERATIONS)
    DEV_ROWS(AchievementApi, WAMELO_ACHIEVEMENT_API_OPERATIONS)
    DEV_ROWS(AlbumApi, WAMELO_ALBUM_API_OPERATIONS)
    DEV_ROWS(CommercialApi, WAMELO_COMMERCIAL_API_OPERATIONS)
    DEV_ROWS(DataLinkApi, WAMELO_DATA_LINK_API_OPERATIONS)
    DEV_ROWS(EchoApi, WAMELO_ECHO_API_RECORD_OPERATIONS)
    DEV_ROWS(ExchangeShopApi, WAMELO_EXCHANGE_SHOP_API_OPERATIONS)
    DEV_ROWS(GiftApi, WAMELO_GIFT_API_OPERATIONS)
    DEV_ROWS(HomeApi, WAMELO_HOME_API_OPERATIONS)
    DEV_ROWS(InvitationApi, WAMELO_INVITATION_API_OPERATIONS)
    DEV_ROWS(ItemApi, WAMELO_ITEM_API_OPERATIONS)
    DEV_ROWS(LoginBonusApi, WAMELO_LOGIN_BONUS_API_OPERATIONS)
    DEV_ROWS(MissionApi, WAMELO_MISSION_API_OPERATIONS)
    DEV_ROWS(PaymentShopApi, WAMELO_PAYMENT_SHOP_API_OPERATIONS)
    DEV_ROWS(ServiceApi, WAMELO_SERVICE_API_OPERATIONS)
    DEV_ROWS(ZellApi, WAMELO_ZELL_API_OPERATIONS)
    rows.push_back({"GetEchoGet", [] {
                        Api::EchoApi api(RealClientTest::Cfg());
                        // Takes plain arguments instead of a request record, so none of the macro
                        // shapes fits and the row is written by hand. The space, slash and
                        // ampersand also put the client's escaping to the test, since the server
                        // signs the query as it was sent.
                        return api.GetEchoGet("a b/c&d", 200) != nullptr;
                    }});
    rows.push_back({"GetMetadata", [] {
                        Api::MetadataApi api(RealClientTest::Cfg());
                        return api.GetMetadata(2) != nullptr;
                    }});
    return rows;
}

// The master data download as the bootstrap makes it: a signed GET with no session, read as an
// envelope unless "X-Zell-Encrypt" says otherwise.
struct MasterDownload {
    int Status = 0;
    // Stays empty when the answer has no such header, which counts as encrypted.
    std::string Encrypt;
    // Set only for status 200.
    std::optional<std::string> Json;
};

// Goes past the API classes. The HttpRequestMessage exists so that the client's own signer can
// work on it; its headers are then copied into a plain request for the shared transport.
MasterDownload DownloadMasterData(const std::string& url) {
    Wamelo::OpenApi::Client::HttpRequestMessage message;
    message.Method = "GET";
    message.RequestUri = url;
    message.AddHeader("X-Zell-Timestamp", std::to_string(host::Clock::UnixTimeSeconds()));
    message.AddHeader("X-Zell-Platform", "2");
    message.AddHeader("X-Zell-Version", kVersion);
    message.AddHeader("X-Zell-Identifier", "");
    // The signature covers the timestamp and version, so those headers have to be in place first.
    // The headers are copied to the real request only after this, so that the signature goes with
    // them.
    APIServer::GenerateSignature(message);
    host::net::HttpRequest request;
    request.Url = url;
    request.Headers = message.Headers;
    const host::net::HttpResponse response = host::net::HttpTransport::Shared().Send(request);
    MasterDownload out;
    out.Status = response.StatusCode;
    for (const auto& header : response.Headers)
        if (header.Name == "X-Zell-Encrypt" && out.Encrypt.empty()) out.Encrypt = header.Value;
    if (out.Status != 200) return out;
    if (out.Encrypt.empty() || out.Encrypt == "true") {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.Body.data());
        // The span only points into response.Body, which lives until the function returns.
        out.Json = APIServer::DecryptResponse(std::span<const std::uint8_t>(bytes, response.Body.size()));
    } else {
        out.Json = response.Body;
    }
    return out;
}

TEST_F(RealClientTest, StartUpAndLoginOpenEveryAnswer) {
    // Service status, metadata and the master data it names.
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 0);
    const auto meta = Api::MetadataApi(Cfg()).GetMetadata(2);
    // Both are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(meta && meta->MasterDataUrl());
    EXPECT_EQ(meta->AssetCatalogUrl().value_or(""), server_->BaseUrl() + "/assets");
    const MasterDownload master = DownloadMasterData(*meta->MasterDataUrl());
    ASSERT_EQ(master.Status, 200);
    EXPECT_EQ(master.Encrypt, "true");
    ASSERT_TRUE(master.Json);
    const auto data = Json::Read<Model::MasterData>(*master.Json);
    ASSERT_TRUE(data.Message());
    EXPECT_FALSE(data.Message()->empty());

    // Token, create, login and home status.
    const std::string loginToken = NewPlayer(3);
    ASSERT_FALSE(loginToken.empty());
    const auto login = LoginWith(loginToken);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->ResultCode(), 1);
    EXPECT_FALSE(login->AgreementRequired());
    ASSERT_TRUE(login->UserDataSet() && login->UserDataSet()->User());
    // The locale given to NewPlayer comes back in the user's row, so it went through both create
    // and login.
    EXPECT_EQ(login->UserDataSet()->User()->front()->LocaleId(), 3);

    // 1801 seconds lie well inside the 3600 that a request's timestamp may be off, so the home
    // call is still answered, and its X-Zell-Timestamp shows the shift.
    server_->Control().SetClockOffset(-1801);
    // This variant of the call keeps the answer's headers, which the timestamp check below needs.
    const auto home = Api::HomeApi(Cfg()).GetHomeStatusWithHttpInfo();
    ASSERT_TRUE(home.Data());
    ASSERT_TRUE(home.Data()->UserZell());
    EXPECT_EQ(home.Data()->UserZell()->Status(), Model::UserZell::StatusEnum::NUMBER_0);
    Wamelo::OpenApi::Client::HeaderMultimap::ListPtr stamp;
    ASSERT_TRUE(home.Headers()->TryGetValue("X-Zell-Timestamp", stamp));
    EXPECT_EQ(stamp->front(), std::to_string(host::Clock::UnixTimeSeconds() - 1801));

    // Plain answers are read as they stand by both readers.
    server_->Control().SetPlainAnswers(true);
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 0);
    const MasterDownload plain = DownloadMasterData(*meta->MasterDataUrl());
    EXPECT_EQ(plain.Encrypt, "false");
    // The plain download has to equal the text decrypted earlier, so both ways of reading give the
    // same data.
    EXPECT_EQ(plain.Json, master.Json);
}

TEST_F(RealClientTest, EveryOperationDecodesItsAnswer) {
    ASSERT_EQ(LoginWith(NewPlayer())->ResultCode(), 1);
    const std::vector<Operation> operations = AllOperations();
    // 41 rows come from the tables and two are written by hand. An operation added to one of the
    // tables has to raise this number.
    ASSERT_EQ(operations.size(), 43u);
    // Drops the account and login requests, so that the log checked below holds only those of the
    // loop.
    server_->Control().ClearRequests();
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        host::Clock::Advance(1);
        // Caught inside the loop, so one refused operation is reported under its name and the rest
        // still run.
        try {
            EXPECT_TRUE(op.call());
        } catch (const Wamelo::OpenApi::Client::ApiException& e) {
            ADD_FAILURE() << "status " << e.ErrorCode() << ": " << e.ErrorContent().value_or("");
        }
    }
    std::set<std::string> paths;
    for (const auto& entry : server_->Control().Requests()) {
        EXPECT_EQ(entry.Verdict, "valid") << entry.Path;
        EXPECT_EQ(entry.Status, 200) << entry.Path;
        paths.insert(entry.Path);
    }
    // The set folds repeated paths into one, so equal sizes mean that each operation reached a
    // path of its own.
    EXPECT_EQ(paths.size(), operations.size());
}

TEST_F(RealClientTest, NoSessionMaintenanceAndVersionAreTheClientsErrors) {
    // Makes a new HomeApi for every call, so the same lambda can be tried again after each change
    // on the server.
    auto homeStatus = [] { Api::HomeApi(Cfg()).GetHomeStatus(); };
    auto [status, body] = ApiError(homeStatus);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(Json::Read<Model::GetEchoGet400Response>(body).Code(), 401);
    ASSERT_EQ(LoginWith(NewPlayer())->ResultCode(), 1);
    // 0 means that no API error came: with a session the same call goes through.
    EXPECT_EQ(ApiError(homeStatus).first, 0);

    // The three texts come back in this order as Message, MessageEn and MessageTw.
    server_->Control().SetMaintenance(true, {"ja text", "en text", "tw text"});
    std::tie(status, body) = ApiError(homeStatus);
    EXPECT_EQ(status, 503);
    const auto notice = Json::Read<Model::GetEchoGet503Response>(body);
    EXPECT_EQ(notice.Code(), 1);
    EXPECT_EQ(notice.Message(), "ja text");
    EXPECT_EQ(notice.MessageEn(), "en text");
    EXPECT_EQ(notice.MessageTw(), "tw text");
    // Maintenance also refuses the token call, the first step of making an account.
    EXPECT_EQ(ApiError([] { Api::AccountApi(Cfg()).GetAccountToken(); }).first, 503);
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 0) << "the status answers in maintenance";
    // Switched off before the version check, since both refusals carry status 503. Only the body's
    // Code tells them apart: 1 for maintenance, 2 for a version that is too old.
    server_->Control().SetMaintenance(false);

    server_->Control().SetMinimumVersion("1.5");
    std::tie(status, body) = ApiError(homeStatus);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(Json::Read<Model::GetEchoGet503Response>(body).Code(), 2);
    server_->Control().SetMinimumVersion("");

    server_->Control().SetServiceStatus(1);
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 1);
}

TEST_F(RealClientTest, EchoAnswersEveryStatusTheClientHandles) {
    using StatusEnum = Model::PostEchoPostRequest::StatusEnum;
    const struct {
        int status;
        std::optional<StatusEnum> postStatus;  // the POST record names only some statuses
    } cases[] = {{200, StatusEnum::NUMBER_200}, {400, StatusEnum::NUMBER_400}, {401, StatusEnum::NUMBER_401},
                 {404, std::nullopt},           {500, std::nullopt},           {503, StatusEnum::NUMBER_503}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The accented letter has to survive the query here and the JSON body in `post`, both
        // ways.
        auto get = [&] { return Api::EchoApi(Cfg()).GetEchoGet("héllo", c.status); };
        auto post = [&] {
            return Api::EchoApi(Cfg()).PostEchoPost(
                std::make_shared<const Model::PostEchoPostRequest>(std::string("héllo"), c.postStatus));
        };
        // A 200 gives a record and no exception, so it is read directly instead of through
        // ApiError.
        if (c.status == 200) {
            EXPECT_EQ(get()->Message(), "héllo");
            EXPECT_EQ(post()->Message(), "héllo");
            continue;
        }
        const auto [code, body] = ApiError(get);
        EXPECT_EQ(code, c.status);
        // The 503 body is the maintenance notice with a code of its own; the other errors send the
        // message back.
        if (c.status == 503) {
            EXPECT_EQ(Json::Read<Model::GetEchoGet503Response>(body).Code(), 1);
        } else {
            EXPECT_EQ(Json::Read<Model::GetEchoGet400Response>(body).Message(), "héllo");
        }
        // 404 and 500 have no value in the POST record's enum, so they are tried with GET only.
        if (c.postStatus) {
            EXPECT_EQ(ApiError(post).first, c.status);
        }
    }
}

TEST_F(RealClientTest, CannedAnswersReachTheClient) {
    ASSERT_EQ(LoginWith(NewPlayer())->ResultCode(), 1);
    auto& control = server_->Control();
    // Queued answers are kept by path, so these three do not get in each other's way. This one
    // serves a single call: the first PostZellGo gives 3, the second the ordinary 1.
    control.QueueResultCode("/zell/go", 3);
    control.QueueAnswer("/gift/list", 500, R"({"code":500,"message":"down"})");
    control.QueueAnswer("/mission/status", 200, R"({"missions":"not a list"})");
    EXPECT_EQ(Api::ZellApi(Cfg()).PostZellGo(Req<Model::PostZellGoRequest>())->ResultCode(), 3);
    EXPECT_EQ(Api::ZellApi(Cfg()).PostZellGo(Req<Model::PostZellGoRequest>())->ResultCode(), 1);
    EXPECT_EQ(ApiError([] { Api::GiftApi(Cfg()).GetGiftList(); }).first, 500);
    // The server sent 200, so the 599 is the client's own status for an answer it could open but
    // not read into the record.
    EXPECT_EQ(ApiError([] { Api::MissionApi(Cfg()).GetMissionStatus(); }).first, 599)
        << "an envelope whose JSON is not the record";
    control.QueueRawEnvelope("/gift/list", std::string(40, 'x'));
    EXPECT_EQ(ApiError([] { Api::GiftApi(Cfg()).GetGiftList(); }).first, 500) << "an envelope that does not open";
    // The raw envelope was used up by the call before, so the ordinary answer is back.
    EXPECT_EQ(ApiError([] { Api::GiftApi(Cfg()).GetGiftList(); }).first, 0);

    // A client whose keys are not the server's is refused before any operation runs.
    host::Settings::Override("WAMELO_PRE_SHARED_KEY", "wrong!!");
    // Runs after the override, so that the client is set up with the wrong key. The server goes on
    // with the key it started with, hence the 400.
    APIServer::Init(APIServer::WameloServerID::UserDefined, server_->BaseUrl());
    EXPECT_EQ(ApiError([] { Api::ServiceApi(Cfg()).GetServiceStatus(); }).first, 400);
}

TEST_F(RealClientTest, ADroppedConnectionAndAHeldAnswerAreTransportFailureAndTimeOut) {
    auto& control = server_->Control();
    control.DropNextConnection("/metadata/status");
    bool transport = false;
    try {
        Api::ServiceApi(Cfg()).GetServiceStatus();
    } catch (const Wamelo::OpenApi::Client::ApiException& e) {
        // A dropped connection has no status, so it must not arrive as an ApiException.
        ADD_FAILURE() << "an API error, status " << e.ErrorCode();
    } catch (const host::net::HttpRequestException&) {
        transport = true;
    }
    EXPECT_TRUE(transport);
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 0) << "only the next one";

    control.HoldAnswers("/metadata/status");
    // Set on the configuration that all calls share, so the limit also holds for the delayed call
    // further down.
    Cfg()->SetTimeout(300);
    EXPECT_THROW(Api::ServiceApi(Cfg()).GetServiceStatus(), host::OperationCanceledException);
    // The client has given up, but the server still holds its side of the request.
    EXPECT_EQ(control.HeldCount(), 1u);
    // Also ends the holding for this path: the delayed call below gets its answer.
    control.ReleaseHeld();

    // A real delay shorter than the limit only slows the answer.
    control.SetDelay("/metadata/status", std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Api::ServiceApi(Cfg()).GetServiceStatus()->Status(), 0);
    // Only the lower bound is checked, because a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    control.SetDelay("/metadata/status", std::chrono::milliseconds(0));

    // Stopping releases an answer still held and joins the server's threads.
    control.HoldAnswers("/metadata/status");
    // Long enough that the held call below is ended by Stop and not by its own time limit.
    Cfg()->SetTimeout(10000);
    // The call blocks, so it needs its own thread. The exception has to be caught in there, since
    // one that left the thread's function would end the whole program.
    std::thread caller([] { EXPECT_ANY_THROW(Api::ServiceApi(Cfg()).GetServiceStatus()); });
    // Waits until the request has reached the server, for at most 1000 rounds of 5 ms, about five
    // seconds.
    for (int i = 0; i < 1000 && control.HeldCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Must stay an EXPECT: an ASSERT would return with `caller` still joinable, and destroying
    // such a thread ends the program.
    EXPECT_EQ(control.HeldCount(), 1u);
    // Comes before the join, which would otherwise wait for the client's time limit.
    server_->Stop();
    caller.join();
}

// Shortens each data link call to its result code and, where there is one, the login token. Link,
// Overwrite and Unlink act for the player whose session LoginWith stored last, so the tests change
// player by logging in again.
class DataLinkTest : public RealClientTest {
protected:
    // `out` receives the whole answer for tests that need the linked user or the link token.
    int Link(const std::string& code, std::shared_ptr<Model::PostDataLinkLink200Response>* out = nullptr) {
        Model::PostDataLinkLinkRequest request(code);
        auto answer = Api::DataLinkApi(Cfg()).PostDataLinkLink(std::make_shared<const Model::PostDataLinkLinkRequest>(request));
        if (out) *out = answer;
        return answer->ResultCode();
    }
    // Sends the same request record as Link, but needs no session: the code alone finds the
    // player.
    std::pair<int, std::string> DataLogin(const std::string& code) {
        Model::PostDataLinkLinkRequest request(code);
        auto answer = Api::DataLinkApi(Cfg()).PostDataLinkLogin(std::make_shared<const Model::PostDataLinkLinkRequest>(request));
        return {answer->ResultCode(), answer->Token().value_or("")};
    }
    // `type` chooses whose data survives: 1 keeps the current player's, 2 the linked account's.
    // `linkToken` comes from a Link that answered 3.
    std::pair<int, std::string> Overwrite(int type, const std::string& linkToken) {
        Model::PostDataLinkOverwriteRequest request = devserver::Filled<Model::PostDataLinkOverwriteRequest>();
        request.SetLinkType(type);
        request.SetLinkToken(linkToken);
        auto answer = Api::DataLinkApi(Cfg()).PostDataLinkOverwrite(
            std::make_shared<const Model::PostDataLinkOverwriteRequest>(request));
        return {answer->ResultCode(), answer->Token().value_or("")};
    }
    // Without a code the request goes by the session alone; a code that is given has to belong to
    // the linked ID account.
    int Unlink(std::optional<std::string> code = std::nullopt) {
        Model::PostDataLinkUnlinkRequest request = devserver::Filled<Model::PostDataLinkUnlinkRequest>();
        request.SetAutherizationCode(code);
        return Api::DataLinkApi(Cfg())
            .PostDataLinkUnlink(std::make_shared<const Model::PostDataLinkUnlinkRequest>(request))
            ->ResultCode();
    }
    std::string Code(const std::string& idAccount) { return server_->Control().MintIdCode(idAccount); }
};

TEST_F(DataLinkTest, LinkAndOverwriteFollowTheResultTables) {
    auto& control = server_->Control();
    const std::string tokenA = NewPlayer();
    const std::string playerA = LoginWith(tokenA)->PlayerId().value_or("");

    std::shared_ptr<Model::PostDataLinkLink200Response> answer;
    // Kept in a variable so that it can be sent a second time below.
    const std::string first = Code("id-1");
    EXPECT_EQ(Link(first, &answer), 1);
    ASSERT_TRUE(answer->LinkedUser());
    EXPECT_EQ(answer->LinkedUser()->PlayerId(), playerA);
    // A fresh code, so the 2 comes from the existing link and not from a used code.
    EXPECT_EQ(Link(Code("id-1")), 2) << "already linked to this player";
    EXPECT_EQ(Link(first), 4) << "a code is used once";
    EXPECT_EQ(Link("made-up"), 4);
    control.QueueResultCode("/data_link/link", 5);
    EXPECT_EQ(Link(Code("id-1")), 5);

    // A second player meets the ID account that holds the first.
    const std::string tokenB = NewPlayer();
    const std::string playerB = LoginWith(tokenB)->PlayerId().value_or("");
    EXPECT_EQ(Link(Code("id-1"), &answer), 3);
    ASSERT_TRUE(answer->LinkedUser() && answer->LinkToken());
    EXPECT_EQ(answer->LinkedUser()->PlayerId(), playerA);
    EXPECT_GT(answer->LinkedUser()->ZellCoin(), 0);
    // Copied out, because the next Link replaces `answer`.
    const std::string linkToken = *answer->LinkToken();

    EXPECT_EQ(Overwrite(1, "made-up").first, 2);
    EXPECT_EQ(Overwrite(3, linkToken).first, 2) << "no such link type";
    // Gets a new link token for the overwrite that is meant to succeed.
    EXPECT_EQ(Link(Code("id-1"), &answer), 3);
    const auto [kept, tokenKept] = Overwrite(1, *answer->LinkToken());
    EXPECT_EQ(kept, 1) << "this device's data survives";
    EXPECT_EQ(LoginWith(tokenKept)->PlayerId(), playerB);
    EXPECT_EQ(Overwrite(1, *answer->LinkToken()).first, 2) << "a link token is used once";
    control.QueueResultCode("/data_link/overwrite", 3);
    EXPECT_EQ(Overwrite(1, linkToken).first, 3);

    // Now the first player meets the ID account that holds the second, and takes its data.
    ASSERT_EQ(LoginWith(tokenA)->ResultCode(), 1);
    EXPECT_EQ(Link(Code("id-1"), &answer), 3);
    // The ID account now names the second player, which shows that the overwrite of type 1 moved
    // the link.
    EXPECT_EQ(answer->LinkedUser()->PlayerId(), playerB);
    const auto [taken, tokenTaken] = Overwrite(2, *answer->LinkToken());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(LoginWith(tokenTaken)->PlayerId(), playerB) << "the linked account's data survives";
}

TEST_F(DataLinkTest, DataLinkLoginAndUnlinkFollowTheResultTables) {
    auto& control = server_->Control();
    const std::string player = LoginWith(NewPlayer())->PlayerId().value_or("");
    ASSERT_EQ(Link(Code("id-2")), 1);

    // Another device, no account: the linked player's login token, once per code.
    APIServer::SetSessionToken(std::string());
    const std::string code = Code("id-2");
    const auto [loggedIn, loginToken] = DataLogin(code);
    EXPECT_EQ(loggedIn, 1);
    // The result numbers differ by operation: a used code is 3 here but 4 for Link.
    EXPECT_EQ(DataLogin(code).first, 3) << "a code is used once";
    EXPECT_EQ(DataLogin("made-up").first, 3);
    EXPECT_EQ(DataLogin(Code("id-empty")).first, 2) << "the ID account holds no play data";
    control.QueueResultCode("/data_link/login", 4);
    EXPECT_EQ(DataLogin(Code("id-2")).first, 4);
    // Shows whose token it was and also stores a session again, which the Unlink calls below need.
    EXPECT_EQ(LoginWith(loginToken)->PlayerId(), player);

    EXPECT_EQ(Unlink("made-up"), 3);
    EXPECT_EQ(Unlink(Code("id-other")), 3) << "a code of another ID account";
    control.QueueResultCode("/data_link/unlink", 4);
    EXPECT_EQ(Unlink(), 4);
    // Still succeeds, so neither the refused codes nor the queued 4 removed the link.
    EXPECT_EQ(Unlink(), 1);
    EXPECT_EQ(Unlink(), 2) << "nothing linked any more";
    // Once unlinked, the ID account answers like one that never held play data.
    EXPECT_EQ(DataLogin(Code("id-2")).first, 2);
}

}  // namespace
}  // namespace devtest
