// The entry of a friend's invitation code: the code goes to the game server as typed and the
// answer shows in a small common dialog above this one, which stays open until its close
// button. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class InvitationInputDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/InvitationInputDialog";

    // Set in the template.
    host::Ref<host::InputField> _invitationInputField;
    host::Ref<host::Button> _okButton;
    host::Ref<host::Button> _closeButton;

    static constexpr std::int32_t SuccessTitleID = 10076;
    static constexpr std::int32_t FailureTitleID = 10077;
    static constexpr std::int32_t SuccessTitleWord = 10072;
    static constexpr std::int32_t CodeFailureTitleWord = 10073;
    static constexpr std::int32_t DuplicationFailureTitleWord = 10074;

    // Sends the code; each tap sends its own request and shows its own answer.
    void OnTapOkButton();
    // The input field was selected.
    void OhSelectInputForm();
    static void CreateSuccessDialog();
    static void CreateCodeFailureDialog();
    static void CreateDuplicationFailureDialog();

    // Submissions whose answer has been handled (an outcome dialog started, or none).
    int Answered() const { return answered_; }

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    // The dialog's template under TemplateAddress.
    static void RegisterTemplate();

private:
    static host::Task<void> Submit(host::Ref<InvitationInputDialog> self, std::string code);

    int answered_ = 0;
};

}  // namespace Wamelo
