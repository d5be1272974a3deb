#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "tests/framework/core/CoreFixture.h"
#include "tests/game/support/ModelRows.h"

namespace {

using namespace Wamelo;
namespace M = Wamelo::OpenApi::Model;
using Wamelo::testing::Rows;
using Category = APIHelper::ItemCategory;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::shared_ptr<M::UserDataSet> Owned() {
    auto set = std::make_shared<M::UserDataSet>();
    set->SetUser(Rows({M::User(0, 0, 0, 1200, 35, 0, 0, 0, 0, true, false, 1)}));
    set->SetUserZellCoin(Rows({M::UserZellCoin(500, 100, 400)}));
    set->SetUserTicket(Rows({M::UserTicket(10000, 2), M::UserTicket(10001, 4), M::UserTicket(10001, 9)}));
    set->SetUserAccessory(Rows({M::UserAccessory(5, 3), M::UserAccessory(6, 0), M::UserAccessory(7, 1)}));
    set->SetUserFood(Rows({M::UserFood(5, 8)}));
    set->SetUserFurniture(Rows({M::UserFurniture(5, 1)}));
    set->SetUserBaggageItem(Rows({M::UserBaggageItem(5, 11)}));
    set->SetUserFeatureItem(Rows({M::UserFeatureItem(5, 12)}));
    return set;
}

std::shared_ptr<M::MasterData> Catalogue(const std::string& language) {
    auto md = std::make_shared<M::MasterData>();
    auto messages = std::make_shared<std::vector<std::shared_ptr<M::Message>>>();
    for (int id : {10168, 10169, 10170, 10171, 10172, 10173, 10174, 10175, 10176, 10198, 10199, 10200}) {
        messages->push_back(std::make_shared<M::Message>(id, language + " " + std::to_string(id)));
    }
    md->SetMessage(messages);
    md->SetTicket(Rows({M::Ticket(10000, "express", "skips the wait")}));
    md->SetAccessory(Rows({M::Accessory(5, 0, "vase", "a vase", 0, 0, 10, 1)}));
    md->SetFood(Rows({M::Food(5, "tea", "green tea"), M::Food(5, "second tea", "")}));
    md->SetFurniture(Rows({M::Furniture(5, 8, "bed", "soft")}));
    md->SetBaggageItem(Rows({M::BaggageItem(5, "bag", "holds things", 0)}));
    md->SetFeatureItem(Rows({M::FeatureItem(5, "lens", "sees far", 0)}));
    md->SetExchangeShop(
        Rows({M::ExchangeShop(30, "a", "", 0, "", 0), M::ExchangeShop(31, "b", "", 0, "", 0)}));
    md->SetExchangeShopProduct(Rows({M::ExchangeShopProduct(40, 30, "p", "", 0, 0, 7, 0, 100, 0, 0, "")}));
    md->SetExchangeShopProductItem(
        Rows({M::ExchangeShopProductItem(1, 40, 3, 5, 1), M::ExchangeShopProductItem(2, 41, 4, 5, 2),
              M::ExchangeShopProductItem(3, 40, 5, 6, 1)}));
    return md;
}

class ItemQueryTest : public Pallex::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        CoreTest::TearDown();
    }
    static void Reset() {
        APIServer::ResetForTests();
        APIItemManager::ResetForTests();
        WameloMasterData::ResetForTests();
        APIHelper::ResetForTests();
        MiniInteriorManager::miniInteriorList.clear();
    }

    static void Login(std::shared_ptr<M::UserDataSet> set) {
        APIServer::SetUserDataSet(std::move(set));
        APIItemManager::SetUserdataInit();
    }
    // Places copies of accessories in the room.
    void Place(std::initializer_list<int> ids) {
        for (int id : ids) {
            auto placed = host::GameObject::Create("Accessory")->AddComponent<MiniInteriorController>();
            placed->miniInteriorId = id;
            MiniInteriorManager::miniInteriorList.push_back(placed);
        }
    }
};

TEST_F(ItemQueryTest, TheTwoQuantityQueriesSideBySide) {
    Login(Owned());
    struct Case {
        Category category;
        int id;
        int helper;   // APIHelper::GetItemQuantity(id, category)
        int manager;  // APIItemManager::GetItemQuantity(category, id)
    };
    const Case cases[] = {
        {Category::Ticket, 10001, 4, 4},     {Category::Accessory, 5, 3, 3},
        {Category::Gourmet, 5, 8, 8},        {Category::Furniture, 5, 1, 1},
        {Category::Handy, 5, 11, 11},        {Category::Zellper, 5, 12, 12},
        {Category::Accessory, 99, -1, 0},    {Category::Mile, 5, -1, 1200},
        {Category::RecyclePoint, 0, -1, 35}, {Category::TravelCoin, 0, -1, 500},
        {Category::None, 5, -1, 0},          {static_cast<Category>(1), 5, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        EXPECT_EQ(APIHelper::GetItemQuantity(c.id, c.category), c.helper);
        EXPECT_EQ(APIItemManager::GetItemQuantity(c.category, c.id), c.manager);
    }
    EXPECT_EQ(APIHelper::GetTicketQuantity(10000), 2);
    EXPECT_EQ(APIHelper::GetTicketQuantity(10002), 0);
}

TEST_F(ItemQueryTest, QuantitiesAreNeutralWithoutDataTablesOrRows) {
    // No login yet: the copy is the empty set, the hub holds nothing.
    EXPECT_EQ(APIHelper::GetItemQuantity(5, Category::Accessory), -1);
    EXPECT_EQ(APIHelper::GetItemStockCount(5, Category::Accessory), -1);
    EXPECT_EQ(APIItemManager::GetItemQuantity(Category::Mile, 0), 0);
    EXPECT_EQ(APIHelper::GetTicketQuantity(10000), 0);

    Login(nullptr);
    EXPECT_EQ(APIItemManager::UserData(), nullptr);
    EXPECT_EQ(APIItemManager::GetItemQuantity(Category::Accessory, 5), 0);
    EXPECT_EQ(APIHelper::GetTicketQuantity(10000), 0);

    auto sparse = std::make_shared<M::UserDataSet>();
    sparse->SetUser(Rows<M::User>({}));
    Login(sparse);
    EXPECT_EQ(APIItemManager::GetItemQuantity(Category::Mile, 0), 0);
    EXPECT_EQ(APIItemManager::GetItemQuantity(Category::TravelCoin, 0), 0);
    EXPECT_EQ(APIItemManager::GetItemQuantity(Category::Gourmet, 5), 0);
    EXPECT_EQ(APIHelper::GetItemQuantity(5, Category::Gourmet), -1);
}

TEST_F(ItemQueryTest, StockCountsSubtractPlacedAccessoriesAndMayGoBelowZero) {
    Login(Owned());
    Place({5, 5, 6, 7, 7});
    EXPECT_EQ(APIHelper::GetItemStockCount(5, Category::Accessory), 1);   // 3 owned, 2 placed
    EXPECT_EQ(APIHelper::GetItemStockCount(6, Category::Accessory), 0);   // none owned
    EXPECT_EQ(APIHelper::GetItemStockCount(7, Category::Accessory), -1);  // 1 owned, 2 placed
    EXPECT_EQ(APIHelper::GetItemStockCount(99, Category::Accessory), -1);
    EXPECT_EQ(APIHelper::GetItemStockCount(5, Category::Furniture), 1);
    EXPECT_EQ(APIHelper::GetItemStockCount(5, Category::Gourmet), 8);

    EXPECT_TRUE(APIHelper::IsUsedAsMiniInterior(5, Category::Accessory));
    EXPECT_FALSE(APIHelper::IsUsedAsMiniInterior(5, Category::Furniture));
    EXPECT_FALSE(APIHelper::IsUsedAsMiniInterior(8, Category::Accessory));

    // A placed piece whose object is gone stands nowhere.
    host::DestroyImmediate(MiniInteriorManager::miniInteriorList[0]->GameObjectRef());
    EXPECT_EQ(APIHelper::GetItemStockCount(5, Category::Accessory), 2);
}

TEST_F(ItemQueryTest, MasterInfoComesFromTheCategorysListOrForCurrenciesFromTheTexts) {
    EXPECT_FALSE(APIHelper::GetItemMasterInfo(5, Category::Accessory).Name);
    EXPECT_FALSE(APIHelper::GetItemMasterInfo(99, Category::TravelCoin).Info);

    WameloMasterData::Init({}, true);
    WameloMasterData::Init(Catalogue("ja"));
    struct Case {
        Category category;
        int id;
        std::optional<std::string> name;
        std::optional<std::string> info;
    };
    const Case cases[] = {
        {Category::Ticket, 10000, "express", "skips the wait"},
        {Category::Accessory, 5, "vase", "a vase"},
        {Category::Gourmet, 5, "tea", "green tea"},
        {Category::Furniture, 5, "bed", "soft"},
        {Category::Handy, 5, "bag", "holds things"},
        {Category::Zellper, 5, "lens", "sees far"},
        {Category::Accessory, 6, std::nullopt, std::nullopt},
        {Category::TravelCoin, 99, "ja 10172", "ja 10198"},
        {Category::Mile, 0, "ja 10173", "ja 10199"},
        {Category::RecyclePoint, 0, "ja 10174", "ja 10200"},
        {Category::None, 5, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        const auto info = APIHelper::GetItemMasterInfo(c.id, c.category);
        EXPECT_EQ(info.Name, c.name);
        EXPECT_EQ(info.Info, c.info);
    }

    // A language change: the built-in table anew, then the other document.
    WameloMasterData::Init({}, true);
    WameloMasterData::Init(Catalogue("en"));
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().at(Category::Gourmet), "en 10170");
    EXPECT_EQ(APIHelper::GetItemMasterInfo(99, Category::TravelCoin).Name, "en 10172");
}

TEST_F(ItemQueryTest, ExchangeShopLookups) {
    EXPECT_EQ(APIHelper::GetExchangeShopProduct(40), nullptr);
    EXPECT_EQ(APIHelper::GetShopIndexToshopID(30), -1);

    WameloMasterData::Init({}, true);
    const auto md = Catalogue("ja");
    WameloMasterData::Init(md);
    EXPECT_EQ(APIHelper::GetExchangeShopProduct(40), md->ExchangeShopProduct()->at(0));
    EXPECT_EQ(APIHelper::GetExchangeShopProduct(41), nullptr);
    EXPECT_EQ(APIHelper::GetShopIndexToshopID(31), 1);
    EXPECT_EQ(APIHelper::GetShopIndexToshopID(32), -1);
    EXPECT_EQ(APIHelper::GetExchangeShopProductItemByItemid(5), md->ExchangeShopProductItem()->at(0));
    EXPECT_EQ(APIHelper::GetExchangeShopProductItemByItemid(9), nullptr);

    host::Log::ClearCapture();
    EXPECT_EQ(APIHelper::GetExchangeShopProductItemsByProductId(42), nullptr);
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Info), IsEmpty());

    const auto items = APIHelper::GetExchangeShopProductItemsByProductId(40);
    ASSERT_NE(items, nullptr);
    EXPECT_THAT(*items,
                ElementsAre(md->ExchangeShopProductItem()->at(0), md->ExchangeShopProductItem()->at(2)));
    EXPECT_THAT(
        host::Log::Capture(host::LogLevel::Info),
        ElementsAre("GetExchangeShopProductItem: " + md->ExchangeShopProductItem()->at(0)->ToString(),
                    "GetExchangeShopProductItem: " + md->ExchangeShopProductItem()->at(2)->ToString()));
}

TEST_F(ItemQueryTest, CategoryNumbersPassThroughAndOnlyAccessoriesSell) {
    EXPECT_EQ(static_cast<int>(APIHelper::ToItemCategoryFromId(1)), 1);
    EXPECT_EQ(APIHelper::ToItemCategoryFromId(9), Category::Handy);
    EXPECT_EQ(static_cast<int>(APIHelper::ToItemCategoryFromId(-4)), -4);
    for (int n = 0; n <= 11; ++n) {
        EXPECT_EQ(APIHelper::IsCategorySell(static_cast<Category>(n)), n == 3) << n;
    }
}

}  // namespace
