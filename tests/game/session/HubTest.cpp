#include <fstream>
#include <optional>
#include <string>

#include "tests/game/session/SessionFixture.h"

namespace session_test {
namespace {

using Id = APIServer::WameloServerID;
using Wamelo::SaveDataManager;
using SaveId = SaveDataManager::SaveId;
namespace fs = std::filesystem;

class HubTest : public SessionTest {
protected:
    std::optional<std::string> ApiKey(const std::string& name) {
        return APIServer::Configuration()->ApiKey()->TryGet(name);
    }
    // What a new run of the program finds: the same preference file, nothing in memory.
    void Restart() {
        host::Preferences::Close();
        SaveDataManager::ResetForTests();
        APIServer::ResetForTests();
    }
};

TEST_F(HubTest, InitSelectsTheServerFromTheSettings) {
    struct Case {
        int id;
        std::optional<std::string> address;
        Id selected;
        std::optional<std::string> url;
        std::optional<std::string> web;
        bool error;
    };
    const Case cases[] = {
        {-1, "http://10.0.0.5:8080", Id::UserDefined, "http://10.0.0.5:8080", "http://10.0.0.5:8080", false},
        {0, std::nullopt, Id::NoServer, std::nullopt, std::nullopt, false},
        {1, std::nullopt, Id::Localhost, "https://api1.test", "https://web1.test", false},
        {2, std::nullopt, Id::AWSDev, "https://api2.test", "https://web2.test", false},
        {3, std::nullopt, Id::AWSStg, "https://api3.test", "https://web3.test", false},
        {4, "ignored", Id::AWSPrd, "https://api4.test", "https://web4.test", false},
        {5, std::nullopt, Id::NoServer, std::nullopt, std::nullopt, true},
        {9, std::nullopt, Id::NoServer, std::nullopt, std::nullopt, true},
        {-2, std::nullopt, Id::NoServer, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResetAll();
        SetSigningSettings();
        SetUrlSettings();
        const std::size_t logged = recorder->Entries().size();
        APIServer::Init(static_cast<Id>(c.id), c.address);
        EXPECT_EQ(APIServer::ServerID(), c.selected);
        EXPECT_EQ(APIServer::IsServer(), c.selected != Id::NoServer);
        EXPECT_EQ(APIServer::ServerURL(), c.url);
        EXPECT_EQ(APIServer::Configuration()->BasePath(), c.url);
        EXPECT_EQ(APIServer::WebServerUrl(), c.web);
        EXPECT_EQ(APIServer::GetWebServerUrl("information/"), c.web.value_or("") + "/information/");
        if (c.selected == Id::UserDefined) {
            EXPECT_EQ(APIServer::UserDefinedServerIP(), c.address);
        }
        EXPECT_EQ(ApiKey("X-Zell-Platform"), "2");

        const auto entries = recorder->Entries();
        ASSERT_GT(entries.size(), logged);
        EXPECT_EQ(entries[logged].level, Pallex::LogLevel::Debug);
        EXPECT_EQ(entries[logged].message.rfind("APIServer.Init: ", 0), 0u) << entries[logged].message;
        EXPECT_EQ(Logged(Pallex::LogLevel::Error, "APIServer.Init"), c.error) << AllLogText();
        EXPECT_TRUE(
            Logged(Pallex::LogLevel::Debug, "APIServer.Init: configuration.BasePath=" + c.url.value_or("")));
    }
}

TEST_F(HubTest, InitSetsTheConstantHeadersAndInstallsTheHooks) {
    host::Application::SetVersion("3.4.5");
    APIServer::Init(Id::AWSPrd, std::nullopt);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Debug, "APIServer.Init: AWSPrd   "));
    EXPECT_EQ(ApiKey("X-Zell-Version"), "3.4.5");
    EXPECT_EQ(ApiKey("X-Zell-Identifier"), "wamelo-desktop");
    EXPECT_EQ(APIServer::X_Zell_Identifier, "wamelo-desktop");
    EXPECT_FALSE(ApiKey("X-Zell-Timestamp").has_value());

    // Each operation's stamp is the time it was asked for.
    APIServer::GetConfiguration();
    EXPECT_EQ(ApiKey("X-Zell-Timestamp"), std::to_string(host::Clock::kTestStartUnixSeconds));
    host::Clock::Advance(61);
    APIServer::GetConfiguration();
    EXPECT_EQ(ApiKey("X-Zell-Timestamp"), std::to_string(host::Clock::kTestStartUnixSeconds + 61));

    Wamelo::OpenApi::Client::HttpRequestMessage request;
    request.Method = "GET";
    request.RequestUri = "https://api4.test/home/status";
    request.AddHeader("X-Zell-Version", "3.4.5");
    request.AddHeader("X-Zell-Timestamp", "1");
    Wamelo::OpenApi::Client::ApiHooks::Sign(request);
    EXPECT_TRUE(request.FirstHeader("X-Zell-Signature").has_value());
    EXPECT_EQ(Wamelo::OpenApi::Client::ApiHooks::Decrypt(std::string()), std::nullopt);
}

TEST_F(HubTest, IdentifierResourceMissingOrEmpty) {
    const fs::path root = fs::path(host::Preferences::FilePath()).parent_path() / "resources";
    fs::create_directories(root);
    host::Resources::SetRoot(root);
    APIServer::Init(Id::AWSPrd, std::nullopt);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "WameloAPIIdentifier is missing!!!"));
    EXPECT_EQ(APIServer::X_Zell_Identifier, std::nullopt);
    EXPECT_EQ(ApiKey("X-Zell-Identifier"), "");

    for (const char* json : {R"({"Identifier": ""})", R"({})", R"({"Identifier": null})"}) {
        SCOPED_TRACE(json);
        std::ofstream(root / "WameloAPIIdentifier.json") << json;
        APIServer::Init(Id::AWSPrd, std::nullopt);
        EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "WameloAPIIdentifier is null or empty"));
        EXPECT_EQ(ApiKey("X-Zell-Identifier"), "");
    }
}

TEST_F(HubTest, MissingSettingFailsByNameAndChangesNothing) {
    struct Case {
        const char* name;
        Id id;
    };
    for (const Case& c : {Case{"WAMELO_API_URL_4", Id::AWSPrd}, Case{"WAMELO_API_URL_1", Id::Localhost}}) {
        SCOPED_TRACE(c.name);
        host::Settings::ClearOverride(c.name);
        try {
            APIServer::Init(c.id, std::nullopt);
            ADD_FAILURE() << "Init went on without " << c.name;
        } catch (const host::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        EXPECT_EQ(APIServer::ServerURL(), std::nullopt);
        EXPECT_EQ(APIServer::Configuration()->ApiKey()->Count(), 0u);
        SetUrlSettings();
    }
    host::Settings::ClearOverride("WAMELO_WEB_URL_4");
    EXPECT_THROW(APIServer::WebServerUrl(), host::SettingsError);
    EXPECT_THROW(APIServer::ServerWebUrlList(), host::SettingsError);

    host::Settings::Override("WAMELO_REVIEW_WEB_URL", "https://review.test");
    try {
        APIServer::ServerRevWebUrl();
        ADD_FAILURE() << "a review URL without its final slash was taken";
    } catch (const host::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("WAMELO_REVIEW_WEB_URL"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("review.test"), std::string::npos);
    }
    SetUrlSettings();
    EXPECT_EQ(APIServer::ServerRevWebUrl(), "https://review.test/");
    const auto list = APIServer::ServerApiUrlList();
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[3], "https://api3.test");
    EXPECT_EQ(AllLogText().find("p5K"), std::string::npos);
}

TEST_F(HubTest, LoginTokenPersists) {
    EXPECT_FALSE(APIServer::IsAccountExist());
    APIServer::SetLoginToken("login-token-1");
    EXPECT_EQ(APIServer::LoginToken(), "login-token-1");
    EXPECT_EQ(APIServer::GetLoginToken(), "login-token-1");
    EXPECT_TRUE(APIServer::IsAccountExist());

    Restart();
    EXPECT_EQ(APIServer::LoginToken(), std::nullopt);  // kept only once set in this run
    EXPECT_EQ(APIServer::GetLoginToken(), "login-token-1");
    EXPECT_TRUE(APIServer::IsAccountExist());

    for (const std::optional<std::string>& cleared :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        APIServer::SetLoginToken("again");
        APIServer::SetLoginToken(cleared);
        EXPECT_FALSE(APIServer::IsAccountExist());
        Restart();
        EXPECT_FALSE(APIServer::IsAccountExist());
    }
}

TEST_F(HubTest, EmptyLinkTokenDeletesItsKeyAcrossARestart) {
    EXPECT_FALSE(APIServer::IsLinkTokenExist());
    EXPECT_FALSE(APIServer::UpdateDateTime().has_value());
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    APIServer::SetLinkToken("link-1");
    ASSERT_TRUE(APIServer::UpdateDateTime().has_value());
    EXPECT_EQ(APIServer::UpdateDateTime()->kind, Pallex::UnixEpoch::DateTimeKind::Local);
    EXPECT_EQ(APIServer::UpdateDateTime()->sinceEpoch,
              std::chrono::seconds(host::Clock::kTestStartUnixSeconds + 9 * 3600));
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::STR_LINK_TOKEN));

    Restart();
    EXPECT_EQ(APIServer::LinkToken(), "link-1");
    EXPECT_TRUE(APIServer::IsLinkTokenExist());
    APIServer::SetLinkToken("");
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::STR_LINK_TOKEN));
    EXPECT_FALSE(APIServer::IsLinkTokenExist());

    Restart();
    EXPECT_FALSE(APIServer::IsLinkTokenExist());
    EXPECT_EQ(APIServer::LinkToken(), std::nullopt);
}

TEST_F(HubTest, SessionTokenAndCodeAndSlots) {
    APIServer::SetSessionToken("session-1");
    EXPECT_EQ(ApiKey("X-Zell-Authorization"), "session-1");
    APIServer::SetSessionToken("session-2");
    EXPECT_EQ(ApiKey("X-Zell-Authorization"), "session-2");
    EXPECT_EQ(APIServer::SessionToken(), "session-2");

    APIServer::SetDrovikCode("code-1");
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_DROVIK_CODE), "code-1");
    EXPECT_EQ(APIServer::DrovikCode(), "code-1");

    for (const auto& set : std::vector<std::function<void()>>{
             [] { APIServer::SetUserDataDiff(std::make_shared<Wamelo::OpenApi::Model::UserDataDiff>()); },
             [] { APIServer::SetUserDataSet(std::make_shared<Wamelo::OpenApi::Model::UserDataSet>()); },
             [] { APIServer::SetShopProductStock(nullptr); },
             [] { APIServer::SetGifts(nullptr); },
             [] { APIServer::SetMissions(nullptr); },
         }) {
        host::Clock::Advance(10);
        set();
        ASSERT_TRUE(APIServer::UpdateDateTime().has_value());
        EXPECT_EQ(APIServer::UpdateDateTime()->sinceEpoch,
                  std::chrono::milliseconds(host::Clock::UnixTimeMilliseconds()));
    }
    EXPECT_NE(APIServer::UserDataDiff(), nullptr);
    APIServer::UpdateLocalEnableSnsHome(true);
    EXPECT_TRUE(APIServer::EnableSnsHome);
}

TEST_F(HubTest, JumpToStoreOpensTheStorePage) {
    host::Application::SetIdentifier("com.example.game");
    APIServer::JumpToStore();
    ASSERT_FALSE(host::Application::OpenedUrls().empty());
    EXPECT_EQ(host::Application::OpenedUrls().back(), "market://details?id=com.example.game");
}

}  // namespace
}  // namespace session_test
