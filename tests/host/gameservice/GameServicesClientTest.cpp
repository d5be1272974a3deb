/*
 * Exercises the services client through its process-wide instance: a test sets up configuration,
 * sign-in state and stored content, issues requests, then checks what the callbacks were told and
 * what the client holds. Callbacks run on the client's own thread and write to locals of the test
 * by reference, so WaitIdle must come between a request and the reading of its result, and before
 * those locals go out of scope. Refused requests still call back, with false or a status.
 */
#include "host/gameservice/GameServicesClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace host::gameservice {
namespace {

// The instance is shared by the process, so it is reset on both sides of a test. The client
// reference is bound before SetUp runs and relies on the reset leaving the same object in place.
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
    // Starts as true, the opposite of the expected answer, so that a callback that never ran fails
    // the check.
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
    // Read and commit are queued with no wait between them. The read still gets {1, 2, 3} and not
    // the 9, so the commit must not overtake it.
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

    // The flag decides whether saved games are available: with false, opening fails with
    // BadInputError even though "s" was stored and opened before.
    client.Initialize({false});
    RequestStatus disabled = RequestStatus::Success;
    client.OpenSavedGame("s", DataSource::ReadNetworkOnly, ConflictResolution::UseUnmerged,
                         [&](RequestStatus status, MetadataPtr) { disabled = status; });
    client.WaitIdle();
    EXPECT_EQ(disabled, RequestStatus::BadInputError);
}

TEST_F(GameServicesClientTest, AchievementsLoadAsTheCloudHoldsThemAndReportsCompleteThem) {
    client.Initialize({false});
    // Empty until a callback has answered; load() clears it first, so an answer left from the
    // previous load cannot satisfy a check.
    std::optional<RequestStatus> status;
    std::vector<AchievementEntry> loaded;
    auto load = [&] {
        status.reset();
        loaded.clear();
        client.LoadAchievements([&](RequestStatus s, std::vector<AchievementEntry> entries) {
            status = s;
            loaded = std::move(entries);
        });
        client.WaitIdle();
    };
    client.PutAchievement({"a", false, 0});
    load();
    EXPECT_EQ(status, RequestStatus::NotAuthorized) << "signed out";
    EXPECT_TRUE(loaded.empty());

    client.SetSignedIn(true);
    client.PutAchievement({"b", true, 100});
    // 40 leaves "a" unfinished. "c" was never put, so the report of 100 below both adds and
    // completes it. A null callback is allowed when the answer is not wanted.
    client.ReportProgress("a", 40, nullptr);
    client.ReportProgress("c", 100, nullptr);
    load();
    ASSERT_EQ(status, RequestStatus::Success);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].Id, "a");
    EXPECT_FALSE(loaded[0].Completed);
    EXPECT_EQ(loaded[0].PercentCompleted, 40);
    EXPECT_EQ(loaded[1].Id, "b");
    EXPECT_TRUE(loaded[1].Completed);
    EXPECT_EQ(loaded[2].Id, "c");
    EXPECT_TRUE(loaded[2].Completed);

    // A failed report changes nothing; a failed load answers nothing.
    GameServicesClient::Script script;
    script.ReportsSucceed = false;
    script.LoadAchievementsStatus = RequestStatus::Timeout;
    client.SetScript(script);
    client.ReportProgress("d", 100, nullptr);
    load();
    EXPECT_EQ(status, RequestStatus::Timeout);
    EXPECT_TRUE(loaded.empty());
    // Read straight from the client, since the scripted Timeout keeps the list from load(). Three
    // entries mean the failed report of "d" added nothing.
    EXPECT_EQ(client.Achievements().size(), 3u);
    EXPECT_EQ(client.Calls().back().Operation, "LoadAchievements");
}

}  // namespace
}  // namespace host::gameservice
