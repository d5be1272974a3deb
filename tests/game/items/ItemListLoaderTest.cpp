#include "game/items/ItemListLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/scenes/BaseScene.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "tests/framework/core/CoreFixture.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/game/support/ModelRows.h"

namespace {

using namespace Wamelo;
namespace M = Wamelo::OpenApi::Model;
using Wamelo::testing::Rows;
using Category = APIHelper::ItemCategory;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The sources of each category against a small master data of their own.
class ItemSourcesTest : public Pallex::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Reset();
        auto md = std::make_shared<M::MasterData>();
        md->SetTicket(Rows({M::Ticket(10000, "express", ""), M::Ticket(10001, "skip", "")}));
        // Display orders 5, 3, 3, 1: 11 and 12 tie, 11 first in master order.
        md->SetAccessory(
            Rows({M::Accessory(10, 0, "ten", "", 0, 0, 1, 5), M::Accessory(11, 0, "eleven", "", 0, 0, 1, 3),
                  M::Accessory(12, 0, "twelve", "", 0, 0, 1, 3),
                  M::Accessory(13, 0, "thirteen", "", 0, 0, 1, 1)}));
        md->SetFood(Rows({M::Food(1, "rice", ""), M::Food(2, "dumplings", "")}));
        md->SetFurniture(Rows({M::Furniture(10000, 1, "wall", "")}));
        md->SetBaggageItem(Rows({M::BaggageItem(1, "map", "", 0)}));
        md->SetFeatureItem(Rows({M::FeatureItem(1, "charm", "", 0), M::FeatureItem(2, "kite", "", 0)}));
        WameloMasterData::Init(md);

        auto set = std::make_shared<M::UserDataSet>();
        set->SetUserTicket(Rows({M::UserTicket(10000, 2), M::UserTicket(10001, 0), M::UserTicket(10009, 1)}));
        // 12 before 11 among the rows; 13 owned none; 99 has no master record.
        set->SetUserAccessory(Rows({M::UserAccessory(12, 2), M::UserAccessory(10, 1), M::UserAccessory(99, 5),
                                    M::UserAccessory(11, 4), M::UserAccessory(13, 0)}));
        set->SetUserFood(Rows({M::UserFood(1, 0), M::UserFood(2, 3)}));
        set->SetUserFurniture(Rows({M::UserFurniture(10000, 1), M::UserFurniture(10020, 0)}));
        set->SetUserBaggageItem(Rows({M::UserBaggageItem(1, 5), M::UserBaggageItem(2, -1)}));
        set->SetUserFeatureItem(Rows({M::UserFeatureItem(2, 1), M::UserFeatureItem(1, 2)}));
        APIServer::SetUserDataSet(set);
        APIItemManager::SetUserdataInit();
    }
    void TearDown() override {
        Reset();
        CoreTest::TearDown();
    }
    static void Reset() {
        APIServer::ResetForTests();
        APIItemManager::ResetForTests();
        WameloMasterData::ResetForTests();
        MiniInteriorManager::miniInteriorList.clear();
    }
    static void Place(std::initializer_list<int> ids) {
        for (int id : ids) {
            auto placed = host::GameObject::Create("Placed")->AddComponent<MiniInteriorController>();
            placed->miniInteriorId = id;
            MiniInteriorManager::miniInteriorList.push_back(placed);
        }
    }
    // (id, count, name) of each cell the category would show.
    static std::vector<std::tuple<int, int, std::string>> Cells(Category category) {
        std::vector<std::tuple<int, int, std::string>> out;
        for (const auto& s : ItemListLoader::Sources(category)) out.emplace_back(s.id, s.count, s.name);
        return out;
    }
    using C = std::tuple<int, int, std::string>;
};

TEST_F(ItemSourcesTest, EachCategoryKeepsItsOwnedRowsInItsOwnOrder) {
    // Both copies of 12 stand in the room: its cell shows 0; one copy of 11 does.
    Place({12, 12, 11});
    struct Case {
        Category category;
        std::vector<C> cells;
    };
    const Case cases[] = {
        // Quantity 0 dropped; a row without master record keeps an empty name.
        {Category::Ticket, {C{10000, 2, "express"}, C{10009, 1, ""}}},
        // Display order, ties in master order; none owned and no master record dropped.
        {Category::Accessory, {C{11, 3, "eleven"}, C{12, 0, "twelve"}, C{10, 1, "ten"}}},
        {Category::Gourmet, {C{2, 3, "dumplings"}}},
        {Category::Furniture, {C{10000, 1, "wall"}}},
        {Category::Handy, {C{1, 5, "map"}}},
        {Category::Zellper, {C{2, 1, "kite"}, C{1, 2, "charm"}}},
        {Category::Mile, {}},
        {Category::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        EXPECT_EQ(Cells(c.category), c.cells);
    }
}

TEST_F(ItemSourcesTest, AccessoriesNeedTheirMasterListAndTheListsTable) {
    EXPECT_THAT(ItemListLoader::ItemListCategoryDic().at(0),
                ElementsAre(Category::Ticket, Category::Handy, Category::Zellper));
    EXPECT_THAT(ItemListLoader::ItemListCategoryDic().at(1),
                ElementsAre(Category::Gourmet, Category::Accessory, Category::Furniture));
    EXPECT_EQ(ItemListLoader::ItemListCategoryDic().size(), 2u);

    WameloMasterData::ResetForTests();
    EXPECT_THAT(ItemListLoader::Sources(Category::Accessory), IsEmpty());
    // The other categories still list their rows, nameless.
    ASSERT_EQ(ItemListLoader::Sources(Category::Gourmet).size(), 1u);
    EXPECT_EQ(ItemListLoader::Sources(Category::Gourmet)[0].name, "");
}

}  // namespace

namespace devtest {
namespace {

using Wamelo::ItemListLoader;
using Wamelo::ItemPanel;

// Cells built from the server's catalog for the signed-in player.
class ItemListLoaderTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // Two foods, two accessories (one a copy in the room), one piece of furniture, tickets.
        Copy().SetUserFood(Rows({Model::UserFood(1, 2), Model::UserFood(2, 1500)}));
        Copy().SetUserAccessory(Rows({Model::UserAccessory(1, 2), Model::UserAccessory(3, 1)}));
        Copy().SetUserFurniture(Rows({Model::UserFurniture(10000, 1)}));
        Copy().SetUserTicket(Rows({Model::UserTicket(10000, 3), Model::UserTicket(10005, 1)}));
        Copy().SetUserBaggageItem(Rows<Model::UserBaggageItem>({}));
        Copy().SetUserFeatureItem(Rows<Model::UserFeatureItem>({}));
        Place({3});
        loader = std::make_unique<ItemListLoader>();
        loader->AddOnLoadedItemSort([this](std::int32_t total) { totals.push_back(total); });
    }
    void TearDown() override {
        loader.reset();
        ItemsFixture::TearDown();
    }

    // Runs frames until `count` loads have reported.
    void UntilReported(std::size_t count) {
        RunFramesUntil([&] { return totals.size() >= count; });
        ASSERT_EQ(totals.size(), count);
    }
    host::Ref<ItemPanel> CellOf(Category category, int id) {
        for (const auto& cell : loader->ItemPanels())
            if (cell && cell->Category() == category && cell->Id() == id) return cell;
        return {};
    }
    static std::string CountOf(const host::Ref<ItemPanel>& cell) { return cell->_countText->text(); }

    std::unique_ptr<ItemListLoader> loader;
    std::vector<std::int32_t> totals;
    std::vector<std::pair<int, Category>> taps;
};

TEST_F(ItemListLoaderTest, AListReportsItsRunningTotalOncePerCategoryAndShowsCountsAndMarks) {
    loader->LoadItemsServer(1, parent,
                            [this](int id, Category category) { taps.emplace_back(id, category); });
    UntilReported(3);
    // Each load reports every cell built so far: the last report is the whole list.
    EXPECT_EQ(totals.back(), 5);
    EXPECT_LT(totals[0], totals[1]);
    EXPECT_LT(totals[1], totals[2]);
    EXPECT_EQ(parent->ChildCount(), 5);

    struct Case {
        Category category;
        int id;
        std::string count;
        bool placed;
    };
    const Case cases[] = {
        {Category::Gourmet, 1, "×2", false},
        {Category::Gourmet, 2, "×999", false},  // clamped
        {Category::Accessory, 1, "×2", false},
        {Category::Accessory, 3, "×0", true},  // its only copy stands in the room
        {Category::Furniture, 10000, "×1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.category)) + "/" + std::to_string(c.id));
        auto cell = CellOf(c.category, c.id);
        ASSERT_TRUE(cell);
        EXPECT_EQ(CountOf(cell), c.count);
        EXPECT_EQ(cell->_placedIconImage->Enabled(), c.placed);
    }
    // The cell template went back after each load.
    EXPECT_EQ(host::Addressables::HoldCount(ItemPanel::TemplateAddress), 0);
}

TEST_F(ItemListLoaderTest, EachCellStandsInTheListsOrderWithItsOwnRowAndIcon) {
    // Accessories owned out of display order (1 to 4), loaded after the foods into the same list.
    Copy().SetUserAccessory(Rows({Model::UserAccessory(4, 1), Model::UserAccessory(2, 5),
                                  Model::UserAccessory(3, 3), Model::UserAccessory(1, 7)}));
    host::Forget(loader->LoadItemsSort(Category::Gourmet, parent, nullptr));
    UntilReported(1);
    host::Forget(loader->LoadItemsSort(Category::Accessory, parent, nullptr));
    UntilReported(2);
    RunFramesUntil([&] {
        for (const auto& cell : loader->ItemPanels())
            if (!cell->IsLoaded()) return false;
        return true;
    });

    struct Case {
        Category category;
        const char* iconFolder;
        int id;
        std::string count;
    };
    const Case cases[] = {
        {Category::Gourmet, "Gourmet", 1, "×2"},     {Category::Gourmet, "Gourmet", 2, "×999"},
        {Category::Accessory, "Accessory", 1, "×7"}, {Category::Accessory, "Accessory", 2, "×5"},
        {Category::Accessory, "Accessory", 3, "×2"},  // one of its copies stands in the room
        {Category::Accessory, "Accessory", 4, "×1"},
    };
    const auto& cells = loader->ItemPanels();
    ASSERT_EQ(cells.size(), std::size(cases));
    ASSERT_EQ(parent->ChildCount(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("cell " + std::to_string(i));
        // The list's order is the order on the screen.
        EXPECT_EQ(cells[i]->GameObjectRef(), parent->GetChild(static_cast<int>(i)));
        EXPECT_EQ(cells[i]->Category(), c.category);
        EXPECT_EQ(cells[i]->Id(), c.id);
        EXPECT_EQ(CountOf(cells[i]), c.count);
        EXPECT_EQ(cells[i]->_placedIconImage->Enabled(), c.category == Category::Accessory && c.id == 3);
        ASSERT_TRUE(cells[i]->_itemImage->sprite());
        EXPECT_EQ(cells[i]->_itemImage->sprite()->name(), IconKey(c.iconFolder, c.id));
    }
}

TEST_F(ItemListLoaderTest, CountLabelClampsToTheShownRange) {
    loader->LoadItemsServer(0, parent, nullptr);
    UntilReported(3);
    auto cell = CellOf(Category::Ticket, 10000);
    ASSERT_TRUE(cell);
    for (auto [count, text] : {std::pair{12, "×12"}, std::pair{0, "×0"}, std::pair{999, "×999"},
                               std::pair{1000, "×999"}, std::pair{-4, "×0"}}) {
        cell->SetItemCount(count);
        EXPECT_EQ(CountOf(cell), text) << count;
    }
    // Empty categories still report: handy and zellper items add nothing.
    EXPECT_THAT(totals, ElementsAre(2, 2, 2));
}

TEST_F(ItemListLoaderTest, ATapWaitsForTheIconAndForTheGuard) {
    bool guardedDuringAction = false;
    host::Forget(loader->LoadItemsSort(Category::Ticket, parent, [&](int id, Category category) {
        guardedDuringAction = Wamelo::BaseScene::_isOnClick;
        taps.emplace_back(id, category);
    }));
    // Built at once only when the template is at hand: wait for the report.
    UntilReported(1);
    auto express = CellOf(Category::Ticket, 10000);
    auto unknown = CellOf(Category::Ticket, 10005);  // no master record, no icon
    ASSERT_TRUE(express && unknown);
    // The icons are still on their way.
    ASSERT_FALSE(express->IsLoaded());
    express->OnClickItemPanel();
    EXPECT_THAT(taps, IsEmpty());
    EXPECT_FALSE(Wamelo::BaseScene::_isOnClick);

    RunFramesUntil([&] { return express->IsLoaded() && unknown->IsLoaded(); });
    EXPECT_TRUE(express->_itemImage->Enabled());
    EXPECT_TRUE(express->_itemImage->sprite());
    // A missing picture leaves the icon empty; the cell still answers.
    EXPECT_FALSE(unknown->_itemImage->sprite());

    Wamelo::BaseScene::_isOnClick = true;  // another action holds the guard
    express->_button->onClick().Invoke();
    EXPECT_THAT(taps, IsEmpty());
    Wamelo::BaseScene::_isOnClick = false;

    express->_button->onClick().Invoke();
    unknown->OnClickItemPanel();
    EXPECT_THAT(taps, ElementsAre(std::pair{10000, Category::Ticket}, std::pair{10005, Category::Ticket}));
    EXPECT_TRUE(guardedDuringAction);
    EXPECT_FALSE(Wamelo::BaseScene::_isOnClick);
}

TEST_F(ItemListLoaderTest, ALoadFinishingAfterTheListWasClearedIsDropped) {
    // The home list starts, then the player switches to the journey items at once.
    loader->LoadItemsServer(1, parent, nullptr);
    loader->DisableItemList();
    loader->LoadItemsServer(0, parent, nullptr);
    UntilReported(3);
    for (int i = 0; i < 10; ++i) host::Engine::Instance().Run(1);
    // Only the journey list's reports and cells.
    EXPECT_THAT(totals, ElementsAre(2, 2, 2));
    ASSERT_EQ(loader->ItemPanels().size(), 2u);
    for (const auto& cell : loader->ItemPanels()) EXPECT_EQ(cell->Category(), Category::Ticket);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(host::Addressables::HoldCount(ItemPanel::TemplateAddress), 0);
}

TEST_F(ItemListLoaderTest, ClearingDestroysTheCellsAndReleasesTheirIcons) {
    host::Forget(loader->LoadItemsSort(Category::Ticket, parent, nullptr));
    UntilReported(1);
    auto express = CellOf(Category::Ticket, 10000);
    ASSERT_TRUE(express);
    RunFramesUntil([&] { return express->IsLoaded(); });
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Ticket", 10000)), 1);

    loader->DisableItemList();
    EXPECT_THAT(loader->ItemPanels(), IsEmpty());
    RunFramesUntil([&] { return !express; });
    EXPECT_FALSE(express);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Ticket", 10000)), 0);
}

TEST_F(ItemListLoaderTest, ALoaderThatGoesWhileItsLoadsWaitLeavesNothingBehind) {
    // A second loader's load, started after the first one's, tells when the template has come in.
    Wamelo::ItemListLoader other;
    bool otherDone = false;
    other.AddOnLoadedItemSort([&](std::int32_t) { otherDone = true; });
    auto otherParent = host::GameObject::Create("Other");
    loader->LoadItemsServer(1, parent, nullptr);
    host::Forget(other.LoadItemsSort(Category::Ticket, otherParent, nullptr));
    ASSERT_FALSE(otherDone);  // the template is not in yet
    loader.reset();
    RunFramesUntil([&] { return otherDone; });
    ASSERT_TRUE(otherDone);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_THAT(totals, IsEmpty());
    EXPECT_EQ(otherParent->ChildCount(), 2);
}

}  // namespace
}  // namespace devtest
