/*
 * Exercises the shortcuts that open a ready-made common dialog and return a task for its outcome.
 * A test starts a shortcut, runs frames until the dialog is on top of the stack, then answers it
 * by a tap, the back key or a close from elsewhere, and checks the task, the stack count and the
 * sound cue. The task notices the outcome by polling game time, so frames must run after the
 * answer before it is complete. Shortcuts with one button are driven from a shared table; the
 * OK/NG question and special cases have tests of their own.
 */
#include <gmock/gmock.h>

#include <functional>

#include "game/api/model/MasterData.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;

using Start = std::function<host::Task<void>(DialogManager::Action)>;

// Every one-button shortcut, with what its dialog must show.
struct TapCase {
    const char* name;
    Start start;
    DialogSize size;
    const char* text;
    const char* label;
    // Also decides the expected cue: a button with the NG look plays "ng" on a tap, the others
    // "ok".
    bool ngLook;
};

// Each entry fixes the title, text and label and leaves only the action open, so one loop can
// start them with no action and another with a counting one. Title 10 is "Notice" throughout.
std::vector<TapCase> TapCases() {
    return {
        {"Ok literal",
         [](auto a) { return DialogManager::CreateCommonDialogOk(10, std::string("Said plainly"), a); },
         DialogSize::Small, "Said plainly", "OK", false},
        {"Ok message", [](auto a) { return DialogManager::CreateCommonDialogOk(10, 11, a); },
         DialogSize::Small, "The text", "OK", false},
        {"Ok labelled", [](auto a) { return DialogManager::CreateCommonDialogOk(10, 11, 12, a); },
         DialogSize::Small, "The text", "Retry", false},
        {"OkMedium", [](auto a) { return DialogManager::CreateCommonDialogOkMedium(10, 15, a); },
         DialogSize::Medium, "A longer text", "OK", false},
        {"TopOk literal",
         [](auto a) { return DialogManager::CreateCommonDialogTopOk(10, std::string("On top"), a); },
         DialogSize::Small, "On top", "OK", false},
        {"TopOk message", [](auto a) { return DialogManager::CreateCommonDialogTopOk(10, 11, a); },
         DialogSize::Small, "The text", "OK", false},
        {"Close", [](auto a) { return DialogManager::CreateCommonDialogClose(10, 11, 13, a); },
         DialogSize::Small, "The text", "Quit", true},
    };
}

// Gives these tests a suite name of their own; setup and helpers are inherited.
class ShortcutsTest : public CommonDialogTest {};

TEST_F(ShortcutsTest, EachTapShortcutShowsItsDialogAndCompletesOnTheTapWithinAPoll) {
    for (const TapCase& c : TapCases()) {
        SCOPED_TRACE(c.name);
        auto task = c.start(nullptr);
        auto d = WaitForTop();
        ASSERT_TRUE(d);
        Frames(3);
        EXPECT_EQ(d->_head->text(), "Notice");
        EXPECT_EQ(d->_wording->text(), c.text);
        // The numeric value of the size is the index into the window sprites, so the enum and that
        // list must keep the same order.
        EXPECT_EQ(d->_window->sprite(), d->_dialogSprite[static_cast<std::size_t>(c.size)]);
        ASSERT_EQ(d->_buttons.size(), 1u);
        EXPECT_EQ(LabelOf(d->_buttons[0]), c.label);
        EXPECT_EQ(HasNgLook(d, d->_buttons[0]), c.ngLook);
        // Entry 0 of either list is the small button.
        EXPECT_EQ(d->_buttons[0]->GetComponent<host::Image>()->sprite(),
                  (c.ngLook ? d->_ngButtonSprite : d->_okButtonSprite)[0])
            << "one small button";
        EXPECT_FLOAT_EQ(XOf(d->_buttons[0]), 0);
        // Three frames are longer than the polling interval, so this shows that the task waits for
        // the tap and not merely for the dialog to open.
        EXPECT_FALSE(task.IsCompleted());

        host::AudioLog::Clear();
        d->_buttons[0]->onClick().Invoke();
        EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre(c.ngLook ? "ng" : "ok"));
        EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "without an action the tap closes the dialog";
        // 20 ms of game time is two frames of 1/64 s.
        Frames(2);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(ShortcutsTest, TheBackKeyAnswersEveryTapShortcutThroughItsAction) {
    for (const TapCase& c : TapCases()) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        auto task = c.start([&] { ++taps; });
        ASSERT_TRUE(WaitForTop());
        host::AudioLog::Clear();
        EXPECT_TRUE(DialogManager::BackKeyClose(nullptr));
        // The back key sounds "ng" even where the dialog's only button is an OK button that would
        // play "ok".
        EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("ng"));
        EXPECT_EQ(taps, 1);
        RunUntilDone(task, 5);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the caller's action replaces the closing";
        // The dialog is still open here. Left on the stack, it would be what WaitForTop finds in
        // the next round.
        DialogManager::CloseAll();
    }
}

TEST_F(ShortcutsTest, AnActionThatDoesNotCloseCompletesAndLeavesTheDialogOpen) {
    int taps = 0;
    auto task = DialogManager::CreateCommonDialogOk(10, 11, [&] { ++taps; });
    auto d = WaitForTop();
    ASSERT_TRUE(d);
    // The task completes because the button was tapped; whether the dialog leaves the stack plays
    // no part in it here.
    d->_buttons[0]->onClick().Invoke();
    RunUntilDone(task, 5);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(DialogManager::TopDialog() == d);
}

TEST_F(ShortcutsTest, PendingShortcutsCompleteWhenTheirDialogsAreClosedOtherwise) {
    auto first = DialogManager::CreateCommonDialogOk(10, 11);
    auto firstDialog = WaitForTop();
    auto question = DialogManager::OpenCommonDialogOkNg(10, 14);
    // WaitForTop would return the first dialog straight away, since it is already a common dialog
    // on top, so a plain frame is run to let the next one open.
    Frames(1);
    auto second = DialogManager::CreateCommonDialogTopOk(10, std::string("Top"));
    Frames(1);
    ASSERT_EQ(DialogManager::GetDialogCount(), 3);

    // Closes the bottom one of three. The two above it must stay pending, which shows that each
    // task watches its own dialog and not the stack count.
    DialogManager::Close(firstDialog);
    Frames(3);
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "closed by Close of that very dialog";
    EXPECT_FALSE(question.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());

    DialogManager::CloseAll();
    Frames(3);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_TRUE(question.IsCompletedSuccessfully());
    EXPECT_EQ(question.Result(), 0) << "a question closed without an answer is declined";
}

TEST_F(ShortcutsTest, TheQuestionAnswersOneForOkAndZeroForNgOrTheBackKey) {
    struct Case {
        const char* name;
        std::function<void(const host::Ref<CommonDialog>&)> answer;
        int result;
        const char* cue;
    };
    // With OK first, button 0 is OK and button 1 is NG. The back key does not touch the dialog's
    // buttons but must give the same result and cue as NG.
    const Case cases[] = {
        {"OK", [](const auto& d) { d->_buttons[0]->onClick().Invoke(); }, 1, "ok"},
        {"NG", [](const auto& d) { d->_buttons[1]->onClick().Invoke(); }, 0, "ng"},
        {"back key", [](const auto&) { DialogManager::BackKeyClose(nullptr); }, 0, "ng"},
    };
    for (const Case& c : cases) {
        // Both forms of the question are tried with each answer: words passed in directly, and
        // message 14, which reads "Sure?".
        for (bool literal : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (literal ? ", literal" : ", message"));
            auto task = literal ? DialogManager::OpenCommonDialogOkNg(10, std::string("Go?"))
                                : DialogManager::OpenCommonDialogOkNg(10, 14);
            auto d = WaitForTop();
            ASSERT_TRUE(d);
            Frames(2);
            EXPECT_EQ(d->_wording->text(), literal ? "Go?" : "Sure?");
            ASSERT_EQ(d->_buttons.size(), 2u);
            EXPECT_FLOAT_EQ(XOf(d->_buttons[0]), 252);
            EXPECT_FLOAT_EQ(XOf(d->_buttons[1]), -252);
            EXPECT_EQ(LabelOf(d->_buttons[0]), "OK");
            EXPECT_EQ(LabelOf(d->_buttons[1]), "Close");
            host::AudioLog::Clear();
            c.answer(d);
            EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre(c.cue));
            EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "without actions each answer closes";
            RunUntilDone(task, 3);
            ASSERT_TRUE(task.IsCompletedSuccessfully());
            EXPECT_EQ(task.Result(), c.result);
        }
    }

    // The caller's actions run in place of the closing, before the answer is given.
    std::vector<std::string> ran;
    auto task = DialogManager::OpenCommonDialogOkNg(
        10, 14, [&] { ran.push_back("ok"); }, [&] { ran.push_back("ng"); });
    auto d = WaitForTop();
    d->_buttons[1]->onClick().Invoke();
    RunUntilDone(task, 3);
    // The answer follows from the button, not from the closing: the NG action leaves the dialog
    // open, and the task still completes with 0.
    EXPECT_EQ(task.Result(), 0);
    EXPECT_THAT(ran, ElementsAre("ng"));
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

TEST_F(ShortcutsTest, TheCloseShortcutsButtonIsAnUnboundNgButtonRunningTheCloseAction) {
    std::vector<std::string> ran;
    auto task = DialogManager::CreateCommonDialogClose(10, 11, 13, [&] { ran.push_back("close"); });
    auto d = WaitForTop();
    ASSERT_TRUE(d);
    Frames(3);
    EXPECT_EQ(LabelOf(d->_buttons[0]), "Quit");
    // With the binding off, the given "Quit" is not replaced by the message of the NG template,
    // which is "Close".
    EXPECT_FALSE(BindingOf(d->_buttons[0])->IsLocalize());
    EXPECT_FALSE(d->OnOKButtonClick) << "the tap is only the close action";
    // Calls the OK handler directly, as this dialog has no OK button. No OK action is set, so it
    // falls back to closing the dialog and does not run the close action.
    d->OnClickOK();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "OK keeps its default";
    RunUntilDone(task, 3);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "its dialog left the stack";
}

TEST_F(ShortcutsTest, TheTopDialogStaysAboveTheDialogRootAndKeepsItsPlace) {
    auto top = DialogManager::CreateCommonDialogTopOk(10, 11);
    auto d = WaitForTop();
    ASSERT_TRUE(d);
    const auto canvas = root->gameObject().Parent();
    EXPECT_TRUE(d->gameObject().Parent() == canvas);
    // The fixture put the root and then the header under the canvas, at 0 and 1, so the dialog is
    // expected at 2, the last place.
    EXPECT_EQ(d->gameObject().SiblingIndex(), canvas->ChildCount() - 1) << "drawn after the header too";
    EXPECT_GT(d->gameObject().SiblingIndex(), root->gameObject().SiblingIndex());
    // These are the root's own coordinates: under the canvas the dialog has to carry the offset
    // that it would otherwise get from its parent.
    EXPECT_EQ(d->GetComponent<host::RectTransform>()->anchoredPosition(), (host::Vector2{40, 60}))
        << "the dialog's place on screen is kept";

    auto later = DialogManager::CreateCommonDialogOk(10, 11);
    Frames(2);
    auto laterDialog = DialogManager::TopDialog();
    // An ordinary dialog opened afterwards stays a child of the root, so it is drawn with the root
    // and cannot cover the top dialog.
    EXPECT_TRUE(laterDialog->gameObject().Parent() == root->GameObjectRef());
    EXPECT_GT(d->gameObject().SiblingIndex(), root->gameObject().SiblingIndex())
        << "later dialogs go under the root, below the top dialog";
    EXPECT_EQ(DialogManager::GetDialogCount(), 2) << "it stays on the stack like any other";
}

TEST_F(ShortcutsTest, ATextTakenAsAMessageAtTheCallDoesNotFollowLaterInstalls) {
    // Message 99 does not exist yet, so the placeholder "(99)" is taken as the text. It is then a
    // plain string, and installing the message afterwards changes nothing.
    auto task = DialogManager::CreateCommonDialogTopOk(10, 99);
    auto d = WaitForTop();
    WameloMasterData::Init(WameloMasterData::MessageTable{{99, "Late text"}}, false);
    Frames(3);
    EXPECT_EQ(d->_wording->text(), "(99)");
}

TEST_F(ShortcutsTest, GetMassageMasterReadsOnlyTheServerMessages) {
    // The fixture did install a text for 10, but in the built-in table, which this lookup does not
    // consult.
    EXPECT_EQ(DialogManager::GetMassageMaster(10), "") << "no master data";
    auto md = std::make_shared<OpenApi::Model::MasterData>();
    auto rows = std::make_shared<std::vector<std::shared_ptr<OpenApi::Model::Message>>>();
    // Id 20 appears twice to show that the first row wins. The text of 21 holds a backslash
    // followed by an n, not a line break, and comes back unchanged.
    for (auto [id, text] : {std::pair{20, "first"}, std::pair{20, "second"}, std::pair{21, "line\\nbreak"}})
        rows->push_back(std::make_shared<OpenApi::Model::Message>(id, text));
    md->SetMessage(rows);
    WameloMasterData::Init(md);
    // Counted after the installation, so a warning logged up to here does not affect the
    // comparison.
    const std::size_t warned = Logged(Pallex::LogLevel::Warn).size();
    EXPECT_EQ(DialogManager::GetMassageMaster(20), "first");
    EXPECT_EQ(DialogManager::GetMassageMaster(21), "line\\nbreak");
    EXPECT_EQ(DialogManager::GetMassageMaster(10), "") << "only the built-in table has it";
    EXPECT_EQ(Logged(Pallex::LogLevel::Warn).size(), warned) << "a missing message is not logged";
}

}  // namespace
}  // namespace Wamelo::testing
