// The DialogManager shortcuts that open the common message dialog and wait for the answer.
#include <algorithm>
#include <memory>
#include <utility>

#include "framework/core/Exceptions.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {
namespace {

// How often a tap shortcut looks for its answer, in milliseconds of game time.
constexpr int kAnswerPollMs = 20;

// The single size entry is what makes this a one-button dialog. Without labels the button keeps
// its template's text.
CommonDialogData OneButton(DialogSize size, std::int32_t titleId, std::int32_t contentsId,
                           std::optional<std::vector<std::string>> labels = std::nullopt) {
    return CommonDialogData(size, titleId, contentsId, std::move(labels), {ButtonSize::Small});
}

// One label: the message's text as it reads now.
std::vector<std::string> LabelOf(std::int32_t messageId) { return {WameloMasterData::GetMessage(messageId)}; }

// The literal counterpart: passing a string picks the constructor that sets the message id to -1.
CommonDialogData OneButton(std::int32_t titleId, std::string contents) {
    return CommonDialogData(DialogSize::Small, titleId, std::move(contents), std::nullopt,
                            {ButtonSize::Small});
}

// OK at index 0, NG at index 1, both with their template labels.
template <class Text>
CommonDialogData TwoButtons(std::int32_t titleId, Text contents) {
    // The type of `contents` picks the constructor: an integer is taken as a message id, a string
    // as literal text.
    return CommonDialogData(DialogSize::Small, titleId, std::move(contents), std::nullopt,
                            {ButtonSize::Small, ButtonSize::Small});
}

}  // namespace

// A dialog leaves the list as soon as its closing begins, so this is already false while the
// closing animation still plays.
bool DialogManager::IsOnStack(const host::Ref<DialogParent>& dialog) {
    return std::find(_displayedDialogList.begin(), _displayedDialogList.end(), dialog) !=
           _displayedDialogList.end();
}

host::Task<host::Ref<CommonDialog>> DialogManager::CreateCommonDialog(CommonDialogData dialogData,
                                                                      Action onCloseButtonClick,
                                                                      Action onOKButtonClick,
                                                                      Action onOKButtonClick2,
                                                                      bool isFirstCloseButton) {
    // The handlers go in the order close, OK, OK2, the same three that the buttons' clicks are
    // sent to.
    host::Ref<CommonDialog> dialog = co_await Create<CommonDialog>(
        std::move(onCloseButtonClick), std::move(onOKButtonClick), std::move(onOKButtonClick2));
    // Callers use the returned dialog without testing it, so a failed creation ends here with an
    // exception and not with a null result.
    if (!dialog) throw Pallex::NullReferenceException("CreateCommonDialog: no CommonDialog could be made");
    dialog->SetDialogData(dialogData, isFirstCloseButton);
    co_return dialog;
}

// Opens a one-button dialog and returns once it is answered or has left the stack. The tap handler
// only sets a flag and runs the callback; the loop at the end notices the flag at its next look,
// up to about 20 ms of game time later.
host::Task<void> DialogManager::TapShortcut(CommonDialogData dialogData, Action onTap, bool closeFirst,
                                            bool onTop) {
    // The flag is shared because the handler is copied into the dialog's actions, and each copy
    // must set the same flag that the loop reads.
    auto answered = std::make_shared<bool>(false);
    Action tap = [answered, onTap = std::move(onTap)] {
        *answered = true;
        // With a callback, closing the dialog is left to that callback, and the wait ends even if
        // the dialog stays open. Without one, the topmost dialog is closed.
        if (onTap)
            onTap();
        else
            Close(nullptr);
    };
    // In the OK-first layouts the back key, which runs the close handler, answers like the
    // button. (Two plain statements: g++ 12 mishandles co_await inside a conditional.)
    host::Ref<CommonDialog> dialog;
    // Close-first gives the single button the close handler, so the tap is needed only there. In
    // the other layout the button runs the OK handler, so the tap is passed twice.
    if (closeFirst)
        dialog = co_await CreateCommonDialog(std::move(dialogData), tap, nullptr, nullptr, true);
    else
        dialog = co_await CreateCommonDialog(std::move(dialogData), tap, tap, nullptr, false);
    // Moving comes after creation and changes only the object's place in the hierarchy; the dialog
    // keeps its entry in the stack, which the loop below depends on.
    if (onTop) MoveAboveRoot(dialog);
    // A dialog taken off the stack by other means will never be answered: that ends the wait.
    while (!*answered && IsOnStack(dialog)) co_await host::Delay(kAnswerPollMs);
}

// Takes the dialog out from under the dialog root and makes it a sibling of that root, placed
// after it. When no root is set, the target stays null.
void DialogManager::MoveAboveRoot(const host::Ref<DialogParent>& dialog) {
    host::Ref<host::GameObject> target;
    if (_dialogParent) target = _dialogParent->gameObject().Parent();
    if (auto rect = dialog->gameObject().GetComponent<host::RectTransform>())
        rect->SetParent(target, true);
    else
        dialog->gameObject().SetParent(target);
    // Sibling order belongs to a parent, so this must follow the change of parent.
    dialog->gameObject().SetAsLastSibling();
}

host::Task<void> DialogManager::CreateCommonDialogOk(std::int32_t titleId, std::string contents,
                                                     Action onTapedOkButton) {
    co_await TapShortcut(OneButton(titleId, std::move(contents)), std::move(onTapedOkButton), false, false);
}

host::Task<void> DialogManager::CreateCommonDialogOk(std::int32_t titleId, std::int32_t contentsId,
                                                     Action onTapedOkButton) {
    co_await TapShortcut(OneButton(DialogSize::Small, titleId, contentsId), std::move(onTapedOkButton), false,
                         false);
}

// `buttonText` is a message id too. Its text is looked up once, when the dialog is opened, and
// handed over as a literal label.
host::Task<void> DialogManager::CreateCommonDialogOk(std::int32_t titleId, std::int32_t contentsId,
                                                     std::int32_t buttonText, Action onTapedOkButton) {
    co_await TapShortcut(OneButton(DialogSize::Small, titleId, contentsId, LabelOf(buttonText)),
                         std::move(onTapedOkButton), false, false);
}

// Differs from the small variant only in the window size; the button still has the Small sprite
// and the template's label.
host::Task<void> DialogManager::CreateCommonDialogOkMedium(std::int32_t titleId, std::int32_t contentsId,
                                                           Action onTapedOkButton) {
    co_await TapShortcut(OneButton(DialogSize::Medium, titleId, contentsId), std::move(onTapedOkButton),
                         false, false);
}

host::Task<void> DialogManager::CreateCommonDialogTopOk(std::int32_t titleId, std::string contents,
                                                        Action onTapedOkButton) {
    co_await TapShortcut(OneButton(titleId, std::move(contents)), std::move(onTapedOkButton), false, true);
}

host::Task<void> DialogManager::CreateCommonDialogTopOk(std::int32_t titleId, std::int32_t contentsId,
                                                        Action onTapedOkButton) {
    // The message is turned into its text here, so the dialog shows it as a literal and the string
    // overload does the rest.
    co_await CreateCommonDialogTopOk(titleId, WameloMasterData::GetMessage(contentsId),
                                     std::move(onTapedOkButton));
}

// The one shortcut that asks for the close-first layout: its button has the NG look and runs the
// close handler, as the back key does.
host::Task<void> DialogManager::CreateCommonDialogClose(std::int32_t titleId, std::int32_t contentsId,
                                                        std::int32_t buttonText, Action onTapedCloseButton) {
    co_await TapShortcut(OneButton(DialogSize::Small, titleId, contentsId, LabelOf(buttonText)),
                         std::move(onTapedCloseButton), true, false);
}

// Opens a dialog with an OK and an NG answer and returns 1 for OK and 0 for NG. Until one handler
// has run the shared answer is -1, which keeps the loop waiting.
host::Task<int> DialogManager::Question(CommonDialogData dialogData, Action onTapedOkButton,
                                        Action onTapedNgButton) {
    auto answer = std::make_shared<int>(-1);
    Action ok = [answer, onTapedOkButton = std::move(onTapedOkButton)] {
        // As with the tap shortcuts, a given callback has to close the dialog itself. The answer
        // is stored after it, but within the same click, so the waiting loop does not see the
        // dialog closed with the answer still open.
        if (onTapedOkButton)
            onTapedOkButton();
        else
            Close(nullptr);
        *answer = 1;
    };
    Action ng = [answer, onTapedNgButton = std::move(onTapedNgButton)] {
        if (onTapedNgButton)
            onTapedNgButton();
        else
            Close(nullptr);
        *answer = 0;
    };
    // NG is passed as the close handler, so the back key declines the question just as the NG
    // button does.
    host::Ref<CommonDialog> dialog =
        co_await CreateCommonDialog(std::move(dialogData), std::move(ng), std::move(ok), nullptr, false);
    // The answer is tested before the stack. A dialog that its OK handler has closed therefore
    // still yields 1, and only one that left the stack unanswered yields 0.
    while (*answer < 0) {
        // Closed without an answer: the question counts as declined.
        if (!IsOnStack(dialog)) co_return 0;
        co_await host::NextFrameAsync();
    }
    co_return *answer;
}

host::Task<int> DialogManager::OpenCommonDialogOkNg(std::int32_t titleId, std::int32_t contentsId,
                                                    Action onTapedOkButton, Action onTapedNgButton) {
    co_return co_await Question(TwoButtons(titleId, contentsId), std::move(onTapedOkButton),
                                std::move(onTapedNgButton));
}

host::Task<int> DialogManager::OpenCommonDialogOkNg(std::int32_t titleId, std::string contentsStr,
                                                    Action onTapedOkButton, Action onTapedNgButton) {
    co_return co_await Question(TwoButtons(titleId, std::move(contentsStr)), std::move(onTapedOkButton),
                                std::move(onTapedNgButton));
}

// Returns the text of the first message row with this id. Master data or a message table that is
// not there, an unknown id and a row without text all give an empty string, so the caller can't
// tell these cases apart.
std::string DialogManager::GetMassageMaster(std::int32_t id) {
    const auto& masterData = WameloMasterData::MasterData();
    if (!masterData) return "";
    const auto& messages = masterData->Message();
    if (!messages) return "";
    // Rows are searched one by one from the start, and null entries are skipped.
    for (const auto& row : *messages)
        if (row && row->Id() == id) return row->VarMessage().value_or("");
    return "";
}

}  // namespace Wamelo
