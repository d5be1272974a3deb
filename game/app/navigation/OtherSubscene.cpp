/*
 * Puts the menu screen together from one table, kEntries: Build makes an object with a button and
 * label for each row, and OnWake finds those objects again by name and binds the row's handler.
 * Handlers that open a dialog start it through Guarded, which shares BaseScene::_isOnClick with
 * the rest of the base scene, and pass OnOtherSubSceneReturn as the dialog's close action. The
 * contact entry takes no guard and opens a mailto link instead. The root has to stay inactive
 * until its buttons exist, because waking is when they are looked up.
 */
#include "game/app/navigation/OtherSubscene.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/app/navigation/InvitationInputDialog.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/session/APIServer.h"
#include "game/session/linkage/DataLinkageDialog.h"
#include "host/assets/Addressables.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/engine/SystemInfo.h"
#include "host/settings/Settings.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

// Routes, not full addresses: OpenPage passes them through APIServer::GetWebServerUrl at the tap.
// The invitation and payment routes are fields of the screen instead, so a template can change
// them.
constexpr const char* kTermsOfServiceURL = "static/terms_of_service";
constexpr const char* kPrivacyPolicyURL = "static/policy";
constexpr const char* kRightsNotationURL = "static/licenses";
constexpr const char* kCommerceLawURL = "static/commerce_law";
constexpr const char* kPaymentLawURL = "static/payment_law";
constexpr const char* kSupportMailSetting = "WAMELO_SUPPORT_MAIL";

// The guarded start of an entry: ignored while the base scene's guard is held; the guard is
// held only while the action starts, and given back whatever the start does.
template <class Start>
void Guarded(SoundManager::WameloSE cue, Start start) {
    // The test comes before the sound, so an ignored tap is silent as well. A plain flag is enough
    // because this runs on the main thread only.
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    // Declared after the early return, so a tap that was turned away cannot clear a guard some
    // other action holds. The destructor runs on a normal end and on an exception alike.
    struct Release {
        ~Release() { BaseScene::_isOnClick = false; }
    } release;
    SoundManager::PlaySe(cue);
    // A start that throws ends as a log line here and does not travel on into the button's click
    // event.
    try {
        start();
    } catch (const std::exception& e) {
        host::Log::Error(std::string("OtherSubscene: ") + e.what());
    }
}

// An unset id becomes empty text, so the mail can still be written; its subject then ends in "()".
std::string PlayerIdText() { return APIServer::PlayerId.value_or(""); }

// One row of the screen. The name is what ties the object made by Build to the handler bound in
// OnWake, so both read it from the same table.
struct Entry {
    const char* name;
    Wording label;
    void (OtherSubscene::*handler)();
};
// The screen's buttons, top to bottom, with their handlers.
const Entry kEntries[] = {
    {"InvitationConfirmButton",
     {"招待", "Invitation", "邀請"},
     &OtherSubscene::OnClickInvitationConfirmButton},
    {"InvitationInputButton",
     {"招待コード", "Invitation code", "邀請碼"},
     &OtherSubscene::OnClickInvitationInputButton},
    {"PaymentButton", {"購入履歴", "Payment history", "購買紀錄"}, &OtherSubscene::OnClickpaymentButton},
    {"DataAlignmentButton",
     {"データ連携", "Data link", "資料連動"},
     &OtherSubscene::OnClickDataAlignmentButton},
    {"TermsOfServiceButton",
     {"利用規約", "Terms of service", "使用條款"},
     &OtherSubscene::OnClickTermsOfServiceButton},
    {"PrivacyPolicyButton",
     {"プライバシーポリシー", "Privacy policy", "隱私權政策"},
     &OtherSubscene::OnClickPrivacyPolicyButton},
    {"RightsNotationButton",
     {"権利表記", "Rights notation", "權利標示"},
     &OtherSubscene::OnClickRightsNotationButton},
    {"CommerceLawButton",
     {"特定商取引法に基づく表記", "Commercial transactions law", "特定商業交易法標示"},
     &OtherSubscene::OnClickCommerceLawButton},
    {"PaymentLawButton",
     {"資金決済法に基づく表示", "Payment services law", "資金結算法標示"},
     &OtherSubscene::OnClickPaymentLawButton},
    {"ContactUsButton", {"お問い合わせ", "Contact us", "聯絡我們"}, &OtherSubscene::OnClickContactUs},
    {"ReturnButton", {"もどる", "Return", "返回"}, &OtherSubscene::OnClickReturnButton},
};

}  // namespace

void OtherSubscene::OnWake() {
    SubsceneParent::OnWake();
    // The listeners hold a Ref and ask it for the screen at each tap; if it yields none, the tap
    // does nothing.
    const host::Ref<OtherSubscene> self(this);
    for (const Entry& entry : kEntries) {
        auto object = gameObject().FindChild(entry.name);
        // A row whose object or Button component is not in the template is passed over, and the
        // other rows are still bound.
        if (!object) continue;
        auto button = object->GetComponent<host::Button>();
        if (!button) continue;
        const auto handler = entry.handler;
        button->onClick().AddListener([self, handler] {
            if (OtherSubscene* screen = self.Get()) (screen->*handler)();
        });
    }
}

// An unset country counts as outside Japan. The rows have fixed positions, so hiding the payment
// button leaves its place in the column empty.
void OtherSubscene::Start() {
    // The payment history is only for players the server counts in Japan.
    if (_paymentButton && APIServer::CountryCode.value_or("") != "JP") _paymentButton->SetActive(false);
    // The loading overlay, if there is one, goes only after the payment button's visibility is
    // settled, so the player does not see it vanish.
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SwitchScreen(false, true);
}

// Capturing the route by reference works because Guarded calls the start before it returns. The
// close action runs later, so it captures nothing and calls a static method.
void OtherSubscene::OpenPage(const std::string& route) {
    Guarded(SoundManager::WameloSE::Select, [&route] {
        host::Forget(DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl(route)),
                                                          WebViewDialog::MSGIDCLOSE, [] { OnOtherSubSceneReturn(); }));
    });
}

void OtherSubscene::OnClickInvitationConfirmButton() { OpenPage(invitationConfirmURL); }
void OtherSubscene::OnClickpaymentButton() { OpenPage(paymentURL); }
void OtherSubscene::OnClickTermsOfServiceButton() { OpenPage(kTermsOfServiceURL); }
void OtherSubscene::OnClickPrivacyPolicyButton() { OpenPage(kPrivacyPolicyURL); }
void OtherSubscene::OnClickRightsNotationButton() { OpenPage(kRightsNotationURL); }
void OtherSubscene::OnClickCommerceLawButton() { OpenPage(kCommerceLawURL); }
void OtherSubscene::OnClickPaymentLawButton() { OpenPage(kPaymentLawURL); }

void OtherSubscene::OnClickInvitationInputButton() {
    Guarded(SoundManager::WameloSE::Select,
            [] { host::Forget(DialogManager::Create<InvitationInputDialog>([] { OnOtherSubSceneReturn(); })); });
}

void OtherSubscene::OnClickDataAlignmentButton() {
    Guarded(SoundManager::WameloSE::Select,
            [] { host::Forget(DialogManager::Create<DataLinkageDialog>([] { OnOtherSubSceneReturn(); })); });
}

// The empty Ref names no particular dialog, so the top one closes; the count check skips the call
// when none is open.
void OtherSubscene::OnClickContactUs() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (DialogManager::GetDialogCount() > 0) DialogManager::Close(host::Ref<DialogParent>());
    OpenMailer();
}

// Works on bytes, not characters, so one UTF-8 character can give several escapes: "お" is E3 81 8A
// and becomes "%E3%81%8A", and a line break becomes "%0A".
std::string OtherSubscene::EscapeUriData(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // An escaped byte takes three characters, so this is the longest possible result and the
    // string does not grow again.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed. Without the cast, a byte such as 0xE3 would be negative and
        // the shift below would index before the start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first, then the low half: 0x8A gives index 8 and index 10, written "8A".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string OtherSubscene::MailUrl() {
    const auto address = host::Settings::Get(kSupportMailSetting);
    if (!address || address->empty()) return {};
    const std::string id = PlayerIdText();
    const std::string subject = "お問い合わせ(" + id + ")";
    // The mail's text in reading order. The empty entries are the room where the player writes;
    // the part below the dashed line is filled in from the player id, the application and the
    // device.
    const std::vector<std::string> lines = {
        "【問い合わせ内容】",
        "",
        "",
        "【発生した日時】",
        "",
        "",
        "【具体的な内容】",
        "※できる限り詳細に記載をお願いします。",
        "",
        "",
        "----- 以下の内容は編集しないでください -----",
        "PlayerID: " + id,
        "Version: " + host::Application::Version(),
        "Language: " + host::SystemInfo::systemLanguage(),
        "UniqueID: " + host::SystemInfo::deviceUniqueIdentifier(),
        "OS: " + host::SystemInfo::operatingSystem(),
        "Processor: " + host::SystemInfo::processorType(),
        "Memory: " + std::to_string(host::SystemInfo::systemMemorySize()),
        "Model: " + host::SystemInfo::deviceModel(),
        "",
        "Type: " + host::ToString(host::SystemInfo::deviceType()),
        "Generation: <unknown> ",
    };
    // The break goes before every line but the first, so entries a, "", b give "a\n\nb" with no
    // break at the end. The escaping below then keeps the breaks inside a single URL.
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) body += (i == 0 ? "" : "\n") + lines[i];
    // The address is the build's own setting; only the typed and device texts are escaped.
    return "mailto:" + *address + "?subject=" + EscapeUriData(subject) + "&body=" + EscapeUriData(body);
}

// An empty URL is MailUrl's sign that there is no address; the log names the setting to fill in,
// and no mail application is opened.
void OtherSubscene::OpenMailer() {
    const std::string url = MailUrl();
    if (url.empty()) {
        host::Log::Warning(std::string("OpenMailer: no support address is set (") + kSupportMailSetting + ")");
        return;
    }
    host::Application::OpenURL(url);
}

void OtherSubscene::OnOtherSubSceneReturn() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    DialogManager::Close(host::Ref<DialogParent>());
    // Closing the last dialog has just shown them; this screen keeps them hidden.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    // Guarded has already given back its own hold by the time a dialog closes; this clears the
    // flag whoever set it last.
    BaseScene::_isOnClick = false;
}

// The base scene and address are copied to locals first, so the load does not depend on this
// screen's fields while it is being replaced. With no base scene, only the sound plays.
void OtherSubscene::OnClickReturnButton() {
    const host::Ref<BaseScene> base = _baseScene;
    const std::string address = _homeSubScene;
    Guarded(SoundManager::WameloSE::Close, [&base, &address] {
        BaseScene* scene = base.Get();
        if (!scene) return;
        scene->LoadSubScene(address, std::make_shared<HomeSubscene::HomeSubsceneArg>(false, true, nullptr, nullptr),
                            scene->GetHomeBgCanvas());
    });
}

void OtherSubscene::SubSceneClose() { OnClickReturnButton(); }

namespace {

using Ref = host::Ref<host::GameObject>;

Ref Child(const Ref& parent, const char* name, host::Vector2 position, host::Vector2 size) {
    return DialogLayout::Place(parent, name, position, size);
}

// The screen: a column of page buttons, the contact button and the return button.
Ref Build(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("OtherSubscene");
    // Kept inactive while the parts are added; otherwise OnWake would look for buttons that are
    // not there yet.
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0.96f, 0.94f, 0.88f, 1});
    auto screen = root->AddComponent<OtherSubscene>();
    // Rows are 110 high and 130 apart, which leaves gaps of 20. The first lies at 700 and the
    // eleventh at 700 - 10 * 130 = -600; a further row would continue at -730.
    float y = 700;
    for (const Entry& entry : kEntries) {
        auto object = Child(root, entry.name, {0, y}, {800, 110});
        y -= 130;
        auto image = object->AddComponent<host::Image>();
        image->SetColor({0.84f, 0.82f, 0.77f, 1});
        auto button = object->AddComponent<host::Button>();
        button->SetTargetGraphic(image);
        auto label = Child(object, "Label", {0, 0}, {780, 100})->AddComponent<host::Text>();
        label->SetText(InLanguage(entry.label));
        label->SetFontSize(40);
        label->SetAlignment(host::Text::Alignment::MiddleCenter);
        // The label covers most of the button, so it is taken out of hit testing and the image
        // below receives the tap.
        label->SetRaycastTarget(false);
        // Start hides the payment entry through this reference. The text must match the row's name
        // in kEntries, or the entry stays visible for everyone.
        if (std::string(entry.name) == "PaymentButton") screen->_paymentButton = object;
    }
    root->SetActive(true);
    return root;
}

}  // namespace

void OtherSubscene::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
