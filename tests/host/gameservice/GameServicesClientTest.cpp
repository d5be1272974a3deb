#include "host/gameservice/GameServicesClient.h"

#include <gtest/gtest.h>

#include <thread>

namespace host::gameservice {
namespace {

class GameServicesClientTest : public ::testing::Test {
protected:
    void SetUp() override { GameServicesClient::ResetForTests(); }
    void TearDown() override { GameServicesClient::ResetForTests(); }
    GameServicesClient& client = GameServicesClient::Instance();
};

TEST_F(GameServicesClientTest, CallbacksRunLaterOnTheClientsOwnThread) {
    client.Initialize({true});
    std::thread::id ranOn;
    bool signedIn = false;
    client.SignIn([&](bool ok) {
        ranOn = std::this_thread::get_id();
        signedIn = ok;
    });
    client.WaitIdle();
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(ranOn, client.CallbackThreadId());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client.LocalUserId(), "player-1");
}

TEST_F(GameServicesClientTest, SignInNeedsAConfigurationAndEverythingElseASignedInPlayer) {
    bool result = true;
    client.SignIn([&](bool ok) { result = ok; });
    client.WaitIdle();
    EXPECT_FALSE(result);
    EXPECT_EQ(client.LocalUserId(), "");

    std::vector<bool> reports;
    client.ReportProgress("a", 100, [&](bool ok) { reports.push_back(ok); });
    client.IncrementAchievement("a", 1, [&](bool ok) { reports.push_back(ok); });
    client.ReportScore(5, "b", [&](bool ok) { reports.push_back(ok); });
    RequestStatus opened = RequestStatus::Success;
    client.OpenSavedGame("s", DataSource::ReadNetworkOnly, ConflictResolution::UseUnmerged,
                         [&](RequestStatus status, MetadataPtr) { opened = status; });
    client.WaitIdle();
    EXPECT_EQ(reports, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(opened, RequestStatus::NotAuthorized);
    EXPECT_STREQ(StatusName(opened), "NotAuthorized");
}

TEST_F(GameServicesClientTest, SavedGamesOpenReadAndCommitOnlyAgainstAnOpenedGame) {
    client.Initialize({true});
    client.SetSignedIn(true);
    client.PutSavedGame("s", {1, 2, 3}, "old");
    MetadataPtr metadata;
    client.OpenSavedGame("s", DataSource::ReadNetworkOnly, ConflictResolution::UseUnmerged,
                         [&](RequestStatus status, MetadataPtr m) {
                             EXPECT_EQ(status, RequestStatus::Success);
                             metadata = m;
                         });
    client.WaitIdle();
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->Description, "old");
    std::vector<std::uint8_t> read;
    client.ReadBinaryData(metadata, [&](RequestStatus, std::vector<std::uint8_t> bytes) { read = bytes; });
    RequestStatus committed = RequestStatus::InternalError;
    client.CommitUpdate(metadata, {std::string("new")}, {9},
                        [&](RequestStatus status, MetadataPtr) { committed = status; });
    RequestStatus orphan = RequestStatus::Success;
    client.CommitUpdate(nullptr, {}, {7}, [&](RequestStatus status, MetadataPtr) { orphan = status; });
    client.WaitIdle();
    EXPECT_EQ(read, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(committed, RequestStatus::Success);
    EXPECT_EQ(orphan, RequestStatus::BadInputError);
    EXPECT_EQ(client.SavedGameContent("s"), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(client.SavedGameDescription("s"), "new");

    client.Initialize({false});
    RequestStatus disabled = RequestStatus::Success;
    client.OpenSavedGame("s", DataSource::ReadNetworkOnly, ConflictResolution::UseUnmerged,
                         [&](RequestStatus status, MetadataPtr) { disabled = status; });
    client.WaitIdle();
    EXPECT_EQ(disabled, RequestStatus::BadInputError);
}

}  // namespace
}  // namespace host::gameservice
