// A paid purchase on the player's road: the start-up played to the base scene against the
// local game server, the purchase started from its entry point over the fake Play store, and
// a purchase cut off at its verification delivered once by the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "framework/billing/BillingService.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/program/Program.h"
#include "game/session/APIServer.h"
#include "game/shop/BillingManager.h"
#include "game/shop/ShopProducts.h"
#include "host/android/FakePlayStore.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;
namespace Billing = Pallex::Billing;
using Store = host::android::FakePlayStore;

// Both ways of cutting the verification, before and after the server's rule, are keyed by this
// request path.
constexpr const char* kVerify = "/payment_shop/verify_receipt";
// The parent of the two lists and the register button; the script appends /Years, /Month or
// /RegisterButton to it.
constexpr const char* kBirthMonth = "BaseScene/PlaceHolder/BirthMonthDialog/Birthday";
constexpr const char* kConfirm = "BaseScene/PlaceHolder/ConfimBirthMonthDialog";
constexpr const char* kConsent = "BaseScene/PlaceHolder/ParentConfimDialog";

class PurchaseRoadTest : public testing::RoadFixture {
protected:
    // The session belongs to the base fixture, so its SetUp runs first. Start reports failure as a
    // non-empty text, and a fatal failure here keeps the test body from running.
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
    }

    // A new player's road; an adult's birth month on the server unless told otherwise.
    void ToBaseScene(bool adult = true) {
        // The player id is checked only after the road has been played, because the birth month is
        // stored under it. Without a birth month on the server a purchase stops at
        // BirthMonthDialog, which is what the last test passes false for.
        ASSERT_EQ(Play(ReadFile(WAMELO_ROAD_SCRIPT)), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        if (adult) session->Server().Control().SetBirthMonth(*APIServer::PlayerId, "1990-04");
    }
    // Until looks at its condition every tenth of a second of the game's time.
    double UntilStep() const override { return 0.1; }
    // Joins two sources: the master data row with this id, and the store's product whose id equals
    // the row's ProductCode. The result is null when no row has the id, and carries no store
    // product when the store returned no match, so callers assert both the pointer and
    // PallexBillingProduct before they buy.
    std::shared_ptr<PayProductData> ShopProduct(int masterId) {
        std::shared_ptr<PayProductData> data;
        for (const auto& row : *WameloMasterData::PaymentShopProduct())
            if (row->Id() == masterId) data = std::make_shared<PayProductData>(row);
        // Empty means that the callback has not come yet, which an empty product list alone could
        // not tell apart from an answer without products.
        std::optional<Billing::ProductList> loaded;
        BillingManager::LoadProduct([](auto start, auto) { start({"coin_100", "coin_550"}); }, nullptr,
                                    [&](const Billing::ProductList& products) { loaded = products; });
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. After a timeout the loop below runs over an empty list and the caller's assertion
        // ends the test.
        EXPECT_TRUE(Until([&] { return loaded.has_value(); }));
        for (const auto& p : loaded.value_or(Billing::ProductList{}))
            if (data && p->Id() == data->ProductCode()) data->SetDrovikInfo(p);
        return data;
    }
    // Dereferences the player id, so it may be called only once ToBaseScene has seen it set.
    std::size_t Deliveries() { return session->Server().Control().Deliveries(*APIServer::PlayerId).size(); }
    // Gives an empty name when no dialog is open, so a condition can poll it while one is still to
    // come.
    static std::string TopDialog() {
        auto top = DialogManager::TopDialog();
        return top ? top->TypeName() : "";
    }
};

TEST_F(PurchaseRoadTest, APurchaseIsDeliveredConsumedAnnouncedAndCountedInTheMainHeader) {
    ToBaseScene();
    ASSERT_TRUE(Until([] { return Billing::BillingService::Instance().IsBillingSupported(); }));
    // Read before the purchase starts, as the label will change with the delivery. A missing
    // header gives an empty text, which the comparison with 300 below then reports.
    const std::string coinsBefore = MainHeader::TravelCoinInstance() ? MainHeader::TravelCoinInstance()->text() : "";
    auto product = ShopProduct(1);
    ASSERT_TRUE(product && product->PallexBillingProduct);
    int completed = 0;
    LoadingScreen::Instance()->SwitchScreen(true, true);
    BillingManager::PurchaseContext(product, [&] { ++completed; });
    ASSERT_EQ(Play("waitfor dialog CommonDialog 30\n"), Road::kOnBaseScene) << output.str();
    // The cast gives null when the top dialog is of another type, and the next line stops the test
    // before the label is read.
    auto dialog = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(dialog);
    Play("wait 0.2\n");  // the labels' bindings start
    EXPECT_EQ(dialog->_wording->text(), "You have bought 100 coins.");
    // The pair shows a finished purchase: one delivery on the server and nothing left owned in the
    // store.
    EXPECT_EQ(Deliveries(), 1u);
    EXPECT_TRUE(Store::Owned().empty());
    ASSERT_TRUE(MainHeader::TravelCoinInstance());
    // Product 1 is worth 100 coins, so the header has to go from 300 to 400.
    EXPECT_EQ(coinsBefore, "300");
    EXPECT_EQ(MainHeader::TravelCoinInstance()->text(), "400");
    dialog->OnClickOK();
    EXPECT_TRUE(Until([&] { return completed == 1; }));
}

TEST_F(PurchaseRoadTest, AVerificationCutBeforeOrAfterTheGrantIsDeliveredOnceByTheNextStart) {
    // The first pass cuts the connection before the server's rule runs, so nothing is delivered
    // yet; the second cuts it afterwards, with the delivery already recorded. Both must end at one
    // delivery, from 0 and from 1.
    for (const bool afterTheRule : {false, true}) {
        SCOPED_TRACE(afterTheRule ? "after" : "before");
        if (afterTheRule) {
            // The framework calls these two only around the whole test, so the second pass renews
            // the fixture itself and starts on a session of its own.
            TearDown();
            SetUp();
        }
        ToBaseScene();
        ASSERT_TRUE(Until([] { return Billing::BillingService::Instance().IsBillingSupported(); }));
        auto product = ShopProduct(1);
        ASSERT_TRUE(product && product->PallexBillingProduct);
        // The cut has to be armed before PurchaseContext starts the flow that sends the
        // verification.
        if (afterTheRule)
            session->Server().Control().DropNextConnection(kVerify);
        else
            session->Server().Control().DropNextConnectionBeforeRule(kVerify);
        LoadingScreen::Instance()->SwitchScreen(true, true);
        BillingManager::PurchaseContext(product, nullptr);
        ASSERT_TRUE(Until([] { return Store::Owned().size() == 1; }));
        // Waited for after the store owns the item, because the context could also be empty before
        // the purchase has begun. Once it is cleared the attempt has ended, and the counts below
        // are not read halfway through.
        ASSERT_TRUE(Until([] { return !Billing::BillingService::Instance().BackEnd()->CurrentPurchaseContext(); }));
        EXPECT_EQ(Store::Owned().size(), 1u) << "not finished without a verification";
        EXPECT_EQ(Deliveries(), afterTheRule ? 1u : 0u);

        // Killed, started again: the base scene takes the purchase up before the home.
        ASSERT_EQ(session->Restart(), "");
        // Shorter than the first start: this script has no language, terms or login steps. It
        // stops at the base scene so that the resumed purchase can be checked before the home is
        // awaited.
        ASSERT_EQ(Play(R"(waitfor scene Scene/TitleScene 60
waitfor Canvas/StartButton visible 30
tap Canvas/StartButton
waitfor scene Scene/BaseScene 60
)"),
                  Road::kOnBaseScene)
            << output.str();
        // The store's list empties when the resumed purchase is consumed; only then is the
        // delivery count final enough to compare.
        ASSERT_TRUE(Until([] { return Store::Owned().empty(); }, 60));
        EXPECT_EQ(Deliveries(), 1u) << "delivered exactly once";
        // The resume has ended and the home loads: a purchase delivered now is announced first.
        if (!afterTheRule) {
            // Only the pass without an earlier delivery waits for this dialog, and it closes it
            // before waiting for the home.
            ASSERT_TRUE(Until([] { return TopDialog() == "CommonDialog"; }));
            DialogManager::TopDialog()->OnClickOK();
        }
        EXPECT_EQ(Play("waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"), Road::kOnBaseScene) << output.str();
    }
}

TEST_F(PurchaseRoadTest, ANewPlayersBirthMonthIsAskedEnteredAndConfirmedThenAMinorsConsentLeadsToThePurchase) {
    // Leaves the server without a birth month, so that the purchase has to ask for it.
    ToBaseScene(false);
    ASSERT_TRUE(Until([] { return Billing::BillingService::Instance().IsBillingSupported(); }));
    auto product = ShopProduct(1);
    ASSERT_TRUE(product && product->PallexBillingProduct);
    int completed = 0;
    LoadingScreen::Instance()->SwitchScreen(true, true);
    BillingManager::PurchaseContext(product, [&] { ++completed; });

    // The server knows no birth month: the player picks one from the two lists and confirms it.
    ASSERT_EQ(Play("# step: birth month\n"
                   "waitfor dialog BirthMonthDialog 30\n"
                   "wait 0.3\n"
                   "tap " + std::string(kBirthMonth) + "/Years\n"
                   "tap text 2013\n"
                   "tap " + kBirthMonth + "/Month\n"
                   "tap text 4\n"
                   "expect text " + kBirthMonth + "/Years/Label 2013\n"
                   "tap " + kBirthMonth + "/RegisterButton\n"
                   "waitfor dialog ConfimBirthMonthDialog 10\n"
                   "wait 0.3\n"
                   "expect text " + kConfirm + "/Year 4/2013\n"
                   "expect text " + kConfirm + "/Age \"12 years old\"\n"
                   "tap " + kConfirm + "/OkButton\n"
                   "waitfor dialog CommonDialog 10\n"
                   "wait 0.3\n"
                   "expect dialogs CommonDialog\n"
                   "tap text Yes\n"),
              Road::kOnBaseScene)
        << output.str();

    // Validated again with it: a minor's limit, so a guardian's consent before the store.
    ASSERT_EQ(Play("# step: consent\n"
                   "waitfor dialog ParentConfimDialog 30\n"
                   "wait 0.3\n"
                   "expect text " + std::string(kConsent) + "/LimitPrice \"5000 yen\"\n"
                   "expect text " + kConsent + "/PurchaseAmount \"120 yen\"\n"),
              Road::kOnBaseScene)
        << output.str();
    // The picked 2013 and 4 are shown as 4/2013 in the dialog but stored year first with a
    // two-digit month.
    EXPECT_EQ(session->Server().Control().BirthMonth(*APIServer::PlayerId), "2013-04");
    // One validation found no birth month, the second ran after it was registered.
    EXPECT_EQ(Requests("/payment_shop/validate"), 2);
    EXPECT_EQ(Deliveries(), 0u);
    EXPECT_TRUE(Store::Owned().empty()) << "nothing bought before the consent";
    ASSERT_EQ(Play("tap " + std::string(kConsent) + "/OkButton\n"
                   "waitfor dialog CommonDialog 30\n"
                   "wait 0.3\n"),
              Road::kOnBaseScene)
        << output.str();
    auto dialog = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_wording->text(), "You have bought 100 coins.");
    const auto deliveries = session->Server().Control().Deliveries(*APIServer::PlayerId);
    ASSERT_EQ(deliveries.size(), 1u);
    // The month is taken from the delivery itself, so the test need not work it out. The 120 is
    // the amount the consent dialog showed, against a limit of 5000.
    EXPECT_EQ(session->Server().Control().Spending(*APIServer::PlayerId, deliveries[0].Month), 120)
        << "counted against the month's limit";
    EXPECT_TRUE(Store::Owned().empty()) << "consumed";
    ASSERT_EQ(Play("tap text Yes\n"), Road::kOnBaseScene) << output.str();
    EXPECT_TRUE(Until([&] { return completed == 1; }));
}

}  // namespace
}  // namespace Wamelo
