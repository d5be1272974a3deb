// The pieces of the first-run tutorial's scripted journey: the tutorial-only go and result
// buttons, the departure dialog with its explanation over it, and the result dialog with its
// fixed photo and rewards. Their templates are the catalog's "TutorialTravelButton",
// "TutorialTravelResultButton", "Dialog/TutorialTravelDepartDialog" and
// "Dialog/TutorialTravelResultDialog". Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/journey/photo/PhotoData.h"
#include "game/journey/photo/PhotoPanel.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/UIEvent.h"

namespace Wamelo {

class TutorialTravelButton : public host::Component {
public:
    static constexpr const char* Address = "TutorialTravelButton";

    host::UIEvent<> onTapButton;
    // Set in the template: bound to OnTapTravelButton.
    host::Ref<host::Button> _button;

    // The Select cue, then onTapButton.
    void OnTapTravelButton();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

class TutorialTravelResultButton : public host::Component {
public:
    static constexpr const char* Address = "TutorialTravelResultButton";

    host::UIEvent<> OnClickResult;
    // Set in the template: bound to OnClick.
    host::Ref<host::Button> _button;

    // Raises OnClickResult; no cue.
    void OnClick();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

class TutorialTravelDepartDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TutorialTravelDepartDialog";

    // Set in the template: the background, off until the explanation over it has closed.
    host::Ref<host::Image> Bg;
    host::UIEvent<> OnTapTravelButton;
    // Set in the template: bound to OnGotoTravelButton.
    host::Ref<host::Button> _goButton;

    // The base's OK (the OK cue and, without an OK action, the top dialog closes), then
    // OnTapTravelButton.
    void OnGotoTravelButton();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

class TutorialTravelResultDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TutorialTravelResultDialog";
    static constexpr std::int32_t _tutorialRewardGourmetID = 10000;
    static constexpr std::int32_t _tutorialRewardAccessoryID = 10002;
    static constexpr std::int32_t _tutorialbaggageItemID = 10005;
    // The fixed photo's place and characters.
    static constexpr std::int32_t PhotoAreaId = 10000;
    static constexpr std::int32_t PhotoDestinationId = 10002;
    static constexpr std::int32_t PhotoCharacterId = 10000;
    static constexpr std::int32_t PhotoCharacterXpos = 50;

    // Set in the template: miles, souvenir and food, in that order.
    std::vector<host::Ref<ItemContentDialogCreater>> _rewardCreaters;
    std::vector<host::SpritePtr> _rewardSprite;
    host::Ref<ItemContentDialogCreater> _baggageCreater;
    host::SpritePtr _baggageSprite;
    host::Ref<PhotoPanel> _photoPanel;
    // Bound to the base close (the close action the tutorial registered).
    host::Ref<host::Button> _closeButton;

    const std::shared_ptr<PhotoData>& Photo() const { return _photoData; }

    // Builds the fixed photo.
    void OnWake() override;
    // Composes the photo in the panel and gives the icons their item details.
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::shared_ptr<PhotoData> _photoData;
};

// Registers the four templates' builders with the asset catalog's template table.
void RegisterTutorialTemplates();

}  // namespace Wamelo
