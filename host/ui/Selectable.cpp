#include "host/ui/Selectable.h"

#include <cctype>
#include <cmath>

#include "host/input/Input.h"
#include "host/ui/Canvas.h"

namespace host {

void Selectable::OnWake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::For(gameObject()).interactable; }

void Button::OnPointerClick(PointerEventData& e) {
    if (!CanAct()) return;
    e.Use();
    onClick_.Invoke();
}

// --- Toggle -------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (const auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    const auto copy = toggles_;
    for (const auto& t : copy)
        if (t && t.Get() != &on && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t);
    return out;
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (group_) group_->UnregisterToggle(this);
    group_ = std::move(group);
    if (group_) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Ref<Graphic> g) {
    graphic_ = std::move(g);
    if (graphic_) graphic_->gameObject().SetActive(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic_) graphic_->gameObject().SetActive(on);
    if (on && group_) group_->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!CanAct()) return;
    // In a group that must keep one toggle on, tapping the one that is on changes nothing.
    if (isOn_ && group_ && !group_->allowSwitchOff()) return;
    e.Use();
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(this);
}

// --- Slider and scrollbar -------------------------------------------------------------

void Slider::Set(float v, bool notify) {
    float clamped = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) clamped = std::round(clamped);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::FromPointer(PointerEventData& e) {
    auto rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->InverseTransformPoint(e.position, local)) return;
    const Rect r = rt->rect();
    const float n = direction_ == Direction::LeftToRight ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    e.Use();
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (CanAct()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (CanAct()) FromPointer(e);
}

void Scrollbar::Set(float v, bool notify) {
    float c = std::clamp(v, 0.0f, 1.0f);
    if (steps_ > 1) c = std::round(c * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (c == value_) return;
    value_ = c;
    if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!CanAct()) return;
    auto rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    const Vector2 scale = rt->WorldPlacement().scale;
    // The handle travels over the part of the bar that it does not cover.
    const float travel = (direction_ == Direction::LeftToRight ? r.width * scale.x : r.height * scale.y) * (1 - size_);
    if (travel <= 0) return;
    e.Use();
    SetValue(value_ + (direction_ == Direction::LeftToRight ? e.delta.x : e.delta.y) / travel);
}

// --- Input field ----------------------------------------------------------------------

bool InputField::Accepts(char c) const {
    const auto uc = static_cast<unsigned char>(c);
    switch (type_) {
        case ContentType::Standard:
        case ContentType::Password:
            return c != '\0';
        case ContentType::IntegerNumber:
            return std::isdigit(uc) || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return std::isdigit(uc) || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return std::isalnum(uc);
        case ContentType::Pin:
            return std::isdigit(uc);
    }
    return false;
}

int InputField::Type(const std::string& characters) {
    if (!CanAct() || readOnly_) return 0;
    int taken = 0;
    for (char c : characters) {
        if (limit_ > 0 && static_cast<int>(text_.size()) >= limit_) break;
        if (!Accepts(c)) continue;
        text_ += c;
        ++taken;
        Refresh();
        onValueChanged_.Invoke(text_);
    }
    return taken;
}

void InputField::Backspace() {
    if (!CanAct() || readOnly_ || text_.empty()) return;
    text_.pop_back();
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::Submit() {
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    const std::string typed = Input::inputString();
    std::string run;
    for (char c : typed) {
        if (!focused_) break;
        if (c != '\b' && c != '\n' && c != '\r') {
            run += c;
            continue;
        }
        Type(run);
        run.clear();
        if (c == '\b') {
            Backspace();
        } else {
            Submit();
        }
    }
    if (focused_ && !run.empty()) Type(run);
}

void InputField::ActivateInputField() {
    if (CanAct()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    Submit();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (!CanAct()) return;
    e.Use();
    focused_ = true;
}

void InputField::Set(std::string t, bool notify) {
    if (limit_ > 0 && static_cast<int>(t.size()) > limit_) t.resize(static_cast<size_t>(limit_));
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (textComponent_)
        textComponent_->SetText(type_ == ContentType::Password || type_ == ContentType::Pin
                                    ? std::string(text_.size(), '*')
                                    : text_);
    if (placeholder_) placeholder_->gameObject().SetActive(text_.empty());
}

// --- Drop-down ------------------------------------------------------------------------

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    if (options_.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (!caption_) return;
    caption_->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text
                                                                                 : std::string());
}

void Dropdown::Show() {
    if (list_ || !CanAct()) return;
    auto list = GameObject::Create("Dropdown List");
    list->SetParent(GameObjectRef());
    auto listRt = RectTransform::Of(list);
    const float rowHeight = 60;
    listRt->SetAnchorMin({0, 0});
    listRt->SetAnchorMax({1, 0});
    listRt->SetPivot({0.5f, 1});
    listRt->SetSizeDelta({0, rowHeight * static_cast<float>(options_.size())});
    listRt->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>()->SetColor(Color::White());
    for (size_t i = 0; i < options_.size(); ++i) {
        auto item = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text);
        item->SetParent(list);
        auto rt = RectTransform::Of(item);
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, rowHeight});
        rt->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        item->AddComponent<Image>();
        auto button = item->AddComponent<Button>();
        auto labelObject = GameObject::Create("Item Label");
        labelObject->SetParent(item);
        RectTransform::Of(labelObject)->Stretch();
        auto label = labelObject->AddComponent<Text>();
        label->SetText(options_[i].text);
        label->SetRaycastTarget(false);
        const int index = static_cast<int>(i);
        Ref<Dropdown> me(this);
        button->onClick().AddListener([me, index] {
            if (!me) return;
            me->SetValue(index);
            me->Hide();
        });
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (list_) Destroy(Ref<Object>(list_));
    list_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (!CanAct()) return;
    e.Use();
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace host
