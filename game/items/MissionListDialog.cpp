/*
 * Opens and closes the missions dialog and builds its object tree; fetching and loading are left
 * to a MissionManager on the same root object. Enabling starts Open, which waits for the manager's
 * Init, connects the tabs to StartLoad and loads the first list. Closing plays a cue, calls the
 * opener's hook and then closes the dialog if the hook has not done so. The builders link dialog
 * and manager to each other and also supply the goal row, which is registered under the manager's
 * address.
 */
#include "game/items/MissionListDialog.h"

#include <algorithm>
#include <span>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/items/MissionManager.h"
#include "game/items/MissionPanel.h"
#include "game/items/MissionTabToggleView.h"
#include "game/items/RewardLayout.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

void MissionListDialog::OnEnable() {
    // The stored task doubles as the guard. It is kept after it completes, so enabling again
    // neither fetches the missions nor connects the tabs a second time.
    if (opening_) return;
    opening_ = std::make_unique<host::Task<void>>(Open());
}

host::Task<void> MissionListDialog::Open() {
    const host::Ref<MissionListDialog> self(this);
    if (!_missionManager) co_return;
    // A local reference for the tab callbacks, which then depend on the manager alone and not on
    // the dialog.
    const host::Ref<MissionManager> manager = _missionManager;
    auto init = manager->Init();
    const bool ready = co_await init;
    // Dialog and manager can both go away during the fetch. When Init reports false, the tabs stay
    // unconnected and no list is loaded.
    if (!self || !manager || !ready) co_return;
    // The tabs show server list positions: daily, weekly, start, event.
    const std::pair<host::Ref<MissionTabToggleView>, std::int32_t> tabs[] = {
        {_dailyTab, 0}, {_weeklyTab, 1}, {_startTab, 2}, {_eventTab, 3}};
    for (const auto& [tab, position] : tabs) {
        if (!tab) continue;
        const std::int32_t listNum = position;
        // The number the tab passes is ignored; the position in the table decides. The event tab,
        // for example, loads list 3.
        tab->OnClickTab = [manager, listNum](std::int32_t) {
            if (manager) manager->StartLoad(listNum);
        };
    }
    // List 0 belongs to the daily tab, the one the builder switches on.
    manager->StartLoad(0);
}

void MissionListDialog::OnClickCloseButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    const host::Ref<DialogParent> self(this);
    static const std::vector<std::int32_t> none;
    // Copied before the hook runs, since the hook may close the dialog and take the manager with
    // it. Without a manager the hook gets an empty list.
    const std::vector<std::int32_t> ids = _missionManager ? _missionManager->FlashPaymentProductIds() : none;
    if (OnTapCloseButton) OnTapCloseButton(ids);
    // Closed once: when the hook closed this dialog already, the base close would take the next one.
    if (!self) return;
    // A closed dialog can still have a live reference, so the manager's list of displayed dialogs
    // is asked as well.
    const auto& open = DialogManager::DisplayedDialogs();
    if (std::find(open.begin(), open.end(), self) == open.end()) return;
    // With a close callback set, the base handler does the rest, and the return keeps the lines
    // below from closing a second time.
    if (OnCloseButtonClick) {
        DialogParent::OnClickCloseButton();
        return;
    }
    SoundManager::PlaySe(SoundManager::WameloSE::NG);
    // Closes by reference, so it is this dialog that goes, whatever else is open.
    DialogManager::Close(self);
}

// Points the tabs and the manager at the copy's own objects. Without this, a copied dialog would
// drive the tabs and manager of its source.
void MissionListDialog::OnCopied(const host::CopyMap& map) {
    _dailyTab = map.Map(_dailyTab);
    _weeklyTab = map.Map(_weeklyTab);
    _eventTab = map.Map(_eventTab);
    _startTab = map.Map(_startTab);
    _missionManager = map.Map(_missionManager);
}

}  // namespace Wamelo

// ---- The templates ----

namespace Wamelo {

namespace {

using namespace RewardLayout;

host::Ref<host::GameObject> Mark(const host::Ref<host::GameObject>& parent, host::Vector2 position) {
    auto mark = Place(parent, "NewMark", position, {48, 48});
    auto image = mark->AddComponent<host::Image>();
    image->SetColor({0.9f, 0.2f, 0.2f, 1});
    // The mark lies over a tab or a row, so it must let taps through to what is beneath.
    image->SetRaycastTarget(false);
    // Starts hidden; the view that holds it as newMark can switch it on.
    mark->SetActive(false);
    return mark;
}

// The four tabs' wordings: daily, weekly, start, event.
constexpr Wording kTabLabels[] = {{"デイリー", "Daily", "每日"},
                                  {"ウィークリー", "Weekly", "每週"},
                                  {"スタート", "Starter", "新手"},
                                  {"イベント", "Event", "活動"}};

// The id also picks the wording, so it must stay within 0 to 3, the range of kTabLabels.
host::Ref<MissionTabToggleView> MissionTab(const host::Ref<host::GameObject>& parent, const char* name,
                                           float x, std::int32_t id,
                                           const host::Ref<host::ToggleGroup>& group, bool on) {
    auto view = Tab(parent, name, x, {220, 110}, id, InLanguage(kTabLabels[id]), 36, group, on);
    view->newMark = Mark(view->GameObjectRef(), {90, 40});
    return view;
}

host::Ref<UnixTimer> Timer(const host::Ref<host::GameObject>& parent, const char* name,
                           host::Vector2 position) {
    auto text = Label(parent, name, position, {300, 50}, 30);
    // The timer component shares the label's object and keeps the label as its text, so the
    // manager needs to hold only the timer.
    auto timer = text->gameObject().AddComponent<UnixTimer>();
    timer->_timer = text;
    return timer;
}

host::Ref<host::GameObject> BuildDialog(const host::Ref<host::GameObject>& parent,
                                        std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "MissionListDialog");
    auto dialog = root->AddComponent<MissionListDialog>();
    auto manager = root->AddComponent<MissionManager>();
    // The link goes both ways: the dialog starts loads through the manager, and the manager knows
    // the dialog it serves.
    dialog->_missionManager = manager;
    manager->_missionList = dialog;

    auto window = Place(root, "Window", {0, 0}, {1008, 1560});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto tabs = Place(window, "Tabs", {0, 660}, {960, 120});
    auto group = tabs->AddComponent<host::ToggleGroup>();
    // The centres are 240 apart and the tabs 220 wide, which leaves a gap of 20. The ids match the
    // list positions used in Open, and only the daily tab starts switched on.
    dialog->_dailyTab = MissionTab(tabs, "DailyTab", -360, 0, group, true);
    dialog->_weeklyTab = MissionTab(tabs, "WeeklyTab", -120, 1, group, false);
    dialog->_startTab = MissionTab(tabs, "StartTab", 120, 2, group, false);
    dialog->_eventTab = MissionTab(tabs, "EventTab", 360, 3, group, false);
    manager->_dailyTimer = Timer(window, "DailyTimer", {-300, 570});
    manager->_weeklyTimer = Timer(window, "WeeklyTimer", {0, 570});
    manager->_eventTimer = Timer(window, "EventTimer", {300, 570});

    // The 940 by 180 is the size BuildRow gives a row; the two have to change together.
    auto list = Grid(window, "Goals", {0, -20}, {940, 1100}, {940, 180}, {0, 12}, 1);
    manager->_missionPanelParent = list;
    auto empty = Label(window, "EmptyWord", {0, 0}, {900, 120}, 44);
    empty->SetText(InLanguage({"ミッションはありません", "No missions", "沒有任務"}));
    // Hidden at first, so the dialog does not claim there are no missions while they are still
    // being fetched.
    empty->gameObject().SetActive(false);
    manager->_emptyWord = empty->GameObjectRef();

    auto allGet = Place(window, "AllGetButton", {-220, -680}, {400, 140});
    // Put together by hand, because the manager holds the OkButton component, which needs its
    // image, button and label set.
    auto okButton = allGet->AddComponent<OkButton>();
    okButton->_image = allGet->AddComponent<host::Image>();
    okButton->_image->SetColor({0.98f, 0.8f, 0.42f, 1});
    okButton->_button = allGet->AddComponent<host::Button>();
    okButton->_button->SetTargetGraphic(okButton->_image);
    okButton->_text = Label(allGet, "Label", {0, 0}, {400, 140}, 44);
    okButton->_text->SetText(InLanguage(Wordings::GetAll));
    manager->_allGetButton = okButton;

    CloseButton(window, {220, -680}, {400, 140}, dialog);
    root->SetActive(true);
    return root;
}

host::Ref<host::GameObject> BuildRow(const host::Ref<host::GameObject>& parent,
                                     std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("MissionPanel");
    // The row is inactive while it is built, so it comes up only once its parts are set.
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->SetSizeDelta({940, 180});
    root->AddComponent<host::Image>()->SetColor({1, 1, 1, 1});
    auto row = root->AddComponent<MissionPanel>();
    auto button = root->AddComponent<host::Button>();
    // The button sits on the root, so the whole row takes the tap.
    button->onClick().AddListener([row] {
        if (row) row->OnTapPanel();
    });
    row->_title = Label(root, "Title", {-60, 50}, {700, 60}, 38);
    row->_count = Label(root, "Count", {-60, -50}, {400, 50}, 32);
    auto meter = Place(root, "Meter", {-60, 0}, {700, 24});
    meter->AddComponent<host::Image>()->SetColor({0.85f, 0.85f, 0.85f, 1});
    row->_meter = meter->AddComponent<host::Slider>();
    // The slider only displays progress; the player cannot drag it.
    row->_meter->SetInteractable(false);
    auto icon = Place(root, "Reward", {380, 10}, {130, 130});
    row->_reward = icon->AddComponent<host::Image>();
    row->_reward->SetPreserveAspect(true);
    row->_reward->SetRaycastTarget(false);
    row->_itemContentDialog = icon->AddComponent<ItemContentDialogCreater>();
    row->_rewardCount = Label(root, "RewardCount", {380, -70}, {160, 40}, 30);
    auto complete = Place(root, "Complete", {0, 0}, {940, 180});
    auto shade = complete->AddComponent<host::Image>();
    shade->SetColor({0.2f, 0.2f, 0.2f, 0.4f});
    // The shade spans the whole row but takes no taps, so the row's button still works while it is
    // shown.
    shade->SetRaycastTarget(false);
    complete->SetActive(false);
    row->_complete = complete;
    row->newMark = Mark(root, {440, 70});
    root->SetActive(true);
    return root;
}

}  // namespace

// The row is created under MissionManager::PanelTemplate, yet its builder lives here, so this call
// has to register both.
void MissionListDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildDialog);
    host::Addressables::RegisterTemplate(MissionManager::PanelTemplate, BuildRow);
}

}  // namespace Wamelo
