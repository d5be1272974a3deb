// The login bonus against the local server: the receive at open, the reveal, and the four ways
// of handing the bonus out with every answer of the doubling receive.
#include "game/items/ConfirmLoginBounusWatchDialog.h"
#include "game/items/LoginBonusDialog.h"
#include "game/items/RewardDialog.h"
#include "game/session/data/APIHelper.h"
#include "tests/devserver/RewardsFixture.h"

namespace devtest {
namespace {

using Wamelo::ConfirmLoginBounusWatchDialog;
using Wamelo::LoginBonusDialog;
using Wamelo::RewardDialog;

// Plays the login bonus from the dialog's creation to the hand-out against the local server. Due
// sets the bonus, Open creates the dialog and waits on its first receive, Reveal runs the
// animation to its end, Offer presses Get and waits for the confirmation, and HandOut runs frames
// until the bonus is handed out. The order matters, since Get does nothing before the reveal has
// ended. The hand-out task and the home pop-up callback are static on LoginBonusDialog and outlive
// a single dialog, so the fixture calls ResetForTests both before and after each test.
class LoginBonusDialogTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        LoginBonusDialog::ResetForTests();
        UseTexts({1053, 10091, 10092, 10128});
    }
    void TearDown() override {
        LoginBonusDialog::ResetForTests();
        RewardsFixture::TearDown();
    }

    // Today's bonus: ad-skip tickets, so that the skip button is live once it is received.
    void Due(int itemType = 2, int itemId = 10001, int quantity = 5) {
        // The arguments after the item are its quantity, the rank and the rank's text. With the
        // defaults the player receives five of ticket 10001 at rank 3.
        server_->Control().SetLoginBonusToday(player, {4, itemType, itemId, quantity, 3, "大吉"});
    }

    // Answers an empty ref when the dialog or its receive is missing, so callers assert on the
    // result before using it.
    host::Ref<LoginBonusDialog> Open() {
        host::Ref<LoginBonusDialog> dialog = Created<LoginBonusDialog>("no login bonus dialog");
        if (!dialog) return {};
        EXPECT_TRUE(dialog->Receiving());
        if (!dialog->Receiving()) return {};
        // A dialog on top also ends the wait: a failed receive shows one that has to be answered,
        // and waiting for completion alone could use up the frames.
        EXPECT_TRUE(RunFramesUntil([&] { return Top() || dialog->Receiving()->IsCompleted(); }));
        host::Engine::Instance().Run(1);
        return dialog;
    }
    // Plays the reveal to its end at once.
    static void Reveal(const host::Ref<LoginBonusDialog>& dialog) { dialog->_animator->AdvanceBy(5.0f); }

    // Get, and the offer once it is filled.
    host::Ref<ConfirmLoginBounusWatchDialog> Offer(const host::Ref<LoginBonusDialog>& dialog) {
        dialog->_getButton->onClick().Invoke();
        EXPECT_TRUE(dialog->Offering());
        if (!dialog->Offering()) return {};
        // There are two waits in a row: the offering task completes first and gives the
        // confirmation, whose own filling task then has to complete before its counts and images
        // can be checked.
        EXPECT_TRUE(RunFramesUntil([&] { return dialog->Offering()->IsCompleted(); }));
        const auto confirmation = dialog->Confirmation();
        EXPECT_TRUE(confirmation);
        if (confirmation) {
            EXPECT_TRUE(RunFramesUntil([&] { return confirmation->Filling().IsCompleted(); }));
        }
        return confirmation;
    }

    // Waits for the hand-out, answering a failure dialog on the way; answers its text.
    std::string HandOut() {
        std::string failure;
        // The condition does work as well as testing: each time it runs it presses OK on a failure
        // dialog, without which the hand-out could stay pending. If several appear, the text of
        // the last one is kept.
        RunFramesUntil([&] {
            if (auto top = Top()) {
                failure = TextOf(top);
                top->OnClickOK();
            }
            // Handing is empty until a hand-out has begun, so it is tested before its completion
            // is asked for.
            return LoginBonusDialog::Handing() && LoginBonusDialog::Handing()->IsCompleted();
        });
        // The result of the wait above is not looked at, so running out of frames is reported
        // here.
        EXPECT_TRUE(LoginBonusDialog::Handing() && LoginBonusDialog::Handing()->IsCompleted());
        host::Engine::Instance().Run(2);
        return failure;
    }

    // Error lines starting with the prefix, among the log entries from `from` on.
    int ErrorLines(const std::string& prefix, std::size_t from = 0) {
        // The prefix must match at the very start of the message. A short prefix also counts
        // longer names: "NoLoginBonus" matches a line that starts with "NoLoginBonus2".
        const auto entries = recorder->Entries();
        int count = 0;
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].level == Pallex::LogLevel::Error && entries[i].message.rfind(prefix, 0) == 0) ++count;
        return count;
    }
};

TEST_F(LoginBonusDialogTest, TheRevealShowsTheRankAndPlaysTheClipOfTheUILanguageAndGetWaitsForItsEnd) {
    struct Case {
        Locale language;
        const char* clip;
    };
    for (const Case c : {Case{Locale::JA, "LoginBonusReveal_JP"}, Case{Locale::EN, "LoginBonusReveal_EN"},
                         Case{Locale::TW, "LoginBonusReveal_TW"}}) {
        SCOPED_TRACE(c.clip);
        UseLanguage(c.language);
        UseTexts({1053, 10091, 10092, 10128});
        Due();
        // Read anew in each pass, before Open, because the receive at open merges five tickets and
        // the earlier passes have already added theirs.
        const int held = Wamelo::APIHelper::GetTicketQuantity(10001);
        const auto dialog = Open();
        ASSERT_TRUE(dialog);
        // The message id is the rank added to RankMessageBase, so rank 3 from Due gives 1053.
        EXPECT_EQ(dialog->_rank->MessageId(), 1053);
        EXPECT_EQ(dialog->_word->text(), "大吉");
        EXPECT_EQ(dialog->_itemCount->text(), "\u00D75");
        EXPECT_TRUE(dialog->_rewardItem->sprite());
        EXPECT_TRUE(dialog->_itemContentDialogCreater->_isSetData);
        EXPECT_EQ(dialog->_itemContentDialogCreater->_category, Wamelo::APIHelper::ItemCategory::Ticket);
        EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), held + 5) << "merged at open";
        ASSERT_TRUE(dialog->_animator->Enabled());
        ASSERT_TRUE(dialog->_animator->runtimeAnimatorController());
        EXPECT_EQ(dialog->_animator->runtimeAnimatorController()->name, c.clip);

        // During the reveal Get does nothing.
        dialog->_getButton->onClick().Invoke();
        EXPECT_FALSE(dialog->Offering());
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);

        Reveal(dialog);
        EXPECT_TRUE(dialog->_isEndAnim);
        // The whole log is compared, so a missing, repeated or reordered event fails, not just a
        // missing end event.
        EXPECT_EQ(dialog->_animator->EventLog(),
                  (std::vector<std::string>{"PlaySEStarEvent()", "PlaySEHoroscopeEvent()", "PlaySERankingEvent()",
                                            "AnimationEndEvent()"}));
        // Empties the stack before the next language, whose pass expects a dialog count of exactly
        // 1.
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

TEST_F(LoginBonusDialogTest, AFailedFirstReceiveTellsThePlayerAndRevealsNothing) {
    server_->Control().SetLoginBonusReceived(player);  // nothing left to receive today
    auto creating = DialogManager::Create<LoginBonusDialog>();
    RunFramesUntil([&] { return creating.IsCompleted(); });
    const host::Ref<LoginBonusDialog> dialog = creating.Result();
    ASSERT_TRUE(dialog);
    // The receive is still pending at this point; it completes only after the failure dialog has
    // been answered with OK below.
    const auto failure = DialogOf(*dialog->Receiving());
    ASSERT_TRUE(failure);
    EXPECT_EQ(TitleOf(failure), 10092);
    EXPECT_EQ(TextOf(failure), "m10091");
    failure->OnClickOK();
    RunFramesUntil([&] { return dialog->Receiving()->IsCompleted(); });
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "NoLoginBonus"));
    EXPECT_FALSE(dialog->_animator->Enabled()) << "nothing revealed";
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(dialog)) << "the dialog stays open";
    // The flag that a bonus is waiting goes down even though this receive granted nothing.
    EXPECT_FALSE(APIServer::EnableLoginBonus);
}

TEST_F(LoginBonusDialogTest, TheOfferShowsBothCountsAndWithoutATicketTheSkipButtonIsGreyAndInert) {
    Due(7, 0, 5);  // miles: no ad-skip ticket is owned
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    Reveal(dialog);
    const auto confirmation = Offer(dialog);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->_counts[0]->text(), "\u00D75");
    // The second count is the doubled amount, 2 x 5 = 10, shown beside the single 5.
    EXPECT_EQ(confirmation->_counts[1]->text(), "\u00D710");
    EXPECT_EQ(confirmation->_ticketCount->text(), "\u00D70");
    EXPECT_TRUE(confirmation->_rewards[0]->sprite());
    EXPECT_EQ(confirmation->_rewards[1]->sprite(), confirmation->_rewards[0]->sprite());
    EXPECT_FALSE(confirmation->_skipButton->IsInteractable());
    // The grey look is made by giving the frame and the text the two colours that the dialog holds
    // for it.
    EXPECT_EQ(confirmation->_imageFrame->color(), confirmation->_colorFrame);
    EXPECT_EQ(confirmation->_FrameText->color(), confirmation->_colorText);

    server_->Control().ClearRequests();
    // Calling the handler directly goes past the disabled button, so this proves that the handler
    // itself refuses: no request is sent and the confirmation stays on top.
    confirmation->OnClickSkipButton();
    host::Engine::Instance().Run(3);
    EXPECT_EQ(RequestsOf("/login_bonus/receive"), 0);
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(confirmation));

    // Without the frame the look change is reported.
    confirmation->_imageFrame = {};
    // Clears earlier warnings, so that the one found below can only come from this call.
    host::Log::ClearCapture();
    confirmation->SetSkipButtonInteractable(false);
    const auto warnings = host::Log::Capture(host::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "_imageFrame is null"), warnings.end());
}

// NoOffer and Decline hand out the single bonus already received at open. Ad and Ticket send a
// second receive for the doubling, so only these two depend on the answer.
enum class Road { NoOffer, Decline, Ad, Ticket };
// Refused and Other are passed to the server's control as result codes, so their numbers matter
// and the enum is left unscoped to convert to int. NoAnswer is never sent; it selects a dropped
// connection.
enum Answer { Granted = 1, Refused = 2, Other = 3, NoAnswer = -1 };

TEST_F(LoginBonusDialogTest, EachRoadHandsOutTheBonusOrReportsItsFailureAndEndsWithTheOverlayOff) {
    struct Case {
        const char* name;
        Road road;
        Answer answer;  // of the doubling receive
        int shown;      // the reward dialog's count, 0 for none
        const char* failure;
        const char* errorLine;
        int tickets;  // owned ad-skip tickets after the road
    };
    // Every road starts with the five tickets merged at open. A granted doubling merges five more,
    // making 10, while all other outcomes leave 5. When the doubling fails, no reward dialog is
    // shown, yet the first five tickets stay owned.
    const Case cases[] = {
        {"no offer", Road::NoOffer, Granted, 5, "", "", 5},
        {"declined", Road::Decline, Granted, 5, "", "", 5},
        {"ad, granted", Road::Ad, Granted, 10, "", "", 10},
        {"ad, refused", Road::Ad, Refused, 0, "m10091", "NoLoginBonus", 5},
        {"ad, other", Road::Ad, Other, 0, "", "", 5},
        {"ad, no answer", Road::Ad, NoAnswer, 0, "", "LoginBonusDialog: the doubling receive gave no answer", 5},
        {"ticket, granted", Road::Ticket, Granted, 10, "", "", 10},
        {"ticket, refused", Road::Ticket, Refused, 0, "m10091", "NoLoginBonus2", 5},
        {"ticket, other", Road::Ticket, Other, 0, "", "", 5},
        {"ticket, no answer", Road::Ticket, NoAnswer, 0, "", "LoginBonusDialog: the doubling receive gave no answer",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on an account of its own.
        player = SignInNewPlayer();
        ASSERT_FALSE(player.empty());
        LoginBonusDialog::ResetForTests();
        // The recorder is not emptied between cases, so the mark keeps error lines of earlier
        // cases out of this one's count.
        const std::size_t mark = recorder->Entries().size();
        // Has to be set before Open, because the answer to the first receive tells the client
        // whether an ad is offered.
        server_->Control().SetLoginBonusAdOffer(c.road != Road::NoOffer);
        Due();

        const auto dialog = Open();
        ASSERT_TRUE(dialog);
        Reveal(dialog);
        // Drops the receive made at open, leaving only the doubling to be counted at the end.
        server_->Control().ClearRequests();
        // The answer is arranged only now, after Open. Arranged earlier, it would be used up by
        // the first receive and the doubling would be answered normally.
        switch (c.answer) {
            case Refused:
            case Other: server_->Control().QueueResultCode("/login_bonus/receive", c.answer); break;
            case NoAnswer: server_->Control().DropNextConnectionBeforeRule("/login_bonus/receive"); break;
            case Granted: break;
        }
        if (c.road == Road::NoOffer) {
            dialog->_getButton->onClick().Invoke();
            EXPECT_FALSE(dialog->Offering()) << "no offer without an ad";
        } else {
            const auto confirmation = Offer(dialog);
            ASSERT_TRUE(confirmation);
            if (c.road == Road::Decline) confirmation->OnClickCloseButton();
            if (c.road == Road::Ticket) {
                ASSERT_TRUE(confirmation->_skipButton->IsInteractable());
                confirmation->OnClickSkipButton();
            }
            if (c.road == Road::Ad) {
                confirmation->OnViewButton();
                // Checked before SettleAds, while the ad is still loading; by the end of the
                // hand-out the overlay must be off again.
                EXPECT_TRUE(overlay->IsActive()) << "the overlay covers the ad's load";
                SettleAds();
            }
        }
        const std::string failure = HandOut();

        EXPECT_EQ(failure, c.failure);
        EXPECT_FALSE(OnStack<LoginBonusDialog>()) << "the bonus dialog is closed";
        EXPECT_FALSE(OnStack<ConfirmLoginBounusWatchDialog>());
        const auto reward = OnStack<RewardDialog>();
        if (c.shown) {
            ASSERT_TRUE(reward);
            EXPECT_EQ(reward->_count->text(), "\u00D7" + std::to_string(c.shown));
            EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        } else {
            EXPECT_FALSE(reward);
            EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        }
        const bool doubling = c.road == Road::Ad || c.road == Road::Ticket;
        // One request is expected even for a refused or unanswered doubling, so a retry would fail
        // here.
        EXPECT_EQ(RequestsOf("/login_bonus/receive"), doubling ? 1 : 0);
        if (*c.errorLine) {
            EXPECT_EQ(ErrorLines(c.errorLine, mark), 1);
        }
        EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), c.tickets) << "each grant merged once";
        EXPECT_FALSE(overlay->IsActive());

        // Closes the reward through its own handler, then clears whatever is left, so that the
        // next case's dialog counts start from zero.
        if (reward) reward->OnClickCloseButton();
        host::Engine::Instance().Run(20);
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

TEST_F(LoginBonusDialogTest, ClosingTheRewardRunsTheHomesPopUpsOnce) {
    int popups = 0;
    // The callback is static but captures a local by reference, so it must not be run once this
    // test has returned.
    LoginBonusDialog::GenerationHomePopup = [&] {
        ++popups;
        DialogManager::Close(nullptr);
    };
    // Without an offer, Get goes straight to the hand-out and no confirmation has to be dealt
    // with.
    server_->Control().SetLoginBonusAdOffer(false);
    Due();
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    Reveal(dialog);
    dialog->_getButton->onClick().Invoke();
    HandOut();
    const auto reward = OnStack<RewardDialog>();
    ASSERT_TRUE(reward);
    reward->OnClickCloseButton();
    host::Engine::Instance().Run(20);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

}  // namespace
}  // namespace devtest
