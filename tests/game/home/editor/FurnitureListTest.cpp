// The furniture list a slot's change button opens: its title per category, the owned pieces
// of the category with the current one marked, and the choice handed to the editor on close.
#include <gtest/gtest.h>

#include "game/items/FurnitureListDialog.h"
#include "game/items/FurnitureListsController.h"
#include "tests/game/home/editor/RoomFixture.h"

namespace Wamelo {
namespace {

class FurnitureListTest : public testing::RoomTest {
protected:
    host::Ref<FurnitureListDialog> OpenList() {
        auto made = host::Addressables::InstantiateAsync(FurnitureListDialog::TemplateAddress, canvas);
        EXPECT_TRUE(FramesUntil([&] { return made.IsDone(); }));
        return made.Result()->GetComponent<FurnitureListDialog>();
    }
    static std::shared_ptr<OpenApi::Model::FurnitureCategory> Category(int id) {
        for (const auto& row : *WameloMasterData::FurnitureCategory())
            if (row->Id() == id) return row;
        return nullptr;
    }
    static std::vector<std::string> Cells(const FurnitureListsController& list) {
        std::vector<std::string> names;
        for (const auto& child : list._itemListParant->Children())
            if (child != list._checkMark) names.push_back(child->Name());
        return names;
    }
};

TEST_F(FurnitureListTest, TheTitleNamesTheCategoryAndAnIdPastTheTableLeavesItEmpty) {
    WameloMasterData::Init({{10233, "Windows"}, {10220, "Walls"}}, true);
    auto dialog = OpenList();
    ASSERT_TRUE(dialog);
    dialog->SetTitle(14);
    EXPECT_EQ(dialog->_titleText->text(), "Windows");
    dialog->SetTitle(21);
    EXPECT_EQ(dialog->_titleText->text(), "");
    const auto warnings = Lines(host::LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "_FurnitureCategoryNameId IndexOutOfRange id=21");
}

TEST_F(FurnitureListTest, TheOwnedPiecesOfTheCategoryAreListedAndTheChoiceGoesToTheEditor) {
    auto set = std::make_shared<OpenApi::Model::UserDataSet>();
    devserver::GrantFurniture(*set, 10010, 1);
    devserver::GrantFurniture(*set, 10000, 1);  // another category
    devserver::GrantFurniture(*set, 10020, 1);
    Own(set);
    auto dialog = OpenList();
    ASSERT_TRUE(dialog);
    auto& list = *dialog->ListsController();
    list.SetFurniture(Category(11), 10010);
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"Furniture10010", "Furniture10020"}));
    EXPECT_EQ(list._checkMark->Parent()->Name(), "Furniture10010") << "the current piece is marked";
    list.SetCheckMark(10020, list._itemListParant->Children()[1]);
    dialog->OnClickCloseButton();
    const auto& board = DecoDataRepository::Instance();
    EXPECT_EQ(board.furnitureImageId, 10020);
    EXPECT_EQ(board.targetFurnitureType, FurnitureType::Wall1);
    EXPECT_EQ(board.category, 2);
    EXPECT_EQ(board.homeDecoMode, HomeDecoMode::View);
}

}  // namespace
}  // namespace Wamelo
