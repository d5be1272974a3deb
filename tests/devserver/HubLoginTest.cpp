// The hub's login against the local server: the requests of a fresh device and of one with an
// account, the login token kept in the save store, the terms asked again, and the code of each
// failed step.
#include <string>
#include <vector>

#include "game/foundation/save/SaveDataManager.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

using Wamelo::SaveDataManager;
using SaveId = Wamelo::SaveDataManager::SaveId;

class HubLoginTest : public HubOperationsFixture {
protected:
    // The account requests in the order they reached the server.
    std::vector<std::string> AccountRequests() const {
        std::vector<std::string> sent;
        for (const auto& entry : server_->Control().Requests())
            if (entry.Path.rfind("/account/", 0) == 0) sent.push_back(entry.Method + " " + entry.Path);
        return sent;
    }
    static std::string StoredLoginToken() {
        return SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN).value_or("");
    }
};

TEST_F(HubLoginTest, AFreshDeviceCreatesItsAccountAndLaterStartsOnlyLogIn) {
    EXPECT_EQ(Value(APIServer::Login(false, true)), 1);
    EXPECT_EQ(AccountRequests(),
              (std::vector<std::string>{"GET /account/token", "POST /account/create", "POST /account/login"}));
    const std::string token = StoredLoginToken();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(APIServer::LoginToken(), token);
    ASSERT_TRUE(APIServer::SessionToken());
    EXPECT_EQ(APIServer::Configuration()->GetApiKeyWithPrefix(APIServer::KEY_SESSION_TOKEN),
              *APIServer::SessionToken());
    ASSERT_TRUE(APIServer::PlayerId);
    EXPECT_FALSE(APIServer::PlayerId->empty());
    ASSERT_TRUE(APIServer::UserDataSet());
    EXPECT_TRUE(APIServer::UserDataSet()->User());

    // The next start: the stored token alone, and the same player.
    const std::string player = *APIServer::PlayerId;
    APIServer::ResetForTests();
    APIServer::Init(APIServer::WameloServerID::UserDefined, server_->BaseUrl());
    server_->Control().ClearRequests();
    EXPECT_EQ(Value(APIServer::Login(false, false)), 1);
    EXPECT_EQ(AccountRequests(), (std::vector<std::string>{"POST /account/login"}));
    EXPECT_EQ(APIServer::PlayerId, player);
    EXPECT_EQ(StoredLoginToken(), token);
}

TEST_F(HubLoginTest, ANewAccountIsAskedForReplacesTheStoredToken) {
    EXPECT_EQ(Value(APIServer::Login(false, true)), 1);
    const std::string first = StoredLoginToken();
    const auto firstPlayer = APIServer::PlayerId;
    server_->Control().ClearRequests();

    EXPECT_EQ(Value(APIServer::Login(true, true)), 1);
    EXPECT_EQ(AccountRequests().size(), 3u);
    EXPECT_NE(StoredLoginToken(), first);
    EXPECT_NE(APIServer::PlayerId, firstPlayer);
}

TEST_F(HubLoginTest, NewTermsAnswerZeroClearTheConsentAndKeepTheSession) {
    ASSERT_EQ(Value(APIServer::Login(false, true)), 1);
    SaveDataManager::Save<bool>(SaveId::BOOL_TERMSOfSERVICE, true);
    server_->Control().BumpTermsVersion();
    APIServer::SetSessionToken(std::nullopt);
    APIServer::SetUserDataSet(nullptr);

    EXPECT_EQ(Value(APIServer::Login(false, false)), 0);
    EXPECT_TRUE(APIServer::AgreementRequired);
    EXPECT_FALSE(SaveDataManager::Load<bool>(SaveId::BOOL_TERMSOfSERVICE, true));
    EXPECT_TRUE(APIServer::SessionToken());
    EXPECT_TRUE(APIServer::UserDataSet());
    EXPECT_TRUE(APIServer::PlayerId);

    // Logging in with the agreement settles it.
    EXPECT_EQ(Value(APIServer::Login(false, true)), 1);
    EXPECT_FALSE(APIServer::AgreementRequired);
}

TEST_F(HubLoginTest, AFailedStepAnswersItsCode) {
    struct Case {
        const char* name;
        std::string path;
        int resultCode;
        bool withAccount;
        int expected;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"token step", "/account/token", 2, false, -3, {"GET /account/token"}},
        {"create step", "/account/create", 3, false, -2, {"GET /account/token", "POST /account/create"}},
        {"login step", "/account/login", 2, true, -1, {"POST /account/login"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataManager::ResetForTests();
        SaveDataManager::DeleteAll();
        APIServer::ResetForTests();
        APIServer::Init(APIServer::WameloServerID::UserDefined, server_->BaseUrl());
        if (c.withAccount) SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, NewPlayer());
        server_->Control().ClearRequests();
        server_->Control().QueueResultCode(c.path, c.resultCode);

        EXPECT_EQ(Value(APIServer::Login(false, true)), c.expected);
        EXPECT_EQ(AccountRequests(), c.sent);
        EXPECT_FALSE(APIServer::SessionToken());
        EXPECT_FALSE(APIServer::UserDataSet());
        EXPECT_FALSE(APIServer::PlayerId);
    }
}

TEST_F(HubLoginTest, ACreateAnswerOtherThanOneStillOverwritesTheStoredToken) {
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, std::string());
    // The canned answer carries the result code alone: no token.
    server_->Control().QueueResultCode("/account/create", 3);
    EXPECT_EQ(Value(APIServer::Login(false, true)), -2);
    EXPECT_FALSE(APIServer::LoginToken());
    EXPECT_EQ(StoredLoginToken(), "") << "the next start creates an account";
    EXPECT_FALSE(APIServer::IsAccountExist());

    server_->Control().QueueAnswer("/account/create", 200, R"({"result_code":4,"token":"from-the-answer"})");
    EXPECT_EQ(Value(APIServer::Login(false, true)), -2);
    EXPECT_EQ(StoredLoginToken(), "from-the-answer");
}

}  // namespace
}  // namespace devtest
