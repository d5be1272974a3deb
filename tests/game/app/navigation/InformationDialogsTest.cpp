/*
 * Tests the dialogs reached from the header and the menu: the event page, the settings switch and
 * the menu itself. A tap opens its dialog over several frames, so the tests run frames until the
 * click flag clears before they look at the top of the dialog stack. The event data and the
 * notification choice are static state that has to be in place before the dialog opens.
 */
#include <gtest/gtest.h>

#include "game/api/model/MasterData.h"
#include "game/app/navigation/HowToPlayEventDialog.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/UISwitcher.h"
#include "game/app/services/NotificationManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "tests/game/app/navigation/NavigationFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

constexpr std::int64_t kNow = host::Clock::kTestStartUnixSeconds;

class InformationDialogsTest : public NavigationTest {
protected:
    // Replaces the master data with one that holds just these events, in the given order, which
    // decides between overlapping ones. The message list is filled with an empty list so that it
    // is not left null.
    static void InstallEvents(std::vector<M::Event> events) {
        auto md = std::make_shared<M::MasterData>();
        md->SetMessage(std::make_shared<std::vector<std::shared_ptr<M::Message>>>());
        auto list = std::make_shared<std::vector<std::shared_ptr<M::Event>>>();
        for (auto& e : events) list->push_back(std::make_shared<M::Event>(std::move(e)));
        md->SetVarEvent(list);
        WameloMasterData::Init(md);
    }
};

TEST_F(InformationDialogsTest, TheEventPageIsTheFirstRunningEventInListOrderWithItsLastSecondIncluded) {
    host::Clock::SetUnixTime(kNow);
    // Event times are Unix seconds. With a nine-hour offset, a comparison made in local time would
    // be 32400 seconds out and miss these short windows.
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    struct Case {
        const char* name;
        std::vector<M::Event> events;
        std::optional<std::int32_t> expected;
    };
    // An event takes its id, name, start and end. Event 12 ends at kNow and still counts, 3 wins
    // over 4 by coming first, and 5 and 6 each miss by one second.
    const std::vector<Case> cases = {
        {"ending this very second", {M::Event(12, "a", kNow - 60, kNow)}, 12},
        {"the first of two running",
         {M::Event(3, "a", kNow - 9, kNow + 9), M::Event(4, "b", kNow - 1, kNow + 1)},
         3},
        {"ended a second ago, then one not begun",
         {M::Event(5, "a", kNow - 60, kNow - 1), M::Event(6, "b", kNow + 1, kNow + 60)},
         std::nullopt},
        {"no events", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallEvents(c.events);
        EXPECT_EQ(HowToPlayEventDialog::CurrentEventId(), c.expected);
    }
    WameloMasterData::ResetForTests();
    EXPECT_EQ(HowToPlayEventDialog::CurrentEventId(), std::nullopt) << "no master data";
}

TEST_F(InformationDialogsTest, WithNoRunningEventTheEventDialogShowsNoPageAndNoError) {
    InstallEvents({});
    mainHeader->OnClickhowToPlayEventButton();
    RunUntil([] { return !BaseScene::_isOnClick; });
    auto dialog = DialogManager::TopDialog().As<HowToPlayEventDialog>();
    // The dialog itself still opens; only its page is left out, so having no event is treated as a
    // normal state.
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->_webView);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error).empty());
}

TEST_F(InformationDialogsTest, TheSettingsSwitchShowsTheSavedChoiceAndAppliesATap) {
    NotificationManager::ResetForTests();
    NotificationManager::InitializePushMessaging();
    Frames(5);
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        // The choice is stored before the dialog opens, because the switch draws its first state
        // from it.
        NotificationManager::SetIsNotify(saved);
        entries->OnClickSettingButton();
        RunUntil([] { return !BaseScene::_isOnClick; });
        Frames(2);
        auto switcher = DialogManager::TopDialog()->gameObject().GetComponentInChildren<UISwitcher>();
        ASSERT_TRUE(switcher);
        // The two buttons mirror each other: a saved true gives the on button the active image and
        // the other the disabled one.
        EXPECT_EQ(switcher->_onButton->sprite(), saved ? switcher->_activeImage : switcher->_disableImage);
        EXPECT_EQ(switcher->_ngButton->sprite(), saved ? switcher->_disableImage : switcher->_activeImage);
        // No frame runs between the tap and the checks, so both the stored choice and the image
        // must change within the call.
        switcher->Switch(!saved);
        EXPECT_EQ(NotificationManager::IsNotify(), !saved);
        EXPECT_EQ(switcher->_onButton->sprite(), !saved ? switcher->_activeImage : switcher->_disableImage);
        // Closing and running 20 frames makes the second round open a new dialog instead of
        // finding this one.
        DialogManager::CloseAll();
        Frames(20);
    }
    NotificationManager::ResetForTests();
}

TEST_F(InformationDialogsTest, TheMenuStaysOverItsDialogsAndItsHomeEntryClosesOnlyItself) {
    mainHeader->OnTapMenuButton();
    RunUntil([] { return !BaseScene::_isOnClick; });
    auto menuDialog = DialogManager::TopDialog().As<MenuDialog>();
    ASSERT_TRUE(menuDialog);
    menuDialog->OnClickMissionButton();
    // A count of 2 shows that the missions dialog lies on top of the menu and has not replaced it.
    RunUntil([] { return DialogManager::GetDialogCount() == 2; });
    EXPECT_EQ(DialogManager::TopDialog()->TypeName(), "MissionListDialog");
    DialogManager::Close(nullptr);
    Frames(20);
    EXPECT_EQ(DialogManager::TopDialog(), menuDialog) << "closing the missions shows the menu again";

    // No home: the editor entry changes nothing and the menu stays.
    menuDialog->OnClickHomeDecoButton();
    Frames(5);
    EXPECT_EQ(DialogManager::TopDialog(), menuDialog);

    // With only the menu left on the stack, closing it brings the count to zero.
    menuDialog->OnClickReturnHomeButton();
    Frames(20);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

}  // namespace
}  // namespace Wamelo::testing
