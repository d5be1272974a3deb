/*
 * Drives the billing service end to end over the development store. A purchase passes through the
 * validate and verify callbacks registered by the fixture, each of which answers by a dispatcher
 * post, and then ends in a success or failure callback. These callbacks append a line to one
 * shared list, so a test compares the whole run in order. Nothing queued moves until a test runs
 * frames. Injected errors are set after a service reset, which clears them, and before the service
 * is initialised.
 */
#include "framework/billing/BillingEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/billing/BillingService.h"
#include "tests/framework/billing/BillingFixture.h"

namespace Pallex::Billing {
namespace {

// The editor store behind the service, with the game's steps played by the test: the
// server accepts every purchase and verifies every receipt on the next frame, as a
// server answer comes later than the request.
class EditorTest : public testing::BillingTest {
protected:
    // The callbacks capture the test object, so the service must let go of them before the test
    // ends; the fixture's TearDown resets it for that. The last argument, the receipt refresh
    // handler, stays null because no test here refreshes a receipt.
    void Initialize() {
        BillingService::Instance().Initialize(
            [this](const std::shared_ptr<PrePurchaseProduct>& product, auto start, auto) {
                steps.push_back("validate " + product->Id().value_or(""));
                // The lambda copies the product and the continuation, since it runs in a later
                // frame when this callback's parameters are gone.
                MainThreadDispatcher::Post([product, start] { start(product); });
            },
            [this](const std::shared_ptr<PurchasedProduct>& purchase, auto finish, auto) {
                // The suffixes make the record's content visible in the journal: " editor" for the
                // development flag, " with data" as soon as one of receipt, order id or purchase
                // token is set. An expected line such as "verify gems editor" therefore also
                // proves that the store invented none of the three.
                steps.push_back(
                    "verify " + purchase->Id().value_or("") + (purchase->IsEngineEditor() ? " editor" : "") +
                    (purchase->Receipt() || purchase->OrderId() || purchase->PurchaseToken() ? " with data"
                                                                                             : ""));
                MainThreadDispatcher::Post([purchase, finish] { finish(purchase); });
            },
            [this](const std::shared_ptr<Product>& product, const std::shared_ptr<PurchasedProduct>& purchase,
                   PurchaseSuccessTypes type) {
                // A missing pointer prints as "null" and a missing id as empty text, so the two
                // can be told apart. "success gems gems 0" means that both records arrived and
                // that the type has the integer value 0.
                steps.push_back("success " + (product ? product->Id().value_or("") : "null") + " " +
                                (purchase ? purchase->Id().value_or("") : "null") + " " +
                                std::to_string(static_cast<int>(type)));
            },
            [this](const PurchaseError& error) { steps.push_back("failure " + error.ToString()); }, nullptr);
    }
    // The context is a temporary that is gone when the statement ends; Execute has queued the
    // purchase by then and later frames run it.
    void Buy(const std::string& id) { PurchaseContext(std::make_shared<Product>(id)).Execute(); }

    // One list for all purchases of a test, so steps of two purchases that overlapped would show
    // up interleaved.
    std::vector<std::string> steps;
};

// Both purchases are queued before the first frame, yet "validate coins" must come after "success
// gems": the second one waits until the first has ended.
TEST_F(EditorTest, APurchaseRunsEndToEndThroughTheGamesSteps) {
    Initialize();
    Buy("gems");
    Buy("coins");
    // Each purchase needs several frames, because both the validate and the verify answer arrive
    // by a post. Eight cover the two purchases.
    Frame(8);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"validate gems", "verify gems editor", "success gems gems 0",
                                        "validate coins", "verify coins editor", "success coins coins 0"}));
    EXPECT_TRUE(BillingService::Instance().IsBillingSupported());
    EXPECT_TRUE(Logged(LogLevel::Warn,
                       "No store is used: the development store completes every purchase without payment."));
}

TEST_F(EditorTest, QueriesInventProductsAndAnswerAfterTheCall) {
    Initialize();
    std::vector<ProductList> answers;
    // This delegate form hands over two id lists, while the QueryRequestDelegate used further down
    // hands over one.
    QueryContext(
        QueryItemsRequestDelegate(
            [](auto start, auto) { start(ProductIdList{"gems"}, ProductIdList{"pass"}); }),
        [&](const ProductList& products) { answers.push_back(products); }, nullptr)
        .Execute();
    Frame();  // started; the answer is posted
    EXPECT_TRUE(answers.empty());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 2u);
    // Products come back in request order, the first list before the second.
    const char* ids[] = {"gems", "pass"};
    for (int i = 0; i < 2; ++i) {
        const Product& product = *answers[0][i];
        EXPECT_EQ(product.Id(), ids[i]);
        EXPECT_EQ(product.Title(), std::string("Title:") + ids[i]);
        // "pass" was asked for through the second list and still comes back as "inapp": the
        // development store gives both lists the same type.
        EXPECT_EQ(product.Type(), "inapp");
        EXPECT_EQ(product.Description(), "DescriptionDescriptionDescriptionDescriptionDescription");
        EXPECT_EQ(product.Price(), "10500");
        // The formatted price carries the yen sign U+00A5, while the currency symbol checked below
        // is the full-width U+FFE5. They are different characters, so one can't be searched for in
        // the other.
        EXPECT_EQ(product.FormattedPrice(), "\u00A510,500");
        EXPECT_EQ(product.CurrencyCode(), "JPY");
        EXPECT_EQ(product.CurrencySymbol(), "\uFFE5");
    }

    // Nothing asked: answered within the call.
    bool answeredWithin = false;
    QueryContext(
        QueryRequestDelegate([&](auto start, auto) {
            // The first query left one answer. A size of 2 right after this call shows that the
            // success callback ran before start returned, without a post.
            start(ProductIdList{});
            answeredWithin = answers.size() == 2;
        }),
        [&](const ProductList& products) { answers.push_back(products); }, nullptr)
        .Execute();
    Frame();
    EXPECT_TRUE(answeredWithin);
    EXPECT_TRUE(answers[1].empty());
}

TEST_F(EditorTest, ARestoreAnswersThreeInventedPurchases) {
    Initialize();
    std::vector<std::string> restored;
    RestoreContext(
        [&](const PurchasedProductList& products, auto finish) {
            for (const auto& p : products) restored.push_back(*p->Id() + (p->IsEngineEditor() ? "e" : ""));
            // Handing the list back is the game's part in ending the restore.
            finish(products);
        },
        nullptr)
        .Execute();
    Frame(2);
    EXPECT_EQ(restored, (std::vector<std::string>{"0e", "1e", "2e"}));
}

TEST_F(EditorTest, ResumesFindNothingAndEndTheirContext) {
    Initialize();
    std::vector<std::string> seen;
    // This form answers within the call: the check below the block passes before a single frame
    // has run.
    BillingService::Instance().Resume([&](const PurchasedProductList& products, auto resumeExecute) {
        seen.push_back("convenience " + std::to_string(products.size()));
        resumeExecute(products);
        resumeExecute(products);  // once only, and nothing to do
    });
    EXPECT_EQ(seen, std::vector<std::string>{"convenience 0"});

    ResumeContext(
        [&](const PurchasedProductList& p) { seen.push_back("context " + std::to_string(p.size())); },
        nullptr)
        .Execute();
    // Resume and restore contexts wait for one another, so this callback can run only if the
    // resume context before it has ended, even with nothing found.
    RestoreContext([&](const PurchasedProductList&, auto) { seen.push_back("restore after resume"); },
                   nullptr)
        .Execute();
    Frame(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"convenience 0", "context 0", "restore after resume"}));
    // An empty resume calls none of the game's steps, neither verify nor success.
    EXPECT_TRUE(steps.empty());
}

TEST_F(EditorTest, InjectedFailuresFailTheStepTheirKindNames) {
    struct Case {
        const char* name;
        PurchaseError error;
        bool supported;
        std::vector<std::string> expected;
    };
    // The id in each expected text tells where the error was made. A closed store reports the
    // bought product, "gems", with the injected message, while the purchase and finish steps pass
    // on the injected error with its own "x". The finish kind prints as FailedOnPlatformConsume.
    // Cancelled belongs to no step, so that purchase succeeds.
    const Case cases[] = {
        {"not supported",
         PurchaseError::BillingNotSupported("x", "closed"),
         false,
         {"failure BillingNotSupported(gems): closed"}},
        {"store purchase",
         PurchaseError::FailedOnPlatformPurchase("x", "card"),
         true,
         {"validate gems", "failure FailedOnPlatformPurchase(x): card"}},
        {"finish",
         PurchaseError::FailedOnPlatformFinishPurchase("x", "consume"),
         true,
         {"validate gems", "verify gems editor", "failure FailedOnPlatformConsume(x): consume"}},
        {"kind without a step",
         PurchaseError::Cancelled("x", "-"),
         true,
         {"validate gems", "verify gems editor", "success gems gems 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own back-end, and the reset must come before the injection because
        // it would clear it.
        BillingService::ResetForTests();
        steps.clear();
        BillingEditor::SetStubPurchaseError(c.error);
        Initialize();
        EXPECT_EQ(BillingService::Instance().IsBillingSupported(), c.supported);
        Buy("gems");
        Frame(5);
        EXPECT_EQ(steps, c.expected);
    }

    // A purchase finished outside a purchase context fails on its re-query.
    BillingService::ResetForTests();
    steps.clear();
    BillingEditor::SetStubPurchaseError(PurchaseError::FailedOnReQuery("x", "lost"));
    Initialize();
    // The cast holds because the fixture runs as LinuxEditor, for which the service builds a
    // BillingEditor.
    auto& editor = static_cast<BillingEditor&>(*BillingService::Instance().BackEnd());
    editor.ResumeExecute({std::make_shared<PurchasedProduct>("old", true)});
    Frame(2);
    // No validate line appears: a resumed purchase enters at the verify step. The text spells the
    // kind "FailedOnRequery", unlike the factory method's name.
    EXPECT_EQ(steps, (std::vector<std::string>{"verify old editor", "failure FailedOnRequery(x): lost"}));

    // Without the injection the resumed purchase is reported after an invented re-query.
    BillingService::ResetForTests();
    steps.clear();
    Initialize();
    static_cast<BillingEditor&>(*BillingService::Instance().BackEnd())
        .ResumeExecute({std::make_shared<PurchasedProduct>("old", true)});
    Frame(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"verify old editor", "success old old 0"}));
}

// The query asks for a valid id and has no success callback; the injected error arrives through
// the failure callback within one frame.
TEST_F(EditorTest, AnInjectedQueryFailureAnswersEveryQuery) {
    BillingEditor::SetStubQueryError(QueryError::FailedOnPlatformRequest("offline"));
    Initialize();
    std::vector<std::string> seen;
    QueryContext(QueryRequestDelegate([](auto start, auto) { start(ProductIdList{"gems"}); }), nullptr,
                 [&](const QueryError& e) { seen.push_back(e.ToString()); })
        .Execute();
    Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"FailedOnPlatformRequest: offline"});
    BillingService::ResetForTests();  // the service's reset clears injections
    EXPECT_FALSE(BillingEditor::StubQueryError());
}

TEST_F(EditorTest, AReleaseDesktopBuildKeepsTheStoreClosed) {
    // Platform and build flag are set before Initialize, where the back-end is chosen, and replace
    // the editor platform given by the fixture.
    host::Application::SetPlatform(host::RuntimePlatform::LinuxPlayer);
    SetDebugBuildForTests(false);
    Initialize();
    std::vector<std::string> seen;
    Buy("gems");
    QueryContext(QueryRequestDelegate([](auto start, auto) { start(ProductIdList{"gems"}); }), nullptr,
                 [&](const QueryError& e) { seen.push_back(e.ToString()); })
        .Execute();
    RestoreContext(nullptr, [&](const RestoreError& e) {
        seen.push_back("restore " + e.Message().value_or(""));
    }).Execute();
    BillingService::Instance().Resume(
        [&](const PurchasedProductList& p, auto) { seen.push_back("resume " + std::to_string(p.size())); });
    Frame(3);
    // The purchase fails before the validate step, so the game is not asked about a product that
    // can't be bought.
    EXPECT_EQ(steps, std::vector<std::string>{
                         "failure BillingNotSupported(gems): No store is available on this platform."});
    // The resume is called last but listed first, because it answers with an empty list within the
    // call. Query and restore are queued and fail in the frames that follow.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "resume 0", "FailedOnPlatformRequest: No store is available on this platform.",
                        "restore No store is available on this platform."}));
    EXPECT_FALSE(BillingService::Instance().IsBillingSupported());
}

}  // namespace
}  // namespace Pallex::Billing
