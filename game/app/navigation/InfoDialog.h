// The information dialog: a page of the game's web host in the web page dialog it holds,
// the news page unless another route is asked for. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/WebViewDialog.h"

namespace Wamelo {

class InfoDialog : public DialogParent {
public:
    // The news list, the page shown when no other route is asked for.
    static constexpr const char* INFO_URI = "information/";
    static constexpr const char* DefaultRoute = INFO_URI;

    // Set in the template.
    host::Ref<WebViewDialog> _webViewDialog;

    // Loads the game web host's page at `uri` ("information/" when none) with the web
    // view headers.
    void Initialize(const std::optional<std::string>& uri = std::nullopt);

    // Registers the catalog template "Dialog/InfoDialog" with the asset system; it holds a
    // copy of the built-in web page dialog.
    static void RegisterTemplate();
};

}  // namespace Wamelo
