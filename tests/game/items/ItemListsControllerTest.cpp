// The inventory against the local server: the three states, the tabs and filter keys of each
// list, the fill level with its limit, the sale with each answer, and the three put roads.
#include <algorithm>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/items/ConfirmSellItemDialog.h"
#include "game/items/ConfirmSellItemView.h"
#include "game/items/HomedecoItemListButton.h"
#include "game/items/ItemListDialog.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/MissionTabToggleView.h"
#include "game/items/NumSelect.h"
#include "game/items/SouvenirContentDialog.h"
#include "tests/game/items/ItemsFixture.h"

namespace devtest {
namespace {

using Wamelo::ItemListDialog;
using Wamelo::ItemListsController;
using Status = Wamelo::ItemListsController::ItemListStatus;

// Drives the inventory by hand, frame by frame, on top of the signed-in player of ItemsFixture. A
// test opens it with Open, waits with Loaded until the list has settled, and compares the cells as
// sorted strings. Detail and Confirmation then walk on from a cell to its dialogs. The reports and
// seen counters tie these steps together, so a Loaded call must follow each step that rebuilds a
// list, with the number of categories that step loads.
class ItemListsControllerTest : public ItemsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the server state and the player id that
        // the calls below use.
        ItemsFixture::SetUp();
        ItemListDialog::RegisterTemplate();
        ItemListsController::ResetForTests();
        Wamelo::ItemStorageLimitupDialog::ResetForTests();
        Wamelo::DecoDataRepository::ResetForTests();
        // Journey items: express tickets, two handy and two zellper items (the starting set);
        // home items: two foods, accessories 1 (twice) and 3, and the starting room's furniture.
        server_->Control().SetOwnedItems(player, 4, {{1, 2}, {2, 0}});
        // Ids left out of the call keep their counts: accessory 3 is not named here and still
        // appears as "3:3×1" in the tests, while 4 is set to zero and gets no cell.
        server_->Control().SetOwnedItems(player, 3, {{1, 2}, {4, 0}});
        server_->Control().SetItemCapacity(player, 100);
        // The calls above change the server's data; without this read the client's copy would
        // still hold the counts from the login.
        Reload();
    }
    void TearDown() override {
        // Dialogs are closed and given 30 frames to go away while the server and the controller's
        // static state still exist; the resets follow after that.
        DialogManager::CloseAll();
        host::Engine::Instance().Run(30);
        ItemListsController::ResetForTests();
        ItemsFixture::TearDown();
    }

    // The inventory open, with `before` run on its controller before its first frame, and
    // every category load of the first list finished.
    host::Ref<ItemListsController> Open(const std::function<void(ItemListsController&)>& before = nullptr) {
        auto creating = DialogManager::Create<ItemListDialog>();
        // Creation is asynchronous and advances with the engine's frames, so the test has to run
        // them itself until the dialog is there.
        RunFramesUntil([&] { return creating.IsCompleted(); });
        if (!creating.IsCompletedSuccessfully() || !creating.Result()) {
            // A helper that returns a value cannot use ASSERT, so it records the failure and hands
            // back an empty reference for the caller's ASSERT_TRUE to stop on.
            ADD_FAILURE() << "no inventory";
            return {};
        }
        auto lists = creating.Result()->ListsController();
        if (before) before(*lists);
        // Registered before the frame below, so that the loads of the first list are counted too.
        // The counter belongs to the fixture and runs on when a test opens the inventory several
        // times.
        lists->Loader().AddOnLoadedItemSort([this](std::int32_t) { ++reports; });
        host::Engine::Instance().Run(1);
        return lists;
    }
    // Frames until `n` more category loads have reported and their cells show their icons.
    void Loaded(int n) {
        // Counts from the last settled point, not from zero: with seen at 3, Loaded(1) waits for
        // the fourth report. A number larger than the step's real loads would wait for a report
        // that does not come.
        RunFramesUntil([&] { return reports >= seen + n; });
        // Takes the current count and not seen + n, so surplus reports that arrived in the same
        // wait do not satisfy the next call.
        seen = reports;
        RunFramesUntil([&] {
            // A report says a category is loaded, but icons arrive separately; a cell without its
            // icon keeps the wait going.
            for (const auto& cell : host::GameObject::FindObjectsOfType<Wamelo::ItemPanel>(true))
                if (cell && !cell->IsLoaded()) return false;
            return true;
        });
    }
    // The cells shown, as "category:id×count".
    static std::vector<std::string> Cells(ItemListsController& lists) {
        std::vector<std::string> out;
        // Empty references are skipped, since the loader's list may hold cells that no longer
        // exist.
        for (const auto& cell : lists.Loader().ItemPanels())
            if (cell)
                out.push_back(std::to_string(static_cast<int>(cell->Category())) + ":" +
                              std::to_string(cell->Id()) +
                              (cell->_countText ? cell->_countText->text() : std::string()));
        // Sorted as text, so that the order of arrival does not matter. "10:1×5" comes before
        // "2:10000×3" because '1' is less than '2', which is why expected lists go through Sorted
        // as well.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Changes the client's copy alone and leaves the server as it was. A later Reload would
    // replace both values with the server's.
    static void SetCapacityInCopy(int total, int capacity) {
        auto& user = *Copy().User()->front();
        user.SetItemTotal(total);
        user.SetItemCapacity(capacity);
    }
    host::Ref<Wamelo::ItemPanel> CellOf(ItemListsController& lists, Category category, int id) {
        // Gives the first match, or an empty reference when the current filter shows no such cell,
        // so the list must be on a tab and filter that include the item.
        for (const auto& cell : lists.Loader().ItemPanels())
            if (cell && cell->Category() == category && cell->Id() == id) return cell;
        return {};
    }
    // Taps a cell and waits for its detail.
    template <class D>
    host::Ref<D> Detail(ItemListsController& lists, Category category, int id) {
        auto cell = CellOf(lists, category, id);
        EXPECT_TRUE(cell);
        if (!cell) return {};
        cell->OnClickItemPanel();
        // Tapping starts an asynchronous action that the controller exposes through the static
        // Running; it may be null at first, hence the check before IsCompleted.
        RunFramesUntil(
            [] { return ItemListsController::Running() && ItemListsController::Running()->IsCompleted(); });
        host::Engine::Instance().Run(2);
        // The cast gives null when the top dialog is of another type, so a wrong dialog shows up
        // as a failed ASSERT_TRUE(detail) in the caller.
        return host::Ref<D>(dynamic_cast<D*>(DialogManager::TopDialog().Get()));
    }
    // From a shown accessory detail to the filled sale confirmation.
    host::Ref<Wamelo::ConfirmSellItemDialog> Confirmation(
        const host::Ref<Wamelo::SouvenirContentDialog>& detail) {
        // OK on the detail leads to the sale confirmation, again as an action of the controller,
        // so the same wait applies as for a tapped cell.
        detail->OnClickOK();
        RunFramesUntil(
            [] { return ItemListsController::Running() && ItemListsController::Running()->IsCompleted(); });
        auto confirmation = OnTop<Wamelo::ConfirmSellItemDialog>();
        EXPECT_TRUE(confirmation);
        if (!confirmation) return {};
        auto view = confirmation->gameObject().GetComponent<Wamelo::ConfirmSellItemView>();
        // The dialog can be on top before its view has its contents. Waiting for Filling lets
        // callers use the number selector and OK straight away.
        RunFramesUntil([&] { return view->Filling().IsCompleted(); });
        return confirmation;
    }
    template <class D>
    static host::Ref<D> OnStackOf() {
        // Searches the whole stack of displayed dialogs, unlike OnTop. The sale test needs this to
        // show that a dialog is gone and not merely covered by another.
        for (const auto& dialog : DialogManager::DisplayedDialogs())
            if (auto found = host::Ref<D>(dynamic_cast<D*>(dialog.Get()))) return found;
        return {};
    }
    template <class D>
    static host::Ref<D> OnTop() {
        // Looks at the top dialog alone and yields an empty reference for another type, which
        // makes it usable as a wait condition while a dialog is still opening.
        return host::Ref<D>(dynamic_cast<D*>(DialogManager::TopDialog().Get()));
    }
    static std::string FilterText(ItemListsController& lists) { return lists._switcher->_text->text(); }

    int reports = 0;
    int seen = 0;
};

TEST_F(ItemListsControllerTest, OpenedNormallyItShowsTheJourneyItemsThenTheHomeItemsWithTheFillLevel) {
    auto lists = Open();
    ASSERT_TRUE(lists);
    // The journey list loads three categories, 2, 9 and 10, and each one reports once.
    Loaded(3);
    EXPECT_EQ(lists->CurrentItemListCategory(), 0);
    EXPECT_EQ(Cells(*lists),
              Sorted({"2:10000\u00D73", "9:1\u00D73", "9:2\u00D73", "10:1\u00D75", "10:2\u00D75"}));
    EXPECT_FALSE(lists->_itemCntObj->ActiveSelf()) << "no fill level on the journey items";
    EXPECT_FALSE(lists->_itemLimitBrakeButton->ActiveSelf());
    EXPECT_FALSE(lists->_emptyWord->Enabled());
    EXPECT_TRUE(lists->_travelTab->toggleButton->isOn());

    // Switches through the toggle, as a tap would, so the link from toggle to list is covered;
    // other tests call ChangeTab directly.
    lists->_homeDecoTab->toggleButton->SetIsOn(true);
    Loaded(3);
    EXPECT_EQ(lists->CurrentItemListCategory(), 1);
    EXPECT_EQ(lists->CurrentSortCategoryId(), 0);
    EXPECT_EQ(lists->_switcher->_currentIndex, 0);
    // The starting room's furniture is in this list too, so single cells are looked up instead of
    // comparing the whole list.
    const auto cells = Cells(*lists);
    EXPECT_NE(std::find(cells.begin(), cells.end(), "4:1\u00D72"), cells.end());
    EXPECT_EQ(std::find(cells.begin(), cells.end(), "4:2\u00D70"), cells.end()) << "no food left, no cell";
    EXPECT_NE(std::find(cells.begin(), cells.end(), "3:1\u00D72"), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), "3:3\u00D71"), cells.end());
    EXPECT_TRUE(lists->_itemCntObj->ActiveSelf());
    const auto& user = *Copy().User()->front();
    // The total comes from the copy, so the expectation does not depend on how much furniture the
    // starting room has; 100 is the capacity set in SetUp.
    EXPECT_EQ(lists->_itemCntText->text(), std::to_string(user.ItemTotal()) + "/100");
    EXPECT_TRUE(lists->_travelTab->toggleButton->IsInteractable()) << "the other tab can be tapped back";
}

TEST_F(ItemListsControllerTest, TheFilterCyclesThroughEachListsKeysAndShowsOneCategory) {
    auto lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    struct Step {
        int key;
        const char* label;
        std::vector<std::string> cells;
    };
    // One tap for each row, in this order: the key goes from 0 to 1, 2, 3 and back to 0. The rows
    // cannot be reordered, since each starts from the key the previous one left.
    const Step journey[] = {
        {1, "Ticket", {"2:10000\u00D73"}},
        {2, "Baggage item", {"9:1\u00D73", "9:2\u00D73"}},
        {3, "Feature item", {"10:1\u00D75", "10:2\u00D75"}},
        {0, "", {"10:1\u00D75", "10:2\u00D75", "2:10000\u00D73", "9:1\u00D73", "9:2\u00D73"}},
    };
    for (const Step& step : journey) {
        SCOPED_TRACE(step.key);
        lists->_switcher->OnTapButton();
        // Key 0 shows the whole list and loads its three categories again; the other keys load
        // one.
        Loaded(step.key == 0 ? 3 : 1);
        EXPECT_EQ(lists->_switcher->_currentIndex, step.key);
        EXPECT_EQ(lists->CurrentSortCategoryId(), step.key);
        if (*step.label) {
            EXPECT_EQ(FilterText(*lists), step.label);
        }
        EXPECT_EQ(Cells(*lists), Sorted(step.cells));
    }
    lists->ChangeTab(1);
    Loaded(3);
    // The same keys stand for other categories on this tab: 1 was the ticket on the journey list
    // and is food here.
    EXPECT_EQ(lists->FilterCategory(1), Category::Gourmet);
    EXPECT_EQ(lists->FilterCategory(2), Category::Accessory);
    EXPECT_EQ(lists->FilterCategory(3), Category::Furniture);
    // Chooses a key directly, without stepping through the cycle.
    lists->SortItem(2);
    Loaded(1);
    EXPECT_EQ(FilterText(*lists), "Accessory");
    EXPECT_EQ(Cells(*lists), Sorted({"3:1\u00D72", "3:3\u00D71"}));
    // One report is expected, not three, because the refresh reloads just the filtered category.
    lists->RefreshItem();
    Loaded(1);
    EXPECT_EQ(Cells(*lists), Sorted({"3:1\u00D72", "3:3\u00D71"})) << "a refresh keeps the filter";
    lists->ChangeTab(0);
    Loaded(3);
    EXPECT_EQ(lists->_switcher->_currentIndex, 0) << "a tab change resets the filter";
}

TEST_F(ItemListsControllerTest, AFilterWithNothingShowsTheEmptyText) {
    // SetUp already left food 2 at zero, so with food 1 at zero as well the food filter has
    // nothing to show.
    server_->Control().SetOwnedItems(player, 4, {{1, 0}});
    Reload();
    auto lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    lists->ChangeTab(1);
    Loaded(3);
    lists->SortItem(1);
    // A category without items still reports its load, so the wait ends although no cell appears.
    Loaded(1);
    EXPECT_TRUE(Cells(*lists).empty());
    EXPECT_TRUE(lists->_emptyWord->Enabled());
    // Moving to a filter that has items must hide the text again, not just leave it from the empty
    // one.
    lists->SortItem(2);
    Loaded(1);
    EXPECT_FALSE(lists->_emptyWord->Enabled());
}

TEST_F(ItemListsControllerTest, TheExtensionButtonIsDisabledAndGreyedFromTheLimitOn) {
    struct Case {
        int capacity;
        bool enabled;
    };
    // The values lie on both sides of the limit and on it: 1995 leaves the button usable, 2000
    // already disables it, and 2005 covers a capacity beyond it.
    for (const Case& c : {Case{1995, true}, Case{2000, false}, Case{2005, false}}) {
        SCOPED_TRACE(c.capacity);
        // Set before opening and with no Reload afterwards, so the fill level is drawn from these
        // values, for example "40/1995".
        SetCapacityInCopy(40, c.capacity);
        auto lists = Open();
        ASSERT_TRUE(lists);
        Loaded(3);
        lists->ChangeTab(1);
        Loaded(3);
        EXPECT_EQ(lists->_itemCntText->text(), "40/" + std::to_string(c.capacity));
        EXPECT_EQ(lists->_limitupButton->IsInteractable(), c.enabled);
        const host::Color grey = ItemListsController::_grayColor;
        const host::Color greyText = ItemListsController::_grayTextColor;
        // Comparing two booleans checks both directions: grey when disabled, and not grey when
        // enabled.
        EXPECT_EQ(lists->_buttonImage->color() == grey, !c.enabled);
        EXPECT_EQ(lists->_buttonText->color() == greyText, !c.enabled);
        DialogManager::CloseAll();
        // Lets the closed inventory disappear before the next case opens its own.
        host::Engine::Instance().Run(20);
    }
}

TEST_F(ItemListsControllerTest, TheInventorysExtensionRedrawsTheFillLevelAfterTheMerge) {
    server_->Control().SetOwnedItems(player, 2, {{10001, 1}});
    Reload();
    auto status = APIServer::HomeStatus();
    // The home status is fetched to its end before the inventory opens, so its answer cannot
    // arrive in the middle of the steps below.
    Finish(status);
    auto lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    lists->ChangeTab(1);
    Loaded(3);
    // Kept as text from before the extension: the total must stay the same while the capacity
    // behind the slash changes.
    const std::string total = std::to_string(Copy().User()->front()->ItemTotal());
    EXPECT_EQ(lists->_itemCntText->text(), total + "/100");
    lists->_limitupButton->onClick().Invoke();
    RunFramesUntil([] { return static_cast<bool>(OnTop<Wamelo::ItemStorageLimitupDialog>()); });
    auto extension = OnTop<Wamelo::ItemStorageLimitupDialog>();
    ASSERT_TRUE(extension);
    host::Engine::Instance().Run(1);
    extension->OnClickSkipButton();
    // The extension has two stages to wait for. Extending ends with the result message on screen,
    // and Outcome further down ends after its OK.
    RunFramesUntil([] { return Wamelo::ItemStorageLimitupDialog::Extending()->IsCompleted(); });
    auto message = Top();
    ASSERT_TRUE(message);
    EXPECT_EQ(lists->_itemCntText->text(), total + "/100") << "not before the OK";
    message->OnClickOK();
    RunFramesUntil([] { return Wamelo::ItemStorageLimitupDialog::Outcome()->IsCompleted(); });
    // The capacity grows by five, from 100 to 105, and the open inventory shows it without being
    // reopened.
    EXPECT_EQ(lists->_itemCntText->text(), total + "/105");
}

TEST_F(ItemListsControllerTest, ASaleSendsTheCountMergesTheAnswerAndRebuildsTheListWithTheSameFilter) {
    enum Answer { Sold = 1, Refused = 2, NoAnswer = -1 };
    struct Case {
        const char* name;
        Answer answer;
        int left;    // copies of accessory 1 on both sides afterwards
        int points;  // recycle points gained
    };
    // Both copies are offered for sale in each case. Sold leaves 0 and earns 20 points; a refusal
    // or a lost connection leaves the 2 copies and the points as they were.
    const Case cases[] = {{"sold", Sold, 0, 20}, {"refused", Refused, 2, 0}, {"no answer", NoAnswer, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the two copies, because the sold case before has used them up.
        server_->Control().SetOwnedItems(player, 3, {{1, 2}});
        Reload();
        // Read anew for each case, since the same player keeps the points of an earlier sale.
        const int pointsBefore = Copy().User()->front()->RecyclePoint();
        auto lists = Open();
        ASSERT_TRUE(lists);
        Loaded(3);
        lists->ChangeTab(1);
        Loaded(3);
        lists->SortItem(2);
        Loaded(1);
        auto detail = Detail<Wamelo::SouvenirContentDialog>(*lists, Category::Accessory, 1);
        ASSERT_TRUE(detail);
        auto confirmation = Confirmation(detail);
        ASSERT_TRUE(confirmation);
        EXPECT_FALSE(OnStackOf<Wamelo::SouvenirContentDialog>()) << "the detail closes first";
        auto view = confirmation->gameObject().GetComponent<Wamelo::ConfirmSellItemView>();
        // The selector starts at one, so a single tap on add reaches the two copies owned.
        view->_numSelect->OnClickAddButton();
        EXPECT_EQ(view->Count(), 2);
        if (c.answer == Refused) server_->Control().QueueResultCode("/accessory/sell", 2);
        // The connection drops before the server applies the sale, so the expected counts match
        // those of a refusal.
        if (c.answer == NoAnswer) server_->Control().DropNextConnectionBeforeRule("/accessory/sell");
        // Drops the requests logged while opening and loading, so the count below covers what the
        // confirmation sends.
        server_->Control().ClearRequests();
        confirmation->OnClickOK();
        confirmation->OnClickOK();  // a second tap sells nothing more
        RunFramesUntil([] { return ItemListsController::Running()->IsCompleted(); });
        // The list is rebuilt after a successful sale alone. Waiting for a load in the other two
        // cases would wait for a report that does not come.
        if (c.answer == Sold) Loaded(1);
        host::Engine::Instance().Run(20);
        int sells = 0;
        for (const auto& request : server_->Control().Requests())
            if (request.Path == "/accessory/sell") {
                ++sells;
                EXPECT_NE(request.Body.find("\"quantity\":2"), std::string::npos) << request.Body;
            }
        EXPECT_EQ(sells, 1);
        EXPECT_FALSE(OnStackOf<Wamelo::ConfirmSellItemDialog>()) << "the confirmation closes";
        EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the inventory stays";
        EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), c.left);
        EXPECT_EQ(Copy().User()->front()->RecyclePoint(), pointsBefore + c.points);
        EXPECT_EQ(lists->CurrentSortCategoryId(), 2);
        if (c.answer == Sold) {
            // With both copies of accessory 1 gone its cell disappears, and accessory 3 remains as
            // the single cell under the accessory filter.
            EXPECT_EQ(Cells(*lists), Sorted({"3:3\u00D71"})) << "rebuilt with the filter";
        }
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

TEST_F(ItemListsControllerTest, ASaleAnsweredAfterTheInventoryClosedIsStillMerged) {
    auto lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    lists->ChangeTab(1);
    Loaded(3);
    auto detail = Detail<Wamelo::SouvenirContentDialog>(*lists, Category::Accessory, 1);
    ASSERT_TRUE(detail);
    auto confirmation = Confirmation(detail);
    ASSERT_TRUE(confirmation);
    // The server receives the sale but keeps back its answer, which leaves time to close the
    // inventory in between.
    server_->Control().HoldAnswers("/accessory/sell");
    confirmation->OnClickOK();
    // Closing must wait until the request has reached the server; otherwise the test would close
    // before there was an answer to hold.
    RunFramesUntil([&] { return server_->Control().HeldCount() == 1; });
    DialogManager::CloseAll();
    host::Engine::Instance().Run(20);
    // The reference turns false once the controller is destroyed, which proves that the answer
    // below arrives with no inventory left.
    EXPECT_FALSE(lists);
    server_->Control().ReleaseHeld();
    // Running is static, so the sale can still be followed after its controller is gone.
    RunFramesUntil([] { return ItemListsController::Running()->IsCompleted(); });
    // The selector was left at one, so one of the two copies is sold and one stays.
    EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), 1) << "the copy follows the server";
}

TEST_F(ItemListsControllerTest, PuttingAtHomeHandsTheItemToTheEditorOrTheHome) {
    auto lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    lists->ChangeTab(1);
    Loaded(3);
    // Furniture: the slot of the piece's category, in the editor's view mode.
    const auto furniture = Copy().UserFurniture()->front()->FurnitureId();
    auto detail = Detail<Wamelo::SouvenirContentDialog>(*lists, Category::Furniture, furniture);
    ASSERT_TRUE(detail);
    detail->OnClickOK2();
    RunFramesUntil([] { return ItemListsController::Running()->IsCompleted(); });
    host::Engine::Instance().Run(20);
    // The chosen item is handed over through this shared repository, where the test reads what was
    // stored.
    auto& board = Wamelo::DecoDataRepository::Instance();
    EXPECT_EQ(board.category, 2);
    EXPECT_EQ(board.furnitureImageId, furniture);
    // Looked up in the master data by the piece's id. Should the id be missing there, -1 remains
    // and the comparison below fails.
    int slot = -1;
    for (const auto& row : *master->Furniture())
        if (row->Id() == furniture) slot = row->CategoryId();
    EXPECT_EQ(static_cast<int>(board.targetFurnitureType), slot);
    EXPECT_EQ(board.homeDecoMode, Wamelo::HomeDecoMode::View);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "the detail and the inventory close";

    // An accessory: placed new, the editor moving it.
    Wamelo::DecoDataRepository::ResetForTests();
    lists = Open();
    ASSERT_TRUE(lists);
    Loaded(3);
    lists->ChangeTab(1);
    Loaded(3);
    detail = Detail<Wamelo::SouvenirContentDialog>(*lists, Category::Accessory, 3);
    ASSERT_TRUE(detail);
    detail->OnClickOK2();
    RunFramesUntil([] { return ItemListsController::Running()->IsCompleted(); });
    host::Engine::Instance().Run(20);
    // The repository's category tells the two kinds apart: 1 for an accessory here, 2 for
    // furniture above.
    EXPECT_EQ(board.category, 1);
    EXPECT_EQ(board.interiorId, 3);
    EXPECT_TRUE(board.isNewMiniInterior);
    EXPECT_TRUE(board.image) << "with its room picture";
    EXPECT_EQ(board.homeDecoMode, Wamelo::HomeDecoMode::Moving);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(ItemListsControllerTest, PuttingAFoodShowsTheServersVerdictAndItsOkClosesEverything) {
    struct Case {
        const char* name;
        bool refused;
        const char* text;
    };
    UseLanguage(Locale::EN);
    // Both answers show a message and differ in its number: 10110 when the food is put, 10109 when
    // the server refuses. SetUp grants two of food 1, so the second case finds a cell even if the
    // first one used a copy.
    for (const Case& c : {Case{"put", false, "10110"}, Case{"refused", true, "10109"}}) {
        SCOPED_TRACE(c.name);
        auto lists = Open();
        ASSERT_TRUE(lists);
        Loaded(3);
        lists->ChangeTab(1);
        Loaded(3);
        auto detail = Detail<Wamelo::SouvenirContentDialog>(*lists, Category::Gourmet, 1);
        ASSERT_TRUE(detail);
        // Queued before the tap, so that the put request is the one to receive result code 2.
        if (c.refused) server_->Control().QueueResultCode("/home/put_food", 2);
        detail->OnClickOK2();
        RunFramesUntil([] { return static_cast<bool>(Top()); });
        auto message = Top();
        ASSERT_TRUE(message);
        // Compared with the master data's text for that number, not with fixed wording.
        EXPECT_EQ(message->_wording->text(), Wamelo::WameloMasterData::GetMessage(std::stoi(c.text)));
        EXPECT_EQ(TitleOf(message), 0);
        message->OnClickOK();
        host::Engine::Instance().Run(20);
        // One OK has to close the message, the detail and the inventory together.
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    }
}

TEST_F(ItemListsControllerTest, TheEditorsStatesStartOnTheHomeItems) {
    // The state is set before the first frame, so the inventory starts on the accessories and does
    // not load the journey items first.
    auto accessories = Open([](ItemListsController& lists) { lists.SetHomeDeco(); });
    ASSERT_TRUE(accessories);
    // One load instead of three, because this state opens with the accessory filter, key 2,
    // already chosen.
    Loaded(1);
    EXPECT_EQ(accessories->HomeState(), Status::HomeDecoAccessory);
    EXPECT_EQ(accessories->CurrentItemListCategory(), 1);
    EXPECT_EQ(accessories->CurrentSortCategoryId(), 2);
    EXPECT_EQ(Cells(*accessories), Sorted({"3:1\u00D72", "3:3\u00D71"}));
    EXPECT_TRUE(accessories->_travelTab->gameObject().ActiveSelf());
    EXPECT_TRUE(accessories->_homeDecoTab->toggleButton->isOn());
    EXPECT_TRUE(accessories->_itemCntObj->ActiveSelf());
    // This state keeps both tabs, and going to the journey items shows that list unfiltered, hence
    // three loads.
    accessories->_travelTab->toggleButton->SetIsOn(true);
    Loaded(3);
    EXPECT_EQ(accessories->CurrentItemListCategory(), 0) << "its tabs switch";
    DialogManager::CloseAll();
    host::Engine::Instance().Run(20);

    std::shared_ptr<Model::FurnitureCategory> wall;
    // Finds the furniture category with id 11 in the master data; SetFurniture takes the whole row
    // and not its id.
    for (const auto& row : *master->FurnitureCategory())
        if (row->Id() == 11) wall = row;
    auto furniture = Open([&](ItemListsController& lists) { lists.SetFurniture(wall); });
    ASSERT_TRUE(furniture);
    // No cells are expected for this category, so the test runs a few frames instead of counting
    // loads.
    host::Engine::Instance().Run(5);
    EXPECT_EQ(furniture->HomeState(), Status::HomeDecoFurniture);
    EXPECT_EQ(furniture->CurrentItemListCategory(), 1);
    // Unlike the accessory state, this one hides the journey tab, so the player cannot leave the
    // home items.
    EXPECT_FALSE(furniture->_travelTab->gameObject().ActiveSelf());
    EXPECT_TRUE(furniture->Loader().ItemPanels().empty());
}

TEST_F(ItemListsControllerTest, TheEditorsButtonOpensTheAccessoriesAndHidesTheBarsOnceTheyClose) {
    auto object = host::GameObject::Create("ItemList");
    auto button = object->AddComponent<Wamelo::HomedecoItemListButton>();
    // The tap returns an operation that ends once the inventory is open, not when it is closed, so
    // the test can go on to use the dialog.
    auto opening = button->OnTap();
    RunFramesUntil([&] { return opening.IsCompleted(); });
    // The flag is set while the inventory is open and must drop again after it closes.
    ASSERT_TRUE(button->m_isMainHeaderAct);
    auto dialog = OnTop<ItemListDialog>();
    ASSERT_TRUE(dialog);
    host::Engine::Instance().Run(2);
    EXPECT_EQ(dialog->ListsController()->HomeState(), Status::HomeDecoAccessory);
    dialog->OnClickCloseButton();
    // Hiding the bars follows the closing with some delay, so frames have to run before the flags
    // are read.
    host::Engine::Instance().Run(30);
    EXPECT_FALSE(button->m_isMainHeaderAct);
    EXPECT_FALSE(Wamelo::BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(Wamelo::BaseSceneHeader::FooterFlag().Value());
}

}  // namespace
}  // namespace devtest
