/*
 * Runs a dialog around an in-app web view, from building its template to disposing of the page.
 * Build wires the parts into the dialog's fields, OnCopied carries those references over to a
 * copy, and OnWake connects the buttons. Either form of LoadWebView starts the loading animation,
 * sets up the buttons and ends in StartPage, which creates the view hidden. A page event then
 * stops the animation and either places and shows the view or disposes of it. OnDestroy disposes
 * of the view that is still held.
 */
#include "game/foundation/dialogs/WebViewDialog.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/session/ServerSetting.h"
#include "host/assets/Resources.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Sprite.h"
#include "host/screen/Screen.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

void WebViewDialog::OnWake() {
    _logger = &Pallex::Logger::Get<WebViewDialog>();
    // The buttons call this dialog's own handlers, so that a kind that extends one gets it.
    const host::Ref<WebViewDialog> self(this);
    // Each listener tests its reference before the call, so a click that outlives the dialog does
    // nothing. A button missing from the template is passed over.
    if (_okButton) {
        if (auto button = _okButton->gameObject().GetComponent<host::Button>())
            button->onClick().AddListener([self] {
                if (self) self->OnClickOK();
            });
    }
    if (_ngButton) {
        if (auto button = _ngButton->gameObject().GetComponent<host::Button>())
            button->onClick().AddListener([self] {
                if (self) self->OnClickCloseButton();
            });
    }
}

// Each reference is exchanged for its counterpart in the copy; a field left out here would keep
// pointing at the template's part.
void WebViewDialog::OnCopied(const host::CopyMap& map) {
    _webView = map.Map(_webView);
    _webViewRect = map.Map(_webViewRect);
    _okButton = map.Map(_okButton);
    _ngButton = map.Map(_ngButton);
    _okButtonText = map.Map(_okButtonText);
    _ngButtonText = map.Map(_ngButtonText);
    loadingIcon = map.Map(loadingIcon);
}

// A label that is unset or carries no LocalizationText keeps the text it has.
void WebViewDialog::SetMessageId(const host::Ref<host::Text>& label, std::int32_t id) {
    if (!label) return;
    if (auto binding = label->gameObject().GetComponent<LocalizationText>()) binding->SetMessageId(id);
}

void WebViewDialog::LoadWebView(const std::string& url, std::int32_t msgOkButtonId, std::int32_t msgNgButtonId,
                                bool isTooButton) {
    SetLoading(true);
    if (_logger != nullptr) _logger->Debug("LoadWebView with Btn URL[" + url + "]");
    float ngX = 0;
    // The one-button form neither hides OK nor uses msgOkButtonId; it relies on the template
    // having built OK inactive.
    if (isTooButton) {
        if (_okButton) {
            _okButton->gameObject().SetActive(true);
            _okButton->SetAnchoredPosition({TOOBUTTONPOSX, _okButton->anchoredPosition().y});
        }
        SetMessageId(_okButtonText, msgOkButtonId);
        ngX = -TOOBUTTONPOSX;
    }
    if (_ngButton) {
        // The OK button gives the height even while it is hidden; without one, NG keeps its own.
        const float y = _okButton ? _okButton->anchoredPosition().y : _ngButton->anchoredPosition().y;
        _ngButton->SetAnchoredPosition({ngX, y});
    }
    SetMessageId(_ngButtonText, msgNgButtonId);
    StartPage(url);
}

// NG keeps the place and label it already has, which in the built-in template are the centre and
// MSGIDCLOSE. With isClose true no button is touched.
void WebViewDialog::LoadWebView(const std::string& url, bool isClose) {
    SetLoading(true);
    if (_logger != nullptr) _logger->Debug("LoadWebView URL[" + url + "]");
    if (!isClose && _ngButton) _ngButton->gameObject().SetActive(false);
    StartPage(url);
}

void WebViewDialog::StartPage(const std::string& url) {
    _webView = gameObject().AddComponent<Pallex::Web::WebView>();
    _webView->Initialize();
    // The handlers and headers go in before LoadUrl, so that the request carries the headers and
    // neither outcome can arrive unheard.
    _webView->AddOnFailureLoad({this, &WebViewDialog::OnFailureLoad});
    _webView->AddOnSuccessLoad({this, &WebViewDialog::OnSuccessLoaded});
    _webView->SetDefaultHeaders(ServerSetting::GetWebviewHeaders());
    _webView->LoadUrl(url);
    // Without this the native view could cover the loading animation before its margins are set.
    _webView->SetVisible(false);
}

void WebViewDialog::OnSuccessLoaded(void*, const Pallex::Web::WebEventArgs&) {
    // The reference is empty once OnDestroy has run, so a late event ends here.
    if (!_webView) return;
    if (_webViewRect) {
        // Bottom left, top left, top right, bottom right, in screen pixels from the lower left.
        const auto corners = _webViewRect->GetWorldCorners();
        // The fraction is cut off and the sign dropped: -12.7 gives 12.
        const auto margin = [](float distance) { return std::abs(static_cast<std::int32_t>(std::trunc(distance))); };
        const auto width = static_cast<float>(host::Screen::width());
        const auto height = static_cast<float>(host::Screen::height());
        // The order is left, top, right, bottom. Corners count up from the lower edge, so the top
        // margin is taken from the screen height. On a 1080 x 1920 screen, a top left of (66,
        // 1650) and a bottom right of (1014, 450) give 66, 270, 66 and 450.
        _webView->SetMargins(margin(corners[1].x), margin(height - corners[1].y), margin(width - corners[3].x),
                             margin(corners[3].y));
    }
    SetLoading(false);
    _webView->SetVisible(true);
}

// Only the view goes; the dialog itself stays open with its animation stopped.
void WebViewDialog::OnFailureLoad(void*, const Pallex::Web::WebEventArgs& e) {
    if (_logger != nullptr) _logger->Error("WebView load Failure URL=" + e.Url());
    SetLoading(false);
    if (_webView) _webView->Dispose();
}

void WebViewDialog::SetLoading(bool flag) {
    if (!loadingIcon) return;
    loadingIcon->gameObject().SetActive(flag);
    loadingIcon->SwitchAnim(flag);
}

void WebViewDialog::OnDestroy() {
    if (_webView) {
        // The view is disposed of before the reference is dropped, since nothing here could reach
        // it afterwards.
        _webView->Dispose();
        _webView.Reset();
    }
}

// ---- The built-in template ----

namespace {

using namespace DialogLayout;

// Makes a flat sprite with a frame two pixels wide: at 63 x 94 the frame takes columns 0, 1, 61
// and 62 and rows 0, 1, 92 and 93. Both sizes must be at least 2, or the edge positions turn
// negative.
host::SpritePtr Plain(const char* name, int width, int height, host::Color32 fill, host::Color32 frame) {
    auto texture = std::make_shared<host::Texture2D>(width, height, fill);
    for (int x = 0; x < width; ++x)
        for (int edge : {0, 1, height - 2, height - 1}) texture->SetPixel(x, edge, frame);
    for (int y = 0; y < height; ++y)
        for (int edge : {0, 1, width - 2, width - 1}) texture->SetPixel(edge, y, frame);
    auto sprite = host::Sprite::FromTexture(texture);
    sprite->SetName(name);
    return sprite;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& holder) {
    const host::Color32 cream{255, 248, 228, 255}, brown{120, 74, 40, 255};
    const host::Color32 yellow{250, 206, 64, 255}, grey{214, 208, 196, 255};

    // Built inactive, so that a copy wakes only once it is whole; the backdrop takes the
    // touches meant for the screen below.
    auto root = DimmedRoot(holder, "WebViewDialog");
    auto dialog = root->AddComponent<WebViewDialog>();
    OpenAndClose(root, "WebViewDialog");

    auto window = Place(root, "Window", {0, 0}, {1008, 1500});
    window->AddComponent<host::Image>()->SetSprite(Plain("WebViewWindow", 63, 94, cream, brown));

    // Measured from the window's centre, the area spans -510 to 690 in height, while the buttons
    // reach up to -620 + 75 = -545. The native view therefore leaves them uncovered; keep that gap
    // when moving either.
    auto area = Place(window, "WebViewArea", {0, 90}, {948, 1200});
    dialog->_webViewRect = area->GetComponent<host::RectTransform>();

    // Both buttons sit at one height; OK is shown only in the two-button form.
    auto ok = Place(window, "OkButton", {0, -620}, {420, 150});
    ok->AddComponent<host::Image>()->SetSprite(Plain("WebViewOkButton", 42, 15, yellow, brown));
    ok->AddComponent<host::Button>();
    dialog->_okButton = ok->GetComponent<host::RectTransform>();
    dialog->_okButtonText = FillingLabel(ok, 48, WebViewDialog::MSGIDYES);
    ok->SetActive(false);

    auto ng = Place(window, "NgButton", {0, -620}, {420, 150});
    ng->AddComponent<host::Image>()->SetSprite(Plain("WebViewNgButton", 42, 15, grey, brown));
    ng->AddComponent<host::Button>();
    dialog->_ngButton = ng->GetComponent<host::RectTransform>();
    dialog->_ngButtonText = FillingLabel(ng, 48, WebViewDialog::MSGIDCLOSE);

    auto loading = Place(window, "Loading", {0, 90}, {240, 240});
    auto loadingImage = loading->AddComponent<host::Image>();
    auto anim = loading->AddComponent<SpriteAnim>();
    // The shade moves by 30 at each step, the one from the last frame back to the first included,
    // so a repeating run shows no jump.
    for (std::uint8_t shade : {200, 170, 140, 170})
        anim->_anims.push_back(Plain("WebViewLoading", 24, 24, {shade, shade, shade, 255}, brown));
    loadingImage->SetSprite(anim->_anims.front());
    anim->_image = loadingImage;
    auto word = Place(loading, "Text", {0, -160}, {400, 60});
    anim->_text = word->AddComponent<host::Text>();
    anim->_text->SetText(SpriteAnim::LoadingWord);
    anim->_text->SetAlignment(host::Text::Alignment::MiddleCenter);
    dialog->loadingIcon = anim;
    loading->SetActive(false);
    root->SetActive(true);
    return root;
}

}  // namespace

// Needs to run before the dialog is first requested by TemplatePath.
void WebViewDialog::RegisterTemplate() { host::Resources::RegisterTemplate(TemplatePath, Build); }

}  // namespace Wamelo
