// The web page dialog: one page of the game's web host in the in-app web view, with a
// loading animation and one or two buttons. The native view stays hidden until the page has
// loaded, then covers the dialog's page area, placed by its margins from the screen edges.
// Its template is built in, so it serves before the asset catalog is ready. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/platform/web/WebView.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/loading/SpriteAnim.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class WebViewDialogData {
public:
    explicit WebViewDialogData(std::string url) : Url(std::move(url)) {}

    std::string Url;
};

class WebViewDialog : public DialogParent {
public:
    // Horizontal offset of the two buttons from the centre.
    static constexpr float TOOBUTTONPOSX = 249;
    // The close label most callers give the single button, and the OK label.
    static constexpr std::int32_t MSGIDCLOSE = 1024;
    static constexpr std::int32_t MSGIDYES = 1000;

    // The template's name among the built-in resources.
    static constexpr const char* TemplatePath = "Dialog/WebViewDialog";

    // Added to this object when a page is loaded; null before.
    host::Ref<Pallex::Web::WebView> _webView;

    // Set in the template. The OK button runs OnClickOK, the NG button OnClickCloseButton:
    // the NG button is the dialog's close button. Each label carries a LocalizationText.
    host::Ref<host::RectTransform> _webViewRect;
    host::Ref<host::RectTransform> _okButton;
    host::Ref<host::RectTransform> _ngButton;
    host::Ref<host::Text> _okButtonText;
    host::Ref<host::Text> _ngButtonText;
    host::Ref<SpriteAnim> loadingIcon;

    // With buttons: `isTooButton` shows OK at +249 and NG at -249, otherwise NG alone at 0;
    // NG always at the OK button's height. Then the page starts.
    void LoadWebView(const std::string& url, std::int32_t msgOkButtonId, std::int32_t msgNgButtonId,
                     bool isTooButton);
    // Plain: `isClose` false hides the NG (close) button. Then the page starts.
    void LoadWebView(const std::string& url, bool isClose);

    // Shows and runs, or hides and stops, the loading animation.
    void SetLoading(bool flag);

    // The web view's page events.
    void OnSuccessLoaded(void* sender, const Pallex::Web::WebEventArgs& e);
    void OnFailureLoad(void* sender, const Pallex::Web::WebEventArgs& e);

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // Registers the built-in template under TemplatePath with host::Resources.
    static void RegisterTemplate();

private:
    void StartPage(const std::string& url);
    static void SetMessageId(const host::Ref<host::Text>& label, std::int32_t id);

    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
