/*
 * Checks the static holder of texts and master data, which takes in either a table of built-in
 * texts or a whole document and derives keyed tables from the document's lists. A text table
 * installed with the init flag replaces the held texts and drops the derived tables; other
 * installs only add texts with new ids. Derived tables are kept once built, so the tests compare
 * pointers to tell a kept table from a rebuilt one. The usual order is the built-in table first,
 * then the document, which lets built-in texts win.
 */
#include "game/foundation/masterdata/WameloMasterData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/session/data/APIHelper.h"
#include "tests/framework/core/CoreFixture.h"
#include "tests/game/support/ModelRows.h"

namespace {

using namespace Wamelo;
namespace M = Wamelo::OpenApi::Model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Wamelo::testing::Rows;

// The message list is empty by default, not null. Lists that a test does not set stay null, which
// the group tables depend on.
std::shared_ptr<M::MasterData> Doc(M::List<M::Message> messages = Rows<M::Message>({})) {
    auto md = std::make_shared<M::MasterData>();
    md->SetMessage(std::move(messages));
    return md;
}

// A built-in table that also holds the category names, which every document install reads.
WameloMasterData::MessageTable WithCategoryNames(WameloMasterData::MessageTable table) {
    // Nine ids, 10168 to 10176. emplace leaves an entry alone if the given table already holds
    // that id.
    for (int id = 10168; id <= 10176; ++id) table.emplace(id, "category " + std::to_string(id));
    return table;
}

class MasterDataHolderTest : public Pallex::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WameloMasterData::ResetForTests();
        APIHelper::ResetForTests();
    }
    // Undone in the reverse order of SetUp: the holder and the helper are cleared while the base
    // fixture is still up.
    void TearDown() override {
        WameloMasterData::ResetForTests();
        APIHelper::ResetForTests();
        CoreTest::TearDown();
    }

    // Collects the messages of one level in the order they were logged, so tests can match the
    // exact sequence.
    std::vector<std::string> Lines(Pallex::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries()) {
            if (e.level == level) out.push_back(e.message);
        }
        return out;
    }
};

TEST_F(MasterDataHolderTest, BuiltInTextsWinAndOnlyMasterTextsTurnBackslashNIntoLineBreaks) {
    // Starts from a known 0, so that the 1 and the 3 below come from the two installs.
    WameloMasterData::SetInitialized(0);
    WameloMasterData::Init(WithCategoryNames({{9001, "built-in"}, {9002, "stays\\nas is"}}), true);
    EXPECT_EQ(WameloMasterData::Initialized(), 1);
    WameloMasterData::Init(Doc(Rows<M::Message>(
        {M::Message(9001, "master"), M::Message(9002, "other"), M::Message(9003, "one\\ntwo\\nthree"),
         M::Message(9003, "second row of 9003"), M::Message(9004, "a\\\\nb c\\n")})));
    EXPECT_EQ(WameloMasterData::Initialized(), 3);

    EXPECT_EQ(WameloMasterData::GetMessage(9001), "built-in");
    // Holds a backslash and an n as two characters: a built-in text is stored as it is, and the
    // document's "other" for the same id is ignored.
    EXPECT_EQ(WameloMasterData::GetMessage(9002), "stays\\nas is");
    // The document holds two rows for 9003 and the first one stays, by the same rule that protects
    // built-in texts.
    EXPECT_EQ(WameloMasterData::GetMessage(9003), "one\ntwo\nthree");
    // The row holds a, two backslashes and an n. Only the second backslash forms a pair with the
    // n, so the first remains in front of the line break.
    EXPECT_EQ(WameloMasterData::GetMessage(9004), "a\\\nb c\n");
    // Skipping a repeated message id is silent, unlike a repeated key in the derived tables.
    EXPECT_THAT(Lines(Pallex::LogLevel::Warn), IsEmpty());
}

TEST_F(MasterDataHolderTest, MissingOrEmptyTextsAnswerTheIdInParenthesesWithOneWarningEach) {
    // Before any install.
    EXPECT_EQ(WameloMasterData::GetMessage(5), "(5)");
    WameloMasterData::Init(WithCategoryNames({{10, ""}, {11, "x"}}), true);
    WameloMasterData::Init(Doc(Rows<M::Message>({M::Message(12, "")})));
    // A text that is present but empty counts as missing, whether it came from the built-in table
    // or from the document.
    EXPECT_EQ(WameloMasterData::GetMessage(10), "(10)");
    EXPECT_EQ(WameloMasterData::GetMessage(12), "(12)");
    EXPECT_EQ(WameloMasterData::GetMessage(-3), "(-3)");
    EXPECT_EQ(WameloMasterData::GetMessage(11), "x");
    EXPECT_THAT(Lines(Pallex::LogLevel::Warn),
                ElementsAre("GetMessage Not Found. id=5", "GetMessage Not Found. id=10",
                            "GetMessage Not Found. id=12", "GetMessage Not Found. id=-3"));
}

TEST_F(MasterDataHolderTest, AMessageTableWithoutInitAddsNewIdsAndKeepsTablesWithInitReplacesAndDrops) {
    auto md = Doc();
    md->SetZellArea(Rows<M::ZellArea>({M::ZellArea(1, "a", 0, 0)}));
    WameloMasterData::Init({{1, "one"}}, true);
    WameloMasterData::Init(md);
    const auto built = WameloMasterData::ZellAreaDic();
    EXPECT_EQ(WameloMasterData::ZellAreaDic(), built);

    // Without the init flag, 1 keeps "one" and only 2 is added. The derived tables survive as
    // well.
    WameloMasterData::Init({{1, "uno"}, {2, "dos"}}, false);
    EXPECT_EQ(WameloMasterData::Initialized(), 4);
    EXPECT_EQ(WameloMasterData::GetMessage(1), "one");
    EXPECT_EQ(WameloMasterData::GetMessage(2), "dos");
    EXPECT_EQ(WameloMasterData::ZellAreaDic(), built);

    WameloMasterData::Init({{3, "tres"}}, true);
    EXPECT_EQ(WameloMasterData::GetMessage(3), "tres");
    EXPECT_EQ(WameloMasterData::GetMessage(1), "(1)");
    // The install dropped the table but not the document, so asking again builds a new table over
    // the same rows.
    const auto rebuilt = WameloMasterData::ZellAreaDic();
    EXPECT_NE(rebuilt, built);
    EXPECT_EQ(rebuilt->at(1), md->ZellArea()->at(0));
}

TEST_F(MasterDataHolderTest, ASecondDocumentKeepsTextsAndTablesOfTheFirstButAnswersItsOwnLists) {
    auto first = Doc(Rows<M::Message>({M::Message(7, "first")}));
    first->SetZellArea(Rows<M::ZellArea>({M::ZellArea(1, "old", 0, 0)}));
    auto second = Doc(Rows<M::Message>({M::Message(7, "second"), M::Message(8, "new")}));
    second->SetZellArea(Rows<M::ZellArea>({M::ZellArea(1, "new", 0, 0), M::ZellArea(2, "added", 0, 0)}));

    WameloMasterData::Init({}, true);
    WameloMasterData::Init(first);
    const auto areas = WameloMasterData::ZellAreaDic();
    WameloMasterData::Init(second);

    EXPECT_EQ(WameloMasterData::MasterData(), second);
    EXPECT_EQ(WameloMasterData::ZellArea(), second->ZellArea());
    EXPECT_EQ(WameloMasterData::GetMessage(7), "first");
    EXPECT_EQ(WameloMasterData::GetMessage(8), "new");
    // The lists now come from the second document while the derived table still belongs to the
    // first: area 1 is "old" there, and area 2 is missing. Replacing the tables takes a text
    // install with the init flag.
    EXPECT_EQ(WameloMasterData::ZellAreaDic(), areas);
    EXPECT_EQ(*WameloMasterData::ZellAreaDic()->at(1)->Name(), "old");
}

// Rows 1 and 3 share furniture 5 and become one entry with two offsets and two heights. The lists
// run in parallel: the height at an index belongs to the offset at the same index, here 30 to {7,
// 8, 9}.
TEST_F(MasterDataHolderTest, TheFurnitureGridGathersRowsByAscendingFurnitureInListOrder) {
    auto md = Doc();
    md->SetFurnitureConfig(Rows<M::FurnitureConfig>({M::FurnitureConfig(1, 5, 1, 2, 3, 10),
                                                     M::FurnitureConfig(2, 2, 4, 5, 6, 20),
                                                     M::FurnitureConfig(3, 5, 7, 8, 9, 30)}));
    WameloMasterData::Init(md);
    const auto grid = WameloMasterData::FurnitureGridData();
    ASSERT_EQ(grid->size(), 2u);
    EXPECT_THAT(grid->at(2).targetOffSetPos, ElementsAre(Vector3{4, 5, 6}));
    EXPECT_THAT(grid->at(2).heights, ElementsAre(20));
    EXPECT_THAT(grid->at(5).targetOffSetPos, ElementsAre(Vector3{1, 2, 3}, Vector3{7, 8, 9}));
    EXPECT_THAT(grid->at(5).heights, ElementsAre(10, 30));
}

// The id stands in for a missing or empty name, and this is decided before the ending is cut. So
// ".png" gives an empty string rather than "4", and "a.png.png" loses just one ending.
TEST_F(MasterDataHolderTest, StripAssetNameCutsOnlyAFinalLowerCasePng) {
    struct Case {
        std::optional<std::string> name;
        std::int32_t id;
        std::string expected;
    };
    const Case cases[] = {
        {"shop_banner.png", 1, "shop_banner"},
        {"", 7, "7"},
        {std::nullopt, -2, "-2"},
        {"plain", 3, "plain"},
        {"photo.PNG", 3, "photo.PNG"},
        {"photo.png.bak", 3, "photo.png.bak"},
        {".png", 4, ""},
        {"a.png.png", 5, "a.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WameloMasterData::StripAssetName(c.name, c.id), c.expected) << c.name.value_or("<null>");
    }
}

TEST_F(MasterDataHolderTest, ARepeatedKeyKeepsTheFirstRowLogsOneErrorAndTheTableIsWhole) {
    auto md = Doc();
    md->SetZellArea(Rows<M::ZellArea>(
        {M::ZellArea(1, "first", 0, 0), M::ZellArea(1, "again", 0, 0), M::ZellArea(2, "after", 0, 0)}));
    md->SetFurnitureReplace(Rows<M::FurnitureReplace>(
        {M::FurnitureReplace(1, 10, 11), M::FurnitureReplace(2, 10, 12), M::FurnitureReplace(3, 20, 21)}));
    md->SetVarEvent(Rows<M::Event>({M::Event(4, "e", 0, 0), M::Event(4, "e2", 0, 0)}));
    md->SetExchangeShopProductItem(Rows<M::ExchangeShopProductItem>(
        {M::ExchangeShopProductItem(1, 50, 3, 100, 1), M::ExchangeShopProductItem(2, 50, 3, 101, 1),
         M::ExchangeShopProductItem(3, 51, 3, 102, 1)}));
    WameloMasterData::Init(md);

    const auto areas = WameloMasterData::ZellAreaDic();
    ASSERT_EQ(areas->size(), 2u);
    EXPECT_EQ(*areas->at(1)->Name(), "first");
    EXPECT_EQ(*areas->at(2)->Name(), "after");
    const auto replace = WameloMasterData::FurnitureReplaceDic();
    // The table maps the second field to the third: key 10 appears with 11 and 12, and 11 is kept.
    EXPECT_EQ(replace->at(10), 11);
    EXPECT_EQ(replace->at(20), 21);
    EXPECT_EQ(*WameloMasterData::EventDic()->at(4)->Name(), "e");
    // Key 50 is repeated too, with items 100 and 101. The first is kept, but this table logs no
    // error, so the list below has three lines.
    const auto items = WameloMasterData::ExchangeShopProductItemDic();
    EXPECT_EQ(items->at(50)->ItemId(), 100);
    EXPECT_EQ(items->at(51)->ItemId(), 102);
    // Asked again, nothing is built or logged twice.
    EXPECT_EQ(WameloMasterData::ZellAreaDic(), areas);
    // The lines follow the order in which the tables were first asked for, because a table reports
    // its repeated key while it is built.
    EXPECT_THAT(Lines(Pallex::LogLevel::Error),
                ElementsAre("ZellAreaDic: the key 1 is repeated; its first row is kept",
                            "FurnitureReplaceDic: the key 10 is repeated; its first row is kept",
                            "EventDic: the key 4 is repeated; its first row is kept"));
}

TEST_F(MasterDataHolderTest, TablesHoldTheDocumentsOwnRows) {
    auto md = Doc();
    md->SetVarEvent(Rows<M::Event>({M::Event(3, "e", 0, 0)}));
    md->SetPaymentShopProductGroup(
        Rows<M::PaymentShopProductGroup>({M::PaymentShopProductGroup(6, "g", "", 0, "")}));
    WameloMasterData::Init(md);
    // Pointer equality: the table shares the document's row objects instead of copying them, so a
    // change to a row shows in both.
    EXPECT_EQ(WameloMasterData::EventDic()->at(3), md->VarEvent()->at(0));
    EXPECT_EQ(WameloMasterData::Event(), md->VarEvent());
    EXPECT_EQ(WameloMasterData::PaymentShopProductGroupDic()->at(6), md->PaymentShopProductGroup()->at(0));
}

TEST_F(MasterDataHolderTest, BeforeAnyInstallListsAndTablesAnswerEmptyAndTablesAreBuiltAfterTheInstall) {
    EXPECT_EQ(WameloMasterData::MasterData(), nullptr);
    // Callers may dereference a list before any install, so it has to be an empty list and not
    // null.
    ASSERT_NE(WameloMasterData::Accessory(), nullptr);
    EXPECT_THAT(*WameloMasterData::Accessory(), IsEmpty());
    EXPECT_THAT(*WameloMasterData::CharacterFood(), IsEmpty());
    EXPECT_THAT(*WameloMasterData::ZellAreaDic(), IsEmpty());
    EXPECT_THAT(*WameloMasterData::FurnitureGridData(), IsEmpty());
    EXPECT_THAT(*WameloMasterData::PaymentShopProductGroupDic(), IsEmpty());

    auto md = Doc();
    md->SetZellArea(Rows<M::ZellArea>({M::ZellArea(9, "z", 0, 0)}));
    md->SetFurnitureConfig(Rows<M::FurnitureConfig>({M::FurnitureConfig(1, 4, 0, 0, 0, 1)}));
    WameloMasterData::Init(md);
    // The empty tables handed out before the install must not be kept, or this would still be 0.
    EXPECT_EQ(WameloMasterData::ZellAreaDic()->size(), 1u);
    EXPECT_EQ(WameloMasterData::FurnitureGridData()->count(4), 1u);
}

TEST_F(MasterDataHolderTest, GroupTablesAreNullWhileTheirListIsAndBuiltOnceItIsPresent) {
    auto md = Doc();
    WameloMasterData::Init(md);
    // Null here differs from the empty table answered before any install: a document is present,
    // but it has no such list.
    EXPECT_EQ(WameloMasterData::PaymentShopProductGroupDic(), nullptr);
    EXPECT_EQ(WameloMasterData::ExchangeShopProductGroupDic(), nullptr);

    // The list is added after the install. The holder keeps the document itself and did not keep
    // the null answer, so the next call builds the table.
    md->SetExchangeShopProductGroup(
        Rows<M::ExchangeShopProductGroup>({M::ExchangeShopProductGroup(2, "g", "", 0, "")}));
    const auto groups = WameloMasterData::ExchangeShopProductGroupDic();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->at(2)->Id(), 2);
    EXPECT_EQ(WameloMasterData::ExchangeShopProductGroupDic(), groups);
}

TEST_F(MasterDataHolderTest, CategoryNamesFollowTheLanguageOfTheLastInstalledDocument) {
    auto names = [](const char* suffix) {
        auto list = std::make_shared<std::vector<std::shared_ptr<M::Message>>>();
        for (int id = 10168; id <= 10176; ++id) {
            list->push_back(std::make_shared<M::Message>(id, std::to_string(id) + suffix));
        }
        return list;
    };
    EXPECT_THAT(APIHelper::ItemCategoryNameDic(), IsEmpty());
    WameloMasterData::Init(Doc(names("-ja")));
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().size(), 9u);
    // Ids and categories are paired in order, from 10168 for Ticket to 10176 for Zellper. None has
    // no name and so no entry.
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().at(APIHelper::ItemCategory::Ticket), "10168-ja");
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().count(APIHelper::ItemCategory::None), 0u);

    // A language change installs the built-in table anew, then the other document.
    WameloMasterData::Init({}, true);
    // The install with the init flag just before this is what lets the new names in. Without it
    // the "-ja" texts would still be held and would win over the "-en" rows with the same ids.
    WameloMasterData::Init(Doc(names("-en")));
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().at(APIHelper::ItemCategory::Zellper), "10176-en");
    EXPECT_EQ(APIHelper::ItemCategoryNameDic().at(APIHelper::ItemCategory::Ticket), "10168-en");
}

}  // namespace
