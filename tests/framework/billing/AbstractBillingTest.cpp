/*
 * Runs the billing core through its purchase, query, restore and resume flows, with the test
 * playing both the game and the store. A test hands a context to Execute, answers through
 * CompletePurchase or a Handle method, and then compares logs: the core steps noted in
 * RecordingBilling::calls, the callback texts gathered in Outcomes, and the warnings the logger
 * recorded. The delegates usually call their continuation at once, so a whole chain runs inside
 * one call and the order of the texts is the order of the steps. What the core posts for later
 * shows up after Frame() has run the engine once.
 */
#include "framework/billing/AbstractBilling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/billing/Config.h"
#include "framework/core/Exceptions.h"
#include "tests/framework/billing/RecordingBilling.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex::Billing {
namespace {

using testing::RecordingBilling;

// The id is what the expected texts tell apart, so the other values are fixed. The test that needs
// a base plan and an offer builds its own Product.
std::shared_ptr<Product> Item(const std::string& id) {
    return std::make_shared<Product>(id, "inapp", "t", "d", "1", "$1", nullptr);
}

// Where each outcome went, as short texts.
struct Outcomes {
    // Filled in call order and compared as a whole, so an extra, missing or reordered callback
    // fails the test. Tests that loop over cases clear it before each case.
    std::vector<std::string> seen;

    // The text is who, "success", product id, purchase id and the type's number. "own success gems
    // null 2" is therefore a NoPurchases outcome without a record; a record that is there but has
    // no id prints "-". The delegate captures this, so the Outcomes object must outlive the
    // billing object that holds it.
    SuccessPurchaseDelegate Success(const std::string& who) {
        return [this, who](const std::shared_ptr<Product>& product,
                           const std::shared_ptr<PurchasedProduct>& purchase, PurchaseSuccessTypes type) {
            seen.push_back(who + " success " + (product ? product->Id().value_or("-") : "null") + " " +
                           (purchase ? purchase->Id().value_or("-") : "null") + " " +
                           std::to_string(static_cast<int>(type)));
        };
    }
    // ToString brings in the error kind, the product id and the message, as in "default failure
    // Cancelled(gems): no", so the tests pin the wording of the core's errors too.
    FailurePurchaseDelegate Failure(const std::string& who) {
        return
            [this, who](const PurchaseError& error) { seen.push_back(who + " failure " + error.ToString()); };
    }
};

// The game's usual steps: the server accepts the purchase and verifies the receipt.
PrePurchaseRequestDelegate Accepting() {
    // Calls start before it returns, so Execute goes on to the store step within the same call.
    // The unnamed last parameter is the fail continuation.
    return [](const std::shared_ptr<PrePurchaseProduct>& product, auto start, auto) { start(product); };
}
// Finishes with the same record it was given, within the call, so a CompletePurchase can run
// through verification to the success callback without a frame.
PurchasedRequestDelegate Verifying() {
    return [](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto) { finish(purchase); };
}

// Gives each test fresh outcomes and default settings. The delegates made here point into the
// fixture, so a billing object has to be a local of the test body and die before the fixture does.
class BillingCoreTest : public Pallex::testing::CoreTest {
protected:
    // The base fixture comes up first. The dispatcher has to be ready before a test drops a
    // continuation, since the core then posts the end of the context instead of ending it at once.
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
        Config::FillDefault();
    }
    // Config is static and one test lowers the refresh limit to 1. Filling in the defaults again
    // keeps that limit from reaching tests outside this fixture.
    void TearDown() override {
        Config::FillDefault();
        CoreTest::TearDown();
    }
    // The default arguments give a purchase that is accepted and verified but has no receipt
    // refresh. A test passes its own purchased request or refresh callback when that step is its
    // subject.
    std::unique_ptr<RecordingBilling> MakeBilling(PurchasedRequestDelegate purchased = Verifying(),
                                                  RefreshReceiptDelegate refresh = nullptr) {
        return std::make_unique<RecordingBilling>(Accepting(), std::move(purchased),
                                                  outcomes.Success("default"), outcomes.Failure("default"),
                                                  std::move(refresh));
    }
    // Gathers the Warn entries since the test began, and clears nothing. In a test that loops over
    // cases the list keeps growing, so such a test looks at the last entry.
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == LogLevel::Warn) out.push_back(e.message);
        return out;
    }
    void Frame() { host::Engine::Instance().RunFrame(); }

    // The success and failure delegates hold a pointer to this member, so it must not be moved or
    // replaced while a billing object is alive.
    Outcomes outcomes;
};

// One context per kind can be current. Restore and resume also shut each other out, while a
// purchase blocks neither and is not blocked by a query. An outcome frees the kind, whether it is
// a success or a failure.
TEST_F(BillingCoreTest, AdmitsOneContextPerKindAndNeverARestoreBesideAResume) {
    auto billing = MakeBilling();
    // The purchase then stops before its pre-purchase step and stays current until the test gives
    // it an outcome.
    billing->autoPrePurchase = false;
    // The request drops both continuations. That end is posted, and no frame runs in this test, so
    // the query stays current to the last line.
    auto query = std::make_shared<QueryContext>(QueryRequestDelegate([](auto, auto) {}), nullptr, nullptr);
    auto purchase = std::make_shared<PurchaseContext>(Item("gems"));
    auto restore = std::make_shared<RestoreContext>();
    auto resume = std::make_shared<ResumeContext>();

    billing->Execute(query);
    EXPECT_FALSE(billing->CanExecute(query));
    EXPECT_TRUE(billing->CanExecute(purchase));  // a query does not hold back a purchase
    billing->Execute(purchase);
    // A different context for a different product is refused as well: the kind is taken, not the
    // object.
    EXPECT_FALSE(billing->CanExecute(std::make_shared<PurchaseContext>(Item("more"))));
    EXPECT_TRUE(billing->CanExecute(restore));
    EXPECT_TRUE(billing->CanExecute(resume));

    billing->Execute(resume);
    EXPECT_FALSE(billing->CanExecute(restore));
    EXPECT_FALSE(billing->CanExecute(resume));
    // An empty list is still an outcome and ends the resume.
    billing->HandleSuccessResume({}, nullptr);
    EXPECT_TRUE(billing->CanExecute(restore));
    billing->Execute(restore);
    EXPECT_FALSE(billing->CanExecute(resume));
    // The restore context has no callbacks, yet its failure still ends it and lets a resume in.
    billing->HandleFailureRestore(RestoreError::FailedOnPlatformRequest("x"));
    EXPECT_TRUE(billing->CanExecute(resume));

    // The purchase frees its kind with its first outcome.
    billing->HandleFailurePurchase(PurchaseError::Cancelled("gems", "no"));
    // The ended context is not used up: the very same object is admitted again.
    EXPECT_TRUE(billing->CanExecute(purchase));
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"default failure Cancelled(gems): no"}));
}

// Two logs are kept because the steps belong to two sides: order holds what the game's delegates
// saw, calls holds the core's own steps. Verification runs between PurchaseCore and
// FinishPurchaseCore, but appears in order alone.
TEST_F(BillingCoreTest, APurchaseRunsThroughPrePurchaseStorePurchasedRequestAndFinish) {
    std::vector<std::string> order;
    auto billing = std::make_unique<RecordingBilling>(
        [&](const std::shared_ptr<PrePurchaseProduct>& product, auto start, auto) {
            order.push_back("pre " + product->Id().value_or("") + " " + product->Type().value_or(""));
            start(product);
        },
        [&](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto) {
            order.push_back("verify " + purchase->Id().value_or(""));
            finish(purchase);
        },
        outcomes.Success("default"), outcomes.Failure("default"), nullptr);
    auto product = std::make_shared<Product>("sub", "subs", "t", "d", "1", "$1", nullptr, "plan", "offer");
    billing->Execute(std::make_shared<PurchaseContext>(product));
    // The product's base plan and offer must be copied to the pre-purchase product. They are
    // checked here because the call log shows just the id.
    EXPECT_EQ(billing->lastPrePurchase->BasePlanId(), "plan");
    EXPECT_EQ(billing->lastPrePurchase->OfferId(), "offer");
    // The pre-purchase step has already run inside Execute, so what the purchase waits for now is
    // the store.
    ASSERT_TRUE(billing->CurrentPurchaseContext());  // the store has not answered yet

    // Plays the store's answer. The verifier finishes within the call, so the finish, the success
    // callback and the end of the context have all happened when it returns.
    billing->CompletePurchase("sub");
    EXPECT_EQ(order, (std::vector<std::string>{"pre sub subs", "verify sub"}));
    EXPECT_EQ(billing->calls,
              (std::vector<std::string>{"PrePurchaseCore", "PurchaseCore sub", "FinishPurchaseCore sub"}));
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"default success sub sub 0"}));
    EXPECT_FALSE(billing->CurrentPurchaseContext());
}

// A context's own callback wins over the default when the outcome belongs to its product, here
// "gems". A store answer for "coins" goes to the default verifier and the default success callback
// even though the context has its own.
TEST_F(BillingCoreTest, PurchaseCallbacksAreChosenByPresenceAndProductId) {
    struct Case {
        const char* name;
        // Whether the context carries its own purchased request. Without one the core falls back
        // to the request given to its constructor.
        bool ownPurchased;
        bool ownSuccess;
        const char* storeId;  // what the store reports as bought
        // Normal is played through CompletePurchase and so passes verification. Other types go
        // straight to HandleSuccessPurchase, which is why their expected lists hold no "verify"
        // text.
        PurchaseSuccessTypes type;
        // Passes a null record with the success. NoPurchases without a record still reaches the
        // context's own callback, but Pending without a record goes to the default one.
        bool noRecord;
        std::vector<std::string> expected;
        // True where the outcome was for another product, so the context must still be waiting
        // afterwards.
        bool stillCurrent = false;
    };
    const Case cases[] = {
        {"own steps, same id",
         true,
         true,
         "gems",
         PurchaseSuccessTypes::Normal,
         false,
         {"own verify gems", "own success gems gems 0"}},
        // Another purchase than the one being made: it is delivered on its own and the
        // current one goes on waiting for the store.
        {"own steps, other id",
         true,
         true,
         "coins",
         PurchaseSuccessTypes::Normal,
         false,
         {"default verify coins", "default success coins coins 0"},
         true},
        {"defaults only",
         false,
         false,
         "gems",
         PurchaseSuccessTypes::Normal,
         false,
         {"default verify gems", "default success gems gems 0"}},
        {"pending to own success",
         true,
         true,
         "gems",
         PurchaseSuccessTypes::Pending,
         false,
         {"own success gems gems 1"}},
        {"no purchases to own success",
         true,
         true,
         "",
         PurchaseSuccessTypes::NoPurchases,
         true,
         {"own success gems null 2"}},
        {"pending without record to default",
         true,
         true,
         "",
         PurchaseSuccessTypes::Pending,
         true,
         {"default success gems null 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.seen.clear();
        // Builds a verifier that writes its tag first, so the log shows which of the two was
        // chosen. It keeps the bare pointer, which is fine for the string literals passed here.
        auto verify = [this](const char* who) -> PurchasedRequestDelegate {
            return [this, who](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto) {
                outcomes.seen.push_back(std::string(who) + " verify " + purchase->Id().value_or(""));
                finish(purchase);
            };
        };
        auto billing = MakeBilling(verify("default"));
        PurchaseContext context(Item("gems"));
        // The result is assigned back, so the case does not depend on whether the call changes the
        // context in place or returns a changed one.
        if (c.ownPurchased) context = context.OnPurchasedRequest(verify("own"));
        if (c.ownSuccess) context = context.OnSuccessPurchase(outcomes.Success("own"));
        billing->Execute(std::make_shared<PurchaseContext>(context));
        if (c.type == PurchaseSuccessTypes::Normal) {
            billing->CompletePurchase(c.storeId);
        } else {
            billing->HandleSuccessPurchase(
                c.noRecord ? nullptr : std::make_shared<PurchasedProduct>(c.storeId, true), c.type);
        }
        EXPECT_EQ(outcomes.seen, c.expected);
        EXPECT_EQ(static_cast<bool>(billing->CurrentPurchaseContext()), c.stillCurrent);
    }
}

// Takes away one callback further along the chain in each block. The call log shows how far the
// purchase got, and the shared outcomes show one failure per block, in block order.
TEST_F(BillingCoreTest, AMissingCallbackEndsThePurchaseWithItsText) {
    // No pre-purchase step at all.
    {
        RecordingBilling billing(nullptr, nullptr, nullptr, outcomes.Failure("default"), nullptr);
        billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
        // Without a pre-purchase delegate the store step, PurchaseCore, is not reached.
        EXPECT_EQ(billing.calls, (std::vector<std::string>{"PrePurchaseCore"}));
    }
    // No purchased request: nothing is finished unverified, the purchase stays in the store.
    {
        RecordingBilling billing(Accepting(), nullptr, outcomes.Success("default"),
                                 outcomes.Failure("default"), nullptr);
        billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
        billing.CompletePurchase("gems");
        // The store was asked and answered, but FinishPurchaseCore is absent because nothing could
        // verify the record.
        EXPECT_EQ(billing.calls, (std::vector<std::string>{"PrePurchaseCore", "PurchaseCore gems"}));
    }
    // No success callback: the failure reaches the default failure callback.
    {
        RecordingBilling billing(Accepting(), Verifying(), nullptr, outcomes.Failure("default"), nullptr);
        billing.Execute(std::make_shared<PurchaseContext>(
            PurchaseContext(Item("gems")).OnFailurePurchase(outcomes.Failure("own"))));
        billing.CompletePurchase("gems");
        // The purchase ends although its success could not be delivered; otherwise its kind would
        // stay blocked.
        EXPECT_FALSE(billing.CurrentPurchaseContext());
    }
    EXPECT_EQ(outcomes.seen,
              (std::vector<std::string>{
                  "default failure InvalidOperation(gems): PrePurchaseRequestDelegate was not set.",
                  "default failure InvalidOperation(gems): PurchasedRequestDelegate was not set.",
                  "default failure InvalidOperation(gems): SuccessPurchaseDelegate was not set.",
              }));
}

// Support is looked at before the first step, so the failure arrives inside Execute with the
// reason from the support check as its message.
TEST_F(BillingCoreTest, BillingNotSupportedFailsAtOnceAndLeavesThePurchaseKindIdle) {
    auto billing = MakeBilling();
    billing->support = {false, "store setup failed"};
    auto context = std::make_shared<PurchaseContext>(Item("gems"));
    billing->Execute(context);
    // Not even PrePurchaseCore ran, so the game's server is not asked about a purchase the store
    // cannot make.
    EXPECT_TRUE(billing->calls.empty());
    EXPECT_EQ(outcomes.seen,
              (std::vector<std::string>{"default failure BillingNotSupported(gems): store setup failed"}));
    EXPECT_TRUE(billing->CanExecute(context));
}

// A null context and a context without a product are the caller's errors: they are thrown, not
// sent to the failure callback, and neither becomes the current purchase.
TEST_F(BillingCoreTest, AnInvalidPurchaseContextIsRefusedWithoutChangingTheCore) {
    auto billing = MakeBilling();
    EXPECT_THROW(billing->Execute(std::shared_ptr<PurchaseContext>()), ArgumentNullException);
    EXPECT_THROW(billing->Execute(std::make_shared<PurchaseContext>(nullptr)), ArgumentException);
    EXPECT_FALSE(billing->CurrentPurchaseContext());
    EXPECT_TRUE(outcomes.seen.empty());
}

// The verifier rejects the receipt as out of date each time. With the default limit of 3 the
// record is offered a refresh with counts 1, 2 and 3; the fourth rejection makes no offer and ends
// the purchase as a failed refresh.
TEST_F(BillingCoreTest, AnOutOfDateReceiptIsOfferedThreeRefreshesPerPurchaseRecord) {
    int offered = 0;
    std::vector<int> countsSeen;
    auto outOfDate = [](const std::shared_ptr<PurchasedProduct>&, auto, auto fail) {
        fail(PurchaseError::FailedOnPurchasedRequest("gems", "old", PurchasedResponseKind::ReceiptOutOfDate));
    };
    auto billing =
        MakeBilling(outOfDate, [&](const std::shared_ptr<PurchasedProduct>& purchase, auto refresh, auto) {
            ++offered;
            // The count is raised before the callback is asked, so the first offer reads 1, not 0.
            countsSeen.push_back(purchase->RetryRefreshReceiptCount());
            refresh();
        });
    // A refresh then sends the record through verification again, which closes the loop that the
    // limit has to break.
    billing->resubmitOnRefresh = true;
    billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
    billing->CompletePurchase("gems");

    EXPECT_EQ(offered, 3);
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{
                                 "default failure IsFailedOnRefreshReceipt(gems): refresh receipt failed."}));
    EXPECT_FALSE(billing->CurrentPurchaseContext());

    // A new record of the same product starts counting afresh; the limit is a setting.
    Config::SetMaxRetryRefreshReceiptCount(1);
    // With the limit at 1 the new record gets one offer and then fails. Had the count of 3 been
    // kept per product, no offer would be made here.
    offered = 0;
    billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
    billing->CompletePurchase("gems");
    EXPECT_EQ(offered, 1);
}

// Covers the ways out of an out-of-date receipt other than a refresh: no callback gives "refresh
// receipt failed." and a cancel gives "refresh receipt canceled.". The third block shows that an
// invalid receipt skips the refresh step altogether.
TEST_F(BillingCoreTest, RefreshEndsAsFailedWithoutACallbackAndAsCanceledWhenCanceled) {
    auto outOfDate = [](const std::shared_ptr<PurchasedProduct>&, auto, auto fail) {
        fail(PurchaseError::FailedOnPurchasedRequest("gems", "old", PurchasedResponseKind::ReceiptOutOfDate));
    };
    {
        auto billing = MakeBilling(outOfDate, nullptr);
        billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
        billing->CompletePurchase("gems");
    }
    {
        // The cancel continuation is the callback's last argument; calling it ends the purchase at
        // once, without another verification.
        auto billing = MakeBilling(
            outOfDate, [](const std::shared_ptr<PurchasedProduct>&, auto, auto cancel) { cancel(); });
        billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
        billing->CompletePurchase("gems");
        // The record under verification is let go along with the purchase, so it cannot be
        // mistaken for that of a later one.
        EXPECT_FALSE(billing->CurrentPurchasedProduct());
    }
    // Other verification failures pass unchanged; an out-of-date kind on another failure
    // kind is not refreshed.
    {
        auto billing = MakeBilling(
            [](const std::shared_ptr<PurchasedProduct>&, auto, auto fail) {
                fail(PurchaseError::FailedOnPurchasedRequest("gems", "bad",
                                                             PurchasedResponseKind::InvalidReceipt));
            },
            [&](const std::shared_ptr<PurchasedProduct>&, auto, auto) {
                // Fails the test if the core asks for a refresh, since InvalidReceipt is not a
                // case that a newer receipt would settle.
                ADD_FAILURE() << "offered a refresh";
            });
        billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
        billing->CompletePurchase("gems");
    }
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{
                                 "default failure IsFailedOnRefreshReceipt(gems): refresh receipt failed.",
                                 "default failure IsFailedOnRefreshReceipt(gems): refresh receipt canceled.",
                                 "default failure FailedOnPurchasedRequest(gems): bad",
                             }));
}

// The start and fail continuations of one request share a single use: calling either spends both,
// and copies count as the same continuation. A late call is ignored with a warning and does not
// run the step again.
TEST_F(BillingCoreTest, AContinuationRunsOnceAndNotAfterItsPurchaseHasEnded) {
    // Copies kept outside the delegate keep the pair alive after it returns, so it does not count
    // as dropped and can be called later.
    std::function<void(const std::shared_ptr<PrePurchaseProduct>&)> start;
    std::function<void(const PurchaseError&)> fail;
    RecordingBilling billing(
        [&](const std::shared_ptr<PrePurchaseProduct>&, auto s, auto f) {
            start = s;
            fail = f;
        },
        Verifying(), outcomes.Success("default"), outcomes.Failure("default"), nullptr);
    auto product = std::make_shared<PrePurchaseProduct>();
    product->SetId("gems");

    billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
    // Ends the first purchase and spends its pair. The two calls below each add a warning and
    // nothing else.
    fail(PurchaseError::InvalidOperation("gems", "refused"));
    start(product);  // the pair is spent
    fail(PurchaseError::InvalidOperation("gems", "again"));
    EXPECT_EQ(billing.calls, (std::vector<std::string>{"PrePurchaseCore"}));

    // A later purchase runs; the old pair stays inert for it.
    billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
    // The second Execute has replaced both variables, so this is the second purchase's start.
    auto second = start;
    fail = nullptr;
    start = nullptr;
    // A copy of the same continuation: once second has run, calling this one must be ignored.
    auto stale = second;
    second(product);
    stale(product);
    EXPECT_EQ(billing.calls,
              (std::vector<std::string>{"PrePurchaseCore", "PrePurchaseCore", "PurchaseCore gems"}));
    billing.CompletePurchase("gems");
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"default failure InvalidOperation(gems): refused",
                                                       "default success gems gems 0"}));
    const auto warnings = Warnings();
    // Two warnings come from the first purchase's spent pair and one from the stale copy.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0],
              "PrePurchaseRequest continuation ignored: it was called already or its request has ended.");
}

// When the last copy of a request's continuations goes away uncalled, the core fails the context
// itself; otherwise its kind would stay blocked for good. The end is posted, so it is seen after a
// frame and not within the call that dropped them.
TEST_F(BillingCoreTest, AStepDroppedUncalledEndsItsContextOnTheMainThread) {
    // The game's server step throws its continuations away.
    RecordingBilling billing([](const std::shared_ptr<PrePurchaseProduct>&, auto, auto) {},
                             [](const std::shared_ptr<PurchasedProduct>&, auto, auto) {},
                             outcomes.Success("default"), outcomes.Failure("default"), nullptr);
    billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
    EXPECT_TRUE(billing.CurrentPurchaseContext());  // posted, not within the call
    Frame();
    EXPECT_FALSE(billing.CurrentPurchaseContext());

    // Execute now leaves the pre-purchase step out, and the test sets it off by hand through
    // HandleExecutePurchase. That covers the same drop when the step starts after Execute has
    // returned.
    billing.autoPrePurchase = false;
    billing.Execute(std::make_shared<PurchaseContext>(Item("coins")));
    billing.HandleExecutePurchase(billing.CurrentPurchaseContext(), std::nullopt);
    Frame();  // the pre-purchase step was dropped again; the purchase kind is free
    EXPECT_FALSE(billing.CurrentPurchaseContext());

    // A dropped purchased request ends the purchase too; the store still holds it.
    auto context =
        std::make_shared<PurchaseContext>(PurchaseContext(Item("gold")).OnPrePurchaseRequest(Accepting()));
    billing.autoPrePurchase = true;
    billing.Execute(context);
    // The context's own pre-purchase request accepts, so this purchase gets past the dropping
    // default and reaches the store. What is dropped this time is the purchased request.
    billing.CompletePurchase("gold");
    Frame();
    EXPECT_FALSE(billing.CurrentPurchaseContext());

    // A dropped query request ends the query.
    std::vector<std::string> queries;
    // A query gets the same treatment, but its error names no product, so the text has no id in
    // brackets.
    billing.Execute(
        std::make_shared<QueryContext>(QueryRequestDelegate([](auto, auto) {}), nullptr,
                                       [&](const QueryError& e) { queries.push_back(e.ToString()); }));
    Frame();
    EXPECT_FALSE(billing.CurrentQueryContext());

    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{
                                 "default failure InvalidOperation(gems): PrePurchaseRequest continuation "
                                 "was dropped without being called.",
                                 "default failure InvalidOperation(coins): PrePurchaseRequest continuation "
                                 "was dropped without being called.",
                                 "default failure InvalidOperation(gold): PurchasedRequest continuation was "
                                 "dropped without being called.",
                             }));
    EXPECT_EQ(queries, (std::vector<std::string>{
                           "InvalidOperation: QueryRequest continuation was dropped without being called."}));
    // Verification gave no answer, so the purchase must not be finished in the store.
    EXPECT_FALSE(std::count(billing.calls.begin(), billing.calls.end(), "FinishPurchaseCore gold"));
}

// A continuation is tied to the purchase it was made for, not to whichever is current. The first
// purchase's start is therefore ignored while the second one waits, and dropping it later fails
// nothing.
TEST_F(BillingCoreTest, AStepOfAnEndedPurchaseNeitherRunsNorFailsTheNextOne) {
    std::function<void(const std::shared_ptr<PrePurchaseProduct>&)> start;
    std::function<void(const PurchaseError&)> fail;
    RecordingBilling billing(
        [&](const std::shared_ptr<PrePurchaseProduct>&, auto s, auto f) {
            // Keeps the first purchase's start, while fail is overwritten by each purchase.
            // Holding the second purchase's fail keeps its pair alive, so that purchase is not
            // ended as dropped when the frame runs.
            if (!start) start = s;
            fail = f;
        },
        Verifying(), outcomes.Success("default"), outcomes.Failure("default"), nullptr);
    billing.Execute(std::make_shared<PurchaseContext>(Item("gems")));
    auto late = start;
    // The store ends the purchase while the game's pre-purchase step is still open, which leaves
    // late without a request to answer.
    billing.HandleFailurePurchase(PurchaseError::Cancelled("gems", "by store"));
    billing.Execute(std::make_shared<PurchaseContext>(Item("coins")));
    // The first purchase's pair, called for the first time, must not start the second.
    late(billing.lastPrePurchase ? billing.lastPrePurchase : std::make_shared<PrePurchaseProduct>());
    // There is no PurchaseCore entry: the late start did not send the second purchase to the
    // store.
    EXPECT_EQ(billing.calls, (std::vector<std::string>{"PrePurchaseCore", "PrePurchaseCore"}));
    late = nullptr;
    start = nullptr;  // now dropped: its purchase had ended, so nothing fails
    Frame();
    EXPECT_TRUE(billing.CurrentPurchaseContext());  // the new purchase is untouched
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"default failure Cancelled(gems): by store"}));
    // One warning, for the late call. Dropping the pair of an ended purchase adds none.
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{
            "PrePurchaseRequest continuation ignored: it was called already or its request has ended."}));
}

// With no purchase current, a success that has a record is looked up again with the store and then
// given to the default callback. One without a record has nothing to look up and is dropped with a
// warning.
TEST_F(BillingCoreTest, ASuccessOutsideAPurchaseIsReQueriedOrDropped) {
    auto billing = MakeBilling();
    billing->HandleSuccessPurchase(RecordingBilling::Record("gems", "t-1"), PurchaseSuccessTypes::Normal);
    billing->HandleSuccessPurchase(nullptr, PurchaseSuccessTypes::NoPurchases);
    // With no purchase current a record that names no purchase cannot be taken for another.
    billing->HandleSuccessPurchase(std::make_shared<PurchasedProduct>("gold", true),
                                   PurchaseSuccessTypes::Normal);
    EXPECT_EQ(billing->calls, (std::vector<std::string>{"ReQuery gems", "ReQuery gold"}));
    EXPECT_EQ(outcomes.seen,
              (std::vector<std::string>{"default success gems gems 0", "default success gold gold 0"}));
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "A purchase success without a purchase and without a current purchase was dropped."}));
    // Calls the re-query's continuation a second time; the count below stays at 2 because it was
    // used when the re-query was answered.
    billing->lastReQuery(nullptr, nullptr, PurchaseSuccessTypes::Normal);  // spent
    EXPECT_EQ(outcomes.seen.size(), 2u);

    // A resumed purchase is verified with the default request and reported after a re-query.
    billing->CompletePurchase("coins");
    // No Execute came before this, so the default verifier and the default success callback serve
    // the record.
    EXPECT_EQ(outcomes.seen.back(), "default success coins coins 0");
}

// A purchase is being made (its own success and failure callbacks say "own") while the
// store answers for other purchases: resumed ones, or an earlier purchase of the same
// product. Each outcome reaches the purchase it names, and the current purchase ends only
// with its own answer and its own finish.
TEST_F(BillingCoreTest, StoreOutcomesGoToThePurchaseTheyBelongTo) {
    using Billing = RecordingBilling;
    using Record = std::shared_ptr<PurchasedProduct>;
    const auto normal = PurchaseSuccessTypes::Normal;
    struct Case {
        const char* name;
        // The current purchase's own record, as the store answers its purchase flow.
        Record own;
        // What the store says while the current purchase waits for it.
        std::function<void(Billing&, const Record& own)> others;
        // What the callbacks saw before the current purchase's own finish. An empty list means the
        // success was dropped, and the loop then checks for the warning as well.
        std::vector<std::string> expected;
        // Whether `others` gave the current purchase's own answer already.
        bool answered = false;
    };
    // The arguments are product id, purchase token and order id. The tokens and order ids tell two
    // purchases of "gems" apart.
    const Record named = Billing::Record("gems", "t-own", "GPA.own");
    const Case cases[] = {
        {"a resumed purchase's finish before the store answered",
         named,
         [&](Billing& b, const Record&) {
             b.HandleSuccessPurchase(Billing::Record("coins", "t-coins"), normal);
         },
         {"default success coins coins 0"}},
        {"an earlier purchase of the same product finished before the store answered",
         named,
         [&](Billing& b, const Record&) {
             // The store has not answered yet, so the core has no token to compare with. An equal
             // product id is not enough to make this the current purchase's success.
             b.HandleSuccessPurchase(Billing::Record("gems", "t-old"), normal);
         },
         {"default success gems gems 0"}},
        {"a finish of another token after the store answered",
         named,
         [&](Billing& b, const Record& own) {
             b.HandlePurchasedRequest(own);
             // The order id equals that of the current purchase but the token differs, so a
             // differing token outweighs a matching order id.
             b.HandleSuccessPurchase(Billing::Record("gems", "t-old", "GPA.own"), normal);
         },
         {"verify gems", "default success gems gems 0"},
         true},
        {"a finish of another order, both without a token",
         Billing::Record("gems", "", "GPA.own"),
         [&](Billing& b, const Record& own) {
             b.HandlePurchasedRequest(own);
             // Neither record has a token, so the order ids decide: "GPA.old" is not "GPA.own",
             // and the success goes to the default callback.
             b.HandleSuccessPurchase(Billing::Record("gems", "", "GPA.old"), normal);
         },
         {"verify gems", "default success gems gems 0"},
         true},
        {"a success that names no purchase, while a purchase waits for the store",
         named,
         [&](Billing& b, const Record&) {
             b.HandleSuccessPurchase(std::make_shared<PurchasedProduct>("gems", true), normal);
         },
         {}},
        {"a resumed purchase of the same product",
         named,
         [&](Billing& b, const Record&) {
             // Resumed purchases come in by their own entry, so that verifying one does not make
             // it the record of the purchase being made.
             b.HandleResumedPurchasedRequest(Billing::Record("gems", "t-old"));
             b.HandleSuccessPurchase(Billing::Record("gems", "t-old"), normal);
         },
         {"verify gems", "default success gems gems 0"}},
        {"a resumed purchase whose verification fails",
         named,
         [&](Billing& b, const Record&) {
             // The verifier rejects this token. The failure goes to the default callback, since
             // the current purchase's own one would report a failure it did not have.
             b.HandleResumedPurchasedRequest(Billing::Record("coins", "t-bad"));
         },
         {"verify coins", "default failure FailedOnPurchasedRequest(coins): invalid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.seen.clear();
        RecordingBilling billing(
            Accepting(),
            [this](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto fail) {
                outcomes.seen.push_back("verify " + purchase->Id().value_or(""));
                if (purchase->PurchaseToken() == "t-bad") {
                    fail(PurchaseError::FailedOnPurchasedRequest(purchase->Id(), "invalid"));
                    return;
                }
                finish(purchase);
            },
            outcomes.Success("default"), outcomes.Failure("default"), nullptr);
        // Keeps a verified record from being reported as a success straight away. The test sends
        // each success by hand and so decides which one comes first.
        billing.autoFinish = false;
        auto context = std::make_shared<PurchaseContext>(PurchaseContext(Item("gems"))
                                                             .OnSuccessPurchase(outcomes.Success("own"))
                                                             .OnFailurePurchase(outcomes.Failure("own")));
        billing.Execute(context);
        c.others(billing, c.own);
        EXPECT_EQ(outcomes.seen, c.expected);
        if (c.expected.empty()) {
            EXPECT_EQ(
                Warnings().back(),
                "A purchase success that names no purchase (neither order id nor token) was dropped: gems");
        }
        // Compares the pointer, so another context in its place would fail too. It is an ASSERT
        // because the steps below make no sense without the waiting purchase.
        ASSERT_EQ(billing.CurrentPurchaseContext(), context) << "the current purchase goes on";

        // Its own answer and its own finish end it.
        outcomes.seen.clear();
        // In the answered cases the record has been through verification already, so sending it
        // again would verify it twice.
        if (!c.answered) billing.HandlePurchasedRequest(c.own);
        billing.HandleSuccessPurchase(c.own, normal);
        ASSERT_FALSE(outcomes.seen.empty());
        // Looks at the last text because the cases not answered before have a "verify gems" in
        // front of it.
        EXPECT_EQ(outcomes.seen.back(), "own success gems gems 0");
        EXPECT_FALSE(billing.CurrentPurchaseContext());
    }
}

// The context decides how ids are obtained: a plain request gives one list, an items request gives
// two. The log puts a bar between them, so {"a"} and {"s"} become "Query a | s".
TEST_F(BillingCoreTest, QueriesChooseTheirRequestAndReportTheirOutcome) {
    auto billing = MakeBilling();
    std::vector<std::string> seen;
    auto success = [&](const ProductList& products) {
        seen.push_back("success " + std::to_string(products.size()));
    };
    auto failure = [&](const QueryError& error) { seen.push_back("failure " + error.ToString()); };

    // With neither request set the query fails inside Execute and frees its kind, so the next
    // query can follow directly.
    billing->Execute(std::make_shared<QueryContext>(QueryContext().OnSuccess(success).OnFailure(failure)));
    billing->Execute(std::make_shared<QueryContext>(QueryRequestDelegate([](auto start, auto) {
                                                        start(ProductIdList{"a", "b"});
                                                    }),
                                                    success, failure));
    billing->HandleSuccessQuery({Item("a"), Item("b")});
    billing->Execute(std::make_shared<QueryContext>(
        QueryItemsRequestDelegate([](auto start, auto) { start(ProductIdList{"a"}, ProductIdList{"s"}); }),
        success, failure));
    // The query before this one has had no answer. Execute takes the new one all the same, so a
    // caller that must not replace a running query has to ask CanExecute first.
    billing->Execute(std::make_shared<QueryContext>(
        QueryRequestDelegate([](auto, auto fail) { fail(QueryError::FailedOnQueryRequest("server")); }),
        success, failure));

    // The first and last queries are missing because they failed before there were ids to ask the
    // store for.
    EXPECT_EQ(billing->calls, (std::vector<std::string>{"Query a b |", "Query a | s"}));
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "failure InvalidOperation: QueryRequestDelegate and QueryItemsRequestDelegate was not set.",
                  "success 2", "failure FailedOnQueryRequest: server"}));

    // Outcomes with nowhere to go are logged.
    billing->HandleSuccessQuery({});
    billing->Execute(
        std::make_shared<QueryContext>(QueryRequestDelegate([](auto, auto) {}), nullptr, nullptr));
    // The dropped request's end is still waiting for a frame, so this failure finds the query
    // current. It has no failure callback, and the warning carries the error text instead.
    billing->HandleFailureQuery(QueryError::FailedOnPlatformRequest("down"));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "SuccessQueryDelegate was not set.",
                              "FailureQueryDelegate was not set. Error:\nFailedOnPlatformRequest: down"}));
}

// Covers both delivery with callbacks and the warnings that replace it without them. A restore
// also has a finish step, which the game sets off through the continuation it is given.
TEST_F(BillingCoreTest, RestoreAndResumeOutcomesReachTheirContext) {
    auto billing = MakeBilling();
    std::vector<std::string> seen;
    auto purchases = PurchasedProductList{std::make_shared<PurchasedProduct>("a", true)};

    billing->Execute(std::make_shared<ResumeContext>(
        ResumeContext(
            [&](const PurchasedProductList& p) { seen.push_back("resumed " + std::to_string(p.size())); },
            nullptr)
            .OnGetResumedPlatformProducts([&](const PurchasedProductList& p) {
                seen.push_back("platform " + std::to_string(p.size()));
            })));
    // The platform callback gets the second argument, and null reaches it as an empty list. It
    // runs before the success callback, hence "platform 0" ahead of "resumed 1".
    billing->HandleSuccessResume(purchases, nullptr);

    std::function<void(const PurchasedProductList&)> finish;
    billing->Execute(std::make_shared<RestoreContext>(
        [&](const PurchasedProductList& p, auto f) {
            seen.push_back("restored " + std::to_string(p.size()));
            // Kept past the callback so that the test can call it twice: the first call gives
            // "FinishRestored 1", the second just a warning.
            finish = f;
        },
        nullptr));
    billing->HandleSuccessRestore(purchases);
    finish(purchases);
    finish(purchases);  // once only

    billing->Execute(std::make_shared<ResumeContext>());
    billing->HandleFailureResume(ResumeError::FailedOnPlatformRequest("x"));
    // The failure above has ended the resume, so this success finds no context and is logged
    // instead of delivered.
    billing->HandleSuccessResume({}, nullptr);
    billing->Execute(std::make_shared<RestoreContext>());
    billing->HandleSuccessRestore({});

    EXPECT_EQ(seen, (std::vector<std::string>{"platform 0", "resumed 1", "restored 1"}));
    EXPECT_EQ(billing->calls,
              (std::vector<std::string>{"Resume", "Restore", "FinishRestored 1", "Resume", "Restore"}));
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "FinishRestore continuation ignored: it was called already or its request has ended.",
                  "FailureResumeDelegate was not set. Error:\nPallex.Billing.ResumeError",
                  "CurrentResumeContext was not set.", "SuccessRestoreDelegate was not set."}));
}

// EndContexts fails the current contexts and the waiting ones passed in, and leaves every kind
// free. Current ones come first: the texts run query, resume, then waiting query, resume and
// restore. No restore can be current here, as a resume is.
TEST_F(BillingCoreTest, EndingContextsFailsCurrentAndWaitingOnesOfEveryKind) {
    auto billing = MakeBilling();
    billing->autoPrePurchase = false;
    std::vector<std::string> seen;
    // Makes a new context per call, because the current query and the waiting one must be two
    // objects that each report once.
    auto query = [&] {
        return std::make_shared<QueryContext>(QueryRequestDelegate([](auto, auto) {}), nullptr,
                                              [&](const QueryError& e) { seen.push_back(e.ToString()); });
    };
    auto resume = [&] {
        return std::make_shared<ResumeContext>(
            nullptr, [&](const ResumeError& e) { seen.push_back("resume " + e.Message().value_or("")); });
    };
    billing->Execute(query());
    billing->Execute(std::make_shared<PurchaseContext>(Item("gems")));
    billing->Execute(resume());
    // The lists are the waiting contexts by kind; the last argument becomes the message of each
    // error.
    billing->EndContexts(
        {query()},
        {std::make_shared<PurchaseContext>(
            PurchaseContext(Item("coins")).OnFailurePurchase(outcomes.Failure("own")))},
        {resume()},
        {std::make_shared<RestoreContext>(
            nullptr, [&](const RestoreError& e) { seen.push_back("restore " + e.Message().value_or("")); })},
        "replaced");
    EXPECT_EQ(seen, (std::vector<std::string>{"FailedOnPlatformRequest: replaced", "resume replaced",
                                              "FailedOnPlatformRequest: replaced", "resume replaced",
                                              "restore replaced"}));
    // Purchases are failed as BillingNotSupported, not as a platform request failure like the
    // queries. The current one has no failure callback and uses the default; the waiting one uses
    // its own.
    EXPECT_EQ(outcomes.seen, (std::vector<std::string>{"default failure BillingNotSupported(gems): replaced",
                                                       "own failure BillingNotSupported(coins): replaced"}));
    EXPECT_FALSE(billing->CurrentQueryContext());
    EXPECT_FALSE(billing->CurrentPurchaseContext());
    EXPECT_FALSE(billing->CurrentResumeContext());
    EXPECT_FALSE(billing->CurrentRestoreContext());
}

}  // namespace
}  // namespace Pallex::Billing
