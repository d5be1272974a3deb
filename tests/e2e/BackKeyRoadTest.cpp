// The back key on a fresh process, through the program's own scenes from the first one: the
// quit offer on the language panel, the splash and the title, and one handler for the whole run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/app/scenes/AndroidBackKeyControll.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "host/player/PlayerScript.h"
#include "host/player/ScriptedPlayer.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

class BackKeyRoadTest : public testing::RoadFixture {
protected:
    static host::Ref<CommonDialog> TopCommon() { return DialogManager::TopDialog().As<CommonDialog>(); }
    static std::string Title() {
        const auto top = TopCommon();
        return top && top->_head ? top->_head->text() : std::string();
    }
    // Plays the lines before the base scene: an empty answer when every one passed, else the
    // failing line and why.
    static std::string Run(const std::string& lines) {
        std::istringstream in(lines);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto reply = host::PlayerScript::RunLine(line);
            if (reply.outcome != host::PlayerScript::Outcome::Passed) return line + ": " + reply.text;
        }
        return {};
    }
    static int Handlers() {
        return static_cast<int>(host::GameObject::FindObjectsOfType<AndroidBackKeyControll>(true).size());
    }

    // A press offers to quit; the offer's second button closes it and the game goes on. The
    // offer's title, as it read.
    std::string PressOffersToQuitAndTheOfferCloses(const std::string& where) {
        SCOPED_TRACE(where);
        std::string title;
        Offer(title);
        return title;
    }
    void Offer(std::string& title) {
        const int before = DialogManager::GetDialogCount();
        ASSERT_EQ(Run("back\n"), "");
        ASSERT_TRUE(FramesUntil([&] { return DialogManager::GetDialogCount() == before + 1 && TopCommon(); }))
            << "no quit offer on " << host::SceneManager::ActiveSceneName();
        const auto offer = TopCommon();
        title = Title();
        ASSERT_EQ(offer->_buttons.size(), 2u);
        EXPECT_FALSE(host::Engine::Instance().IsQuitting());
        const auto close = offer->_buttons[1]->GameObjectRef();
        ASSERT_TRUE(FramesUntil([&] {
            return close && host::ScriptedPlayer::WhyUnreachable(*close).empty();
        })) << (close ? host::ScriptedPlayer::WhyUnreachable(*close) : "the button is gone");
        const auto tap = host::ScriptedPlayer::Tap(close);
        ASSERT_TRUE(tap) << tap.why;
        ASSERT_TRUE(FramesUntil([&] { return DialogManager::GetDialogCount() == before && !offer; }));
        EXPECT_FALSE(host::Engine::Instance().IsQuitting()) << "the second button only closes the offer";
    }
};

TEST_F(BackKeyRoadTest, APressOffersToQuitFromTheFirstSceneOnAndOneHandlerServesTheRun) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_EQ(Run("waitfor Canvas/LanguageSelect visible 30\n"), "");
    ASSERT_EQ(Handlers(), 1) << "the first scene places the handler";
    const auto first = AndroidBackKeyControll::Instance();
    PressOffersToQuitAndTheOfferCloses("the language panel");

    ASSERT_EQ(Run("tap text English\nwaitfor scene Scene/SplashScene 60\n"), "");
    PressOffersToQuitAndTheOfferCloses("the splash");

    ASSERT_EQ(Run("waitfor scene Scene/TitleScene 30\nwaitfor Canvas/StartButton visible 30\n"), "");
    EXPECT_EQ(PressOffersToQuitAndTheOfferCloses("the title"), "Notice")
        << "the offer's words come with the program on a first start";

    ASSERT_EQ(Play(StartRoadScript().substr(StartRoadScript().find("# step: title"))), Road::kOnBaseScene)
        << output.str();
    EXPECT_EQ(Handlers(), 1) << "the base scene's copy removed itself";
    EXPECT_EQ(AndroidBackKeyControll::Instance(), first);
}

}  // namespace
}  // namespace Wamelo
