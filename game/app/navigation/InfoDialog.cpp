/*
 * Shows a web host page through a nested web page dialog, which the template builder copies in and
 * Initialize then loads.
 */
#include "game/app/navigation/InfoDialog.h"

#include "framework/core/Logger.h"
#include "game/session/APIServer.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void InfoDialog::Initialize(const std::optional<std::string>& uri) {
    if (!_webViewDialog) {
        Pallex::Logger::Get<InfoDialog>().Warn("Initialize: the dialog holds no web page dialog");
        return;
    }
    // Only an absent route falls back to the default; an empty string counts as a route and is
    // passed on as it is.
    _webViewDialog->LoadWebView(APIServer::GetWebServerUrl(uri ? *uri : std::string(DefaultRoute)), true);
}

void InfoDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(
        "Dialog/InfoDialog", [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto root = host::GameObject::Create("InfoDialog");
            // Built inactive, so that its components wake with their fields in place.
            root->SetActive(false);
            root->SetParent(parent);
            root->AddComponent<host::RectTransform>();
            auto dialog = root->AddComponent<InfoDialog>();
            if (auto page = host::Resources::LoadTemplate(WebViewDialog::TemplatePath)) {
                auto copy = host::Resources::Instantiate(page, root);
                // If the page template or its component is not found, the reference stays empty
                // and the dialog is still built; Initialize then only logs a warning.
                dialog->_webViewDialog = copy ? copy->GetComponent<WebViewDialog>() : host::Ref<WebViewDialog>();
            }
            // Activation comes after the reference is set, and must stay behind any field added to
            // this builder.
            root->SetActive(true);
            return root;
        });
}

}  // namespace Wamelo
