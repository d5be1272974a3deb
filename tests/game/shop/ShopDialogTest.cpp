// The shop dialog against the local server and the fake store: which products each tab shows
// (the server's stock, the store's products, the master groups), the tab order and switching,
// the empty notice, the return button and the legal pages; and the layout's rows.
#include <gtest/gtest.h>

#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/shop/ShopData.h"
#include "host/android/WebViewBridge.h"
#include "host/ui/RectTransform.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

using Wamelo::PayProductPanel;
using Wamelo::XchProductPanel;
namespace M = Wamelo::OpenApi::Model;

// Opens the shop dialog against the local server and the fake store and reads back its tabs,
// tiles, titles and empty notice. What a tab shows depends on three sources, namely the server's
// stock, the store's products and the master data, so tests change one of these before opening the
// shop and then wait with Shown. Shown is also satisfied by the empty notice, so a test has to
// check the tiles or the notice itself afterwards. The layout tests at the end need none of this:
// they build a bare canvas and compare the positions that CalcLayout gives to plain rectangles.
constexpr const char* kPayStock = "/payment_shop/products";
constexpr const char* kXchStock = "/exchange_shop/products";

// Tab order of the sample: recycle shop (exchange, 1), coin shop (payment, 1), item shop (exchange, 2).
constexpr int kRecycleTab = 0;
constexpr int kCoinTab = 1;
constexpr int kItemTab = 2;

// Adds shortcuts for the coin tab, which is not the tab the dialog opens on.
class ShopDialogTest : public ShopFixture {
protected:
    // Ids come in sibling order, so comparing the list checks the order of the tiles as well as
    // which ones are there.
    std::vector<int> PayIds(const host::Ref<ShopDialog>& shop) {
        std::vector<int> ids;
        for (const auto& t : Tiles<PayProductPanel>(shop, kCoinTab)) ids.push_back(t->payProductData->Id());
        return ids;
    }
    host::Ref<ShopDialog> ShowCoinTab() {
        auto shop = OpenShop();
        // The first tab's showing is allowed to finish before the switch, so the two showings
        // don't overlap; another test covers an interrupted one.
        EXPECT_TRUE(Shown(shop, kRecycleTab));
        // Goes through the toggle, as a tap would, whereas other tests call SelectTab directly.
        shop->shopTabGroup->Tabs().at(kCoinTab)->toggle->SetIsOn(true);
        EXPECT_TRUE(Shown(shop, kCoinTab));
        return shop;
    }
};

TEST_F(ShopDialogTest, TabsFollowPriorityAndTheFirstIsShownWhateverTheIndex) {
    for (auto index : {ShopDialog::ShopIndex::PayShop, ShopDialog::ShopIndex::ExShop1}) {
        auto shop = OpenShop(index);
        ASSERT_TRUE(shop);
        std::vector<std::string> order;
        // The first four characters are "Id=" and a one-digit id. Two shops of different kinds
        // both give "Id=1", so the casts below tell them apart.
        for (const auto& s : shop->Shops()) order.push_back(s->ToString().substr(0, 4));
        EXPECT_EQ(order, (std::vector<std::string>{"Id=1", "Id=1", "Id=2"}));
        EXPECT_TRUE(dynamic_cast<Wamelo::XchShopData*>(shop->Shops()[0].get()));
        EXPECT_TRUE(dynamic_cast<Wamelo::PayShopData*>(shop->Shops()[1].get()));
        ASSERT_TRUE(Shown(shop, kRecycleTab));
        EXPECT_EQ(shop->shopTabGroup->currentIndex, kRecycleTab);
        EXPECT_TRUE(View(shop, kRecycleTab)->gameObject().ActiveSelf());
        EXPECT_FALSE(View(shop, kCoinTab)->gameObject().ActiveSelf());
        EXPECT_EQ(shop->shopText->text(), Wamelo::WameloMasterData::ExchangeShop()->front()->Description());
        EXPECT_FALSE(shop->shopTabGroup->Tabs()[0]->toggle->interactable()) << "the current tab cannot be tapped again";
        // The second index must start from a shop that is closed, not from one still open
        // underneath.
        DialogManager::CloseAll();
        Settle();
    }
}

TEST_F(ShopDialogTest, TheServerTheStoreAndTheMasterGroupsDecideWhatIsShown) {
    // Without billing the payment tab shows just its empty notice, and the cases that expect tiles
    // could not pass.
    InitBilling();
    struct Case {
        const char* name;
        std::function<void(devserver::Controls&)> arrange;
        std::vector<int> shown;
    };
    // Each case takes away one of the three sources for a product: its stock entry, the whole
    // stock list or its group row. The first leaves everything as it is and gives the expected
    // full list, 1 and 2.
    const std::vector<Case> cases = {
        // The sample's third pack has stock but is not in the store.
        {"every pack the store sells", [](devserver::Controls&) {}, {1, 2}},
        {"no stock entry", [](devserver::Controls& c) { c.LeaveOutOfStock(kPayStock, 2); }, {1}},
        {"no products in the answer",
         [](devserver::Controls& c) { c.AnswerStockWithoutProducts(kPayStock, true); }, {}},
        {"no group row",
         [](devserver::Controls&) {
             // Copying the master data copies pointers to its rows, not the rows. Each product is
             // therefore copied too before one is edited, so the data now in use keeps its values.
             auto master = std::make_shared<M::MasterData>(*Wamelo::WameloMasterData::MasterData());
             auto products = std::make_shared<std::vector<std::shared_ptr<M::PaymentShopProduct>>>();
             for (const auto& p : *master->PaymentShopProduct()) {
                 auto copy = std::make_shared<M::PaymentShopProduct>(*p);
                 // Group 99 has no row, so product 1 has no group to appear under and drops out,
                 // which leaves product 2.
                 if (copy->Id() == 1) copy->SetGroupId(99);
                 products->push_back(copy);
             }
             master->SetPaymentShopProduct(products);
             Wamelo::WameloMasterData::ResetForTests();
             Wamelo::WameloMasterData::Init(master);
         },
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the dialog opens, because the showing reads the stock and the master data.
        c.arrange(Control());
        auto shop = ShowCoinTab();
        EXPECT_EQ(PayIds(shop), c.shown);
        // The notice is expected exactly when the list is empty, never beside tiles.
        EXPECT_EQ(EmptyNotice(shop), c.shown.empty());
        DialogManager::CloseAll();
        Settle();
        // Back to the fixture's state.
        Control().ResetAll();
        Wamelo::WameloMasterData::ResetForTests();
        Wamelo::WameloMasterData::Init(
            std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1)));
    }
}

TEST_F(ShopDialogTest, WithoutBillingThePaymentTabShowsItsEmptyNoticeInsteadOfWaiting) {
    // InitBilling is deliberately not called here, so this also shows that the wait inside
    // ShowCoinTab ends without a store.
    auto shop = ShowCoinTab();
    EXPECT_TRUE(EmptyNotice(shop));
    EXPECT_TRUE(PayIds(shop).empty());
}

TEST_F(ShopDialogTest, GroupsKeepMasterOrderAndTilesPutSoldOutLast) {
    // Limited with a count of 0 makes product 3 sold out.
    Control().SetExchangeStock(3, true, 0);
    auto shop = OpenShop();
    ASSERT_TRUE(Shown(shop, kRecycleTab));
    shop->shopTabGroup->SelectTab(kItemTab);
    ASSERT_TRUE(Shown(shop, kItemTab));
    const auto tiles = Tiles<XchProductPanel>(shop, kItemTab);
    // An ASSERT, because the lines below index both tiles.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->xchProductData->Id(), 4) << "on sale first, whatever the priority";
    EXPECT_EQ(tiles[1]->xchProductData->Id(), 3);
    EXPECT_TRUE(tiles[1]->IsSoldOut());
    EXPECT_TRUE(tiles[1]->soldOutImage->gameObject().ActiveSelf());
    // The text is that of message 10403: a group's title is looked up by the number held in its
    // asset name.
    EXPECT_EQ(Titles(shop, kItemTab), (std::vector<std::string>{Message(10403)}));
    EXPECT_EQ(tiles[0]->priceText->text(), "50");
}

TEST_F(ShopDialogTest, SwitchingATabOffMidShowingNeverDoublesItsTiles) {
    // Holds the stock answer back long enough for the tab to be updated twice while the first
    // request is still open.
    Control().SetDelay(kXchStock, std::chrono::milliseconds(300));
    auto shop = OpenShop();
    Settle(2);
    // Off and on again while the first stock answer is still on its way.
    shop->shopTabGroup->UpdateView();
    shop->shopTabGroup->UpdateView();
    ASSERT_TRUE(Shown(shop, kRecycleTab));
    // Leaves time for the interrupted first showing to add its tiles, should it not have been
    // dropped.
    Settle(30);
    // Two showings that both ran to the end would give four tiles and two titles.
    EXPECT_EQ(Tiles<XchProductPanel>(shop, kRecycleTab).size(), 2u);
    EXPECT_EQ(Titles(shop, kRecycleTab).size(), 1u);
}

TEST_F(ShopDialogTest, ClosingWhileLoadingEndsTheShowingQuietly) {
    Control().SetDelay(kXchStock, std::chrono::milliseconds(300));
    auto shop = OpenShop();
    Settle(2);
    // The stock answer is still on its way here, so the showing is left waiting with its dialog
    // gone.
    DialogManager::CloseAll();
    // Long enough for the late answer to meet the closed dialog while the test is still watching.
    Settle(60);
    // A Ref turns false once its object is destroyed, so this checks that the dialog is really
    // gone and not just hidden.
    EXPECT_FALSE(shop);
    EXPECT_FALSE(ShopDialog::Instance());
    ShopDialog::UpdateView();  // nothing to rebuild
}

TEST_F(ShopDialogTest, AnEmptyDescriptionKeepsTheLastAndANonNumericTitleShowsNothing) {
    auto master = std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1));
    auto shops = std::make_shared<std::vector<std::shared_ptr<M::ExchangeShop>>>();
    for (const auto& s : *master->ExchangeShop()) {
        auto copy = std::make_shared<M::ExchangeShop>(*s);
        // Shop 2 is the one behind the item tab, so the switch below meets the blank description.
        if (copy->Id() == 2) copy->SetDescription("");
        shops->push_back(copy);
    }
    master->SetExchangeShop(shops);
    auto groups = std::make_shared<std::vector<std::shared_ptr<M::ExchangeShopProductGroup>>>();
    for (const auto& g : *master->ExchangeShopProductGroup()) {
        auto copy = std::make_shared<M::ExchangeShopProductGroup>(*g);
        // Group 2 belongs to the same tab. Its asset name is no number here, so no message can be
        // looked up for the title.
        if (copy->Id() == 2) copy->SetAssetName("travel goods");
        groups->push_back(copy);
    }
    master->SetExchangeShopProductGroup(groups);
    Wamelo::WameloMasterData::ResetForTests();
    Wamelo::WameloMasterData::Init(master);

    auto shop = OpenShop();
    ASSERT_TRUE(Shown(shop, kRecycleTab));
    // Read before the switch, since the same label serves every tab.
    const std::string first = shop->shopText->text();
    shop->shopTabGroup->SelectTab(kItemTab);
    ASSERT_TRUE(Shown(shop, kItemTab));
    EXPECT_EQ(shop->shopText->text(), first);
    // One empty string, not an empty list: the title panel is still placed, without text.
    EXPECT_EQ(Titles(shop, kItemTab), (std::vector<std::string>{""}));
    EXPECT_EQ(Tiles<XchProductPanel>(shop, kItemTab).size(), 2u) << "the showing goes on";
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "ProductGroupPanel: the title \"travel goods\" is no message id"));
}

TEST_F(ShopDialogTest, NoShopInTheMasterDataShowsTheEmptyNotice) {
    auto master = std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1));
    // The lists are null rather than empty, which is the harder case for code that walks them.
    master->SetExchangeShop(nullptr);
    master->SetPaymentShop(nullptr);
    Wamelo::WameloMasterData::ResetForTests();
    Wamelo::WameloMasterData::Init(master);
    auto shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->shopTabGroup->Tabs().empty());
    EXPECT_TRUE(EmptyNotice(shop));
    // With no tabs there is no current one to rebuild, and the call has to cope with that.
    shop->shopTabGroup->UpdateView();
    Settle();
}

TEST_F(ShopDialogTest, TheReturnButtonRunsTheCallersActionOrClosesEveryDialog) {
    int returned = 0;
    // With an action given, the button runs it and leaves the dialog open, so the count below is
    // still 1.
    auto withAction = OpenShop(ShopDialog::ShopIndex::ExShop1, [&] { ++returned; });
    withAction->OnShopReturnButton();
    Settle();
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);

    // Opened on top of the first shop, so the button has two dialogs to close and the count must
    // drop from 2 to 0.
    auto plain = OpenShop();
    EXPECT_EQ(DialogManager::GetDialogCount(), 2);
    plain->OnShopReturnButton();
    Settle();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(ShopDialogTest, TheLegalButtonsOpenTheServersPages) {
    auto shop = OpenShop();
    // Pairs each button handler, as a member pointer, with the route its page should load.
    for (const auto& [press, route] : std::vector<std::pair<void (ShopDialog::*)(), std::string>>{
             {&ShopDialog::OnClickPaymentlawButton, "static/payment_law"},
             {&ShopDialog::OnClickCommercelawButton, "static/commerce_law"}}) {
        SCOPED_TRACE(route);
        ((*shop).*press)();
        auto page = WaitTop<Wamelo::WebViewDialog>();
        ASSERT_TRUE(page);
        const std::string url = Wamelo::APIServer::GetWebServerUrl(route);
        // The page may load some time after its dialog appears, so the loads are polled. Views are
        // searched for the exact address, so a view left from the other button doesn't match.
        EXPECT_TRUE(Until([&] {
            for (const auto& view : host::android::WebViewBridge::WebViews())
                for (const auto& load : view.loads)
                    if (load.url == url) return true;
            return false;
        })) << url;
        DialogManager::Close(host::Ref<Wamelo::DialogParent>());
        Settle();
    }
}

// --- Layout -------------------------------------------------------------------------------

struct Row {
    std::vector<float> widths;  // children, 100 high each
    int numx;
    // Offsets of each child's top left corner from the layout's; y runs downwards and is therefore
    // zero or negative.
    std::vector<host::Vector2> positions;
    // Rows of 100 with gaps of 12 between them: two rows give 212, three give 324, and no row
    // leaves -12.
    float height;  // the layout's height delta
};

class ShopLayoutTest : public ::testing::TestWithParam<Row> {};

TEST_P(ShopLayoutTest, RowsAreCentredOnAGridOfEqualColumns) {
    // The engine is shared by the whole test program, so each row starts and ends with a reset.
    host::Engine::ResetForTests();
    const Row& row = GetParam();
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::RectTransform>()->SetSizeDelta({1000, 2000});
    auto area = host::CreateAt(canvas, "View", host::Rect(0, 0, 1000, 1300));
    // As the shop's template has it: as wide as its view, from the view's top edge down.
    auto object = host::CreateAt(area, "Layout", host::Rect(0, 0, 0, 0));
    auto rect = host::RectTransform::Of(object);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0, 1});
    // The anchors span the parent's full width, so a delta of 0 means exactly as wide as the view,
    // 1000. Along y the anchors coincide, and the delta is the height itself.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto layout = object->AddComponent<Wamelo::ShopContentLayoutGroup>();
    std::vector<host::Ref<host::RectTransform>> children;
    for (float w : row.widths) {
        // Both anchors and the pivot are put at the top left, so anchoredPosition can be compared
        // directly with the expected corner offsets.
        auto child = host::RectTransform::Of(host::CreateAt(object, "Child", host::Rect(0, 0, w, 100)));
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetPivot({0, 1});
        // With coinciding anchors the size delta is the child's real size, so it is set once the
        // anchors are in place.
        child->SetSizeDelta({w, 100});
        children.push_back(child);
    }
    layout->CalcLayout(row.numx);
    // Stops before the loop, which would otherwise read past the end of the expected positions.
    ASSERT_EQ(children.size(), row.positions.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_FLOAT_EQ(children[i]->anchoredPosition().x, row.positions[i].x) << i;
        EXPECT_FLOAT_EQ(children[i]->anchoredPosition().y, row.positions[i].y) << i;
    }
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, row.height);
    // CalcLayout may change the height but must leave the horizontal delta at 0.
    EXPECT_FLOAT_EQ(rect->rect().width, 1000) << "still as wide as its view";
    host::Engine::ResetForTests();
}

// The left edge is half of what the columns leave free. Four of 230 with three gaps of 12 take
// 956, so (1000 - 956) / 2 = 22 and the next column is at 22 + 242 = 264. Two of 480 take 972,
// which gives 14 and 506; the title alone gives (1000 - 980) / 2 = 10. Each further row lies 112
// lower.
INSTANTIATE_TEST_SUITE_P(
    Widths, ShopLayoutTest,
    ::testing::Values(
        // Four tiles of 230 fit (956); the fifth starts the next row at the grid's left edge.
        Row{{230, 230, 230, 230, 230}, 4, {{22, 0}, {264, 0}, {506, 0}, {748, 0}, {22, -112}}, 212},
        // A title wider than 0.8 of the width stands alone, centred; the tiles follow.
        Row{{980, 480, 480, 480}, 2, {{10, 0}, {14, -112}, {506, -112}, {14, -224}}, 324},
        // A short last row starts where the grid starts.
        Row{{230, 230, 230, 230, 230, 230}, 4, {{22, 0}, {264, 0}, {506, 0}, {748, 0}, {22, -112}, {264, -112}},
            212},
        // No children: only the gap.
        Row{{}, 4, {}, -12}));

}  // namespace
}  // namespace shoptest
