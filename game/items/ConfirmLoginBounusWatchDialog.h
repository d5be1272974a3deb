// The offer to double the login bonus: the single and the doubled reward side by side, a view
// button (a rewarded ad) and a skip button (an ad-skip ticket), the owned tickets, and the
// close button that takes the single reward. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ConfirmLoginBounusWatchDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfirmLoginBounusWatchDialog";

    // Set in the template: the single (0) and the doubled (1) reward, their counts, the
    // owned tickets, the skip button with its frame and the frame's text.
    std::array<host::Ref<host::Image>, 2> _rewards;
    std::array<host::Ref<host::Text>, 2> _counts;
    host::Ref<host::Text> _ticketCount;
    host::Ref<host::Button> _skipButton;
    host::Ref<host::Image> _imageFrame;
    host::Ref<host::Text> _FrameText;
    // Raised by the two buttons, each listener in the order added.
    std::vector<std::function<void()>> OnClickedSkipButton;
    std::vector<std::function<void()>> OnClickedViewButton;
    // The greyed-out look of the skip button.
    host::Color _colorFrame{168 / 255.0f, 168 / 255.0f, 168 / 255.0f, 1.0f};
    host::Color _colorText{160 / 255.0f, 71 / 255.0f, 29 / 255.0f, 130 / 255.0f};

    // Fills the dialog and returns at once; the pictures show once they have loaded.
    void SetView(std::int32_t rewardID, std::int32_t type, std::int32_t count);
    void SetSkipButtonInteractable(bool interactable);
    void OnViewButton();
    void OnClickSkipButton();

    // The fill SetView started; invalid before.
    const host::Task<void>& Filling() const { return filling_; }

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> Fill(std::int32_t rewardID, std::int32_t type);

    host::Task<void> filling_;
    host::SpritePtr sprite_;
};

}  // namespace Wamelo
