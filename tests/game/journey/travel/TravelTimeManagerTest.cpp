// The countdown and the server check on the manual clock against the local server: the first
// check in the frame the comeback is reached, then one per 30 frames until the server's clock
// agrees, and the seeding from the home status.
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

class TravelTimeManagerTest : public JourneyFixture {
protected:
    // A journey under way, seeded as the home entry does; the end action counts.
    void Depart() {
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
        ASSERT_EQ(Value(APIServer::HomeStatus()), 1);
        countdown->InitialCheckZell(1, [this] { ++ended; });
        ASSERT_EQ(TravelTimeManager::TravelStatus, Status::Zell);
        // Frames run while the server answers; they must not move the clock meanwhile.
        host::Clock::SetFrameDelta(0.0);
    }
    // Runs frames until no check is awaited.
    void SettleCheck() {
        ASSERT_TRUE(RunFramesUntil([] { return TravelTimeManager::TravelStatus != Status::Checking; }));
    }
    int ended = 0;
};

TEST_F(TravelTimeManagerTest, TheFirstCheckRunsInTheFrameTheComebackIsReachedAndTheServerEndsTheJourney) {
    Depart();
    EXPECT_EQ(button->TargetTime().Value(), TravelTimeManager::ToLocal(Comeback()));
    const int before = Requests("/home/status");
    Frames(60);
    EXPECT_EQ(Requests("/home/status"), before) << "no request while counting down";
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Zell);

    // Straight to the comeback the server gave: however long the departure took to answer.
    host::Clock::Advance(static_cast<double>(Comeback() - host::Clock::UnixTimeSeconds()));
    Frames(1);
    // The check starts in that frame: still awaited, or already answered within it.
    EXPECT_TRUE(TravelTimeManager::TravelStatus == Status::Checking || Requests("/home/status") == before + 1)
        << "the check starts in that frame";
    SettleCheck();
    EXPECT_EQ(Requests("/home/status"), before + 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
    Frames(90);
    EXPECT_EQ(Requests("/home/status"), before + 1) << "no more checks after the return";
    EXPECT_EQ(ended, 1) << "the end action runs once";
}

TEST_F(TravelTimeManagerTest, ADeviceClockAheadOfTheServerChecksEvery30FramesUntilTheServerAgrees) {
    // The server's clock runs 5 s behind the device's.
    server_->Control().SetClockOffset(-5);
    Depart();
    const int before = Requests("/home/status");
    // The device reaches the comeback (the server's own time) 5 s before the server does.
    host::Clock::Advance(static_cast<double>(Comeback() - host::Clock::UnixTimeSeconds()));
    Frames(1);
    SettleCheck();
    EXPECT_EQ(Requests("/home/status"), before + 1);
    EXPECT_EQ(ended, 0) << "the server says the journey is not over";
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::CheckStart) << "one minute or less left";

    Frames(29);
    EXPECT_EQ(Requests("/home/status"), before + 1);
    Frames(1);
    SettleCheck();
    EXPECT_EQ(Requests("/home/status"), before + 2) << "the 30th frame after the check";
    EXPECT_EQ(ended, 0);

    host::Clock::Advance(10);  // now past the comeback on the server's clock too
    Frames(30);
    SettleCheck();
    EXPECT_EQ(Requests("/home/status"), before + 3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
}

TEST_F(TravelTimeManagerTest, ACheckThatFindsMoreThanAMinuteLeftCountsDownAgain) {
    Depart();
    // The server's clock falls two minutes behind; the device is set back while it checks.
    server_->Control().SetClockOffset(-120);
    host::Clock::Advance(600);
    server_->Control().SetDelay("/home/status", std::chrono::milliseconds(200));
    Frames(1);
    ASSERT_EQ(TravelTimeManager::TravelStatus, Status::Checking);
    host::Clock::SetUnixTime(host::Clock::UnixTimeSeconds() - 300);
    SettleCheck();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Zell);
}

TEST_F(TravelTimeManagerTest, SeedingFromTheHomeStatus) {
    // Nothing under way: cleared, and the button back to the go face.
    countdown->SetTargetTime(TravelTimeManager::LocalNow(), [this] { ++ended; });
    countdown->InitialCheckZell(0, [this] { ++ended; });
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
    EXPECT_EQ(button->TargetTime().Value(), TravelTimeManager::MinDate());
    EXPECT_EQ(button->State().Value(), TravelState::Athome);
    EXPECT_EQ(ended, 0);

    // A journey already over on the server's clock ends during the seeding itself.
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    ASSERT_EQ(Value(APIServer::HomeStatus()), 1);
    countdown->InitialCheckZell(1, [this] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);

    // A failed home status counts as not returned.
    EXPECT_FALSE(TravelTimeManager::IsReturnedFromTravel(500));
    EXPECT_FALSE(TravelTimeManager::IsReturnedFromTravel(2));
    EXPECT_TRUE(TravelTimeManager::IsReturnedFromTravel(1));
}

TEST_F(TravelTimeManagerTest, AMissingComebackFallsBackToWaitingOnTheNextFrame) {
    APIServer::SetUserDataDiff(std::make_shared<Model::UserDataDiff>());
    EXPECT_EQ(TravelTimeManager::GetComebackTimeFromDataDiff(), TravelTimeManager::MinDate());
    countdown->SetTargetTime(TravelTimeManager::GetComebackTimeFromDataDiff(), [this] { ++ended; });
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Zell);
    Frames(1);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace devtest
