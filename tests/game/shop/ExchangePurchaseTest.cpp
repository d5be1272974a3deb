// Exchanges as the player makes them in the shop against the local server: the count choice
// (owned currency, price, limit, price text, buy button and colours), the server's five
// answers and no answer at all, and the artwork tile's single piece.
#include <gtest/gtest.h>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

using Wamelo::ExPurchaseView;
using Wamelo::ExShopPurchaseDialog;
using Wamelo::XchProductPanel;
using Category = Wamelo::APIHelper::ItemCategory;
namespace M = Wamelo::OpenApi::Model;

// The no-answer test drops the next connection to this route.
constexpr const char* kPurchase = "/exchange_shop/purchase";
constexpr int kRecycleTab = 0;
constexpr int kItemTab = 2;
constexpr int kTicketProduct = 3;  // an express ticket for 100 travel coins
constexpr int kScarfProduct = 4;   // an accessory for 50 travel coins, two at a time

// The tests look at the player from two sides: Held reads the client's own copy, while the Server
// methods read what the local server has stored. The two can differ, as when a test changes the
// coins on one side, so starting values are taken separately for each side and compared with that
// same side afterwards.
class ExchangePurchaseTest : public ShopFixture {
protected:
    // The shop comes up on the recycle tab, and that tab has to be shown before the item tab is
    // selected. The checks are EXPECT because ASSERT needs a function that returns void, so a
    // failure here does not stop the calling test.
    host::Ref<ShopDialog> ItemTab() {
        auto shop = OpenShop(ShopDialog::ShopIndex::ExShop1);
        EXPECT_TRUE(Shown(shop, kRecycleTab));
        shop->shopTabGroup->SelectTab(kItemTab);
        EXPECT_TRUE(Shown(shop, kItemTab));
        return shop;
    }
    // Gives an empty reference when no tile on the tab carries the product, so callers assert the
    // result before using it.
    static host::Ref<XchProductPanel> Tile(const host::Ref<ShopDialog>& shop, int tab, int productId) {
        for (const auto& t : Tiles<XchProductPanel>(shop, tab))
            if (t->xchProductData->Id() == productId) return t;
        return {};
    }
    // The client's own copy of the player: its travel coins.
    static void ClientCoins(int coins) {
        // The coins stand in two places, the user row and the first total row, and both are set so
        // that they agree. The total row is optional, hence the checks for null and empty before
        // front().
        const auto& set = Wamelo::APIItemManager::UserData();
        set->User()->front()->SetZellCoin(coins);
        if (set->UserZellCoin() && !set->UserZellCoin()->empty()) set->UserZellCoin()->front()->SetTotalCoin(coins);
        // Proves that the quantity lookup sees the new value. A failed ASSERT leaves this helper,
        // not the test that called it.
        ASSERT_EQ(Held(Category::TravelCoin), coins);
    }
    static int Held(Category category, int id = 0) { return Wamelo::APIItemManager::GetItemQuantity(category, id); }
    // The player's data on the server.
    M::UserDataSet ServerPlayer() {
        // Parsed anew on each call, so a number taken before an exchange can be compared with one
        // taken after it.
        return Wamelo::Json::Read<M::UserDataSet>(Control().PlayerData(playerId));
    }
    // A missing list and a missing row both count as 0, so a test can take the difference for a
    // player who has never held the ticket.
    int ServerTickets(int id) {
        const auto set = ServerPlayer();
        if (set.UserTicket())
            for (const auto& t : *set.UserTicket())
                if (t->TicketId() == id) return t->Quantity();
        return 0;
    }
    int ServerCoins() { return ServerPlayer().User()->front()->ZellCoin(); }
    int ServerAccessories(int id) {
        const auto set = ServerPlayer();
        if (set.UserAccessory())
            for (const auto& a : *set.UserAccessory())
                if (a->AccessoryId() == id) return a->Quantity();
        return 0;
    }
    // Taps the tile and answers its dialog; `steps` pluses first.
    void Buy(const host::Ref<XchProductPanel>& tile, int steps) {
        tile->OnClickProduct();
        auto dialog = WaitTop<ExShopPurchaseDialog>();
        ASSERT_TRUE(dialog);
        Settle(2);
        // The count starts at 1 when at least one piece can be paid for, so one step asks for two
        // pieces.
        for (int i = 0; i < steps; ++i) dialog->purchaseView->_numSelect->OnClickAddButton();
        // Returns without waiting for the server. The caller waits, through Notice or Until,
        // before it looks at the outcome.
        dialog->OnClickOK();
    }
    // The notice that answers an exchange: its title and text.
    std::pair<std::string, std::string> Notice() {
        // Without a dialog both strings are empty, so a comparison with the expected text fails
        // instead of reading through an empty reference.
        auto dialog = WaitDialog();
        if (!dialog) return {};
        return {dialog->_head->text(), dialog->_wording->text()};
    }
};

// The highest count is the owned coins divided by the price, rounded down, then cut by the limit:
// 250 / 100 gives 2, and a limit of 1 makes it 1. A limit count matters only with a limit type:
// the first case has type 0 and count 0 and still allows 2, while the last has type 1 and count 0
// and allows none. A price of 0 also gives a count of 0.
TEST_F(ExchangePurchaseTest, TheCountIsBoundByWhatIsOwnedAndTheLimit) {
    struct Case {
        const char* name;
        int owned;
        int price;
        int limitType;
        int limitCount;
        int firstCount;
        int maxCount;
        bool buyable;
        bool greyed;
    };
    const std::vector<Case> cases = {
        {"two affordable", 250, 100, 0, 0, 1, 2, true, false},
        {"limited to one", 250, 100, 1, 1, 1, 1, true, false},
        {"none affordable", 50, 100, 0, 0, 0, 0, false, true},
        {"free of charge", 500, 0, 0, 0, 0, 0, false, true},
        // Enough to pay, but a limit of none: no request for nothing, and the Buy that cannot
        // be pressed looks as it does when the price holds it back.
        {"a limit of none", 500, 100, 1, 0, 0, 0, false, true},
    };
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kTicketProduct);
    ASSERT_TRUE(tile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientCoins(c.owned);
        // Works on a copy, so the setters leave the tile's present row as it was. Each case starts
        // from the row of the case before, which does no harm because price, limit type and limit
        // count are all set again.
        auto row = std::make_shared<M::ExchangeShopProduct>(*tile->xchProductData->product);
        row->SetCurrencyItemQuantity(c.price);
        row->SetLimitType(c.limitType);
        row->SetLimitCount(c.limitCount);
        auto product = std::make_shared<Wamelo::XchProductData>(row);
        // The new product data has no stock of its own, so it takes over the one the tile had.
        product->SetStock(tile->xchProductData->ShopProductStock());
        tile->xchProductData = product;
        tile->OnClickProduct();
        auto dialog = WaitTop<ExShopPurchaseDialog>();
        ASSERT_TRUE(dialog);
        Settle(2);
        auto view = dialog->purchaseView;
        EXPECT_EQ(view->_numSelect->Count(), c.firstCount);
        EXPECT_EQ(view->_numSelect->MaxCount(), c.maxCount);
        // The text is the total and not the price of one piece: with two affordable at 100 it
        // reads 100 at first and 200 after the pluses.
        EXPECT_EQ(view->_price->text(), "\u00D7" + std::to_string(c.firstCount * c.price));
        EXPECT_EQ(view->BuyButton->interactable(), c.buyable);
        // Compared in both directions: a buyable case must also show a colour other than this one.
        EXPECT_EQ(view->_imageFrame->color() == host::Color(ExPurchaseView::_colorFrame), c.greyed);
        EXPECT_EQ(view->_FrameText->color() == host::Color(ExPurchaseView::_colorText), c.greyed);
        // Three presses go beyond the highest maximum in the table, which is 2, so each case runs
        // into its upper bound.
        for (int i = 0; i < 3; ++i) view->_numSelect->OnClickAddButton();
        EXPECT_EQ(view->_numSelect->Count(), c.maxCount);
        EXPECT_EQ(view->_price->text(), "\u00D7" + std::to_string(c.maxCount * c.price));
        // The dialog has to be gone before the next case, or WaitTop would take this one for the
        // new one.
        dialog->OnClickCloseButton();
        Settle(3);
        EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(shop)) << "the shop stays open";
    }
}

TEST_F(ExchangePurchaseTest, TheDialogShowsHowManyOfTheGoodsAreOwned) {
    auto shop = ItemTab();
    auto scarf = Tile(shop, kItemTab, kScarfProduct);
    ASSERT_TRUE(scarf);
    for (const auto& [owned, shown] : std::vector<std::pair<int, std::string>>{{0, "-"}, {3, "x3"}}) {
        auto set = Wamelo::APIItemManager::UserData();
        // Replaces the client's accessories only. Owning none is an empty list here, not a row
        // with quantity 0.
        auto rows = std::make_shared<std::vector<std::shared_ptr<M::UserAccessory>>>();
        if (owned > 0) rows->push_back(std::make_shared<M::UserAccessory>(2, owned));
        set->SetUserAccessory(rows);
        scarf->OnClickProduct();
        auto dialog = WaitTop<ExShopPurchaseDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->purchaseView->productNum->text(), shown);
        dialog->OnClickCloseButton();
        Settle(3);
    }
}

// One plus asks for two scarves at 50 coins each, so 100 coins leave both the server's and the
// client's copy, and the stock falls from 2 to 0.
TEST_F(ExchangePurchaseTest, ADoneExchangeIsAnnouncedMergedAndCounted) {
    // The last two pieces of a limited stock.
    Control().SetExchangeStock(kScarfProduct, true, 2);
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kScarfProduct);
    ASSERT_TRUE(tile);
    const int coins = ServerCoins();
    // Both pieces must be affordable on the client, or the plus would stop at one.
    ASSERT_GE(Held(Category::TravelCoin), 100);
    const int clientCoins = Held(Category::TravelCoin);
    Buy(tile, 1);
    const auto [title, text] = Notice();
    EXPECT_EQ(title, Message(10150));
    EXPECT_EQ(text, "マフラーを2個購入しました。");
    EXPECT_EQ(ServerCoins(), coins - 100);
    EXPECT_EQ(ServerAccessories(2), 2);
    EXPECT_EQ(Control().ExchangeStock(kScarfProduct)->Count, 0);
    EXPECT_EQ(Held(Category::TravelCoin), clientCoins - 100) << "the diff is merged";
    EXPECT_EQ(Held(Category::Accessory, 2), 2);
    EXPECT_EQ(Wamelo::ShopHeader::TravelCoinInstance()->text(), std::to_string(clientCoins - 100));
    // The shop's own copy of a limited stock is lowered too, so the tile turns sold out without
    // the shop being opened again.
    EXPECT_TRUE(tile->IsSoldOut());
    EXPECT_TRUE(tile->soldOutImage->gameObject().ActiveSelf());
    EXPECT_FALSE(OverlayOn());

    // Sold out: a tap is answered with the NG sound only.
    DialogManager::Close(host::Ref<Wamelo::DialogParent>());
    Settle(5);
    tile->OnClickProduct();
    // Gives a dialog that should not open a few frames in which it would show up.
    Settle(5);
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(shop));
}

// The server takes two from its stock of 5, while the tile's copy stays at 5, unlike the scarf's,
// which is lowered at once.
TEST_F(ExchangePurchaseTest, AnExchangeWithoutALimitTypeKeepsItsStockCount) {
    Control().SetExchangeStock(kTicketProduct, true, 5);
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kTicketProduct);
    ASSERT_TRUE(tile);
    const int tickets = ServerTickets(10000);
    Buy(tile, 1);
    // The text does not matter here; the call waits until the exchange has been answered.
    Notice();
    EXPECT_EQ(ServerTickets(10000), tickets + 2);
    EXPECT_EQ(Control().ExchangeStock(kTicketProduct)->Count, 3) << "the server counts every piece";
    EXPECT_EQ(tile->xchProductData->ShopProductStock()->StockCount(), 5) << "the shop's copy waits for the next showing";
    EXPECT_FALSE(tile->IsSoldOut());
}

TEST_F(ExchangePurchaseTest, RefusalsShowTheirDialogAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(devserver::Controls&, const std::string&)> arrange;
        int product;
        int pluses;
        std::string title;
        std::string text;
        bool shopCloses;
    };
    // Each case changes the server so that it refuses what the client still offers: the count is
    // not held back by a stock of 1, and the client keeps its coins when the server's are set to
    // 0. The cases share one player and nothing undoes their settings, so order matters: the coins
    // case asks for a single ticket, which the stock of 1 from the first case still covers.
    const std::vector<Case> cases = {
        {"fewer left than asked", [](devserver::Controls& c, const std::string&) { c.SetExchangeStock(kTicketProduct, true, 1); },
         kTicketProduct, 1, Message(10190), Message(10203) + "(2)", false},
        {"storage full", [](devserver::Controls& c, const std::string& p) { c.SetItemCapacity(p, 0); }, kScarfProduct, 0,
         Message(10213), Message(10214), true},
        {"coins short", [](devserver::Controls& c, const std::string& p) { c.SetCurrencies(p, 0, std::nullopt); },
         kTicketProduct, 0, Message(10213), Message(10243), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(Control(), playerId);
        auto shop = ItemTab();
        auto tile = Tile(shop, kItemTab, c.product);
        ASSERT_TRUE(tile);
        // Taken after the arrangement, so the comparison below covers the exchange alone.
        const auto before = Control().PlayerData(playerId);
        const int clientCoins = Held(Category::TravelCoin);
        Buy(tile, c.pluses);
        const auto [title, text] = Notice();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Control().PlayerData(playerId), before);
        EXPECT_EQ(Held(Category::TravelCoin), clientCoins);
        // The tile goes with a shop that closes, so the reference is tested before it is used.
        EXPECT_FALSE(tile && tile->IsSoldOut());
        // The reference turns false once the shop's object is gone.
        EXPECT_EQ(static_cast<bool>(shop), !c.shopCloses);
        EXPECT_FALSE(OverlayOn());
        // Some cases leave the shop open and others do not; the next one opens its own.
        DialogManager::CloseAll();
        Settle(5);
    }
}

TEST_F(ExchangePurchaseTest, AnUnknownProductOrNothingAskedForIsRefusedWithThree) {
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kTicketProduct);
    ASSERT_TRUE(tile);
    // Calls the tile directly, because the dialog's buy button is off at a count of 0 and would
    // not send this request.
    host::Forget(tile->Purchase(0));
    const auto [title, text] = Notice();
    EXPECT_EQ(text, Message(10203) + "(3)");
}

TEST_F(ExchangePurchaseTest, WithoutAnAnswerTheOverlayGoesOffAndNothingIsMerged) {
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kTicketProduct);
    ASSERT_TRUE(tile);
    const int clientCoins = Held(Category::TravelCoin);
    // Set once the shop is showing, right before the purchase it is meant for.
    Control().DropNextConnection(kPurchase);
    Buy(tile, 0);
    EXPECT_TRUE(Until([] { return !OverlayOn(); }));
    // A late merge would still show up within these frames.
    Settle(10);
    EXPECT_EQ(Held(Category::TravelCoin), clientCoins);
    EXPECT_FALSE(tile->IsSoldOut());
}

// This tile opens a different dialog, without a count choice, so OK alone exchanges one piece: 500
// points less 50 leave 450, and one ticket is added.
TEST_F(ExchangePurchaseTest, TheArtworkTileExchangesOnePiece) {
    auto shop = OpenShop();
    ASSERT_TRUE(Shown(shop, kRecycleTab));
    auto tile = Tile(shop, kRecycleTab, 2);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(dynamic_cast<Wamelo::XchProductPanel2*>(tile.Get()));
    Control().SetCurrencies(playerId, std::nullopt, 500);
    const int tickets = ServerTickets(10000);
    tile->OnClickProduct();
    auto dialog = WaitTop<Wamelo::XchShopPurchaseDialog>();
    ASSERT_TRUE(dialog);
    Settle(2);
    EXPECT_EQ(dialog->purchaseView->_priceText->text(), "") << "an exchange has no store price";
    dialog->OnClickOK();
    const auto [title, text] = Notice();
    EXPECT_EQ(title, Message(10150));
    EXPECT_EQ(ServerPlayer().User()->front()->RecyclePoint(), 450);
    EXPECT_EQ(ServerTickets(10000), tickets + 1);
}

// The fixture's catalog has no template for the capacity dialog, so the first press can only leave
// a log entry, which serves as proof that the dialog was asked for.
TEST_F(ExchangePurchaseTest, TheLimitUpButtonAsksForTheCapacityDialogAndSurvivesItsAbsence) {
    auto shop = ItemTab();
    auto tile = Tile(shop, kItemTab, kTicketProduct);
    tile->OnClickProduct();
    auto dialog = WaitTop<ExShopPurchaseDialog>();
    ASSERT_TRUE(dialog);
    dialog->OnClickLimitUpButton();
    Settle(10);
    bool asked = false;
    for (const auto& entry : recorder->Entries())
        asked = asked || entry.message.starts_with("The item capacity dialog could not be opened");
    EXPECT_TRUE(asked) << "the capacity dialog was asked for";
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(dialog)) << "nothing else changes";

    // With its template the dialog comes up over the purchase dialog.
    catalog.reset();
    const auto build = [](const host::Ref<host::GameObject>& parent) {
        auto object = host::CreateAt(parent, "ItemStorageLimitupDialog", host::Rect(0, 0, 10, 10));
        object->AddComponent<Wamelo::ItemStorageLimitupDialog>();
        return object;
    };
    catalog = std::make_unique<Wamelo::testing::DialogCatalog>(
        std::map<std::string, Wamelo::testing::DialogCatalog::Builder>{{"ItemStorageLimitupDialog", build}});
    dialog->OnClickLimitUpButton();
    EXPECT_TRUE(WaitTop<Wamelo::ItemStorageLimitupDialog>());
}

}  // namespace
}  // namespace shoptest
