/*
 * Opens web page dialogs on the shared stack, with one button or none. Both entry points await
 * Create, which registers the actions and pushes the dialog, pass the answer through Made, and
 * only then start the page with LoadWebView. Which LoadWebView overload they call decides the
 * buttons.
 */
#include "game/foundation/dialogs/DialogManager.h"

#include "framework/core/Exceptions.h"
#include "game/foundation/dialogs/WebViewDialog.h"

namespace Wamelo {

namespace {

// Create leaves the stack unchanged when it answers null, so throwing here leaves nothing to undo,
// and both callers can use the dialog unchecked.
host::Ref<WebViewDialog> Made(host::Ref<WebViewDialog> dialog) {
    if (!dialog) throw Pallex::InvalidOperationException("No web page dialog could be made.");
    return dialog;
}

}  // namespace

host::Task<host::Ref<WebViewDialog>> DialogManager::CreateWebViewDialogOk(WebViewDialogData webViewData,
                                                                          int msgIdOkButton,
                                                                          Action onCloseButtonClick,
                                                                          Action onOKButtonClick,
                                                                          Action onOKButtonClick2) {
    // Named before the wait, because a temporary in the awaited expression may be destroyed twice.
    auto creating =
        Create<WebViewDialog>(std::move(onCloseButtonClick), std::move(onOKButtonClick), std::move(onOKButtonClick2));
    auto dialog = Made(co_await creating);
    dialog->LoadWebView(webViewData.Url, WebViewDialog::MSGIDYES, msgIdOkButton, false);
    co_return dialog;
}

host::Task<host::Ref<WebViewDialog>> DialogManager::CreateWebViewDialog(WebViewDialogData webViewData,
                                                                        int msgIdOkButton,
                                                                        Action onCloseButtonClick,
                                                                        Action onOKButtonClick,
                                                                        Action onOKButtonClick2) {
    (void)msgIdOkButton;
    auto creating =
        Create<WebViewDialog>(std::move(onCloseButtonClick), std::move(onOKButtonClick), std::move(onOKButtonClick2));
    auto dialog = Made(co_await creating);
    // The URL is still valid after the wait because webViewData was taken by value.
    dialog->LoadWebView(webViewData.Url, false);
    co_return dialog;
}

}  // namespace Wamelo
