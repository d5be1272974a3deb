// Paid tiles in the shop against the local server and the fake store: the store's price with
// the picture, sold-out tiles, the purchase dialog handing the product to the purchase flow, the
// stock lowered on completion (also after the tile has gone), and a tile without its store product.
#include <gtest/gtest.h>

#include "game/foundation/dialogs/CommonDialog.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

using Wamelo::PayProductPanel;
using Wamelo::PayShopPurchaseDialog;

// Answers on this route are held back to keep a purchase waiting at its receipt check.
constexpr const char* kVerify = "/payment_shop/verify_receipt";
constexpr int kCoinTab = 1;

class PaidPurchaseTest : public ShopFixture {
protected:
    // The base set-up has to come first: it resets the billing service, selects Android and fills
    // the fake store that InitBilling then connects to.
    void SetUp() override {
        ShopFixture::SetUp();
        InitBilling();
    }
    host::Ref<ShopDialog> CoinTab() {
        auto shop = OpenShop();
        EXPECT_TRUE(Shown(shop, 0));
        shop->shopTabGroup->SelectTab(kCoinTab);
        EXPECT_TRUE(Shown(shop, kCoinTab));
        return shop;
    }
    // Empty when the coin tab has no tile for the product.
    static host::Ref<PayProductPanel> Tile(const host::Ref<ShopDialog>& shop, int productId) {
        for (const auto& t : Tiles<PayProductPanel>(shop, kCoinTab))
            if (t->payProductData->Id() == productId) return t;
        return {};
    }
    // Taps the tile and answers its purchase dialog with OK.
    static void Buy(const host::Ref<PayProductPanel>& tile) {
        tile->OnClickProduct();
        auto dialog = WaitTop<PayShopPurchaseDialog>();
        ASSERT_TRUE(dialog);
        Settle(2);
        dialog->OnClickOK();
    }
};

TEST_F(PaidPurchaseTest, ATileShowsTheStoresPriceWithItsPictureAndItsDialogTheDescription) {
    auto shop = CoinTab();
    auto tile = Tile(shop, 1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->priceText->text(), "\u00A5120");
    EXPECT_FALSE(tile->IsSoldOut());
    EXPECT_FALSE(tile->soldOutImage->gameObject().ActiveSelf());
    tile->OnClickProduct();
    auto dialog = WaitTop<PayShopPurchaseDialog>();
    ASSERT_TRUE(dialog);
    Settle(2);
    // The fallback makes a missing description fail instead of matching an empty label.
    EXPECT_EQ(dialog->purchaseView->_info->text(), tile->payProductData->Description().value_or("?"));
    EXPECT_EQ(dialog->purchaseView->_priceText->text(), "\u00A5120");
    // Its close button closes only the purchase dialog and starts nothing.
    dialog->OnClickCloseButton();
    Settle(5);
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(shop));
    EXPECT_EQ(StoreCalls("purchase"), 0);
}

TEST_F(PaidPurchaseTest, ASoldOutTileAnswersATapWithNothingButItsSound) {
    // Set before the shop opens, so that the tile is built with a limited stock of 0.
    Control().SetStock(1, true, 0);
    auto shop = CoinTab();
    auto tile = Tile(shop, 1);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->IsSoldOut());
    EXPECT_TRUE(tile->soldOutImage->gameObject().ActiveSelf());
    tile->OnClickProduct();
    Settle(10);
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(shop));
}

// Both passes end with a count of 0 for different reasons: the limited stock falls from 1 to 0 and
// is sold out, while the unlimited one starts at 0, is not lowered and can still be bought.
TEST_F(PaidPurchaseTest, ACompletedPurchaseLowersOnlyALimitedStock) {
    for (const bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limited" : "unlimited");
        if (limited) Control().SetStock(2, true, 1);
        auto shop = CoinTab();
        auto tile = Tile(shop, 2);
        ASSERT_TRUE(tile);
        // Held apart from the tile, because the tile may be gone by the time the stock is checked.
        const auto product = tile->payProductData;
        // The second pass starts with the first pass's delivery already recorded, so the increase
        // is what counts.
        const std::size_t delivered = Control().Deliveries(playerId).size();
        Buy(tile);
        auto done = WaitDialog();
        ASSERT_TRUE(done);
        EXPECT_EQ(Control().Deliveries(playerId).size(), delivered + 1);
        // The completion notice has to be answered before the test waits for the overlay to go off
        // and reads the stock.
        done->OnClickOK();
        ASSERT_TRUE(Until([] { return !OverlayOn(); }));
        EXPECT_EQ(product->ShopProductStock()->StockCount(), 0) << "an unlimited stock keeps its count";
        EXPECT_EQ(product->IsSoldOut(), limited);
        if (tile) {
            EXPECT_EQ(tile->IsSoldOut(), limited);
        }
        DialogManager::CloseAll();
        Settle(5);
        // Also prepares the second pass, which sets no stock itself and relies on this unlimited
        // one.
        Control().SetStock(2, false, 0);
    }
}

TEST_F(PaidPurchaseTest, ACompletionAfterTheTileHasGoneStillLowersTheStock) {
    Control().SetStock(1, true, 3);
    auto shop = CoinTab();
    auto tile = Tile(shop, 1);
    ASSERT_TRUE(tile);
    // Shares ownership of the product data, which keeps it readable after the tile is destroyed.
    const auto product = tile->payProductData;
    // Must be in place before the purchase, or the answer could arrive while the tile still
    // exists.
    Control().HoldAnswers(kVerify);
    Buy(tile);
    // One held answer means that the receipt has reached the server and the purchase is under way.
    ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }));
    // The player's tab goes while the receipt is being checked.
    shop->shopTabGroup->UpdateView();
    Settle(3);
    // Confirms that rebuilding the tabs really destroyed the tile; otherwise the completion would
    // not be tested without it.
    EXPECT_FALSE(tile);
    Control().ReleaseHeld();
    auto done = WaitDialog();
    ASSERT_TRUE(done);
    done->OnClickOK();
    ASSERT_TRUE(Until([] { return !OverlayOn(); }));
    // One piece is taken from the stock of 3 although no tile is left to show it.
    EXPECT_EQ(product->ShopProductStock()->StockCount(), 2);
}

TEST_F(PaidPurchaseTest, ATileWithoutItsStoreProductShowsNoPriceAndAnswersWithError30000) {
    auto shop = CoinTab();
    auto tile = Tile(shop, 1);
    ASSERT_TRUE(tile);
    // Built from the same master row but without attaching a store product, so there is no store
    // price to show. The stock is carried over, which leaves the missing store product as the
    // difference under test.
    auto bare = std::make_shared<Wamelo::PayProductData>(tile->payProductData->product);
    bare->SetStock(tile->payProductData->ShopProductStock());
    tile->InitView(bare);
    Settle(3);
    EXPECT_EQ(tile->priceText->text(), "");
    // The purchase dialog still opens for such a tile; the error comes after OK, and the store is
    // not called.
    Buy(tile);
    auto error = WaitDialog();
    ASSERT_TRUE(error);
    // Message and code are joined without a space between them.
    EXPECT_EQ(error->_wording->text(), "The product ID you are trying to purchase cannot be foundErrorCode: 30000");
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(StoreCalls("purchase"), 0);
}

}  // namespace
}  // namespace shoptest
