// The invitation code dialog against the local game server: the code sent as typed, the
// answer's outcome dialog above it, and the input dialog still open after every outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/api/model/records/Json.h"
#include "game/app/navigation/InvitationInputDialog.h"
#include "host/engine/Log.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {
namespace {

using Wamelo::InvitationInputDialog;

// Every test starts with three accounts on the server, the second one signed in and the input
// dialog open. To the sender, friendCode and otherCode therefore belong to other players and
// ownCode is its own.
class InvitationInputDialogTest : public HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        auto texts = Texts();
        // Each message text is "m" plus its id, so the text read off a dialog names the message it
        // came from: 10073 reads "m10073".
        for (int id : {1001, 1024, 10071, 10072, 10073, 10074, 10076, 10077}) texts.emplace(id, "m" + std::to_string(id));
        Wamelo::WameloMasterData::Init(texts, true);
        InvitationInputDialog::RegisterTemplate();
        Wamelo::testing::UseSampleCatalog(*server_);
        // Two friends; the second one is signed in on this device.
        const auto first = LoginWith(NewPlayer());
        ASSERT_TRUE(first && first->InviteCode());
        friendCode = *first->InviteCode();
        const auto second = LoginWith(NewPlayer());
        ASSERT_TRUE(second && second->InviteCode());
        ownCode = *second->InviteCode();
        const auto third = LoginWith(NewPlayer());
        ASSERT_TRUE(third && third->InviteCode());
        otherCode = *third->InviteCode();
        // Back on the second account's session.
        APIServer::SetSessionToken(second->Token());

        // Creation takes frames. Result() is read only after the task has completed, and a
        // creation that ran out of frames stops here and not in a test body.
        auto opening = DialogManager::Create<InvitationInputDialog>();
        ASSERT_TRUE(RunFramesUntil([&] { return opening.IsCompleted(); }));
        dialog = opening.Result();
        ASSERT_TRUE(dialog);
        host::Engine::Instance().Run(1);
    }

    // Types the code, taps OK and waits for the answer: the outcome dialog's title and text,
    // or "none".
    std::string Submit(const std::string& code) {
        dialog->_invitationInputField->SetText(code);
        // Read before the tap, so that the wait below ends on this request's answer and not on an
        // earlier one: with 2 answers so far it waits for the third.
        const int before = dialog->Answered();
        dialog->OnTapOkButton();
        RunFramesUntil([&] { return dialog->Answered() > before; });
        host::Engine::Instance().Run(2);
        // The tests expect Top() to be empty while the input dialog is the only one open, which is
        // how "none" is told from an outcome.
        auto top = Top();
        if (!top) return "none";
        const std::string shown = std::to_string(TitleOf(top)) + " " + TextOf(top);
        // The outcome is dismissed and waited away, so the next Submit starts with the input
        // dialog on top again.
        top->OnClickOK();
        RunFramesUntil([] { return !Top(); });
        return shown;
    }
    // The code the last request carried, read back from its body.
    std::string SentCode() {
        std::string body;
        // The loop runs on past the first match, so the last matching request wins; earlier
        // submits of the same test are on the list too.
        for (const auto& r : server_->Control().Requests())
            if (r.Path == "/invitation/accept") body = r.Body;
        // "?" stands for a request without a code field, which keeps it apart from a code sent as
        // the empty string.
        return Wamelo::Json::Read<Wamelo::OpenApi::Model::PostInvitationAcceptRequest>(body).InvitationCode().value_or("?");
    }

    std::string friendCode, ownCode, otherCode;
    host::Ref<InvitationInputDialog> dialog;
};

TEST_F(InvitationInputDialogTest, EachAnswerShowsItsOutcomeAboveTheStillOpenDialog) {
    struct Case {
        const char* name;
        std::string code;
        std::string shown;
        // The number in the "Result:" log line. It tells apart outcomes that look the same on
        // screen: 2 and 4 both show "10077 m10073".
        int result;
    };
    // The order matters, because the server remembers an accepted code. The refused codes come
    // first and leave the friend's code usable; once that gives 1, the same code and another
    // friend's code both give 3.
    const Case cases[] = {
        {"the empty code", "", "10077 m10073", 2},
        {"a code nobody has", "NOBODY00", "10077 m10073", 2},
        {"a friend's code with a blank after it", friendCode + " ", "10077 m10073", 2},
        {"the player's own code", ownCode, "10077 m10073", 4},
        {"a friend's code", friendCode, "10076 m10072", 1},
        {"the same code again", friendCode, "10077 m10074", 3},
        {"another friend's code once one was accepted", otherCode, "10077 m10074", 3},
        {"a code with a quote and a backslash", "A\"B\\C", "10077 m10073", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same number, so a line left from an earlier case would satisfy
        // the search below.
        host::Log::ClearCapture();
        EXPECT_EQ(Submit(c.code), c.shown);
        EXPECT_EQ(SentCode(), c.code) << "sent as typed";
        EXPECT_TRUE(dialog) << "the input dialog stays open";
        EXPECT_EQ(DialogManager::TopDialog(), dialog);
        bool logged = false;
        for (const auto& line : host::Log::Capture(host::LogLevel::Info))
            if (line == "Result:" + std::to_string(c.result)) logged = true;
        EXPECT_TRUE(logged);
    }
}

TEST_F(InvitationInputDialogTest, AnAnswerOutsideTheTableShowsNothing) {
    // The table of outcomes covers 1 to 4; these two values lie just below and just above it.
    for (int code : {0, 5}) {
        SCOPED_TRACE(code);
        // The queued code is used up by one request, so the last submit of this test gets the
        // server's own answer.
        server_->Control().QueueResultCode("/invitation/accept", code);
        EXPECT_EQ(Submit(friendCode), "none");
        EXPECT_EQ(DialogManager::TopDialog(), dialog);
    }
    // Nothing was recorded: the friend's code is still accepted once.
    EXPECT_EQ(Submit(friendCode), "10076 m10072");
}

TEST_F(InvitationInputDialogTest, TwoQuickTapsSendTwoRequestsAndShowTwoOutcomes) {
    dialog->_invitationInputField->SetText(friendCode);
    dialog->OnTapOkButton();
    // No frame runs between the two taps, so the second one comes before the first answer can be
    // handled.
    dialog->OnTapOkButton();
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->Answered() == 2; }));
    host::Engine::Instance().Run(2);
    EXPECT_EQ(DialogManager::GetDialogCount(), 3) << "the input dialog and one outcome per answer";
}

TEST_F(InvitationInputDialogTest, TheCloseButtonRunsTheCloseActionGiven) {
    int closed = 0;
    // The first of the three actions is the one the close button runs; the other two are left
    // empty.
    dialog->RegisterEvent([&] { ++closed; }, nullptr, nullptr);
    dialog->OnClickCloseButton();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace devtest
