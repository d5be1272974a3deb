// The home TV's ad channels against the local server: the channel buttons' looks from the home
// status, the tap, the footer icon, the watch confirmation and the watch by ad and by ticket
// with every answer of the server.
#include <gmock/gmock.h>

#include "devserver/sample/SampleMasterData.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/BGTVManager.h"
#include "game/items/CommercialButton.h"
#include "game/items/CommercialManager.h"
#include "game/items/ConfirmCMWatchDialog.h"
#include "game/items/RewardDialog.h"
#include "game/items/TVCommercialManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/data/APIHelper.h"
#include "host/audio/AudioSource.h"
#include "tests/devserver/RewardsFixture.h"

namespace devtest {
namespace {

using ::testing::ElementsAre;
using Wamelo::BGTVManager;
using Wamelo::CommercialButton;
using Wamelo::CommercialManager;
using Wamelo::ConfirmCMWatchDialog;
using Wamelo::RewardDialog;
using Wamelo::TVCommercialManager;

constexpr int kSkipTicket = 10001;

// Channel buttons, the confirmation and the dialogs are built as real components and run frame by
// frame against the local server. The path is the same throughout: Control changes the server's
// state, Refresh brings it into APIServer::UserAd, Channel builds a button from it, Confirm taps
// the button and waits for the dialog, and WatchEnds waits for the watch. Much of the state is
// static, such as the commercial managers, the click guard and the badge count, so it is reset
// around each test. A change made through Control without a Refresh stays unseen by the buttons.
class TVChannelsTest : public RewardsFixture {
protected:
    // The order matters: the master data is in place before the dictionaries are built from it,
    // the commercial managers are reset before they are initialised, and the first home status
    // comes last.
    void SetUp() override {
        RewardsFixture::SetUp();
        // The texts the checks name: 10092 and 10247 are the title and body of a refused ticket,
        // 10127 is the failure that takes the result code, and 10128 is the title of the reward
        // dialog.
        UseTexts({10092, 10127, 10128, 10247});
        Wamelo::WameloMasterData::Init(
            std::make_shared<Wamelo::OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        Wamelo::APIHelper::IniDictionaries();
        CommercialManager::ResetForTests();
        TVCommercialManager::ResetForTests();
        TVCommercialManager::Initialized();
        Wamelo::TutorialManager::SetIsEndTutorial(true);
        // The click guard is shared by all scenes. Left true by an earlier test, it would make
        // each tap here do nothing.
        Wamelo::BaseScene::_isOnClick = false;
        canvas = host::GameObject::Create("TV");
        canvas->AddComponent<host::RectTransform>()->SetSizeDelta({1080, 1920});
        Sound();
        Refresh();
    }
    // The statics outlive the fixture, so they are reset here as well as in SetUp, before the base
    // fixture takes down what it set up.
    void TearDown() override {
        canvas.Reset();
        CommercialManager::ResetForTests();
        TVCommercialManager::ResetForTests();
        Wamelo::BaseScene::_isOnClick = false;
        RewardsFixture::TearDown();
    }

    // A sound manager whose cues are logged.
    void Sound() {
        // One left by an earlier test (or made by a cue with none there) would stay the one.
        while (auto old = host::GameObject::FindObjectOfType<Wamelo::SoundManager>())
            host::DestroyImmediate(old->GameObjectRef());
        sound = host::GameObject::Create("SoundManager");
        auto manager = sound->AddComponent<Wamelo::SoundManager>();
        manager->audioSourceSE = sound->AddComponent<host::AudioSource>();
        manager->audioSourceBGM = sound->AddComponent<host::AudioSource>();
        // The names given to the clips are what the audio log reports, so the tests compare with
        // "select" and "ok".
        manager->_mainBgm = std::make_shared<host::AudioClip>("main", 30.0f);
        manager->_select = std::make_shared<host::AudioClip>("select", 1.0f);
        manager->_okButtonSe = std::make_shared<host::AudioClip>("ok", 1.0f);
        auto init = manager->Initialize();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        // Cleared after the initialisation, so that the log holds the cues of the test alone.
        host::AudioLog::Clear();
    }

    // The home status again, as the home and the reward dialog ask for it.
    void Refresh() {
        auto asking = APIServer::HomeStatus();
        ASSERT_TRUE(RunFramesUntil([&] { return asking.IsCompleted(); }));
        ASSERT_TRUE(asking.IsCompletedSuccessfully());
        ASSERT_TRUE(APIServer::UserAd);
    }

    // Ad-skip tickets given through a gift, merged as the present box merges them.
    void GiveTickets(int count) {
        server_->Control().AddGift(player, {1, 77, "Skip", "Skip", 2, kSkipTicket, count, Now() + 3600});
        auto accepting = APIServer::GiftAccept(1, 77);
        ASSERT_TRUE(RunFramesUntil([&] { return accepting.IsCompleted(); }));
        ASSERT_EQ(accepting.Result(), 1);
        Wamelo::APIItemManager::UpdateUserData();
    }

    static std::int64_t Now() { return host::Clock::UnixTimeSeconds(); }

    // Two frames let the button start and draw its first state. Viewing may be empty, for there is
    // not a reward icon to load in every state, so it is checked before it is waited for.
    host::Ref<CommercialButton> Channel(int channel) {
        auto button = CommercialButton::AddChannel(canvas, host::Rect(0, 0, 400, 370), channel);
        host::Engine::Instance().Run(2);
        // Its reward icon in, so that no load outlives the test.
        if (button->Viewing()) {
            EXPECT_TRUE(RunFramesUntil([&] { return button->Viewing()->IsCompleted(); }));
        }
        return button;
    }

    // The watch confirmation of the channel, opened by its tap and filled.
    host::Ref<ConfirmCMWatchDialog> Confirm(int channel) {
        const auto button = Channel(channel);
        button->OnClickCMButton();
        EXPECT_TRUE(button->Tapping());
        if (!button->Tapping()) return {};
        EXPECT_TRUE(RunFramesUntil([&] { return button->Tapping()->IsCompleted(); }));
        const auto confirmation = OnStack<ConfirmCMWatchDialog>();
        EXPECT_TRUE(confirmation);
        if (!confirmation) return {};
        const auto manager = confirmation->gameObject().GetComponent<CommercialManager>();
        // The dialog fills in two parts, the reward by the manager and the ticket's icon by the
        // dialog itself. Both must be done before its fields can be compared.
        EXPECT_TRUE(RunFramesUntil([&] {
            return manager->Filling() && manager->Filling()->IsCompleted() && confirmation->TicketLoading() &&
                   confirmation->TicketLoading()->IsCompleted();
        }));
        return confirmation;
    }

    // Waits for the watch to end, then for the dialog it opened to show.
    void WatchEnds() {
        ASSERT_TRUE(RunFramesUntil(
            [] { return CommercialManager::Watching() && CommercialManager::Watching()->IsCompleted(); }));
        host::Engine::Instance().Run(3);
    }

    // Counts whole-line matches from entry `from` on. Callers pass the number of entries they
    // started with, which leaves out the lines of earlier cases.
    int ErrorLines(const std::string& line, std::size_t from) {
        int count = 0;
        const auto entries = recorder->Entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].level == Pallex::LogLevel::Error && entries[i].message == line) ++count;
        return count;
    }

    // Sets the clock so that, one frame on, `seconds` and a little are left until `moment`.
    static void LeaveUntil(std::int64_t moment, std::int64_t seconds) {
        host::Clock::SetUnixTimeMilliseconds((moment - seconds) * 1000 - 500);
        host::Engine::Instance().Run(1);
    }
    // What a countdown to that moment reads now.
    static std::string Left(std::int64_t moment) {
        return CommercialButton::RemainingText(
            std::chrono::seconds(moment) - std::chrono::milliseconds(host::Clock::UnixTimeMilliseconds()));
    }

    host::Ref<host::GameObject> canvas;
    host::Ref<host::GameObject> sound;
};

TEST_F(TVChannelsTest, AChannelIsOpenOrLockedByItsUnlockTimeAndCountsDownWithoutDays) {
    auto& control = server_->Control();
    const std::int64_t unlock = Now() + 90 * 60;
    control.SetChannel(player, 1, 1, unlock);
    control.SetChannel(player, 2, 2, Now() - 60);
    // Both buttons below read the unlock times that this status brings, so it has to come after
    // the two settings and before the buttons.
    Refresh();
    const auto locked = Channel(1);
    const auto open = Channel(2);
    ASSERT_TRUE(open->Viewing());
    LeaveUntil(unlock, 90 * 60);

    EXPECT_FALSE(locked->_button->IsInteractable());
    // Banner 1 of a language is the locked look and banner 0 the open one.
    EXPECT_EQ(locked->_banner->sprite(), locked->_bannerSpritesJA[1]);
    EXPECT_FALSE(locked->_rewardItem->gameObject().ActiveSelf());
    EXPECT_EQ(locked->_time->text(), "01:30:00");

    EXPECT_TRUE(open->_button->IsInteractable());
    EXPECT_EQ(open->_banner->sprite(), open->_bannerSpritesJA[0]);
    EXPECT_TRUE(open->_rewardItem->gameObject().ActiveSelf());
    EXPECT_TRUE(open->_rewardItem->sprite()) << "the coin commercial's icon";
    // An open channel counts down to the next change of channels, a locked one to its own unlock
    // time.
    EXPECT_EQ(open->_time->text(), Left(APIServer::UserAd->ChannelUpdateTime()));

    // The locked channel opens once its time has come, with no request.
    server_->Control().ClearRequests();
    // Half a second past the unlock time, and one frame for the button to notice it.
    LeaveUntil(unlock, -1);
    EXPECT_TRUE(locked->_button->IsInteractable());
    EXPECT_EQ(locked->_banner->sprite(), locked->_bannerSpritesJA[0]);
    EXPECT_TRUE(locked->_rewardItem->gameObject().ActiveSelf());
    EXPECT_EQ(locked->_time->text(), Left(APIServer::UserAd->ChannelUpdateTime()));
    // The requests were cleared before the clock moved, so this shows that the button opened from
    // the time it already had.
    EXPECT_EQ(RequestsOf("/home/status"), 0);
}

TEST_F(TVChannelsTest, TheCountdownShowsHoursMinutesAndSecondsOfTheDayOnly) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // Whole days are dropped, so 25 hours read as 01:00:00, and a time already past reads as zero
    // instead of going negative.
    for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{5400, "01:30:00"},
                         Case{86399, "23:59:59"}, Case{25 * 3600, "01:00:00"}, Case{-30, "00:00:00"}}) {
        EXPECT_EQ(CommercialButton::RemainingText(std::chrono::seconds(c.seconds)), c.shown) << c.seconds;
    }
    // 5399.5 seconds are half a second short of 01:30:00 and are cut down to 01:29:59.
    EXPECT_EQ(CommercialButton::RemainingText(std::chrono::milliseconds(5399500)), "01:29:59")
        << "no rounding up";

    const std::int64_t unlock = Now() + 25 * 3600;
    server_->Control().SetChannel(player, 1, 1, unlock);
    Refresh();
    const auto button = Channel(1);
    // The same 25 hours once more, this time through the unlock time and the label of a real
    // button.
    LeaveUntil(unlock, 25 * 3600);
    EXPECT_EQ(button->_time->text(), "01:00:00");
}

TEST_F(TVChannelsTest, TheBannersAreThoseOfTheUILanguageAndAnUnknownChannelIsLeftAlone) {
    server_->Control().SetChannel(player, 1, 1, Now() + 600);
    Refresh();
    struct Case {
        Locale language;
        // A pointer to the member that holds the banners of the language, so one loop can check
        // three fields.
        std::vector<host::SpritePtr> CommercialButton::*banners;
    };
    // The channel is locked for another ten minutes, so each language must show its banner 1. The
    // button is built after the language is set.
    for (const Case c : {Case{Locale::JA, &CommercialButton::_bannerSpritesJA},
                         Case{Locale::EN, &CommercialButton::_bannerSpritesEN},
                         Case{Locale::TW, &CommercialButton::_bannerSpritesTW}}) {
        UseLanguage(c.language);
        const auto button = Channel(1);
        EXPECT_EQ(button->_bannerSprites, (*button).*c.banners);
        EXPECT_EQ(button->_banner->sprite(), ((*button).*c.banners)[1]);
    }

    // Neither of the two known channels: the button can still be pressed and its time stays empty.
    const auto other = Channel(3);
    const host::SpritePtr authored = other->_banner->sprite();
    EXPECT_TRUE(other->_button->IsInteractable());
    EXPECT_EQ(other->_time->text(), "");
    EXPECT_EQ(other->_banner->sprite(), authored);
}

TEST_F(TVChannelsTest, ATapOpensTheConfirmationOnlyOnAnOpenChannelAndOnlyOutsideAnotherAction) {
    server_->Control().SetChannel(player, 1, 1, Now() + 600);
    server_->Control().SetChannel(player, 2, 2, Now() - 1);
    Refresh();
    const auto locked = Channel(1);
    // Calls the handler itself, although the button can't be pressed while locked. The tap still
    // gives its sound but opens nothing.
    locked->OnClickCMButton();
    host::Engine::Instance().Run(5);
    EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("select"));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(Wamelo::BaseScene::_isOnClick) << "the guard is given back";

    const auto open = Channel(2);
    // Stands for another action in progress. The tap must then do nothing at all, so no task is
    // made and the count of sounds stays at one.
    Wamelo::BaseScene::_isOnClick = true;
    open->OnClickCMButton();
    host::Engine::Instance().Run(5);
    EXPECT_FALSE(open->Tapping()) << "another action runs";
    EXPECT_EQ(host::AudioLog::PlayedClips().size(), 1u);
    Wamelo::BaseScene::_isOnClick = false;

    open->OnClickCMButton();
    // The guard is taken by the tap itself, before any frame runs, and is given back once the
    // dialog has opened.
    EXPECT_TRUE(Wamelo::BaseScene::_isOnClick);
    ASSERT_TRUE(RunFramesUntil([&] { return open->Tapping()->IsCompleted(); }));
    EXPECT_FALSE(Wamelo::BaseScene::_isOnClick);
    EXPECT_TRUE(OnStack<ConfirmCMWatchDialog>());
    // The number of the tapped channel is left in the manager's static.
    EXPECT_EQ(CommercialManager::ChannelNum, 2);
}

TEST_F(TVChannelsTest, TheFooterIconAnimatesExactlyWhileAChannelIsOpen) {
    server_->Control().SetChannel(player, 1, 1, Now() + 600);
    server_->Control().SetChannel(player, 2, 2, Now() + 600);
    Refresh();
    // Takes away the ad state that Refresh has just brought, so the icon has to ask for it itself.
    APIServer::UserAd = nullptr;
    server_->Control().ClearRequests();
    auto object = host::CreateAt(canvas, "CMButton", host::Rect(940, 40, 120, 160));
    const auto icon = CommercialButton::AddFooterIcon(object);
    // The animator and both images are switched together. With on and off as separate checks, a
    // state where just some of them are enabled passes neither.
    const auto on = [&] {
        return icon->_animator->Enabled() && icon->_footerImg->Enabled() && icon->_footerIconImage->Enabled();
    };
    const auto off = [&] {
        return !icon->_animator->Enabled() && !icon->_footerImg->Enabled() &&
               !icon->_footerIconImage->Enabled();
    };
    host::Engine::Instance().Run(1);
    ASSERT_TRUE(icon->Lighting());
    ASSERT_TRUE(RunFramesUntil([&] { return icon->Lighting()->IsCompleted(); }));
    EXPECT_EQ(RequestsOf("/home/status"), 1) << "the ad state is asked for once it is missing";
    EXPECT_TRUE(off()) << "both channels locked";

    // Enabled again once a channel has opened: it animates, without asking the server.
    server_->Control().SetChannel(player, 2, 2, Now() - 1);
    Refresh();
    server_->Control().ClearRequests();
    // Switching the object off and on runs its enable step at once, and the next check follows
    // without a frame in between.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(on());
    // Long enough for the lamp to go on, off and on again, which shows that the animation really
    // runs and calls its events.
    icon->_animator->AdvanceBy(1.2f);
    EXPECT_THAT(icon->_animator->EventLog(), ElementsAre("LampOn()", "LampOff()", "LampOn()"));
    EXPECT_EQ(RequestsOf("/home/status"), 0);

    // Before the tutorial is over the icon stays still.
    Wamelo::TutorialManager::SetIsEndTutorial(false);
    auto early = CommercialButton::AddFooterIcon(host::CreateAt(canvas, "Early", host::Rect(0, 0, 120, 160)));
    host::Engine::Instance().Run(2);
    EXPECT_FALSE(early->_animator->Enabled());
    EXPECT_EQ(RequestsOf("/home/status"), 0);
}

TEST_F(TVChannelsTest, TheConfirmationShowsTheRewardAndTheTicketsAndWithoutATicketTheSkipIsGreyAndInert) {
    // The account starts without skip tickets, which gives the count of zero and the grey button.
    const auto confirmation = Confirm(1);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->_ticketCount->text(), "\u00D70");
    EXPECT_FALSE(confirmation->_button->IsInteractable());
    EXPECT_FALSE(confirmation->_button->Enabled());
    EXPECT_EQ(confirmation->_skipButton->_image->color(), host::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Channel 1 shows the sample's ticket commercial.
    EXPECT_TRUE(confirmation->_reward->sprite());
    EXPECT_TRUE(confirmation->_rewardCreater->_isSetData);
    EXPECT_EQ(confirmation->_rewardCreater->_category, Wamelo::APIHelper::ItemCategory::Ticket);
    EXPECT_TRUE(confirmation->_ticket->_isSetData);
    EXPECT_EQ(confirmation->_ticket->_category, Wamelo::APIHelper::ItemCategory::Ticket);
    EXPECT_TRUE(confirmation->_ticket->_item) << "the ticket's own icon";
    // The first confirmation must be off the stack before the next is opened, or the search for
    // the dialog could find the old one. The frames let it finish closing.
    DialogManager::CloseAll();
    host::Engine::Instance().Run(20);

    GiveTickets(3);
    // Channel 2 pays coins, so the reward and the ticket have different icons here. On channel 1
    // both are tickets, and a mix-up of the two would not show.
    const auto coins = Confirm(2);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->_ticketCount->text(), "\u00D73");
    EXPECT_TRUE(coins->_button->IsInteractable());
    EXPECT_TRUE(coins->_button->Enabled());
    EXPECT_EQ(coins->_rewardCreater->_category, Wamelo::APIHelper::ItemCategory::TravelCoin);
    EXPECT_NE(coins->_ticket->_item, coins->_reward->sprite()) << "the ticket shows its own icon";
}

enum class Way { Ad, Ticket };
// Refused and Other are sent to the server as result codes, which is why the enum is unscoped and
// carries these numbers. NoAnswer is no code of the server; it marks a dropped connection.
enum Answer { Granted = 1, Refused = 2, NoViews = 3, Other = 4, NoAnswer = -1 };

// Goes through two ways and five answers, ten cases in all. Each checks the same points: one
// request, one view counted, which dialogs are left, the tickets spent and the lines logged.
TEST_F(TVChannelsTest, AWatchCountsTheViewFirstThenShowsTheRewardOrTheFailureOfItsWay) {
    struct Case {
        const char* name;
        Way way;
        Answer answer;
        bool reward;             // the reward dialog 10128 opens
        int title;               // of the failure message, 0 for none; -1 the template's own
        const char* text;        // of the failure message
        const char* errorLine;   // logged once, when not empty
        bool confirmationStays;  // no answer: nothing was granted
    };
    // The error lines are compared whole, and their endings differ by way and answer:
    // UserSkipTicketFalse for the ad, UserSkipTicket for a refused ticket and UserSkipTicketTrue
    // for a ticket with no views left.
    const Case cases[] = {
        {"ad, granted", Way::Ad, Granted, true, 0, "", "", false},
        {"ad, refused", Way::Ad, Refused, false, -1, "m10127(2)",
         "FAILED CommercialWatch Result code:2 UserSkipTicketFalse", false},
        {"ad, no views", Way::Ad, NoViews, false, -1, "m10127(3)",
         "FAILED CommercialWatch Result code:3 UserSkipTicketFalse", false},
        {"ad, other", Way::Ad, Other, false, 0, "", "", false},
        {"ad, no answer", Way::Ad, NoAnswer, false, 0, "", "", true},
        {"ticket, granted", Way::Ticket, Granted, true, 0, "", "", false},
        {"ticket, refused", Way::Ticket, Refused, false, 10092, "m10247",
         "FAILED CommercialWatch Result code:2 UserSkipTicket", false},
        {"ticket, no views", Way::Ticket, NoViews, false, -1, "m10127(3)",
         "FAILED CommercialWatch Result code:3 UserSkipTicketTrue", false},
        {"ticket, other", Way::Ticket, Other, false, 0, "", "", false},
        {"ticket, no answer", Way::Ticket, NoAnswer, false, 0, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on an account of its own, with two tickets and a fresh badge.
        Wamelo::APIItemManager::ResetForTests();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->ResultCode() == 1);
        // GiveTickets and the settings of the channels go by this member, so it must name the new
        // account before they are used.
        player = login->PlayerId().value_or("");
        // The login's data has to be set before the item manager is initialised, and both before
        // the gift is merged into it.
        APIServer::SetUserDataSet(login->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        GiveTickets(2);
        Refresh();
        CommercialManager::ResetForTests();
        TVCommercialManager::ResetForTests();
        TVCommercialManager::Initialized();
        // Taken after the reset and the new status, so the change seen later is that of the watch
        // alone.
        const int badge = BGTVManager::newsCount;
        const int views = TVCommercialManager::CommercialViewCount();
        // The recorder keeps the lines of all cases; the search for this one starts here.
        const std::size_t mark = recorder->Entries().size();

        // Channel 2 pays coins, so the tickets tell what was spent.
        const auto confirmation = Confirm(2);
        ASSERT_TRUE(confirmation);
        server_->Control().ClearRequests();
        // Refused and Other are queued as ready codes. NoViews sets the account's remaining views
        // to 0, so the code 3 comes from the server's own rule. NoAnswer drops the connection
        // before the rule runs, so nothing is granted and no ticket is taken.
        switch (c.answer) {
            case Refused:
            case Other:
                server_->Control().QueueResultCode("/commercial/watch", c.answer);
                break;
            case NoViews:
                server_->Control().SetCommercialCount(player, 0);
                break;
            case NoAnswer:
                server_->Control().DropNextConnectionBeforeRule("/commercial/watch");
                break;
            case Granted:
                break;
        }
        if (c.way == Way::Ticket) {
            confirmation->OnClickSkipButton();
        } else {
            // The ad's way covers the screen while the ad loads, and the request follows once the
            // ad has been settled. The ticket's way starts no ad.
            confirmation->OnCmButton();
            EXPECT_TRUE(overlay->IsActive()) << "the overlay covers the ad's load";
            SettleAds();
        }
        WatchEnds();

        // One request in each case, even when the connection is dropped: the watch isn't sent
        // again by itself.
        EXPECT_EQ(RequestsOf("/commercial/watch"), 1);
        EXPECT_EQ(BGTVManager::newsCount, badge - 1) << "the view is counted whatever the answer";
        EXPECT_EQ(TVCommercialManager::CommercialViewCount(), views + 1);
        EXPECT_FALSE(overlay->IsActive());
        // The confirmation closes on any answer, a refusal included, and stays open when none
        // came.
        EXPECT_EQ(static_cast<bool>(OnStack<ConfirmCMWatchDialog>()), c.confirmationStays);
        const auto reward = OnStack<RewardDialog>();
        EXPECT_EQ(static_cast<bool>(reward), c.reward);
        // Of the two tickets one is spent in a single case, the granted watch by ticket; a refusal
        // must leave both.
        const bool ticketSpent = c.way == Way::Ticket && c.answer == Granted;
        EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(kSkipTicket), ticketSpent ? 1 : 2);
        if (reward) {
            ASSERT_TRUE(RunFramesUntil([&] { return reward->Filling().IsCompleted(); }));
            EXPECT_EQ(reward->_title->MessageId(), 10128);
            ASSERT_TRUE(APIServer::RewardItems && !APIServer::RewardItems->empty());
            EXPECT_EQ(reward->_count->text(),
                      "\u00D7" + std::to_string(APIServer::RewardItems->front()->ItemQuantity()));
            // The unlock time lies ahead again although this test asked for no new status after
            // the watch.
            EXPECT_GT(APIServer::UserAd->Channel2UnlockTime(), Now()) << "the refresh brings the lock";
        }
        const auto message = Top();
        // Title 0 means that no message may be open, while -1 still expects one, with the title
        // left as the template has it.
        if (c.title != 0) {
            ASSERT_TRUE(message);
            EXPECT_EQ(TextOf(message), c.text);
            EXPECT_EQ(TitleOf(message), c.title) << "-1: the template's own title";
        } else {
            EXPECT_FALSE(message);
        }
        if (*c.errorLine) {
            EXPECT_EQ(ErrorLines(c.errorLine, mark), 1);
        }
        if (c.answer == Other) {
            // An unexpected code opens no message. The ad's way leaves one debug line about it and
            // the ticket's way none, hence 1 or 0.
            EXPECT_EQ(c.way == Way::Ad ? 1 : 0, [&] {
                int count = 0;
                const auto entries = recorder->Entries();
                for (std::size_t i = mark; i < entries.size(); ++i)
                    if (entries[i].level == Pallex::LogLevel::Debug &&
                        entries[i].message == "CommercialWatch Result code:4")
                        ++count;
                return count;
            }()) << "only the ad's way says so";
        }

        // Clears the dialogs and lets them finish closing, so the next case starts with an empty
        // stack.
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

TEST_F(TVChannelsTest, TheViewIsCountedBeforeTheRequestAndASecondTapWhileItRunsSendsNothing) {
    GiveTickets(2);
    const auto confirmation = Confirm(2);
    ASSERT_TRUE(confirmation);
    const int badge = BGTVManager::newsCount;
    server_->Control().ClearRequests();
    // The server holds its answer back, which keeps the watch running while the badge is checked
    // and the buttons are tapped again.
    server_->Control().HoldAnswers("/commercial/watch");
    host::AudioLog::Clear();
    confirmation->OnClickSkipButton();
    EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("ok"));
    // One held answer proves that the request has reached the server, so the count below is read
    // in the middle of the watch.
    ASSERT_TRUE(RunFramesUntil([&] { return server_->Control().HeldCount() == 1; }));
    EXPECT_EQ(BGTVManager::newsCount, badge - 1) << "counted while the server is still asked";
    // Both buttons are tried, since either way could start a second watch.
    confirmation->OnClickSkipButton();
    confirmation->OnCmButton();
    host::Engine::Instance().Run(3);
    EXPECT_FALSE(overlay->IsActive()) << "no ad is started either";
    server_->Control().ReleaseHeld();
    WatchEnds();
    // Checked after the answer is released and the watch is over, when a request put off by the
    // extra taps would have arrived as well. The badge has gone down by one and the tickets from 2
    // to 1.
    EXPECT_EQ(RequestsOf("/commercial/watch"), 1);
    EXPECT_EQ(BGTVManager::newsCount, badge - 1);
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(kSkipTicket), 1);
    EXPECT_TRUE(OnStack<RewardDialog>());
    // The reward dialog is alone on the stack: the confirmation has closed and the extra taps have
    // opened nothing.
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

}  // namespace
}  // namespace devtest
