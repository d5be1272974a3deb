// The other menu in a base scene: the payment history by the player's country, the guarded
// entries that hold the guard only while they start, the close action that keeps the header
// and footer hidden, the way back to the home, and the contact mail's URL. The pages
// themselves open against the local server in the end-to-end test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/navigation/OtherSubscene.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/room/HomeSubscene.h"
#include "game/session/APIServer.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/engine/SystemInfo.h"
#include "host/settings/Settings.h"
#include "tests/game/app/scenes/BaseSceneFixture.h"

namespace Wamelo::testing {
namespace {

using Other = Wamelo::OtherSubscene;

// "%XX" back to bytes; anything else as it stands.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two more characters after the sign, so a cut-off "%A" at the end is copied as it
        // stands. "%E6" becomes the single byte 230, and the bytes of a multi-byte character join
        // up again in `out`.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Puts the real other menu into a base scene whose home is only a recorder, so that going back can
// be checked by the argument the home receives. The guard, country and player id are static and
// are set back around each test.
class OtherSubsceneTest : public BaseSceneFixture {
protected:
    void SetUp() override {
        BaseSceneFixture::SetUp();
        // The home as a recording sub-scene, the other menu as the program builds it.
        const auto none = [](const host::Ref<host::GameObject>&) { return host::Ref<host::GameObject>(); };
        catalog = std::make_unique<DialogCatalog>(
            std::map<std::string, DialogCatalog::Builder>{
                {BaseScene::HomeSubsceneAddress,
                 [](const host::Ref<host::GameObject>& parent) {
                     auto object = host::GameObject::Create("Home");
                     object->SetParent(parent);
                     // Keeps the argument it was loaded with in `received`, which the return test
                     // reads.
                     object->AddComponent<RecordingSubscene>();
                     return object;
                 }},
                {Other::TemplateAddress, none},
            },
            "");
        Other::RegisterTemplate();
        // With no country the payment button is hidden, so a test that needs it must set the
        // country before Open.
        APIServer::CountryCode = std::nullopt;
        BaseScene::_isOnClick = false;
    }
    void TearDown() override {
        APIServer::CountryCode = std::nullopt;
        APIServer::PlayerId = std::nullopt;
        BaseScene::_isOnClick = false;
        host::Settings::ClearOverride("WAMELO_SUPPORT_MAIL");
        BaseSceneFixture::TearDown();
    }

    // The base scene with the other menu as its sub-scene, started.
    host::Ref<Other> Open() {
        MakeHeaderShowing();
        base = MakeBaseScene(std::make_shared<BaseScene::BasesceneArg>(false, false, false));
        base->LoadSubScene(Other::TemplateAddress, nullptr);
        // Loading takes frames, so this waits until the sub-scene really is the other menu and
        // then gives it two steps to start. A load that never finishes gives an empty handle,
        // which is why callers assert the result.
        StepUntil([&] { return base->IsSubscene<Other>(); });
        Step(2);
        return base->CurrentSubScene().As<Other>();
    }

    host::Ref<BaseScene> base;
};

TEST_F(OtherSubsceneTest, ThePaymentHistoryIsOfferedOnlyToPlayersInJapan) {
    struct Case {
        std::optional<std::string> country;
        bool shown;
    };
    // The comparison is exact: "jp" does not count as "JP", and a player without a country is
    // treated as outside Japan.
    for (const Case& c : {Case{"JP", true}, Case{"US", false}, Case{"jp", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.country.value_or("none"));
        APIServer::CountryCode = c.country;
        auto other = Open();
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->_paymentButton);
        EXPECT_EQ(other->_paymentButton->ActiveSelf(), c.shown);
        EXPECT_TRUE(other->gameObject().FindChild("RightsNotationButton")->ActiveSelf()) << "legal pages stay";
        EXPECT_FALSE(LoadingScreen::Instance()->IsActive()) << "the screen switches the overlay off";
        // Each round builds its own base scene, so the old one is destroyed and given a step to go
        // before the next Open.
        host::Destroy(base->GameObjectRef());
        Step(1);
    }
}

TEST_F(OtherSubsceneTest, EntriesAreIgnoredUnderTheGuardAndGiveItBackAsSoonAsTheyStart) {
    auto other = Open();
    ASSERT_TRUE(other);
    BaseScene::_isOnClick = true;
    other->OnClickRightsNotationButton();
    Step(5);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "ignored while another action holds the guard";
    EXPECT_TRUE(BaseScene::_isOnClick);

    BaseScene::_isOnClick = false;
    // No step runs before the next check, so the guard is taken and given back within this call.
    // The header and footer entries, by contrast, hold it until their dialog has settled.
    other->OnClickRightsNotationButton();
    EXPECT_FALSE(BaseScene::_isOnClick) << "held only while the page starts";
    other->OnClickInvitationInputButton();
    EXPECT_FALSE(BaseScene::_isOnClick);
}

TEST_F(OtherSubsceneTest, TheCloseActionKeepsTheHeaderAndFooterHiddenAndTheGuardFree) {
    auto other = Open();
    ASSERT_TRUE(other);
    // The action under test hangs on the OK button of an ordinary notice, so it runs as part of a
    // real dialog close.
    host::Forget(DialogManager::CreateCommonDialogOk(1027, 1028, [] { Other::OnOtherSubSceneReturn(); }));
    StepUntil([] { return DialogManager::GetDialogCount() == 1; });
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);
    Step(1);
    // Taken on purpose: finding it free at the end shows that the close action released it.
    BaseScene::_isOnClick = true;
    DialogManager::TopDialog()->OnClickOK();
    Step(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
    EXPECT_FALSE(BaseScene::_isOnClick);
}

TEST_F(OtherSubsceneTest, TheBackKeyAndTheReturnButtonGoBackToTheHome) {
    auto other = Open();
    ASSERT_TRUE(other);
    BaseScene::_isOnClick = true;
    // First tried under the guard. The three steps give a wrongly started return time to show, and
    // the sub-scene must still be the other menu.
    other->SubSceneClose();
    Step(3);
    EXPECT_TRUE(base->IsSubscene<Other>()) << "under the guard nothing happens";
    BaseScene::_isOnClick = false;
    other->SubSceneClose();
    EXPECT_FALSE(BaseScene::_isOnClick);
    // Home(base) stays empty until the home has been loaded as the sub-scene, which takes some
    // steps.
    StepUntil([&] { return static_cast<bool>(Home(base)); });
    auto home = Home(base);
    ASSERT_TRUE(home);
    // The cast gives null if the home received any other kind of argument, and the assert below
    // catches that.
    const auto arg = std::dynamic_pointer_cast<HomeSubscene::HomeSubsceneArg>(home->received);
    ASSERT_TRUE(arg);
    EXPECT_FALSE(arg->IsShowedTV);
    EXPECT_TRUE(arg->IsShowedMenu);
    EXPECT_FALSE(arg->GotoTravelButton);
    // The home belongs under the background canvas, so the return must pass that parent and not
    // the one used for other sub-scenes.
    EXPECT_EQ(home->gameObject().Parent(), base->GetHomeBgCanvas());
}

TEST_F(OtherSubsceneTest, UriDataEscapesEveryByteButTheUnreservedOnes) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escaping goes byte by byte, not character by character: "日" is the three UTF-8 bytes E6 97
    // A5 and becomes "%E6%97%A5". The percent sign is escaped too, so text that already looks
    // escaped comes back unchanged after one decoding.
    const Case cases[] = {
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"},
        {"mailto:x?y=1&z", "mailto%3Ax%3Fy%3D1%26z"},
        {"<script>", "%3Cscript%3E"},
        {"line\nnext", "line%0Anext"},
        {"%", "%25"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(Other::EscapeUriData(c.text), c.escaped) << c.text;
}

TEST_F(OtherSubsceneTest, TheContactMailCarriesThePlayerAndTheDeviceInItsTwentyTwoLines) {
    host::Settings::Override("WAMELO_SUPPORT_MAIL", "support@example.test");
    APIServer::PlayerId = "1234567890";
    host::SystemDescription device;
    // The name holds characters with a meaning in a URL. A bare "&" in it would end the body and
    // begin another field.
    device.deviceModel = "Model <X>: \"one\"&two";
    host::SystemInfo::SetDescription(device);
    MakeHeaderShowing();
    auto other = Open();
    ASSERT_TRUE(other);
    other->OnClickContactUs();
    const auto urls = host::Application::OpenedUrls();
    ASSERT_EQ(urls.size(), 1u);
    const std::string& url = urls.front();
    const std::string prefix = "mailto:support@example.test?subject=";
    // rfind with position 0 can match only at the start, so this checks that the URL begins with
    // the prefix.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    // An escaped subject holds no bare "&", so the first match is the real border between the two
    // fields. The 6 added below is the length of "&body=".
    const auto bodyAt = url.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    const std::string subject = url.substr(prefix.size(), bodyAt - prefix.size());
    const std::string body = url.substr(bodyAt + 6);
    EXPECT_EQ(Unescape(subject), "お問い合わせ(1234567890)");
    for (const std::string& part : {subject, body})
        EXPECT_EQ(part.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
                  std::string::npos)
            << "nothing typed or read from the device can end the URL or add a field";
    // The body starts with "【", whose first byte is E3, so lower-case digits would be sure to show
    // up as "%e3".
    EXPECT_EQ(body.find("%e"), std::string::npos) << "upper-case digits";
    // The text has 21 line breaks and so 22 lines; the last one ends in a blank and has no break
    // after it. Only the model was changed above, so the other device values are the defaults of
    // the description, with the memory written out as 7680.
    const std::string expected = std::string("【問い合わせ内容】\n\n\n【発生した日時】\n\n\n【具体的な内容】\n") +
                                 "※できる限り詳細に記載をお願いします。\n\n\n" +
                                 "----- 以下の内容は編集しないでください -----\n" + "PlayerID: 1234567890\n" +
                                 "Version: " + host::Application::Version() + "\n" + "Language: " +
                                 device.systemLanguage + "\n" + "UniqueID: " + device.deviceUniqueIdentifier + "\n" +
                                 "OS: " + device.operatingSystem + "\n" + "Processor: " + device.processorType + "\n" +
                                 "Memory: 7680\n" + "Model: Model <X>: \"one\"&two\n\n" + "Type: " +
                                 host::ToString(device.deviceType) + "\n" + "Generation: <unknown> ";
    EXPECT_EQ(Unescape(body), expected);
}

TEST_F(OtherSubsceneTest, WithoutASupportAddressTheContactButtonOpensNothing) {
    host::Settings::ClearOverride("WAMELO_SUPPORT_MAIL");
    auto other = Open();
    ASSERT_TRUE(other);
    // Cleared after the menu has opened, so that the single warning counted below comes from the
    // tap and not from loading the scene.
    host::Log::ClearCapture();
    other->OnClickContactUs();
    EXPECT_TRUE(host::Application::OpenedUrls().empty());
    EXPECT_EQ(host::Log::Capture(host::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace Wamelo::testing
