/*
 * Checks the title screen's debug panel against a small canvas built by hand, and is compiled only
 * where WAMELO_DEV_TOOLS is defined. The fixture makes the panel with its toggles, server dropdown
 * and address field; the tests then call its handlers directly and read the result from the panel,
 * its position or the saved setting. The clock is manual, so a test that waits has to advance time
 * and run frames itself.
 */
#ifdef WAMELO_DEV_TOOLS

#include "game/app/debug/TitleDebugUI.h"

#include <gtest/gtest.h>

#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

using SaveId = SaveDataManager::SaveId;
using Setting = TitleDebugUI::Setting;

class TitleDebugUITest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Engine::ResetForTests();
        host::Clock::UseManual(host::Clock::kTestStartUnixSeconds);
        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::RectTransform>();
        auto object = host::CreateAt(canvas, "TitleDebugUI", host::Rect(0, 0, 800, 1200));
        // The object stays inactive until all its controls are assigned, so nothing that runs on
        // activation can meet a half-wired panel.
        object->SetActive(false);
        panel = object->AddComponent<TitleDebugUI>();
        const auto toggle = [&](const char* name) {
            auto box = host::CreateAt(object, name, host::Rect(0, 0, 80, 80))->AddComponent<host::Toggle>();
            // The switches start on, since a check that Init turns them off would otherwise pass
            // without Init doing anything.
            box->SetIsOn(true);
            return box;
        };
        panel->toggleLoginBonus = toggle("LoginBonus");
        panel->toggleNewAccount = toggle("NewAccount");
        panel->toggleTutorial = toggle("Tutorial");
        panel->dropdownSelectServer =
            host::CreateAt(object, "Server", host::Rect(0, 100, 300, 80))->AddComponent<host::Dropdown>();
        // Init is expected to return 4, the zero-based index of the last of these five entries.
        panel->dropdownSelectServer->AddOptions({"Local", "Dev", "Stg", "User", "Prd"});
        panel->inputFieldIP =
            host::CreateAt(object, "IP", host::Rect(0, 200, 300, 80))->AddComponent<host::InputField>();
        object->SetActive(true);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        GameTest::TearDown();
    }
    float X() const { return panel->gameObject().GetComponent<host::RectTransform>()->localPosition().x; }
    // Reaches a local x by shifting the anchored x by the difference, because the two may be apart
    // by an offset that depends on the anchors. Going from local 0 to -800 adds -800 to whatever
    // the anchored x is.
    void MoveTo(float x) {
        auto rect = panel->gameObject().GetComponent<host::RectTransform>();
        const float now = rect->localPosition().x;
        rect->SetAnchoredPosition({rect->anchoredPosition().x + x - now, rect->anchoredPosition().y});
    }

    host::Ref<TitleDebugUI> panel;
};

TEST_F(TitleDebugUITest, InitTurnsTheSwitchesOffHidesThePanelAndChoosesProduction) {
    EXPECT_EQ(TitleDebugUI::Instance().Get(), panel.Get()) << "registered when made";
    EXPECT_EQ(panel->Init(), 4);
    EXPECT_EQ(panel->SelectServer(), 4);
    EXPECT_FALSE(panel->IsLoginBonus());
    EXPECT_FALSE(panel->IsNewAccount());
    EXPECT_TRUE(panel->IsTutorial()) << "the tutorial switch is left alone";
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(TitleDebugUITest, TheBackgroundTapSlidesThePanelByHalfItsCycle) {
    const struct {
        float from;
        float first;
        float second;
    } cases[] = {{0, 800, 0}, {-800, 0, 800}, {-1000, -200, 600}, {900, 100, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        MoveTo(c.from);
        panel->OnClickBG();
        EXPECT_FLOAT_EQ(X(), c.first);
        panel->OnClickBG();
        EXPECT_FLOAT_EQ(X(), c.second);
    }
}

TEST_F(TitleDebugUITest, TheSavedSettingRoundTripsAndReadsAsText) {
    EXPECT_FALSE(Setting::Exists());
    EXPECT_FALSE(Setting::Load());
    // The arguments are server, new account, login bonus and address, the order in which the text
    // prints them.
    Setting untouched(1, true, false, "10.0.0.1");
    untouched.LoadAndSet();
    EXPECT_EQ(untouched.ToString(), "ServerID=1, IsNewAccount=True, IsLoginBonus=False, ServerIP=10.0.0.1")
        << "nothing saved: unchanged";

    panel->dropdownSelectServer->SetValue(3);
    panel->toggleNewAccount->SetIsOn(false);
    panel->inputFieldIP->SetText("192.168.1.20:8080");
    // The login bonus switch still stands on from SetUp, as Init is not called here, so the saved
    // text has it as True.
    panel->SaveSetting();
    ASSERT_TRUE(Setting::Exists());
    const auto saved = Setting::Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToString(),
              "ServerID=3, IsNewAccount=False, IsLoginBonus=True, ServerIP=192.168.1.20:8080");
    Setting copy;
    copy.LoadAndSet();
    EXPECT_EQ(copy.ToString(), saved->ToString());
}

TEST_F(TitleDebugUITest, TheCacheClearRemovesTheSettingWithEveryOtherSavedValue) {
    Setting(4, false, false, "").Save();
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, std::string("secret"));
    auto clearing = panel->OnClickCacheClear();
    // The clear finishes over several frames; 200 steps of 0.02 seconds give it 4 simulated
    // seconds and turn a hang into a failed assertion.
    for (int i = 0; i < 200 && !clearing.IsCompleted(); ++i) {
        host::Clock::Advance(0.02);
        host::Engine::Instance().RunFrame();
    }
    ASSERT_TRUE(clearing.IsCompletedSuccessfully());
    EXPECT_FALSE(Setting::Exists());
    EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN));
}

}  // namespace
}  // namespace Wamelo::testing

#endif  // WAMELO_DEV_TOOLS
