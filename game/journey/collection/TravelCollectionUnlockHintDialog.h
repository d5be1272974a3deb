// The unlock of one hint: with an ad-skip ticket or by watching a rewarded advertisement,
// with the tickets held and the advertisements left today; the server decides. The hint and
// the listeners outlive the dialog, which closes as the unlock starts. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class TravelCollectionUnlockHintDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TravelCollectionUnlockHintDialog";
    static constexpr std::int32_t MSGID_ERROR_TITLE = 10092;
    static constexpr std::int32_t MSGID_ERROR_DETAIL = 10247;
    static constexpr std::int32_t MSG_ITEM_TITLE = 10287;
    static constexpr std::int32_t MSG_ITEM_TEXT = 10288;
    static constexpr std::int32_t MSG_SEASON_TITLE = 10289;
    static constexpr std::int32_t MSG_SEASON_TEXT = 10290;
    static constexpr std::int32_t MSG_SEASON_DONE_TITLE = 10292;
    static constexpr std::int32_t MSG_SEASON_DONE_TEXT = 10293;
    static constexpr std::int32_t MSG_ITEM_DONE_TITLE = 10294;
    static constexpr std::int32_t MSG_ITEM_DONE_TEXT = 10295;
    static constexpr std::int32_t MSG_REFUSED_TEXT = 10203;
    static constexpr std::int32_t MSG_OK = 10029;

    // Set in the template.
    host::Ref<LocalizationText> title;
    host::Ref<LocalizationText> word;
    host::Ref<host::Text> timesLeft;
    host::Ref<host::Text> ticketCount;
    host::Ref<OkButton> button;
    host::Ref<OkButton> button2;

    // Raised after a successful unlock; a listener whose panel is gone does nothing.
    std::vector<std::function<void()>> OnHintUnlocked;

    void Initialize(std::int32_t zellDestinationId, std::int32_t type);
    // Both close the dialog and run the unlock; it completes with the unlock's handling.
    host::Task<void> OnClickSkipButton();
    void OnClickCommercialStart();

    // The answer handled, after the dialog may be gone: the result's dialog, then on success
    // the diff merged, the listeners raised and the home status asked again.
    static host::Task<void> HandleResult(std::int32_t result, std::int32_t type,
                                         std::shared_ptr<std::vector<std::function<void()>>> listeners);

    void Start() override;
    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    static Pallex::ILogger& Logger();

private:
    std::int32_t _zellDestinationId = 0;
    std::int32_t _type = 0;
};

}  // namespace Wamelo
