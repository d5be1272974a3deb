/*
 * Feeds launch links into the message receiver and checks which of them complete a waiting sign-in
 * and what reaches the log. A link has to match the sign-in callback and carry the state given at
 * the start; its code is then handed to the callback registered by BeginSignIn. Queries are logged
 * with the values of code and state masked. Authorization and configuration are static, so SetUp
 * and TearDown reset them.
 */
#include "game/app/services/PlatformMessageManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/platform/idservice/DrovikId.h"
#include "framework/platform/urlscheme/PlatformMessageSetting.h"
#include "host/android/Device.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

namespace Id = Pallex::DrovikId;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The receiver object as the title makes it, and an ID-service sign-in waiting for its
// callback with the state "s-1".
class PlatformMessageManagerTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Id::Authorization::ResetForTests();
        Id::Config::Set("https://id.example.test", "client", "wamelo");
        // Init creates the receiver object with the manager on it, so the component can be fetched
        // only afterwards.
        Pallex::PlatformMessageSetting::Init<PlatformMessageManager>();
        manager = Pallex::PlatformMessageSetting::Receiver()->GetComponent<PlatformMessageManager>();
    }
    void TearDown() override {
        Id::Authorization::ResetForTests();
        Id::Config::ResetForTests();
        GameTest::TearDown();
    }
    // Each callback adds an entry to codes, so an empty list means that the sign-in has not been
    // answered.
    void BeginSignIn() {
        Id::Authorization::Start([this](const std::optional<std::string>& code) { codes.push_back(code); }, "s-1");
    }
    // Joins messages of every level and source, so the checks for a leaked code or state cover the
    // whole recorded log.
    std::string AllLogs() const {
        std::string all;
        for (const auto& e : recorder->Entries()) all += e.message + "\n";
        return all;
    }

    host::Ref<PlatformMessageManager> manager;
    std::vector<std::optional<std::string>> codes;
};

TEST_F(PlatformMessageManagerTest, TheSignInCallbackReachesTheAuthorizationWithItsSecretsKeptOutOfTheLog) {
    ASSERT_TRUE(manager);
    BeginSignIn();
    manager->OnLaunchWithUrlScheme("wamelo://drovik_id/callback?code=c0de-9&state=s-1");
    EXPECT_THAT(codes, ElementsAre(std::optional<std::string>("c0de-9")));
    EXPECT_THAT(AllLogs(), HasSubstr("PlatformMessageManager.OnUrlSchemeReceived(?code=***&state=***)"));
    EXPECT_THAT(AllLogs(), Not(HasSubstr("c0de-9")));
    EXPECT_THAT(AllLogs(), Not(HasSubstr("s-1")));
}

TEST_F(PlatformMessageManagerTest, AWrongStateOrAnotherLinkLeavesTheSignInWaiting) {
    BeginSignIn();
    // The right callback with a wrong state: the code is not delivered, and it must not be logged
    // either.
    manager->OnLaunchWithUrlScheme("wamelo://drovik_id/callback?code=c0de-9&state=other");
    manager->OnLaunchWithUrlScheme("wamelo://news/open?id=3");
    manager->OnLaunchWithUrlScheme("not a link");
    EXPECT_THAT(codes, IsEmpty());
    EXPECT_TRUE(Id::Authorization::IsPending());
    EXPECT_THAT(AllLogs(), HasSubstr("OnUrlSchemeReceived(?id=3)"));
    EXPECT_THAT(AllLogs(), Not(HasSubstr("c0de-9")));
}

TEST(PlatformMessageManagerRedactionTest, OnlyTheCodeAndStateValuesAreHidden) {
    // Names are compared whole and without regard to case: CODE is masked, scope is not. A value
    // is masked even when empty, but a bare "code" without "=" stays as it is, and so do the order
    // and empty parts such as "&&".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"?", "?"},
        {"?id=3&lang=ja", "?id=3&lang=ja"},
        {"?state=x&code=y&id=3", "?state=***&code=***&id=3"},
        {"?CODE=y&scope=a+b", "?CODE=***&scope=a+b"},
        {"?code", "?code"},
        {"?x=1&&code=", "?x=1&&code=***"},
    };
    for (const auto& [query, redacted] : cases) EXPECT_EQ(PlatformMessageManager::RedactedQuery(query), redacted) << query;
}

}  // namespace
}  // namespace Wamelo
