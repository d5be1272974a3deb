/*
 * Drives the title scene through scripted taps against a test server, from the start tap to either
 * the base scene or a start button that is shown again. Each test first calls ReachTitle, which
 * writes the saved data, starts the program and clears the request log, so that later checks see
 * what the tap caused. Results are read from the save data, the server's request list, the open
 * dialogs and the static click flag. Tests that loop over cases run TearDown and SetUp by hand,
 * because the framework calls them once per test and not once per pass.
 */
#include "game/app/scenes/TitleScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "game/app/scenes/BaseScene.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "host/engine/Application.h"
#include "host/settings/Settings.h"
#include "host/engine/GameObject.h"
#include "host/prefs/Preferences.h"
#include "tests/framework/core/RecordingHandler.h"
#include "tests/game/app/scenes/StartupFixture.h"

namespace Wamelo {
namespace {

using SaveId = SaveDataManager::SaveId;
using ::testing::Contains;
using ::testing::ElementsAre;

class TitleSceneTest : public testing::StartupTest {
protected:
    // The defaults describe a new device: no agreement, no opening movie flag and no player.
    // Braced calls fill the fields in this order, so {true, true, std::nullopt} is a player
    // without an account who is asked neither question at the tap.
    struct Device {
        bool terms = false;
        bool movie = false;
        std::optional<std::string> playerId;
    };
    // Starts on a device that chose English before, and waits for the title's start button.
    void ReachTitle(const Device& device) {
        // Everything is written and the store closed before StartProgram, so the program finds
        // these values when it starts.
        host::Preferences::Open((root / "client").string());
        SaveDataManager::Save(SaveId::INT_LANGUAGE_CODE, static_cast<std::int32_t>(Configure::LocaleCode::EN));
        // A false flag is not written at all, which leaves the key unset, and a later Load then
        // gives the default its caller passes.
        if (device.terms) SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
        if (device.movie) SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
        if (device.playerId) SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, device.playerId);
        host::Preferences::Close();
        StartProgram();
        ASSERT_TRUE(WaitFor([] { return OnScene(TitleScene::Address); }, 60));
        ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }));
        // Requests sent during the start-up are dropped here, so Operations() and Logins() begin
        // with the tap on the start button.
        server->Control().ClearRequests();
    }
    // Gives a null reference when no title object is found, so callers that go straight through it
    // must still be on the title.
    static host::Ref<TitleScene> Title() {
        auto root = host::GameObject::Find("TitleScene");
        return root ? root->GetComponent<TitleScene>() : host::Ref<TitleScene>();
    }
    // Waits for the label first, as a dialog may need some frames to come up. The helper returns
    // void because a fatal assertion can only leave a void function, and it leaves this helper,
    // not the test that called it.
    static void Tap(const std::string& label) {
        ASSERT_TRUE(WaitFor([&] { return HasButton(label); })) << label;
        ASSERT_TRUE(host::ScriptedPlayer::Tap(host::ScriptedPlayer::FindButton(label))) << label;
    }
    static void TapStart() { ASSERT_TRUE(host::ScriptedPlayer::Tap("Canvas/StartButton")); }
    // False while no dialog is open, so it can be polled before the dialog appears.
    static bool TopIs(const std::string& name) {
        auto top = DialogManager::TopDialog();
        return top && top->TypeName() == name;
    }
    static bool OnBase() { return static_cast<bool>(SceneLoder::CurrentScene().As<BaseScene>()); }
    // Keeps one entry for each login request, so the size tells a single login (1) from a login
    // repeated after new terms (2).
    std::vector<std::string> Logins() {
        std::vector<std::string> out;
        for (const auto& op : Operations())
            if (op == "POST /account/login") out.push_back(op);
        return out;
    }
};

TEST_F(TitleSceneTest, TheLabelsShowTheVersionAndTheSavedPlayer) {
    ReachTitle({true, true, std::string("778899")});
    EXPECT_EQ(host::ScriptedPlayer::LabelText("Canvas/AppVersion"), "Ver." + host::Application::Version());
    EXPECT_EQ(host::ScriptedPlayer::LabelText("Canvas/PlayerId"), "PlayerId : 778899");
    EXPECT_EQ(Title()->State(), TitleScene::GameState::END);
}

TEST_F(TitleSceneTest, DisagreeingAtTheTapGivesTheStartBackAndAgreeingStartsTheGame) {
    ReachTitle({});
    EXPECT_EQ(host::ScriptedPlayer::LabelText("Canvas/PlayerId"), "");
    TapStart();
    ASSERT_TRUE(WaitFor([] { return TopIs("TosConfimDialog"); }));
    // As checked here, tosState is 1 while the question is open, goes back to 0 on a refusal and
    // becomes 2 on an agreement.
    EXPECT_EQ(Title()->tosState, 1);
    Tap("Disagree");
    ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }));
    EXPECT_EQ(Title()->tosState, 0);
    EXPECT_FALSE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false));

    // The second tap can open the question again only because the refusal left the start usable.
    TapStart();
    ASSERT_TRUE(WaitFor([] { return TopIs("TosConfimDialog"); }));
    Tap("Agree");
    EXPECT_TRUE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false));
    EXPECT_EQ(Title()->tosState, 2);
    ASSERT_TRUE(WaitFor([] { return TopIs("CommonDialog"); })) << "the movie offer";
    Tap("Skip");
    // Skipping counts as having dealt with the movie: the flag is saved although nothing was
    // played.
    EXPECT_TRUE(SaveDataManager::Load(SaveId::BOOL_OPENING_MOVIE, false));
    ASSERT_TRUE(WaitFor(OnBase, 60));
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_PLAYER_ID), APIServer::PlayerId);
    // The match is exact in order and number. The log was last cleared before the first tap, so
    // this also shows that the refused attempt sent none of these requests.
    EXPECT_THAT(Operations(), ElementsAre("GET /account/token", "POST /account/create", "POST /account/login"));
    EXPECT_FALSE(TitleScene::_isOnClick);
}

TEST_F(TitleSceneTest, NewTermsAtTheLoginAreAskedOverTheOverlayAndAgreedOrRefused) {
    // A player who agreed before: the first login sends no agreement and the server asks anew.
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "agreeing" : "refusing");
        TearDown();
        SetUp();
        ReachTitle({true, true, std::nullopt});
        // The account exists before the server's terms change.
        auto created = APIServer::Login(false, false);
        ASSERT_TRUE(WaitFor([&] { return created.IsCompleted(); }));
        ASSERT_EQ(created.Result(), 1);
        // The direct login above would otherwise be counted by Logins() below.
        server->Control().ClearRequests();
        server->Control().BumpTermsVersion();
        TapStart();
        ASSERT_TRUE(WaitFor([] { return TopIs("TosConfimDialog"); }, 60));
        // The default passed is true, so this passes only if false was really stored; a missing
        // key would fail it.
        EXPECT_FALSE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, true)) << "the login cleared it";
        EXPECT_EQ(Title()->tosState, 0) << "not agreed at this tap";
        if (!agree) {
            Tap("Disagree");
            ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }));
            EXPECT_FALSE(TitleScene::_isOnClick);
            EXPECT_FALSE(LoadingScreen::Instance()->IsActive()) << "the overlay goes";
            EXPECT_EQ(Logins().size(), 1u);
            continue;
        }
        Tap("Agree");
        ASSERT_TRUE(WaitFor(OnBase, 60));
        EXPECT_TRUE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false));
        EXPECT_EQ(Logins().size(), 2u) << "logged in again with the agreement";
    }
}

TEST_F(TitleSceneTest, ARefusedOrLostLoginLoadsNoBaseSceneAndGivesTheStartBack) {
    struct Case {
        const char* name;
        // Sets up a fault for one login request only, which is why the second tap at the end of
        // the pass reaches the base scene.
        std::function<void(devserver::Controls&)> fail;
    };
    const Case cases[] = {
        {"refused", [](devserver::Controls& c) { c.QueueResultCode("/account/login", 2); }},
        {"connection lost", [](devserver::Controls& c) { c.DropNextConnection("/account/login"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ReachTitle({true, true, std::nullopt});
        c.fail(server->Control());
        TapStart();
        ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }, 60));
        // The button is already back here. Waiting on gives a base scene that loads late the time
        // to show up before the checks below.
        host::ScriptedPlayer::Wait(2);
        EXPECT_FALSE(OnBase());
        EXPECT_TRUE(OnScene(TitleScene::Address));
        EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_PLAYER_ID));
        EXPECT_FALSE(TitleScene::_isOnClick);
        EXPECT_FALSE(LoadingScreen::Instance()->IsActive()) << "the overlay goes";
        EXPECT_TRUE(host::ScriptedPlayer::Tap("Canvas/StartButton")) << "a way on";
        ASSERT_TRUE(WaitFor(OnBase, 60));
    }
}

TEST_F(TitleSceneTest, AServerThatStopsAnsweringGivesTheStartBackOnceTheTimeLimitRunsOut) {
    struct Case {
        const char* path;
        // True where the server setting must be marked as not initialized before the tap, so that
        // the tap asks for the metadata again and there is a request to hold.
        bool bootstrapUndone;
    };
    const Case cases[] = {
        {"/metadata/", true},
        {"/account/token", false},
        {"/account/create", false},
        {"/account/login", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        host::Settings::Override("WAMELO_HTTP_TIMEOUT_MS", "1500");
        ReachTitle({true, true, std::nullopt});
        // Added after the title is reached, so it records only what the tap logs, and removed
        // again before the next case.
        const auto log = std::make_shared<Pallex::testing::RecordingHandler>();
        Pallex::Logger::AddHandler(log);
        if (c.bootstrapUndone) ServerSetting::SetIsInitialize(false);
        server->Control().HoldAnswers(c.path);
        const auto start = std::chrono::steady_clock::now();
        TapStart();
        // One held request shows that the start got as far as this case's path; without it the
        // button check could pass before anything was sent.
        ASSERT_TRUE(WaitFor([&] { return server->Control().HeldCount() == 1; }, 30));
        ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }, 30));
        // The limit is 1.5 s plus 10 s of slack, 11.5 s in all, which is tighter than the 30 s
        // that the wait itself allows.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500) + std::chrono::seconds(10));
        EXPECT_TRUE(OnScene(TitleScene::Address));
        EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "no dialog: an Error line";
        EXPECT_FALSE(TitleScene::_isOnClick);
        EXPECT_THAT(log->Messages(Pallex::LogLevel::Error), Contains(::testing::HasSubstr("time limit of 1500 ms")));
        Pallex::Logger::RemoveHandler(log);

        // The server answers again: the next tap starts the game.
        server->Control().DropHeld();
        TapStart();
        ASSERT_TRUE(WaitFor(OnBase, 60));
        host::Settings::ClearOverride("WAMELO_HTTP_TIMEOUT_MS");
    }
}

TEST_F(TitleSceneTest, TheWatchedMovieStartsTheGameHoweverItEnds) {
    struct Case {
        const char* name;
        // The handler is called directly on the player, so each ending is produced without a real
        // movie.
        void (StreamingMovie::*outcome)(Movie::MoviePlayerController&);
        // One call is enough for the end and the time-out, while errors are reported ErrorCheckNum
        // times before the player is expected to be gone.
        int repeat;
        // Only a movie played to its end saves the flag; the other two endings start the game and
        // leave it unset.
        bool flagSaved;
    };
    const Case cases[] = {
        {"played to the end", &StreamingMovie::OnMovieEnd, 1, true},
        {"timed out", &StreamingMovie::OnMovieTimeOut, 1, false},
        {"failed", &StreamingMovie::OnMovieError, StreamingMovie::ErrorCheckNum, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Names under .invalid are reserved and never resolve, so no movie can load and end by
        // itself.
        host::Settings::Override("WAMELO_MOVIE_URL", "http://movies.example.invalid/");
        ReachTitle({true, false, std::nullopt});
        TapStart();
        ASSERT_TRUE(WaitFor([] { return TopIs("CommonDialog"); }, 60));
        Tap("Watch");
        ASSERT_TRUE(WaitFor([] { return static_cast<bool>(Title()->MoviePlayer()); }));
        EXPECT_FLOAT_EQ(LoadingScreen::Instance()->FadeIntensity, 0.5f);
        auto movie = Title()->MoviePlayer();
        for (int i = 0; i < c.repeat; ++i) ((*movie).*c.outcome)(*movie->moviePlayerController);
        EXPECT_FALSE(Title()->MoviePlayer()) << "the player is closed and destroyed";
        ASSERT_TRUE(WaitFor(OnBase, 60));
        EXPECT_EQ(SaveDataManager::Load(SaveId::BOOL_OPENING_MOVIE, false), c.flagSaved);
    }
}

TEST_F(TitleSceneTest, ASecondGameStartWhileOneRunsDoesNothing) {
    ReachTitle({true, true, std::nullopt});
    // Holding the login keeps the first start running, with the click flag set, while the second
    // one is tried.
    server->Control().HoldAnswers("/account/login");
    TapStart();
    ASSERT_TRUE(WaitFor([&] { return server->Control().HeldCount() == 1; }, 60));
    EXPECT_TRUE(TitleScene::_isOnClick);
    // Called directly rather than by a tap, so the check rests on GameStart itself and not on
    // whether the button can be tapped.
    Title()->GameStart();
    server->Control().ReleaseHeld();
    ASSERT_TRUE(WaitFor(OnBase, 60));
    EXPECT_EQ(Logins().size(), 1u);
}

}  // namespace
}  // namespace Wamelo
