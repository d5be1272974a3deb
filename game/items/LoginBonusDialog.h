// The day's login bonus. The dialog takes the bonus from the server as soon as it opens and
// reveals its rank in an animation of the UI language; once the reveal has ended, Get hands
// the item out: single, or doubled by a rewarded ad or an ad-skip ticket when the server
// offers doubling (the offer is ConfirmLoginBounusWatchDialog). The item is shown in the
// reward dialog, whose close goes on to the home's pop-ups. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/ads/MediationService.h"
#include "host/animation/Animator.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class ConfirmLoginBounusWatchDialog;

class LoginBonusDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/LoginBonusDialog";
    static constexpr std::int32_t MSGREWARDGETFAILURE = 10091;
    static constexpr std::int32_t MSGREWARDGETFAILUREHEADER = 10092;
    static constexpr std::int32_t MSGREWARDDLGHEADER = 10128;
    // The rank label's message is the rank plus this.
    static constexpr std::int32_t RankMessageBase = 1050;
    static constexpr std::int32_t CMSkipTicket = 10001;

    // Set in the template. `_animator` plays the reveal and starts disabled; the other three
    // carry the reveal of each language.
    host::Ref<host::Animator> _animator;
    host::Ref<host::Animator> _animatorJP;
    host::Ref<host::Animator> _animatorEN;
    host::Ref<host::Animator> _animatorTW;
    host::Ref<host::Image> _rewardItem;
    host::Ref<host::Text> _itemCount;
    host::Ref<ItemContentDialogCreater> _itemContentDialogCreater;
    host::Ref<LocalizationText> _rank;
    host::Ref<host::Text> _word;
    host::Ref<host::Button> _getButton;
    bool _isEndAnim = false;
    Pallex::ILogger* _logger = nullptr;

    // The home's announcement pop-ups, run when the reward dialog is closed; the home sets it
    // (it closes the reward dialog itself first). Unset, the close only closes the reward dialog.
    static inline std::function<void()> GenerationHomePopup;

    // Receives the bonus and starts the reveal; a failure leaves the dialog open, unrevealed.
    host::Task<void> GetLogInBonus();
    void OnTapGetButton();

    // Animation events of the reveal.
    void AnimationEndEvent();
    void PlaySEStarEvent();
    void PlaySEHoroscopeEvent();
    void PlaySERankingEvent();

    // The offer's three ways.
    void OnNoAdButton();
    void OnShowAdButton();
    void OnSkipShowAdButton();
    void ShowAd(const std::string& msg, const host::ads::AdInfo& adInfo);
    void GetAdLogInBonus(const std::optional<std::string>& msg, const host::ads::Reward& reward,
                         const std::optional<host::ads::AdInfo>& adInfo);

    // Opens the reward dialog with the latest bonus, doubled after an ad or a ticket.
    static host::Task<void> CreateGetRewardItem(bool isAd);
    // Forgets the last hand-out and the home's hook.
    static void ResetForTests();

    // The running steps (null before they start), for those who wait on them.
    host::Task<void>* Receiving() { return receiving_.get(); }
    host::Task<void>* Offering() { return offering_.get(); }
    // The last hand-out (reward dialog, doubling receive), which outlives the dialog.
    static host::Task<void>* Handing() { return handing_.get(); }
    // The offer shown by the last Get; null before.
    const host::Ref<ConfirmLoginBounusWatchDialog>& Confirmation() const { return confirmation_; }

    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // Registers this dialog's and the offer's template builders with host::Addressables.
    static void RegisterTemplate();

private:
    host::Task<void> Offer();
    // The doubling receive after an ad (overlay on) or a ticket.
    static host::Task<void> ReceiveDoubled(bool afterAd);
    void CloseBoth();

    bool started_ = false;
    std::unique_ptr<host::Task<void>> receiving_;
    std::unique_ptr<host::Task<void>> offering_;
    static inline std::unique_ptr<host::Task<void>> handing_;
    host::Ref<ConfirmLoginBounusWatchDialog> confirmation_;
};

}  // namespace Wamelo
