// The game's own API client, with the session hub's signer and decryptor, against a running
// local server: what a player's device meets.
#pragma once

#include <memory>
#include <string>

#include "devserver/RecordFill.h"
#include "game/api/client/ApiException.h"
#include "game/api/endpoints/AccountApi.h"
#include "game/session/APIServer.h"
#include "host/engine/Application.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {

namespace Api = Wamelo::OpenApi::Api;
namespace Model = Wamelo::OpenApi::Model;
using Wamelo::APIServer;
using Config = std::shared_ptr<Wamelo::OpenApi::Client::Configuration>;

template <class T>
std::shared_ptr<const T> Req() {
    return std::make_shared<const T>(devserver::Filled<T>());
}

class RealClientTest : public DevServerTest {
public:
    static Config Cfg() { return APIServer::GetConfiguration(); }

protected:
    void SetUp() override {
        DevServerTest::SetUp();
        APIServer::ResetForTests();
        host::Application::SetVersion(kVersion);
        APIServer::Init(APIServer::WameloServerID::UserDefined, server_->BaseUrl());
    }
    void TearDown() override {
        APIServer::ResetForTests();
        host::Application::ResetForTests();
        DevServerTest::TearDown();
    }

    // Token, create and login as the title screen runs them; the session becomes the hub's.
    std::string NewPlayer(int locale = 1) {
        Api::AccountApi accounts(Cfg());
        const auto temp = accounts.GetAccountToken();
        EXPECT_EQ(temp->ResultCode(), 1);
        Model::PostAccountCreateRequest create = devserver::Filled<Model::PostAccountCreateRequest>();
        create.SetToken(temp->Token());
        create.SetLocaleId(locale);
        const auto created = Api::AccountApi(Cfg()).PostAccountCreate(std::make_shared<const Model::PostAccountCreateRequest>(create));
        EXPECT_EQ(created->ResultCode(), 1);
        return created->Token().value_or("");
    }

    std::shared_ptr<Model::PostAccountLogin200Response> LoginWith(const std::string& loginToken, bool agree = false) {
        Model::PostAccountLoginRequest login = devserver::Filled<Model::PostAccountLoginRequest>();
        login.SetToken(loginToken);
        login.SetUpdateAgreement(agree);
        auto answer = Api::AccountApi(Cfg()).PostAccountLogin(std::make_shared<const Model::PostAccountLoginRequest>(login));
        if (answer && answer->ResultCode() == 1) APIServer::SetSessionToken(answer->Token());
        return answer;
    }

    // The status and body of the API error that `call` ends in; status 0 when it ends otherwise.
    template <class F>
    static std::pair<int, std::string> ApiError(F&& call) {
        try {
            call();
        } catch (const Wamelo::OpenApi::Client::ApiException& e) {
            return {e.ErrorCode(), e.ErrorContent().value_or("")};
        }
        return {0, {}};
    }
};

}  // namespace devtest
