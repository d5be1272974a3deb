// Accounts on the running server made as the client makes them (a temporary token, the account
// made with it, logins with the account's login token), and a fixture with one new player
// signed in before each test.
#pragma once

#include <string>

#include "game/api/model/Model.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {

class AccountTest : public DevServerTest {
protected:
    // A new account's login token.
    std::string NewLoginToken(int locale = 1) {
        const Reply token = Call("GET", "/account/token");
        EXPECT_EQ(token.Status, 200);
        const auto temp = Wamelo::Json::Read<Wamelo::OpenApi::Model::GetAccountToken200Response>(token.Json);
        EXPECT_EQ(temp.ResultCode(), 1);
        const Reply created = Call("POST", "/account/create",
                                   R"({"token":")" + temp.Token().value_or("") + R"(","locale_id":)" +
                                       std::to_string(locale) + "}");
        const auto create = Wamelo::Json::Read<Wamelo::OpenApi::Model::PostAccountCreate200Response>(created.Json);
        EXPECT_EQ(create.ResultCode(), 1);
        return create.Token().value_or("");
    }

    Wamelo::OpenApi::Model::PostAccountLogin200Response Login(const std::string& loginToken, bool agree = false) {
        const Reply reply = Call("POST", "/account/login",
                                 R"({"token":")" + loginToken + R"(","update_agreement":)" +
                                     (agree ? "true" : "false") + "}");
        EXPECT_EQ(reply.Status, 200);
        return Wamelo::Json::Read<Wamelo::OpenApi::Model::PostAccountLogin200Response>(reply.Json);
    }
};

// A new player signed in: its login token, the first login's session and the player id.
class PlayerTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        loginToken = NewLoginToken();
        const auto login = Login();
        session = login.Token().value_or("");
        player = login.PlayerId().value_or("");
    }

    using AccountTest::Login;
    // The player's login again, with its data set as the server holds it now; its session
    // replaces the older one.
    Wamelo::OpenApi::Model::PostAccountLogin200Response Login() {
        auto login = Login(loginToken);
        if (login.Token()) session = *login.Token();
        return login;
    }

    // The player's home status in the latest login's session.
    Wamelo::OpenApi::Model::GetHomeStatus200Response HomeStatus() {
        const Reply reply = Call("GET", "/home/status", {}, session);
        EXPECT_EQ(reply.Status, 200);
        return Wamelo::Json::Read<Wamelo::OpenApi::Model::GetHomeStatus200Response>(reply.Json);
    }

    // How many tickets of the id the player holds.
    int Tickets(int id) {
        int held = 0;
        const auto data = Login().UserDataSet();
        if (data && data->UserTicket())
            for (const auto& row : *data->UserTicket())
                if (row && row->TicketId() == id) held += row->Quantity();
        return held;
    }

    std::string loginToken, session, player;
};

}  // namespace devtest
