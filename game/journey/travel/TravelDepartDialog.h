// The departure dialog: one baggage item, up to three feature items and the skip ticket are
// packed here before a journey, with a bonus gauge that rises with what is packed, the tips,
// and the previous journey's items restored on request. OK hands the choice to the journey
// controller. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/api/model/records/Record.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/journey/travel/ToolStorageController.h"
#include "host/animation/Animator.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

// clang-format off
// The previous journey's items: the three feature slots in slot order, zeros included, and the
// baggage item or 0.
WAMELO_RECORD(TravelDepartItem, "TravelDepartItem",
              (FeatureItem, "FeatureItem", Records::List<Records::Int>, Required),
              (BaggageItem, "BaggageItem", Records::Int, Required));
// clang-format on

class TravelDepartDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TravelDepartDialog";
    static constexpr std::int32_t TITLE_BAGGAGE_ID = 10271;
    static constexpr std::int32_t TITLE_FEATURE_ID = 10272;
    static constexpr std::int32_t TITLE_BONUS_ID = 10273;
    static constexpr std::int32_t TEXT_BAGGAGE_ID = 10274;
    static constexpr std::int32_t TEXT_FEATURE_ID = 10275;
    static constexpr std::int32_t TEXT_BONUS_ID = 10276;
    static constexpr std::int32_t TIPS_CLOSE_ID = 10281;

    // Set in the template.
    host::Ref<host::Toggle> _useSkipticketToggle;
    host::Ref<host::Text> _ticketCount;
    host::Ref<host::Button> _baggageButton, _featureButton, _previousButton, _okButton, _closeButton;
    host::Ref<host::Button> _tipsBaggageButton, _tipsFeatureButton, _tipsBonusButton;

    // Filled by the controller.
    std::function<void()> onClickBaggageItemButton;
    std::function<void()> onClickfeatureItemButton;
    std::function<void()> onClickPreviousItembutton;
    std::function<void(bool)> OnCheckedSkipticket;
    std::function<void()> onClickOK;

    // The number of skip tickets owned; the toggle works only with one.
    void SetView(std::int32_t count);
    void IsUseSkipTicket(bool isOn);
    void OnClickBaggageItemButton();
    void OnClickfeatureItemButton();
    void OnClickPreviousItembutton();
    void OnClickTipsBaggageItem();
    void OnClickTipsFeatureItem();
    void OnClickTipsBonus();
    void OnClickOK() override;
    void OnClickCloseButton() override;
    void GetReady();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

class TravelDepartController : public host::Component {
public:
    static constexpr std::int32_t TITLE_BAGGAGE_ID = 10269;
    static constexpr std::int32_t TITLE_FEATURE_ID = 10270;
    static constexpr std::int32_t TITLE_ERROR_BAGGAGE_ID = 10283;
    static constexpr std::int32_t ERROR_BAGGAGE_ID = 10278;
    static constexpr std::int32_t TITLE_ERROR_FEATURE_ID = 10284;
    static constexpr std::int32_t ERROR_FEATURE_ID = 10279;
    static constexpr std::int32_t TITLE_PREVIOUS_ITEMS_ID = 10285;
    static constexpr std::int32_t PREVIOUS_ITEMS_ID = 10286;

    // Set in the template.
    host::Ref<TravelDepartDialog> _travelDepart;
    std::vector<host::Ref<host::Image>> _featureItemBox;  // three; each parent shown while filled
    host::Ref<host::Image> _baggageItemBox;
    host::Ref<host::Image> _titleImage;
    std::vector<host::SpritePtr> _titleSprites;  // spring, summer, autumn, winter
    host::Ref<host::Animator> _bonusImageAnimator;

    // Raised by OK with whether the skip ticket is used.
    std::vector<std::function<void(bool)>> OnClickGotoTravelButton;

    bool UseSkipTicket() const { return _useSkipTicket; }
    std::int32_t Baggageitem() const { return _baggageItem; }
    const std::vector<std::int32_t>& FeatureItem() const { return _featureItem; }
    void SetFeatureItem(std::vector<std::int32_t> items) { _featureItem = std::move(items); }
    int BonusItemNum() const { return _bonusItemNum; }

    host::Task<void> CreateToolStorage(ToolStorageController::TravelItemCategory category);
    void SetBaggageItemSprite();
    void SetFeatureItem();
    void SetBonusImage();
    void SetItemBoxImage(int i);
    host::Task<void> SettingPreviousItems();
    void SwitchSkipTicketToggle(bool isOn) { _useSkipTicket = isOn; }
    host::Task<void> OnClickItemShopButton();
    void AnimationEndEvent() { animationEnded_ = true; }

    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> OfferShop(std::int32_t titleId, std::int32_t textId);
    host::Task<void> ShowBaggage(bool fromPicker);

    std::vector<std::int32_t> _featureItem = {0, 0, 0};
    std::int32_t _baggageItem = 0;
    bool _useSkipTicket = false;
    host::Ref<ToolStorageController> _toolStorageController;
    bool _isGenerateDialog = false;
    int _bonusItemNum = 0;
    bool animationEnded_ = false;
};

}  // namespace Wamelo
