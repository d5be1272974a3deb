/*
 * Builds the inventory dialog and opens the storage limit dialog from it. The dialog itself does
 * little: the builder puts an ItemListsController on the content object and hands it the tabs,
 * filter, counter, limit button, grid and empty text, and the controller works with them from
 * there. OnCopied keeps the dialog's link to the controller of its own copy.
 */
#include "game/items/ItemListDialog.h"

#include <span>
#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/MissionTabToggleView.h"
#include "game/items/RewardLayout.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

void ItemListDialog::OnClickItemLimitUpButton() {
    auto opening = DialogManager::Create<ItemStorageLimitupDialog>();
    // The click does not wait for the new dialog, so the task is detached.
    host::Forget(std::move(opening));
}

void ItemListDialog::OnCopied(const host::CopyMap& map) {
    // Only the dialog's own reference is handled here; the controller's fields belong to the
    // controller.
    _itemListsController = map.Map(_itemListsController);
}

namespace {

using namespace RewardLayout;

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "ItemListDialog", 0.5f);
    auto dialog = root->AddComponent<ItemListDialog>();
    DialogLayout::OpenAndClose(root, "ItemListDialog");

    auto window = Place(root, "Window", {0, 0}, {1000, 1560});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto content = Place(window, "Lists", {0, 0}, {1000, 1560});
    // The controller sits on a child of the window, not on the root, so code that starts from the
    // dialog's object has to search its children for it.
    auto lists = content->AddComponent<ItemListsController>();
    dialog->_itemListsController = lists;

    auto tabs = Place(content, "Tabs", {0, 680}, {900, 120});
    // Both tabs join this one group, which lets just one of them be on at a time; they are told
    // apart by the numbers 0 and 1.
    auto group = tabs->AddComponent<host::ToggleGroup>();
    lists->_travelTab = Tab(tabs, "TravelTab", -210, {400, 120}, 0,
                            InLanguage({"おでかけ", "Travel", "出遊"}), 44, group, true);
    lists->_homeDecoTab =
        Tab(tabs, "HomeDecoTab", 210, {400, 120}, 1, InLanguage({"おうち", "Home", "家"}), 44, group, false);

    auto filter = Place(content, "Filter", {-250, 560}, {420, 100});
    auto switcher = filter->AddComponent<TextSwitcher>();
    auto filterImage = filter->AddComponent<host::Image>();
    filterImage->SetColor({0.9f, 0.9f, 0.85f, 1});
    // The switcher, its image and its button share one object, so the whole 420 by 100 area reacts
    // to a tap.
    switcher->_button = filter->AddComponent<host::Button>();
    switcher->_button->SetTargetGraphic(filterImage);
    switcher->_text = Label(filter, "Label", {0, 0}, {420, 100}, 38);
    lists->_switcher = switcher;

    auto count = Place(content, "ItemCount", {180, 560}, {260, 100});
    count->AddComponent<host::Image>()->SetColor({0.95f, 0.92f, 0.85f, 1});
    lists->_itemCntObj = count;
    lists->_itemCntText = Label(count, "Label", {0, 0}, {260, 100}, 38);
    // Pressable also fills the controller's _buttonImage and _buttonText through the two pointers,
    // giving it access to the button's look.
    lists->_limitupButton = Pressable(content, "LimitUpButton", {400, 560}, {140, 100}, -1, "+5", kYellow,
                                      &lists->_buttonImage, &lists->_buttonText, 34);
    lists->_itemLimitBrakeButton = lists->_limitupButton->GameObjectRef();
    // The controller's method returns a task, which a click listener cannot await, so it is
    // detached.
    lists->_limitupButton->onClick().AddListener([lists] {
        if (lists) host::Forget(lists->OnClickItemCapacityUpButton());
    });

    // Four cells of 200 with three gaps of 20 take 860 of the 880 available, so a wider cell or
    // gap has to be checked against the list's width.
    auto list = Grid(content, "List", {0, -20}, {880, 1080}, {200, 200}, {20, 20}, 4);
    lists->_itemListParant = list;
    auto empty = Label(content, "EmptyWord", {0, 0}, {880, 120}, 44);
    empty->SetText(InLanguage({"アイテムがありません", "No items", "沒有道具"}));
    // Starts hidden by disabling the text component while its object stays active, so enabling the
    // component is enough to show it.
    empty->SetEnabled(false);
    lists->_emptyWord = empty;

    // Attached to the window and not to the content object, which keeps it outside the
    // controller's part of the tree.
    CloseButton(window, {0, -690}, {420, 140}, dialog);
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemListDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
