// The journey item picker: one panel per owned baggage or feature item with its icon and
// count; a tap checks or unchecks it, and a full selection drops the item checked first. A
// long press opens the item's detail. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ToolPanel;
class LongPressButton;

class ToolStorageDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ToolStorageDialog";
    // Set in the template.
    host::Ref<host::Button> _closeButton;
    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

class ToolStorageController : public host::Component {
public:
    enum class TravelItemCategory : std::int32_t { Baggage = 0, Feature = 1 };

    static constexpr std::int32_t DETAIL_ITEM_BAGGAGE_TEXT = 10277;
    static constexpr std::int32_t DETAIL_ITEM_FEATURE_TEXT = 10282;
    static constexpr const char* PanelAddress = "Prefabs/Parts/ToolPanel";

    // Set in the template.
    host::Ref<host::Text> _title;
    host::Ref<host::Text> _emptyWord;
    host::Ref<host::GameObject> _itemParent;
    host::Ref<LocalizationText> _localizationText;

    void Init(std::vector<std::int32_t> items, TravelItemCategory category, std::string title);
    const std::vector<std::int32_t>& Items() const { return _items; }
    int MaxCheck() const { return _maxCheck; }
    const std::vector<host::Ref<ToolPanel>>& Panels() const { return _toolPanels; }

    void OnCheckItem(std::int32_t id, host::Ref<ToolPanel> source);
    bool CheckCheckedItem(std::int32_t id) const;
    bool CheckItem(std::int32_t id);
    void UnCheckItem(std::int32_t id);
    void LoadResource(std::int32_t id, std::int32_t num, TravelItemCategory category);

    // For the logic alone: a selection of `maxCheck` places.
    void SetSelection(std::vector<std::int32_t> items, int maxCheck) {
        _items = std::move(items);
        _maxCheck = maxCheck;
    }
    void AddPanel(host::Ref<ToolPanel> panel) { _toolPanels.push_back(std::move(panel)); }

    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> CreatePanel(std::int32_t id, std::int32_t num, TravelItemCategory category);

    int _maxCheck = 0;
    std::vector<std::int32_t> _items;
    std::vector<host::Ref<ToolPanel>> _toolPanels;
};

class ToolPanel : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> _toolImage;
    host::Ref<host::Image> _chackMark;
    host::Ref<host::Text> _num;
    host::Ref<host::Button> _imageButton;
    host::Ref<LongPressButton> _longPress;

    // Raised by a tap once the icon has loaded.
    std::function<void(std::int32_t, host::Ref<ToolPanel>)> OnChecked;

    std::int32_t Id() const { return _id; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsChecked() const { return _chackMark && _chackMark->gameObject().ActiveSelf(); }
    APIHelper::ItemCategory Category() const { return _itemCategory; }

    host::Task<void> SetView(std::int32_t id, std::int32_t num, ToolStorageController::TravelItemCategory category);
    void SetCheck(bool isOn);
    void OnClickImage();
    void OnLongPress();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::int32_t _id = 0;
    APIHelper::ItemCategory _itemCategory = APIHelper::ItemCategory::None;
    bool _isLoaded = false;
};

class ToolScroll;

// A press held long enough fires once: armed after intervalInit seconds of game time, fired
// intervalAction seconds of real time later.
class LongPressButton : public host::Component, public host::IPointerDownHandler, public host::IPointerUpHandler {
public:
    std::vector<std::function<void()>> onLongPress;
    double intervalAction = 0.1;
    double intervalInit = 0.5;
    bool callEventFirstPress = false;

    bool isPressed() const { return isPressed_; }
    void SetIsPressed(bool v) { isPressed_ = v; }
    const host::Ref<ToolScroll>& scroll() const { return scroll_; }
    void SetScroll(host::Ref<ToolScroll> s) { scroll_ = std::move(s); }

    void OnPointerDown(host::PointerEventData& e) override;
    void OnPointerUp(host::PointerEventData& e) override;
    void EndPress() { isPressed_ = false; }
    void Update() override;

private:
    void Fire();
    host::Routine Arm();

    double nextTime = 0;
    bool isPressed_ = false;
    host::Ref<ToolScroll> scroll_;
    host::RoutineHandle arming_;
};

class ToolScroll : public host::ScrollRect {
public:
    bool IsDrag() const { return isDrag; }
    void Start() override;
    void OnBeginDrag(host::PointerEventData& e) override;
    void OnEndDrag(host::PointerEventData& e) override;
    bool CheckPressedStill(host::Ref<LongPressButton> button);

private:
    bool isDrag = false;
    host::Ref<LongPressButton> pressedButton;
};

}  // namespace Wamelo
