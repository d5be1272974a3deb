// A paid purchase from its entry point to its outcome, with the server's validation and
// verification answers set through the local server's controls.
#include "tests/game/shop/PurchaseFixture.h"

namespace shoptest {
namespace {

// Runs paid purchases through BillingManager and checks how each one ends: the dialog shown, the
// calls made to the store, what the store still owns, the purchase events and the tile's
// completion count. A test scripts the server's or the store's answer, starts the purchase with
// Buy, then waits for a dialog or for Idle before it reads the results. The script has to be in
// place before Buy, because the flow begins asking as soon as it starts. Tests that loop over
// cases share one fixture, so each round must end with billing idle and no dialog left open.
constexpr const char* kValidate = "/payment_shop/validate";
constexpr const char* kVerify = "/payment_shop/verify_receipt";

class PurchaseFlowTest : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        InitBilling();
        // This is the pack whose purchase event reads "coin_100" in the tests below.
        product = ShopProduct(1);
    }

    // Starts a purchase as the paid tile does: overlay on, then the flow.
    void Buy(const std::shared_ptr<Wamelo::PayProductData>& p) {
        // The flow is expected to switch the overlay off when it ends. Without switching it on
        // here, the later OverlayOn checks would pass without proving anything.
        Wamelo::LoadingScreen::Instance()->SwitchScreen(true, true);
        // A counter rather than a flag, so a completion that runs twice is told apart from one
        // that runs once.
        BillingManager::PurchaseContext(p, [this] { ++completions; });
        // Without this step Idle() could still be true from before the purchase, and a wait on it
        // would return at once.
        Settle(1);  // the service makes it current
    }
    // The purchase is over when the billing core holds no current purchase.
    static bool Idle() {
        // A missing back end counts as not idle, so waiting on this fails rather than passes when
        // billing was never set up.
        auto* backEnd = Billing::BillingService::Instance().BackEnd();
        return backEnd && !backEnd->CurrentPurchaseContext();
    }

    std::shared_ptr<Wamelo::PayProductData> product;
    int completions = 0;
};

TEST_F(PurchaseFlowTest, APurchaseIsValidatedBoughtVerifiedConsumedAndAnnounced) {
    Buy(product);
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), BillingManager::_msgBuy);
    EXPECT_EQ(TextOf(dialog), "コイン100の購入が完了しました。");
    EXPECT_EQ(StoreCalls("purchase"), 1);
    EXPECT_EQ(StoreCalls("consume"), 1);
    EXPECT_TRUE(Store::Owned().empty());
    EXPECT_EQ(PurchaseEvents(), std::vector<std::string>{"coin_100"});
    EXPECT_EQ(completions, 0) << "the tile's action waits for the player's OK";

    dialog->OnClickOK();
    // Both conditions are waited for together, so the overlay and idle checks below don't read a
    // purchase that is still winding down.
    EXPECT_TRUE(Until([&] { return completions == 1 && !BillingManager::CurrentPayProductData(); }));
    EXPECT_FALSE(OverlayOn());
    EXPECT_TRUE(Idle());
}

TEST_F(PurchaseFlowTest, ValidationAnswersEndThePurchaseWithTheirOwnText) {
    struct Case {
        int code;
        std::optional<std::string> text;  // none: no dialog of the flow
    };
    // The expected text is the message with "ErrorCode: " and the number joined straight on: code
    // 2 gives "Out of stock" + "ErrorCode: 2". Code 9 has no text of its own and is expected to
    // show up in the log alone.
    const Case cases[] = {
        {2, "Out of stockErrorCode: 2"},
        {4, "Non existent productErrorCode: 4"},
        {5, "Possession LimitErrorCode: 5"},
        {9, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Queued before Buy so that this purchase's validation takes it. The purchase after the
        // loop queues nothing and gets the server's ordinary answer.
        Control().QueueResultCode(kValidate, c.code);
        Buy(product);
        ASSERT_TRUE(Until([] { return Idle() && !OverlayOn(); }));
        Settle();
        if (c.text) {
            auto dialog = WaitDialog();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(TitleOf(dialog), BillingManager::_msgBuyError);
            EXPECT_EQ(TextOf(dialog), *c.text);
            dialog->OnClickOK();
            Settle();
        } else {
            EXPECT_FALSE(Top());
            EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "IsInvalidOperation"));
        }
        // A refused validation must stop the flow before the store is asked, so the count is still
        // 0 in each round.
        EXPECT_EQ(StoreCalls("purchase"), 0);
    }
    // The purchase kind is free again: the next purchase goes through.
    Buy(product);
    ASSERT_TRUE(WaitDialog());
    // The refused rounds added no store call, so this 1 belongs to the last purchase. Its dialog
    // is never confirmed, which is why completions stays 0.
    EXPECT_EQ(StoreCalls("purchase"), 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(PurchaseFlowTest, AnHttpErrorOfTheValidationLeavesTheHubsDialogAndEndsThePurchase) {
    // Here the HTTP status itself is the failure, unlike the queued result codes, which arrive
    // inside an ordinary answer.
    Control().QueueAnswer(kValidate, 500, R"({"code":500,"message":"boom"})");
    Buy(product);
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    // A title other than the flow's error title shows that the dialog comes from elsewhere;
    // confirming it is expected to lead to one title load.
    EXPECT_NE(TitleOf(dialog), BillingManager::_msgBuyError);
    dialog->OnClickOK();
    ASSERT_TRUE(Until([] { return Idle() && !OverlayOn(); }));
    Settle();
    EXPECT_FALSE(Top()) << "the flow adds no dialog of its own";
    EXPECT_EQ(TitleLoads(), 1);
    EXPECT_EQ(StoreCalls("purchase"), 0);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "IsInvalidOperation"));
}

TEST_F(PurchaseFlowTest, VerificationAnswersOtherThanOneKeepOrFinishThePurchaseAsTheyShould) {
    struct Case {
        int code;
        bool consumed;
        int title;
        std::string text;
    };
    // Codes 2 and 3 leave the purchase in the store, while 4 consumes it although it ends in an
    // error dialog. Code 9 gets the on-hold message under the ordinary purchase title, with no
    // code appended.
    const Case cases[] = {
        {2, false, BillingManager::_msgBuyError, "Invalid receiptErrorCode: 2"},
        {3, false, BillingManager::_msgBuyError, "Platform ErrorErrorCode: 3"},
        {4, true, BillingManager::_msgBuyError, "Already boughtErrorCode: 4"},
        {9, false, BillingManager::_msgBuy, Wamelo::WameloMasterData::GetMessage(BillingManager::_msgOnhold)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Control().QueueResultCode(kVerify, c.code);
        Buy(product);
        ASSERT_TRUE(Until([] { return Idle(); }));
        Settle(20);
        auto dialog = WaitDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(TitleOf(dialog), c.title);
        EXPECT_EQ(TextOf(dialog), c.text);
        // This holds for each row because the previous round emptied the store: after code 4
        // nothing is owned, after 2, 3 or 9 the new purchase still is.
        EXPECT_EQ(Store::Owned().empty(), c.consumed);
        EXPECT_FALSE(OverlayOn());
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(PurchaseEvents().empty());
        dialog->OnClickOK();
        Settle();
        EXPECT_FALSE(Top()) << "no completion dialog follows";
        // What stayed in the store is taken up (and finished) by the next start.
        for (const auto& owned : Store::Owned()) {
            // One answer is queued for each purchase still held, so every verification made by the
            // resume below finds its own. Code 4 is used because it consumes the purchase without
            // delivering it again.
            Control().QueueResultCode(kVerify, 4);
            (void)owned;
        }
        if (!Store::Owned().empty()) {
            std::optional<bool> found;
            BillingManager::Resume([&](bool f) { found = f; }, nullptr, nullptr);
            // An unset optional never equals false, so this waits for a real report. The callback
            // overwrites found, so a first true followed by false also satisfies it.
            ASSERT_TRUE(Until([&] { return Store::Owned().empty() && found == false; }));
            Settle();
            // The resumed purchase ends in an error dialog of its own, which would otherwise be
            // taken for the next round's.
            while (Top()) {
                Top()->OnClickOK();
                Settle();
            }
        }
    }
}

TEST_F(PurchaseFlowTest, AVerificationWithoutAnAnswerLeavesThePurchaseInTheStoreWithTheOnHoldMessage) {
    // The request gets no answer at all, so the flow can't know whether the purchase was
    // delivered; it must not consume it.
    Control().DropNextConnection(kVerify);
    Buy(product);
    ASSERT_TRUE(Until([] { return Idle(); }));
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), BillingManager::_msgBuy);
    EXPECT_EQ(TextOf(dialog), Message(BillingManager::_msgOnhold));
    EXPECT_EQ(Store::Owned().size(), 1u);
    EXPECT_FALSE(OverlayOn());
    EXPECT_TRUE(Logged(Pallex::LogLevel::Debug, "IsFailedOnPurchasedRequest. PurchasedResponseKind:Unknown"));
}

TEST_F(PurchaseFlowTest, PendingAndEmptyStoreAnswersEndWithTheirMessagesAndRunNoCompletion) {
    Store::ScriptPurchase(Store::PurchaseScript::Pending());
    Buy(product);
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), BillingManager::_msgBuy);
    EXPECT_EQ(TextOf(dialog), Message(BillingManager::_msgOnhold));
    EXPECT_EQ(StoreCalls("consume"), 0);
    dialog->OnClickOK();
    Settle();

    // The paid pending purchase is still not the tile's: a later purchase's completion runs
    // only its own action.
    ASSERT_TRUE(Store::PayPending("coin_100"));
    Settle();
    Store::ScriptPurchase(Store::PurchaseScript::SuccessWithoutPurchase());
    // A different product, so the coin_100 purchase that has just been paid can't be mistaken for
    // this one's result.
    auto other = ShopProduct(2);
    Buy(other);
    dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), BillingManager::_msgBuyError);
    EXPECT_EQ(TextOf(dialog), "NoPurchasesErrorCode: 20000");
    // Neither purchase may count: the first was only pending when its flow ended, and the second
    // reported success with no purchase in it.
    EXPECT_EQ(completions, 0);
}

TEST_F(PurchaseFlowTest, ACancelledStorePurchaseIsLoggedAndLeavesNoDialog) {
    Store::ScriptPurchase(Store::PurchaseScript::Cancel());
    Buy(product);
    // A cancelled purchase shows no dialog to wait for, so the wait is on the flow itself.
    ASSERT_TRUE(Until([] { return Idle() && !OverlayOn(); }));
    Settle();
    EXPECT_FALSE(Top());
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "Cancelled"));
    EXPECT_EQ(completions, 0);
}

TEST_F(PurchaseFlowTest, AStoreCodeUnknownToTheShopAndTheMasterDataEndsBeforeTheServer) {
    // A copy, so that giving it another store product leaves the fixture's own record as it was.
    auto stray = std::make_shared<Wamelo::PayProductData>(*product);
    stray->SetDrovikInfo(std::make_shared<Billing::Product>(std::string("coin_unknown")));
    Buy(stray);
    auto dialog = WaitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(dialog),
              "PaymentShopValidate:ShopValidate: Purchase product information does not exist. coin_unknownErrorCode: "
              "40000");
    EXPECT_EQ(StoreCalls("purchase"), 0);
}

}  // namespace
}  // namespace shoptest
