/*
 * Runs the billing service against a fake Play Store and checks what the game, the Java bridge and
 * the store each see. Initialize installs callbacks that append one text line per event to a
 * shared trace, Step then lets posted work and store answers arrive, and the tests compare the
 * trace with the recorded Java calls and with what the store still owns. Store scripts, grants and
 * holds have to be in place before the action they are meant to shape. Tests that loop over cases
 * restart the service on each pass and clear the state they index or compare.
 */
#include "framework/billing/BillingAndroid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/billing/BillingService.h"
#include "framework/core/Exceptions.h"
#include "tests/framework/billing/PlayStoreFixture.h"

namespace Pallex::Billing {
namespace {

using Script = host::android::FakePlayStore::PurchaseScript;

// A missing id prints as "null", the same word the success line uses for a missing product or
// purchase, so the trace does not tell the two apart.
std::string Id(const std::optional<std::string>& id) { return id.value_or("null"); }

// The service on Android with the game's steps played by the test, standing in for the
// game server: each validation passes on the next frame; each verification is held until
// the test lets it pass (or passes on the next frame when autoVerify is set).
class AndroidStoreTest : public testing::PlayStoreTest {
protected:
    void Initialize(bool enableClientAcknowledge = false) {
        // These lambdas capture the test object itself, so they may run only while the fixture is
        // alive.
        BillingService::Instance().Initialize(
            [this](const std::shared_ptr<PrePurchaseProduct>& product, auto start, auto) {
                // The line holds the product being bought first, then the ids already owned:
                // "validate vip coins_500 gems_100" is a purchase of vip with two earlier ones.
                std::string line = "validate " + Id(product->Id());
                for (const auto& id : product->SubscribedProductIds()) line += " " + id;
                steps.push_back(line);
                // The hook edits the product before start is posted. Since start gets the same
                // shared object, the edits reach the purchase call.
                if (beforePurchase) beforePurchase(*product);
                MainThreadDispatcher::Post([product, start] { start(product); });
            },
            [this](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto fail) {
                // Written when verification is requested, not when it passes, so the line is there
                // even if the test never lets the purchase go on.
                steps.push_back("verify " + Id(purchase->Id()) + " " + Id(purchase->OrderId()));
                verified.push_back(purchase);
                if (autoVerify) {
                    MainThreadDispatcher::Post([purchase, finish] { finish(purchase); });
                } else {
                    // Entry i here belongs to verified[i] only while autoVerify has been false
                    // throughout, because verified also grows on the automatic path and this list
                    // does not.
                    finishes.push_back([purchase, finish] { finish(purchase); });
                    failures.push_back(fail);
                }
            },
            [this](const std::shared_ptr<Product>& product, const std::shared_ptr<PurchasedProduct>& purchase,
                   PurchaseSuccessTypes type) {
                // The last field is the numeric success type. In the expectations below, 0 follows
                // a verified purchase, 1 a pending one and 2 a success that came without a
                // purchase.
                steps.push_back("success " + (product ? Id(product->Id()) : "null") + " " +
                                (purchase ? Id(purchase->Id()) : "null") + " " +
                                std::to_string(static_cast<int>(type)));
            },
            [this](const PurchaseError& error) { steps.push_back("failure " + error.ToString()); }, nullptr,
            nullptr, enableClientAcknowledge, [this](bool result) { setups.push_back(result); });
    }
    void Buy(const std::string& id, const std::string& type = "inapp") {
        // No callbacks are handed to the context, so the purchase reports through those given to
        // Initialize. The context is a temporary, yet the purchase runs on through later Step
        // calls.
        auto product = std::make_shared<Product>(id);
        product->SetType(type);
        PurchaseContext(product).Execute();
    }
    void ResumeAll() {
        BillingService::Instance().Resume(
            [this](const PurchasedProductList& products,
                   std::function<void(const PurchasedProductList&)> go) {
                // An empty resume leaves the bare word "resumed", which tells it from a resume
                // that never answered.
                std::string line = "resumed";
                for (const auto& p : products) line += " " + Id(p->Id());
                steps.push_back(line);
                // The whole list is passed on unfiltered, so each resumed purchase goes on to
                // verification.
                go(products);
            },
            [this](const ResumeError& error) {
                steps.push_back("resume failure " + error.ToString() + " " + error.Message().value_or(""));
            });
    }
    // A resume of an earlier coins_500 and, while the store holds its answers, a purchase of
    // gems_100 begun after it.
    void ResumeThenBuyWhileTheStoreHolds() {
        Initialize();
        Step();
        Store::Grant("coins_500");
        // The hold starts before the resume asks, so its answer is kept back. The two steps after
        // ResumeAll let that question go out before the purchase begins, which fixes the order of
        // the two held answers.
        Store::Hold(true);
        ResumeAll();
        Step(2);
        Buy("gems_100");
        Step(3);
    }
    // The cast is to a reference, so a back end of another type throws std::bad_cast instead of
    // giving a null pointer.
    BillingAndroid& Back() { return dynamic_cast<BillingAndroid&>(*BillingService::Instance().BackEnd()); }
    std::vector<std::string> OwnedIds() {
        std::vector<std::string> out;
        // A pending purchase is marked by a suffix, as in "coins_500 pending", so one comparison
        // covers both what is owned and whether it is paid.
        for (const auto& p : Store::Owned()) out.push_back(p.productId + (p.isPending ? " pending" : ""));
        return out;
    }

    // Grows in call order across all callbacks. A test clears it to look at one phase alone.
    std::vector<std::string> steps;
    std::vector<bool> setups;
    // Shares the purchase objects with the held finish calls, so a test can change one before
    // letting it pass.
    std::vector<std::shared_ptr<PurchasedProduct>> verified;
    std::vector<std::function<void()>> finishes;
    std::vector<std::function<void(const PurchaseError&)>> failures;
    // Stays set until replaced, so it applies to each later purchase in the same test.
    std::function<void(PrePurchaseProduct&)> beforePurchase;
    bool autoVerify = false;
};

TEST_F(AndroidStoreTest, ConstructionSetsLoggingByBuildThenListensThenSetsUp) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        BillingService::ResetForTests();
        // Waiting before clearing keeps calls from the service just reset out of the list compared
        // below.
        host::android::Device::WaitIdle();
        host::android::Runtime::ClearCalls();
        // Has to come before Initialize, since the flag is what enableLogging receives while the
        // back end is being built.
        SetDebugBuildForTests(debug);
        Initialize();
        EXPECT_EQ(Methods(), (std::vector<std::string>{"enableLogging", "startSetup"}));
        EXPECT_EQ(Calls("enableLogging").at(0).args, host::android::JavaArgs{debug});
        // The setup answer has not been handled before the Step, so billing counts as unsupported
        // and there is no message yet.
        EXPECT_EQ(Back().IsBillingSupported(), (BillingSupport{false, ""}));
        Step();
    }
    EXPECT_TRUE(BillingService::Instance().IsBillingSupported());
    // The list is not cleared between passes, so it holds one success for each of the two builds.
    EXPECT_EQ(setups, (std::vector<bool>{true, true}));
}

TEST_F(AndroidStoreTest, AFailedSetupIsCarriedIntoPurchasesAndAnotherInitializeStartsAgain) {
    Store::ScriptSetup(Store::SetupAnswer::Failure, 3, "Billing is unavailable.");
    Initialize();
    Step();
    EXPECT_EQ(setups, std::vector<bool>{false});
    // This purchase ends before validation: the trace has no "validate" line, and the error
    // repeats the message that the setup answer gave.
    Buy("gems_100");
    Step(2);
    EXPECT_EQ(steps,
              std::vector<std::string>{"failure BillingNotSupported(gems_100): Billing is unavailable."});

    const auto firstListener = Store::Listener();
    Store::ScriptSetup(Store::SetupAnswer::Success);
    host::android::Runtime::ClearCalls();
    Initialize();
    Step();
    // The old back end is disposed of before the new one enables logging and starts setup, so the
    // two do not listen side by side.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"dispose", "enableLogging", "startSetup"}));
    EXPECT_NE(Store::Listener(), firstListener);
    EXPECT_EQ(setups, (std::vector<bool>{false, true}));
    EXPECT_TRUE(BillingService::Instance().IsBillingSupported());
}

TEST_F(AndroidStoreTest, BeforeTheSetupAnswersPurchasesFailAndRequestsAreAnsweredDisconnected) {
    // Setup is started but stays unanswered until AnswerHeldSetup, which keeps the service in its
    // in-between state for the checks that follow.
    Store::ScriptSetup(Store::SetupAnswer::Held);
    Initialize();
    Buy("gems_100");
    std::vector<std::string> queries;
    QueryContext(
        QueryRequestDelegate([](auto start, auto) { start(ProductIdList{"gems_100"}); }),
        [&](const ProductList&) { queries.push_back("products"); },
        [&](const QueryError& error) { queries.push_back(error.Message().value_or("")); })
        .Execute();
    Step(3);
    // Nothing follows the colon because no setup message has arrived. After a failed setup the
    // store's text stands there.
    EXPECT_EQ(steps, std::vector<std::string>{"failure BillingNotSupported(gems_100): "});
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_NE(queries[0].find("Billing service disconnected."), std::string::npos) << queries[0];

    // Failing requests in the meantime does not spoil the setup: the late answer still reports
    // success, and just once.
    ASSERT_TRUE(Store::AnswerHeldSetup(true));
    Step();
    EXPECT_EQ(setups, std::vector<bool>{true});
}

TEST_F(AndroidStoreTest, QueriedProductsCarryTheStoresDetails) {
    Initialize();
    Step();
    ProductList products;
    QueryContext(
        QueryRequestDelegate([](auto start, auto) {
            start(ProductIdList{"coins_500", "unknown", "gems_100"});
        }),
        [&](const ProductList& list) { products = list; }, nullptr)
        .Execute();
    Step(3);
    // Three ids were asked for and two come back. The unknown one is dropped without an error, and
    // the others keep the order of the request.
    ASSERT_EQ(products.size(), 2u);
    const Product& coins = *products[0];
    EXPECT_EQ(coins.Id(), "coins_500");
    EXPECT_EQ(coins.Type(), "inapp");
    EXPECT_EQ(coins.Title(), "500 Coins");
    EXPECT_EQ(coins.Description(), "A sack of coins");
    // The price is a plain decimal string with six places, separate from the formatted price that
    // carries the currency sign.
    EXPECT_EQ(coins.Price(), "250.000000");
    EXPECT_EQ(coins.FormattedPrice(), "¥250");
    EXPECT_EQ(coins.CurrencyCode(), "JPY");
    EXPECT_EQ(products[1]->Id(), "gems_100");
    // The unknown id is still sent to the store, so it is the answer that leaves it out. In-app
    // ids travel in the first list, and the second list stays empty.
    EXPECT_EQ(Calls("queryInventory").at(0).args,
              (host::android::JavaArgs{std::vector<std::string>{"coins_500", "unknown", "gems_100"},
                                       std::vector<std::string>{}}));
}

TEST_F(AndroidStoreTest, PurchaseRoads) {
    struct Case {
        const char* name;
        // Without a script the fake store decides by what it owns, which is how the "already
        // owned" case gets its failure.
        std::optional<Script> script;
        bool ownedBefore;
        std::vector<std::string> steps;
        std::vector<std::string> ownedAfter;
    };
    // None of these outcomes asks for verification. A pending purchase is still reported as a
    // success, of type 1, and remains in the store as pending.
    const Case cases[] = {
        {"pending",
         Script::Pending(),
         false,
         {"validate gems_100", "success gems_100 gems_100 1"},
         {"gems_100 pending"}},
        {"no purchase",
         Script::SuccessWithoutPurchase(),
         false,
         {"validate gems_100", "success gems_100 null 2"},
         {}},
        {"cancel",
         Script::Cancel(),
         false,
         {"validate gems_100", "failure Cancelled(gems_100): User canceled."},
         {}},
        {"pause",
         Script::Pause(),
         false,
         {"validate gems_100",
          "failure IsCanceledByAppPausing(gems_100): The purchase flow was ended by the application "
          "pausing."},
         {}},
        {"other code",
         Script::Failure(6, "Fatal error."),
         false,
         {"validate gems_100", "failure FailedOnPlatformPurchase(gems_100): Fatal error."},
         {}},
        {"already owned",
         std::nullopt,
         true,
         {"validate gems_100", "failure FailedOnPlatformPurchase(gems_100): Item already owned."},
         {"gems_100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillingService::ResetForTests();
        // The platform and the product are set again after this reset and before Initialize, so
        // each case starts from the same store.
        host::android::Device::ResetForTests();
        host::Application::SetPlatform(host::RuntimePlatform::Android);
        Store::AddProduct(
            {"gems_100", "inapp", "¥120", 120000000, "JPY", "100 Gems", "", std::nullopt, std::nullopt});
        steps.clear();
        if (c.script) Store::ScriptPurchase(*c.script);
        if (c.ownedBefore) Store::Grant("gems_100");
        Initialize();
        Step();
        Buy("gems_100");
        Step(4);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(OwnedIds(), c.ownedAfter);
        EXPECT_TRUE(Calls("consume").empty());
        // A plain purchase fills in the product id alone. The other four arguments are passed as
        // nulls, not as empty strings.
        EXPECT_EQ(Calls("purchase").at(0).args,
                  (host::android::JavaArgs{std::string("gems_100"), std::monostate{}, std::monostate{},
                                           std::monostate{}, std::monostate{}}));
    }
}

TEST_F(AndroidStoreTest, APaidPurchaseIsConsumedOnlyAfterTheServerVerifiedIt) {
    Initialize();
    Step();
    Buy("gems_100");
    Step(4);
    ASSERT_EQ(steps,
              (std::vector<std::string>{"validate gems_100", "verify gems_100 GPA.3300-0000-0000-00001"}));
    EXPECT_TRUE(Calls("consume").empty());
    EXPECT_EQ(OwnedIds(), std::vector<std::string>{"gems_100"});

    const auto& purchase = *verified.at(0);
    // A copy, taken while the purchase is still owned. The consume below removes it from the
    // store, but its token and signature are needed for later checks.
    const auto owned = Store::Owned().at(0);
    EXPECT_TRUE(purchase.IsAndroid());
    EXPECT_EQ(purchase.SignedData(), owned.originalJson);
    EXPECT_EQ(purchase.Signature(), owned.signature);
    EXPECT_EQ(purchase.PurchaseToken(), owned.purchaseToken);
    EXPECT_EQ(purchase.PackageName(), "com.drovik.wamelo");
    EXPECT_EQ(purchase.PurchaseTime(), owned.purchaseTime);
    EXPECT_EQ(purchase.Type(), "inapp");

    // Lets the server's verification pass. Up to here no consume has been sent, so a purchase cut
    // off at this point would still be owned.
    finishes.at(0)();
    Step(2);
    EXPECT_EQ(Calls("consume").at(0).args,
              (host::android::JavaArgs{std::string("gems_100"), owned.purchaseToken}));
    EXPECT_EQ(steps.back(), "success gems_100 gems_100 0");
    EXPECT_TRUE(OwnedIds().empty());

    // No log line carries the purchase's proof.
    EXPECT_TRUE(Logged(LogLevel::Debug, "OriginalJson:<redacted>"));
    // Runs after the consume, so the log lines written while consuming are searched as well as
    // those of the purchase.
    for (const auto& line : recorder->Messages()) {
        EXPECT_EQ(line.find(owned.purchaseToken), std::string::npos) << line;
        EXPECT_EQ(line.find(owned.signature), std::string::npos) << line;
    }
}

TEST_F(AndroidStoreTest, AFailedConsumeKeepsThePurchaseForTheNextResume) {
    Initialize();
    Step();
    Store::FailNextConsume(6, "Consume failed.");
    Buy("gems_100");
    Step(4);
    finishes.at(0)();
    Step(2);
    // Verification had passed, but the failed consume turns the purchase into a failure and the
    // item stays owned, which lets the next resume pick it up.
    EXPECT_EQ(steps.back(), "failure FailedOnPlatformConsume(gems_100): Consume failed.");
    EXPECT_EQ(OwnedIds(), std::vector<std::string>{"gems_100"});

    // Verification passes at once this time; the resumed purchase is reported with the
    // product its detail came with.
    autoVerify = true;
    steps.clear();
    ResumeAll();
    Step(6);
    // The order id is the same as in the first attempt: the resume verifies the old purchase again
    // and does not buy a new one.
    EXPECT_EQ(steps, (std::vector<std::string>{"resumed gems_100", "verify gems_100 GPA.3300-0000-0000-00001",
                                               "success gems_100 gems_100 0"}));
    EXPECT_TRUE(OwnedIds().empty());
    EXPECT_TRUE(Back().ResumedProducts().empty());
}

TEST_F(AndroidStoreTest, AResumeHandsOverEveryPaidPurchaseAndLeavesPendingAndUndescribedOnesInTheStore) {
    Initialize();
    Step();
    autoVerify = true;
    ResumeAll();
    Step(3);
    // With nothing owned, the resume callback still runs, with an empty list.
    EXPECT_EQ(steps, std::vector<std::string>{"resumed"});

    steps.clear();
    Store::Grant("gems_100");
    Store::Grant("coins_500");
    Store::Grant("gems_100");         // a second purchase of one product
    Store::Grant("coins_500", true);  // pending
    Store::AddProduct({"ghost", "inapp", "¥1", 1000000, "JPY", "", "", std::nullopt, std::nullopt});
    Store::Grant("ghost");
    // The product exists and is owned, but its detail is left out of the store's answer, so the
    // resume cannot describe it and leaves it unconsumed.
    Store::OmitDetail("ghost");
    ResumeAll();
    Step(8);
    // Order numbers follow the grants, 1 to 3 for the paid ones. The two purchases of gems_100 are
    // kept apart by order, so each is verified and reported separately.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "resumed gems_100 coins_500 gems_100",
                         "verify gems_100 GPA.3300-0000-0000-00001",
                         "verify coins_500 GPA.3300-0000-0000-00002",
                         "verify gems_100 GPA.3300-0000-0000-00003",
                         "success gems_100 gems_100 0",
                         "success coins_500 coins_500 0",
                         "success gems_100 gems_100 0",
                     }));
    EXPECT_EQ(OwnedIds(), (std::vector<std::string>{"coins_500 pending", "ghost"}));
    EXPECT_TRUE(Logged(LogLevel::Warn, "resume product product detail is not exist. ProductID:ghost"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "Pending purchase left for a later resume: coins_500"));
    EXPECT_TRUE(Back().ResumedProducts().empty());

    // Paid now: the next resume finds it.
    steps.clear();
    // Paying changes the purchase that is already there, so its order number is 4, from the fourth
    // grant above.
    ASSERT_TRUE(Store::PayPending("coins_500"));
    ResumeAll();
    Step(6);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"resumed coins_500", "verify coins_500 GPA.3300-0000-0000-00004",
                                        "success coins_500 coins_500 0"}));
}

TEST_F(AndroidStoreTest, PurchasesQueryFailuresGoToTheRestoreThePurchaseOrTheResume) {
    Initialize();
    Step();
    std::vector<std::string> restores;
    // With the store's own answers held back, the test sends each failure by hand and so decides
    // who is waiting when it arrives.
    Store::Hold(true);
    RestoreContext([&](const PurchasedProductList&, auto) { restores.push_back("restored"); },
                   [&](const RestoreError& error) {
                       restores.push_back(error.ToString() + " " + error.Message().value_or(""));
                   })
        .Execute();
    Step(2);
    ASSERT_EQ(Calls("queryPurchases").at(0).args, host::android::JavaArgs{std::string("subs")});
    Store::Send("queryPurchasesFailed", {6, std::string("restore broke")});
    Step();
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_NE(restores[0].find("restore broke"), std::string::npos) << restores[0];

    // A subscription purchase first asks for the owned purchases, so it is the one waiting for
    // this answer.
    Buy("vip", "subs");
    Step(2);
    Store::Send("queryPurchasesFailed", {1, std::string("cancelled")});
    Step();
    // Code 1 is reported as a cancellation, whichever call it answers here, and the store's text
    // is kept.
    EXPECT_EQ(steps.back(), "failure Cancelled(vip): cancelled");

    ResumeAll();
    Step(2);
    Store::Send("queryPurchasesFailed", {-1, std::string("gone")});
    Step();
    EXPECT_NE(steps.back().find("resume failure"), std::string::npos);
    EXPECT_NE(steps.back().find("gone"), std::string::npos) << steps.back();
}

TEST_F(AndroidStoreTest, AResumeAnswerGoesToTheResumeWhileAPurchaseThatAskedNothingIsCurrent) {
    ResumeThenBuyWhileTheStoreHolds();
    // One held answer is for the resume's query, the other for the purchase. An in-app purchase
    // sends no purchases query of its own.
    ASSERT_EQ(Store::HeldCount(), 2);
    EXPECT_EQ(steps, std::vector<std::string>{"validate gems_100"});
    Store::ReleaseHeld();
    Step(3);
    // The resumed coins are delivered to the resume although gems_100 is the current purchase, and
    // the purchase then goes on to its own verification.
    EXPECT_EQ(steps, (std::vector<std::string>{"validate gems_100", "resumed coins_500",
                                               "verify coins_500 GPA.3300-0000-0000-00001",
                                               "verify gems_100 GPA.3300-0000-0000-00002"}));
    EXPECT_EQ(Calls("purchase").size(), 1u);
}

TEST_F(AndroidStoreTest, AResumedPurchaseConsumedDuringAnotherPurchaseIsDeliveredAndThatPurchaseGoesOn) {
    ResumeThenBuyWhileTheStoreHolds();
    // Lifting the hold before the release lets later answers, such as those of the consumes, come
    // through as well.
    Store::Hold(false);
    Store::ReleaseHeld();
    Step(3);
    ASSERT_EQ(finishes.size(), 2u) << "both verifications wait";

    // The resumed purchase is verified first; its consume answers while the purchase of
    // gems is current.
    steps.clear();
    // Index 0 is the resumed coins_500 and index 1 is gems_100, in the order in which verification
    // was requested.
    finishes.at(0)();
    Step(2);
    EXPECT_EQ(steps, std::vector<std::string>{"success coins_500 coins_500 0"});
    // Consuming another product must not end the current purchase. Its context is cleared only
    // once its own consume has answered, as the last check shows.
    ASSERT_TRUE(BillingService::Instance().BackEnd()->CurrentPurchaseContext());
    EXPECT_EQ(OwnedIds(), std::vector<std::string>{"gems_100"});

    finishes.at(1)();
    Step(2);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"success coins_500 coins_500 0", "success gems_100 gems_100 0"}));
    EXPECT_TRUE(OwnedIds().empty()) << "both consumed";
    EXPECT_FALSE(BillingService::Instance().BackEnd()->CurrentPurchaseContext());
}

class SubscriptionTest : public AndroidStoreTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the subscription is then added to the store it prepared.
        AndroidStoreTest::SetUp();
        Store::AddProduct({"vip", "subs", "¥500", 500000000, "JPY", "VIP", "Monthly", "monthly", "intro"});
    }
};

TEST_F(SubscriptionTest, TheSubscribedProductsReachThePrePurchaseInTheStoresOrder) {
    Initialize();
    Step();
    Store::Grant("coins_500");
    Store::Grant("gems_100");
    Buy("vip", "subs");
    Step(4);
    EXPECT_EQ(steps.at(0), "validate vip coins_500 gems_100");
    // The purchases query comes before the purchase call because its answer supplies the ids for
    // the validate line.
    EXPECT_EQ(Methods(),
              (std::vector<std::string>{"enableLogging", "startSetup", "queryPurchases", "purchase"}));
}

TEST_F(SubscriptionTest, ARestoreGetsEveryOwnedSubscriptionPendingOnesIncluded) {
    Initialize();
    Step();
    Store::Grant("vip", true);
    Store::Grant("gems_100");
    std::vector<std::string> restored;
    RestoreContext(
        [&](const PurchasedProductList& products, auto finish) {
            for (const auto& p : products) restored.push_back(Id(p->Id()));
            finish(products);
        },
        nullptr)
        .Execute();
    Step(3);
    // The pending vip is included, unlike in a resume. The in-app gems_100 is absent because the
    // query asks for "subs".
    EXPECT_EQ(restored, std::vector<std::string>{"vip"});
    EXPECT_EQ(Calls("queryPurchases").at(0).args, host::android::JavaArgs{std::string("subs")});
    EXPECT_TRUE(Calls("consume").empty());
}

TEST_F(SubscriptionTest, ASubscriptionIsAcknowledgedOnlyWhenAskedAndNotYetDone) {
    struct Case {
        bool enableClientAcknowledge;
        bool alreadyAcknowledged;
        std::size_t acknowledgeCalls;
        const char* logged;
    };
    const Case cases[] = {
        {false, false, 0, "Disable acknowledge."},
        {true, false, 1, "HandleAcknowledgeSucceeded: vip"},
        {true, true, 0, "Already acknowledged OrderID: o-1 ProductID: vip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        BillingService::ResetForTests();
        host::android::Device::WaitIdle();
        host::android::Runtime::ClearCalls();
        steps.clear();
        // The checks below read index 0, so entries from an earlier case have to go.
        finishes.clear();
        verified.clear();
        Initialize(c.enableClientAcknowledge);
        Step();
        Buy("vip", "subs");
        Step(6);
        ASSERT_EQ(finishes.size(), 1u);
        if (c.alreadyAcknowledged) {
            // Set before finish runs. The held finish passes this same object on, so the
            // acknowledge decision made afterwards sees the change.
            verified[0]->SetAcknowledged(true);
            verified[0]->SetOrderId("o-1");
        }
        finishes[0]();
        Step(2);
        EXPECT_EQ(steps.back(), "success vip vip 0");
        EXPECT_EQ(Calls("acknowledge").size(), c.acknowledgeCalls);
        EXPECT_TRUE(Calls("consume").empty());
        EXPECT_TRUE(Logged(LogLevel::Debug, c.logged));
        // Not consumed: the subscription stays owned.
        Store::ResetForTests();
        // The reset above drops the subscription that SetUp added, so it is put back for the next
        // case.
        Store::AddProduct({"vip", "subs", "¥500", 500000000, "JPY", "VIP", "Monthly", "monthly", "intro"});
    }
}

TEST_F(SubscriptionTest, AReplacingPurchaseTakesTheCallOfItsProrationMode) {
    const std::pair<GoogleIabProrationMode, const char*> modes[] = {
        {GoogleIabProrationMode::ImmediateWithTimeProration, "purchaseWithTimeProration"},
        {GoogleIabProrationMode::ImmediateAndChargeProratedPrice, "purchaseWithChargeProratedPrice"},
        {GoogleIabProrationMode::ImmediateWithoutProration, "purchaseWithoutProration"},
        {GoogleIabProrationMode::ImmediateAndChargeFullPrice, "purchaseWithFullPrice"},
        {GoogleIabProrationMode::Deferred, "purchaseWithDeferred"},
    };
    for (const auto& [mode, method] : modes) {
        SCOPED_TRACE(method);
        BillingService::ResetForTests();
        host::android::Device::WaitIdle();
        Store::ResetForTests();
        Store::AddProduct({"vip", "subs", "¥500", 500000000, "JPY", "VIP", "Monthly", "monthly", "intro"});
        host::android::Runtime::ClearCalls();
        // The copy is named explicitly because capturing a structured binding directly is not
        // allowed before C++20.
        beforePurchase = [mode = mode](PrePurchaseProduct& product) {
            product.SetProductIdToReplace("vip_old");
            product.SetProrationMode(mode);
            product.SetAccountId("account");
        };
        Initialize();
        Step();
        // Built in full instead of through Buy, since "monthly" and "intro" have to come out as
        // the last two call arguments.
        auto product =
            std::make_shared<Product>("vip", "subs", "VIP", "", "500", "¥500", nullptr, "monthly", "intro");
        PurchaseContext(product).Execute();
        Step(4);
        const auto calls = Calls(method);
        ASSERT_EQ(calls.size(), 1u);
        // The account is second and the replaced product fourth. The third argument was not set
        // and is passed as null.
        EXPECT_EQ(calls[0].args, (host::android::JavaArgs{std::string("vip"), std::string("account"),
                                                          std::monostate{}, std::string("vip_old"),
                                                          std::string("monthly"), std::string("intro")}));
        EXPECT_TRUE(Calls("purchase").empty());
    }
}

TEST_F(SubscriptionTest, AnUnknownProrationModeRaisesAndCallsNothing) {
    Initialize();
    Step();
    std::function<void()> start;
    PurchaseContext context(
        std::make_shared<Product>("vip"),
        [&](const std::shared_ptr<PrePurchaseProduct>& product, auto startPurchase, auto) {
            product->SetProductIdToReplace("vip_old");
            // The cast produces a mode that maps to none of the replacing calls.
            product->SetProrationMode(static_cast<GoogleIabProrationMode>(9));
            // The start is stored, not posted, so the exception is raised inside EXPECT_THROW and
            // not while a frame is being run.
            start = [product, startPurchase] { startPurchase(product); };
        },
        nullptr, nullptr, nullptr, nullptr);
    context.Execute();
    Step(2);
    ASSERT_TRUE(start);
    // Drops the calls of the set-up, so an empty list proves that the rejected mode reached no
    // Java method.
    host::android::Runtime::ClearCalls();
    EXPECT_THROW(start(), ArgumentOutOfRangeException);
    EXPECT_TRUE(Methods().empty());
}

TEST_F(AndroidStoreTest, ReturningFromTheBackgroundEndsAnInterruptedPurchaseFlow) {
    Initialize();
    Step();
    // With no purchase under way, coming back to the foreground sends nothing to the store.
    BillingService::Instance().OnApplicationPause(false);
    EXPECT_TRUE(Calls("ensureFinishPausedPurchase").empty());

    Store::Hold(true);
    Buy("gems_100");
    Step(3);
    ASSERT_EQ(Store::HeldCount(), 1);
    BillingService::Instance().OnApplicationPause(false);
    Step();
    EXPECT_TRUE(Logged(LogLevel::Debug, "EnsureFinishPausedPurchase:True"));
    EXPECT_EQ(
        steps.back(),
        "failure IsCanceledByAppPausing(gems_100): The purchase flow was ended by the application pausing.");
    // The answer held for the interrupted purchase is gone too, so it cannot complete the purchase
    // later.
    EXPECT_EQ(Store::HeldCount(), 0);
    EXPECT_TRUE(OwnedIds().empty());
}

TEST_F(AndroidStoreTest, AnUnreadablePurchaseAnswerFailsThePurchaseAndLeavesTheStoreAsItWas) {
    Initialize();
    Step();
    Store::Hold(true);
    Buy("gems_100");
    Step(3);
    // Cut-off JSON in place of the real answer, which stays held. It must end the purchase as a
    // platform failure.
    Store::Send("purchaseSucceeded", {std::string("{\"orderId\":")});
    Step();
    EXPECT_EQ(steps.back(),
              "failure FailedOnPlatformPurchase(gems_100): The billing answer could not be read.");
    // The unreadable text must not be copied into the log, not even as part of the error.
    for (const auto& line : recorder->Messages())
        EXPECT_EQ(line.find("\"orderId\":"), std::string::npos) << line;
}

TEST_F(AndroidStoreTest, DisposeRunsOnceAndLaterAnswersReachNoHandlerOfIt) {
    Initialize();
    Step();
    BillingAndroid& back = Back();
    // Taken before disposal, so that an answer can still be sent through the old listener
    // afterwards.
    const auto listener = Store::Listener();
    back.Dispose();
    back.Dispose();
    EXPECT_EQ(Calls("dispose").size(), 1u);
    EXPECT_TRUE(back.Disposed());
    // The events are reached through the class, not an instance, so handlers left on them would
    // outlast this back end.
    EXPECT_FALSE(GoogleInAppBilling::SetupFailed().HasHandlers());
    EXPECT_FALSE(GoogleInAppBilling::QueryPurchasesSucceeded().HasHandlers());
    listener->Invoke("setupFailed", {3, std::string("late")});
    Step();
    // The late failure changes nothing: support keeps its last state, and the setup callback is
    // not called a second time.
    EXPECT_EQ(back.IsBillingSupported(), (BillingSupport{true, ""}));
    EXPECT_EQ(setups, std::vector<bool>{true});
}

}  // namespace
}  // namespace Pallex::Billing
