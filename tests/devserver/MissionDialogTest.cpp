// The missions dialog against the local server: tabs by list position with marks and countdowns
// by type, the goal rows, All-Get and the single receive, and the one close.
#include "game/items/MissionListDialog.h"
#include "game/items/MissionManager.h"
#include "game/items/MissionPanel.h"
#include "game/items/MissionTabToggleView.h"
#include "game/session/data/APIHelper.h"
#include "tests/devserver/RewardsFixture.h"

namespace devtest {
namespace {

using Wamelo::MissionListDialog;
using Wamelo::MissionManager;
using Wamelo::MissionPanel;
namespace M = Wamelo::OpenApi::Model;

// Each test seeds the local server first and calls Open() after, then reads the dialog's own
// fields and the client's user data. Two helpers do the waiting: Shown() for a tab's load and
// Received() for a receive started by a button. Either one must run before the rows or marks are
// compared.
class MissionDialogTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // A row shows the first text once its goal is reached and the second once it is received;
        // the tests compare them as "m10090" and "m10204".
        UseTexts({10090, 10204});
    }

    // Waits twice, for the opening task and then for the first tab's rows. An empty reference
    // means that no dialog was created, so callers assert the result before using it.
    host::Ref<MissionListDialog> Open() {
        host::Ref<MissionListDialog> dialog = Created<MissionListDialog>("no missions dialog");
        if (!dialog) return {};
        EXPECT_TRUE(dialog->Opening());
        EXPECT_TRUE(RunFramesUntil([&] { return dialog->Opening()->IsCompleted(); }));
        Shown(dialog);
        return dialog;
    }
    // Waits for the tab's rows and their fills.
    void Shown(const host::Ref<MissionListDialog>& dialog) {
        auto* loading = dialog->_missionManager->Loading();
        // This ends only Shown(): an ASSERT in a void helper does not stop the test that called
        // it.
        ASSERT_TRUE(loading);
        EXPECT_TRUE(RunFramesUntil([&] { return loading->IsCompleted(); }));
        // A faulted load counts as completed too, so the wait above passes for it. Rethrowing is
        // what gives access to the message of the stored exception.
        if (loading->IsFaulted()) {
            try {
                std::rethrow_exception(loading->Exception());
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the tab did not load: " << e.what();
            }
        }
        // Each row is whole once its picture has come.
        EXPECT_TRUE(RunFramesUntil([&] {
            // Id 0 stands for a row that is not filled yet. A tab without rows passes at once,
            // which the empty event tab needs.
            for (const auto& panel : dialog->_missionManager->_missionPanels)
                if (panel && panel->Viewdata().Id == 0) return false;
            return true;
        }));
        host::Engine::Instance().Run(1);
    }
    // Finds a row by goal id, not by place, and gives an empty reference when the shown tab has no
    // such goal. The test of the tabs uses that to prove that the old rows are gone.
    static host::Ref<MissionPanel> Row(const host::Ref<MissionListDialog>& dialog, int id) {
        for (const auto& panel : dialog->_missionManager->_missionPanels)
            if (panel && panel->Viewdata().Id == id) return panel;
        return {};
    }
    static bool Marked(const host::Ref<Wamelo::MissionTabToggleView>& tab) { return tab->MarkFlag->Value(); }
    // For a receive begun by a click, where the test holds no task of its own. A null Receiving()
    // means that the click started nothing.
    void Received(const host::Ref<MissionListDialog>& dialog) {
        auto* receiving = dialog->_missionManager->Receiving();
        ASSERT_TRUE(receiving);
        EXPECT_TRUE(RunFramesUntil([&] { return receiving->IsCompleted(); }));
        host::Engine::Instance().Run(2);
    }
    // Reads the client's copy of the user data, so it changes when a diff has been applied.
    // Missing data or a missing user row also gives false.
    bool MissionFlag() {
        const auto& data = Wamelo::APIItemManager::UserData();
        return data && data->User() && !data->User()->empty() && data->User()->front()->MissionUpdated();
    }
};

TEST_F(MissionDialogTest, TheMeterNeverShowsFullBelowTheRequirementAndAnyProgressShows) {
    struct Case {
        const char* acquired;
        const char* required;
        float meter;
    };
    // The expected values fit tenths rounded up: 1 of 3 is 0.33 and shows 0.4, 1 of 100 shows 0.1.
    // 19 of 20 would round up to 1.0 but is held at 0.9, since a full meter means reached. A
    // requirement of 0 and a negative count both give an empty meter.
    for (const Case c : {Case{"0", "5", 0.0f}, Case{"1", "3", 0.4f}, Case{"9", "10", 0.9f}, Case{"19", "20", 0.9f},
                         Case{"21", "20", 1.0f}, Case{"3", "0", 0.0f}, Case{"1", "100", 0.1f}, Case{"-2", "5", 0.0f}}) {
        EXPECT_FLOAT_EQ(MissionPanel::MeterValue(c.acquired, c.required), c.meter)
            << c.acquired << " of " << c.required;
    }
}

TEST_F(MissionDialogTest, TheFirstTabShowsItsGoalsAndTheMarksFollowTheReachedGoalsByType) {
    server_->Control().SetMissionCount(player, 3, 1);  // one gift accepted: daily 202 and start 102
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    const auto& manager = dialog->_missionManager;
    EXPECT_TRUE(Marked(dialog->DailyTab()));
    EXPECT_FALSE(Marked(dialog->WeeklyTab()));
    EXPECT_TRUE(Marked(dialog->StartTab()));
    EXPECT_FALSE(Marked(dialog->EventTab()));
    EXPECT_TRUE(manager->_allGetButton->_button->IsInteractable());
    EXPECT_FALSE(manager->_dailyTimer->_timer->text().empty());

    ASSERT_EQ(manager->_missionPanels.size(), 4u) << "the daily goals, the day's login among them";
    const auto reached = Row(dialog, 202);
    ASSERT_TRUE(reached);
    // A reached goal shows a text in place of its numbers; the open goal 201 below still shows "0
    // / 1".
    EXPECT_EQ(reached->_count->text(), "m10090");
    EXPECT_FLOAT_EQ(reached->_meter->value(), 1.0f);
    EXPECT_EQ(reached->_rewardCount->text(), "\u00D71");
    EXPECT_TRUE(reached->_reward->sprite());
    const auto open = Row(dialog, 201);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->_count->text(), "0 / 1");
    EXPECT_FLOAT_EQ(open->_meter->value(), 0.0f);
    EXPECT_TRUE(open->_itemContentDialog->_isSetData) << "a goal not reached opens its reward's detail";

    // The weekly tab (list position 1) replaces the rows.
    dialog->WeeklyTab()->ToggleButton()->SetIsOn(true);
    // Switching the toggle starts another load, so Loading() has to be fetched again after it; the
    // task from Open() is already completed and would let the checks run on the old rows.
    Shown(dialog);
    ASSERT_EQ(manager->_missionPanels.size(), 3u);
    EXPECT_TRUE(Row(dialog, 301));
    EXPECT_FALSE(Row(dialog, 202));
    EXPECT_FALSE(dialog->WeeklyTab()->ToggleButton()->IsInteractable()) << "the selected tab";
    EXPECT_TRUE(dialog->DailyTab()->ToggleButton()->IsInteractable());
}

TEST_F(MissionDialogTest, AllGetReceivesEveryReachedGoalOnceAndTheRowsAndTheBadgeFollow) {
    server_->Control().SetMissionCount(player, 3, 1);
    // Seeded apart from the count, so that the server holds a raised flag for the receive to
    // clear.
    server_->Control().SetMissionUpdated(player, true);
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    // Taken before the receive, because the check below is on the gain of 100 and not on a fixed
    // total.
    const int miles = Wamelo::APIItemManager::GetItemQuantity(Wamelo::APIHelper::ItemCategory::Mile, 0);
    // Drops the requests made while opening; the count below is then that of the click alone.
    server_->Control().ClearRequests();
    dialog->_missionManager->_allGetButton->_button->onClick().Invoke();
    Received(dialog);

    EXPECT_EQ(RequestsOf("/mission/receive"), 1) << "one grant for every reached goal";
    const auto row = Row(dialog, 202);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_count->text(), "m10204");
    EXPECT_TRUE(row->_complete->ActiveSelf());
    EXPECT_FALSE(Row(dialog, 201)->_complete->ActiveSelf());
    EXPECT_FALSE(dialog->_missionManager->_allGetButton->_button->IsInteractable()) << "nothing left to receive";
    EXPECT_FALSE(Marked(dialog->DailyTab()));
    // The start tab was not the one shown, yet its mark goes out too: All-Get covers the reached
    // goals of all the missions.
    EXPECT_FALSE(Marked(dialog->StartTab()));
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 1);
    EXPECT_EQ(Wamelo::APIItemManager::GetItemQuantity(Wamelo::APIHelper::ItemCategory::Mile, 0), miles + 100);
    EXPECT_FALSE(MissionFlag()) << "the badge's flag is cleared by the diff";
    EXPECT_FALSE(overlay->IsActive());

    // Nothing more to receive: the server's 2 is logged and changes nothing.
    auto again = dialog->_missionManager->MissionAllReceive();
    RunFramesUntil([&] { return again.IsCompleted(); });
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "NotRewardItem"));
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 1);
    // The refused receive has to take the overlay down as well, or the screen would stay covered.
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(MissionDialogTest, OneGoalIsReceivedAloneAndTheButtonFollowsWhatIsLeft) {
    server_->Control().SetMissionCount(player, 3, 1);
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    auto single = dialog->_missionManager->MissionReceive(202, Row(dialog, 202));
    RunFramesUntil([&] { return single.IsCompleted(); });
    // The row is looked up again after the receive, so the check holds whether the row was
    // refilled or replaced.
    EXPECT_EQ(Row(dialog, 202)->_count->text(), "m10204");
    // The daily tab is shown, but the button depends on the goals of every mission: 102 on the
    // start tab keeps it usable after 202 is received.
    EXPECT_TRUE(dialog->_missionManager->_allGetButton->_button->IsInteractable()) << "the start goal is left";
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 1);
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(MissionDialogTest, TabsShowListPositionsWhileMarksAndTimersFollowTypes) {
    // Two daily missions, the later with a reached goal, and no fourth mission.
    const auto goal = [](int id, bool complete) {
        // The flag and the count are set together so that they agree: 3 with 3 for a complete
        // goal, 1 with 3 for an open one.
        return std::make_shared<M::UserMissionAction>(id, std::string("Goal"), 3, complete ? 3 : 1, complete, 7, 0,
                                                      10);
    };
    using Goals = std::vector<std::shared_ptr<M::UserMissionAction>>;
    // The three missions end 3600, 7200 and 9000 seconds from now. The ends differ so that the
    // countdown tells which mission it was taken from.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    auto missions = std::make_shared<std::vector<std::shared_ptr<M::Mission>>>();
    missions->push_back(std::make_shared<M::Mission>(1, std::string("A"), 2, now, now + 3600,
                                                     std::make_shared<Goals>(Goals{goal(11, false)})));
    missions->push_back(std::make_shared<M::Mission>(2, std::string("B"), 2, now, now + 7200,
                                                     std::make_shared<Goals>(Goals{goal(21, true)})));
    missions->push_back(std::make_shared<M::Mission>(3, std::string("C"), 3, now, now + 9000,
                                                     std::make_shared<Goals>(Goals{goal(31, false)})));
    M::GetMissionStatus200Response status;
    status.SetMissions(missions);
    // Has to be queued before Open(), because the status is loaded while the dialog opens.
    server_->Control().QueueAnswer("/mission/status", 200, Wamelo::Json::Write(status));

    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(Marked(dialog->DailyTab())) << "the later daily mission sets the mark";
    // Mission 1 would leave at most 3600 seconds and mission 3 about 9000, so a value between 3660
    // and 7200 can only come from mission 2. The wide range allows for the time the test itself
    // takes.
    const std::int64_t remaining = dialog->_missionManager->_dailyTimer->_currentTime;
    EXPECT_GT(remaining, 3600 + 60) << "and the countdown";
    EXPECT_LE(remaining, 7200);
    EXPECT_FALSE(Marked(dialog->WeeklyTab()));
    // The first tab shows list position 0, whatever its type's mark says.
    ASSERT_TRUE(Row(dialog, 11));

    // The event tab stands for list position 3, and the list ends at position 2. The result is no
    // rows, the empty word and a logged error.
    dialog->EventTab()->ToggleButton()->SetIsOn(true);
    Shown(dialog);
    EXPECT_TRUE(dialog->_missionManager->_missionPanels.empty());
    EXPECT_TRUE(dialog->_missionManager->_emptyWord->ActiveSelf());
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "指定したタイプのミッションが存在しません"));
}

TEST_F(MissionDialogTest, TheCloseTellsTheOpenerAndClosesTheDialogOnce) {
    auto below = DialogManager::CreateCommonDialogOk(1000, 1000);
    RunFramesUntil([&] { return DialogManager::GetDialogCount() == 1; });
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    int told = 0;
    dialog->OnTapCloseButton = [&](const std::vector<std::int32_t>&) {
        ++told;
        DialogManager::Close(nullptr);  // the opener closes the top dialog, as the header does
    };
    // The common dialog lies below and the missions dialog on top. One close leaves 1; if the
    // dialog also closed itself, the count would fall to 0.
    ASSERT_EQ(DialogManager::GetDialogCount(), 2);
    dialog->OnClickCloseButton();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the dialog below stays";
}

TEST_F(MissionDialogTest, ItsFixedWordsAreThoseOfTheLanguageItIsBuiltIn) {
    struct Case {
        Locale language;
        const char* daily;
        const char* event;
        const char* allGet;
    };
    for (const Case& c :
         {Case{Locale::JA, "デイリー", "イベント", "一括受取"}, Case{Locale::EN, "Daily", "Event", "Get all"},
          Case{Locale::TW, "每日", "活動", "全部領取"}}) {
        // Set before Open(), since the words are settled when the dialog is built.
        UseLanguage(c.language);
        const auto dialog = Open();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->DailyTab()->gameObject().GetComponentInChildren<host::Text>(true)->text(), c.daily);
        EXPECT_EQ(dialog->EventTab()->gameObject().GetComponentInChildren<host::Text>(true)->text(), c.event);
        EXPECT_EQ(dialog->_missionManager->_allGetButton->_text->text(), c.allGet);
        DialogManager::CloseAll();
        // The next round must start with no dialog left, so the closing is waited for and not only
        // asked for.
        EXPECT_TRUE(RunFramesUntil([] { return DialogManager::GetDialogCount() == 0; }));
    }
}

}  // namespace
}  // namespace devtest
