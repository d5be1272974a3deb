/*
 * Switches a button between its enabled and greyed looks in two independent ways. SetButtonActive
 * changes interactability and restores the colours captured in OnWake, while SwitchActive changes
 * the enabled state and uses fixed picture colours, so neither undoes the other's switch.
 */
#include "game/foundation/dialogs/OkButton.h"

#include <string>

#include "framework/core/Logger.h"

namespace Wamelo {

namespace {

constexpr host::Color32 kGreyImage{168, 168, 168, 255};
constexpr host::Color32 kYellowGreyText{160, 71, 29, 130};
constexpr host::Color32 kBrownGreyText{255, 255, 255, 130};

}  // namespace

Pallex::ILogger& OkButton::Logger() { return Pallex::Logger::Get<OkButton>(); }

// The colours must still be the template's here: greying the button earlier would make grey its
// enabled look.
void OkButton::OnWake() {
    originalImageColor = _image ? _image->color() : host::Color::White();
    originalTextColor = _text ? _text->color() : host::Color::White();
}

void OkButton::OnCopied(const host::CopyMap& map) {
    _image = map.Map(_image);
    _button = map.Map(_button);
    _text = map.Map(_text);
}

void OkButton::SetButtonActive(bool isActive) {
    if (_button) _button->SetInteractable(isActive);
    if (isActive) {
        if (_image) _image->SetColor(originalImageColor);
        if (_text) _text->SetColor(originalTextColor);
        return;
    }
    switch (_buttonColor) {
        case ButtonColor::Yellow:
            if (_image) _image->SetColor(kGreyImage);
            if (_text) _text->SetColor(kYellowGreyText);
            return;
        case ButtonColor::Brown:
            if (_image) _image->SetColor(kGreyImage);
            if (_text) _text->SetColor(kBrownGreyText);
            return;
    }
    // Reached only for a value outside the enum; the button is already non-interactable by then,
    // but its colours are unchanged.
    Logger().Error("Unknown ButtonColor: " + std::to_string(static_cast<std::int32_t>(_buttonColor)));
}

void OkButton::SwitchActive(bool isActive) {
    if (_image) _image->SetColor(isActive ? host::Color::White() : host::Color(0.5f, 0.5f, 0.5f, 1.0f));
    if (_button) _button->SetEnabled(isActive);
}

}  // namespace Wamelo
