// The furniture list a slot's change button opens: its title per category, the owned pieces
// of the category as cells with the current one marked, the mark following a tap, and the
// choice handed to the editor on close, which closes the list once.
#include <gtest/gtest.h>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/items/FurnitureListDialog.h"
#include "game/items/FurnitureListsController.h"
#include "game/items/FurniturePanel.h"
#include "tests/game/home/editor/RoomFixture.h"

namespace Wamelo {
namespace {

// OpenList is for tests that need the dialog on the stack with its cells loaded. The other helpers
// read cells straight from the children of the list's parent object, so what they return follows
// display order.
class FurnitureListTest : public testing::RoomTest {
protected:
    // The list on the dialog stack, its category and current piece set before its first frame.
    host::Ref<FurnitureListDialog> OpenList(int category, int current) {
        // Create finishes over several frames, so the result may be read only after frames have
        // been pumped until the task completes.
        auto made = DialogManager::Create<FurnitureListDialog>();
        EXPECT_TRUE(FramesUntil([&] { return made.IsCompleted(); }));
        // A failed EXPECT does not leave the helper, so a dialog that was not made comes back as
        // an empty ref and the caller's ASSERT stops the test.
        if (!made.IsCompletedSuccessfully() || !made.Result()) return {};
        auto dialog = made.Result();
        dialog->ListsController()->SetFurniture(Category(category), current);
        dialog->SetTitle(category);
        // Readiness comes in two stages. The listing task may not exist yet, hence the null check,
        // and once it has completed each cell still loads its own furniture.
        EXPECT_TRUE(FramesUntil([&] {
            auto* listing = dialog->ListsController()->Listing();
            return listing && listing->IsCompleted();
        }));
        // Cells without a FurniturePanel are passed over, and a list with no cells counts as
        // loaded at once.
        EXPECT_TRUE(FramesUntil([&] {
            for (const auto& cell : dialog->ListsController()->Loader().ItemPanels())
                if (auto panel = host::Ref<FurniturePanel>(dynamic_cast<FurniturePanel*>(cell.Get()));
                    panel && !panel->IsFurnitureLoaded())
                    return false;
            return true;
        }));
        return dialog;
    }
    // Gives the master row of a category id, or null when the table has none.
    static std::shared_ptr<OpenApi::Model::FurnitureCategory> Category(int id) {
        for (const auto& row : *WameloMasterData::FurnitureCategory())
            if (row->Id() == id) return row;
        return nullptr;
    }
    // Names are collected in child order, so comparing the vector checks the order of the cells as
    // well as their presence.
    static std::vector<std::string> Cells(const FurnitureListsController& list) {
        std::vector<std::string> names;
        for (const auto& child : list._itemListParant->Children()) names.push_back(child->Name());
        return names;
    }
    static host::Ref<FurniturePanel> Cell(const FurnitureListsController& list, std::size_t index) {
        const auto children = list._itemListParant->Children();
        if (index >= children.size()) return {};
        return children[index]->GetComponent<FurniturePanel>();
    }
};

TEST_F(FurnitureListTest, TheTitleNamesTheCategoryAndAnIdPastTheTableLeavesItEmpty) {
    // Slot ids do not map to text ids by a fixed step: 1 shows text 10220 and 14 shows 10233, both
    // 219 apart, but 20 shows 10238, which is 218 apart.
    WameloMasterData::Init({{10233, "Windows"}, {10220, "Walls"}, {10238, "Tables"}}, true);
    auto made = host::Addressables::InstantiateAsync(FurnitureListDialog::TemplateAddress, canvas);
    ASSERT_TRUE(FramesUntil([&] { return made.IsDone(); }));
    auto dialog = made.Result()->GetComponent<FurnitureListDialog>();
    ASSERT_TRUE(dialog);
    struct Case {
        int id;
        const char* title;
    };
    // The order matters. Id 20 leaves "Tables" on the label just before 21 is set, so the empty
    // text shows that a bad id clears the old title instead of keeping it.
    for (const Case& c :
         {Case{14, "Windows"}, Case{1, "Walls"}, Case{20, "Tables"}, Case{21, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.id);
        dialog->SetTitle(c.id);
        EXPECT_EQ(dialog->_titleText->text(), c.title);
    }
    const auto warnings = Lines(host::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "_FurnitureCategoryNameId IndexOutOfRange id=21"),
              warnings.end());
    // Id 16 lies inside the table but has no text of its own. It is looked up as -1, which gives
    // "(-1)" and not the empty title of an id out of range.
    dialog->SetTitle(16);
    EXPECT_EQ(dialog->_titleText->text(), "(-1)") << "a slot without a title shows the missing message";
}

TEST_F(FurnitureListTest, TheOwnedPiecesOfTheCategoryAreListedTheMarkFollowsATapAndTheCloseHandsItOver) {
    auto set = std::make_shared<OpenApi::Model::UserDataSet>();
    // Of the five grants only 10010 and 10020 pass each condition: category 11, a count above zero
    // and a master record.
    devserver::GrantFurniture(*set, 10010, 1);
    devserver::GrantFurniture(*set, 10000, 1);  // another category
    devserver::GrantFurniture(*set, 10020, 2);
    devserver::GrantFurniture(*set, 10021, 0);  // none left
    devserver::GrantFurniture(*set, 99999, 1);  // no master record
    Own(set);
    // The current piece is 10010, so its cell must carry the mark before any tap.
    auto dialog = OpenList(11, 10010);
    ASSERT_TRUE(dialog);
    auto& list = *dialog->ListsController();
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"Furniture10010", "Furniture10020"}));
    ASSERT_TRUE(list._checkMark->Parent());
    EXPECT_EQ(list._checkMark->Parent()->Name(), "Furniture10010") << "the current piece is marked";
    // The warning is searched for as part of a line, so other warnings and any text around it do
    // not matter.
    bool warned = false;
    for (const auto& line : Lines(host::LogLevel::Warning))
        warned = warned || line.find("furniture 99999 has no master record") != std::string::npos;
    EXPECT_TRUE(warned) << "a row without its master record is left out with a warning";

    auto other = Cell(list, 1);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->ItemImage()->sprite()) << "the icon is shown";
    // The mark is one object that moves between cells, so a tap shows as a new parent, and
    // MarkedFurnitureId must agree with it.
    other->OnClickItemPanel();
    EXPECT_EQ(list._checkMark->Parent()->Name(), "Furniture10020");
    EXPECT_EQ(list.MarkedFurnitureId(), 10020);

    // Exactly one dialog is open here, which makes the count of 0 after the close the list's own
    // doing.
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);
    dialog->OnClickCloseButton();
    // The choice reaches the editor through this shared repository: category 11 arrives as Wall1
    // with category 2, and the mode goes back to View.
    const auto& board = DecoDataRepository::Instance();
    EXPECT_EQ(board.furnitureImageId, 10020);
    EXPECT_EQ(board.targetFurnitureType, FurnitureType::Wall1);
    EXPECT_EQ(board.category, 2);
    EXPECT_EQ(board.homeDecoMode, HomeDecoMode::View);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "the list closes itself";
}

TEST_F(FurnitureListTest, AnUnownedCurrentPieceLeavesTheMarkAndTheCloseAppliesItAgain) {
    auto set = std::make_shared<OpenApi::Model::UserDataSet>();
    // Only 10020 is owned while the list is opened with 10010, a piece of the same category that
    // gets no cell.
    devserver::GrantFurniture(*set, 10020, 1);
    Own(set);
    // A dialog below the list stays open: the list closes only itself.
    auto below = DialogManager::Create<FurnitureListDialog>();
    ASSERT_TRUE(FramesUntil([&] { return below.IsCompleted(); }));
    auto dialog = OpenList(11, 10010);
    ASSERT_TRUE(dialog);
    auto& list = *dialog->ListsController();
    EXPECT_EQ(Cells(list), (std::vector<std::string>{"Furniture10020"}));
    // With no matching cell the mark keeps the parent it has in the dialog, so a parent that is
    // not a cell means that nothing is marked.
    EXPECT_EQ(list._checkMark->Parent()->Name(), "Window") << "no cell is marked";
    dialog->OnClickCloseButton();
    // Without a mark the close hands over the current piece set at opening, 10010, and not the
    // first cell.
    EXPECT_EQ(DecoDataRepository::Instance().furnitureImageId, 10010);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_EQ(DialogManager::TopDialog().Get(), below.Result().Get());
}

}  // namespace
}  // namespace Wamelo
