// Accounts, start-up operations, the 401 and 503 rules, echo and the answer controls.
#include <atomic>
#include <thread>

#include "devserver/Store.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Drives a running local server over HTTP and checks what each request answers, with the server's
// behaviour switched through its Control object. The usual path is a login token from
// NewLoginToken, which Login turns into a session token that later requests pass to Call as their
// last argument. Call is the ordinary signed way in, while Send posts just the headers it is
// given, so it serves the cases without a signature. Successful answers are mostly read from the
// reply's Json and error answers from its raw Body. Rule failures show as a ResultCode other than
// 1 inside a 200 answer, and transport or session failures as the HTTP status.
class AccountsTest : public AccountTest {};

TEST_F(AccountsTest, TokenCreateAndLoginGiveAPlayerWithAConsistentDataSet) {
    // The argument is the locale the account is created with; it comes back as LocaleId 2 in the
    // user row below.
    const std::string loginToken = NewLoginToken(2);
    ASSERT_FALSE(loginToken.empty());
    const auto login = Login(loginToken);
    EXPECT_EQ(login.ResultCode(), 1);
    EXPECT_FALSE(login.AgreementRequired());
    ASSERT_TRUE(login.PlayerId());
    EXPECT_EQ(login.PlayerId()->size(), 10u);
    EXPECT_EQ(login.InviteCode().value_or("").size(), 8u);
    EXPECT_EQ(login.Country().value_or(""), "US");
    ASSERT_TRUE(login.UserDataSet());
    const auto& set = *login.UserDataSet();
    ASSERT_TRUE(set.User() && set.User()->size() == 1);
    const auto& user = *set.User()->front();
    EXPECT_EQ(user.LocaleId(), 2);
    // The total must equal the paid and free parts together, and the separate coin row checked
    // next must give the same total, so a change to one has to reach the other.
    EXPECT_EQ(user.ZellCoin(), user.PaidZellCoin() + user.FreeZellCoin());
    ASSERT_TRUE(set.UserZellCoin() && set.UserZellCoin()->size() == 1);
    EXPECT_EQ(set.UserZellCoin()->front()->TotalCoin(), user.ZellCoin());
    ASSERT_TRUE(set.UserZell() && set.UserZell()->size() == 1);
    EXPECT_EQ(set.UserZell()->front()->Status(), UserZell::StatusEnum::NUMBER_0);
    // A new account's photo list must be present and empty. A missing list would fail here too,
    // because the first operand guards the dereference.
    EXPECT_TRUE(set.UserPhoto() && set.UserPhoto()->empty());

    // A second login gives a new session for the same player.
    const auto again = Login(loginToken);
    EXPECT_EQ(again.PlayerId(), login.PlayerId());
    EXPECT_NE(again.Token(), login.Token());
}

TEST_F(AccountsTest, TokensThatAreUnknownOrUsedGiveOtherCodes) {
    const auto temp = Read<GetAccountToken200Response>(Call("GET", "/account/token").Json);
    // The body is built once and posted twice, so the second request differs from the first in
    // nothing but the token being spent.
    const std::string body = R"({"token":")" + temp.Token().value_or("") + R"(","locale_id":1})";
    EXPECT_EQ(Read<PostAccountCreate200Response>(Call("POST", "/account/create", body).Json).ResultCode(), 1);
    EXPECT_NE(Read<PostAccountCreate200Response>(Call("POST", "/account/create", body).Json).ResultCode(), 1)
        << "a temporary token is used once";
    EXPECT_NE(Read<PostAccountCreate200Response>(
                  Call("POST", "/account/create", R"({"token":"nope","locale_id":1})").Json)
                  .ResultCode(),
              1);
    EXPECT_NE(Login("not-a-login-token").ResultCode(), 1);
    // A body without its required member is refused at the HTTP level with 400, whereas a
    // well-formed body with a wrong token answers normally and carries another result code.
    EXPECT_EQ(Call("POST", "/account/create", R"({"locale_id":1})").Status, 400)
        << "a required member missing";
}

// Three paths are tried without a session, with a made-up one and with a live one, so a 401 can be
// put down to the session and not to the path. The rest follows how a session ends: by a restart,
// or by the same player's next login.
TEST_F(AccountsTest, OperationsNeedALiveSession) {
    const auto login = Login(NewLoginToken());
    const std::string session = login.Token().value_or("");
    for (const char* path : {"/home/status", "/gift/list", "/mission/status"}) {
        const Reply none = Call("GET", path);
        EXPECT_EQ(none.Status, 401) << path;
        // The error is parsed from the raw Body, and the 400 response type also fits the 401
        // answer because the code is a member of it.
        const auto error = Read<GetEchoGet400Response>(none.Body);
        EXPECT_EQ(error.Code(), 401);
        EXPECT_EQ(Call("GET", path, {}, "bogus").Status, 401) << path;
        EXPECT_EQ(Call("GET", path, {}, session).Status, 200) << path;
    }
    // A restart forgets sessions but keeps accounts.
    const std::string loginToken = NewLoginToken();
    const auto before = Login(loginToken);
    RestartServer();
    EXPECT_EQ(Call("GET", "/home/status", {}, before.Token().value_or("")).Status, 401);
    // The same login token still finds the same player after the restart. This login's session
    // also serves as the older one that is replaced further down.
    const auto after = Login(loginToken);
    EXPECT_EQ(after.ResultCode(), 1);
    EXPECT_EQ(after.PlayerId(), before.PlayerId());

    // A player's new login ends his older session; another player's session stays.
    const std::string other = Login(NewLoginToken()).Token().value_or("");
    // The second player's session already exists at this point. If a login ended sessions of other
    // players as well, the last check of this test would get 401 instead of 200.
    const std::string replacing = Login(loginToken).Token().value_or("");
    EXPECT_EQ(Call("GET", "/home/status", {}, after.Token().value_or("")).Status, 401)
        << "the replaced session";
    EXPECT_EQ(Call("GET", "/home/status", {}, replacing).Status, 200);
    EXPECT_EQ(Call("GET", "/home/status", {}, other).Status, 200);
}

// Covers the two ways an unused temporary token is lost: its age, tested at the exact second of
// the bound and one second later, and the number of newer tokens issued after it.
TEST_F(AccountsTest, TemporaryTokensEndWithTheirTimeOrWhenTooManyWait) {
    auto newToken = [this] {
        return Read<GetAccountToken200Response>(Call("GET", "/account/token").Json).Token().value_or("");
    };
    auto create = [this](const std::string& token) {
        return Read<PostAccountCreate200Response>(
                   Call("POST", "/account/create", R"({"token":")" + token + R"(","locale_id":1})").Json)
            .ResultCode();
    };
    // Two tokens are needed because a successful create spends the one it uses; one is tried at
    // the bound and the other just after it.
    const std::string late = newToken();
    const std::string inTime = newToken();
    // The clock is moved instead of waiting. With a token made at T, T + kTempTokenSeconds is
    // still accepted and T + kTempTokenSeconds + 1 is not, so the bound is inclusive.
    host::Clock::SetUnixTime(host::Clock::UnixTimeSeconds() + devserver::Store::kTempTokenSeconds);
    EXPECT_EQ(create(inTime), 1) << "at the end of its time";
    host::Clock::SetUnixTime(host::Clock::UnixTimeSeconds() + 1);
    EXPECT_NE(create(late), 1) << "past its time";

    const std::string oldest = newToken();
    std::string newest;
    // Together with the oldest token this makes kKeptTempTokens + 1 waiting, one more than is
    // kept, so the oldest drops out. Only the last token of the loop is remembered, to show that
    // the newest survives.
    for (int i = 0; i < devserver::Store::kKeptTempTokens; ++i) newest = newToken();
    EXPECT_NE(create(oldest), 1) << "beyond the tokens kept";
    EXPECT_EQ(create(newest), 1);
}

TEST_F(AccountsTest, HomeStatusCarriesEveryMemberAndTheOffsetClock) {
    const std::string session = Login(NewLoginToken()).Token().value_or("");
    // The offset is in seconds and may be negative. The answer's timestamp header must then read
    // 1801 less than the host clock, which itself is not moved.
    server_->Control().SetClockOffset(-1801);
    const Reply reply = Call("GET", "/home/status", {}, session);
    ASSERT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Header("X-Zell-Timestamp"), std::to_string(host::Clock::UnixTimeSeconds() - 1801));
    const auto status = Read<GetHomeStatus200Response>(reply.Json);
    ASSERT_TRUE(status.UserZell());
    EXPECT_EQ(status.UserZell()->Status(), UserZell::StatusEnum::NUMBER_0);
    EXPECT_TRUE(status.UserAnimal());
    EXPECT_TRUE(status.UserFoodAnimal());
    EXPECT_TRUE(status.UserAd());
}

// Follows the agreement flag over several logins with one login token: off at first, on after the
// version is raised, and off again once a login has passed the agreement.
TEST_F(AccountsTest, ANewTermsVersionAsksForAgreementUntilItIsGiven) {
    const std::string loginToken = NewLoginToken();
    EXPECT_FALSE(Login(loginToken).AgreementRequired());
    server_->Control().BumpTermsVersion();
    const auto asked = Login(loginToken);
    EXPECT_EQ(asked.ResultCode(), 1);
    EXPECT_TRUE(asked.AgreementRequired());
    EXPECT_TRUE(asked.Token()) << "the session is given all the same";
    // Merely logging in again does not count as agreeing, so the flag must still be set.
    EXPECT_TRUE(Login(loginToken).AgreementRequired()) << "not agreed yet";
    // The second argument sends the agreement with the login. The plain login after it shows that
    // the server remembers it and does not just answer this one request.
    EXPECT_FALSE(Login(loginToken, true).AgreementRequired());
    EXPECT_FALSE(Login(loginToken).AgreementRequired());
}

TEST_F(AccountsTest, ChangeLocaleIsKept) {
    const std::string loginToken = NewLoginToken();
    const std::string session = Login(loginToken).Token().value_or("");
    const Reply changed = Call("POST", "/account/change_locale", R"({"locale_id":3})", session);
    EXPECT_EQ(Read<PostAccountChangeLocale200Response>(changed.Json).ResultCode(), 1);
    // The stored locale is read back through a new login and not from the change's own answer,
    // which shows that it was kept with the account.
    const auto again = Login(loginToken);
    ASSERT_TRUE(again.UserDataSet() && again.UserDataSet()->User());
    EXPECT_EQ(again.UserDataSet()->User()->front()->LocaleId(), 3);
    EXPECT_FALSE(again.UserDataSet()->User()->front()->IsJapanese());
    // An unknown locale is refused by result code. The request uses the token from the second
    // login, because that login ended the first session and the old token would get a 401.
    EXPECT_NE(
        Read<PostAccountChangeLocale200Response>(
            Call("POST", "/account/change_locale", R"({"locale_id":9})", again.Token().value_or("")).Json)
            .ResultCode(),
        1);
}

TEST_F(AccountsTest, MetadataNamesAVersionedMasterDataPerLanguage) {
    // Indexed by locale - 1, so locale 1 lands in urls[0]. The addresses are kept to compare the
    // languages after the loop and to request the first one again.
    std::string urls[3];
    for (int locale = 1; locale <= 3; ++locale) {
        const Reply reply = Call("GET", "/metadata/?locale_id=" + std::to_string(locale));
        ASSERT_EQ(reply.Status, 200);
        const auto meta = Read<GetMetadata200Response>(reply.Json);
        EXPECT_EQ(meta.AssetCatalogUrl().value_or(""), server_->BaseUrl() + "/assets");
        urls[locale - 1] = meta.MasterDataUrl().value_or("");
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        ASSERT_EQ(urls[locale - 1].rfind(server_->BaseUrl() + "/master_data/", 0), 0u) << urls[locale - 1];

        // Call takes a path on the server, so the base address is cut off the absolute one the
        // metadata names.
        const std::string target = urls[locale - 1].substr(server_->BaseUrl().size());
        const Reply master = Call("GET", target);
        ASSERT_EQ(master.Status, 200);
        // The header tells the client whether the body needs decrypting. The parsed data is
        // therefore taken from Json here, and from the raw Body once plain answers are switched
        // on.
        EXPECT_EQ(master.Header("X-Zell-Encrypt"), "true");
        const auto data = Read<MasterData>(master.Json);
        ASSERT_TRUE(data.Message());
        EXPECT_EQ(data.Message()->size(), devserver::sample::MessageTexts().size());
    }
    EXPECT_NE(urls[0], urls[1]);
    EXPECT_NE(urls[1], urls[2]);
    // An outdated or made-up version is no document; unsigned, it is refused.
    EXPECT_EQ(Call("GET", "/master_data/1/0000000000000000.json").Status, 404);
    EXPECT_EQ(Send("GET", urls[0].substr(server_->BaseUrl().size()), {}).Status, 400);

    // With plain answers the same document must announce itself as not encrypted, and its raw body
    // must parse as it stands.
    server_->Control().SetPlainAnswers(true);
    const Reply plain = Call("GET", urls[0].substr(server_->BaseUrl().size()));
    EXPECT_EQ(plain.Header("X-Zell-Encrypt"), "false");
    EXPECT_NO_THROW(Read<MasterData>(plain.Body));
}

// Both causes of a 503 share one notice type and are told apart by its code: 1 for maintenance, 2
// for a client below the minimum version.
TEST_F(AccountsTest, MaintenanceAndVersionLimitAnswer503ButTheStatusStillAnswers) {
    server_->Control().SetMaintenance(true);
    const Reply down = Call("GET", "/account/token");
    EXPECT_EQ(down.Status, 503);
    const auto notice = Read<GetEchoGet503Response>(down.Body);
    EXPECT_EQ(notice.Code(), 1);
    EXPECT_FALSE(notice.MessageEn().value_or("").empty());
    EXPECT_FALSE(notice.MessageTw().value_or("").empty());
    // Set while maintenance is still on, so the next request shows that the status path answers
    // 200 with the value given here although other operations are down.
    server_->Control().SetServiceStatus(1);
    const Reply status = Call("GET", "/metadata/status");
    ASSERT_EQ(status.Status, 200);
    EXPECT_EQ(Read<GetServiceStatus200Response>(status.Json).Status(), 1);
    // Maintenance has to end before the version cases, otherwise the ones expecting 200 would get
    // 503 as well.
    server_->Control().SetMaintenance(false);

    // Versions compare part by part as numbers: 1.10 is above the 1.4 line because 10 is greater
    // than 4, though as text it would sort below it. A minimum equal to the client's version is
    // accepted, and an empty one sets no limit.
    const struct {
        const char* minimum;
        int status;
    } cases[] = {{"1.4.0", 200}, {"1.3.9", 200}, {"1.4.1", 503}, {"1.10", 503}, {"", 200}};
    for (const auto& c : cases) {
        server_->Control().SetMinimumVersion(c.minimum);
        const Reply reply = Call("GET", "/account/token");
        EXPECT_EQ(reply.Status, c.status) << c.minimum;
        if (reply.Status == 503) {
            EXPECT_EQ(Read<GetEchoGet503Response>(reply.Body).Code(), 2);
        }
    }
}

TEST_F(AccountsTest, EchoAnswersTheStatusAskedFor) {
    // The wanted status travels in the query for GET and in the JSON body for POST, and both
    // routes must answer with it. Which body type is read afterwards depends on the status.
    for (int status : {200, 400, 401, 503}) {
        const Reply get = Call("GET", "/echo/get?message=hey&status=" + std::to_string(status));
        EXPECT_EQ(get.Status, status);
        const Reply post =
            Call("POST", "/echo/post", R"({"status":)" + std::to_string(status) + R"(,"message":"hey"})");
        EXPECT_EQ(post.Status, status);
        if (status == 200) {
            EXPECT_EQ(Read<GetEchoGet200Response>(post.Json).Message(), "hey");
        }
        if (status == 401) {
            EXPECT_EQ(Read<GetEchoGet400Response>(get.Body).Message(), "hey");
        }
        if (status == 503) {
            EXPECT_EQ(Read<GetEchoGet503Response>(get.Body).Code(), 1);
        }
    }
}

// Each control is aimed at one path and is checked together with the request after it, which shows
// whether its effect has ended.
TEST_F(AccountsTest, CannedAnswersDropsAndHeldAnswers) {
    auto& control = server_->Control();
    control.QueueAnswer("/metadata/status", 500, R"({"code":500,"message":"boom"})");
    // Queued before any request goes out and for another path, so the two requests to the status
    // path in between must not use it up.
    control.QueueResultCode("/account/token", 7);
    EXPECT_EQ(Call("GET", "/metadata/status").Status, 500);
    EXPECT_EQ(Call("GET", "/metadata/status").Status, 200) << "only the next answer";
    EXPECT_EQ(Read<GetAccountToken200Response>(Call("GET", "/account/token").Json).ResultCode(), 7);

    control.DropNextConnection("/metadata/status");
    // A dropped connection gives no HTTP status at all, so the failure flag is checked. The next
    // request must connect as usual.
    EXPECT_TRUE(Call("GET", "/metadata/status").Failed);
    EXPECT_EQ(Call("GET", "/metadata/status").Status, 200);

    control.HoldAnswers("/metadata/status");
    // Written by the caller thread and read by this one, hence atomic. Zero means that no answer
    // has arrived.
    std::atomic<int> heldStatus{0};
    // The request needs its own thread because Get blocks until the answer comes, while this
    // thread must go on to look at the held state and release it. It also uses its own client.
    std::thread caller([&] {
        httplib::Client other("127.0.0.1", server_->Port());
        // Without the fixture's Call the request is signed by hand. The timestamp is taken once
        // and used in both the signature and the header, since the two have to agree.
        SignInput in;
        in.Path = "/metadata/status";
        in.Timestamp = Now();
        auto result = other.Get("/metadata/status", {{"X-Zell-Version", kVersion},
                                                     {"X-Zell-Timestamp", in.Timestamp},
                                                     {"X-Zell-Signature", Sign(in)}});
        // A failed request leaves the status at 0, which the final check then reports.
        if (result) heldStatus = result->status;
    });
    // Waits until the request has reached the server, at most 1000 times 5 ms, about five seconds.
    // Without this the check that nothing has been answered could pass simply because nothing had
    // been sent.
    for (int i = 0; i < 1000 && control.HeldCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(control.HeldCount(), 1u);
    EXPECT_EQ(heldStatus.load(), 0) << "no answer while held";
    // The release has to come before the join, because the caller is still blocked in Get until
    // its answer goes out. The join in turn makes sure the status has been stored before it is
    // read.
    control.ReleaseHeld();
    caller.join();
    EXPECT_EQ(heldStatus.load(), 200);
}

TEST_F(AccountsTest, PagesAndAssetsNeedNoSignatureAndNoPathReachesFiles) {
    const Reply page = Send("GET", "/web/information/detail/42", {{"X-Zell-Locale-Id", "2"}});
    ASSERT_EQ(page.Status, 200);
    EXPECT_NE(page.Body.find("Information detail 42"), std::string::npos);
    EXPECT_NE(page.Body.find("English"), std::string::npos);
    // The locale header's value is shown on the page, so markup in it must come out escaped: <i>
    // has to appear as &lt;i&gt;. The id taken from the path is held to the same rule below.
    const Reply review = Send("GET", "/review/static/terms_of_service", {{"X-Zell-Locale-Id", "<i>"}});
    ASSERT_EQ(review.Status, 200);
    EXPECT_EQ(review.Body.find("<i>"), std::string::npos);
    EXPECT_NE(review.Body.find("&lt;i&gt;"), std::string::npos);
    EXPECT_EQ(Send("GET", "/web/information/detail/<b>", {}).Body.find("<b>"), std::string::npos);
    EXPECT_EQ(Send("GET", "/web/no/such/page", {}).Status, 404);

    EXPECT_EQ(Send("GET", "/assets/catalog.json", {}).Status, 200);
    // Four spellings of a path out of the assets folder: an encoded slash, encoded dots, a doubled
    // slash before an absolute path, and plain dots. Each has to end in 404.
    for (const char* path : {"/assets/..%2Fsettings.conf", "/assets/%2E%2E/devserver.db",
                             "/assets//etc/passwd", "/assets/../data/settings.conf"})
        EXPECT_EQ(Send("GET", path, {}).Status, 404) << path;
}

TEST_F(AccountsTest, EveryPageRouteAnswersUnderBothBases) {
    // The routes carry no leading slash, because the two bases they are joined to differ in
    // whether they end with one.
    const struct {
        const char* route;
        const char* title;
    } routes[] = {{"help/", "Help"},
                  {"invitation/", "Invitation"},
                  {"payment/", "Payment history"},
                  {"static/terms_of_service", "Terms of service"},
                  {"static/policy", "Privacy policy"},
                  {"static/licenses", "Rights notation"},
                  {"static/commerce_law", "Commercial transactions notice"},
                  {"static/payment_law", "Payment services notice"},
                  {"information/", "Information"},
                  {"information/detail/7", "Information detail 7"},
                  {"event/3", "Event 3"},
                  {"serviceclose", "Service closed"}};
    const std::string web = server_->WebBaseUrl().substr(server_->BaseUrl().size());
    const std::string review = server_->ReviewBaseUrl().substr(server_->BaseUrl().size());
    for (const auto& r : routes) {
        // The web base gets a slash added while the review base already ends in its own, so for
        // help/ the targets are the web path, a slash and help/, and the review path followed
        // directly by help/.
        for (const std::string& target : {web + "/" + r.route, review + r.route}) {
            const Reply page = Send("GET", target, {{"X-Zell-Locale-Id", "3"}});
            ASSERT_EQ(page.Status, 200) << target;
            // The title is matched with its heading tags, so the list page titled Information
            // cannot pass for Information detail 7 or the other way round.
            EXPECT_NE(page.Body.find(std::string("<h1>") + r.title + "</h1>"), std::string::npos) << target;
            EXPECT_NE(page.Body.find("Traditional Chinese"), std::string::npos) << target;
        }
    }
    // An id is one path segment; the route without one is no page.
    EXPECT_EQ(Send("GET", web + "/event/", {}).Status, 404);
    EXPECT_EQ(Send("GET", web + "/information/detail/1/2", {}).Status, 404);
}

}  // namespace
}  // namespace devtest
