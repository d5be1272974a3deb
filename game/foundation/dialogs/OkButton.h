// A button's enabled and greyed looks, for actions that are not available at the moment.
// The template's colours of picture and label are captured when the button wakes, so the
// enabled look is always exactly the template's. Main thread only.
#pragma once

#include <cstdint>

#include "host/graphics/Math.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class OkButton : public host::Component {
public:
    enum class ButtonColor : std::int32_t {
        Yellow = 0,
        Brown = 1,
    };

    // Set in the template; each may be absent.
    ButtonColor _buttonColor = ButtonColor::Yellow;
    host::Ref<host::Image> _image;
    host::Ref<host::Button> _button;
    host::Ref<host::Text> _text;

    // The template's colours (opaque white for a missing picture or label).
    host::Color originalImageColor = host::Color::White();
    host::Color originalTextColor = host::Color::White();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    // Interactable exactly when `isActive`, with the template's colours or the greyed ones
    // of the colour scheme.
    void SetButtonActive(bool isActive);
    // White or half-grey picture, and the whole button control enabled or disabled; the
    // label keeps its colour.
    void SwitchActive(bool isActive);

    static Pallex::ILogger& Logger();
};

}  // namespace Wamelo
