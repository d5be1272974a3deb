/*
 * Runs player scripts against an engine inside the test process and compares each outcome and
 * printed text with the expected ones. Play hands a whole script to PlayerScript::Run, which
 * numbers the lines and stops at the first one that does not pass; PlayerScript::RunLine takes a
 * single command and returns its outcome and bare text. An outcome is Passed, Failed when the
 * program did not do what the script asked, or ScriptError when the script itself is wrong. The
 * scene, clock, logs, preferences and strict mode are shared by everything in the process, so the
 * fixture resets the engine around each test.
 */
#include "host/player/PlayerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "host/audio/AudioSource.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/engine/Routine.h"
#include "host/engine/SceneManager.h"
#include "host/input/Input.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"
#include "host/screen/DeviceDialogs.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

using PlayerScript::Outcome;

class PlayerScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Called before and after each test: the first call clears what other tests in the process
    // left behind, the second keeps this test's objects and settings from reaching them.
    static void Reset() { Engine::ResetForTests(); }

    struct Played {
        Outcome outcome;
        std::string out;
    };
    static Played Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const Outcome outcome = PlayerScript::Run(in, out);
        return {outcome, out.str()};
    }

    // The label is not a raycast target, so a tap on it goes through to whatever lies below, such
    // as the button it belongs to.
    static Ref<Text> Label(Ref<GameObject> parent, const std::string& name, const std::string& text) {
        auto t = CreateAt(parent, name, Rect(0, 0, 10, 10))->AddComponent<Text>();
        t->SetText(text);
        t->SetRaycastTarget(false);
        return t;
    }
    // The Image is what a tap hits, since the label lets it through. The label's text is what "tap
    // text" and "text" find through the button.
    static Ref<Button> LabelledButton(Ref<GameObject> parent, const std::string& name, Rect r,
                                      const std::string& label) {
        auto b = CreateAt(parent, name, r);
        b->AddComponent<Image>();
        Label(b, "Label", label);
        return b->AddComponent<Button>();
    }
};

TEST(PlayerScriptWords, QuotesKeepSpacesAndCommentsAreSkipped) {
    using V = std::vector<std::string>;
    // Quotes group words and are dropped, \" stays as a plain quote, and "" is kept as an empty
    // word. A comment yields no words, and a quote left open throws instead of running to the end
    // of the line.
    EXPECT_EQ(PlayerScript::Tokenize(R"(tap "Canvas/List/Item 0: A")"), (V{"tap", "Canvas/List/Item 0: A"}));
    EXPECT_EQ(PlayerScript::Tokenize(R"(type Canvas/Name "say \"hi\"")"),
              (V{"type", "Canvas/Name", "say \"hi\""}));
    EXPECT_EQ(PlayerScript::Tokenize(R"(type F "")"), (V{"type", "F", ""}));
    EXPECT_TRUE(PlayerScript::Tokenize("   # a comment").empty());
    EXPECT_THROW(PlayerScript::Tokenize(R"(tap "open)"), PlayerScript::ScriptError);
}

TEST_F(PlayerScriptTest, RunsCommandsAndStopsAtTheFirstFailure) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int clicks = 0;
    LabelledButton(canvas, "Go", Rect(0, 0, 200, 100), "Go on")->onClick().AddListener([&] { ++clicks; });

    const auto played = Play(
        "# a small road\n"
        "tap Canvas/Go\n"
        "text Canvas/Go\n"
        "visible Canvas/Go/Label\n"
        "frames 2\n"
        "screen\n"
        "tap Canvas/Missing\n"
        "tap Canvas/Go\n");
    EXPECT_EQ(played.outcome, Outcome::Failed);
    EXPECT_EQ(played.out,
              "ok\n"
              "Go on\n"
              "yes\n"
              "ok\n"
              "Canvas\n"
              "  Go [button]\n"
              "    Label [\"Go on\"]\n"
              "fail: line 7: No object at 'Canvas/Missing'\n");
    EXPECT_EQ(clicks, 1);

    // A script that is itself wrong is told apart from one whose program misbehaved.
    for (const char* bad :
         {"frames many\n", "tap\n", "jump Canvas\n", "waitfor Canvas/Go shiny\n", "expect colour Canvas/Go\n",
          "zone Mars\n", "settime yesterday\n", "restart\n", "store hold maybe\n", "store keep\n"}) {
        // "restart" is an error here although PlayerProcess::Drive accepts it: inside the test
        // process there is no separate program to start again.
        const auto wrong = Play(bad);
        EXPECT_EQ(wrong.outcome, Outcome::ScriptError) << bad;
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a test for the prefix.
        EXPECT_EQ(wrong.out.rfind("error: line 1: ", 0), 0u) << wrong.out;
    }
}

// A welcome dialog that opens a second after start; its OK button closes it and greets.
struct DelayedWelcome : Component {
    Ref<GameObject> canvas;
    Ref<Text> greeting;
    Ref<GameObject> dialog;
    // Builds the OK button. The test has to set it before the wait in Open is over, because
    // calling an empty std::function throws.
    std::function<Ref<Button>(Ref<GameObject>)> makeOk;
    void Start() override { StartRoutine(Open()); }
    Routine Open() {
        // The dialog does not exist until a second has passed, so a script that taps without
        // waiting would find nothing.
        co_await WaitSeconds{1.0};
        dialog = GameObject::Create("Welcome");
        dialog->SetParent(canvas);
        makeOk(dialog)->onClick().AddListener([this] {
            greeting->SetText("Welcome back");
            // The dialog field is not cleared. The dialog source in the test tests it as a
            // condition, and the last "expect dialogs" relies on a Ref to a destroyed object
            // counting as false.
            Destroy(dialog);
        });
    }
};

TEST_F(PlayerScriptTest, WaitsForADelayedDialogTapsOkByTextAndChecksTheLabel) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Another OK button, under the dialog: the tap by text must find the one on top.
    LabelledButton(canvas, "Behind", Rect(100, 100, 200, 80), "OK");
    auto welcome = canvas->AddComponent<DelayedWelcome>();
    welcome->canvas = canvas;
    welcome->greeting = Label(canvas, "Greeting", "Hello");
    welcome->makeOk = [](Ref<GameObject> dialog) {
        // The dialog spans 1080 by 1920, so its Image lies over the Behind button, which has the
        // same label and the same rectangle as the dialog's own.
        RectTransform::Of(dialog)->SetSizeDelta({1080, 1920});
        dialog->AddComponent<Image>();  // blocks what lies below
        return LabelledButton(dialog, "Ok", Rect(100, 100, 200, 80), "OK");
    };
    ScriptedPlayer::SetDialogStackProvider([welcome] {
        return welcome->dialog ? std::vector<std::string>{"Welcome"} : std::vector<std::string>{};
    });

    // With no names after it, "expect dialogs" asks for an empty stack, so the first and last
    // lines check that nothing is open before the wait and after OK. Had the tap hit the Behind
    // button, the dialog would stay and the wait for it to go would fail.
    const auto played = Play(
        "expect dialogs\n"
        "waitfor dialog Welcome 3\n"
        "expect dialogs Welcome\n"
        "expect interactable Canvas/Welcome/Ok\n"
        "tap text OK\n"
        "waitfor Canvas/Welcome gone\n"
        "expect text Canvas/Greeting \"Welcome back\"\n"
        "expect dialogs\n");
    EXPECT_EQ(played.outcome, Outcome::Passed) << played.out;
    EXPECT_EQ(played.out, "ok\nok\nok\nok\nok\nok\nok\nok\n");
    EXPECT_GE(Clock::UnscaledTime(), 1.0);
    EXPECT_LT(Clock::UnscaledTime(), 1.5) << "the wait ends when the dialog is there, not at its time-out";

    // The last word is the time-out in seconds. A wait that runs out is Failed, not ScriptError,
    // and reports what the label read at the end.
    const auto waitedTooLittle = Play("waitfor Canvas/Greeting text=Goodbye 0.5\n");
    EXPECT_EQ(waitedTooLittle.outcome, Outcome::Failed);
    EXPECT_EQ(
        waitedTooLittle.out,
        "fail: line 1: Canvas/Greeting does not read \"Goodbye\" after 0.5 s (it reads \"Welcome back\")\n");

    // Waiting for a label to read anything but what it reads now gives up with what it read.
    const auto unchanged = Play("waitfor Canvas/Greeting \"text!=Welcome back\" 0.5\n");
    EXPECT_EQ(unchanged.outcome, Outcome::Failed);
    EXPECT_EQ(unchanged.out, "fail: line 1: Canvas/Greeting still reads \"Welcome back\" after 0.5 s\n");
    // Nothing after text!= means a comparison with the empty string, which "Welcome back" already
    // differs from, so the wait passes.
    EXPECT_EQ(Play("waitfor Canvas/Greeting text!= 0.5\n").outcome, Outcome::Passed) << "it reads something";
}

TEST_F(PlayerScriptTest, AWaitGivesWorkOnOtherThreadsItsTimeOutInRealTime) {
    // A reply that comes back from another thread after 200 ms of real time, long after
    // the frames have spent a second of game time.
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto status = Label(canvas, "Status", "Connecting");
    // The thread never touches the label itself; it posts the change, which the main loop carries
    // out while the wait below runs frames.
    std::thread server([status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Engine::Instance().PostToMainLoop([status] { status->SetText("Connected"); });
    });
    // Frames can use up a second of game time in far less than 200 ms. The wait must therefore
    // also let a real second go by before it gives up, and the reply falls well inside that.
    const auto reply = PlayerScript::RunLine("waitfor Canvas/Status text=Connected 1");
    // A std::thread that is destroyed without being joined ends the program.
    server.join();
    EXPECT_EQ(reply.outcome, Outcome::Passed) << reply.text;
}

TEST_F(PlayerScriptTest, AStrictTapThatDoesNothingFailsAndSaysWhy) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int clicks = 0;
    LabelledButton(canvas, "Map", Rect(0, 0, 200, 200), "Map")->onClick().AddListener([&] { ++clicks; });
    // Cloud reaches from 50 to 150 both ways and so lies over the centre of Map at 100, 100. It
    // comes after Map under the same canvas and is therefore on top.
    CreateAt(canvas, "Cloud", Rect(50, 50, 100, 100))->AddComponent<Image>();
    LabelledButton(canvas, "Locked", Rect(300, 0, 200, 200), "Shop")->SetInteractable(false);
    auto title = Label(canvas, "Title", "Wamelo");
    // Moved away from the other objects: the label cannot be hit itself, and at this spot nothing
    // else catches the tap either.
    RectTransform::Of(title->gameObject())->SetAnchoredPosition({900, 900});
    auto hidden = LabelledButton(canvas, "Hidden", Rect(600, 0, 200, 200), "Later");
    hidden->gameObject().SetActive(false);
    auto plain = CreateAt(canvas, "Plain", Rect(0, 400, 200, 200));
    // The Image makes Plain hittable, but no component on it handles a tap or a drag. That is a
    // different failure from Title, where nothing is hit at all.
    plain->AddComponent<Image>();
    // The icon has no handler of its own, so a tap on it falls to the button around it, and the
    // message names that button, Locked, as the reason.
    auto inLocked = CreateAt(ScriptedPlayer::Find("Canvas/Locked"), "Icon", Rect(0, 0, 50, 50));
    inLocked->AddComponent<Image>();

    // A search by text looks at active buttons: "Later" belongs to a hidden one and is not found,
    // while "Shop" is found and then refused because it is locked.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap Canvas/Map", "tap Canvas/Map: 'Cloud' covers it"},
        {"tap Canvas/Locked", "tap Canvas/Locked: it is not interactable"},
        {"tap Canvas/Locked/Icon", "tap Canvas/Locked/Icon: 'Locked' is not interactable"},
        {"tap Canvas/Title", "tap Canvas/Title: nothing is hit at its centre"},
        {"tap Canvas/Hidden", "tap Canvas/Hidden: it is not active"},
        {"tap Canvas/Plain", "tap Canvas/Plain: nothing there takes a tap"},
        {"tap text Later", "No active button labelled \"Later\""},
        {"tap text Shop", "tap the button \"Shop\": it is not interactable"},
        {"longpress Canvas/Map 1", "longpress Canvas/Map: 'Cloud' covers it"},
        {"drag Canvas/Plain 100 0", "drag Canvas/Plain: nothing there takes a drag"},
    };
    for (const auto& [command, why] : cases) {
        const auto played = Play("frames 1\n" + command + "\nframes 1\n");
        EXPECT_EQ(played.outcome, Outcome::Failed) << command;
        EXPECT_EQ(played.out, "ok\nfail: line 2: " + why + "\n") << command;
    }
    // Two of the commands aim at Map, and neither may reach its listener once Cloud is in the way.
    EXPECT_EQ(clicks, 0);

    // With strict off the same tap passes, prints why nothing happened and lets the script go on.
    // The setting stays off after this script, so it has to come after the strict cases above.
    const auto lenient = Play("strict off\ntap Canvas/Map\nexpect text Canvas/Title Wamelo\n");
    EXPECT_EQ(lenient.outcome, Outcome::Passed);
    EXPECT_EQ(lenient.out, "ok\nnothing happened: 'Cloud' covers it\nok\n");
}

TEST_F(PlayerScriptTest, ChecksReadTheScreenAndTheDevicesFakes) {
    SceneManager::Register("Scene/Home", [](Scene& scene) { scene.CreateObject("Home"); });
    Forget(SceneManager::LoadScene("Scene/Home"));
    // Forget drops what LoadScene returns, so nothing here waits for the load; this gives the
    // engine a frame to work on it before the canvas is made.
    Engine::Instance().RunFrame();
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Label(canvas, "Title", "Wamelo");
    auto hidden = CreateAt(canvas, "Hidden", Rect(0, 0, 10, 10));
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    auto tinted = CreateAt(canvas, "Tinted", Rect(0, 0, 10, 10))->AddComponent<Image>();
    // 0.7f is not exactly 0.7, so the colour check has to allow for rounding, and the message
    // still has to print 0.7.
    tinted->SetColor({0, 0, 1, 0.7f});

    // From here to the preferences, each call leaves a record that a check below reads back: the
    // log line, the clip, the opened address, the share, the permission request and one preference
    // of each type.
    Log::Warning("the cloud is low");
    AudioLog::Record({AudioLogEntry::Kind::OneShot, "Sound", "se_tap", 1, 0});
    Application::OpenURL("https://wamelo.example/news");
    ShareSheet::Share("A photo from the road", "https://wamelo.example/p/1", "");
    Permissions::RequestUserPermission("android.permission.CAMERA",
                                       [](const std::string&, Permissions::Result) {});
    Preferences::SetInt("visits", 3);
    Preferences::SetString("name", "Tobimo and Mofuri");
    Preferences::SetBool("sound", true);
    Preferences::SetFloat("volume", 0.5f);

    // Without a level, "expect log" takes a line of any level; a level word before the text
    // narrows the search. Preferences are compared as text whatever their type, so 3, true and 0.5
    // are written plainly.
    const std::vector<std::pair<std::string, std::string>> holding = {
        {"expect text Canvas/Title Wamelo", ""},
        {"expect visible Canvas/Title", ""},
        {"expect hidden Canvas/Hidden", ""},
        {"expect color Canvas/Tinted 0 0 1 0.7", ""},
        {"expect scene Scene/Home", ""},
        {"expect log \"cloud is low\"", ""},
        {"expect log warning cloud", ""},
        {"expect audio se_tap", ""},
        {"expect url https://wamelo.example/news", ""},
        {"expect share \"from the road\"", ""},
        {"expect permission android.permission.CAMERA", ""},
        {"expect pref visits 3", ""},
        {"expect pref name \"Tobimo and Mofuri\"", ""},
        {"expect pref sound true", ""},
        {"expect pref volume 0.5", ""},
        {"expect nopref gifts", ""},
        {"waitfor scene Scene/Home 1", ""},
    };
    for (const auto& [line, unused] : holding) {
        const auto reply = PlayerScript::RunLine(line);
        EXPECT_EQ(reply.outcome, Outcome::Passed) << line << ": " << reply.text;
    }
    // RunLine returns the bare message, without the "fail: line N:" that a whole script prints in
    // front. Each message gives the value found or says what is missing, so a changed wording has
    // to be changed here too.
    const std::vector<std::pair<std::string, std::string>> failing = {
        {"expect text Canvas/Title Home", "Canvas/Title reads \"Wamelo\", expected \"Home\""},
        {"expect visible Canvas/Hidden", "Canvas/Hidden is not visible"},
        {"expect hidden Canvas/Title", "Canvas/Title is visible"},
        {"expect color Canvas/Tinted 1 0 0 1", "Canvas/Tinted is coloured 0 0 1 0.7, expected 1 0 0 1"},
        {"expect interactable Canvas/Hidden", "Canvas/Hidden cannot be tapped: it is not active"},
        {"expect dialogs Welcome", "the dialogs are (none), expected Welcome"},
        {"expect scene Scene/Road", "the scene is \"Scene/Home\", expected \"Scene/Road\""},
        {"expect log error cloud", "no error log line holds \"cloud\""},
        {"expect audio bgm_home", "the clip \"bgm_home\" was not played"},
        {"expect url https://elsewhere.example", "\"https://elsewhere.example\" was not opened"},
        {"expect share souvenir", "nothing holding \"souvenir\" was shared"},
        {"expect permission android.permission.RECORD_AUDIO",
         "the permission android.permission.RECORD_AUDIO was not asked for"},
        {"expect pref visits 4", "the preference visits is \"3\", expected \"4\""},
        {"expect pref gifts 1", "the preference gifts is not set"},
        {"expect nopref visits", "the preference visits is set: int 3"},
        {"waitfor scene Scene/Road 0.25",
         "the scene Scene/Road is not loaded after 0.25 s (the scene is \"Scene/Home\")"},
        {"waitfor Canvas/Hidden visible 0.1", "Canvas/Hidden is not visible after 0.1 s"},
        {"waitfor Canvas/Nowhere visible 0.1", "Canvas/Nowhere is not there after 0.1 s"},
        {"waitfor Canvas/Title gone 0.1", "Canvas/Title is still visible after 0.1 s"},
        {"waitfor dialog Welcome 0.1", "the dialog Welcome is not on top after 0.1 s (on top: none)"},
    };
    for (const auto& [line, message] : failing) {
        const auto reply = PlayerScript::RunLine(line);
        EXPECT_EQ(reply.outcome, Outcome::Failed) << line;
        EXPECT_EQ(reply.text, message) << line;
    }

    // Queries print the stored type along with the value, and strings in quotes. A preference that
    // is not set reads "(none)"; only "expect pref" treats that as a failure.
    EXPECT_EQ(PlayerScript::RunLine("pref visits").text, "int 3");
    EXPECT_EQ(PlayerScript::RunLine("pref name").text, "string \"Tobimo and Mofuri\"");
    EXPECT_EQ(PlayerScript::RunLine("pref gifts").text, "(none)");
    EXPECT_EQ(PlayerScript::RunLine("log warning").text, "[warning] the cloud is low");
    EXPECT_EQ(PlayerScript::RunLine("audio").text, "oneshot se_tap on Sound");
    EXPECT_EQ(PlayerScript::RunLine("urls").text, "https://wamelo.example/news");
    EXPECT_EQ(PlayerScript::RunLine("shares").text,
              "text \"A photo from the road\" link \"https://wamelo.example/p/1\" file \"\"");
    EXPECT_EQ(PlayerScript::RunLine("permissions").text, "android.permission.CAMERA");
    EXPECT_EQ(PlayerScript::RunLine("scene").text, "Scene/Home");
}

TEST_F(PlayerScriptTest, TheHostsResetForgetsThePlayersDialogSourceAndStrictMode) {
    ScriptedPlayer::SetDialogStackProvider([] { return std::vector<std::string>{"Left over"}; });
    PlayerScript::SetStrict(false);
    // The reset also has to reach state held outside the engine. A dialog source left in place
    // could hold objects of a finished test, and strict mode left off would let later taps that do
    // nothing pass.
    Engine::ResetForTests();
    EXPECT_TRUE(ScriptedPlayer::DialogStack().empty());
    EXPECT_TRUE(PlayerScript::IsStrict());
}

// Keeps the application's callbacks in the order they arrive, so a test can compare the whole
// sequence.
struct PauseListener : Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(PlayerScriptTest, ControlsTheClockAndTheApplication) {
    EXPECT_EQ(PlayerScript::RunLine("clock").text, "2026-01-01T00:00:00Z (unix 1767225600, time scale 1)")
        << "a run starts at a fixed date in UTC";
    // 08:30 at +09:00 is 23:30 UTC on the day before. The offset is used to read the time and does
    // not change the device's zone, so the answer is still in UTC.
    EXPECT_EQ(PlayerScript::RunLine("settime 2026-03-01T08:30:00+09:00").text,
              "2026-02-28T23:30:00Z (unix 1772321400, time scale 1)");
    // A change of zone alters how the time is shown and leaves the unix time at 1772321400.
    EXPECT_EQ(PlayerScript::RunLine("zone +09:00").text,
              "2026-03-01T08:30:00+09:00 (unix 1772321400, time scale 1)");
    EXPECT_EQ(Clock::LocalOffsetSeconds(), 9 * 3600);
    // A plain number is taken as unix seconds; this one is 1800 after the time above, midnight UTC
    // on 1 March.
    EXPECT_EQ(PlayerScript::RunLine("settime 1772323200").outcome, Outcome::Passed);
    EXPECT_EQ(Clock::UnixTimeSeconds(), 1772323200);
    EXPECT_EQ(PlayerScript::RunLine("zone -05:30").outcome, Outcome::Passed);
    // The sign covers the minutes too: -05:30 is -19800 seconds, not -16200.
    EXPECT_EQ(Clock::LocalOffsetSeconds(), -(5 * 3600 + 1800));

    // Time scale 0 stops game time, not the script's waits.
    auto listener = GameObject::Create("App")->AddComponent<PauseListener>();
    // "wait 2" counts unscaled time, otherwise it would never end at scale 0. "pause 3600" moves
    // the device's clock on by an hour without running an hour of frames.
    const auto played = Play("timescale 0\nwait 2\ntimescale 1\npause 3600\nclock\n");
    EXPECT_EQ(played.outcome, Outcome::Passed) << played.out;
    // Exact equality also means that none of the clock commands above ran a frame at scale 1.
    EXPECT_DOUBLE_EQ(Clock::Time(), Clock::kDefaultFrameDelta)
        << "no game time passed at scale 0, one frame ran on the return from the background";
    EXPECT_GE(Clock::UnscaledTime(), 2.0);
    // The time set above, plus the hour in the background, plus the two seconds waited: at least
    // 1772326802.
    EXPECT_GE(Clock::UnixTimeSeconds(), 1772323200 + 3600 + 2)
        << "the device's clock moved on while in the background";
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume"}));

    // A command after "quit" is a mistake in the script, hence ScriptError rather than Failed,
    // while "quit" itself still answers ok.
    const auto quit = Play("quit\ntap Canvas/Anything\n");
    EXPECT_EQ(quit.outcome, Outcome::ScriptError);
    EXPECT_EQ(quit.out, "ok\nerror: line 2: the program has quit\n");
    EXPECT_EQ(listener->heard.back(), "quit");
}

}  // namespace
}  // namespace host
