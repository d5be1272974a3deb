#include "game/items/ItemListDialog.h"

#include <span>
#include <string>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/MissionTabToggleView.h"
#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

void ItemListDialog::OnClickItemLimitUpButton() {
    auto opening = DialogManager::Create<ItemStorageLimitupDialog>();
    host::Forget(std::move(opening));
}

void ItemListDialog::OnCopied(const host::CopyMap& map) {
    _itemListsController = map.Map(_itemListsController);
}

namespace {

host::Ref<host::GameObject> Place(const host::Ref<host::GameObject>& parent, const char* name,
                                  host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name,
                            host::Vector2 position, host::Vector2 size, int fontSize,
                            std::int32_t messageId = -1) {
    auto text = Place(parent, name, position, size)->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    if (messageId >= 0) {
        auto binding = text->gameObject().AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    return text;
}

host::Ref<host::Button> ButtonWith(const host::Ref<host::GameObject>& object, host::Color color) {
    auto image = object->AddComponent<host::Image>();
    image->SetColor(color);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    return button;
}

host::Ref<MissionTabToggleView> Tab(const host::Ref<host::GameObject>& parent, const char* name, float x,
                                    std::int32_t id, const char* wording,
                                    const host::Ref<host::ToggleGroup>& group, bool on) {
    auto object = Place(parent, name, {x, 0}, {400, 120});
    auto view = object->AddComponent<MissionTabToggleView>();
    view->tabImage = object->AddComponent<host::Image>();
    view->tabImage->SetColor({0.95f, 0.85f, 0.6f, 1});
    view->toggleButton = object->AddComponent<host::Toggle>();
    view->toggleButton->SetGroup(group);
    view->toggleButton->SetIsOnWithoutNotify(on);
    view->toggleButton->SetInteractable(!on);
    view->id = id;
    Label(object, "Label", {0, 0}, {400, 120}, 44)->SetText(wording);
    return view;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("ItemListDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.5f});
    auto dialog = root->AddComponent<ItemListDialog>();
    auto controllerAsset = std::make_shared<host::AnimatorController>();
    controllerAsset->name = "ItemListDialog";
    for (const char* state : {"Open", "Close"}) {
        host::AnimatorState s;
        s.name = state;
        s.length = 0.2f;
        controllerAsset->states.push_back(s);
    }
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controllerAsset);
    root->AddComponent<ClosingAnimatable>()->animator = animator;

    auto window = Place(root, "Window", {0, 0}, {1000, 1560});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto content = Place(window, "Lists", {0, 0}, {1000, 1560});
    auto lists = content->AddComponent<ItemListsController>();
    dialog->_itemListsController = lists;

    auto tabs = Place(content, "Tabs", {0, 680}, {900, 120});
    auto group = tabs->AddComponent<host::ToggleGroup>();
    lists->_travelTab = Tab(tabs, "TravelTab", -210, 0, "おでかけ", group, true);
    lists->_homeDecoTab = Tab(tabs, "HomeDecoTab", 210, 1, "おうち", group, false);

    auto filter = Place(content, "Filter", {-250, 560}, {420, 100});
    auto switcher = filter->AddComponent<TextSwitcher>();
    switcher->_button = ButtonWith(filter, {0.9f, 0.9f, 0.85f, 1});
    switcher->_text = Label(filter, "Label", {0, 0}, {420, 100}, 38);
    lists->_switcher = switcher;

    auto count = Place(content, "ItemCount", {180, 560}, {260, 100});
    count->AddComponent<host::Image>()->SetColor({0.95f, 0.92f, 0.85f, 1});
    lists->_itemCntObj = count;
    lists->_itemCntText = Label(count, "Label", {0, 0}, {260, 100}, 38);
    auto limitUp = Place(content, "LimitUpButton", {400, 560}, {140, 100});
    lists->_limitupButton = ButtonWith(limitUp, {0.98f, 0.8f, 0.42f, 1});
    lists->_buttonImage = limitUp->GetComponent<host::Image>();
    lists->_buttonText = Label(limitUp, "Label", {0, 0}, {140, 100}, 34);
    lists->_buttonText->SetText("+5");
    lists->_itemLimitBrakeButton = limitUp;
    lists->_limitupButton->onClick().AddListener([lists] {
        if (lists) host::Forget(lists->OnClickItemCapacityUpButton());
    });

    auto list = Place(content, "List", {0, -20}, {880, 1080});
    auto grid = list->AddComponent<host::GridLayoutGroup>();
    grid->SetCellSize({200, 200});
    grid->SetSpacing({20, 20});
    grid->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    lists->_itemListParant = list;
    auto empty = Label(content, "EmptyWord", {0, 0}, {880, 120}, 44);
    empty->SetText("アイテムがありません");
    empty->SetEnabled(false);
    lists->_emptyWord = empty;

    auto close = Place(window, "CloseButton", {0, -690}, {420, 140});
    ButtonWith(close, {0.84f, 0.82f, 0.77f, 1})->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickCloseButton();
    });
    Label(close, "Label", {0, 0}, {420, 140}, 44, 1024);
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemListDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
