// The item capacity extension: five more places in the inventory for one ad-skip ticket or
// one rewarded advertisement (as often as the server still allows). The dialog closes itself
// when either road starts; the server's answer, the outcome message and the merge of the
// answered diff run on without it, so its opener's capacity refresh is kept by the road.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/api/model/UserDataSet.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "host/ads/MediationService.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class ItemStorageLimitupDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ItemStorageLimitupDialog";
    static constexpr std::int32_t MSGID_ERROR_TITLE = 10092;
    static constexpr std::int32_t MSGID_ERROR_DETAIL = 10247;
    static constexpr std::int32_t MSGID_SUCCESS_TITLE = 10208;
    static constexpr std::int32_t MSGID_SUCCESS_DETAIL = 10209;
    static constexpr std::int32_t MSGID_FAILURE_DETAIL = 10203;
    static constexpr std::int32_t MSGID_OK = 10029;
    static constexpr std::int32_t CMSkipTicket = 10001;
    // Places one extension adds.
    static constexpr std::int32_t ExtendCount = 5;

    // Set in the template. The times-left label carries its format's message id on a
    // localized label among its children.
    host::Ref<host::Text> _beforeCapacity;
    host::Ref<host::Text> _afterCapacity;
    host::Ref<host::Text> _timesLeft;
    host::Ref<host::Text> _ticketCount;
    host::Ref<host::Button> _button;
    host::Ref<host::Button> _button2;
    host::Ref<host::Image> _imageFrame;
    host::Ref<host::Text> _FrameText;

    // Raised after a successful extension, once the answered diff is merged.
    std::function<void()> OnCapacityUpdate;

    static constexpr host::Color32 _colorFrame{168, 168, 168, 255};
    static constexpr host::Color32 _colorText{160, 71, 29, 130};

    // The ticket button and the advertisement button.
    void OnClickSkipButton();
    void OnClickCommercialStart();

    // The road under way (null before the first), for those who wait on it.
    static host::Task<void>* Extending() { return extending_.get(); }
    // Its outcome message (null before the first); a success ends once its OK has been
    // tapped and the capacity is merged and refreshed.
    static host::Task<void>* Outcome() { return outcome_.get(); }

    void OnWake() override;
    void OnEnable() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();
    static Pallex::ILogger& Logger();
    static void ResetForTests();

private:
    // What the road keeps of the closed dialog.
    struct Road {
        std::function<void()> onCapacityUpdate;
    };

    // Overlay on, this dialog closed, header and footer off; the road keeps the refresh.
    std::shared_ptr<Road> Leave();
    static host::Task<void> Extend(std::shared_ptr<Road> road, bool useSkipTicket);
    static void ShowAd(const std::string& msg, const host::ads::AdInfo& adInfo);
    static void GetRewardCallback(const std::shared_ptr<Road>& road);
    static host::Task<void> SuccessLimitUpDialog(std::shared_ptr<Road> road,
                                                 std::shared_ptr<OpenApi::Model::UserDataDiff> diff);
    static host::Task<void> FailureLimitUp(std::int32_t result);
    static host::Task<void> FailureLimitUp2();
    // The OK of the outcome messages: the message closes and the header and footer stay off.
    static void OnCloseDialog();
    // An open inventory's fill level drawn again.
    static void RedrawFillLevel();

    bool started_ = false;
    static inline std::unique_ptr<host::Task<void>> extending_;
    static inline std::unique_ptr<host::Task<void>> outcome_;
};

}  // namespace Wamelo
