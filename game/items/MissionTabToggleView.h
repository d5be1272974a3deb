// One tab of a tab row: a toggle with a label, a new-mark badge driven by MarkFlag and, for the
// item look, a picture for the selected and one for the unselected tab. Selecting it plays the
// select cue and tells OnClickTab its id; the selected tab cannot be tapped again. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/observable/BindableObject.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class MissionTabToggleView : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> tabImage;
    host::Ref<host::Toggle> toggleButton;
    host::Ref<host::GameObject> newMark;
    host::SpritePtr sprites;
    host::SpritePtr disableSprites;
    bool isItem = false;
    std::int32_t id = 0;
    host::Ref<LocalizationText> _localizationText;
    std::int32_t messageId = 0;

    std::function<void(std::int32_t)> OnClickTab;
    // Shows or hides the new mark; made when the tab is created.
    std::shared_ptr<Pallex::BindableObject<bool>> MarkFlag;
    // True once the tab has set itself up.
    bool IsInit = false;

    const host::Ref<host::Toggle>& ToggleButton() const { return toggleButton; }

    void UpdateImage(bool isOn);
    void OnValueChanged(bool isOn);

    void OnWake() override;
    void OnEnable() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    bool listening_ = false;
};

}  // namespace Wamelo
