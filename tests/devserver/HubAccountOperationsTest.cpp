// The hub's account, data-link, achievement, album-delete and echo operations against the local
// server: what each keeps from the answers, what it leaves alone, and how its task ends.
#include <chrono>
#include <functional>
#include <thread>

#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Engine.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

using Wamelo::SaveDataManager;
using SaveId = Wamelo::SaveDataManager::SaveId;
using IntList = APIServer::List<std::int32_t>;

class HubOperationsTest : public HubOperationsFixture {
protected:
    // The error a task ended in, rethrown so that the test can catch it by type.
    template <class T>
    static void Rethrow(const host::Task<T>& task) {
        Finish(task);
        ASSERT_TRUE(task.IsFaulted());
        std::rethrow_exception(task.Exception());
    }

    std::string Code(const std::string& idAccount) { return server_->Control().MintIdCode(idAccount); }
    std::string PlayerIdOf(const std::string& loginToken) {
        return LoginWith(loginToken)->PlayerId().value_or("");
    }
};

TEST_F(HubOperationsTest, LinkKeepsTheTokenAndLinkedUserOnlyForTheirResults) {
    const std::string playerA = PlayerIdOf(NewPlayer());

    const std::string first = Code("id-1");
    EXPECT_EQ(Value(APIServer::DataLinkLink(first)), 1);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + first);
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LINK_TOKEN), "linked:" + first);
    ASSERT_TRUE(APIServer::LinkedUser);
    EXPECT_EQ(APIServer::LinkedUser->PlayerId(), playerA);

    const std::string again = Code("id-1");
    EXPECT_EQ(Value(APIServer::DataLinkLink(again)), 2);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + again);

    // Code not valid (4): neither the token nor the linked user changes.
    const auto kept = APIServer::LinkedUser;
    EXPECT_EQ(Value(APIServer::DataLinkLink(std::string("not-a-code"))), 4);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + again);
    EXPECT_EQ(APIServer::LinkedUser, kept);
    // A result the server only gives through a canned answer is also kept out.
    server_->Control().QueueResultCode("/data_link/link", 0);
    EXPECT_EQ(Value(APIServer::DataLinkLink(std::string("x"))), 0);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + again);
    EXPECT_EQ(APIServer::LinkedUser, kept);

    // Another device's player meets the ID account that holds A: the server's pending token.
    const std::string playerB = PlayerIdOf(NewPlayer());
    ASSERT_NE(playerB, playerA);
    EXPECT_EQ(Value(APIServer::DataLinkLink(Code("id-1"))), 3);
    ASSERT_TRUE(APIServer::LinkToken());
    EXPECT_EQ(APIServer::LinkToken()->rfind("linked:", 0), std::string::npos);
    ASSERT_TRUE(APIServer::LinkedUser);
    EXPECT_EQ(APIServer::LinkedUser->PlayerId(), playerA);
}

TEST_F(HubOperationsTest, OverwriteSendsTheStoredTokenAndKeepsTokensOnlyOnSuccess) {
    PlayerIdOf(NewPlayer());
    EXPECT_EQ(Value(APIServer::DataLinkLink(Code("id-9"))), 1);
    PlayerIdOf(NewPlayer());
    EXPECT_EQ(Value(APIServer::DataLinkLink(Code("id-9"))), 3);
    const std::string pending = APIServer::LinkToken().value_or("");
    APIServer::SetLoginToken(std::string("device-login"));

    // A token the server does not know (2): both stored tokens stay as they were.
    EXPECT_EQ(Value(APIServer::DataLinkOverwrite(1, std::string("unknown"))), 2);
    EXPECT_EQ(APIServer::LinkToken(), pending);
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), "device-login");

    // An empty argument goes out as it is, not replaced by the stored token.
    EXPECT_EQ(Value(APIServer::DataLinkOverwrite(1, std::string())), 2);
    EXPECT_EQ(APIServer::LinkToken(), pending);

    // No argument: the stored link token goes out, and success keeps it and the new login token.
    EXPECT_EQ(Value(APIServer::DataLinkOverwrite(1, std::nullopt)), 1);
    EXPECT_EQ(APIServer::LinkToken(), pending);
    ASSERT_TRUE(APIServer::LoginToken());
    EXPECT_NE(APIServer::LoginToken(), "device-login");
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), APIServer::LoginToken());
    EXPECT_TRUE(LoginWith(*APIServer::LoginToken()));
}

TEST_F(HubOperationsTest, DataLoginKeepsTheTokenOnlyOnSuccess) {
    PlayerIdOf(NewPlayer());
    EXPECT_EQ(Value(APIServer::DataLinkLink(Code("id-5"))), 1);

    APIServer::SetLoginToken(std::string("before"));
    EXPECT_EQ(Value(APIServer::DataLinkLogin(std::string("not-a-code"))), 3);
    EXPECT_FALSE(APIServer::LoginToken());
    // The store keeps no null: an empty text is its "none".
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN).value_or(""), "")
        << "nothing stays stored";

    EXPECT_EQ(Value(APIServer::DataLinkLogin(Code("id-5"))), 1);
    ASSERT_TRUE(APIServer::LoginToken());
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), APIServer::LoginToken());
    EXPECT_TRUE(LoginWith(*APIServer::LoginToken())) << "the linked player's token";
}

TEST_F(HubOperationsTest, UnlinkDeletesTheLinkTokenOnOneAndTwoOnly) {
    PlayerIdOf(NewPlayer());
    const std::string code = Code("id-7");
    EXPECT_EQ(Value(APIServer::DataLinkLink(code)), 1);

    EXPECT_EQ(Value(APIServer::DataLinkUnLink(std::string("not-a-code"))), 3);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + code);

    EXPECT_EQ(Value(APIServer::DataLinkUnLink(std::nullopt)), 1);
    EXPECT_FALSE(APIServer::IsLinkTokenExist());
    EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_LINK_TOKEN));

    APIServer::SetLinkToken(std::string("stale"));
    EXPECT_EQ(Value(APIServer::DataLinkUnLink(std::nullopt)), 2);
    EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_LINK_TOKEN));
}

TEST_F(HubOperationsTest, ARefusedArgumentFailsTheTaskAndSendsNothing) {
    PlayerIdOf(NewPlayer());
    server_->Control().ClearRequests();
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"link without code", "/data_link/link", [] { Rethrow(APIServer::DataLinkLink(std::nullopt)); }},
        {"login without code", "/data_link/login", [] { Rethrow(APIServer::DataLinkLogin(std::nullopt)); }},
        {"overwrite, no token given or stored", "/data_link/overwrite",
         [] { Rethrow(APIServer::DataLinkOverwrite(2, std::nullopt)); }},
        {"achievements without a list", "/achievement/unlock",
         [] { Rethrow(APIServer::AchievementUnlock(nullptr)); }},
        {"album delete without a list", "/album/delete", [] { Rethrow(APIServer::AlbumDelete(nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.run(), Pallex::ArgumentNullException);
        EXPECT_EQ(RequestsOf(c.path), 0);
    }
}

TEST_F(HubOperationsTest, TheOperationsWithoutAValue) {
    PlayerIdOf(NewPlayer());
    // The locale change ends normally whatever the server answers, also without an answer record.
    server_->Control().QueueResultCode("/account/change_locale", 0);
    Finish(APIServer::AccountChangeLocale(2));
    server_->Control().QueueAnswer("/account/change_locale", 200, "null");
    const auto unread = APIServer::AccountChangeLocale(3);
    Finish(unread);
    EXPECT_TRUE(unread.IsCompletedSuccessfully());
    EXPECT_EQ(RequestsOf("/account/change_locale"), 2);

    const auto unlocked = APIServer::AchievementUnlock(Ints({3, 4}));
    Finish(unlocked);
    EXPECT_TRUE(unlocked.IsCompletedSuccessfully());

    // The album delete answers its result code and replaces the kept diff, with none when the
    // answer has none.
    APIServer::SetUserDataDiff(std::make_shared<Model::UserDataDiff>());
    server_->Control().QueueResultCode("/album/delete", 0);
    const auto deleted = APIServer::AlbumDelete(Ints({1}));
    Finish(deleted);
    ASSERT_TRUE(deleted.IsCompletedSuccessfully());
    EXPECT_EQ(deleted.Result(), 0);
    EXPECT_FALSE(APIServer::UserDataDiff());
}

TEST_F(HubOperationsTest, EchoesAndHowTheirTasksEnd) {
    EXPECT_EQ(Value(APIServer::EchoPost(std::string("hello"), 200)), "hello");
    EXPECT_EQ(Value(APIServer::EchoGet(std::string("a b/c&d"), 200)), "a b/c&d");
    EXPECT_EQ(Value(APIServer::EchoGet(std::nullopt, 200)), "");

    // A success status without an answer record is no API error.
    server_->Control().QueueAnswer("/echo/get", 200, "null");
    EXPECT_THROW(Rethrow(APIServer::EchoGet(std::string("x"), 200)), Pallex::NullReferenceException);
}

TEST_F(HubOperationsTest, TheRequestIsOnTheWireBeforeTheCallReturns) {
    auto& control = server_->Control();
    control.HoldAnswers("/echo/post");
    // No frame runs between the call and the server holding its request.
    const auto task = APIServer::EchoPost(std::string("early"), 200);
    for (int i = 0; i < 1000 && control.HeldCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(control.HeldCount(), 1u);
    EXPECT_FALSE(task.IsCompleted());
    control.ReleaseHeld();
    EXPECT_EQ(Value(task), "early");
}

}  // namespace
}  // namespace devtest
