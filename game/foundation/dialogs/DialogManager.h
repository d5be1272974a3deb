// The one stack of open dialogs. Dialogs are made from their templates under the current
// scene's dialog root, pushed, and closed from anywhere in the stack; while dialogs are open
// the base scene's main header and footer are switched off. A closed dialog leaves the
// stack at once, plays its closing animation when it has one, then is destroyed and its
// template copy given back. Static, main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/RectTransform.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class WebViewDialog;
class WebViewDialogData;
class TutorialDialog;
class AnnounceDialog;

class DialogManager {
public:
    using Action = DialogParent::Action;

    // A new dialog of kind T, on the stack with the three actions registered; null when no
    // dialog could be made (nothing then changes). Fails with the asset system's error.
    template <class T>
    static host::Task<host::Ref<T>> Create(Action onCloseButtonClick = nullptr,
                                           Action onOKButtonClick = nullptr,
                                           Action onOKButtonClick2 = nullptr);

    // Closes `closeDialog`, or the top dialog when it is null or already destroyed; a dialog
    // the stack does not hold is left alone. Answers the number of dialogs left.
    static int Close(host::Ref<DialogParent> closeDialog);
    // Every dialog, top first.
    static void CloseAll();
    // The back key: the given dialog (the top one when null) acts as if its close button
    // were tapped. False before the first-run tutorial is cleared, on an empty stack and for
    // a dialog the stack does not hold.
    static bool BackKeyClose(host::Ref<DialogParent> closeDialog);
    static int GetDialogCount();
    // The top dialog; null on an empty stack.
    static host::Ref<DialogParent> TopDialog();

    static void SetRoot(host::Ref<host::RectTransform> parent);
    static const host::Ref<host::RectTransform>& Root() { return _dialogParent; }
    // The open dialogs, bottom first.
    static const std::vector<host::Ref<DialogParent>>& DisplayedDialogs() { return _displayedDialogList; }
    // The header switch on opening; the argument is not used.
    static void ShowSwitchHeader(host::Ref<DialogParent> dialog);

    static Pallex::ILogger& Logger();

    // Web page dialogs. Each completes once its page has started loading; it fails when no
    // dialog could be made.
    // One centred button, the close button, labelled with message `msgIdOkButton`.
    static host::Task<host::Ref<WebViewDialog>> CreateWebViewDialogOk(WebViewDialogData webViewData,
                                                                      int msgIdOkButton,
                                                                      Action onCloseButtonClick = nullptr,
                                                                      Action onOKButtonClick = nullptr,
                                                                      Action onOKButtonClick2 = nullptr);
    // No button at all; `msgIdOkButton` is not used.
    static host::Task<host::Ref<WebViewDialog>> CreateWebViewDialog(WebViewDialogData webViewData,
                                                                    int msgIdOkButton,
                                                                    Action onCloseButtonClick = nullptr,
                                                                    Action onOKButtonClick = nullptr,
                                                                    Action onOKButtonClick2 = nullptr);

    // --- Common message dialog shortcuts -----------------------------------------------
    // A new common dialog with the three actions, filled from `dialogData`; fails with
    // NullReferenceException when no dialog could be made.
    static host::Task<host::Ref<CommonDialog>> CreateCommonDialog(CommonDialogData dialogData,
                                                                  Action onCloseButtonClick = nullptr,
                                                                  Action onOKButtonClick = nullptr,
                                                                  Action onOKButtonClick2 = nullptr,
                                                                  bool isFirstCloseButton = false);
    // One-button notices. Each completes once its button or the back key has answered it,
    // or once the dialog has left the stack otherwise (Close, CloseAll). The tap runs the
    // caller's action, or closes the top dialog when none is given.
    static host::Task<void> CreateCommonDialogOk(std::int32_t titleId, std::string contents,
                                                 Action onTapedOkButton = nullptr);
    static host::Task<void> CreateCommonDialogOk(std::int32_t titleId, std::int32_t contentsId,
                                                 Action onTapedOkButton = nullptr);
    static host::Task<void> CreateCommonDialogOk(std::int32_t titleId, std::int32_t contentsId,
                                                 std::int32_t buttonText, Action onTapedOkButton = nullptr);
    static host::Task<void> CreateCommonDialogOkMedium(std::int32_t titleId, std::int32_t contentsId,
                                                       Action onTapedOkButton = nullptr);
    // Drawn above the dialog root and everything placed before it under the root's parent.
    static host::Task<void> CreateCommonDialogTopOk(std::int32_t titleId, std::string contents,
                                                    Action onTapedOkButton = nullptr);
    // The text is the message as it reads at the call.
    static host::Task<void> CreateCommonDialogTopOk(std::int32_t titleId, std::int32_t contentsId,
                                                    Action onTapedOkButton = nullptr);
    // One button with the NG look, run as the close button.
    static host::Task<void> CreateCommonDialogClose(std::int32_t titleId, std::int32_t contentsId,
                                                    std::int32_t buttonText,
                                                    Action onTapedCloseButton = nullptr);
    // OK and NG: answers 1 for OK, 0 for NG, the back key, or the dialog closed otherwise.
    static host::Task<int> OpenCommonDialogOkNg(std::int32_t titleId, std::int32_t contentsId,
                                                Action onTapedOkButton = nullptr,
                                                Action onTapedNgButton = nullptr);
    static host::Task<int> OpenCommonDialogOkNg(std::int32_t titleId, std::string contentsStr,
                                                Action onTapedOkButton = nullptr,
                                                Action onTapedNgButton = nullptr);
    // A tutorial picture dialog (large window, one OK button) that completes once its picture
    // is shown, without waiting for the tap; the tap runs the caller's action, or closes the
    // top dialog when none is given. The size is not used.
    static host::Task<host::Ref<TutorialDialog>> CreateImageCommonDialogOk(std::int32_t titleId,
                                                                           std::int32_t contentsId,
                                                                           std::int32_t address,
                                                                           host::Vector2 imageSize,
                                                                           Action onTapedOkButton = nullptr);
    // A TutorialDialog with the three actions showing the tutorial picture `address`; the
    // picture is given back with the dialog. Fails with NullReferenceException when no dialog
    // could be made, and with the load's error (the dialog closed again) when the picture
    // cannot be had.
    static host::Task<host::Ref<TutorialDialog>> CreateTutorialDialog(
        CommonDialogData dialogData, std::int32_t address, host::Vector2 size, Action onCloseButtonClick,
        Action onOKButtonClick, Action onOKButtonClick2);
    // A hidden AnnounceDialog showing the home pop-up picture `address`, on the stack; the
    // picture is given back with the dialog. Without a picture the dialog is taken away
    // again (not counted in the home's announcement chain) and the answer is null.
    static host::Task<host::Ref<AnnounceDialog>> CreateHomeAnnounceDialogOk(std::string address,
                                                                            std::int32_t headId);
    // The text of the first message with that id in the server master data; empty when the
    // master data is not installed or holds none. The built-in table is not consulted.
    static std::string GetMassageMaster(std::int32_t id);

    static void ResetForTests();

private:
    static bool IsOnStack(const host::Ref<DialogParent>& dialog);
    static host::Task<void> TapShortcut(CommonDialogData dialogData, Action onTap, bool closeFirst,
                                        bool onTop);
    static host::Task<int> Question(CommonDialogData dialogData, Action onTapedOkButton,
                                    Action onTapedNgButton);
    static void MoveAboveRoot(const host::Ref<DialogParent>& dialog);
    static void Push(const host::Ref<DialogParent>& dialog);
    static void SwitchHeader();
    static void CloseInternal(const host::Ref<DialogParent>& dialog);
    static void Finish(const host::Ref<DialogParent>& dialog);

    static inline std::vector<host::Ref<DialogParent>> _displayedDialogList;
    static inline host::Ref<host::RectTransform> _dialogParent;
};

template <class T>
host::Task<host::Ref<T>> DialogManager::Create(Action onCloseButtonClick, Action onOKButtonClick,
                                               Action onOKButtonClick2) {
    host::Ref<T> dialog = co_await ResourceLoader::LoadDialog<T>();
    if (!dialog) co_return dialog;
    host::Ref<host::GameObject> parent =
        _dialogParent ? _dialogParent->GameObjectRef() : host::Ref<host::GameObject>();
    if (auto rect = dialog->gameObject().template GetComponent<host::RectTransform>())
        rect->SetParent(parent, false);
    else
        dialog->gameObject().SetParent(parent);
    dialog->RegisterEvent(std::move(onCloseButtonClick), std::move(onOKButtonClick),
                          std::move(onOKButtonClick2));
    Push(dialog);
    co_return dialog;
}

}  // namespace Wamelo
