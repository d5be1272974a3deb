// Server errors met by a hub operation against the local server: the dialog each status shows,
// the OK that leads back to the title, the 5000 ms of game time before the operation answers
// the status, and the failures that show nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/api/client/ApiException.h"
#include "host/engine/Application.h"
#include "host/net/HttpTransport.h"
#include "tests/devserver/HubDialogFixture.h"

namespace devtest {
namespace {

using Level = Pallex::LogLevel;

class HubErrorsTest : public HubDialogFixture {
protected:
    void Login() { ASSERT_TRUE(LoginWith(NewPlayer())); }
};

struct ErrorCase {
    const char* name;
    std::function<void(devserver::Controls&)> arrange;
    Locale language;
    bool session;
    int status;
    int title;
    std::string text;
    bool medium;
    std::vector<std::string> urls;  // opened by the OK
    std::optional<std::pair<Level, std::string>> logged;
};

const devserver::MaintenanceNotice kNotice{"メンテ中", "Under maintenance", "維護中"};

std::vector<ErrorCase> ErrorCases() {
    const auto answer = [](int status, std::string body) {
        return [status, body](devserver::Controls& c) { c.QueueAnswer("/zell/skip", status, body); };
    };
    const auto maintenance = [](devserver::Controls& c) { c.SetMaintenance(true, kNotice); };
    const auto none = [](devserver::Controls&) {};
    const std::string store = "market://details?id=" + host::Application::Identifier();
    return {
        {"400", answer(400, R"({"code":400,"message":"bad"})"), Locale::JA, true, 400, 10259, "m10258", false, {},
         std::pair{Level::Warn, R"(ZellSkip: Content={"code":400,"message":"bad"})"}},
        {"401 without a session", none, Locale::JA, false, 401, 9401, "m9402", true, {},
         std::pair{Level::Error, "401 ERROR occured: no valid session"}},
        {"404", answer(404, R"({"code":404,"message":"none"})"), Locale::JA, true, 404, 9001, "m9004", false, {}, {}},
        {"500", answer(500, R"({"code":500,"message":"down"})"), Locale::JA, true, 500, 9001, "m9004", false, {}, {}},
        {"599", answer(599, ""), Locale::JA, true, 599, 9001, "m9004", false, {}, {}},
        {"a 200 that does not open",
         [](devserver::Controls& c) { c.QueueRawEnvelope("/zell/skip", "not an envelope"); }, Locale::JA, true, 500,
         9001, "m9004", false, {}, {}},
        {"maintenance in Japanese", maintenance, Locale::JA, true, 503, 7200, kNotice.Message, false, {},
         std::pair{Level::Warn, "ZellSkip: code=1   message=メンテ中 message_en=Under maintenance message_tw=維護中"}},
        {"maintenance in English", maintenance, Locale::EN, true, 503, 7200, kNotice.MessageEn, false, {}, {}},
        {"maintenance in Traditional Chinese", maintenance, Locale::TW, true, 503, 7200, kNotice.MessageTw, false, {},
         {}},
        {"maintenance with no language chosen", maintenance, Locale::None, true, 503, 7200, kNotice.Message, false, {},
         {}},
        {"a version no longer accepted", [](devserver::Controls& c) { c.SetMinimumVersion("9.0.0"); }, Locale::JA,
         true, 503, 7100, "m7101", false, {store}, {}},
        {"503 of an unknown code", answer(503, R"({"code":7,"message":"?"})"), Locale::JA, true, 503, 9001, "m9004",
         false, {}, {}},
        {"503 with an empty body", answer(503, ""), Locale::JA, true, 503, 9001, "m9004", false, {}, {}},
        {"401 whose body does not read", answer(401, "<html>denied</html>"), Locale::JA, true, 401, 9001, "m9004",
         false, {}, {}},
    };
}

TEST_F(HubErrorsTest, EachStatusShowsItsDialogAndEndsAtTheTitleAfterFiveSeconds) {
    for (const ErrorCase& c : ErrorCases()) {
        SCOPED_TRACE(c.name);
        server_->Control().ResetAll();
        host::Application::ResetForTests();
        host::Log::ClearCapture();
        APIServer::SetSessionToken(std::nullopt);
        UseLanguage(c.language);
        if (c.session) Login();
        APIServer::SetUserDataDiff(nullptr);
        c.arrange(server_->Control());

        auto task = APIServer::ZellSkip();
        const auto dialog = DialogOf(task);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        EXPECT_EQ(TitleOf(dialog), c.title);
        EXPECT_EQ(TextOf(dialog), c.text);
        EXPECT_EQ(IsMedium(dialog), c.medium);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged->first, c.logged->second)) << c.logged->second;
        }
        // Nothing goes on until the player answers.
        host::Engine::Instance().Run(400);
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_EQ(TitleLoads(), 0);

        const double tapped = host::Clock::Time();
        dialog->OnClickOK();
        EXPECT_EQ(host::Application::OpenedUrls(), c.urls);
        EXPECT_EQ(Value(task), c.status);
        EXPECT_GE(host::Clock::Time() - tapped, 5.0);
        EXPECT_EQ(TitleLoads(), 1);
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        EXPECT_FALSE(APIServer::UserDataDiff()) << "nothing of the failed call is kept";
    }
}

TEST_F(HubErrorsTest, TheTitleIsRequestedBeforeTheWaitEnds) {
    Login();
    server_->Control().QueueAnswer("/zell/skip", 500, "");
    auto task = APIServer::ZellSkip();
    auto dialog = DialogOf(task);
    ASSERT_TRUE(dialog);
    const double tapped = host::Clock::Time();
    dialog->OnClickOK();
    ASSERT_TRUE(RunFramesUntil([] { return TitleLoads() == 1; }));
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_LT(host::Clock::Time() - tapped, 5.0);
    EXPECT_EQ(Value(task), 500);
}

TEST_F(HubErrorsTest, ADroppedConnectionOrTheTimeLimitShowsNothing) {
    Login();
    server_->Control().DropNextConnection("/zell/skip");
    auto dropped = APIServer::ZellSkip();
    Finish(dropped);
    EXPECT_TRUE(dropped.IsFaulted());

    server_->Control().SetDelay("/zell/skip", std::chrono::milliseconds(1500));
    APIServer::Configuration()->SetTimeout(200);
    auto late = APIServer::ZellSkip();
    Finish(late);
    ASSERT_NE(late.Exception(), nullptr);
    EXPECT_THROW(std::rethrow_exception(late.Exception()), host::net::HttpTimeoutException);

    host::Engine::Instance().Run(400);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(TitleLoads(), 0);
}

TEST_F(HubErrorsTest, TwoErrorsAtOnceBothReachTheTitleOnTheFirstOk) {
    Login();
    server_->Control().QueueAnswer("/zell/skip", 500, "");
    server_->Control().QueueAnswer("/zell/result", 404, "");
    auto first = APIServer::ZellSkip();
    auto second = APIServer::ZellResult();
    ASSERT_TRUE(RunFramesUntil([] { return DialogManager::GetDialogCount() == 2; }));
    host::Engine::Instance().Run(1);

    // The top one's OK closes both; the other's handling goes on as if answered.
    Top()->OnClickOK();
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), 500);
    EXPECT_EQ(second.Result(), 404);
    EXPECT_EQ(TitleLoads(), 2);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(HubErrorsTest, MaintenanceMetByTheCreateStepEndsTheLoginWithMinusTwo) {
    server_->Control().QueueAnswer("/account/create", 503,
                                   R"({"code":1,"message":"メンテ中","message_en":"m","message_tw":"t"})");
    auto task = APIServer::Login(false, true);
    const auto dialog = DialogOf(task);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), 7200);
    EXPECT_EQ(TextOf(dialog), "メンテ中");
    EXPECT_TRUE(Logged(Level::Warn, "AccountCreate: code=1   message=メンテ中 message_en=m message_tw=t"));

    const double tapped = host::Clock::Time();
    dialog->OnClickOK();
    EXPECT_EQ(Value(task), -2);
    EXPECT_GE(host::Clock::Time() - tapped, 5.0);
    EXPECT_EQ(TitleLoads(), 1);
    EXPECT_FALSE(APIServer::SessionToken());
    EXPECT_FALSE(APIServer::IsAccountExist());
}

TEST_F(HubErrorsTest, NoExceptionWarnsAndAnswersMinusOne) {
    EXPECT_EQ(Value(APIServer::DoAPIException(std::nullopt, "Somewhere")), -1);
    EXPECT_TRUE(Logged(Level::Warn, "DoAPIException: Somewhere: exception is null."));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(TitleLoads(), 0);
}

}  // namespace
}  // namespace devtest
