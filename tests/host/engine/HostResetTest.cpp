// The one reset: each fake is dirtied in one test and must be clean in the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/engine/Random.h"
#include "host/engine/SystemInfo.h"
#include "host/engine/gui/ImmediateGui.h"
#include "host/input/Input.h"
#include "host/prefs/Preferences.h"
#include "host/screen/DeviceDialogs.h"
#include "host/screen/Screen.h"

namespace host::testing {
namespace {

// Lives at namespace scope because the log may hold the subscriber longer than the function that
// added it runs; a local counter would dangle.
int leftOverDeliveries = 0;

// One piece of global state: dirty changes it, and clean tells whether it is back at its starting
// value. A clean that could not turn false would prove nothing, so the first test checks that as
// well.
struct Fake {
    std::string name;
    std::function<void()> dirty;
    std::function<bool()> clean;
};

// Builds the table anew on each call. The lambdas capture nothing, so a table from one call can
// check what a table from another has dirtied.
std::vector<Fake> Fakes() {
    return {
        {"input", [] { Input::QueueKeyDown(KeyCode::Escape); Input::QueueText("x"); },
         [] { return !Input::HasQueuedEvents() && Input::inputString().empty(); }},
        {"held key", [] { Input::QueueKeyDown(KeyCode::Space); Input::Tick(); },
         [] { return !Input::GetKey(KeyCode::Space); }},
        {"screen", [] { Screen::SetResolution(123, 456); },
         [] { return Screen::width() == Application::kDefaultScreenWidth; }},
        {"share sheet", [] { ShareSheet::Share("t", "l", ""); }, [] { return ShareSheet::Requests().empty(); }},
        {"permission prompt",
         [] { Permissions::RequestUserPermission("camera", [](const std::string&, Permissions::Result) {}); },
         [] { return Permissions::Requested().empty(); }},
        {"audio log", [] { AudioLog::Record({AudioLogEntry::Kind::Play, "s", "clip"}); },
         [] { return AudioLog::Entries().empty(); }},
        {"built-in resources", [] { Resources::SetRoot("/nowhere"); },
         [] { return Resources::Root() != std::filesystem::path("/nowhere"); }},
        {"asset system", [] { Addressables::SetMaxConcurrentWebRequests(1); },
         [] { return Addressables::MaxConcurrentWebRequests() != 1; }},
        {"preferences", [] { Preferences::SetInt("leak", 1); }, [] { return !Preferences::HasKey("leak"); }},
        {"immediate-mode GUI", [] { gui::Gui::AddDrawer([] { gui::Gui::Label({}, "left over"); }); },
         [] {
             // Drawers are probed by their effect: one left over would put its label into the
             // frame drawn here.
             gui::Gui::DrawFrame();
             return gui::Gui::LastFrame().empty();
         }},
        {"opened URLs", [] { Application::OpenURL("https://example.invalid/"); },
         [] { return Application::OpenedUrls().empty(); }},
        {"engine log", [] { Log::Error("left over"); }, [] { return Log::Capture().empty(); }},
        {"log subscribers", [] { Log::Subscribe([](const std::string&, const std::string&, LogLevel) { ++leftOverDeliveries; }); },
         [] {
             // The counter is never set back, so the probe looks for a change and not for zero.
             // One leftover subscriber raises it by 1 when the probe line is logged.
             const int before = leftOverDeliveries;
             Log::Info("probe");
             // The probe's own line must not stay in the capture, which the engine log entry
             // expects to be empty.
             Log::ClearCapture();
             return leftOverDeliveries == before;
         }},
        // The first draw at the test seed; any other state draws something else.
        {"random generator", [] { Random::InitState(99); }, [] { return Random::Range(0, 1000000) == 433810; }},
        {"device facts",
         [] {
             // All three values differ from the ones the check expects, and the check needs all
             // three back, so a partial reset would show.
             SystemDescription d;
             d.systemLanguage = "English";
             d.systemMemorySize = 1;
             d.deviceType = DeviceType::Desktop;
             SystemInfo::SetDescription(d);
         },
         [] {
             return SystemInfo::systemLanguage() == "Japanese" && SystemInfo::systemMemorySize() == 7680 &&
                    SystemInfo::deviceType() == DeviceType::Handheld;
         }},
        {"clock", [] { Clock::SetTimeScale(0); Clock::SetUnixTime(5); },
         [] { return Clock::TimeScale() == 1 && Clock::UnixTimeSeconds() == Clock::kTestStartUnixSeconds; }},
    };
}

using HostResetTest = EngineTest;

TEST_F(HostResetTest, OneResetLeavesEveryFakeClean) {
    for (const auto& fake : Fakes()) {
        // Each entry is probed right after the one before it was dirtied, so the dirt of one must
        // not show up in the probe of the next.
        EXPECT_TRUE(fake.clean()) << fake.name << " starts clean";
        fake.dirty();
        EXPECT_FALSE(fake.clean()) << fake.name << ": the probe sees the dirt";
    }
    Engine::ResetForTests();
    // One probe per entry after a reset: the random generator's check uses up the first draw
    // itself, so asking twice would fail with no dirt around.
    for (const auto& fake : Fakes()) EXPECT_TRUE(fake.clean()) << fake.name << " is clean after the reset";
    // Dirty everything again, for the next test to find clean.
    for (const auto& fake : Fakes()) fake.dirty();
}

// This says something about the reset between tests only when another test has dirtied the fakes
// before it in the same process. Run alone, it starts from a fresh engine anyway. It leaves dirt
// behind in turn, so the two tests work in either order and when repeated.
TEST_F(HostResetTest, TheNextTestFindsEveryFakeClean) {
    for (const auto& fake : Fakes()) EXPECT_TRUE(fake.clean()) << fake.name;
    for (const auto& fake : Fakes()) fake.dirty();
}

}  // namespace
}  // namespace host::testing
