/*
 * Drives the inventory list: tabs and pull-down choose a list and a filter, LoadItemList clears
 * the old cells and starts the loader, and a tapped cell opens a detail dialog from which the item
 * can be sold or put at home. The current list and filter key are remembered so that RefreshItem
 * can repeat the load. The item last shown and its dialog are remembered as well, and the sale and
 * the put read them. The flows wait on dialogs and the server, so their callbacks hold a Ref to
 * the controller and test it before use.
 */
#include "game/items/ItemListsController.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/HomeGourmetController.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/ConfirmSellItemDialog.h"
#include "game/items/ConfirmSellItemView.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/ItemContentView.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/MissionTabToggleView.h"
#include "game/items/SouvenirContentDialog.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<ItemListsController>(); }

// Does nothing while there is no loading screen. The flows below use it to switch the screen off
// after a request that threw.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

// Skips a dialog that is gone or was never opened. Sell is the one place here that hands
// DialogManager::Close an empty ref.
void CloseIfOpen(const host::Ref<DialogParent>& dialog) {
    if (dialog) DialogManager::Close(dialog);
}

// Null when there is no user data, no user table or no row in it. The first row itself may be null
// too, so callers test the result.
std::shared_ptr<OpenApi::Model::User> FirstUser() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->User() || data->User()->empty()) return nullptr;
    return data->User()->front();
}

// The first record with the id wins. A table that is not there and an id without a record both
// give null.
std::shared_ptr<OpenApi::Model::Accessory> AccessoryOf(std::int32_t id) {
    const auto rows = WameloMasterData::Accessory();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row && row->Id() == id) return row;
    return nullptr;
}

std::shared_ptr<OpenApi::Model::Furniture> FurnitureOf(std::int32_t id) {
    const auto rows = WameloMasterData::Furniture();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row && row->Id() == id) return row;
    return nullptr;
}

}  // namespace

ItemListsController::ItemListsController() : _itemListLoader(std::make_unique<ItemListLoader>()) {}
ItemListsController::~ItemListsController() = default;

// There is one slot, and a new flow replaces the handle of the one before. It is usable without a
// controller: the confirmed sale is started from a callback even when the inventory has gone.
void ItemListsController::Run(host::Task<void> flow) {
    running_ = std::make_unique<host::Task<void>>(std::move(flow));
}

void ItemListsController::ResetForTests() { running_.reset(); }

// Start reads the state once, so this has to be called before it; a later call does not change the
// list already shown.
void ItemListsController::SetHomeDeco() { _homeState = ItemListStatus::HomeDecoAccessory; }

void ItemListsController::SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category) {
    _loadCategory = std::move(category);
    _homeState = ItemListStatus::HomeDecoFurniture;
}

void ItemListsController::Start() {
    // A second pass would add the listeners again, and each load would then be reported twice.
    // OnCopied resets the flag, as a copy has a new loader with no listeners.
    if (started_) return;
    started_ = true;
    list_ = gameObject().GetComponentInParent<DialogParent>();
    const host::Ref<ItemListsController> self(this);
    if (_switcher)
        _switcher->OnTapButtonEvent.AddListener([self](std::int32_t key) {
            if (self) self->SortItem(key);
        });
    // Registered before the first load is started below, so that its total already decides about
    // the empty text.
    _itemListLoader->AddOnLoadedItemSort([self](std::int32_t count) {
        if (self) self->SwitchEmptyText(count);
    });
    const auto listenToTabs = [&] {
        // The tabs pass fixed list numbers, 0 for travel and 1 for home, and ignore the argument
        // they are called with. ShowTabs compares the same numbers with the id of each tab.
        if (_travelTab)
            _travelTab->OnClickTab = [self](std::int32_t) {
                if (self) self->ChangeTab(0);
            };
        if (_homeDecoTab)
            _homeDecoTab->OnClickTab = [self](std::int32_t) {
                if (self) self->ChangeTab(1);
            };
    };
    switch (_homeState) {
        case ItemListStatus::Normal:
            // The pull-down comes before SortItem, which looks its key up in the map that
            // SetPullDown fills. The other way round, a key other than 0 would find no category
            // and the list would stay empty.
            SetPullDown(_currentItemListCategory);
            SortItem(InitsortItem);
            listenToTabs();
            break;
        case ItemListStatus::HomeDecoAccessory:
            _currentItemListCategory = 1;
            SetPullDown(1);
            // Key 2 of the home items is the accessories.
            SortItem(InitsortItem + 2);
            if (_travelTab) _travelTab->gameObject().SetActive(true);
            listenToTabs();
            break;
        case ItemListStatus::HomeDecoFurniture:
            _currentItemListCategory = 1;
            SetPullDown(1);
            SortItemCategory(_loadCategory);
            if (_travelTab) _travelTab->gameObject().SetActive(false);
            break;
    }
    // Comes last because it depends on the list number that the cases above may have changed.
    UpdateItemCapacityCount();
}

// Needed besides the loader's own destructor, which makes waiting loads stale but destroys no
// cells.
void ItemListsController::OnDestroy() { _itemListLoader->DisableItemList(); }

// Key 0, the entry for all categories, is not in the map and gives None, as does an unknown key.
ItemListsController::ItemCategory ItemListsController::FilterCategory(std::int32_t key) const {
    const auto found = _pullDownIdValueDic.find(key);
    return found == _pullDownIdValueDic.end() ? ItemCategory::None : found->second;
}

// Keys are positions counted from 1, so their meaning changes with the list: for list 0 they are 1
// Ticket, 2 Handy, 3 Zellper, for list 1 they are 1 Gourmet, 2 Accessory, 3 Furniture. Without a
// switcher the map stays empty.
void ItemListsController::SetPullDown(std::int32_t itemListCategory) {
    _pullDownIdValueDic.clear();
    if (!_switcher) return;
    _switcher->Clear();
    _switcher->AddText(0, WameloMasterData::GetMessage(MSG_ALL_CATEGORIES));
    const auto& lists = ItemListLoader::ItemListCategoryDic();
    if (const auto list = lists.find(itemListCategory); list != lists.end()) {
        const auto& names = APIHelper::ItemCategoryNameDic();
        std::int32_t key = 1;
        for (const ItemCategory category : list->second) {
            const auto name = names.find(category);
            // A category without a name still gets its entry, with empty text, so that the keys
            // after it keep their positions.
            _switcher->AddText(key, name == names.end() ? std::string() : name->second);
            _pullDownIdValueDic[key] = category;
            ++key;
        }
    }
    _switcher->Init();
}

void ItemListsController::SortItem(std::int32_t sortCategoryid) {
    // Kept for RefreshItem, which repeats this call after a sale.
    _currentSortCategoryId = sortCategoryid;
    ItemCategory category = ItemCategory::None;
    // Key 0 loads the whole list. Another key loads one category: in list 1, key 3 gives
    // Furniture. The switcher is set only to a key it has a text for.
    if (sortCategoryid != 0) {
        category = FilterCategory(sortCategoryid);
        if (_switcher && _switcher->_textDic.count(sortCategoryid)) _switcher->SetValue(sortCategoryid);
    }
    LoadItemList(_currentItemListCategory, sortCategoryid != 0, category);
}

void ItemListsController::RefreshItem() { SortItem(_currentSortCategoryId); }

// The cells keep this action, so it holds a Ref and not a bare pointer; a tap after the controller
// has gone does nothing.
ItemListLoader::OnClick ItemListsController::CellTap() {
    return [self = host::Ref<ItemListsController>(this)](std::int32_t id, ItemCategory category) {
        if (self) self->CreateContentDialog(id, category);
    };
}

void ItemListsController::LoadItemList(std::int32_t itemListCategory, bool isSort,
                                       ItemCategory itemCategory) {
    // Clearing comes first, since it also makes loads of the former filter stale. When the player
    // goes from tickets to handy items while the ticket template is still loading, the ticket load
    // then adds no cells to the new list.
    _itemListLoader->DisableItemList();
    _currentItemListCategory = itemListCategory;
    ShowTabs(itemListCategory);
    if (isSort)
        host::Forget(_itemListLoader->LoadItemsSort(itemCategory, _itemListParant, CellTap()));
    else
        _itemListLoader->LoadItemsServer(itemListCategory, _itemListParant, CellTap());
}

void ItemListsController::ShowTabs(std::int32_t list) {
    for (const auto& tab : {_travelTab, _homeDecoTab}) {
        if (!tab) continue;
        const bool on = tab->id == list;
        tab->UpdateImage(on);
        // The tab shown is the selected toggle, so that the other one can be tapped.
        if (tab->toggleButton) {
            // Set without notifying, because this runs within a list load that a tab tap may have
            // started, and a notification could start another.
            tab->toggleButton->SetIsOnWithoutNotify(on);
            tab->toggleButton->SetInteractable(!on);
        }
    }
}

void ItemListsController::ChangeTab(std::int32_t currentItemListCategory) {
    _currentItemListCategory = currentItemListCategory;
    // The filter goes back to all because a key does not carry over: key 1 is tickets in list 0
    // but foods in list 1. The load below covers the whole list and so does not need the new
    // pull-down yet.
    _currentSortCategoryId = 0;
    LoadItemList(currentItemListCategory, false, ItemCategory::None);
    SetPullDown(currentItemListCategory);
    UpdateItemCapacityCount();
}

void ItemListsController::SortItemCategory(const std::shared_ptr<OpenApi::Model::FurnitureCategory>&) {
    _itemListLoader->DisableItemList();
    _currentItemListCategory = 1;
    ShowTabs(1);
}

void ItemListsController::SwitchEmptyText(std::int32_t ItemCount) {
    // The number is the running total of the list. If the first category has no cells and the next
    // has 3, the text appears with the first report and goes with the second. A clearing sends no
    // report, so the text keeps its state until a load completes.
    if (_emptyWord) _emptyWord->SetEnabled(ItemCount == 0);
}

// The capacity applies to the home items, so its controls are hidden for the journey items.
// Without a user the text is 0/0; with 120 items and room for 150 it is 120/150.
void ItemListsController::UpdateItemCapacityCount() {
    const bool homeItems = _currentItemListCategory == 1;
    if (_itemCntObj) _itemCntObj->SetActive(homeItems);
    if (_itemLimitBrakeButton) _itemLimitBrakeButton->SetActive(homeItems);
    if (!homeItems) return;
    const auto user = FirstUser();
    const std::int32_t total = user ? user->ItemTotal() : 0;
    const std::int32_t capacity = user ? user->ItemCapacity() : 0;
    if (_itemCntText) _itemCntText->SetText(std::to_string(total) + "/" + std::to_string(capacity));
    // A capacity equal to the limit already counts as the maximum: the extension button then turns
    // grey and takes no taps.
    if (_limitupButton && capacity >= MAX_LIMIT_ITEMCAPACITY) {
        _limitupButton->SetInteractable(false);
        if (_buttonImage) _buttonImage->SetColor(_grayColor);
        if (_buttonText) _buttonText->SetColor(_grayTextColor);
    }
}

// ---- Details ----

void ItemListsController::CreateContentDialog(std::int32_t id, ItemCategory category) {
    const host::Ref<ItemListsController> self(this);
    const Action refresh = [self] {
        if (self) self->RefreshItem();
    };
    // The list on show, not the category of the item, decides which dialog opens. Just the one for
    // home items gets a put action, and a list number other than 0 or 1 opens nothing.
    if (_currentItemListCategory == 1) {
        const Action put = [self] {
            if (self) self->PutItem();
        };
        Run(CreateFurnitureContentDialog(id, category, put, refresh));
    } else if (_currentItemListCategory == 0) {
        Run(CreateItemContentDialog(id, category, refresh));
    }
}

void ItemListsController::CreateContentDialog(const host::Ref<ItemContentView>& contentView, std::int32_t id,
                                              ItemCategory category) {
    const auto info = APIHelper::GetItemMasterInfo(id, category);
    if (contentView)
        contentView->SetView(
            ItemContentView::ItemContentViewData(id, category, APIHelper::GetItemQuantity(id, category),
                                                 info.Info, info.Name, APIHelper::IsCategorySell(category)));
    // Remembered even when there is no view to fill. PutItem, SellItem and the sale confirmation
    // take their item from here, so a detail dialog must pass through this method before they run.
    _showContentItem = ItemInfo{id, category};
}

host::Task<void> ItemListsController::CreateItemContentDialog(std::int32_t id, ItemCategory category,
                                                              Action onAfterSell) {
    const host::Ref<ItemListsController> self(this);
    // Built before the dialog exists, because Create takes it as an argument. It names no item:
    // the confirmation reads the one remembered at the time of the tap.
    const Action sell = [self, onAfterSell] {
        if (self) Run(self->CreateConfirmSellItemDialog(onAfterSell));
    };
    auto creating = DialogManager::Create<ItemContentDialog>(nullptr, sell);
    const host::Ref<ItemContentDialog> dialog = co_await creating;
    // The controller may have gone during the wait, so it is tested before any member is touched.
    if (!self || !dialog) co_return;
    // The sale confirmation closes the detail dialog through this member, and the way to the
    // decoration closes it too.
    detail_ = dialog;
    CreateContentDialog(dialog->gameObject().GetComponent<ItemContentView>(), id, category);
}

host::Task<void> ItemListsController::CreateFurnitureContentDialog(std::int32_t id, ItemCategory category,
                                                                   Action onClickPutButton,
                                                                   Action onAfterSell) {
    const host::Ref<ItemListsController> self(this);
    const Action sell = [self, onAfterSell] {
        if (self) Run(self->CreateConfirmSellItemDialog(onAfterSell));
    };
    auto creating = DialogManager::Create<SouvenirContentDialog>(nullptr, sell, std::move(onClickPutButton));
    const host::Ref<SouvenirContentDialog> dialog = co_await creating;
    if (!self || !dialog) co_return;
    detail_ = dialog;
    // After a remake the whole home list is loaded and the filter goes back to all, whereas the
    // refresh after a sale keeps the filter.
    dialog->_onAfterRemake = [self] {
        if (self) self->ChangeTab(1);
    };
    CreateContentDialog(host::Ref<ItemContentView>(dialog->_view), id, category);
}

// Differs from the detail of the home list in that the caller supplies what happens after a remake
// or a sale, and nothing can be put at home: Create gets no put action and the button is switched
// off.
host::Task<void> ItemListsController::CreateItemContentDialogForTravelCollectionDetail(std::int32_t id,
                                                                                       ItemCategory category,
                                                                                       Action onAfterRemake,
                                                                                       Action onAfterSell) {
    const host::Ref<ItemListsController> self(this);
    const Action sell = [self, onAfterSell] {
        if (self) Run(self->CreateConfirmSellItemDialog(onAfterSell));
    };
    auto creating = DialogManager::Create<SouvenirContentDialog>(nullptr, sell);
    const host::Ref<SouvenirContentDialog> dialog = co_await creating;
    if (!self || !dialog) co_return;
    detail_ = dialog;
    dialog->_onAfterRemake = std::move(onAfterRemake);
    const host::Ref<ItemContentView> view(dialog->_view);
    CreateContentDialog(view, id, category);
    if (view)
        if (auto put = view->PutButton()) put->SetButtonActive(false);
}

host::Task<void> ItemListsController::CreateConfirmSellItemDialog(Action onAfterSell) {
    const host::Ref<ItemListsController> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    CloseIfOpen(detail_);
    // Copied before the wait, so the sale keeps to this item even if another detail dialog changes
    // the remembered one meanwhile.
    const ItemInfo item = _showContentItem;
    const auto accessory = AccessoryOf(item.Id);
    if (!accessory) {
        host::Log::Warning("ItemListsController: accessory " + std::to_string(item.Id) +
                           " has no master record; it is not sold");
        co_return;
    }
    // The sale is set once the confirmation is filled; its OK does nothing before.
    auto sale = std::make_shared<Action>();
    // Create wants the OK action before there is a view to read the count from. The button
    // therefore holds a shared slot, and the real sale is put into it further down.
    const Action confirm = [sale] {
        if (*sale) (*sale)();
    };
    auto creating = DialogManager::Create<ConfirmSellItemDialog>(nullptr, confirm);
    const host::Ref<ConfirmSellItemDialog> dialog = co_await creating;
    if (!dialog) co_return;
    const host::Ref<ConfirmSellItemView> view = dialog->gameObject().GetComponent<ConfirmSellItemView>();
    if (view)
        view->SetView(item.Id, APIHelper::GetItemStockCount(item.Id, item.Category), accessory->SellPrice(),
                      item.Category);
    const host::Ref<DialogParent> confirmation(dialog);
    *sale = [self, item, view, onAfterSell, confirmation] {
        // The count is read when OK is tapped, not when the dialog opens, so it is the number the
        // player has chosen by then.
        const std::int32_t count = view ? view->Count() : 0;
        Run(Sell(self, item, count, onAfterSell, confirmation));
    };
}

// Sells the remembered item without a confirmation dialog, hence the empty ref at the end, which
// sends Sell to its other way of closing.
host::Task<void> ItemListsController::SellItem(std::int32_t sellNum, Action onAfterSell) {
    return Sell(host::Ref<ItemListsController>(this), _showContentItem, sellNum, std::move(onAfterSell), {});
}

// Takes its inputs by value and touches no member, so a sale under way runs to its end when the
// inventory is closed. Only the callback after the sale depends on the controller still being
// there.
host::Task<void> ItemListsController::Sell(host::Ref<ItemListsController> self, ItemInfo item,
                                           std::int32_t sellNum, Action onAfterSell,
                                           host::Ref<DialogParent> confirmation) {
    SoundManager::PlaySe(SoundManager::WameloSE::Itembuy);
    std::int32_t result = 0;
    bool answered = true;
    try {
        auto selling = APIServer::AccessorySell(item.Id, sellNum);
        // Success is the answer 1. On another answer, or an exception, the user data, the header
        // and the list stay as they are, but the dialog is still closed below.
        result = co_await selling;
    } catch (const std::exception& e) {
        answered = false;
        Log().Error(std::string("AccessorySell: no answer: ") + e.what());
        Overlay(false);
    }
    if (answered && result == 1) {
        // Merged even when the inventory has gone meanwhile: the copy follows the server.
        APIItemManager::UpdateUserData();
        MainHeader::UpdateMainHeader();
        // Runs after the user data is updated, because the refresh builds its cells from that
        // copy. With 5 owned, none standing in the room and 2 sold, the reloaded cell shows 3.
        if (self && onAfterSell) onAfterSell();
    }
    if (confirmation)
        CloseIfOpen(confirmation);
    else
        DialogManager::Close(host::Ref<DialogParent>());
}

// ---- Putting at home ----

void ItemListsController::PutItem() {
    // Acts on the item that CreateContentDialog remembered. Categories other than the three below
    // are ignored.
    const std::int32_t id = _showContentItem.Id;
    switch (_showContentItem.Category) {
        case ItemCategory::Accessory:
            Run(PutMiniInterior(id));
            break;
        case ItemCategory::Gourmet:
            Run(PutGourmet(id));
            break;
        case ItemCategory::Furniture:
            PutFurniture();
            break;
        default:
            break;
    }
}

host::Task<void> ItemListsController::PutMiniInterior(std::int32_t accessoryid) {
    const host::Ref<ItemListsController> self(this);
    // Both dialogs are taken before the wait, so that the ones closed later are those this put
    // began with, even if detail_ is replaced meanwhile.
    const host::Ref<DialogParent> detail = detail_;
    const host::Ref<DialogParent> list = list_;
    host::SpritePtr sprite;
    try {
        auto loading = ResourceLoader::LoadSpriteHouseAccessory(
            accessoryid, false, ResourceLoader::Section::Subscene_HomeDeco, DestroyToken());
        sprite = co_await loading;
    } catch (const std::exception& e) {
        // The editor takes the accessory without its picture.
        host::Log::Warning("ItemListsController: accessory " + std::to_string(accessoryid) +
                           " has no room picture: " + e.what());
    }
    auto& board = DecoDataRepository::Instance();
    // The board carries the request to the editor, so it is filled completely before
    // GoToDecoration. An accessory goes in as category 1 in Moving mode, furniture as category 2
    // in View mode.
    board.NewMiniInteriorDataSet(sprite, accessoryid);
    board.category = 1;
    board.homeDecoMode = HomeDecoMode::Moving;
    auto going = GoToDecoration(detail, list);
    co_await going;
}

host::Task<void> ItemListsController::PutGourmet(std::int32_t foodid) {
    bool put = false;
    try {
        auto putting = HomeGourmetController::PutFood(foodid);
        put = co_await putting;
    } catch (const std::exception& e) {
        // A request that throws is logged and shows no message here. The two messages below are
        // for an answer that came: true gives the done text, false the failed one.
        Log().Error(std::string("PutFood: no answer: ") + e.what());
        Overlay(false);
        co_return;
    }
    const Action closeAll = [] { DialogManager::CloseAll(); };
    auto telling =
        DialogManager::CreateCommonDialogOk(0, put ? MSG_PUT_FOOD_DONE : MSG_PUT_FOOD_FAILED, closeAll);
    co_await telling;
}

void ItemListsController::PutFurniture() {
    const std::int32_t id = _showContentItem.Id;
    // Without the master record the furniture type is unknown, so the method leaves before it
    // changes anything on the board.
    const auto master = FurnitureOf(id);
    if (!master) {
        host::Log::Warning("ItemListsController: furniture " + std::to_string(id) + " has no master record");
        return;
    }
    auto& board = DecoDataRepository::Instance();
    board.furnitureImageId = id;
    // The category number of the master record is used directly as the enum value, so the two
    // numberings have to stay in step.
    board.targetFurnitureType = static_cast<FurnitureType>(master->CategoryId());
    board.category = 2;
    board.homeDecoMode = HomeDecoMode::View;
    Run(LoadHomeDecoScene());
}

host::Task<void> ItemListsController::LoadHomeDecoScene() { return GoToDecoration(detail_, list_); }

host::Task<void> ItemListsController::GoToDecoration(host::Ref<DialogParent> detail,
                                                     host::Ref<DialogParent> list) {
    // Finding the home scene tells the two cases apart: with it, all dialogs are closed and the
    // scene moves on to the decoration; without it, just the two dialogs given are closed.
    const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
    if (!home) {
        // Inside the editor, which takes the request from the board on its next frame.
        CloseIfOpen(detail);
        CloseIfOpen(list);
        co_return;
    }
    DialogManager::CloseAll();
    auto going = home->GotoHomeDecoSubscene(true);
    co_await going;
}

host::Task<void> ItemListsController::OnClickItemCapacityUpButton() {
    const host::Ref<ItemListsController> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    auto creating = DialogManager::Create<ItemStorageLimitupDialog>();
    const host::Ref<ItemStorageLimitupDialog> dialog = co_await creating;
    if (!dialog) co_return;
    // Set once the dialog exists, and it outlives this flow. The counter and the state of the
    // button are then worked out again from the user data.
    dialog->OnCapacityUpdate = [self] {
        if (self) self->UpdateItemCapacityCount();
    };
}

void ItemListsController::OnCopied(const host::CopyMap& map) {
    // The copied fields still refer to the parts of the original, so each is mapped to its
    // counterpart in the copy; otherwise the copy would change the original's tabs, texts and
    // buttons.
    _travelTab = map.Map(_travelTab);
    _homeDecoTab = map.Map(_homeDecoTab);
    _switcher = map.Map(_switcher);
    _emptyWord = map.Map(_emptyWord);
    _itemListParant = map.Map(_itemListParant);
    _itemCntText = map.Map(_itemCntText);
    _itemCntObj = map.Map(_itemCntObj);
    _itemLimitBrakeButton = map.Map(_itemLimitBrakeButton);
    _limitupButton = map.Map(_limitupButton);
    _buttonImage = map.Map(_buttonImage);
    _buttonText = map.Map(_buttonText);
    // A loader of its own keeps the cells of copy and original apart: clearing one list must not
    // destroy the cells of the other.
    _itemListLoader = std::make_unique<ItemListLoader>();
    started_ = false;
}

}  // namespace Wamelo
