// Widgets the player operates: button, toggle, slider, scrollbar, text input, drop-down.
#pragma once

#include <string>
#include <vector>

#include "host/graphics/Sprite.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/UIEvent.h"

namespace host {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable itself and allowed by the canvas groups above it.
    bool IsInteractable() const;
    // The graphic that shows the widget's state (usually the image on the same object).
    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(Ref<Graphic> g) { targetGraphic_ = std::move(g); }
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnWake() override;
    void OnPointerDown(PointerEventData&) override { if (IsInteractable()) pressed_ = true; }
    void OnPointerUp(PointerEventData&) override { pressed_ = false; }
    void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(PointerEventData&) override { hovered_ = false; }
    void OnDisable() override { pressed_ = hovered_ = false; }

protected:
    // Active, enabled and interactable: what every widget checks before acting.
    bool CanAct() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    Ref<Graphic> targetGraphic_;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;

private:
    UIEvent<> onClick_;
};

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the other toggles of the group off.
    void NotifyToggleOn(Toggle& on, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Ref<ToggleGroup> group() const { return group_; }
    void SetGroup(Ref<ToggleGroup> group);
    // Shown while the toggle is on (the check mark).
    Ref<Graphic> graphic() const { return graphic_; }
    void SetGraphic(Ref<Graphic> g);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

// A value between two limits set by dragging along the widget (left to right, or bottom
// to top).
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float minValue() const { return min_; }
    void SetMinValue(float v) { min_ = v; SetValue(value_); }
    float maxValue() const { return max_; }
    void SetMaxValue(float v) { max_ = v; SetValue(value_); }
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v) { whole_ = v; SetValue(value_); }
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override { (void)e; }
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    UIEvent<float> onValueChanged_;
};

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s) { size_ = std::clamp(s, 0.0f, 1.0f); }
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n) { steps_ = n; Set(value_, false); }
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& e) override { (void)e; }
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    Direction direction_ = Direction::BottomToTop;
    UIEvent<float> onValueChanged_;
};

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { Set(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int n) { limit_ = n; }
    ContentType contentType() const { return type_; }
    void SetContentType(ContentType t) { type_ = t; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    // The label that shows the text, and the one shown while it is empty.
    void SetTextComponent(Ref<Text> t) { textComponent_ = std::move(t); Refresh(); }
    void SetPlaceholder(Ref<Graphic> g) { placeholder_ = std::move(g); Refresh(); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The keyboard: each character that the content type and the limit accept is appended;
    // answers how many were taken. Nothing is taken when the field cannot be edited.
    int Type(const std::string& characters);
    void Backspace();
    // Ends the edit (the keyboard's done key): raises the end-of-edit event.
    void Submit();
    // While focused, takes the frame's typed text: characters as Type, '\b' as Backspace,
    // '\n' as Submit.
    void Update() override;

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& e) override;

private:
    bool Accepts(char c) const;
    void Set(std::string t, bool notify);
    void Refresh();
    std::string text_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

// A choice from a list. A tap opens the list as child buttons named "Item <n>: <text>"
// under an object named "Dropdown List"; a tap on one chooses it and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    std::vector<OptionData>& options() { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    // The label that shows the chosen option's text.
    void SetCaptionText(Ref<Text> t) { caption_ = std::move(t); RefreshShownValue(); }
    void RefreshShownValue();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    UIEvent<int>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<GameObject> list_;
    UIEvent<int> onValueChanged_;
};

}  // namespace host
