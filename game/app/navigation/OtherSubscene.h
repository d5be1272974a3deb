// The other menu: the invitation pages, the payment history, the account linkage, the legal
// and information pages, the contact mail and the way back to the home. Every page opens in
// the web page dialog on the game's web host; closing whatever was opened here leaves the
// main header and footer hidden. Main thread only.
#pragma once

#include <string>

#include "game/app/scenes/SubsceneParent.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class OtherSubscene : public SubsceneParent {
public:
    static constexpr const char* TemplateAddress = "Subscene/OtherSubscene";

    // Set in the template.
    std::string _homeSubScene = "Subscene/HomeSubscene";
    host::Ref<host::GameObject> _paymentButton;
    std::string invitationConfirmURL = "invitation/";
    std::string paymentURL = "payment/";

    void OnClickInvitationConfirmButton();
    void OnClickpaymentButton();
    void OnClickTermsOfServiceButton();
    void OnClickPrivacyPolicyButton();
    void OnClickRightsNotationButton();
    void OnClickCommerceLawButton();
    void OnClickPaymentLawButton();
    void OnClickInvitationInputButton();
    void OnClickDataAlignmentButton();
    // Not guarded: the top dialog closes and the mail application opens.
    void OnClickContactUs();
    static void OpenMailer();
    // The close action of every dialog opened here.
    static void OnOtherSubSceneReturn();
    void OnClickReturnButton();
    // The back key with no dialog open: back to the home, as the return button.
    void SubSceneClose() override;

    // Binds the template's buttons, found by name, to their handlers.
    void OnWake() override;
    void Start() override;

    // The contact mail's URL; empty when no support address is set.
    static std::string MailUrl();
    // Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~")
    // as "%" and two upper-case hexadecimal digits.
    static std::string EscapeUriData(const std::string& text);

    // The builder of the template under TemplateAddress.
    static void RegisterTemplate();

private:
    void OpenPage(const std::string& route);
};

}  // namespace Wamelo
