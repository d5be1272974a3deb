// The birth-month, guardian-consent and over-limit conversations inside a purchase.
#include "tests/game/shop/PurchaseFixture.h"

#include "host/ui/Selectable.h"

namespace shoptest {
namespace {

using Wamelo::BirthMonthDialog;
using Wamelo::ConfimBirthMonthDialog;
using Wamelo::ParentConfimDialog;
using Wamelo::PayShopOverLimitDialog;

constexpr const char* kValidate = "/payment_shop/validate";

// Each test starts one purchase with Buy and then answers the dialogs it raises. The validation
// result steers the conversation: 6 asks for the birth month, 1 with a limit for a minor asks for
// consent, and 3 reports that the limit is exceeded.
class AgeDialogsTest : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        InitBilling();
        product = ShopProduct(1);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that made the player a minor
        // would otherwise affect the next one.
        Wamelo::APIServer::IsUnderage = false;
        PurchaseFixture::TearDown();
    }
    void Buy() {
        // The overlay is switched on before the purchase starts, which gives meaning to the later
        // checks that a dialog has turned it off.
        Wamelo::LoadingScreen::Instance()->SwitchScreen(true, true);
        BillingManager::PurchaseContext(product, [this] { ++completions; });
        Settle(1);
    }
    // A purchase counts as over when the billing back end no longer holds a context for it.
    static bool Idle() { return !Billing::BillingService::Instance().BackEnd()->CurrentPurchaseContext(); }
    int Validations() {
        // Counts over the whole test, so a call made by AllowedBefore is included.
        int n = 0;
        for (const auto& r : Control().Requests())
            if (r.Path == kValidate) ++n;
        return n;
    }
    static void Choose(const host::Ref<host::Dropdown>& d, const std::string& text) {
        const auto& options = d->options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].text == text) {
                d->SetValue(static_cast<int>(i));
                return;
            }
        // FAIL returns from this helper but not from the test, which carries on with the old
        // selection.
        FAIL() << "no entry " << text;
    }
    // The server's own validation of product 1 for this (adult) player, earlier: the receipt
    // check takes a receipt only from a player allowed its product, which the canned answers
    // below stand in for without the server's rule.
    void AllowedBefore() { ASSERT_EQ(Value(Wamelo::APIServer::PaymentShopValidate(1, std::nullopt)), 1); }
    // The code picks the branch, 1 for the consent and 3 for the over-limit notice. The amounts
    // differ from one another, so a dialog that mixed them up would show it: 5000, 4900 and 120
    // have to appear in their own fields.
    void QueueMinorAnswer(int code) {
        Control().QueueAnswer(kValidate, 200,
                              R"({"result_code":)" + std::to_string(code) +
                                  R"(,"purchase_amount":120,"limit_price":5000,"month_price":4900})");
    }

    std::shared_ptr<Wamelo::PayProductData> product;
    int completions = 0;
};

TEST_F(AgeDialogsTest, ABirthMonthIsEnteredConfirmedAndSentWithASecondValidation) {
    // The queued 6 answers the first validation. The second one, sent with the birth month, is
    // answered by the local server itself.
    Control().QueueResultCode(kValidate, 6);
    Buy();
    auto entry = WaitTop<BirthMonthDialog>();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(OverlayOn());
    auto picker = entry->_birthdayDropDown;
    Choose(picker->_yearsDropdown, "2001");
    Choose(picker->_monthDropdown, "4");
    picker->OnTapRegisterButton();

    auto confirm = WaitTop<ConfimBirthMonthDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->_year->text(), "2001年4月");
    // The age depends on the current date of the test, which has to be one where April 2001 makes
    // 24, just as April 2013 makes 12 in the test of the minor.
    EXPECT_EQ(confirm->_age->text(), "24歳");
    // Back to the entry, which can be filled again.
    confirm->OnClickCloseButton();
    Settle();
    // The same entry dialog has to come back, not a new one, since picker still points into it.
    // That is also why choosing the month again is enough: the year is still 2001.
    ASSERT_EQ(Wamelo::DialogManager::TopDialog().Get(), entry.Get());
    Choose(picker->_monthDropdown, "1");
    picker->OnTapRegisterButton();
    confirm = WaitTop<ConfimBirthMonthDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->_year->text(), "2001年1月");
    confirm->OnClickOK();

    auto notice = WaitDialog();
    ASSERT_TRUE(notice);
    EXPECT_EQ(TitleOf(notice), BillingManager::_msgBirthdayRegisterCompleteHeader);
    EXPECT_EQ(Wamelo::DialogManager::GetDialogCount(), 1) << "the entry and its confirmation are gone";
    notice->OnClickOK();

    ASSERT_TRUE(Until([&] { return Validations() == 2 && StoreCalls("purchase") == 1; }));
    // January is the corrected month. Had the April of the first attempt been sent, this would
    // read "2001-04".
    EXPECT_EQ(Control().BirthMonth(playerId), "2001-01") << "the second validation carried it";
    auto done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(TitleOf(done), BillingManager::_msgBuy);
}

TEST_F(AgeDialogsTest, AMinorsBirthMonthRegisteredInThePurchaseIsAskedForConsentAtOnce) {
    // A new player: the login knew no birth month, so it said nothing of an age.
    ASSERT_FALSE(Wamelo::APIServer::IsUnderage);
    Control().QueueResultCode(kValidate, 6);
    Buy();
    auto entry = WaitTop<BirthMonthDialog>();
    ASSERT_TRUE(entry);
    Choose(entry->_birthdayDropDown->_yearsDropdown, "2013");
    Choose(entry->_birthdayDropDown->_monthDropdown, "4");
    entry->_birthdayDropDown->OnTapRegisterButton();
    auto confirm = WaitTop<ConfimBirthMonthDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->_age->text(), "12歳");
    confirm->OnClickOK();
    auto notice = WaitDialog();
    ASSERT_TRUE(notice);
    notice->OnClickOK();

    // The server took the month and answered a minor's limit: the consent comes before the store.
    auto consent = WaitTop<ParentConfimDialog>();
    ASSERT_TRUE(consent);
    EXPECT_EQ(Control().BirthMonth(playerId), "2013-04");
    EXPECT_EQ(consent->_limitPrice->text(), "5000円");
    // The consent has to come first, so the store must not have been called while its dialog is
    // still open.
    EXPECT_EQ(StoreCalls("purchase"), 0);
    // The flag was false at the start of the purchase, so it was the answer to the second
    // validation that set it.
    EXPECT_TRUE(Wamelo::APIServer::IsUnderage);
    consent->OnClickOK();
    auto done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(TitleOf(done), BillingManager::_msgBuy);
    EXPECT_EQ(StoreCalls("purchase"), 1);
}

TEST_F(AgeDialogsTest, ClosingTheBirthMonthEntryEndsThePurchase) {
    Control().QueueResultCode(kValidate, 6);
    Buy();
    auto entry = WaitTop<BirthMonthDialog>();
    ASSERT_TRUE(entry);
    entry->OnClickCloseButton();
    ASSERT_TRUE(Until([] { return Idle(); }));
    EXPECT_EQ(StoreCalls("purchase"), 0);
    // One validation means that the purchase was given up without asking the server again.
    EXPECT_EQ(Validations(), 1);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "IsInvalidOperation"));
}

TEST_F(AgeDialogsTest, AMinorWithALimitIsAskedForConsentWhoseAgreementStartsTheStorePurchase) {
    // An ASSERT that fails inside the helper would leave only the helper, so the macro passes the
    // failure on and stops the test here.
    ASSERT_NO_FATAL_FAILURE(AllowedBefore());
    Wamelo::APIServer::IsUnderage = true;
    QueueMinorAnswer(1);
    Buy();
    auto consent = WaitTop<ParentConfimDialog>();
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->_limitPrice->text(), "5000円");
    EXPECT_EQ(consent->_monthPrice->text(), "4900円");
    EXPECT_EQ(consent->_purchaseAmount->text(), "120円");
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(StoreCalls("purchase"), 0);
    consent->OnClickOK();
    // Checked without running a frame: agreeing turns the overlay back on within the tap itself,
    // before the store is called.
    EXPECT_TRUE(OverlayOn());
    auto done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(TitleOf(done), BillingManager::_msgBuy);
    EXPECT_EQ(StoreCalls("purchase"), 1);
}

TEST_F(AgeDialogsTest, RefusedConsentShowsTheRefusalWhoseOkEndsThePurchase) {
    Wamelo::APIServer::IsUnderage = true;
    // No earlier validation is needed here, because the purchase ends before there is a receipt to
    // check.
    QueueMinorAnswer(1);
    Buy();
    auto consent = WaitTop<ParentConfimDialog>();
    ASSERT_TRUE(consent);
    consent->OnClickCloseButton();
    auto refusal = WaitDialog();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(TitleOf(refusal), BillingManager::_msgParentConfimHeader);
    EXPECT_FALSE(Idle()) << "the close button alone does not end it";
    refusal->OnClickOK();
    ASSERT_TRUE(Until([] { return Idle(); }));
    EXPECT_EQ(StoreCalls("purchase"), 0);
    // The completion callback is not run for a purchase that ended in a refusal.
    EXPECT_EQ(completions, 0);
}

TEST_F(AgeDialogsTest, AMinorWithoutALimitBuysWithoutConsent) {
    ASSERT_NO_FATAL_FAILURE(AllowedBefore());
    Wamelo::APIServer::IsUnderage = true;
    // A limit_price of 0 means that no limit applies, so the purchase goes to the store without
    // the consent dialog even though the player is a minor.
    Control().QueueAnswer(kValidate, 200, R"({"result_code":1,"purchase_amount":120,"limit_price":0})");
    Buy();
    auto done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(TitleOf(done), BillingManager::_msgBuy);
    EXPECT_EQ(StoreCalls("purchase"), 1);
}

TEST_F(AgeDialogsTest, OverTheLimitThePurchaseEndsAndTheNoticeStaysWithTheAmounts) {
    Wamelo::APIServer::IsUnderage = true;
    QueueMinorAnswer(3);
    Buy();
    auto notice = WaitTop<PayShopOverLimitDialog>();
    ASSERT_TRUE(notice);
    // The purchase ends by itself while the notice is still open, with no tap needed. The frames
    // after it give the failure handling time to close dialogs before the test checks that the
    // notice is still on top.
    ASSERT_TRUE(Until([] { return Idle(); }));
    Settle();
    EXPECT_EQ(Wamelo::DialogManager::TopDialog().Get(), notice.Get()) << "the failure's close spared it";
    EXPECT_EQ(notice->_purchaseAmount->text(), "120円");
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(StoreCalls("purchase"), 0);
    notice->OnClickOK();
    Settle();
    EXPECT_EQ(Wamelo::DialogManager::GetDialogCount(), 0);
}

}  // namespace
}  // namespace shoptest
