/*
 * Shows the player's owned travel items as panels and keeps track of which are checked. Init goes
 * through the owned rows and starts a separate load for each panel. A tap travels from ToolPanel
 * through OnChecked to OnCheckItem, which edits _items and then sets the panel's mark. Holding a
 * panel takes another path: LongPressButton times the hold and calls its listeners, and the panel
 * opens the item's detail dialog. ToolScroll shares its drag state with the long press, so a
 * release during a drag is settled when the drag ends.
 */
#include "game/journey/travel/ToolStorageController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemContentDialog.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

// ---- The picker dialog ----

void ToolStorageDialog::OnWake() {
    if (!_closeButton) return;
    _closeButton->onClick().AddListener([self = host::Ref<ToolStorageDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

void ToolStorageDialog::OnCopied(const host::CopyMap& map) { _closeButton = map.Map(_closeButton); }

// ---- The picker ----

namespace {

template <class Row>
void ListOwned(const std::shared_ptr<std::vector<std::shared_ptr<Row>>>& rows, ToolStorageController& picker,
               ToolStorageController::TravelItemCategory category, bool& listed) {
    if (!rows) return;
    for (const auto& row : *rows)
        if (row && row->Quantity() != 0) {
            picker.LoadResource(row->ItemId(), row->Quantity(), category);
            listed = true;
        }
}

}  // namespace

// The items list has one slot per pick, 0 for an empty one, filled from the front in the order of
// checking; it needs at least _maxCheck slots or CheckItem refuses. It is stored before the
// listing starts, because CreatePanel looks in it for the marks to preset.
void ToolStorageController::Init(std::vector<std::int32_t> items, TravelItemCategory category, std::string title) {
    if (_title) _title->SetText(std::move(title));
    _items = std::move(items);
    if (_emptyWord) _emptyWord->gameObject().SetActive(false);
    const auto& data = APIItemManager::UserData();
    bool listed = false;
    switch (category) {
        case TravelItemCategory::Feature:
            _maxCheck = 3;
            if (_localizationText) _localizationText->SetMessageId(DETAIL_ITEM_FEATURE_TEXT);
            if (data) ListOwned(data->UserFeatureItem(), *this, category, listed);
            break;
        case TravelItemCategory::Baggage:
            _maxCheck = 1;
            if (_localizationText) _localizationText->SetMessageId(DETAIL_ITEM_BAGGAGE_TEXT);
            if (data) ListOwned(data->UserBaggageItem(), *this, category, listed);
            break;
        default:
            return;
    }
    if (!listed && _emptyWord) _emptyWord->gameObject().SetActive(true);
}

void ToolStorageController::LoadResource(std::int32_t id, std::int32_t num, TravelItemCategory category) {
    host::Forget(CreatePanel(id, num, category));
}

host::Task<void> ToolStorageController::CreatePanel(std::int32_t id, std::int32_t num, TravelItemCategory category) {
    const host::Ref<ToolStorageController> self(this);
    auto creating = host::Addressables::InstantiateAsync(PanelAddress, _itemParent);
    host::Ref<host::GameObject> object = co_await creating;
    // The picker may have been destroyed while the panel loaded, so members are reached through a
    // fresh lookup.
    ToolStorageController* picker = self.Get();
    if (!object || !picker) co_return;
    host::Ref<ToolPanel> panel = object->GetComponent<ToolPanel>();
    if (!panel) co_return;
    if (picker->_emptyWord) picker->_emptyWord->gameObject().SetActive(false);
    auto view = panel->SetView(id, num, category);
    panel->OnChecked = [self](std::int32_t checkedId, host::Ref<ToolPanel> source) {
        if (ToolStorageController* owner = self.Get()) owner->OnCheckItem(checkedId, std::move(source));
    };
    if (std::find(picker->_items.begin(), picker->_items.end(), id) != picker->_items.end()) panel->SetCheck(true);
    picker->_toolPanels.push_back(panel);
    // Awaited last, so the tap handler, the preset mark and the _toolPanels entry do not wait for
    // the picture.
    co_await view;
}

// Only the first _maxCheck slots count as checked; the minimum keeps the range valid for a shorter
// list.
bool ToolStorageController::CheckCheckedItem(std::int32_t id) const {
    const auto end = _items.begin() + std::min<std::ptrdiff_t>(_maxCheck, static_cast<std::ptrdiff_t>(_items.size()));
    return std::find(_items.begin(), end, id) != end;
}

void ToolStorageController::OnCheckItem(std::int32_t id, host::Ref<ToolPanel> source) {
    if (CheckCheckedItem(id)) {
        UnCheckItem(id);
        if (source) source->SetCheck(false);
    } else if (CheckItem(id)) {
        if (source) source->SetCheck(true);
    }
}

void ToolStorageController::UnCheckItem(std::int32_t id) {
    const auto limit = std::min<std::size_t>(static_cast<std::size_t>(std::max(_maxCheck, 0)), _items.size());
    const auto found = std::find(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(limit), id);
    if (found == _items.begin() + static_cast<std::ptrdiff_t>(limit)) return;
    *found = 0;
    // Closing the gap keeps the order of checking, which CheckItem relies on: unchecking 5 in {5,
    // 7, 9} gives {0, 7, 9}, then {7, 9}, padded back to {7, 9, 0}.
    std::vector<std::int32_t> ordered;
    std::copy_if(_items.begin(), _items.end(), std::back_inserter(ordered), [](std::int32_t v) { return v != 0; });
    ordered.resize(_items.size(), 0);
    _items = std::move(ordered);
}

bool ToolStorageController::CheckItem(std::int32_t id) {
    if (_maxCheck < 1 || _items.size() < static_cast<std::size_t>(_maxCheck)) return false;
    const auto last = static_cast<std::size_t>(_maxCheck - 1);
    // With no gaps, a filled last slot means all are taken. With a limit of 3, checking 4 in {5,
    // 7, 9} clears the mark of 5, shifts to {7, 9, 0} and ends as {7, 9, 4}. With a limit of 1 the
    // shift does nothing and the single slot is replaced.
    if (_items[last] != 0) {
        // Full: the item checked first goes.
        const std::int32_t first = _items[0];
        for (const auto& panel : _toolPanels)
            if (panel && panel->Id() == first) {
                panel->SetCheck(false);
                break;
            }
        for (std::size_t i = 0; i < last; ++i) _items[i] = _items[i + 1];
        _items[last] = 0;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(_maxCheck); ++i)
        if (_items[i] == 0) {
            _items[i] = id;
            return true;
        }
    return false;
}

void ToolStorageController::OnCopied(const host::CopyMap& map) {
    _title = map.Map(_title);
    _emptyWord = map.Map(_emptyWord);
    _itemParent = map.Map(_itemParent);
    _localizationText = map.Map(_localizationText);
}

// ---- A panel ----

void ToolPanel::OnWake() {
    const host::Ref<ToolPanel> self(this);
    if (_imageButton)
        _imageButton->onClick().AddListener([self] {
            if (self) self->OnClickImage();
        });
    if (_longPress)
        _longPress->onLongPress.push_back([self] {
            if (self) self->OnLongPress();
        });
}

void ToolPanel::OnCopied(const host::CopyMap& map) {
    _toolImage = map.Map(_toolImage);
    _chackMark = map.Map(_chackMark);
    _num = map.Map(_num);
    _imageButton = map.Map(_imageButton);
    _longPress = map.Map(_longPress);
}

// The id, count and _isLoaded are set only once the picture has arrived; without a picture the
// panel keeps ignoring taps.
host::Task<void> ToolPanel::SetView(std::int32_t id, std::int32_t num, ToolStorageController::TravelItemCategory category) {
    APIHelper::ItemCategory itemCategory;
    switch (category) {
        case ToolStorageController::TravelItemCategory::Feature:
            itemCategory = APIHelper::ItemCategory::Zellper;
            break;
        case ToolStorageController::TravelItemCategory::Baggage:
            itemCategory = APIHelper::ItemCategory::Handy;
            break;
        default:
            co_return;
    }
    _itemCategory = itemCategory;
    const host::Ref<ToolPanel> self(this);
    auto loading = ResourceLoader::LoadSprite(AssetAddressHelper::GetItemImageAddress(itemCategory, id),
                                              ResourceLoader::Section::Dialog_Xyz);
    host::SpritePtr sprite = co_await loading;
    ToolPanel* panel = self.Get();
    if (!panel || !sprite) co_return;
    if (panel->_toolImage) panel->_toolImage->SetSprite(sprite);
    panel->_id = id;
    if (panel->_num) panel->_num->SetText("×" + std::to_string(num));
    panel->_isLoaded = true;
}

// Plays its sound on every call, so preset marks and the one cleared by CheckItem are heard too.
void ToolPanel::SetCheck(bool isOn) {
    SoundManager::PlaySe(isOn ? SoundManager::WameloSE::CheckBoxOn : SoundManager::WameloSE::CheckBoxOff);
    if (_chackMark) _chackMark->gameObject().SetActive(isOn);
}

void ToolPanel::OnClickImage() {
    if (!_isLoaded) return;
    if (OnChecked) OnChecked(_id, host::Ref<ToolPanel>(this));
}

void ToolPanel::OnLongPress() {
    const std::int32_t id = _id;
    const APIHelper::ItemCategory category = _itemCategory;
    // The lambda captures nothing because its closure ends with this statement while the coroutine
    // may still be waiting; the parameters are copied into the coroutine's frame and do not depend
    // on the panel.
    host::Forget([](std::int32_t itemId, APIHelper::ItemCategory kind) -> host::Task<void> {
        auto creating = DialogManager::Create<ItemContentDialog>();
        host::Ref<ItemContentDialog> dialog = co_await creating;
        if (!dialog) co_return;
        host::Ref<ItemContentView> view = dialog->gameObject().GetComponent<ItemContentView>();
        if (!view) co_return;
        const auto info = APIHelper::GetItemMasterInfo(itemId, kind);
        view->SetView(ItemContentView::ItemContentViewData(itemId, kind, APIHelper::GetItemQuantity(itemId, kind),
                                                           info.Info, info.Name, APIHelper::IsCategorySell(kind)));
    }(id, category));
}

// ---- Long press ----

void LongPressButton::OnPointerDown(host::PointerEventData&) {
    if (callEventFirstPress) Fire();
    if (arming_) StopRoutine(arming_);
    arming_ = StartRoutine(Arm());
}

host::Routine LongPressButton::Arm() {
    co_await host::WaitSeconds{intervalInit};
    isPressed_ = true;
    nextTime = host::Clock::RealtimeSinceStartup() + intervalAction;
}

void LongPressButton::Update() {
    if (isPressed_ && host::Clock::RealtimeSinceStartup() > nextTime) {
        // Disarmed before the call, so one hold fires once.
        isPressed_ = false;
        Fire();
    }
}

// isPressed_ at release means armed but not yet fired. During a drag it is left set and ToolScroll
// ends the press when the drag does; otherwise it is dropped here.
void LongPressButton::OnPointerUp(host::PointerEventData&) {
    if (isPressed_) {
        // ToolScroll::Start hands itself only to the buttons that exist by then; one created later
        // can look it up here and keep it.
        if (!scroll_) scroll_ = host::GameObject::FindObjectOfType<ToolScroll>();
        const bool dragging = scroll_ && scroll_->CheckPressedStill(host::Ref<LongPressButton>(this));
        if (!dragging) isPressed_ = false;
    } else {
        // Released before arming, or after firing: the timer is stopped so that it cannot arm a
        // button nobody holds.
        if (arming_) StopRoutine(arming_);
        arming_ = {};
        isPressed_ = false;
    }
}

void LongPressButton::Fire() {
    // Iterates a copy, so a listener may change onLongPress while it runs.
    const auto listeners = onLongPress;
    for (const auto& listener : listeners)
        if (listener) listener();
}

// ---- The scroll view ----

void ToolScroll::Start() {
    const host::Ref<ToolScroll> self(this);
    for (const auto& button : gameObject().GetComponentsInChildren<LongPressButton>()) button->SetScroll(self);
}

void ToolScroll::OnBeginDrag(host::PointerEventData& e) {
    host::ScrollRect::OnBeginDrag(e);
    isDrag = true;
}

void ToolScroll::OnEndDrag(host::PointerEventData& e) {
    host::ScrollRect::OnEndDrag(e);
    isDrag = false;
    if (LongPressButton* button = pressedButton.Get()) button->EndPress();
    pressedButton.Reset();
}

bool ToolScroll::CheckPressedStill(host::Ref<LongPressButton> button) {
    // Remembers the button even when no drag is running; OnEndDrag later ends the press of
    // whichever button asked last.
    pressedButton = std::move(button);
    return isDrag;
}

}  // namespace Wamelo
