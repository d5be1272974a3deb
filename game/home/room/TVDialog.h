// The TV menu dialog, the hub of the game's side content: the running event's how-to page, the
// shop, the information pages and the how-to-play guide. Each button works under the base
// scene's one-action guard, which it gives back however its work ends. Main thread only.
#pragma once

#include <functional>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class TVDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TVDialog";
    // The resource name of the event button's picture.
    static constexpr const char* GOTO_BTN_PREFIX = "BTN_HOWTO";
    // Seconds a button keeps the guard after its work, so that a second quick tap (which may
    // come before the dialog it opened covers the TV) opens nothing more.
    static constexpr float WaitTime = 0.2f;

    // Set in the template.
    host::Ref<host::Image> _eventButton;

    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

    // The running event's button picture, and the button shown exactly when an event runs.
    void SetEventImage();

    void OnClickShopButton();
    void OnClickInfoButton();
    void OnClickHowToPlayButton();
    void OnClickHowToPlayEventButton();
    void OnClickCloseButton() override;

    // The dialog's template in the asset catalog, with the pair's picture.
    static void RegisterTemplate();

private:
    // Runs the work under the one-action guard; a tap while it is taken does nothing.
    static void Guarded(std::function<host::Task<void>()> work);
    host::Task<void> LoadEventImage(int eventId);
};

}  // namespace Wamelo
