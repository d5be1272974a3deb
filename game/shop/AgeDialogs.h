// The dialogs of the age and spending-limit conversations before a store purchase: the birth
// month entry and its confirmation, a guardian's consent and the over-limit notice. Their
// buttons run the actions they were opened with, or close the top dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/widgets/SmallControls.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

// The currency unit message, with the amount as {0}.
inline constexpr std::int32_t kCurrencyUnitMsgID = 10157;

class BirthMonthDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/BirthMonthDialog";

    host::Ref<BirthdayDropDown> _birthdayDropDown;
    // (year, month, age).
    std::function<void(std::int32_t, std::int32_t, std::int32_t)> OnRegister;

    void Start() override;
    void Register(std::int32_t year, std::int32_t month, std::int32_t age);

    static void RegisterTemplate();
};

class ConfimBirthMonthDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfimBirthMonthDialog";

    host::Ref<host::Text> _year;
    host::Ref<host::Text> _age;

    void SetBirMonth(const std::string& ym, const std::string& age);

    static void RegisterTemplate();
};

class ParentConfimDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ParentConfimDialog";

    host::Ref<host::Text> _limitPrice;
    host::Ref<host::Text> _monthPrice;
    host::Ref<host::Text> _purchaseAmount;
    std::int32_t CurrencyUnitMsgID = kCurrencyUnitMsgID;

    void SetView(std::int32_t limitPrice, std::int32_t monthPrice, std::int32_t purchaseAmount);

    static void RegisterTemplate();
};

class PayShopOverLimitDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/PayShopOverLimitDialog";
    static constexpr std::int32_t CurrencyUnitMsgID = kCurrencyUnitMsgID;

    host::Ref<host::Text> _limitPrice;
    host::Ref<host::Text> _monthPrice;
    host::Ref<host::Text> _purchaseAmount;

    void SetView(std::int32_t limitPrice, std::int32_t monthPrice, std::int32_t purchaseAmount);

    static void RegisterTemplate();
};

// Registers the catalog builders of the four templates.
void RegisterAgeDialogTemplates();

}  // namespace Wamelo
