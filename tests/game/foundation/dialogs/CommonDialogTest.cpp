/*
 * Exercises the general creation call for common dialogs and the data object that describes one.
 * Most tests go through OpenData, which starts the creation, runs frames until the dialog is ready
 * and hands it back; they then read its labels, sprites and button positions. Handlers can be
 * replaced by ones that write their name to a list, which shows what a button runs without closing
 * the dialog. The last test covers the way the template is found and what a failed creation leaves
 * behind.
 */
#include <gmock/gmock.h>

#include "framework/core/Exceptions.h"
#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;

// Returns an empty reference if the creation does not succeed within 50 frames. The list given as
// ran is written to by the dialog's handlers, so it must outlive the last tap.
host::Ref<CommonDialog> OpenData(const CommonDialogData& data, bool isClose,
                                 std::vector<std::string>* ran = nullptr) {
    auto record = [ran](const char* what) -> DialogManager::Action {
        // Without a list the handlers are left empty, and the dialog falls back to its own
        // behaviour.
        if (!ran) return nullptr;
        return [ran, what] { ran->push_back(what); };
    };
    auto task =
        DialogManager::CreateCommonDialog(data, record("close"), record("ok"), record("ok2"), isClose);
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) host::Engine::Instance().RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The result is read only after success.
    return task.IsCompletedSuccessfully() ? task.Result() : host::Ref<CommonDialog>();
}

// Makes n small buttons. Leaving out the labels keeps the texts of the button templates.
CommonDialogData Buttons(int n, std::optional<std::vector<std::string>> labels = std::nullopt) {
    return CommonDialogData(DialogSize::Small, 10, 11, std::move(labels),
                            std::vector<ButtonSize>(n, ButtonSize::Small));
}

// Both layouts with one, two and three buttons: where each button sits, which look it has and
// which of the dialog's handlers it runs.
TEST_F(CommonDialogTest, ButtonsFollowTheLayoutTable) {
    struct Button {
        float x;
        bool ngLook;
        const char* runs;
    };
    struct Case {
        bool isClose;
        int count;
        std::vector<Button> buttons;
    };
    // The rows list buttons in the order in which they are made. With two or three, the first sits
    // at 252 and the second at -252, and the third takes the middle. The flag swaps which of OK
    // and close comes first; the third is an "ok2" button in both layouts.
    const Case cases[] = {
        {false, 1, {{0, false, "ok"}}},
        {false, 2, {{252, false, "ok"}, {-252, true, "close"}}},
        {false, 3, {{252, false, "ok"}, {-252, true, "close"}, {0, false, "ok2"}}},
        {true, 1, {{0, true, "close"}}},
        {true, 2, {{252, true, "close"}, {-252, false, "ok"}}},
        {true, 3, {{252, true, "close"}, {-252, false, "ok"}, {0, false, "ok2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.isClose ? "close-first, " : "OK-first, ") + std::to_string(c.count));
        std::vector<std::string> ran;
        auto d = OpenData(Buttons(c.count), c.isClose, &ran);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->_buttons.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& b = d->_buttons[i];
            EXPECT_TRUE(b->gameObject().ActiveSelf());
            EXPECT_TRUE(b->gameObject().Parent() == d->_buttonParent->GameObjectRef());
            EXPECT_FLOAT_EQ(XOf(b), c.buttons[i].x);
            EXPECT_EQ(HasNgLook(d, b), c.buttons[i].ngLook);
            // Cleared for each button, so the check shows that a tap ran exactly one handler. The
            // recording handlers do not close the dialog, which lets the loop tap its buttons one
            // after another.
            ran.clear();
            b->onClick().Invoke();
            EXPECT_THAT(ran, ElementsAre(c.buttons[i].runs));
        }
        DialogManager::CloseAll();
    }
}

TEST_F(CommonDialogTest, AFourthButtonIsRefusedAndTheFirstThreeAreMade) {
    auto d = OpenData(Buttons(5), false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->_buttons.size(), 3u);
    // Five buttons are asked for and three are made, so the fourth and the fifth log one error
    // each.
    EXPECT_THAT(Logged(Pallex::LogLevel::Error), ElementsAre("ボタン数が不正です", "ボタン数が不正です"));
    // The position goes by the number asked for, not the number made: three buttons proper would
    // sit at 252, -252 and 0.
    for (const auto& b : d->_buttons)
        EXPECT_FLOAT_EQ(XOf(b), 0) << "more than three buttons all sit in the middle";
}

TEST_F(CommonDialogTest, TextsComeFromMessagesOrLiterals) {
    auto byId =
        OpenData(CommonDialogData(DialogSize::Small, 10, 11, std::nullopt, {ButtonSize::Small}), false);
    auto literal = OpenData(CommonDialogData(DialogSize::Small, 10, std::string("Plain words"), std::nullopt,
                                             {ButtonSize::Small, ButtonSize::Small}),
                            false);
    auto zeroId =
        OpenData(CommonDialogData(DialogSize::Small, 0, 0, std::nullopt, {ButtonSize::Small}), false);
    // The three dialogs are open at the same time; the frames let the bound labels take their
    // messages before they are read.
    Frames(3);

    EXPECT_EQ(byId->_head->text(), "Notice");
    EXPECT_EQ(byId->_wording->text(), "The text");
    EXPECT_EQ(literal->_wording->text(), "Plain words") << "a literal is shown as it stands";
    // With the binding off, no message can overwrite the literal.
    EXPECT_FALSE(literal->_wording->GetComponent<LocalizationText>()->IsLocalize());
    EXPECT_EQ(zeroId->_head->text(), "") << "message 0 shows nothing";
    EXPECT_EQ(zeroId->_wording->text(), "") << "a text id of 0 with no literal shows the empty text";

    // Without labels every button keeps its template's: "OK" for the OK look, "Close" for NG.
    EXPECT_EQ(LabelOf(literal->_buttons[0]), "OK");
    EXPECT_EQ(LabelOf(literal->_buttons[1]), "Close");
}

TEST_F(CommonDialogTest, GivenLabelsStayOverTheTemplatesMessages) {
    // Labels are matched by position, not by role: the first goes to the OK button here and to the
    // close button in the close-first dialog below.
    auto okFirst = OpenData(Buttons(2, std::vector<std::string>{"Yes please", "No thanks"}), false);
    auto closeFirst = OpenData(Buttons(2, std::vector<std::string>{"Leave", "Stay"}), true);
    auto medium = OpenData(
        CommonDialogData(DialogSize::Medium, 10, 11, std::vector<std::string>{"Fine"}, {ButtonSize::Small}),
        false);
    // Gives bindings that are still on the chance to write their own message, so the checks show
    // that the given labels hold against them.
    Frames(3);

    EXPECT_EQ(LabelOf(okFirst->_buttons[0]), "Yes please");
    EXPECT_EQ(LabelOf(okFirst->_buttons[1]), "No thanks");
    EXPECT_TRUE(BindingOf(okFirst->_buttons[0])->IsLocalize()) << "binding stays on in the OK-first layout";
    EXPECT_TRUE(BindingOf(okFirst->_buttons[1])->IsLocalize());

    EXPECT_EQ(LabelOf(closeFirst->_buttons[0]), "Leave");
    EXPECT_FALSE(BindingOf(closeFirst->_buttons[0])->IsLocalize()) << "the close-first close button";
    EXPECT_EQ(LabelOf(closeFirst->_buttons[1]), "Stay");
    EXPECT_TRUE(BindingOf(closeFirst->_buttons[1])->IsLocalize());

    EXPECT_EQ(LabelOf(medium->_buttons[0]), "Fine");
    EXPECT_FALSE(BindingOf(medium->_buttons[0])->IsLocalize()) << "every label of a medium dialog";
}

TEST_F(CommonDialogTest, TheWindowTakesTheSpriteOfItsSizeAtItsNaturalSize) {
    // The three window sprites share a width of 1008 and differ in height, so a wrong sprite or a
    // size left over from the template shows up in the checks below.
    for (auto [size, height] : {std::pair{DialogSize::Small, 900.0f}, std::pair{DialogSize::Medium, 1200.0f},
                                std::pair{DialogSize::Big, 1500.0f}}) {
        auto d = OpenData(CommonDialogData(size, 10, 11, std::nullopt, {ButtonSize::Big}), false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->_window->sprite(), d->_dialogSprite[static_cast<std::size_t>(size)]);
        const auto sizeDelta = d->_window->GetComponent<host::RectTransform>()->sizeDelta();
        EXPECT_FLOAT_EQ(sizeDelta.x, 1008);
        EXPECT_FLOAT_EQ(sizeDelta.y, height);
        // The big button is entry 2 of the sprite list.
        EXPECT_EQ(d->_buttons[0]->GetComponent<host::Image>()->sprite(), d->_okButtonSprite[2]);
    }
}

TEST_F(CommonDialogTest, SetTitleAndSetInfoWriteTheLabelsDirectly) {
    // The title id of -1 keeps messages away from the head label, so the text set below survives
    // the frames that follow.
    auto d = OpenData(
        CommonDialogData(DialogSize::Small, -1, std::string("x"), std::nullopt, {ButtonSize::Small}), false);
    d->SetTitle("Head line");
    d->SetInfo("Body\ntext");
    Frames(2);
    EXPECT_EQ(d->_head->text(), "Head line") << "a negative title id leaves the label to code";
    EXPECT_EQ(d->_wording->text(), "Body\ntext");
}

TEST_F(CommonDialogTest, TheThirdConstructorBuildsBothListsFromTheButtons) {
    // Each pair of size and label is split over two parallel lists in the same order, so entry i
    // of both describes button i.
    const CommonDialogData data(DialogSize::Big, 10, std::string("words"),
                                {{ButtonSize::Medium, "A"}, {ButtonSize::Small, "B"}});
    // Data with literal words carries -1 as its message id; data with a message id has no literal
    // at all, as checked below.
    EXPECT_EQ(data.WordingId, -1);
    EXPECT_EQ(data.Wording, "words");
    EXPECT_EQ(data.ButtonTexts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(data.ButtonSizes, (std::vector<ButtonSize>{ButtonSize::Medium, ButtonSize::Small}));
    const CommonDialogData byId(DialogSize::Small, 10, 11, std::nullopt, {ButtonSize::Small});
    EXPECT_FALSE(byId.Wording.has_value());
    EXPECT_EQ(byId.WordingId, 11);
}

// The built-in template needs no asset catalog; without it nothing is pushed and the
// common dialog's creation fails.
TEST_F(CommonDialogTest, TheBuiltInTemplateIsUsedAndItsAbsenceFailsTheCreation) {
    // The catalog is not running, so a dialog that opens now cannot have come from it.
    ASSERT_FALSE(host::Addressables::IsInitialized());
    auto d = OpenData(Buttons(1), false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TypeName(), "CommonDialog");
    EXPECT_TRUE(d->gameObject().Parent() == root->GameObjectRef());
    DialogManager::Close(nullptr);
    // Twenty frames are 0.3125 s of game time, enough for the closing animation to end.
    Frames(20);
    EXPECT_FALSE(d) << "destroyed after its closing animation";
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error).empty())
        << "the built-in copy is not given back to the catalog";

    host::Resources::RegisterTemplate("Dialog/CommonDialog", [](const host::Ref<host::GameObject>&) {
        return host::Ref<host::GameObject>();
    });
    // Drops the registered templates, so the next creation finds none for the dialog.
    host::Resources::ResetForTests();
    // Both flags are switched on before the attempt, so a header hidden by a failing creation
    // would be noticed.
    MakeHeaderShowing();
    auto failed = DialogManager::CreateCommonDialogOk(10, 11);
    RunUntilDone(failed);
    // The failure does not come out of the call itself; it is stored in the task and has to be
    // rethrown to check its type.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), Pallex::NullReferenceException);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value()) << "the header was not touched";
    // No error had been logged before the failure, as checked above, so this single entry belongs
    // to it.
    EXPECT_THAT(Logged(Pallex::LogLevel::Error), ElementsAre("LoadDialog: cannot find CommonDialog"));
}

}  // namespace
}  // namespace Wamelo::testing
