// The album's capacity extension: 5 more photos, paid with one ad-skip ticket or by watching
// a rewarded ad while the server still allows ad extensions. The dialog closes as soon as a way
// to pay is chosen; the request, the ad and the result dialogs run after it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/ads/MediationService.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class LocalizationText;

class PhotoStorageLimitupDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/PhotoStorageLimitupDialog";
    static constexpr std::int32_t MSGID_ERROR_TITLE = 10092;
    static constexpr std::int32_t MSGID_ERROR_DETAIL = 10247;
    static constexpr std::int32_t SUCCESS_TITLE = 10208;
    static constexpr std::int32_t SUCCESS_TEXT = 10209;
    static constexpr std::int32_t FAILURE_TEXT = 10203;
    static constexpr std::int32_t OK_LABEL = 10029;
    static constexpr std::int32_t CapacityStep = 5;
    static constexpr host::Color32 _colorFrame{168, 168, 168, 255};
    static constexpr host::Color32 _colorText{160, 71, 29, 130};

    // Set in the template.
    host::Ref<host::Text> _word;
    host::Ref<host::Text> _beforeCapacity;
    host::Ref<host::Text> _afterCapacity;
    // Its label's message id (on it or a child) is the format of the count.
    host::Ref<host::Text> _timesLeft;
    host::Ref<host::Text> _ticketCount;
    host::Ref<host::Button> _button;   // the ticket
    host::Ref<host::Button> _button2;  // the ad
    host::Ref<host::Image> _imageFrame;
    host::Ref<host::Text> _FrameText;

    // Raised after a successful extension.
    std::function<void()> OnCapacityUpdate;

    void Start() override;
    void UpdateCount();
    void OnClickSkipButton();
    void OnClickCommercialStart();

    static void RegisterTemplate();

private:
    // Pays and extends; the handling outlives the dialog, so it holds what it needs by value.
    static host::Task<void> ExtendCapacity(bool useTicket, std::function<void()> onCapacityUpdate);
    static host::Task<void> HandleResult(std::int32_t result, std::function<void()> onCapacityUpdate);
    static host::Task<void> SuccessLimitUpDialog(std::function<void()> onCapacityUpdate);
    static void FailureLimitUp(std::int32_t result);
    static void FailureLimitUp2();
    // OK of the result dialogs: the top dialog closes, the header and footer stay hidden, and
    // the album's counter follows.
    static void OnCloseDialog();
    // The first step of both ways to pay.
    void Leave();

    Pallex::ILogger* _logger = nullptr;
    bool _chosen = false;
};

}  // namespace Wamelo
