// Small controls that screens place in their templates: the birth year and month pickers,
// a countdown label, a label that cycles through texts, the arrows of a scroll bar, a toggle
// with the check-box sounds, a full-screen backdrop and a button picture that sinks while
// pressed, and the room editor's furniture change button. Each wires its own widgets' handlers when it starts. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "game/app/services/TimeManager.h"
#include "game/home/editor/FurnitureType.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/UIEvent.h"

namespace Wamelo {

// The year and month pickers of the birth-month question, with the age they give.
class BirthdayDropDown : public host::Component {
public:
    static constexpr std::int32_t MsgInvalidInputValueHeader = 10108;
    static constexpr std::int32_t MsgInvalidInputValueWard = 10185;
    static constexpr std::int32_t Month = 12;
    static constexpr std::int32_t YearCount = 100;

    host::Ref<host::Dropdown> _yearsDropdown;
    host::Ref<host::Dropdown> _monthDropdown;
    std::int32_t _years = 0;
    std::int32_t _month = 0;
    // (year, month, age).
    host::UIEvent<std::int32_t, std::int32_t, std::int32_t> OnRegister;

    void Start() override;
    void OnDropDownYears();
    void OnDropDownMonth();
    void OnTapRegisterButton();
    // Against today's local date; the birth month itself counts as the birthday not yet
    // reached. Negative for a month still ahead.
    static std::int32_t CalcAge(std::int32_t year, std::int32_t month);
    void CreateErrorDialog();
};

// A countdown label to a Unix time: the days text above one day, else hours:minutes:seconds.
// It keeps showing 00:00:00 once the end has passed.
class UnixTimer : public host::Component {
public:
    static constexpr std::int32_t MSGDAYSID = 10205;
    static constexpr std::int64_t DAYSECOND = 86400;

    host::Ref<host::Text> _timer;
    // Remaining seconds last computed, never negative.
    std::int64_t _currentTime = 0;
    TimeManager::LocalDateTime _endTime;

    void SetTimer(std::int64_t endtime);
    void UpdateTime();
    void Update() override { UpdateTime(); }
    // The label's text for a remaining time in seconds.
    static std::string FormatRemaining(std::int64_t seconds);
};

// A label that shows one of its texts and moves to the next on a tap, wrapping at the end.
class TextSwitcher : public host::Component {
public:
    std::map<std::int32_t, std::string> _textDic;
    host::Ref<host::Text> _text;
    host::Ref<host::Button> _button;
    std::int32_t _currentIndex = 0;
    host::UIEvent<std::int32_t> OnTapButtonEvent;

    void Start() override;
    // A key already present is refused with std::invalid_argument.
    void AddText(std::int32_t key, std::string value);
    // Removes every entry; the label keeps its text.
    void Clear() { _textDic.clear(); }
    // Showing a key that has no entry throws std::out_of_range.
    void Init() { SetValue(0); }
    void SetValue(std::int32_t value);
    // Without entries nothing changes.
    void Switch();
    void OnTapButton();
};

// The up and down arrows of a scroll bar: both hidden while the content fits, otherwise
// each shown while there is more to scroll its way.
class WameloSlider : public host::Component {
public:
    static constexpr float _offset = 0.99f;

    host::Ref<host::Image> _up;
    host::Ref<host::Image> _down;
    host::Ref<host::Scrollbar> _scrollbar;

    void Start() override;
    void UpdateAllow(float value);
    void OnValueChanged(float value) { UpdateAllow(value); }
};

// A toggle that plays the check-box sounds. It listens to the toggle on its own object.
class WameloToggle : public host::Component {
public:
    host::UIEvent<bool> OnChangeToggle;

    void Start() override;
    void onChangeToggle(bool isCheck);
};

// A backdrop that covers any screen: its image becomes 3000 x 3000.
class FullScreenImage : public host::Component {
public:
    static constexpr float Size = 3000.0f;
    void OnWake() override;
};

// A button picture that can be shown or hidden and sinks by a fixed offset while pressed.
class ImageFlashing : public host::Component {
public:
    host::Ref<host::Image> _image;
    host::Vector2 _position{};
    host::Vector2 _clickPushPos{5.0f, -5.0f};

    void Start() override;
    void SwitchImage();
    void OnClickButtonDown();
    void OnClickButtonUp();
};

// A room editor button that asks for one piece of furniture to be put into its slot; the room
// applies it on its next frame. The button on the same object runs OnClockEnter.
class FurnitureChangeButton : public host::Component {
public:
    FurnitureType m_type = FurnitureType::None;
    std::int32_t m_imageId = 0;

    void Start() override;
    void OnClockEnter();
};

}  // namespace Wamelo
