// The game played in this process against the local game server on the manual clock, for
// the end-to-end tests: fresh data directories for the client and the server, the road's
// session, scripts played through the scripted player, and the server's request log.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/LoginBonusDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/screen/Screen.h"
#include "tests/e2e/WarningRecords.h"

namespace Wamelo::testing {

class RoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        char pattern[] = "/tmp/wamelo-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        Road::Options options;
        options.clientDirectory = root / "client";
        options.serverDirectory = root / "devserver";
        options.startUnixMilliseconds = host::Clock::kTestStartUnixSeconds * 1000;
        options.out = &output;
        options.serverLog = [](const std::string&) {};
        warnings->Listen(warnings);
        Configure(options);
        session = std::make_unique<Road::Session>(options);
    }
    void TearDown() override {
        // Whatever the road showed, the catalogue held: no load failed, no warning names a
        // missing picture, template or sound.
        std::string missing;
        for (const auto& line : warnings->Matching(MissingAssetWarnings())) {
            bool allowed = false;
            for (const auto& pattern : allowedMissing)
                allowed = allowed || line.find(pattern) != std::string::npos;
            if (!allowed) missing += "\n  " + line;
        }
        EXPECT_EQ(missing, "") << "the road met assets the catalogue lacks";
        warnings->Stop(warnings);
        session.reset();
        ResetProgram();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // What goes from memory between two tests: the whole program unless a test says less.
    virtual void ResetProgram() { Program::ResetForTests(); }
    // What a test changes in the road's options before its session is made.
    virtual void Configure(Road::Options&) {}

    static std::string ReadFile(const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Plays the script; one of the road's exit statuses.
    int Play(const std::string& script) {
        std::istringstream in(script);
        return session->Play(in);
    }
    // Plays waits of UntilStep() seconds until the condition holds. It gives up once both
    // `seconds` of the game's time have been played and `seconds` of real time have gone:
    // what the game times goes by the game's clock, the server's answers take real time in
    // which any number of frames may run. Whether the condition holds in the end.
    bool Until(const std::function<bool()>& condition, int seconds = 60) {
        const double step = UntilStep();
        std::ostringstream wait;
        wait << "wait " << step << "\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (double played = 0; !condition() && (played < seconds || std::chrono::steady_clock::now() < deadline);
             played += step)
            Play(wait.str());
        return condition();
    }
    // Single frames until the condition holds or `seconds` of real time have gone; whether it
    // holds in the end.
    bool FramesUntil(const std::function<bool()>& condition, int seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition() && std::chrono::steady_clock::now() < deadline) Play("frames 1\n");
        return condition();
    }
    // The seconds of one wait of Until.
    virtual double UntilStep() const { return 0.5; }

    // The road of a first start, from the language panel to the home.
    static std::string RoadScript() { return ReadFile(WAMELO_ROAD_SCRIPT); }
    // The road of a first start up to the home, before the first-run tutorial it then plays.
    static std::string StartRoadScript() {
        const std::string road = RoadScript();
        return road.substr(0, road.find("# step: tutorial"));
    }
    // The first journey that `make play` plays after the road.
    static std::string JourneyScript() { return ReadFile(WAMELO_JOURNEY_SCRIPT); }

    // How often the server was asked for the path.
    int Requests(const std::string& path) {
        int count = 0;
        for (const auto& r : session->Server().Control().Requests())
            if (r.Path == path) ++count;
        return count;
    }
    bool Requested(const std::string& path) { return Requests(path) > 0; }

    // The road of a returning player (the first-run tutorial cleared before the start): the
    // movie skipped, the picture download offered before the login, and the road ending once the home is
    // shown, so that the day's pop-ups can be closed (CloseHomePopups) before the go button is used.
    static std::string ReturningRoadScript() {
        std::string road = RoadScript();
        // The fresh device's road watches the movie; this one skips it.
        const auto watch = road.find("tap text Watch\n");
        const auto watched = road.find("expect pref BOOL_OPENING_MOVIE true\n", watch);
        if (watch != std::string::npos && watched != std::string::npos)
            road.replace(watch, watched - watch, "tap text Skip\n");
        const auto login = road.find("# step: login");
        if (login == std::string::npos) return road;
        road.insert(login, "# step: download\nwaitfor dialog CommonDialog 30\nscreen\ntap text Yes\n");
        const auto home = road.find("# step: home");
        if (home == std::string::npos) return road;
        return road.substr(0, home) + "# step: home\nwaitfor BaseScene/HomeBG/HomeSubscene visible 60\n";
    }

    // The server and the program started for a returning player (the first-run tutorial cleared
    // before this start), played to the home.
    void StartReturningPlayer() {
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
    }
    // The home's entry asks the home status over the network: the frames go on until it is done.
    void UntilHomeEntered() {
        const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
        ASSERT_TRUE(home);
        ASSERT_TRUE(Until([&] { return home->EntryStep() && home->EntryStep()->IsCompleted(); }));
    }
    // The frames go on until the room on screen is restored and the overlay is off.
    void WaitForRoom() {
        for (int i = 0; i < 240; ++i) {
            const auto presets = host::GameObject::FindObjectOfType<DecoPresetManager>();
            const auto loading = LoadingScreen::Instance();
            if (presets && presets->m_isInitComplate && loading && !loading->IsActive()) break;
            ASSERT_EQ(Play("wait 0.25\n"), Road::kOnBaseScene) << output.str();
        }
        ASSERT_EQ(Play("frames 3\n"), Road::kOnBaseScene) << output.str();
    }
    // A program started again, from its title to the home shown: the script's step named `step`.
    static std::string ReturningStartScript(const std::string& step) {
        return "# step: " + step + "\n" +
               "waitfor scene Scene/TitleScene 60\n"
               "waitfor Canvas/StartButton visible 30\n"
               "tap Canvas/StartButton\n"
               "waitfor scene Scene/BaseScene 60\n"
               "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n";
    }
    // The program started again on the same data on a 1080 x 2400 screen, its title's start
    // tapped, and on to the home until its room is restored.
    void RestartToRoom(const std::string& step) {
        ASSERT_EQ(session->Restart(), "");
        host::Screen::SetResolution(1080, 2400);
        ASSERT_EQ(Play(ReturningStartScript(step)), Road::kOnBaseScene) << output.str();
        WaitForRoom();
    }
    // From the go button of a journey come home, through the result's animation, to the result
    // dialog.
    static std::string ResultScript() {
        return "tap BaseScene/SafeArea/GotoTravelButton\n"
               "waitfor BaseScene/SafeArea/AnimParent/TravelResultAnim visible 30\n"
               "wait 2\n"
               "tap BaseScene/SafeArea/AnimParent/TravelResultAnim/TapArea\n"
               "wait 0.6\n"
               "tap BaseScene/SafeArea/AnimParent/TravelResultAnim/TapArea\n"
               "waitfor dialog TravelResultDialog 10\n";
    }

    // Today's login bonus taken single: its reveal played out, Get, the doubling offer closed,
    // and the reward dialog closed, which goes on to the day's pop-ups. False when a step failed.
    bool TakeLoginBonus() {
        if (Play("# step: login bonus\nwaitfor dialog LoginBonusDialog 30\n") != Road::kOnBaseScene) return false;
        const auto revealed = [] {
            const auto bonus = host::GameObject::FindObjectOfType<LoginBonusDialog>();
            return bonus && bonus->_isEndAnim;
        };
        for (int i = 0; i < 300 && !revealed(); ++i)
            if (Play("wait 0.1\n") != Road::kOnBaseScene) return false;
        return revealed() && Play("tap BaseScene/PlaceHolder/LoginBonusDialog/Window/GetButton\n"
                                  "waitfor dialog ConfirmLoginBounusWatchDialog 10\n"
                                  "tap BaseScene/PlaceHolder/ConfirmLoginBounusWatchDialog/Window/CloseButton\n"
                                  "waitfor dialog RewardDialog 10\n"
                                  "wait 0.5\n"
                                  "tap BaseScene/PlaceHolder/RewardDialog/Window/OkButton\n") == Road::kOnBaseScene;
    }

    // A returning player's home shows the day's login bonus (taken as TakeLoginBonus does) and then the day's pop-ups once its entry has run: each is closed with its Yes in
    // turn until none is left. False when none came within 60 s or one stayed.
    bool CloseHomePopups() {
        const auto announcement = [] {
            for (const auto& d : DialogManager::DisplayedDialogs())
                if (dynamic_cast<AnnounceDialog*>(d.Get())) return true;
            return false;
        };
        const auto shown = [] {
            const auto top = DialogManager::TopDialog();
            return top && dynamic_cast<AnnounceDialog*>(top.Get()) && top->gameObject().ActiveSelf();
        };
        const auto bonus = [] {
            const auto top = DialogManager::TopDialog();
            return top && dynamic_cast<LoginBonusDialog*>(top.Get());
        };
        for (int i = 0; i < 600 && !shown() && !bonus(); ++i)
            if (Play("wait 0.1\n") != Road::kOnBaseScene) return false;
        if (bonus() && !TakeLoginBonus()) return false;
        for (int i = 0; i < 600 && !shown(); ++i)
            if (Play("wait 0.1\n") != Road::kOnBaseScene) return false;
        if (!shown()) return false;
        for (int closed = 0; announcement() && closed < 20; ++closed) {
            for (int i = 0; i < 100 && !shown(); ++i) Play("wait 0.1\n");
            if (Play("wait 0.5\ntap text Yes\nwait 0.5\n") != Road::kOnBaseScene) return false;
        }
        return !announcement();
    }

    // A test that gives the player something the catalogue has no picture for, on purpose.
    void AllowMissingAsset(std::string pattern) { allowedMissing.push_back(std::move(pattern)); }

    std::filesystem::path root;
    std::shared_ptr<WarningRecords> warnings = std::make_shared<WarningRecords>();
    std::vector<std::string> allowedMissing;
    std::ostringstream output;
    std::unique_ptr<Road::Session> session;
};

}  // namespace Wamelo::testing
