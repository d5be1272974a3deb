/*
 * Runs the program from the title through a login while the log console listens, saves the
 * console's log and checks that no secret value appears in it. The fixture's Wire connects the
 * console to the framework logger and the engine log once the title is up, and TearDown
 * disconnects both before the console is destroyed. The test first proves that the log was really
 * captured and that each secret has a value, since a search through an empty log, or for an empty
 * text, would prove nothing.
 */
#ifdef WAMELO_DEV_TOOLS

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/platform/Platform.h"
#include "game/app/debug/GuiLogConsole.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/TitleScene.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "host/settings/Settings.h"
#include "tests/game/app/scenes/StartupFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;
using SaveId = SaveDataManager::SaveId;
using Level = Util::GuiLogConsole::LogLevel;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers have to check the result.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The console wired to the framework logger at every level and to the engine's log, over a
// whole start from the title to the base scene against the local game server.
class GuiLogConsoleLoginTest : public testing::StartupTest {
protected:
    // The logger's handler points at the console without owning it, so both sources must be cut
    // off before the console goes. The guards cover a test that stopped before Wire ran.
    void TearDown() override {
        if (handler_) Pallex::Logger::RemoveHandler(handler_);
        if (listener_) host::Log::Unsubscribe(listener_);
        if (console_) host::DestroyImmediate(console_->GameObjectRef());
        StartupTest::TearDown();
    }
    void Wire() {
        console_ = Util::GuiLogConsole::Instance();
        console_->Initialize(Level::All, Level::All);
        // The console lives in its scene object; the logger only borrows it.
        handler_ = std::shared_ptr<Pallex::ILoggerHandler>(console_.Get(), [](Pallex::ILoggerHandler*) {});
        Pallex::Logger::AddHandler(handler_);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        // The listener captures its own reference and not the fixture, and asks whether the
        // console still exists before each use.
        const host::Ref<Util::GuiLogConsole> console = console_;
        listener_ = host::Log::Subscribe(
            [console](const std::string& message, const std::string& stack, host::LogLevel level) {
                if (console) console->HandleLog(message, stack, level);
            });
    }

    host::Ref<Util::GuiLogConsole> console_;
    std::shared_ptr<Pallex::ILoggerHandler> handler_;
    // Zero means not subscribed.
    host::LogListenerId listener_ = 0;
};

TEST_F(GuiLogConsoleLoginTest, TheFileSavedAfterALoginHoldsNoTokenAndNoKey) {
    // The saved values are written and the store closed before the program starts, so that the
    // start finds them in place.
    host::Preferences::Open((root / "client").string());
    SaveDataManager::Save(SaveId::INT_LANGUAGE_CODE, static_cast<std::int32_t>(Configure::LocaleCode::EN));
    SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
    SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
    host::Preferences::Close();
    StartProgram();
    ASSERT_TRUE(WaitFor([] { return OnScene(TitleScene::Address); }, 60));
    ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }));
    // Wired before the tap, so that everything logged during the login reaches the console.
    Wire();
    ASSERT_TRUE(host::ScriptedPlayer::Tap("Canvas/StartButton"));
    ASSERT_TRUE(WaitFor([] { return static_cast<bool>(SceneLoder::CurrentScene().As<BaseScene>()); }, 60));
    host::ScriptedPlayer::Wait(3);

    console_->SaveLog();
    host::ScriptedPlayer::Wait(0.1);
    const fs::path folder = Pallex::Platform::GetPersistentDirectoryPath(std::string("logs"));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    // With exactly one file, front() is sure to be the log just saved.
    ASSERT_EQ(files.size(), 1u);
    const std::string saved = ReadAll(files.front());
    // Guards against a pass on a nearly empty log.
    ASSERT_GT(console_->Reports().size(), 10u);
    EXPECT_NE(saved.find(console_->Reports().front().Message), std::string::npos) << "the file holds the log";

    std::vector<std::pair<std::string, std::string>> secrets;
    const auto token = SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN);
    ASSERT_TRUE(token && !token->empty()) << "a login happened";
    secrets.emplace_back("login token", *token);
    ASSERT_TRUE(APIServer::SessionToken());
    secrets.emplace_back("session token", *APIServer::SessionToken());
    // The shared secrets of the local server's settings; the four-letter short tag is left
    // out, as so short a text may turn up in any log by chance.
    for (const char* name :
         {"WAMELO_PRE_SHARED_KEY", "WAMELO_LONG_TAG", "WAMELO_AD_SDK_KEY", "WAMELO_ATTRIBUTION_DEV_KEY"}) {
        const auto value = host::Settings::Get(name);
        ASSERT_TRUE(value && !value->empty()) << name;
        secrets.emplace_back(name, *value);
    }
    std::string storeKey = ReadAll(SaveDataManager::SecretKeyFilePath());
    // Trailing white space in the key file is not part of the key; left on, it could keep the
    // search from finding the key in the log.
    while (!storeKey.empty() && std::isspace(static_cast<unsigned char>(storeKey.back())))
        storeKey.pop_back();
    ASSERT_FALSE(storeKey.empty());
    secrets.emplace_back("save store key", storeKey);
    // A failure prints the label and the position found, not the secret itself.
    for (const auto& [what, value] : secrets) EXPECT_EQ(saved.find(value), std::string::npos) << what;
}

}  // namespace
}  // namespace Wamelo

#endif  // WAMELO_DEV_TOOLS
