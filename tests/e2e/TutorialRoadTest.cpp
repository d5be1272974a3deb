// A fresh device's first home, played in this process against the local game server on the
// manual clock: the home runs the first-run tutorial, tapped through its thirteen steps to the
// how-to-play dialog, each dialog's title and text in order, no journey request, the clearing
// saved, and the header and footer back once it has ended; today's login bonus follows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/journey/travel/TutorialDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

constexpr const char* kOk = "BaseScene/PlaceHolder/TutorialDialog/Body/Window/Buttons/OkButton";

class TutorialRoadTest : public testing::RoadFixture {
protected:
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // Until looks at its condition every tenth of a second of the game's time.
    double UntilStep() const override { return 0.1; }
    static host::Ref<TutorialDialog> TopTutorial() {
        const auto top = DialogManager::TopDialog();
        return top ? host::Ref<TutorialDialog>(dynamic_cast<TutorialDialog*>(top.Get())) : host::Ref<TutorialDialog>();
    }
    // The title and text ids of the tutorial dialog on top, once one with that text is there.
    std::pair<int, int> TutorialOnTop(int text) {
        const bool there = Until([&] {
            const auto top = TopTutorial();
            return top && top->_wording && top->_wording->text() == WameloMasterData::GetMessage(text);
        });
        if (!there) return {-1, -1};
        const auto top = TopTutorial();
        const auto title = top->_head ? top->_head->GetComponent<LocalizationText>() : host::Ref<LocalizationText>();
        return {title ? title->MessageId() : -1, text};
    }
    // The tutorial dialog's OK once its first picture is in.
    void TapOk() {
        Step("waitfor " + std::string(kOk) + " interactable 30\n"
             "tap " + kOk + "\n");
    }
    int ZellRequests() {
        int n = 0;
        for (const auto& r : session->Server().Control().Requests())
            if (r.Path.rfind("/zell/", 0) == 0) ++n;
        return n;
    }
};

TEST_F(TutorialRoadTest, AFreshDevicesHomeRunsTheTutorialToTheHowToPlayDialogThenTheBonus) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_NE(RoadScript().find("# step: tutorial"), std::string::npos);
    Step(StartRoadScript());
    ASSERT_FALSE(TutorialManager::IsEndTutorial());

    using T = TutorialManager;
    std::vector<std::pair<int, int>> shown;
    // 1-2. The welcome, then the journey explanation.
    shown.push_back(TutorialOnTop(T::_tutorialStartWordingId));
    Step("expect hidden BaseScene/SafeArea/MainHeader\nexpect hidden BaseScene/SafeArea/MainFooter\n");
    TapOk();
    shown.push_back(TutorialOnTop(T::_tutorialBeforeTravelDialogWordingID));
    TapOk();
    // 3-5. The tutorial's own go button, the departure dialog and the explanation over it.
    Step("# step: tutorial go button\n"
         "waitfor BaseScene/PlaceHolder/TutorialTravelButton/GoButton visible 30\n"
         "tap BaseScene/PlaceHolder/TutorialTravelButton/GoButton\n"
         "waitfor BaseScene/PlaceHolder/TutorialTravelDepartDialog visible 30\n");
    shown.push_back(TutorialOnTop(T::_tutorialAfterTravelDialogWordingID));
    TapOk();
    // 6-8. The departure, its animation, the result button.
    Step("# step: tutorial departure\n"
         "waitfor dialog TutorialTravelDepartDialog 30\n"
         "wait 0.5\n"
         "tap BaseScene/PlaceHolder/TutorialTravelDepartDialog/Window/GoButton\n"
         "waitfor BaseScene/PlaceHolder/TutorialTravelResultButton/ResultButton visible 60\n"
         "tap BaseScene/PlaceHolder/TutorialTravelResultButton/ResultButton\n");
    // 9-10. The homecoming animation, then the result dialog with the fixed rewards.
    Step("# step: tutorial result\n"
         "waitfor BaseScene/SafeArea/AnimParent/TravelResultAnim visible 30\n"
         "wait 2\n"
         "tap BaseScene/SafeArea/AnimParent/TravelResultAnim/TapArea\n"
         "wait 0.6\n"
         "tap BaseScene/SafeArea/AnimParent/TravelResultAnim/TapArea\n"
         "waitfor dialog TutorialTravelResultDialog 30\n"
         "wait 1\n"
         "tap BaseScene/PlaceHolder/TutorialTravelResultDialog/Window/CloseButton\n");
    // 11. Cleared: the end dialog with its pages.
    shown.push_back(TutorialOnTop(T::_tutorialEndWordingID));
    EXPECT_TRUE(TutorialManager::IsEndTutorial());
    EXPECT_EQ(SaveDataManager::LoadString(SaveDataManager::SaveId::STR_TUTORIAL_DATE).value_or(""), "2026/01/01");
    TapOk();
    // 12. The pictures are all in already: straight on to the how-to-play dialog.
    Step("# step: how to play\n"
         "waitfor dialog HowToPlayDialog 60\n"
         "expect dialogs HowToPlayDialog\n");
    EXPECT_THAT(shown, ::testing::ElementsAre(std::pair{T::_tutorialHeaderID, T::_tutorialStartWordingId},
                                              std::pair{T::_tutorialHeaderID, T::_tutorialBeforeTravelDialogWordingID},
                                              std::pair{T::_tutorialHeaderID, T::_tutorialAfterTravelDialogWordingID},
                                              std::pair{T::_tutorialHeaderID, T::_tutorialEndWordingID}));
    EXPECT_EQ(ZellRequests(), 0) << "the tutorial's journey never reaches the server";

    // 13. The how-to-play dialog closed: the tutorial ends, today's login bonus follows, and
    // once it and the pop-ups are closed the header and footer are back.
    Step("wait 0.5\n"
         "tap text Close\n");
    ASSERT_TRUE(CloseHomePopups()) << output.str();
    Step("waitfor BaseScene/SafeArea/MainHeader visible 10\n"
         "waitfor BaseScene/SafeArea/MainFooter visible 10\n"
         "expect dialogs\n");
    EXPECT_EQ(Requests("/login_bonus/receive"), 1);
    EXPECT_EQ(ZellRequests(), 0);
}

}  // namespace
}  // namespace Wamelo
