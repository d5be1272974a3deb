// A returning player's photograph dialog from the hamburger menu, played in this process
// against the local game server on the manual clock: its button's notice, and the back key
// closing both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

// Neither path ends in a slash: each serves as the prefix of its children, and the dialog's is
// also used whole, to wait until the dialog is gone.
constexpr const char* kMenu = "BaseScene/SafeArea/MainHeader/HamburgerMenu";
constexpr const char* kDialog = "BaseScene/PlaceHolder/PhotographDialog";

class PhotographRoadTest : public testing::RoadFixture {};

// The list of open dialogs carries the proof: the photograph dialog alone, then with the notice's
// CommonDialog after it, then alone again after one back, then empty after the second.
TEST_F(PhotographRoadTest, TheMenusPhotographDialogShowsItsNoticeAndTheBackKeyClosesBoth) {
    ASSERT_EQ(session->Start(), "");
    // Set before the road is played, so that the home is entered with the tutorial already marked
    // as ended.
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    // The day's pop-ups must go first, since the script below compares the names of the open
    // dialogs and one left over would be among them.
    ASSERT_TRUE(CloseHomePopups()) << output.str();

    // Strings rather than the bare constants, because + cannot join a literal to a const char*.
    const std::string menu(kMenu);
    const std::string dialog(kDialog);
    // The header is expected hidden while the dialog is open, and its return after the second back
    // shows that closing restores the home's controls.
    ASSERT_EQ(Play("# step: photograph\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 60\n"
                   "wait 2\n"
                   "tap " + menu + "/HamburgerButton\n"
                   "waitfor " + menu + "/MenuContent visible 5\n"
                   "wait 1\n"
                   "tap " + menu + "/MenuContent/PhotoGraphButton\n"
                   "waitfor dialog PhotographDialog 10\n"
                   "expect dialogs PhotographDialog\n"
                   "expect hidden " + menu + "/MenuContent\n"
                   "expect hidden BaseScene/SafeArea/MainHeader\n"
                   "wait 1\n"
                   "tap " + dialog + "/Window/PhotographButton\n"
                   "waitfor dialog CommonDialog 10\n"
                   "expect dialogs PhotographDialog CommonDialog\n"
                   "back\n"
                   "waitfor dialog PhotographDialog 5\n"
                   "expect dialogs PhotographDialog\n"
                   "wait 1\n"
                   "back\n"
                   "waitfor " + dialog + " gone 5\n"
                   "expect dialogs\n"
                   "waitfor BaseScene/SafeArea/MainHeader visible 5\n"),
              Road::kOnBaseScene)
        << output.str();
}

}  // namespace
}  // namespace Wamelo
