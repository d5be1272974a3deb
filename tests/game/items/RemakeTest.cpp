/*
 * Drives the accessory remake from the souvenir detail to its outcome, against a local server
 * whose answers a test can queue, hold back or drop. Hold sets the player's copies and tickets,
 * OpenRemake goes through the detail to the remake dialog, and OnClickOK sends the request. The
 * tests then compare the dialogs left open, the client's quantities, the server's request log and
 * the holds on the icons. Most steps take several frames, so a check follows a wait for the state
 * it depends on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/items/RemakeDialog.h"
#include "game/items/SouvenirContentDialog.h"
#include "game/items/SuccessRemakeDialog.h"
#include "host/engine/Log.h"
#include "tests/game/items/ItemsFixture.h"

namespace devtest {
namespace {

using Wamelo::RemakeDialog;
using Wamelo::SouvenirContentDialog;
using Wamelo::SuccessRemakeDialog;
using ViewData = Wamelo::ItemContentView::ItemContentViewData;

constexpr int kTicket = 2;
constexpr int kAccessory = 3;
constexpr int kRemakeTicket = 10002;

// The remake over the sample master data: accessory 1 remakes into 2, two copies a time; 4
// has no remake.
class RemakeTest : public ItemsFixture {
protected:
    // The player holds these on the server and in the client's copy.
    void Hold(int accessoryCopies, int tickets, int accessory = 1) {
        // Both lists are set on the server before the reload, which is what brings them into the
        // client's copy.
        server_->Control().SetOwnedItems(player, kAccessory, {{accessory, accessoryCopies}});
        server_->Control().SetOwnedItems(player, kTicket, {{kRemakeTicket, tickets}});
        Reload();
    }
    static ViewData Data(int id, int owned) {
        const auto info = Wamelo::APIHelper::GetItemMasterInfo(id, Category::Accessory);
        return ViewData(id, Category::Accessory, owned, info.Info, info.Name, true);
    }
    template <class T>
    static host::Ref<T> OnTop() {
        // The cast gives null for another kind of dialog, so an empty Ref means that no T is on
        // top, whatever else is.
        return host::Ref<T>(dynamic_cast<T*>(DialogManager::TopDialog().Get()));
    }
    template <class T>
    static host::Ref<T> UntilOnTop() {
        RunFramesUntil([] { return static_cast<bool>(OnTop<T>()); });
        host::Engine::Instance().Run(1);  // the labels' bindings start
        return OnTop<T>();
    }
    // The souvenir detail of accessory `id`, then its remake button: the remake dialog.
    host::Ref<RemakeDialog> OpenRemake(int id, std::function<void()> onAfterRemake = nullptr) {
        auto creating = DialogManager::Create<SouvenirContentDialog>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        auto detail = creating.Result();
        EXPECT_TRUE(detail);
        if (!detail) return {};
        // The callback is handed over before the button is tapped. It travels from the detail
        // through the remake to the success dialog, which runs it on closing.
        detail->Initialize(std::move(onAfterRemake));
        detail->_view->SetView(Data(id, Wamelo::APIHelper::GetItemQuantity(id, Category::Accessory)));
        auto opening = detail->OnTapRemakeButton();
        RunFramesUntil([&] { return opening.IsCompleted(); });
        EXPECT_FALSE(overlay->IsActive());
        host::Engine::Instance().Run(1);
        auto remake = OnTop<RemakeDialog>();
        EXPECT_TRUE(remake);
        // The Ref turns false when the detail is destroyed, which can take some frames after the
        // remake has opened. Counting the dialogs before that could still find two.
        RunFramesUntil([&] { return !detail; });
        EXPECT_FALSE(detail) << "the detail went first";
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        return remake;
    }
    // Counts the logged requests whose path matches exactly.
    int Requests(const std::string& path) const {
        int n = 0;
        for (const auto& r : server_->Control().Requests())
            if (r.Path == path) ++n;
        return n;
    }
    // Gives an unwanted request or dialog thirty frames to turn up. Without them, a check that
    // nothing happened could pass too early.
    static void Settle() {
        for (int i = 0; i < 30; ++i) host::Engine::Instance().Run(1);
    }
};

TEST_F(RemakeTest, TheDialogShowsWhatARemakeTakesAndAllowsItOnlyWhenPossible) {
    struct Case {
        const char* what;
        int id;
        int owned;
        int placed;
        int tickets;
        bool remakable;
        bool possible;
        std::vector<std::string> labels;  // copies free, copies taken, tickets, tickets taken
    };
    // Free copies are the owned ones less the placed ones: 3 - 2 = 1 is short of the 2 a remake
    // takes, while 3 - 1 = 2 is just enough with one ticket. The last case has a ticket but
    // nothing to remake into, so its labels are not compared.
    const Case cases[] = {
        {"a copy in the room leaves one free", 1, 3, 2, 2, true, false, {"× 1", "× 2", "× 2", "× 1"}},
        {"no ticket", 1, 3, 0, 0, true, false, {"× 3", "× 2", "× 0", "× 1"}},
        {"enough of both", 1, 3, 1, 1, true, true, {"× 2", "× 2", "× 1", "× 1"}},
        {"no remake", 4, 1, 0, 1, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.owned, c.tickets, c.id);
        // The list of placed items is static and outlives a case. Left alone, the two copies
        // placed in the first case would count as placed in the second.
        Wamelo::MiniInteriorManager::miniInteriorList.clear();
        for (int i = 0; i < c.placed; ++i) Place({c.id});
        auto remake = OpenRemake(c.id);
        ASSERT_TRUE(remake);
        EXPECT_EQ(remake->IsPossible(), c.possible);
        EXPECT_EQ(remake->_remakeObj->ActiveSelf(), c.remakable);
        EXPECT_EQ(remake->_noRemakeObj->ActiveSelf(), !c.remakable);
        EXPECT_EQ(remake->_okButton->IsInteractable(), c.possible);
        // Three texts tell the cases apart: no remake exists, something is short, or the question
        // whether to go on.
        const int text = remake->_text->MessageId();
        if (!c.remakable) {
            EXPECT_EQ(text, 10256);
        } else if (!c.possible) {
            EXPECT_EQ(text, 10255);
        } else {
            EXPECT_EQ(text, RemakeDialog::MsgRemakeQuestion);
        }
        if (c.remakable) {
            EXPECT_EQ(
                (std::vector<std::string>{remake->_remakeItemNum->text(), remake->_remakeItemUseNum->text(),
                                          remake->_ticketNum->text(), remake->_ticketUseNum->text()}),
                c.labels);
            EXPECT_EQ(remake->_placedIconImage->Enabled(), c.placed > 0);
            // The pictures arrive over later frames, so the hold on the result's icon is counted
            // only once both images are on.
            RunFramesUntil(
                [&] { return remake->_afterItemImage->Enabled() && remake->_ticketImage->Enabled(); });
            EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 2)), 1) << "the result's icon";
        }
        const host::Color grey = RemakeDialog::COLOR_FRAME;
        EXPECT_EQ(remake->_okButtonBackColor->color() == grey, !c.possible);
        if (!c.possible) {
            // A tap on a disabled OK asks nothing.
            remake->OnClickOK();
            Settle();
            EXPECT_EQ(Requests("/accessory/reinforce"), 0);
            EXPECT_TRUE(remake) << "and closes nothing";
        }
        DialogManager::CloseAll();
        // The hold on the icon ends with the dialog, so the count is read after the dialog is
        // really gone.
        RunFramesUntil([&] { return !remake; });
        EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 2)), 0) << "released with the dialog";
    }
}

TEST_F(RemakeTest, ASuccessMergesTheResultShowsItAndRunsTheAfterRemakeOnClose) {
    Hold(2, 1);
    // A quantity below zero counts as none further down: with -1 the expected new quantity is 1,
    // with 2 it is 3.
    const int results = Wamelo::APIHelper::GetItemQuantity(2, Category::Accessory);
    int afterRemakes = 0;
    auto remake = OpenRemake(1, [&afterRemakes] { ++afterRemakes; });
    ASSERT_TRUE(remake && remake->IsPossible());
    remake->OnClickOK();
    auto success = UntilOnTop<SuccessRemakeDialog>();
    ASSERT_TRUE(success);
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the remake dialog went before the server was asked";
    // The server's change is in the client's copy.
    EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), 0);
    EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(2, Category::Accessory), std::max(results, 0) + 1);
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(kRemakeTicket), 0);
    EXPECT_EQ(server_->Control().ItemQuantity(player, kAccessory, 2), std::max(results, 0) + 1);
    // The success dialog opens before its name and icon are in; Filling tells when both can be
    // checked.
    ASSERT_TRUE(success->Filling().IsValid());
    RunFramesUntil([&] { return success->Filling().IsCompleted(); });
    EXPECT_EQ(success->_itemName->text(),
              Wamelo::APIHelper::GetItemMasterInfo(2, Category::Accessory).Name.value());
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 2)), 1);
    EXPECT_EQ(afterRemakes, 0);
    // The callback runs within the tap itself, before the dialog has gone; a successful remake
    // alone does not run it.
    success->_closeButton->onClick().Invoke();
    EXPECT_EQ(afterRemakes, 1);
    RunFramesUntil([&] { return !success; });
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey("Accessory", 2)), 0);
}

TEST_F(RemakeTest, EachRefusalShowsItsMessageAndChangesNothing) {
    struct Case {
        int result;
        int text;
        bool warned;
    };
    // Results 2 and 3 share one text and 4 has its own. Results 0 and 5 get the general failure
    // text, and only these two also log a warning.
    for (const Case& c : {Case{2, 10255, false}, Case{3, 10255, false}, Case{4, 10214, false},
                          Case{0, 10203, true}, Case{5, 10203, true}}) {
        SCOPED_TRACE(c.result);
        Hold(2, 1);
        // The captured log would otherwise carry over: the case with result 5 would find the
        // warning of result 0 as well and count 2.
        host::Log::ClearCapture();
        server_->Control().QueueResultCode("/accessory/reinforce", c.result);
        int afterRemakes = 0;
        auto remake = OpenRemake(1, [&afterRemakes] { ++afterRemakes; });
        ASSERT_TRUE(remake);
        remake->OnClickOK();
        auto message = UntilOnTop<Wamelo::CommonDialog>();
        ASSERT_TRUE(message);
        EXPECT_EQ(TitleOf(message), 10190);
        EXPECT_EQ(TextOf(message), Wamelo::WameloMasterData::GetMessage(c.text));
        // The overlay may go off some frames after the message shows, so it is waited for.
        RunFramesUntil([&] { return !overlay->IsActive(); });
        EXPECT_FALSE(overlay->IsActive());
        EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), 2);
        const auto warnings = host::Log::Capture(host::LogLevel::Warning);
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Remake failed."), c.warned ? 1 : 0);
        message->OnClickOK();
        RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; });
        EXPECT_EQ(afterRemakes, 0);
        // Whatever closing the message still sets off finishes here and does not run into the next
        // case.
        Settle();
    }
}

TEST_F(RemakeTest, WithoutAnAnswerNothingIsMergedAndNothingShows) {
    Hold(2, 1);
    server_->Control().DropNextConnection("/accessory/reinforce");
    auto remake = OpenRemake(1);
    ASSERT_TRUE(remake);
    remake->OnClickOK();
    // No dialog comes after a dropped connection, so the logged error is the sign that the request
    // has ended. Without this wait the checks below could pass while it is still open.
    RunFramesUntil([&] {
        for (const auto& entry : recorder->Entries())
            if (entry.level == Pallex::LogLevel::Error &&
                entry.message.find("gave no answer") != std::string::npos)
                return true;
        return false;
    });
    Settle();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), 2);
}

TEST_F(RemakeTest, TheAnsweredChangeIsMergedAfterTheScreensBehindHaveGone) {
    Hold(2, 1);
    // The server keeps its answer until ReleaseHeld, which leaves time to close the screens in
    // between.
    server_->Control().HoldAnswers("/accessory/reinforce");
    int afterRemakes = 0;
    auto remake = OpenRemake(1, [&afterRemakes] { ++afterRemakes; });
    ASSERT_TRUE(remake);
    remake->OnClickOK();
    // A held answer proves that the request has reached the server; closing earlier would test a
    // remake that was never sent.
    RunFramesUntil([&] { return server_->Control().HeldCount() == 1; });
    // The inventory and everything over it go while the server works.
    DialogManager::CloseAll();
    RunFramesUntil([&] { return !remake; });
    server_->Control().ReleaseHeld();
    // The remake dialog is already destroyed here, so merging the answer, opening the success
    // dialog and keeping the callback cannot depend on that dialog being alive.
    auto success = UntilOnTop<SuccessRemakeDialog>();
    ASSERT_TRUE(success);
    EXPECT_EQ(Wamelo::APIHelper::GetItemQuantity(1, Category::Accessory), 0);
    EXPECT_EQ(server_->Control().ItemQuantity(player, kAccessory, 1), 0);
    success->OnClickCloseButton();
    EXPECT_EQ(afterRemakes, 1);
    RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; });
    Settle();
}

}  // namespace
}  // namespace devtest
