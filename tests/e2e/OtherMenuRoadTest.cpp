// The other menu as a returning player meets it, against the local game server: the payment
// history by the country the server gives the account, a legal page on the server's web host, the header and
// footer kept hidden after it, friends' invitation codes with their answers, and the contact
// mail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/app/navigation/InvitationInputDialog.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/settings/Settings.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kOther = "BaseScene/PlaceHolder/OtherSubscene";
constexpr const char* kInput = "BaseScene/PlaceHolder/InvitationInputDialog/Window";

class OtherMenuRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
        ASSERT_TRUE(CloseHomePopups()) << output.str();
    }
    void TearDown() override {
        host::Settings::ClearOverride("WAMELO_SUPPORT_MAIL");
        RoadFixture::TearDown();
    }
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }

    // From the home through the hamburger menu to the other menu.
    void OpenOtherMenu() {
        Step("# step: other menu\n"
             "waitfor BaseScene/SafeArea/MainHeader visible 60\n"
             "tap " + std::string(kMenu) + "/HamburgerButton\n"
             "waitfor " + kMenu + "/MenuContent visible 5\n"
             "wait 1\n"
             "tap " + kMenu + "/MenuContent/OtherButton\n"
             "waitfor " + kOther + " visible 30\n"
             // The menu's entry holds the one-action guard a moment after it has started.
             "wait 1\n"
             "screen\n");
    }
    // Types the code, taps OK and answers the message id of the outcome dialog's title and
    // text, "none" when none came; the outcome dialog is closed again.
    std::string Submit(const std::string& code) {
        const auto dialog = host::GameObject::FindObjectOfType<InvitationInputDialog>();
        if (!dialog) return "no dialog";
        const int before = dialog->Answered();
        // What the last code left in the field is deleted first.
        std::string erase;
        for (std::size_t i = 0; i < dialog->_invitationInputField->text().size(); ++i) erase += "key backspace\n";
        Step("tap " + std::string(kInput) + "/InputField\n" + erase +
             "type " + kInput + "/InputField \"" + code + "\"\n"
             "tap " + kInput + "/OkButton\n");
        for (int i = 0; i < 120 && dialog->Answered() == before; ++i) Play("wait 0.25\n");
        Play("wait 0.5\n");
        auto top = DialogManager::TopDialog().As<CommonDialog>();
        if (!top) return "none";
        auto id = [](const host::Ref<host::Text>& text) {
            const auto binding = text ? text->gameObject().GetComponent<LocalizationText>() : host::Ref<LocalizationText>();
            return binding ? std::to_string(binding->MessageId()) : std::string("?");
        };
        const std::string shown = id(top->_head) + " " + id(top->_wording);
        top->OnClickOK();
        Step("waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
             "waitfor dialog InvitationInputDialog 10\n");
        return shown;
    }
};

TEST_F(OtherMenuRoadTest, PagesInvitationCodesAndTheContactMail) {
    ASSERT_TRUE(APIServer::PlayerId);
    // An English first start: the server counts the account outside Japan.
    OpenOtherMenu();
    Step("expect hidden " + std::string(kOther) + "/PaymentButton\n"
         "expect visible " + kOther + "/RightsNotationButton\n");

    // The licences page on the server's web host; closed, the header and footer stay hidden.
    Step("# step: licences\n"
         "tap " + std::string(kOther) + "/RightsNotationButton\n"
         "waitfor dialog WebViewDialog 10\n"
         "wait 1\n");
    // The server's page, asked for with the game's headers: the session and the language.
    const std::string page = session->Server().WebBaseUrl() + "/static/licenses";
    bool loaded = false;
    for (const auto& view : host::android::WebViewBridge::WebViews())
        for (const auto& load : view.loads)
            if (load.url == page) {
                loaded = true;
                ASSERT_TRUE(APIServer::SessionToken());
                EXPECT_EQ(load.headers.at(APIServer::KEY_SESSION_TOKEN), *APIServer::SessionToken());
                EXPECT_EQ(load.headers.count(APIServer::KEY_LOCALE), 1u);
            }
    EXPECT_TRUE(loaded) << page;
    Step("back\n"
         "waitfor BaseScene/PlaceHolder/WebViewDialog gone 10\n"
         "expect dialogs\n"
         "expect hidden BaseScene/SafeArea/MainHeader\n"
         "expect hidden BaseScene/SafeArea/MainFooter\n");

    // Friends' codes: another account's, the same again, the player's own.
    const auto other = session->Server().Control().AddAccount(1);
    const auto own = session->Server().Control().FindAccount(*APIServer::PlayerId);
    ASSERT_TRUE(own);
    Step("# step: invitation code\n"
         "tap " + std::string(kOther) + "/InvitationInputButton\n"
         "waitfor dialog InvitationInputDialog 10\n");
    EXPECT_EQ(Submit(other.InviteCode), "10076 10072");
    EXPECT_EQ(Submit(other.InviteCode), "10077 10074");
    EXPECT_EQ(Submit(own->InviteCode), "10077 10073");
    Step("expect dialogs InvitationInputDialog\n"
         "tap " + std::string(kInput) + "/CloseButton\n"
         "waitfor BaseScene/PlaceHolder/InvitationInputDialog gone 10\n"
         "expect hidden BaseScene/SafeArea/MainHeader\n");

    // The contact mail goes to the support address of the settings: the local server's
    // sample desk, with nothing set by hand.
    Step("# step: contact\n"
         "tap " + std::string(kOther) + "/ContactUsButton\n");
    const auto urls = host::Application::OpenedUrls();
    ASSERT_FALSE(urls.empty());
    const std::string url = urls.back();
    ASSERT_EQ(url.rfind("mailto:support@wamelo.example?subject=", 0), 0u) << url;
    const auto bodyAt = url.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    std::string body;
    for (std::size_t i = bodyAt + 6; i < url.size(); ++i) {
        if (url[i] == '%') {
            body += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            body += url[i];
        }
    }
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 21) << "22 lines";
    EXPECT_THAT(body, ::testing::HasSubstr("PlayerID: " + *APIServer::PlayerId + "\n"));
    EXPECT_THAT(body, ::testing::EndsWith("\nGeneration: <unknown> "));

    // The back key with no dialog open: the home again.
    Step("# step: back home\n"
         "back\n"
         "waitfor BaseScene/HomeBG/HomeSubscene visible 30\n");

    // The same player counted in Japan at the next start: the payment history is offered.
    session->Server().Control().SetCountry(*APIServer::PlayerId, "JP");
    ASSERT_EQ(session->Restart(), "");
    Step("# step: second start\n"
         "waitfor Canvas/StartButton visible 60\n"
         "tap Canvas/StartButton\n"
         "waitfor scene Scene/BaseScene 60\n"
         "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n");
    OpenOtherMenu();
    Step("expect visible " + std::string(kOther) + "/PaymentButton\n");
}

}  // namespace
}  // namespace Wamelo
