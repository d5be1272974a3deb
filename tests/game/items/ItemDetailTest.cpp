/*
 * Opens the item dialogs, fills their views and reads back buttons, labels, icons and counts. Open
 * creates a dialog and runs frames until it is there; a test then calls SetView, steps the engine
 * until the icon or the filling has finished, and clicks through the buttons' events. The copies
 * placed in the room come from a shared list, so a test sets that list up before it fills a view.
 * CloseAllAndSettle ends each test's dialogs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/ConfirmSellItemDialog.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/SouvenirContentDialog.h"
#include "tests/game/items/ItemsFixture.h"

namespace devtest {
namespace {

using Wamelo::ConfirmSellItemDialog;
using Wamelo::ConfirmSellItemView;
using Wamelo::ItemContentDialog;
using Wamelo::ItemContentView;
using Wamelo::SouvenirContentDialog;
using ViewData = ItemContentView::ItemContentViewData;

// The details as the inventory fills them, over the sample master data: accessory 1 remakes
// into 2 and 2 into 3 (so 2 and 3 are results of a remake), 4 has no remake.
class ItemDetailTest : public ItemsFixture {
protected:
    // Creation takes several frames, so this steps the engine until it completes. ASSERT cannot be
    // used in a function that returns a value, so a failed creation gives an empty reference and
    // the caller has to check it.
    template <class T>
    host::Ref<T> Open(DialogManager::Action ok = nullptr) {
        auto creating = DialogManager::Create<T>(nullptr, std::move(ok), nullptr);
        RunFramesUntil([&] { return creating.IsCompleted(); });
        EXPECT_TRUE(creating.IsCompletedSuccessfully());
        host::Ref<T> dialog = creating.IsCompletedSuccessfully() ? creating.Result() : host::Ref<T>();
        EXPECT_TRUE(dialog);
        host::Engine::Instance().Run(1);  // the labels' bindings start
        return dialog;
    }
    // A missing button counts as not shown. Only the button's own active flag is read, not that of
    // its parents.
    static bool Shown(const host::Ref<host::Button>& button) {
        return button && button->gameObject().ActiveSelf();
    }
    // The extra frames after the last dialog has gone give destruction and icon release time to
    // finish; tests check both right after this call.
    static void CloseAllAndSettle() {
        DialogManager::CloseAll();
        RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; });
        for (int i = 0; i < 30; ++i) host::Engine::Instance().Run(1);
    }
};

TEST_F(ItemDetailTest, ButtonsAndMarksFollowCategoryFreeCopiesAndRemakeState) {
    enum Mark { None, Remakable, Remade };
    struct Case {
        const char* what;
        Category category;
        int id;
        int owned;
        int placed;
        bool sell;
        bool put;
        int putLabel;  // the put button's message, 0 when hidden
        bool remake;
        Mark mark;
    };
    const int put = ItemContentDialog::MsgPut;
    const int furniture = ItemContentDialog::MsgPutFurniture;
    // Free copies are owned minus placed: with 2 owned and 1 placed one is left to sell or put,
    // with 2 placed none is, yet the remake stays on offer. Accessory 2 has a remake of its own,
    // but as a result it shows the Remade mark and no remake button. The food has free copies and
    // still cannot be sold.
    const Case cases[] = {
        {"remakable, one copy free", Category::Accessory, 1, 2, 1, true, true, put, true, Remakable},
        {"remakable, every copy placed", Category::Accessory, 1, 2, 2, false, false, 0, true, Remakable},
        {"a result that could be remade further", Category::Accessory, 2, 1, 0, true, true, put, false,
         Remade},
        {"a result without remake", Category::Accessory, 3, 3, 1, true, true, put, false, Remade},
        {"no remake either way", Category::Accessory, 4, 1, 0, true, true, put, false, None},
        {"a food", Category::Gourmet, 1, 2, 0, false, true, put, false, None},
        {"furniture", Category::Furniture, 10000, 1, 0, false, true, furniture, false, None},
        {"a ticket", Category::Ticket, 10000, 3, 0, false, false, 0, false, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives a loop turn. Uncleared, the second case would find three placed copies
        // of accessory 1 instead of two.
        Wamelo::MiniInteriorManager::miniInteriorList.clear();
        for (int i = 0; i < c.placed; ++i) Place({c.id});
        auto dialog = Open<SouvenirContentDialog>();
        ASSERT_TRUE(dialog && dialog->_view);
        auto view = dialog->_view;
        const auto info = Wamelo::APIHelper::GetItemMasterInfo(c.id, c.category);
        // The last argument says only whether the category can be sold at all. The view itself
        // takes off the placed copies, which is why the sell button can be hidden although this is
        // true.
        view->SetView(ViewData(c.id, c.category, c.owned, info.Info, info.Name,
                               Wamelo::APIHelper::IsCategorySell(c.category)));
        host::Engine::Instance().Run(1);
        EXPECT_EQ(Shown(view->_sellButton), c.sell);
        EXPECT_EQ(Shown(view->_putButton), c.put);
        if (c.put) {
            EXPECT_EQ(view->_putButtonText->MessageId(), c.putLabel);
        }
        EXPECT_EQ(Shown(view->_remakeButton), c.remake);
        EXPECT_EQ(view->_remakeIconImage->gameObject().ActiveSelf(), c.mark != None);
        if (c.mark != None) {
            // The sprites and the message ids share one order: 0 for Remakable, 1 for Remade.
            const std::size_t which = c.mark == Remakable ? 0 : 1;
            EXPECT_EQ(view->_remakeIconImage->sprite(), view->_remakeSprites[which]);
            EXPECT_EQ(view->_remakeText->MessageId(), view->_messageIds[which]);
        }
        EXPECT_EQ(view->_name->text(), info.Name.value_or(""));
        EXPECT_EQ(view->Id(), c.id);
        EXPECT_EQ(view->Count(), c.owned);
        // The icon loads after SetView returns, and the image is enabled once it is in.
        RunFramesUntil([&] { return view->_image->Enabled(); });
        EXPECT_TRUE(view->_image->sprite()) << "the icon shows";
        CloseAllAndSettle();
        EXPECT_FALSE(view);
    }
}

TEST_F(ItemDetailTest, TheItemDetailHasNoRemakeAndItsButtonsRunTheDialogsActions) {
    int oks = 0;
    auto dialog = Open<ItemContentDialog>([&oks] { ++oks; });
    ASSERT_TRUE(dialog);
    auto view = dialog->gameObject().GetComponent<ItemContentView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->_remakeButton);
    view->SetView(ViewData(1, Category::Accessory, 2, std::string("i"), std::string("n"), true));
    RunFramesUntil([&] { return view->_image->Enabled(); });
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 1)), 1);
    ASSERT_TRUE(Shown(view->_sellButton));
    // The sell button runs the OK action given to Open, so one click counts one.
    view->_sellButton->onClick().Invoke();
    EXPECT_EQ(oks, 1);
    // The data outlives the view.
    const auto data = view->ItemViewData();
    CloseAllAndSettle();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Id, 1);
    EXPECT_EQ(data->Count, 2);
    EXPECT_TRUE(data->IsSell);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 1)), 0) << "the icon went with the view";
}

TEST_F(ItemDetailTest, TheSaleStepperRunsFromOneToTheStockWithThePrice) {
    int sales = 0;
    auto dialog = Open<ConfirmSellItemDialog>([&sales] { ++sales; });
    ASSERT_TRUE(dialog);
    auto view = dialog->gameObject().GetComponent<ConfirmSellItemView>();
    ASSERT_TRUE(view && view->_numSelect);
    Place({1});
    // Item 1 with a stock of 5 at a price of 10 each. The copy placed above turns on the placed
    // mark but does not lower the stock shown.
    view->SetView(1, 5, 10, Category::Accessory);
    ASSERT_TRUE(view->Filling().IsValid());
    RunFramesUntil([&] { return view->Filling().IsCompleted(); });
    host::Engine::Instance().Run(1);
    auto stepper = view->_numSelect;
    EXPECT_EQ(view->Count(), 1);
    EXPECT_EQ(view->Id(), 1);
    EXPECT_EQ(view->_SellingPrice->text(), "×10");
    EXPECT_EQ(view->_numText->text(), "5 pcs");
    EXPECT_TRUE(view->_image->sprite());
    EXPECT_TRUE(view->_placedIconimage->Enabled());
    EXPECT_FALSE(stepper->_sub->IsInteractable());
    EXPECT_TRUE(stepper->_add->IsInteractable());
    // Three steps from 1 give 4, and the price follows as 4 times 10.
    for (int i = 0; i < 3; ++i) stepper->_add->onClick().Invoke();
    EXPECT_EQ(view->Count(), 4);
    EXPECT_EQ(view->_SellingPrice->text(), "×40");
    EXPECT_TRUE(stepper->_sub->IsInteractable());
    stepper->_add->onClick().Invoke();
    EXPECT_EQ(view->Count(), 5);
    EXPECT_EQ(view->_SellingPrice->text(), "×50");
    EXPECT_FALSE(stepper->_add->IsInteractable());
    // The click is raised on the event itself although the button is disabled, so the count has to
    // keep its own limit.
    stepper->_add->onClick().Invoke();
    EXPECT_EQ(view->Count(), 5) << "not past the stock";

    // The sale runs once, however often OK is tapped.
    dialog->_okButton->onClick().Invoke();
    // This call goes past the button, so disabling the button would not be enough to keep the sale
    // at one.
    dialog->OnClickOK();
    EXPECT_EQ(sales, 1);
    EXPECT_TRUE(dialog->IsConfirmed());
    EXPECT_FALSE(dialog->_okButton->IsInteractable());
    CloseAllAndSettle();
}

}  // namespace
}  // namespace devtest
