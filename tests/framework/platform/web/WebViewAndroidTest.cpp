/*
 * Drives the Android web view against a Java runtime that records the calls made to it. A call on
 * a view or on the static configuration turns into Java calls, which Runtime lists in order, while
 * WebViewBridge keeps the state each view has reached. Events travel the other way: they leave the
 * Android thread and reach listeners in an engine frame, so a test has to wait for that thread and
 * then run a frame before it looks at them. Nearly all of this state is process-wide, which is why
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/web/Config.h"
#include "framework/platform/web/RectWebView.h"
#include "framework/platform/web/WebView.h"
#include "framework/platform/web/WebViewAndroid.h"
#include "framework/platform/web/WebViewAndroidInputDispatcher.h"
#include "host/android/Device.h"
#include "host/android/Runtime.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/RectTransform.h"
#include "tests/framework/core/RecordingHandler.h"
#include "tests/support/LoopbackServer.h"

namespace Pallex::Web {
namespace {

using host::android::Runtime;
using host::android::WebViewBridge;

// The tests share static state in the engine, the device, the bridge, the configuration, the key
// dispatcher and the logger, so they have to run one after another in a process. Resetting on both
// sides keeps a test independent of whatever ran before it.
class WebViewAndroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        host::android::Device::ResetForTests();
        WebViewBridge::ResetForTests();
        Config::ResetForTests();
        WebViewAndroidInputDispatcher::ResetForTests();
        host::Input::ResetForTests();
        Logger::ResetForTests();
        lines = std::make_shared<testing::RecordingHandler>();
        // The handler is attached after the logger's reset, so that it belongs to this test alone.
        // Level All matters as well: several tests read Debug lines.
        Logger::AddHandler(lines);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        host::android::Device::ResetForTests();
        WebViewBridge::ResetForTests();
        Config::ResetForTests();
        WebViewAndroidInputDispatcher::ResetForTests();
        Logger::ResetForTests();
    }

    // Creates the object and its component but does not initialise the view, so a test can first
    // add listeners or check the uninitialised state. The name is not mere decoration: it becomes
    // the receiver name on the Java side, as the lifecycle test checks.
    host::Ref<WebView> MakeWebView(const std::string& name) {
        return host::GameObject::Create(name)->AddComponent<WebView>();
    }
    // Engine messages leave from the Android thread and arrive in the next frame.
    void Deliver() {
        // The wait has to come first. A frame run while the Android thread is still working could
        // miss the message, and the result would then depend on timing.
        host::android::Device::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    // Filters the recorded calls by class but keeps their order and their repeats. Comparing the
    // result with a list therefore checks which methods ran, how often and in what order.
    static std::vector<std::string> Methods(const std::string& className) {
        std::vector<std::string> out;
        for (const auto& call : Runtime::Calls()) {
            if (call.className == className) out.push_back(call.method);
        }
        return out;
    }

    std::shared_ptr<testing::RecordingHandler> lines;
};

// Two loads yield just one setUserAgent and one setPluginScript. The first is the game's own
// setting, which the default must not overwrite; the second is a default, sent with the first load
// and not again with the second.
TEST_F(WebViewAndroidTest, DefaultsApplyOnceAtTheFirstLoadUnlessTheGameSetItsOwn) {
    host::Application::SetIdentifier("com.drovik.wamelo");
    Config::SetUserAgent("Custom/1", "Custom");
    auto view = MakeWebView("Page");
    view->Initialize();
    view->LoadUrl("https://game.example/a");
    view->LoadUrl("https://game.example/b");
    EXPECT_EQ(Methods("com.drovik.pallex.web.Config"),
              (std::vector<std::string>{"setUserAgent", "setPluginScript"}));
    const auto config = WebViewBridge::Config();
    EXPECT_EQ(config.userAgent, "Custom/1");
    EXPECT_EQ(config.pluginScheme, "engine://comdrovikwamelo/");
    EXPECT_EQ(config.pluginScript, Config::DefaultPluginScript());
    // Both static calls come before the first load.
    const auto calls = Runtime::Calls();
    std::size_t lastConfig = 0;
    // The size of the list stands for "no load found", and the guard in the loop keeps the first
    // load instead of the last. With no load at all the comparison below would still hold; the
    // check for two recorded loads is what rules that out.
    std::size_t firstLoad = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].className == "com.drovik.pallex.web.Config") lastConfig = i;
        if (calls[i].method == "loadUrl" && firstLoad == calls.size()) firstLoad = i;
    }
    EXPECT_LT(lastConfig, firstLoad);
    ASSERT_EQ(WebViewBridge::WebViews().size(), 1u);
    EXPECT_EQ(WebViewBridge::WebViews()[0].loads.size(), 2u);
    EXPECT_EQ(WebViewBridge::WebViews()[0].loads[0].userAgent, "Custom/1");
    EXPECT_EQ(Runtime::OpenHandles(), 1);  // the adapter of the live view

    const std::string& script = Config::DefaultPluginScript();
    EXPECT_EQ(script.find('\n'), std::string::npos);
    EXPECT_NE(script.find("alert('engine://comdrovikwamelo/'+encodeURIComponent(message))"),
              std::string::npos);
    EXPECT_NE(script.find("location.href='engine://comdrovikwamelo/'"), std::string::npos);
    EXPECT_NE(script.find("window.onEngineReady()"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The next check compares the last five characters, which leaves the variable middle of
    // the user agent open.
    EXPECT_EQ(Config::DefaultUserAgent().rfind("/com.drovik.wamelo/v:1.0.0/u:", 0), 0u);
    EXPECT_EQ(Config::DefaultUserAgent().substr(Config::DefaultUserAgent().size() - 5), "/e:s/");
}

TEST_F(WebViewAndroidTest, WithoutCustomSettingsTheDefaultsGoBeforeTheFirstLoad) {
    auto view = MakeWebView("Page");
    view->Initialize();
    view->LoadUrl("https://game.example/");
    const auto config = WebViewBridge::Config();
    EXPECT_EQ(config.userAgent, Config::DefaultUserAgent());
    EXPECT_EQ(config.userAgentPrefix, Config::DefaultUserAgentPrefix());
    // Once the defaults have gone out, a setting is not held back for another load: the bridge
    // shows the new script straight after the call.
    Config::SetPluginScript("late()", "late://");
    EXPECT_EQ(WebViewBridge::Config().pluginScript, "late()");  // set later: in force at once
}

TEST_F(WebViewAndroidTest, AllowedUrlsCookiesAndDebugging) {
    Config::AddAllowingUrl("https://game.example/");
    EXPECT_EQ(Methods("com.drovik.pallex.web.Config").size(), 1u);
    // The single address goes in first and the list follows in its own order, after what earlier
    // calls added. The Java side thus sees four entries from two calls.
    Config::AddAllowingUrl("https://a.example/", {"https://b.example/", "https://c.example/"});
    EXPECT_EQ(WebViewBridge::Config().allowingUrls,
              (std::vector<std::string>{"https://game.example/", "https://a.example/", "https://b.example/",
                                        "https://c.example/"}));

    Config::SetCookie("https://game.example/", "sid", "v1");
    // The expiry is given in local time and has to be turned into UTC with this offset: 1767225600
    // + 32400 is the local value, and taking the 32400 seconds off again gives 1767225600, the
    // moment written in the expected text.
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    // 2026-01-01 09:00:00 in Tokyo is midnight UTC.
    const UnixEpoch::DateTime local{std::chrono::seconds(1767225600 + 9 * 3600),
                                    UnixEpoch::DateTimeKind::Local};
    Config::SetCookie("https://game.example/", "lang", "ja", local);
    const auto cookies = WebViewBridge::Config().cookies;
    ASSERT_EQ(cookies.size(), 2u);
    // Without an expiry the map has no "expires" entry at all, instead of an empty one.
    EXPECT_EQ(cookies[0].second, (std::map<std::string, std::string>{{"name", "sid"}, {"value", "v1"}}));
    EXPECT_EQ(cookies[1].second,
              (std::map<std::string, std::string>{
                  {"name", "lang"}, {"value", "ja"}, {"expires", "Thu, 01 Jan 2026 00:00:00 GMT"}}));
    // The maps and class handles opened for these static calls are closed again by the time each
    // call has returned. No view exists here, so the count has to be zero.
    EXPECT_EQ(Runtime::OpenHandles(), 0);

    Config::EnableDebugging();
    EXPECT_TRUE(WebViewBridge::Config().debugging);
    // One domain plus a list of one more produces two warnings, and no exception reaches the
    // caller.
    Config::AddPredeterminedDomain("https://x.example/", {"https://y.example/"});
    EXPECT_EQ(lines->Messages(LogLevel::Warn),
              (std::vector<std::string>{"AddPredeterminedDomain Not supported on platform.",
                                        "AddPredeterminedDomain Not supported on platform."}));

    // A failing Android call reaches the caller, and the class handle is released.
    Runtime::FailCalls("com.drovik.pallex.web.Config", "addAllowingUrl", "java.lang.RuntimeException: no");
    EXPECT_THROW(Config::AddAllowingUrl("https://d.example/"), host::android::JavaException);
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(WebViewAndroidTest, LifecycleMarginsAndDisposeTwice) {
    auto view = MakeWebView("HowToPlay");
    view->GoBack();  // before Initialize: nothing
    EXPECT_FALSE(view->CanGoBack());
    // These margins are dropped and not kept for later: initialising sends four zeros, as the next
    // log line shows. Margins have to be set after Initialize.
    view->SetMargins(1, 2, 3, 4);
    EXPECT_TRUE(lines->Messages(LogLevel::Debug).empty());  // no logger yet
    EXPECT_TRUE(Runtime::Calls().empty());

    view->Initialize();
    ASSERT_EQ(WebViewBridge::WebViews().size(), 1u);
    auto state = WebViewBridge::WebViews()[0];
    EXPECT_EQ(state.receiverName, "HowToPlay");
    EXPECT_FALSE(state.isCache);
    EXPECT_EQ(lines->Messages(LogLevel::Debug).back(), "set mergins: 0 0 0 0");
    EXPECT_EQ(Methods("com.drovik.pallex.web.WebViewAdapter"),
              (std::vector<std::string>{"<init>", "initialize", "setMargins"}));

    view->SetMargins(10, -20, 30, 40);
    view->SetVisible(true);
    view->SetScaleToFit(true);
    view->SetDefaultHeaders({{"X-Zell-Session", "token"}});
    view->EvaluateJs("go()");
    view->GoBack();
    view->GoForward();
    view->Reload();
    view->ClearCache();
    // The state held so far is a copy taken before these calls, so it has to be fetched again to
    // show what they changed.
    state = WebViewBridge::WebViews()[0];
    // The negative top margin arrives as it was given; nothing clamps it to zero on the way.
    EXPECT_EQ(std::vector<int>(state.margins, state.margins + 4), (std::vector<int>{10, -20, 30, 40}));
    EXPECT_TRUE(state.visible);
    EXPECT_TRUE(view->Visible());
    EXPECT_TRUE(view->ScaleToFit());
    EXPECT_EQ(state.defaultHeaders.at("X-Zell-Session"), "token");
    EXPECT_EQ(state.scripts, (std::vector<std::string>{"go()"}));
    EXPECT_EQ(state.navigation, (std::vector<std::string>{"goBack", "goForward", "reload", "ClearCache"}));
    EXPECT_EQ(Runtime::OpenHandles(), 1);  // the header map was released

    view->Dispose();
    EXPECT_TRUE(WebViewBridge::WebViews()[0].destroyed);
    EXPECT_EQ(Runtime::OpenHandles(), 0);
    // From here on the number of Java calls must not move. A second Dispose, a load, a query and
    // new margins all have to stop before they reach Java, since the adapter's handle is already
    // closed.
    const auto callsAfterFirst = Runtime::Calls().size();
    view->Dispose();
    view->LoadUrl("https://game.example/");
    EXPECT_FALSE(view->CanGoForward());
    view->SetMargins(5, 6, 7, 8);
    EXPECT_EQ(Runtime::Calls().size(), callsAfterFirst);
    // Unlike before Initialize, the view still has its logger after Dispose. The margins are
    // therefore logged although no Java call follows.
    EXPECT_EQ(lines->Messages(LogLevel::Debug).back(), "set mergins: 5 6 7 8");
}

TEST_F(WebViewAndroidTest, ReceiverMustBeAComponent) {
    // Implements the whole receiver interface and yet is no component, so it compiles as an
    // argument and can be refused only at run time.
    struct Plain : IWebViewMessageReceiver {
        std::string ReceiverName() const override { return "x"; }
        void HandleStartLoad(const std::string&) override {}
        void HandleSuccessLoad(const std::string&) override {}
        void HandleFailureLoad(const std::string&) override {}
        void HandleReceiveMessage(const std::string&) override {}
    } plain;
    auto view = MakeWebView("Page");
    // A plain try block is used because the message has to be examined too. ADD_FAILURE covers the
    // case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        view->Initialize(&plain);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("needs to inherit"), std::string::npos);
    }
    // The adapter is not touched at all: not initialised, and not destroyed either.
    EXPECT_TRUE(Runtime::CallsTo("com.drovik.pallex.web.WebViewAdapter", "initialize").empty());
    EXPECT_TRUE(Runtime::CallsTo("com.drovik.pallex.web.WebViewAdapter", "destroy").empty());
    // After the error the view is back where it started: it keeps no core, and whatever was opened
    // on the way has been closed.
    EXPECT_FALSE(view->HasCore());
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(WebViewAndroidTest, PageEventsBecomeEventsAndHeadersGoOnlyToAllowedSites) {
    Config::AddAllowingUrl("https://game.example/");
    auto view = MakeWebView("WebDialog");
    std::vector<std::string> events;
    view->AddOnStartLoad([&](const WebEventArgs& e) { events.push_back("start " + e.Url()); });
    view->AddOnSuccessLoad([&](const WebEventArgs& e) { events.push_back("success " + e.Url()); });
    view->AddOnFailureLoad([&](const WebEventArgs& e) { events.push_back("failure " + e.Url()); });
    view->AddOnReceiveMessage([&](const MessageEventArgs& e) { events.push_back("message " + e.Message()); });
    view->Initialize();
    view->SetDefaultHeaders({{"X-Zell-Session", "secret"}});
    // The set may still grow after the view was initialised and given its headers, because each
    // load is checked against the set as it stands then.
    Config::AddAllowingUrl("http://127.0.0.1:8080/");
    // Allowed: same scheme, host and port (the scheme's own when none is written).
    const std::string urls[] = {"https://GAME.example:443/news",
                                "http://127.0.0.1:8080/page",
                                "https://game.example:8443/news",
                                "https://game.example.evil.test/",
                                "http://game.example/",
                                "https://evil.test/?https://game.example/",
                                "http://127.0.0.1/",
                                "http://127.0.0.1:18080/"};
    for (const auto& url : urls) view->LoadUrl(url);
    WebViewBridge::PageSends(0, "close");
    Deliver();
    const auto loads = WebViewBridge::WebViews()[0].loads;
    ASSERT_EQ(loads.size(), 8u);
    EXPECT_EQ(loads[0].headers.count("X-Zell-Session"), 1u);
    EXPECT_EQ(loads[1].headers.count("X-Zell-Session"), 1u);
    for (std::size_t i = 2; i < 8; ++i) EXPECT_TRUE(loads[i].headers.empty()) << loads[i].url;
    // Eight loads give a start and a success each, which makes 16, and the page's message is the
    // 17th. Its place at index 16 shows that events keep the order in which they were sent.
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events[0], "start https://GAME.example:443/news");
    EXPECT_EQ(events[1], "success https://GAME.example:443/news");
    EXPECT_EQ(events[16], "message close");
    EXPECT_TRUE(lines->Has(LogLevel::Debug, "receive message: close"));
    EXPECT_TRUE(lines->Has(LogLevel::Debug, "start loading: http://game.example/"));
}

TEST_F(WebViewAndroidTest, RealLoopbackPagesSucceedOrFail) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest& request) {
        return testsupport::ScriptedResponse{
            request.Path == "/missing" ? 404 : 200, {}, "<p>hi</p>", "text/html"};
    });
    // In the other tests a load succeeds without any server. With this switch the bridge really
    // requests the page, so the status code decides the outcome: 200 is a success and 404 a
    // failure.
    WebViewBridge::SetFetchPages(true);
    // The session header checked below is sent only to allowed sites, so the server's address has
    // to be in the set before the first load.
    Config::AddAllowingUrl(site.BaseUrl());
    Config::SetCookie(site.BaseUrl() + "/", "sid", "abc");
    auto view = MakeWebView("WebDialog");
    std::vector<std::string> outcomes;
    view->AddOnSuccessLoad([&](const WebEventArgs& e) { outcomes.push_back("ok " + e.Url()); });
    view->AddOnFailureLoad([&](const WebEventArgs& e) { outcomes.push_back("failed " + e.Url()); });
    view->Initialize();
    view->SetDefaultHeaders({{"X-Zell-Session", "secret"}});
    view->LoadUrl(site.BaseUrl() + "/page");
    view->LoadUrl(site.BaseUrl() + "/missing");
    Deliver();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok " + site.BaseUrl() + "/page",
                                                  "failed " + site.BaseUrl() + "/missing"}));
    // Using at() makes the test fail with an exception if no request came, where an index would
    // read past the end.
    const auto request = site.Requests().at(0);
    EXPECT_EQ(request.Header("X-Zell-Session"), "secret");
    EXPECT_EQ(request.Header("Cookie"), "sid=abc");
    EXPECT_EQ(request.Header("User-Agent"), Config::DefaultUserAgent());
}

TEST_F(WebViewAndroidTest, KeyPressesReachEveryWebViewInOrder) {
    struct Case {
        std::int32_t code;
        std::int16_t android;
    };
    // Letters and digits map as runs: 97 gives 29 and 122, 25 further on, gives 54; 48 gives 7 and
    // 57 gives 16. A result of 0 means that there is nothing to forward, as for the upper case
    // letter 65 and for 13.
    for (const Case c : {Case{10, 66}, Case{8, 67}, Case{276, 21}, Case{275, 22}, Case{97, 29}, Case{122, 54},
                         Case{48, 7}, Case{57, 16}, Case{32, 62}, Case{47, 76}, Case{44, 55}, Case{46, 56},
                         Case{59, 74}, Case{43, 81}, Case{45, 69}, Case{65, 0}, Case{13, 0}, Case{323, 0}}) {
        EXPECT_EQ(WebViewAndroidInputDispatcher::AndroidKeyCode(c.code), c.android) << c.code;
    }

    KeyFrame frame;
    // The source captures the frame by reference, so assigning to it sets the input for the next
    // engine frame. The variable has to outlive the frames run in this test.
    WebViewAndroidInputDispatcher::SetInputSource([&] { return frame; });
    auto first = MakeWebView("First");
    auto second = MakeWebView("Second");
    first->Initialize();
    second->Initialize();
    const auto keysOf = [](std::size_t index) { return WebViewBridge::WebViews()[index].keys; };

    // The fields are whether something is held, the codes that went down and the text typed.
    // Although 276 is listed first, 97 is chosen and becomes 29 for both views.
    frame = KeyFrame{true, {276, 97}, ""};  // "a" and the left arrow: the lower code wins
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(keysOf(0), (std::vector<std::int16_t>{29}));
    EXPECT_EQ(keysOf(1), (std::vector<std::int16_t>{29}));
    const auto order = Runtime::CallsTo("com.drovik.pallex.web.WebViewAdapter", "fireKeyDownEvent");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].args, host::android::JavaArgs{std::int16_t{29}}) << "the key code is a short";

    // None of these frames may reach a view, so the count below stays at the one key sent before.
    // The last text is built from a count and a character because a literal would end at its NUL
    // and give an empty string.
    const KeyFrame nothing[] = {
        KeyFrame{true, {}, "A"},     // upper case typed: not forwarded
        KeyFrame{true, {}, ""},      // a mouse button alone
        KeyFrame{false, {97}, "a"},  // nothing held
        KeyFrame{true, {}, std::string(1, '\0')},
    };
    for (const auto& f : nothing) {
        frame = f;
        host::Engine::Instance().RunFrame();
    }
    EXPECT_EQ(keysOf(0).size(), 1u);

    frame = KeyFrame{true, {}, "\n"};
    // Disposing the first view takes it off the dispatcher's list without disturbing the second:
    // the line break becomes 66 for that one alone, and the dispatcher's object lives on.
    first->Dispose();
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(keysOf(0).size(), 1u);
    EXPECT_EQ(keysOf(1), (std::vector<std::int16_t>{29, 66}));
    EXPECT_EQ(host::GameObject::Find("WebViewAndroidInputDispatcher").IsMissing(), false);

    host::Engine::Instance().Quit();
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(WebViewAndroidInputDispatcher::GetInstance(), nullptr);
}

TEST_F(WebViewAndroidTest, KeysOfTheEngineInputAreForwarded) {
    host::EventSystem::Ensure();
    auto view = MakeWebView("Page");
    view->Initialize();
    host::Input::QueueKeyPress(host::KeyCode::Backspace);
    host::Input::QueueKeyPress(host::KeyCode::Return);  // Enter only counts as typed text
    host::Engine::Instance().Run(5);
    EXPECT_EQ(WebViewBridge::WebViews()[0].keys, (std::vector<std::int16_t>{67}));

    // Typed text, one chunk a frame: its first character counts, upper case is not forwarded.
    for (const char* text : {"a", "z9", "7", "\n", "A", " ", "-"}) host::Input::QueueText(text);
    host::Engine::Instance().Run(10);
    EXPECT_EQ(WebViewBridge::WebViews()[0].keys, (std::vector<std::int16_t>{67, 29, 54, 14, 66, 62, 69}));

    // A key that went down wins over the text typed in the same frame.
    host::Input::QueueKeyDown(host::KeyCode::LeftArrow);
    host::Input::QueueText("b");
    host::Engine::Instance().Run(2);
    EXPECT_EQ(WebViewBridge::WebViews()[0].keys.back(), 21);
}

TEST_F(WebViewAndroidTest, RectWebViewTurnsItsRectangleIntoMargins) {
    const auto margins = [] {
        const auto state = WebViewBridge::WebViews().back();
        return std::vector<int>(state.margins, state.margins + 4);
    };
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    host::RectTransform::Of(canvas)->Stretch();
    auto page = host::GameObject::Create("Page");
    host::RectTransform::Of(page);
    page->SetParent(canvas);
    page->AddComponent<WebView>();
    auto rect = page->AddComponent<RectWebView>();

    host::Application::SetScreenSize(1080, 1920);
    // On 1080 by 1920, anchors at a quarter and three quarters leave 270 at the sides and 480
    // above and below.
    rect->Initialize({0.25f, 0.25f}, {0.75f, 0.75f});
    EXPECT_FALSE(WebViewBridge::WebViews().back().isCache);
    EXPECT_EQ(margins(), (std::vector<int>{270, 480, 270, 480}));  // left, top, right, bottom
    EXPECT_TRUE(rect->AutoResizing());

    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 (the rectangle is one
    // pixel larger than its anchors, half a pixel on each side).
    host::Application::SetScreenSize(16, 16);
    // Anchors count from the lower left corner, margins inwards from each edge. Left is 3 - 0.5 =
    // 2.5 and top 16 - 13 - 0.5 = 2.5, both 2; right is 16 - 12 - 0.5 = 3.5 and bottom 4 - 0.5 =
    // 3.5, both 4.
    rect->Initialize({3.0f / 16, 4.0f / 16}, {12.0f / 16, 13.0f / 16});
    EXPECT_EQ(margins(), (std::vector<int>{2, 2, 4, 4}));

    // Past the screen's edge the margins go negative and are passed on as they are.
    host::Application::SetScreenSize(100, 100);
    rect->Initialize({-0.1f, 0.0f}, {1.2f, 1.0f});
    EXPECT_EQ(margins(), (std::vector<int>{-10, 0, -20, 0}));

    // A changed rectangle is followed while auto-resizing.
    host::RectTransform::Of(page)->SetAnchorMax({1.0f, 0.5f});
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(margins(), (std::vector<int>{-10, 50, 0, 0}));

    // Destroying the game object must also destroy the Java view, even though nobody called
    // Dispose.
    host::DestroyImmediate(page);
    EXPECT_TRUE(WebViewBridge::WebViews().back().destroyed);
}

TEST_F(WebViewAndroidTest, WithoutAWebViewTheStubAnswers) {
    // The platform has to be set before the view is initialised, as it decides which
    // implementation is used. The stub remembers visibility and accepts a load, but a question
    // about history throws, where an uninitialised Android view answers false.
    host::Application::SetPlatform(host::RuntimePlatform::IPhone);
    auto view = MakeWebView("Page");
    view->Initialize();
    view->SetVisible(true);
    EXPECT_TRUE(view->Visible());
    EXPECT_THROW(view->CanGoBack(), NotImplementedException);
    view->LoadUrl("https://game.example/");
    Config::AddAllowingUrl("https://game.example/");
    EXPECT_TRUE(Runtime::Calls().empty());
}

}  // namespace
}  // namespace Pallex::Web
