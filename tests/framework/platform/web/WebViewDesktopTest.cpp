/*
 * Runs the desktop web view with a real browser child process and small loopback servers as the
 * sites. Settings gathered by the configuration and commands from the view go to the child over
 * HTTP on a local port; the child's output lines come back as load and message events, and its
 * renders end up in a texture. All of this advances only while engine frames run, so the tests
 * pump frames until a condition holds and then look at events, server requests and the log.
 * Settings are process-wide and are reset around each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "framework/core/Logger.h"
#include "framework/core/UriHelper.h"
#include "framework/platform/web/Config.h"
#include "framework/platform/web/ConfigBackends.h"
#include "framework/platform/web/WebView.h"
#include "framework/platform/web/WebViewWin32.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/net/HttpTransport.h"
#include "tests/framework/core/RecordingHandler.h"
#include "tests/framework/platform/web/WebHostFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Pallex::Web {
namespace {

// Chooses the desktop variant through the platform and fixes the screen at 320 by 240, a size the
// expected texture and click numbers are worked out from. A test that needs another size sets it
// before it makes its view.
class DesktopWebViewTest : public WebHostFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so what it provides is in place for
        // as long as the engine and the settings may use it.
        WebHostFixture::SetUp();
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        host::Application::SetPlatform(host::RuntimePlatform::LinuxPlayer);
        host::Application::SetScreenSize(320, 240);
        Config::ResetForTests();
        Logger::ResetForTests();
        warnings = std::make_shared<testing::RecordingHandler>();
        Logger::AddHandler(warnings);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        Config::ResetForTests();
        Logger::ResetForTests();
        WebHostFixture::TearDown();
    }

    // Frames until the condition holds (real time passes: the browser is another process).
    static bool FramesUntil(const std::function<bool()>& condition) {
        // A frame runs before each check, so even a condition that already holds is tested after
        // at least one frame. Callers assert the result, because what they read next exists only
        // once the condition has come true.
        return WaitFor([&] {
            host::Engine::Instance().RunFrame();
            return condition();
        });
    }

    // Holds messages of every level, in spite of the name, since the logger is set to All; several
    // tests look for Debug lines in it.
    std::shared_ptr<testing::RecordingHandler> warnings;
};

// Works on the settings alone and starts no browser: cookies, user agent, allowed addresses and
// script are just stored until a session sends them.
TEST_F(DesktopWebViewTest, SettingsOfTheDesktopVariant) {
    auto& settings = BrowserSession::Settings();
    // The two ways of setting a cookie store different domains. Without an expiry it is the bare
    // host; with one the port is added, 8080 here and the implied 443 for the https address
    // further down. Both cut the query off the path.
    ConfigWin32::SetCookie("http://game.example:8080/web/page?x=1", "sid", "v");
    {
        host::Clock::SetLocalOffsetSeconds(9 * 3600);
        // 09:00 in Tokyo is midnight UTC: the expiry is the UTC moment's seconds.
        const UnixEpoch::DateTime local{std::chrono::seconds(1767225600 + 9 * 3600),
                                        UnixEpoch::DateTimeKind::Local};
        // The stored expiry is plain seconds: 1767225600 + 32400 in local time, less the offset of
        // 32400, gives 1767225600.
        ConfigWin32::SetCookie("http://game.example:8080/web/page?x=1", "sid", "v", local);
    }
    ConfigWin32::SetCookie("https://game.example/", "a", "b", UnixEpoch::EpochTime());
    ASSERT_EQ(settings.Cookies.size(), 3u);
    EXPECT_EQ(settings.Cookies[0],
              (OrderedStringMap{
                  {"name", "sid"}, {"value", "v"}, {"domain", "game.example"}, {"path", "/web/page"}}));
    EXPECT_EQ(settings.Cookies[1], (OrderedStringMap{{"name", "sid"},
                                                     {"value", "v"},
                                                     {"domain", "game.example:8080"},
                                                     {"path", "/web/page"},
                                                     {"expires", "1767225600"}}));
    // The map keeps its order of insertion and can be indexed: entry 2 of a cookie is its domain,
    // after name and value.
    EXPECT_EQ(settings.Cookies[2][2].second, "game.example:443");
    EXPECT_THROW(ConfigWin32::SetCookie("not a url", "a", "b"), FormatException);

    settings.DefaultUserAgent = "Mozilla/5.0 (X11) /com.drovik.wamelo/v:1";
    // The second argument marks where the old user agent starts to count. What stands before
    // "/com.drovik.wamelo" is cut and "/extra" is appended. When the mark is not found, as in the
    // next call, nothing is cut and the text is just appended.
    ConfigWin32::SetUserAgent("/extra", "/com.drovik.wamelo");
    EXPECT_EQ(settings.DefaultUserAgent, "/com.drovik.wamelo/v:1/extra");
    ConfigWin32::SetUserAgent(" more", "absent");
    EXPECT_EQ(settings.DefaultUserAgent, "/com.drovik.wamelo/v:1/extra more");

    // An address already in the set is not added twice, so three addresses leave two entries, in
    // the order in which they first appeared.
    Config::AddAllowingUrl("https://a.example/", {"https://b.example/", "https://a.example/"});
    EXPECT_EQ(settings.AllowingUrls, (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
    Config::SetPluginScript("js()", "engine://x/");
    EXPECT_EQ(settings.PluginScript, "js()");
    EXPECT_EQ(settings.PluginScheme, "engine://x/");
    Config::EnableDebugging();
    Config::AddPredeterminedDomain("https://a.example/");
    EXPECT_EQ(warnings->Messages(LogLevel::Warn),
              (std::vector<std::string>{"EnableDebugging: Not supported on Win32 platform.",
                                        "AddPredeterminedDomain Not supported on platform."}));
}

TEST_F(DesktopWebViewTest, PagesLoadRenderAndTalkBackThroughTheBrowserChild) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<h1>News</h1>\nline two", "text/html"};
    });
    Config::AddAllowingUrl(site.BaseUrl());
    Config::SetCookie(site.BaseUrl() + "/", "sid", "abc");

    auto object = host::GameObject::Create("WebDialog");
    auto view = object->AddComponent<WebView>();
    std::vector<std::string> events;
    view->AddOnStartLoad([&](const WebEventArgs& e) { events.push_back("start " + e.Url()); });
    view->AddOnSuccessLoad([&](const WebEventArgs& e) { events.push_back("success " + e.Url()); });
    view->AddOnReceiveMessage([&](const MessageEventArgs& e) { events.push_back("message " + e.Message()); });
    view->Initialize();
    ASSERT_TRUE(host::GameObject::Find("WebViewCanvasForWin32"));
    // The page is drawn by an image below a canvas of its own, not by the object that holds the
    // view. Tests reach the browser session through that image.
    const auto imageObject =
        host::GameObject::Find("WebViewCanvasForWin32")->FindChild("WebViewRawImageForWin32");
    ASSERT_TRUE(imageObject);
    auto image = imageObject->GetComponent<WebViewRawImageWin32>();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isCache);  // the desktop variant keeps a page cache unless told not to
    EXPECT_EQ(image->GetPhantomJSActionURL("render"),
              "http://127.0.0.1:" + std::to_string(image->Port()) + "/render");

    view->SetDefaultHeaders({{"X-Zell-Session", "secret"}});
    view->SetMargins(20, 40, 60, 80);
    view->LoadUrl(site.BaseUrl() + "/news");
    // Both conditions are needed: the events come from the child's output and the render count
    // from its images, and neither tells that the other has arrived.
    ASSERT_TRUE(FramesUntil([&] { return events.size() >= 2 && image->RenderCount() > 0; }));
    EXPECT_EQ(events[0], "start " + site.BaseUrl() + "/news");
    EXPECT_EQ(events[1], "success " + site.BaseUrl() + "/news");
    const auto request = site.Requests().at(0);
    EXPECT_EQ(request.Header("X-Zell-Session"), "secret");
    EXPECT_EQ(request.Header("Cookie"), "sid=abc");
    EXPECT_EQ(request.Header("User-Agent"), BrowserSession::Settings().DefaultUserAgent);
    EXPECT_TRUE(BrowserSession::Settings().Cookies.empty());  // sent once, to this browser
    EXPECT_EQ(image->Texture()->width(), 240);                // 320 less 20 and 60
    // The screen's 240 less the margins of 40 at the top and 80 at the bottom.
    EXPECT_EQ(image->Texture()->height(), 120);
    const std::string started = image->Session()->StartedCommandLine();
    // The whole beginning has to match, so a change in the order or the quoting of the arguments
    // fails here. The cookie file's path is looked for separately, because the cache folder stands
    // between the two.
    EXPECT_EQ(started.rfind("--disk-cache=yes --disk-cache-path=\"", 0), 0u);
    EXPECT_NE(started.find("WebCache\" --cookies-file=\"" + host::Application::PersistentDataPath() +
                           "/cookies.txt\""),
              std::string::npos);

    // A page message arrives decoded; two pages make the way back possible.
    view->EvaluateJs("alert(\"" + Config::DefaultPluginScheme() + "hi%20there\")");
    ASSERT_TRUE(FramesUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events[2], "message hi there");
    // A tap on the page is a click at its place in the image (y from the image's top).
    host::Input::QueueTouchDown(0, {100, 150});
    host::Input::QueueTouchUp(0);
    ASSERT_TRUE(FramesUntil([&] {
        return warnings->Has(LogLevel::Debug, "<color=#ffeecf>PhantomJS(stdout):</color> click: 80 50");
    }));

    view->LoadUrl(site.BaseUrl() + "/second");
    ASSERT_TRUE(FramesUntil([&] { return view->CanGoBack(); }));
    EXPECT_FALSE(view->CanGoForward());

    // Hidden, the image stops rendering; shown again, it goes on.
    view->SetVisible(false);
    EXPECT_FALSE(imageObject->ActiveSelf());
    host::Engine::Instance().RunFrame();
    view->SetVisible(true);
    // The count is taken after the view is shown again, so a render left over from before it was
    // hidden cannot satisfy the wait.
    const int renders = image->RenderCount();
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > renders; }));

    // The process id has to be read before Dispose, which ends the session that knows it.
    const pid_t pid = image->Session()->Process()->Pid();
    view->Dispose();
    host::Engine::Instance().RunFrame();
    EXPECT_FALSE(host::GameObject::Find("WebViewCanvasForWin32"));
    // Signal 0 is not delivered; it only asks whether the process exists. A child that was killed
    // but not waited for would still be found, so ESRCH proves both steps.
    EXPECT_EQ(::kill(pid, 0), -1);  // killed and reaped
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(DesktopWebViewTest, ScaleToFitRendersAtTheFixedWidthAndCacheOffLeavesTheSecondArgumentEmpty) {
    testsupport::LoopbackServer site;
    host::Application::SetScreenSize(640, 480);
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    // The view is its own receiver here; it is passed explicitly only so that the cache argument
    // after it can be given.
    view->Initialize(view.Get(), false);
    view->SetScaleToFit(true);
    EXPECT_TRUE(view->ScaleToFit());
    view->LoadUrl(site.BaseUrl() + "/");
    auto image = host::GameObject::Find("WebViewCanvasForWin32")
                     ->FindChild("WebViewRawImageForWin32")
                     ->GetComponent<WebViewRawImageWin32>();
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > 0; }));
    // The width is fixed at 320 whatever the screen, and the height follows its shape: 480 * 320 /
    // 640 = 240.
    EXPECT_EQ(image->Texture()->width(), 320);
    EXPECT_EQ(image->Texture()->height(), 240);
    // The two blanks in a row are the empty second argument between its neighbours. The comparison
    // is exact, so they have to stay.
    EXPECT_EQ(image->Session()->StartedCommandLine().rfind("--disk-cache=no  --cookies-file=", 0), 0u);
    view->ClearCache();
    // This warning goes to the engine's own log and not to the framework's logger, so the
    // recording handler would not see it.
    const auto warningsOfEngine = host::Log::Capture(host::LogLevel::Warning);
    EXPECT_NE(
        std::find(warningsOfEngine.begin(), warningsOfEngine.end(), "It is not supported on your platform."),
        warningsOfEngine.end());
}

// The page's own headers go only to allowed sites, so the browser must hold the set that
// the game holds now: a set that grows after the first page is sent again before the next
// render, and the next load of that site carries the headers.
TEST_F(DesktopWebViewTest, AChangedAllowedSetReachesTheBrowserBeforeTheNextRender) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<p>page</p>", "text/html"};
    });
    // Puts a different site into the set that goes out with the first page, so the first request
    // must come without the session header.
    Config::AddAllowingUrl("https://other.example/");
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    view->Initialize();
    view->SetDefaultHeaders({{"X-Zell-Session", "secret"}});
    view->LoadUrl(site.BaseUrl() + "/page");
    auto image = host::GameObject::Find("WebViewCanvasForWin32")
                     ->FindChild("WebViewRawImageForWin32")
                     ->GetComponent<WebViewRawImageWin32>();
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > 0; }));
    ASSERT_EQ(site.Requests().size(), 1u);
    EXPECT_FALSE(site.Requests()[0].HasHeader("X-Zell-Session"));  // not allowed yet

    Config::AddAllowingUrl(site.BaseUrl());
    // One render may be in flight; the step after it sends the set and waits before rendering.
    const int renders = image->RenderCount();
    // Suppose the count is 5: render 6 may have been under way when the set changed, but render 7
    // can only follow the step that sent it. Waiting for one more would not be enough.
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() >= renders + 2; }));
    // The view loads nothing by address here. A reload must be judged by the new set too, and its
    // request now carries the header.
    view->Reload();
    ASSERT_TRUE(FramesUntil([&] { return site.Requests().size() >= 2; }));
    EXPECT_EQ(site.Requests()[1].Header("X-Zell-Session"), "secret");
}

// Finds the image by the names of its objects, so it works only after Initialize has built the
// canvas. The pointer does not own the component and must not be used once the view is disposed.
WebViewRawImageWin32* ImageOf() {
    return host::GameObject::Find("WebViewCanvasForWin32")
        ->FindChild("WebViewRawImageForWin32")
        ->GetComponent<WebViewRawImageWin32>()
        .Get();
}

// Reads until the end of the stream instead of asking for a size, since files under /proc report a
// size of zero. Binary mode keeps the NUL bytes, and a file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The token the child was handed, as its own environment shows it.
std::string TokenOf(pid_t pid) {
    const std::string environment = ReadAll("/proc/" + std::to_string(pid) + "/environ");
    // The equals sign belongs to the search text, so a variable whose name merely starts the same
    // does not match.
    const std::string name = std::string(BrowserSession::TokenVariable) + "=";
    std::size_t start = 0;
    while (start < environment.size()) {
        const std::size_t end = environment.find('\0', start);
        const std::string entry = environment.substr(start, end - start);
        if (entry.rfind(name, 0) == 0) return entry.substr(name.size());
        // The last entry may lack its NUL. The step below would then add one to npos, wrap round
        // to 0 and scan the text again without end.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// A page in the user's own browser can post forms to any loopback port, and a rebound host
// name reaches it too: the child must take commands from its parent only. Each attempt
// would, if it were obeyed, allow a foreign site and open it with the player's session.
TEST_F(DesktopWebViewTest, TheBrowserTakesCommandsFromItsParentOnly) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<p>page</p>", "text/html"};
    });
    testsupport::LoopbackServer foreign([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<p>foreign</p>", "text/html"};
    });
    Config::AddAllowingUrl(site.BaseUrl());
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    view->Initialize();
    view->SetDefaultHeaders({{"X-Zell-Session", "secret"}});
    view->LoadUrl(site.BaseUrl() + "/page");
    auto* image = ImageOf();
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > 0; }));
    const pid_t pid = image->Session()->Process()->Pid();
    const std::string token = TokenOf(pid);
    // Stops the test if the token could not be read. The checks after it would mean nothing
    // without the real value.
    ASSERT_EQ(token.size(), 64u);
    // Other users of the machine can read a command line, so the token is handed over in the
    // environment and must show up neither here nor in the session's own record of the command.
    EXPECT_EQ(ReadAll("/proc/" + std::to_string(pid) + "/cmdline").find(token), std::string::npos);
    EXPECT_EQ(image->Session()->StartedCommandLine().find(token), std::string::npos);

    const std::string port = std::to_string(image->Port());
    // Reversed, the token keeps its length and its characters, so it can be refused only for its
    // value and not for its form.
    const std::string wrongToken = std::string(token.rbegin(), token.rend());
    struct Attempt {
        const char* what;
        std::vector<host::net::HttpHeader> headers;
    };
    // The first two attempts lack the right token. The other three carry it and still have to be
    // refused, one for its Origin and two for their Host, so each check is shown to work without
    // help from the token.
    const Attempt attempts[] = {
        {"a cross-site form post", {{"Origin", "http://evil.example"}}},
        {"a guessed token", {{BrowserSession::TokenHeader, wrongToken}}},
        {"the token from a page", {{"Origin", "http://evil.example"}, {BrowserSession::TokenHeader, token}}},
        {"a rebound host name", {{"Host", "evil.example:" + port}, {BrowserSession::TokenHeader, token}}},
        {"another name of loopback", {{"Host", "localhost:" + port}, {BrowserSession::TokenHeader, token}}},
    };
    host::net::HttpTransport transport;
    for (const auto& attempt : attempts) {
        // Each attempt tries both commands, which makes ten requests, all of which must get 403.
        // The bodies are well formed and escaped as a form, so a refusal cannot be put down to a
        // malformed command.
        for (const auto& [action, body] : std::vector<std::pair<std::string, std::string>>{
                 {"allowingurls", "allowingurls=" + UriHelper::Escape("[\"" + foreign.BaseUrl() + "\"]")},
                 {"open", "url=" + UriHelper::Escape(foreign.BaseUrl() + "/steal")},
             }) {
            host::net::HttpRequest request;
            request.Method = "POST";
            request.Url = "http://127.0.0.1:" + port + "/" + action;
            request.Headers = attempt.headers;
            request.Body = body;
            request.ContentType = "application/x-www-form-urlencoded";
            // Send blocks, and no engine frame runs meanwhile. The child can still answer, as it
            // is a process of its own.
            request.Timeout = std::chrono::seconds(20);
            EXPECT_EQ(transport.Send(request).StatusCode, 403) << attempt.what << ": " << action;
        }
    }

    // The parent's own commands still work, and nothing reached the foreign site.
    const int renders = image->RenderCount();
    // Asks for two more renders: the first may have been under way before the count was read, the
    // second must have been ordered by the parent afterwards.
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > renders + 1; }));
    EXPECT_TRUE(foreign.Requests().empty());
    // The allowed set is still the game's: a foreign page opened by the game gets no session.
    view->LoadUrl(foreign.BaseUrl() + "/page");
    // The page itself is fetched, because the allowed set does not limit what the game may open,
    // only which sites receive its headers.
    ASSERT_TRUE(FramesUntil([&] { return !foreign.Requests().empty(); }));
    EXPECT_FALSE(foreign.Requests()[0].HasHeader("X-Zell-Session"));
    // The token must not leak through the log either, which by now holds the lines of the whole
    // session.
    for (const auto& line : warnings->Messages(LogLevel::Debug))
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

// Status lines are one per line: an address or an alert with a line break in it must not
// become a second line that the game reads as a load or a message of its own.
TEST_F(DesktopWebViewTest, LineBreaksInAddressesAndAlertsForgeNoEvents) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<p>page</p>", "text/html"};
    });
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    std::vector<std::string> events;
    view->AddOnStartLoad([&](const WebEventArgs& e) { events.push_back("start " + e.Url()); });
    view->AddOnSuccessLoad([&](const WebEventArgs& e) { events.push_back("success " + e.Url()); });
    view->AddOnFailureLoad([&](const WebEventArgs& e) { events.push_back("failure " + e.Url()); });
    view->AddOnReceiveMessage([&](const MessageEventArgs& e) { events.push_back("message " + e.Message()); });
    view->Initialize();

    // The text after the line break has the form of a status line for a finished load. If it were
    // printed as it is, the game would see a success for an address it never opened.
    const std::string forged = site.BaseUrl() + "/a\nfinished: http://forged.example/";
    view->LoadUrl(forged);
    ASSERT_TRUE(FramesUntil([&] { return !events.empty(); }));
    // A single failure is expected, with the address whole and no start before it. The request
    // count further down confirms that the site was not asked for this address.
    EXPECT_EQ(events, (std::vector<std::string>{"failure " + forged}));
    view->LoadUrl(site.BaseUrl() + "/page");
    ASSERT_TRUE(FramesUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events[1], "start " + site.BaseUrl() + "/page");
    EXPECT_EQ(events[2], "success " + site.BaseUrl() + "/page");
    EXPECT_EQ(site.Requests().size(), 1u);

    // An alert's text arrives whole: as a page message with its line break, or as output only.
    const std::string scheme = Config::DefaultPluginScheme();
    // Without the scheme an alert is no page message, so this text appears only in the log, where
    // its line break is written as %0A and the line stays one.
    view->EvaluateJs("alert(\"plain\nfinished: http://forged.example/\")");
    view->EvaluateJs("alert(\"" + scheme + "hi\r\nfailed: http://forged.example/\")");
    // Acts as an end mark. Messages keep their order, so once this one has arrived the two alerts
    // before it are dealt with, and the full comparison shows that they caused no extra event.
    view->EvaluateJs("alert(\"" + scheme + "done\")");
    ASSERT_TRUE(FramesUntil([&] { return events.back() == "message done"; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"failure " + forged, "start " + site.BaseUrl() + "/page",
                                        "success " + site.BaseUrl() + "/page",
                                        "message hi\r\nfailed: http://forged.example/", "message done"}));
    EXPECT_TRUE(warnings->Has(
        LogLevel::Debug,
        "<color=#ffeecf>PhantomJS(stdout):</color> alert: plain%0Afinished: http://forged.example/"));
}

TEST_F(DesktopWebViewTest, ARedirectIsAFailedLoad) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest& request) {
        // The target answers with 200, so following the redirect would show up as a success and a
        // second request. The failure has to name the address the game asked for, not the target.
        if (request.Path == "/moved")
            return testsupport::ScriptedResponse{302, {{"Location", "/page"}}, "", "text/html"};
        return testsupport::ScriptedResponse{200, {}, "<p>page</p>", "text/html"};
    });
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    std::vector<std::string> events;
    view->AddOnSuccessLoad([&](const WebEventArgs& e) { events.push_back("success " + e.Url()); });
    view->AddOnFailureLoad([&](const WebEventArgs& e) { events.push_back("failure " + e.Url()); });
    view->Initialize();
    view->LoadUrl(site.BaseUrl() + "/moved");
    ASSERT_TRUE(FramesUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"failure " + site.BaseUrl() + "/moved"}));
    EXPECT_EQ(site.Requests().size(), 1u);  // not followed
    // A failed load leaves no entry behind, so there is no way back.
    EXPECT_FALSE(view->CanGoBack());
}

// The page cache holds what the player saw: it lives in this user's cache folder, which only
// this user may open, never in a shared folder whose name others can foresee.
TEST_F(DesktopWebViewTest, ThePageCacheIsPrivateToTheUser) {
    testsupport::LoopbackServer site;
    const auto cacheRoot = Dir() / "xdg-cache" / host::Application::Identifier();
    std::filesystem::create_directories(cacheRoot);
    // The folder exists already and is open to all, so creating it privately is not enough: the
    // session has to narrow the rights of a folder it finds.
    std::filesystem::permissions(cacheRoot, std::filesystem::perms::all);  // left open before
    auto view = host::GameObject::Create("WebDialog")->AddComponent<WebView>();
    view->Initialize();
    view->LoadUrl(site.BaseUrl() + "/");
    auto* image = ImageOf();
    // The render shows that the browser is running, which means that the cache folder has been
    // prepared and its rights can be checked.
    ASSERT_TRUE(FramesUntil([&] { return image->RenderCount() > 0; }));
    EXPECT_EQ(image->Session()->StartedCommandLine().rfind(
                  "--disk-cache=yes --disk-cache-path=\"" + (cacheRoot / "WebCache").string() + "\"", 0),
              0u);
    // Uses lstat so that a symbolic link would be judged itself and not its target. If the call
    // fails, the zeroed structure gives mode 0, which does not equal 0700, so the check fails
    // instead of passing. The mask removes the file type bits.
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(cacheRoot), 0700u);
    EXPECT_EQ(mode(cacheRoot / "WebCache"), 0700u);
}

TEST_F(DesktopWebViewTest, CookiesThatACookieHeaderCannotCarryAreRefused) {
    struct Case {
        std::string name;
        std::string value;
        const char* param;
    };
    // Each case names the argument that has to be blamed. The value with a NUL inside is built
    // with its length of 3, as it would otherwise end after the "x".
    const Case refused[] = {
        {"", "v", "name"},           {"a=b", "v", "name"},    {"a;b", "v", "name"},
        {"a\tb", "v", "name"},       {"a\nb", "v", "name"},   {"sid", "x;y", "value"},
        {"sid", "x\ty\nz", "value"}, {"sid", "x\r", "value"}, {"sid", std::string("x\0y", 3), "value"},
        {"sid", "\x7f", "value"},
    };
    for (const auto& c : refused) {
        // There are two ways to set a cookie, with and without an expiry, and both have to refuse
        // the same input: ten cases, twenty attempts.
        for (const bool withExpiry : {false, true}) {
            try {
                if (withExpiry) {
                    Config::SetCookie("http://game.example/", c.name, c.value, UnixEpoch::EpochTime());
                } else {
                    Config::SetCookie("http://game.example/", c.name, c.value);
                }
                ADD_FAILURE() << "accepted " << c.name << "=" << c.value;
            } catch (const ArgumentException& e) {
                EXPECT_EQ(e.ParamName(), c.param) << c.name << "=" << c.value;
            }
        }
    }
    // The check must come before anything is stored, so no refused cookie may have left an entry.
    EXPECT_TRUE(BrowserSession::Settings().Cookies.empty());
    // The equals sign is refused in a name but allowed in a value, as are a blank and a percent
    // sign. This guards against a check that is too strict.
    Config::SetCookie("http://game.example/", "sid", "a=b c%20d");
    ASSERT_EQ(BrowserSession::Settings().Cookies.size(), 1u);
}

// An image takes its port when the component is added, before any browser runs, so this test needs
// no child process.
TEST_F(DesktopWebViewTest, ImagesTakeTheNextPortEach) {
    auto& settings = BrowserSession::Settings();
    settings.PortMin = 18080;
    settings.PortMax = 18100;
    // With -1 no port has been handed out yet, so the first image gets PortMin.
    settings.CurrentPort = -1;
    std::vector<int> ports;
    // The range includes both ends: 18080 to 18100 is 21 ports. Image 20, counted from zero, gets
    // 18080 + 20 = 18100, and the 22nd image starts over at 18080.
    for (int i = 0; i < 22; ++i) {
        ports.push_back(host::GameObject::Create("image")->AddComponent<WebViewRawImageWin32>()->Port());
    }
    EXPECT_EQ(ports[0], 18080);
    EXPECT_EQ(ports[1], 18081);
    EXPECT_EQ(ports[2], 18082);
    EXPECT_EQ(ports[20], 18100);
    EXPECT_EQ(ports[21], 18080);
}

}  // namespace
}  // namespace Pallex::Web
