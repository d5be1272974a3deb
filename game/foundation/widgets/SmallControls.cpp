/*
 * Holds the logic of small, mostly independent controls: a birth month picker, a countdown text, a
 * text cycler, scroll markers, a toggle, and image and furniture buttons. Most hook themselves to
 * a host control in Start, with a listener that holds a reference to its owner and tests it before
 * use. Taps on several of them play a cue through SoundManager before the result is passed on. The
 * date and countdown code shares LocalNow, so both work in the device's local time.
 */
#include "game/foundation/widgets/SmallControls.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using SE = SoundManager::WameloSE;

TimeManager::LocalDateTime LocalNow() { return TimeManager::UnixTimeToLocalTime(TimeManager::GetUnixTimeNow()); }

// A drop-down entry's text as a decimal number; false for the blank entry or any other
// text that is not one.
bool ChosenNumber(const host::Ref<host::Dropdown>& dropdown, std::int32_t& out) {
    if (!dropdown) return false;
    const int index = dropdown->value();
    auto& options = dropdown->options();
    if (index < 0 || index >= static_cast<int>(options.size())) return false;
    const std::string& text = options[static_cast<std::size_t>(index)].text;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text, so "12a" is refused as well as the blank entry. `out`
    // is written only on success and otherwise keeps its earlier value.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// Seconds of wall-clock time from the epoch, as the device shows them.
std::int64_t WallSeconds(const TimeManager::LocalDateTime& t) {
    // Days from civil (proleptic Gregorian).
    const std::int64_t y = t.Year - (t.Month <= 2 ? 1 : 0);
    // Division rounds towards zero, so 399 is taken off a negative year to get the 400-year block
    // below it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (t.Month + 9) % 12;
    // Days since 1 March: March has mp 0 and April mp 1, which gives (153 + 2) / 5 = 31 days
    // before 1 April.
    const std::int64_t doy = (153 * mp + 2) / 5 + t.Day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 to 1 January 1970. That date has y 1969, era 4, yoe 369 and doy
    // 306, so doe is 135080, and 584388 + 135080 - 719468 = 0.
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

}  // namespace

// ---- BirthdayDropDown ----

void BirthdayDropDown::Start() {
    const std::int32_t thisYear = LocalNow().Year;
    if (_yearsDropdown) {
        // The blank first entry stands for no choice; the years follow from the current one
        // backwards.
        std::vector<std::string> years{""};
        for (std::int32_t i = 0; i < YearCount; ++i) years.push_back(std::to_string(thisYear - i));
        _yearsDropdown->ClearOptions();
        _yearsDropdown->AddOptions(years);
        _yearsDropdown->onValueChanged().AddListener([self = host::Ref<BirthdayDropDown>(this)](int) {
            if (self) self->OnDropDownYears();
        });
    }
    if (_monthDropdown) {
        std::vector<std::string> months{""};
        for (std::int32_t m = 1; m <= Month; ++m) months.push_back(std::to_string(m));
        _monthDropdown->ClearOptions();
        _monthDropdown->AddOptions(months);
        _monthDropdown->onValueChanged().AddListener([self = host::Ref<BirthdayDropDown>(this)](int) {
            if (self) self->OnDropDownMonth();
        });
    }
}

void BirthdayDropDown::OnDropDownYears() {
    SoundManager::PlaySe(SE::Select);
    ChosenNumber(_yearsDropdown, _years);
}

void BirthdayDropDown::OnDropDownMonth() {
    SoundManager::PlaySe(SE::Select);
    ChosenNumber(_monthDropdown, _month);
}

void BirthdayDropDown::OnTapRegisterButton() {
    SoundManager::PlaySe(SE::OK);
    // A zero year or month counts as not chosen and leads to the error dialog.
    if (_month != 0 && _years != 0) {
        const std::int32_t age = CalcAge(_years, _month);
        // A birth month that is the current month or a later one of this year gives -1 and is
        // refused like a missing choice.
        if (age >= 0) {
            OnRegister.Invoke(_years, _month, age);
            return;
        }
    }
    CreateErrorDialog();
}

std::int32_t BirthdayDropDown::CalcAge(std::int32_t year, std::int32_t month) {
    const auto today = LocalNow();
    // The day of birth is not known, so the birthday counts as reached only once its month is
    // over. In May 2024, someone born in May 2000 is 23 and someone born in April 2000 is 24.
    return month >= today.Month ? today.Year - year - 1 : today.Year - year;
}

void BirthdayDropDown::CreateErrorDialog() {
    host::Forget(DialogManager::CreateCommonDialogOk(MsgInvalidInputValueHeader, MsgInvalidInputValueWard));
}

// ---- UnixTimer ----

void UnixTimer::SetTimer(std::int64_t endtime) {
    // Kept as local date and time, so UpdateTime has to compare it with LocalNow and not with raw
    // Unix time.
    _endTime = TimeManager::UnixTimeToLocalTime(endtime);
    UpdateTime();
}

std::string UnixTimer::FormatRemaining(std::int64_t seconds) {
    // Exactly DAYSECOND still shows as a clock time. Above it only whole days are shown and the
    // remainder is dropped.
    if (seconds > DAYSECOND) {
        std::string text = WameloMasterData::GetMessage(MSGDAYSID);
        const std::string days = std::to_string(seconds / DAYSECOND);
        // Replaces every "{0}" in the message; the search goes on behind the inserted number, so
        // that text is not scanned again.
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + days.size()))
            text.replace(at, 3, days);
        return text;
    }
    char buffer[32];
    // Hours are not wrapped into days. 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, shown as 01:02:05.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

void UnixTimer::UpdateTime() {
    const std::int64_t remaining = WallSeconds(_endTime) - WallSeconds(LocalNow());
    // A timer past its end stays at 00:00:00.
    _currentTime = remaining < 0 ? 0 : remaining;
    if (_timer) _timer->SetText(FormatRemaining(_currentTime));
}

// ---- TextSwitcher ----

void TextSwitcher::Start() {
    if (_button)
        _button->onClick().AddListener([self = host::Ref<TextSwitcher>(this)] {
            if (self) self->OnTapButton();
        });
}

void TextSwitcher::AddText(std::int32_t key, std::string value) {
    // emplace leaves an existing entry as it was, so a repeated key throws without changing the
    // text stored first.
    if (!_textDic.emplace(key, std::move(value)).second)
        throw std::invalid_argument("TextSwitcher: an entry with the key " + std::to_string(key) +
                                    " has already been added");
}

void TextSwitcher::SetValue(std::int32_t value) {
    // An unknown key throws here, before the index or the shown text has changed.
    const std::string& text = _textDic.at(value);
    _currentIndex = value;
    if (_text) _text->SetText(text);
}

void TextSwitcher::Switch() {
    if (_textDic.empty()) return;
    // Steps by count, so the keys have to run from 0 without gaps: with three entries, 2 is
    // followed by 3 % 3 = 0. A gap would make SetValue throw.
    SetValue((_currentIndex + 1) % static_cast<std::int32_t>(_textDic.size()));
}

void TextSwitcher::OnTapButton() {
    SoundManager::PlaySe(SE::Select);
    Switch();
    // Comes after Switch, so the listeners receive the index now shown.
    OnTapButtonEvent.Invoke(_currentIndex);
}

// ---- WameloSlider ----

void WameloSlider::Start() {
    if (!_scrollbar) return;
    _scrollbar->onValueChanged().AddListener([self = host::Ref<WameloSlider>(this)](float v) {
        if (self) self->OnValueChanged(v);
    });
    // Sets both markers for the starting position, as the listener runs only once the value
    // changes.
    UpdateAllow(_scrollbar->value());
}

void WameloSlider::UpdateAllow(float value) {
    // A handle larger than _offset means there is nothing worth scrolling to, and both markers are
    // hidden. Otherwise _up shows below _offset and _down above 0, so both show in between.
    const bool fits = _scrollbar && _scrollbar->size() > _offset;
    if (_up) _up->gameObject().SetActive(!fits && value < _offset);
    if (_down) _down->gameObject().SetActive(!fits && value > 0.0f);
}

// ---- WameloToggle ----

void WameloToggle::Start() {
    if (auto toggle = gameObject().GetComponent<host::Toggle>())
        toggle->onValueChanged().AddListener([self = host::Ref<WameloToggle>(this)](bool on) {
            if (self) self->onChangeToggle(on);
        });
}

void WameloToggle::onChangeToggle(bool isCheck) {
    SoundManager::PlaySe(isCheck ? SE::CheckBoxOn : SE::CheckBoxOff);
    OnChangeToggle.Invoke(isCheck);
}

// ---- FullScreenImage ----

void FullScreenImage::OnWake() {
    // Only an object with an image is resized, to a square with sides of Size.
    if (!gameObject().GetComponent<host::Image>()) return;
    if (auto rect = host::RectTransform::Of(gameObject())) rect->SetSizeDelta({Size, Size});
}

// ---- ImageFlashing ----

void ImageFlashing::Start() {
    // The resting position. Pressing adds its offset to this and not to the current position, so
    // repeated presses do not drift and a release returns exactly here.
    if (auto rect = host::RectTransform::Of(gameObject())) _position = rect->anchoredPosition();
}

void ImageFlashing::SwitchImage() {
    if (_image) _image->SetEnabled(!_image->Enabled());
}

void ImageFlashing::OnClickButtonDown() {
    if (auto rect = host::RectTransform::Of(gameObject())) rect->SetAnchoredPosition(_position + _clickPushPos);
}

void ImageFlashing::OnClickButtonUp() {
    if (auto rect = host::RectTransform::Of(gameObject())) rect->SetAnchoredPosition(_position);
}

// ---- FurnitureChangeButton ----

void FurnitureChangeButton::Start() {
    if (auto button = gameObject().GetComponent<host::Button>())
        button->onClick().AddListener([self = host::Ref<FurnitureChangeButton>(this)] {
            if (self) self->OnClockEnter();
        });
}

void FurnitureChangeButton::OnClockEnter() {
    DecoDataRepository& repository = DecoDataRepository::Instance();
    // The choice is left in the shared repository for other code to pick up; the type and image
    // are written before the change flag.
    repository.targetFurnitureType = m_type;
    repository.furnitureImageId = m_imageId;
    repository.furnitureChangeFlg = true;
    repository.homeDecoMode = HomeDecoMode::View;
}

}  // namespace Wamelo
