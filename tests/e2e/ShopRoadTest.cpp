// The shop on the player's road: the start-up played to the base scene against the local game
// server, the shop opened from the header's button, exchanges on the item shop's tab (a count
// of two, a limited stock bought out, coins short, the item capacity offered from the purchase
// dialog), the coin shop's tab with a pack the store does not sell left out, a legal page, and
// a paid pack bought through its tile over the fake Play store.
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
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopPanels.h"
#include "host/android/FakePlayStore.h"
#include "host/android/WebViewBridge.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/player/ScriptedPlayer.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace M = OpenApi::Model;
using Store = host::android::FakePlayStore;

constexpr const char* kHeaderPath = "BaseScene/SafeArea/MainHeader";
constexpr const char* kShop = "BaseScene/PlaceHolder/ShopDialog/Window";
constexpr const char* kExDialog = "BaseScene/PlaceHolder/ExShopPurchaseDialog/Window";
constexpr const char* kPayDialog = "BaseScene/PlaceHolder/PayShopPurchaseDialog/Window";
constexpr const char* kBirthMonth = "BaseScene/PlaceHolder/BirthMonthDialog/Birthday";
constexpr const char* kConfirm = "BaseScene/PlaceHolder/ConfimBirthMonthDialog";
constexpr const char* kConsent = "BaseScene/PlaceHolder/ParentConfimDialog";
constexpr const char* kCapacity = "BaseScene/PlaceHolder/ItemStorageLimitupDialog";

std::string S(const std::string& rest) { return std::string(kShop) + "/" + rest; }
std::string Ex(const std::string& rest) { return std::string(kExDialog) + "/" + rest; }

class ShopRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
    }
    // The device's store sells the sample's packs but the largest.
    void Configure(Road::Options& options) override { options.storeLeavesOut = {"coin_1200"}; }
    // A returning player's start: the first-run tutorial was cleared before, and the picture
    // download is offered before the login.
    void ToBaseScene() {
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        playerId = *APIServer::PlayerId;
        ASSERT_EQ(Play("waitfor BaseScene/SafeArea/MainHeader visible 60\n"), Road::kOnBaseScene) << output.str();
    }
    devserver::Controls& Control() { return session->Server().Control(); }
    M::UserDataSet ServerPlayer() { return Json::Read<M::UserDataSet>(Control().PlayerData(playerId)); }
    int ServerTickets() {
        const auto set = ServerPlayer();
        if (set.UserTicket())
            for (const auto& t : *set.UserTicket())
                if (t->TicketId() == 10000) return t->Quantity();
        return 0;
    }
    static host::Ref<CommonDialog> TopCommon() {
        return host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    }
    static int Coins(const host::Ref<host::Text>& label) { return label ? std::atoi(label->text().c_str()) : -1; }
    // The road's waits for a condition go in tenths of a second and give up after 30 seconds.
    double UntilStep() const override { return 0.1; }
    static constexpr int kUntilSeconds = 30;
    // The tile of the product on the tab, once it is shown.
    std::string Tile(int tab, int product) {
        return S("Contents/View" + std::to_string(tab) + "/Layout/Product" + std::to_string(product));
    }
    // Until the tab's showing has placed the product's tile.
    bool Placed(int tab, int product) {
        const std::string path = Tile(tab, product);
        return Until([&] { return host::ScriptedPlayer::Exists(path) && host::ScriptedPlayer::Find(path)->ActiveInHierarchy(); },
                     kUntilSeconds);
    }
    // Plays the script, which leaves the game on the base scene.
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // The shop opened from the header's button, on its first tab once that is shown.
    void OpenShop() {
        ASSERT_NO_FATAL_FAILURE(Step("tap BaseScene/SafeArea/MainHeader/ShopButton\n"
                                     "waitfor dialog ShopDialog 10\n"));
        ASSERT_TRUE(Placed(0, 1));
    }
    // The open shop's item shop tab, once it has placed the product's tile.
    void ShowItemTab(int product) {
        ASSERT_NO_FATAL_FAILURE(Step("tap " + S("Tabs/Tab2") + "\n"));
        ASSERT_TRUE(Placed(2, product));
    }
    void OpenItemTab(int product) {
        ASSERT_NO_FATAL_FAILURE(OpenShop());
        ASSERT_NO_FATAL_FAILURE(ShowItemTab(product));
    }
    // The shop opened straight on the coin shop's tab, once the store can sell.
    void OpenCoinTab() {
        ASSERT_TRUE(
            Until([] { return Pallex::Billing::BillingService::Instance().IsBillingSupported(); }, kUntilSeconds));
        ASSERT_NO_FATAL_FAILURE(Step("tap BaseScene/SafeArea/MainHeader/ShopButton\n"
                                     "waitfor dialog ShopDialog 10\n"
                                     "tap " + S("Tabs/Tab1") + "\n"));
        ASSERT_TRUE(Placed(1, 1));
    }
    // The exchange dialog of the item shop's product.
    void OpenExchange(int product) {
        Step("tap " + Tile(2, product) + "\n"
             "waitfor dialog ExShopPurchaseDialog 10\n"
             "wait 0.2\n");
    }
    // The open exchange dialog's OK after `more` taps on its plus, until the answer's notice.
    void Exchange(int more) {
        std::string script;
        for (int i = 0; i < more; ++i) script += "tap " + Ex("PurchaseView/NumSelect/AddButton") + "\n";
        Step(script + "tap " + Ex("OkButton") + "\n"
             "waitfor dialog CommonDialog 10\n"
             "wait 0.3\n");
    }
    // The coin shop's first pack bought from its tile: its purchase dialog and OK.
    void BuyFirstPack() {
        Step("wait 0.5\n"
             "tap " + Tile(1, 1) + "\n"
             "waitfor dialog PayShopPurchaseDialog 10\n"
             "wait 0.2\n"
             "tap " + std::string(kPayDialog) + "/OkButton\n");
    }
    // The first pack's completion notice, once shown: one delivery, the purchase consumed;
    // the notice is then closed.
    void ExpectFirstPackDelivered() {
        ASSERT_NO_FATAL_FAILURE(Step("waitfor dialog CommonDialog 30\n"
                                     "wait 0.3\n"));
        auto done = TopCommon();
        ASSERT_TRUE(done);
        EXPECT_EQ(done->_wording->text(), "You have bought 100 coins.");
        EXPECT_EQ(Control().Deliveries(playerId).size(), 1u);
        EXPECT_TRUE(Store::Owned().empty()) << "consumed";
        Dismiss();
    }
    static int Capacity(const M::UserDataSet& set) {
        return set.User() && !set.User()->empty() ? set.User()->front()->ItemCapacity() : -1;
    }
    // Taps the OK of the one-button notice on top.
    void Dismiss() {
        auto notice = TopCommon();
        ASSERT_TRUE(notice);
        notice->OnClickOK();
        Play("wait 0.3\n");
    }

    std::string playerId;
};

TEST_F(ShopRoadTest, ExchangesOnTheItemShopsTab) {
    ASSERT_NO_FATAL_FAILURE(ToBaseScene());
    Control().SetExchangeStock(4, true, 2);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // The first tab by priority: the recycle shop and its description.
    auto shop = ShopDialog::Instance();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopTabGroup->currentIndex, 0);
    EXPECT_EQ(shop->shopText->text(), "Trade your points");

    // Two express tickets for twice the price.
    const int coins = Coins(ShopHeader::TravelCoinInstance());
    ASSERT_GE(coins, 200);
    const int tickets = ServerTickets();
    ASSERT_NO_FATAL_FAILURE(ShowItemTab(3));
    ASSERT_NO_FATAL_FAILURE(OpenExchange(3));
    ASSERT_NO_FATAL_FAILURE(Step("tap " + Ex("PurchaseView/NumSelect/AddButton") + "\n"
                                 "expect text " + Ex("PurchaseView/NumSelect/Count") + " 2\n"));
    ASSERT_NO_FATAL_FAILURE(Exchange(0));
    auto notice = TopCommon();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->_head->text(), WameloMasterData::GetMessage(10150));
    EXPECT_EQ(notice->_wording->text(), "You have bought 2 of Express ticket.");
    EXPECT_EQ(Coins(ShopHeader::TravelCoinInstance()), coins - 200);
    EXPECT_EQ(ServerTickets(), tickets + 2) << "the server holds the items";
    Dismiss();

    // Beyond the coins the server holds: the shop closes and the shortage notice stays.
    Control().SetCurrencies(playerId, 0, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(OpenExchange(3));
    ASSERT_NO_FATAL_FAILURE(Exchange(0));
    ASSERT_NO_FATAL_FAILURE(Step("expect dialogs CommonDialog\n"));
    notice = TopCommon();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->_head->text(), WameloMasterData::GetMessage(10213));
    EXPECT_EQ(notice->_wording->text(), WameloMasterData::GetMessage(10243));
    EXPECT_FALSE(ShopDialog::Instance());
    Dismiss();

    // The scarf's last two pieces: bought out, the tile turns sold out and a tap does nothing.
    Control().SetCurrencies(playerId, 100, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(Step("waitfor " + std::string(kHeaderPath) + " visible 10\n"));
    ASSERT_NO_FATAL_FAILURE(OpenItemTab(4));
    ASSERT_NO_FATAL_FAILURE(OpenExchange(4));
    ASSERT_NO_FATAL_FAILURE(Exchange(1));
    Dismiss();
    EXPECT_TRUE(host::ScriptedPlayer::Find(Tile(2, 4) + "/SoldOut")->ActiveSelf());
    host::AudioLog::Clear();
    ASSERT_NO_FATAL_FAILURE(Step("strict off\n"
                                 "tap " + Tile(2, 4) + "\n"
                                 "wait 0.5\n"
                                 "expect dialogs ShopDialog\n"
                                 "strict on\n"));
    EXPECT_EQ(host::AudioLog::PlayedClips(), std::vector<std::string>{"se_ng"}) << "the tap answers NG only";
    EXPECT_EQ(Control().ExchangeStock(4)->Count, 0);
}

TEST_F(ShopRoadTest, TheExchangeDialogsCapacityButtonOffersMorePlacesAndLeavesThePurchaseOpen) {
    ASSERT_NO_FATAL_FAILURE(ToBaseScene());
    const int capacity = Capacity(ServerPlayer());
    ASSERT_GT(capacity, 0);
    const int tickets = ServerTickets();
    ASSERT_NO_FATAL_FAILURE(OpenItemTab(3));
    ASSERT_NO_FATAL_FAILURE(OpenExchange(3));
    const std::string window = std::string(kCapacity) + "/Window";
    const std::string held = std::to_string(capacity), offered = std::to_string(capacity + 5);
    ASSERT_NO_FATAL_FAILURE(Step("tap " + Ex("PurchaseView/LimitUpButton") + "\n"
                                 "waitfor dialog ItemStorageLimitupDialog 10\n"
                                 "wait 0.3\n"
                                 "expect dialogs ShopDialog ExShopPurchaseDialog ItemStorageLimitupDialog\n"
                                 "expect text " + window + "/BeforeCapacity " + held + "\n"
                                 "expect text " + window + "/AfterCapacity " + offered + "\n"
                                 "tap " + window + "/CloseButton\n"
                                 "waitfor " + kCapacity + " gone 10\n"
                                 "expect dialogs ShopDialog ExShopPurchaseDialog\n"));
    EXPECT_FALSE(Requested("/item/extend_capacity")) << "closing the offer extends nothing";
    EXPECT_EQ(Capacity(ServerPlayer()), capacity);

    // The purchase dialog under it still counts and buys.
    ASSERT_NO_FATAL_FAILURE(Step("tap " + Ex("PurchaseView/NumSelect/AddButton") + "\n"
                                 "expect text " + Ex("PurchaseView/NumSelect/Count") + " 2\n"));
    ASSERT_NO_FATAL_FAILURE(Exchange(0));
    auto notice = TopCommon();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->_wording->text(), "You have bought 2 of Express ticket.");
    EXPECT_EQ(ServerTickets(), tickets + 2);
    Dismiss();
}

TEST_F(ShopRoadTest, ThePaymentTabAndAPaidPackBoughtThroughItsTile) {
    ASSERT_NO_FATAL_FAILURE(ToBaseScene());
    Control().SetBirthMonth(playerId, "1990-04");
    ASSERT_NO_FATAL_FAILURE(OpenCoinTab());
    ASSERT_NO_FATAL_FAILURE(Step("wait 0.3\n"
                                 "expect text " + Tile(1, 1) + "/Price \u00A5120\n"));
    // The pack the store does not sell is not shown.
    const auto& views = ShopDialog::Instance()->shopTabGroup->shopContentsController->shopContensViews;
    int packs = 0;
    for (const auto& child : views.at(1)->contents->gameObject().Children())
        if (child->GetComponent<PayProductPanel>()) ++packs;
    EXPECT_EQ(packs, 2);

    // A legal notice opens the server's page.
    ASSERT_NO_FATAL_FAILURE(Step("tap " + S("PaymentLawButton") + "\n"
                                 "waitfor dialog WebViewDialog 10\n"
                                 "wait 0.5\n"));
    bool opened = false;
    for (const auto& view : host::android::WebViewBridge::WebViews())
        for (const auto& load : view.loads) opened = opened || load.url == APIServer::GetWebServerUrl("static/payment_law");
    EXPECT_TRUE(opened);
    DialogManager::Close(host::Ref<DialogParent>());

    const int shopCoins = Coins(ShopHeader::TravelCoinInstance());
    const int mainCoins = Coins(MainHeader::TravelCoinInstance());
    Control().HoldAnswers("/payment_shop/verify_receipt");
    ASSERT_NO_FATAL_FAILURE(BuyFirstPack());
    ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }, kUntilSeconds));
    // The shop's header counts the coins before the shop closes for the completion, which
    // waits for the store's consume: held here until the header has been seen.
    const auto shopLabel = ShopHeader::TravelCoinInstance();
    Store::Hold(true);
    Control().ReleaseHeld();
    EXPECT_TRUE(Until([&] { return Coins(shopLabel) == shopCoins + 100; }, kUntilSeconds));
    EXPECT_TRUE(ShopDialog::Instance()) << "the shop is still open";
    Store::Hold(false);
    Store::ReleaseHeld();
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPackDelivered());
    ASSERT_TRUE(Until([] { return DialogManager::GetDialogCount() == 0; }, kUntilSeconds));
    EXPECT_EQ(Coins(MainHeader::TravelCoinInstance()), mainCoins + 100);
}

TEST_F(ShopRoadTest, ANewPlayersFirstPackAsksTheBirthMonthThenAMinorsConsentBeforeTheStore) {
    ASSERT_NO_FATAL_FAILURE(ToBaseScene());  // the server knows no birth month of the player
    ASSERT_NO_FATAL_FAILURE(OpenCoinTab());
    ASSERT_NO_FATAL_FAILURE(BuyFirstPack());
    ASSERT_NO_FATAL_FAILURE(Step("# step: birth month\n"
                                 "waitfor dialog BirthMonthDialog 30\n"
                                 "wait 0.3\n"
                                 "tap " + std::string(kBirthMonth) + "/Years\n"
                                 "tap text 2008\n"
                                 "tap " + kBirthMonth + "/Month\n"
                                 "tap text 4\n"
                                 "tap " + kBirthMonth + "/RegisterButton\n"
                                 "waitfor dialog ConfimBirthMonthDialog 10\n"
                                 "wait 0.3\n"
                                 "expect text " + kConfirm + "/Age \"17 years old\"\n"
                                 "tap " + kConfirm + "/OkButton\n"
                                 "waitfor dialog CommonDialog 10\n"
                                 "wait 0.3\n"
                                 "tap text Yes\n"
                                 "# step: consent\n"
                                 "waitfor dialog ParentConfimDialog 30\n"
                                 "wait 0.3\n"
                                 "expect text " + kConsent + "/LimitPrice \"10000 yen\"\n"));
    EXPECT_EQ(Control().BirthMonth(playerId), "2008-04");
    EXPECT_TRUE(Control().Deliveries(playerId).empty()) << "nothing bought before the consent";
    ASSERT_NO_FATAL_FAILURE(Step("tap " + std::string(kConsent) + "/OkButton\n"));
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPackDelivered());
}

}  // namespace
}  // namespace Wamelo
