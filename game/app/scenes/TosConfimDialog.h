// The terms-of-service dialog of the title: its close action is the disagreement, its OK
// action the agreement, and two buttons open the terms and the privacy policy pages.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class TosConfimDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TosConfimDialog";
    static constexpr const char* TermsRoute = "static/terms_of_service";
    static constexpr const char* PolicyRoute = "static/policy";

    void OnTapTosButton();
    void OnTapPrivacyPolicyButton();

    // Registers the catalog builder of the dialog's template.
    static void RegisterTemplate();
};

}  // namespace Wamelo
