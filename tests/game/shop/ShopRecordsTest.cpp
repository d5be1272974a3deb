// The shop's product records (sale rule, order, stock after a purchase, text forms) and the
// shop's currency header.
#include <algorithm>

#include <gtest/gtest.h>

#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/app/navigation/MainHeader.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopProducts.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

// Checks the shop's product records and its currency header without a server or a dialog. The
// record tests wrap master data rows in PayProductData or XchProductData, attach a stock record
// built here, and read the sale state, sort order, remaining stock and text form. The header tests
// open a ShopHeader with labels of their own, hand APIServer a user data diff and call
// UpdateMainHeader. Master data, the header's labels and the diff are static state, so both
// fixtures reset what they use before and after each test.
std::shared_ptr<M::ShopProductStock> Stock(int productId, bool limited, int count) {
    auto s = std::make_shared<M::ShopProductStock>();
    s->SetProductId(productId);
    s->SetLimited(limited);
    s->SetStockCount(count);
    return s;
}

// Fills in just the fields the tests compare. The store code is made from the id, so row 7 carries
// "code_7", which the text form test expects.
std::shared_ptr<M::PaymentShopProduct> PayRow(int id, int priority) {
    auto row = std::make_shared<M::PaymentShopProduct>();
    row->SetId(id);
    row->SetPriority(priority);
    row->SetProductCodeAndroid("code_" + std::to_string(id));
    return row;
}

class ShopRecordsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WameloMasterData::ResetForTests();
        // Exchange products look up their item rows in the master data, so it has to be there
        // before a record is built.
        WameloMasterData::Init(std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(2)));
    }
    void TearDown() override {
        // Cleared before the base fixture is taken down, so the next test doesn't start with this
        // one's data.
        WameloMasterData::ResetForTests();
        GameTest::TearDown();
    }
};

TEST_F(ShopRecordsTest, SaleAndSoldOutFollowTheStockRecord) {
    struct Case {
        std::shared_ptr<M::ShopProductStock> stock;
        bool available;
        bool soldOut;
    };
    // Without a stock record a product is neither on sale nor sold out. An unlimited product
    // ignores its count, so 0 is not sold out, while a limited one is sold out at 0 and below.
    // Sold out products still count as available.
    const Case cases[] = {
        {nullptr, false, false},           {Stock(1, false, 0), true, false}, {Stock(1, true, 1), true, false},
        {Stock(1, true, 0), true, true},   {Stock(1, true, -2), true, true},
    };
    for (const auto& c : cases) {
        PayProductData pay(PayRow(1, 1));
        pay.SetStock(c.stock);
        EXPECT_EQ(pay.IsAvalable(), c.available);
        EXPECT_EQ(pay.IsSoldOut(), c.soldOut);
    }
}

TEST_F(ShopRecordsTest, ProductsOnSaleComeFirstThenLowerPriorityNumbers) {
    std::vector<std::shared_ptr<PayProductData>> group;
    // The fields are id, priority, limited and count. Products 1 and 4 are sold out; product 2 is
    // unlimited, so its count of 0 doesn't matter.
    for (auto [id, priority, limited, count] : std::vector<std::tuple<int, int, bool, int>>{
             {1, 1, true, 0}, {2, 5, false, 0}, {3, 2, true, 3}, {4, 9, true, -1}}) {
        group.push_back(std::make_shared<PayProductData>(PayRow(id, priority)));
        group.back()->SetStock(Stock(id, limited, count));
    }
    std::sort(group.begin(), group.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    std::vector<int> order;
    for (const auto& p : group) order.push_back(p->Id());
    // On sale come 3 (priority 2) and 2 (priority 5), then the sold out 1 (priority 1) and 4
    // (priority 9). Product 1 has the lowest number of the four and still comes third.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
    // A product compares as greater than null, so a null would sort in front.
    EXPECT_EQ(group.front()->CompareTo(nullptr), 1);
}

TEST_F(ShopRecordsTest, APaidPurchaseCountsOneOfALimitedProductAnExchangeItsQuantityUnderALimitType) {
    PayProductData limited(PayRow(1, 1));
    limited.SetStock(Stock(1, true, 2));
    // A paid purchase takes no quantity: it counts as one, here 2 - 1 = 1.
    limited.Purchase();
    EXPECT_EQ(limited.ShopProductStock()->StockCount(), 1);
    PayProductData unlimited(PayRow(2, 1));
    unlimited.SetStock(Stock(2, false, 2));
    unlimited.Purchase();
    // The count is left alone because the stock record is not limited.
    EXPECT_EQ(unlimited.ShopProductStock()->StockCount(), 2);

    // Sample exchange products: 1 has limit type 0, 2 has limit type 1.
    const auto rows = WameloMasterData::ExchangeShopProduct();
    XchProductData free(rows->at(0));
    free.SetStock(Stock(1, true, 10));
    free.Purchase(3);
    // The stock record says limited, yet 10 stays 10: an exchange goes by the limit type of its
    // master data row.
    EXPECT_EQ(free.ShopProductStock()->StockCount(), 10);
    XchProductData counted(rows->at(1));
    counted.SetStock(Stock(2, true, 10));
    counted.Purchase(3);
    // The same limited stock of 10, but under limit type 1 the quantity is taken off: 10 - 3 = 7.
    EXPECT_EQ(counted.ShopProductStock()->StockCount(), 7);
    EXPECT_EQ(counted.ProductItemItemType(), APIHelper::ItemCategory::Ticket);
    EXPECT_EQ(counted.ProductItemItemId(), 10000);
}

TEST_F(ShopRecordsTest, AnExchangeProductWithoutAnItemRowHoldsNothing) {
    // Copied first, so that changing the id doesn't alter the row in the shared master data.
    auto row = std::make_shared<M::ExchangeShopProduct>(*WameloMasterData::ExchangeShopProduct()->at(0));
    row->SetId(999);
    XchProductData orphan(row);
    // No item row exists for product 999. The accessors must then answer with zero or no value
    // instead of reaching through the null item.
    EXPECT_EQ(orphan.ProductItem, nullptr);
    EXPECT_EQ(orphan.ProductItemItemQuantity(), 0);
    EXPECT_EQ(orphan.FormatPrice(), std::nullopt);
}

TEST_F(ShopRecordsTest, TextFormsNameEveryValue) {
    auto row = PayRow(7, 3);
    row->SetPaymentShopId(1);
    row->SetName("Pack");
    row->SetDescription("D");
    row->SetGroupId(2);
    row->SetAssetName("a");
    row->SetPaidCoin(100);
    row->SetFreeCoin(5);
    row->SetPriceTierId(1);
    PayProductData pay(row);
    auto stock = Stock(7, true, 0);
    // Setting an end time doesn't by itself make a flash sale, so the text below still says
    // IsFlashSale=False.
    stock->SetFlashSaleEndTime(1700000000);
    pay.SetStock(stock);
    // The comparison is exact, spacing included: the row's fields are parted by a comma and a
    // space, the stock's by a bare comma.
    EXPECT_EQ(pay.ToString(),
              "Id=7, ShopId=1, Name=Pack, Description=D, GroupId=2, Priority=3, AssetName=a, PaidCoin=100, "
              "FreeCoin=5, PriceTierId=1, ProductCode=code_7,ProductId=7,Limited=True,StockCount=0,"
              "IsFlashSale=False,FlashSaleEndTime=1700000000,IsSoldOut=True");

    // Position 1 in this list is product 2. The currency and item values in the text are not set
    // here; they come from the master data.
    XchProductData xch(WameloMasterData::ExchangeShopProduct()->at(1));
    xch.SetStock(Stock(2, true, 3));
    EXPECT_EQ(xch.ToString(),
              "Id=2, ShopId=1, LimitType=1, LimitCount=3, Name=Express ticket, Description=A ticket, GroupId=1, "
              "Priority=2, AssetName=express, LimitType=1, LimitCount=3, CurrencyItemType=RecyclePoint, "
              "CurrencyItemId=0, CurrencyItemQuantity=50, ProductItemItemId=10000, ProductItemItemType=Ticket,"
              "ProductItemItemQuantity=1, ShopProductStockCount=3");
    // Unlike the product list above, this is looked up by id, so 1 really is group 1.
    XchProductGroupData group(WameloMasterData::ExchangeShopProductGroupDic()->at(1));
    EXPECT_EQ(group.ToString(), "Id=1, Name=Picks, Description=This week's picks, Priority=1, AssetName=10401");
}

// The shop header.

class ShopHeaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The header keeps its labels in static members, which would otherwise still point at an
        // earlier test's objects.
        ShopHeader::ResetForTests();
        APIServer::ResetForTests();
    }
    void TearDown() override {
        ShopHeader::ResetForTests();
        APIServer::ResetForTests();
        GameTest::TearDown();
    }
    // The labels are attached after the component is added but before the engine runs, because the
    // header takes up its labels and first values when it starts.
    host::Ref<ShopHeader> OpenHeader() {
        auto object = host::GameObject::Create("ShopHeader");
        auto header = object->AddComponent<ShopHeader>();
        header->_mile = host::GameObject::Create("Mile")->AddComponent<host::Text>();
        header->_recyclePoint = host::GameObject::Create("Recycle")->AddComponent<host::Text>();
        header->_travelCoin = host::GameObject::Create("Coin")->AddComponent<host::Text>();
        // The dash marks a label that nobody has written to, which a number such as 0 could not
        // show.
        for (auto* t : {&header->_mile, &header->_recyclePoint, &header->_travelCoin}) (*t)->SetText("-");
        // Runs the frame in which the header starts; until then its static labels are not set.
        host::Engine::Instance().Run(1);
        return header;
    }
    // Builds a diff with just the parts that are given. A part left out stays null in the set,
    // which is how a partial update differs from one that sets a value to zero.
    static void Diff(std::optional<std::tuple<int, int>> user, std::optional<int> coins) {
        auto set = std::make_shared<M::UserDataSet>();
        if (user) {
            auto row = std::make_shared<M::User>();
            row->SetMiles(std::get<0>(*user));
            row->SetRecyclePoint(std::get<1>(*user));
            set->SetUser(std::make_shared<std::vector<std::shared_ptr<M::User>>>(1, row));
        }
        if (coins) {
            auto row = std::make_shared<M::UserZellCoin>();
            row->SetTotalCoin(*coins);
            set->SetUserZellCoin(std::make_shared<std::vector<std::shared_ptr<M::UserZellCoin>>>(1, row));
        }
        auto diff = std::make_shared<M::UserDataDiff>();
        diff->SetUpdated(set);
        APIServer::SetUserDataDiff(diff);
    }
};

TEST_F(ShopHeaderTest, NothingChangesBeforeAnyShopHeaderStarted) {
    Diff(std::make_tuple(5, 6), 7);
    // No header has started, so there are no labels to write to and the call must simply do
    // nothing.
    ShopHeader::UpdateMainHeader();
    EXPECT_FALSE(ShopHeader::IsInit());
    EXPECT_FALSE(ShopHeader::MileInstance());
}

TEST_F(ShopHeaderTest, ItStartsWithWhatTheMainHeaderShows) {
    auto header = OpenHeader();
    EXPECT_EQ(header->_mile->text(), "-") << "no main header yet";
    auto mainObject = host::GameObject::Create("MainHeader");
    mainObject->SetActive(false);  // its labels are set before it wakes, as in its template
    auto main = mainObject->AddComponent<MainHeader>();
    main->_mile = host::GameObject::Create("MainMile")->AddComponent<host::Text>();
    main->_recyclePoint = host::GameObject::Create("MainRecycle")->AddComponent<host::Text>();
    main->_travelCoin = host::GameObject::Create("MainCoin")->AddComponent<host::Text>();
    mainObject->SetActive(true);
    // The main header has to be awake and known before the next shop header opens, as that is
    // where the values are read from.
    ASSERT_TRUE(MainHeader::MileInstance());
    main->_mile->SetText("12");
    main->_recyclePoint->SetText("34");
    main->_travelCoin->SetText("560");
    host::Engine::Instance().Run(1);
    // A new header is needed because the values are taken over at start; the first one started
    // when there was nothing to copy.
    auto second = OpenHeader();
    EXPECT_EQ(second->_mile->text(), "12");
    EXPECT_EQ(second->_recyclePoint->text(), "34");
    EXPECT_EQ(second->_travelCoin->text(), "560");
}

TEST_F(ShopHeaderTest, APartialDiffChangesOnlyTheValuesItCarries) {
    auto header = OpenHeader();
    Diff(std::make_tuple(1200, 30), std::nullopt);
    ShopHeader::UpdateMainHeader();
    EXPECT_EQ(header->_mile->text(), "1200");
    EXPECT_EQ(header->_recyclePoint->text(), "30");
    // The diff had no coin row, so this label keeps its dash.
    EXPECT_EQ(header->_travelCoin->text(), "-");
    Diff(std::nullopt, 450);
    ShopHeader::UpdateMainHeader();
    // The second diff has no user row, and the miles stay at 1200 rather than falling to zero.
    EXPECT_EQ(header->_mile->text(), "1200");
    EXPECT_EQ(header->_travelCoin->text(), "450");
}

TEST_F(ShopHeaderTest, AnUpdateAfterTheShopClosedTouchesNothing) {
    auto header = OpenHeader();
    // Taken before the header is destroyed, since the label is reached through it.
    auto mile = header->_mile;
    // Just the mile label and the header are destroyed. The labels are separate objects and not
    // the header's children, so the coin label outlives it.
    host::Destroy(host::Ref<host::Object>(mile->GameObjectRef()));
    host::Destroy(host::Ref<host::Object>(header->GameObjectRef()));
    // Destroy takes effect with the frame, so the objects are gone only after this run.
    host::Engine::Instance().Run(1);
    Diff(std::make_tuple(1, 2), 3);
    ShopHeader::UpdateMainHeader();  // must not reach the destroyed labels
    EXPECT_FALSE(ShopHeader::MileInstance());
    // The update checks each label by itself, so one that is gone doesn't keep the others from
    // changing.
    EXPECT_EQ(ShopHeader::TravelCoinInstance()->text(), "3") << "a label still alive is updated";
}

}  // namespace
}  // namespace Wamelo::testing
