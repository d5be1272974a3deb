// The page of the event running now, from the game's web host, fitted to the dialog's page
// rectangle once loaded; with no event running it stays empty. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/platform/web/WebView.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/loading/SpriteAnim.h"
#include "host/engine/Ref.h"
#include "host/ui/RectTransform.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class HowToPlayEventDialog : public DialogParent {
public:
    // Set in the template.
    host::Ref<host::RectTransform> _webViewRect;
    host::Ref<SpriteAnim> loadingIcon;
    // Added when the page is loaded.
    host::Ref<Pallex::Web::WebView> _webView;
    std::string _url = "event/";

    // The first event of the master data whose local period encloses now (both ends
    // included); none when there is none.
    static std::optional<std::int32_t> CurrentEventId();

    void OnWake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadWebView(const std::string& url);

private:
    void OnSuccessLoaded(void* sender, const Pallex::Web::WebEventArgs& e);
    void OnFailureLoad(void* sender, const Pallex::Web::WebEventArgs& e);
    void SetLoading(bool flag);

    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
