// Purchases the store still holds unfinished, taken up when the base scene starts.
#include <chrono>

#include "tests/game/shop/PurchaseFixture.h"

namespace shoptest {
namespace {

// Puts unfinished purchases into the fake store and checks what BillingManager::Resume reports
// through its three callbacks. Bought places the purchases before billing starts, the test then
// arranges the verification answers or the way the store's set-up behaves, and Resume hands the
// outcome to the recorders checks, errors and completed. The order within checks matters: true
// means purchases were found, and a later false means that none of them was delivered. The set-up
// tests also measure how long the resume waits for a store that has not answered.
constexpr const char* kVerify = "/payment_shop/verify_receipt";

class ResumeTest : public PurchaseFixture {
protected:
    // A purchase this player started earlier (the server allowed it) and the store holds
    // unfinished: product 1 is "coin_100", 2 is "coin_550".
    void Bought(int productId) {
        // The server has to know of the purchase before it is asked to verify it. A failed ASSERT
        // leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Value(Wamelo::APIServer::PaymentShopValidate(productId, std::nullopt)), 1);
        Store::Grant(productId == 1 ? "coin_100" : "coin_550");
    }
    void Resume() {
        BillingManager::Resume([this](bool found) { checks.push_back(found); }, [this] { ++errors; },
                               [this] { ++completed; });
    }

    // A list rather than the last value, so that the order and the number of reports can both be
    // checked.
    std::vector<bool> checks;
    int errors = 0;
    int completed = 0;
};

TEST_F(ResumeTest, NothingToResumeLetsTheBaseSceneGoOn) {
    InitBilling();
    Resume();
    ASSERT_TRUE(Until([&] { return !checks.empty(); }));
    // Gives a second, unwanted report time to arrive before the list is compared.
    Settle();
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, 0);
    // The resume counts as done even when there was nothing to take up.
    EXPECT_TRUE(BillingManager::IsResume());
}

TEST_F(ResumeTest, TwoDeliveredPurchasesReachTheBaseSceneOnceWithoutADialog) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    ASSERT_NO_FATAL_FAILURE(Bought(2));
    InitBilling();
    Resume();
    ASSERT_TRUE(Until([&] { return Store::Owned().empty(); }));
    // The store is empty as soon as the last purchase is consumed; the callbacks may still follow,
    // and a second completion would show up here.
    Settle(20);
    EXPECT_EQ(checks, std::vector<bool>{true});
    // Two purchases were delivered but the base scene is told once, while the purchase events
    // below still number two.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Top()) << "no completion dialog while resuming";
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "Resume Productcoin_100"));
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "Resume Productcoin_550"));
    EXPECT_EQ(PurchaseEvents().size(), 2u);
}

TEST_F(ResumeTest, WhenEveryResumedPurchaseFailsTheHomeStillLoadsAndEachErrorDialogStays) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    ASSERT_NO_FATAL_FAILURE(Bought(2));
    // One answer for each of the two verifications. Codes 2 and 3 both leave their purchase
    // unconsumed.
    Control().QueueResultCode(kVerify, 2);
    Control().QueueResultCode(kVerify, 3);
    InitBilling();
    Resume();
    // The first report says that purchases were found, the second that none was delivered, so two
    // reports mark the end of both failures.
    ASSERT_TRUE(Until([&] { return checks.size() == 2; }));
    Settle(10);
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Wamelo::DialogManager::GetDialogCount(), 2) << "no outcome closes the other's dialog";
    EXPECT_EQ(Store::Owned().size(), 2u) << "both stay for the next start";
}

TEST_F(ResumeTest, AResumedPurchaseTheServerHadDeliveredIsFinishedWithoutAGrant) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    Control().QueueResultCode(kVerify, 4);
    InitBilling();
    Resume();
    ASSERT_TRUE(Until([&] { return checks.size() == 2; }));
    // Code 4 consumes the purchase but delivers nothing now, so it ends with the same reports as a
    // failure, though the store is emptied.
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Store::Owned().empty());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(PurchaseEvents().empty());
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(dialog), "Already boughtErrorCode: 4");
}

TEST_F(ResumeTest, ALateStoreSetupIsAwaitedUpToTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    // The store keeps its set-up answer back until AnswerHeldSetup is called.
    Store::ScriptSetup(Store::SetupAnswer::Held);
    BillingManager::Initalize();
    // The service already counts as initialised while the store's set-up is unanswered, so this
    // flag doesn't say that the store can be queried.
    ASSERT_TRUE(Billing::BillingService::Instance().IsInitialized());
    Resume();
    const double start = host::Clock::RealtimeSinceStartup();
    ASSERT_TRUE(Until([&] { return host::Clock::RealtimeSinceStartup() - start >= 5.0; }));
    // Five seconds is still inside the wait, so a report here would mean that the resume gave up
    // early.
    EXPECT_TRUE(checks.empty());
    ASSERT_TRUE(Store::AnswerHeldSetup(true));
    ASSERT_TRUE(Until([&] { return completed == 1; }));
    EXPECT_EQ(checks, std::vector<bool>{true});
    EXPECT_TRUE(Store::Owned().empty());
}

TEST_F(ResumeTest, AFailedStoreSetupEndsTheWaitAtOnceAndLeavesThePurchaseInTheStore) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    Store::ScriptSetup(Store::SetupAnswer::Failure, 3, "Billing is unavailable.");
    BillingManager::Initalize();
    Resume();
    const double start = host::Clock::RealtimeSinceStartup();
    ASSERT_TRUE(Until([&] { return !checks.empty(); }));
    // A resume that ignored the failure and sat out its full wait would reach this limit.
    EXPECT_LT(host::Clock::RealtimeSinceStartup() - start, BillingManager::ResumeSetupWaitSeconds)
        << "the store had answered; nothing was left to wait for";
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn,
                       "Resume: the store's set-up failed; its unfinished purchases are taken up once it is "
                       "set up."));
    Settle();
    EXPECT_EQ(Store::Owned().size(), 1u) << "left in the store";
    EXPECT_EQ(completed, 0);
}

TEST_F(ResumeTest, AStoreSetUpAfterTheWaitStillResumesAndOneThatNeverIsLeftToTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Bought(1));
    Store::ScriptSetup(Store::SetupAnswer::Held);
    BillingManager::Initalize();
    // Read before the resume starts its wait, so that its wait cannot look shorter here.
    const double start = host::Clock::RealtimeSinceStartup();
    // The wait is measured on two clocks, the frame clock above and this one, because it may end
    // only when both have run their time.
    const auto wallStart = std::chrono::steady_clock::now();
    Resume();
    ASSERT_TRUE(Until([&] {
        return host::Clock::RealtimeSinceStartup() - start >= BillingManager::ResumeSetupWaitSeconds;
    }));
    // The wall-time half of the wait with the frame clock standing still: frames that race
    // ahead of the wall clock would date the server's requests outside its window.
    host::Clock::SetFrameDelta(0);
    // The frame clock has passed its limit and now stands still, so what remains of the wait can
    // end through wall time alone.
    ASSERT_TRUE(Until([&] { return !checks.empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - wallStart,
              std::chrono::duration<double>(BillingManager::ResumeSetupWaitSeconds));
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_TRUE(
        Logged(Pallex::LogLevel::Warn,
               "Resume: the store is not set up yet; its unfinished purchases are taken up once it is."));
    EXPECT_EQ(Store::Owned().size(), 1u) << "left in the store";

    // The set-up answers after the base scene went on: the purchase is taken up now.
    ASSERT_TRUE(Store::AnswerHeldSetup(true));
    // Kept in a variable instead of asserted at once, because a failed ASSERT would return before
    // the frame delta is restored.
    const bool resumed = Until([&] { return completed == 1; });
    host::Clock::SetFrameDelta(host::Clock::kDefaultFrameDelta);
    ASSERT_TRUE(resumed);
    // The false came from the wait that ran out, the true from the late set-up.
    EXPECT_EQ(checks, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Store::Owned().empty());
}

TEST_F(ResumeTest, AStoreThatCannotListItsPurchasesRunsTheErrorAction) {
    InitBilling();
    Store::Hold(true);
    Resume();
    // The query must have reached the store before the failure is sent in place of its answer.
    ASSERT_TRUE(Until([] { return Store::HeldCount() == 1; }));
    Store::Send("queryPurchasesFailed",
                host::android::JavaArgs{std::int32_t{6}, std::string("Fatal error.")});
    ASSERT_TRUE(Until([&] { return errors == 1; }));
    // The error action replaces the found report; the two are not both run.
    EXPECT_TRUE(checks.empty());
    EXPECT_TRUE(host::Log::Capture(host::LogLevel::Error).back().find("Resume Error") == 0);
}

}  // namespace
}  // namespace shoptest
