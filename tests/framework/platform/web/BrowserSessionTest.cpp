/*
 * Checks browser sessions from two sides. The first tests call the static helpers of
 * BrowserSession directly and compare settings, command lines, JSON, form fields, status lines and
 * render answers with exact values. The later ones start the real child process and follow one
 * path: take a port, start the session, wait until it is ready, post commands and wait for their
 * answers. What the child reports on its output comes back through the fixture's recorders, which
 * are polled. Settings are shared by the whole process, so changes to them have to be undone
 * between tests.
 */
#include "framework/platform/web/BrowserSession.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "framework/core/Exceptions.h"
#include "framework/platform/web/BrowserProcess.h"
#include "host/engine/Application.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"
#include "tests/framework/platform/web/WebHostFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Pallex::Web {
namespace {

// Resets on both sides of each test, because the port counter and the install paths live in shared
// settings. Without it, the first port a test sees would depend on which tests ran before it.
class BrowserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { BrowserSession::ResetSettingsForTests(); }
    void TearDown() override { BrowserSession::ResetSettingsForTests(); }
};

TEST_F(BrowserSettingsTest, PortsRunThroughTheRangeAndStartAgain) {
    EXPECT_EQ(BrowserSession::NextPort(), 18080);
    EXPECT_EQ(BrowserSession::NextPort(), 18081);
    EXPECT_EQ(BrowserSession::NextPort(), 18082);
    // The range holds 21 ports, 18080 to 18100. Three calls were made above and this loop makes
    // calls 4 to 21, so the last port is in use and the next call has to wrap round.
    for (int i = 4; i <= 21; ++i) BrowserSession::NextPort();
    EXPECT_EQ(BrowserSession::Settings().CurrentPort, 18100);
    EXPECT_EQ(BrowserSession::NextPort(), 18080);  // the 22nd
}

TEST_F(BrowserSettingsTest, BrowserAndScriptComeFromTheInstallDirectoryNotTheCurrentOne) {
    // The link names the running test program whatever the working directory is, so the expected
    // paths are built the same way from any place the tests are started.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(BrowserSession::Settings().PhantomJSPath,
              (program / "Assets/Plugins/x86/phantomjs/bin/phantomjs").string());
    EXPECT_EQ(BrowserSession::Settings().ScriptPath, (program / "Assets/Plugins/x86/webview.win32").string());
    BrowserSession::SetInstallDirectory("/opt/wamelo");
    EXPECT_EQ(BrowserSession::Settings().PhantomJSPath,
              "/opt/wamelo/Assets/Plugins/x86/phantomjs/bin/phantomjs");
    EXPECT_EQ(BrowserSession::Settings().ScriptPath, "/opt/wamelo/Assets/Plugins/x86/webview.win32");
}

TEST_F(BrowserSettingsTest, ArgumentsWithAndWithoutThePageCache) {
    // The same list of texts feeds two forms. CommandLine keeps the quotes around paths, as a line
    // of text needs them to hold a path together. ArgumentVector has them removed, since each
    // entry there is already one whole argument and a quote would become part of the file name.
    const auto cached =
        BrowserSession::ArgumentTexts(true, "/tmp/c", "/data", "/app/script", "127.0.0.1", 18081);
    EXPECT_EQ(BrowserSession::CommandLine(cached),
              "--disk-cache=yes --disk-cache-path=\"/tmp/c/WebCache\" --cookies-file=\"/data/cookies.txt\" "
              "/app/script host=127.0.0.1:18081");
    EXPECT_EQ(BrowserSession::ArgumentVector(cached),
              (std::vector<std::string>{"--disk-cache=yes", "--disk-cache-path=/tmp/c/WebCache",
                                        "--cookies-file=/data/cookies.txt", "/app/script",
                                        "host=127.0.0.1:18081"}));

    const auto uncached =
        BrowserSession::ArgumentTexts(false, "/tmp/c", "/data", "/app/script", "127.0.0.1", 18080);
    ASSERT_EQ(uncached.size(), 5u);
    // The slot of the cache path stays in the list but is empty. Joined with spaces it leaves two
    // blanks after "--disk-cache=no", while the argument vector drops it and goes from 5 entries
    // to 4, so the child is not handed an empty argument.
    EXPECT_EQ(uncached[1], "");
    EXPECT_EQ(BrowserSession::CommandLine(uncached),
              "--disk-cache=no  --cookies-file=\"/data/cookies.txt\" /app/script host=127.0.0.1:18080");
    EXPECT_EQ(BrowserSession::ArgumentVector(uncached).size(), 4u);
}

// The page cache folder is this user's own and closed to others; a link or a folder of
// someone else in its place is refused rather than used.
TEST_F(BrowserSettingsTest, ThePageCacheFolderIsPrivateToTheUser) {
    // The process id keeps test programs that run at the same time out of each other's folder, and
    // the removal clears what an earlier run with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("cache-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied before the variable is changed, because the pointer from getenv may not survive a
    // setenv. The optional keeps "not set" apart from "set to nothing", which matters when it is
    // restored.
    const std::optional<std::string> savedCacheHome =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    // Uses lstat so that a link would show its own mode and not that of its target. If the call
    // fails, the zeroed struct gives mode 0, which cannot pass for 0700.
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 0777;
    };
    const auto path = dir / host::Application::Identifier();
    EXPECT_EQ(BrowserSession::TemporaryCachePath(), path.string());
    EXPECT_EQ(mode(path), 0700u);
    // The folder now exists with mode 0777. The next call has to narrow it to 0700 again, so
    // setting the mode only when the folder is created would not be enough.
    std::filesystem::permissions(path, std::filesystem::perms::all);
    EXPECT_EQ(BrowserSession::TemporaryCachePath(), path.string());
    EXPECT_EQ(mode(path), 0700u);

    std::filesystem::remove_all(path);
    std::filesystem::create_directories(dir / "elsewhere");
    // The target is a real directory made by this same user, so the refusal must come from the
    // entry being a link and not from who owns the target.
    std::filesystem::create_directory_symlink(dir / "elsewhere", path);
    EXPECT_THROW(BrowserSession::TemporaryCachePath(), IOException);

    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not a place to trust: the home's is used
    ::setenv("HOME", dir.c_str(), 1);
    // With the relative setting passed over, the folder is placed under ".cache" in the home
    // directory, and the application identifier is appended just as before.
    EXPECT_EQ(BrowserSession::TemporaryCachePath(),
              (dir / ".cache" / host::Application::Identifier()).string());
    ::setenv("HOME", savedHome.c_str(), 1);
    // The environment belongs to the whole process, so later tests would see the changed value. A
    // variable that was not set before is removed again instead of being left empty.
    if (savedCacheHome) {
        ::setenv("XDG_CACHE_HOME", savedCacheHome->c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
    std::filesystem::remove_all(dir);
}

TEST(BrowserJsonTest, EveryTextIsAFullyEscapedJsonString) {
    OrderedStringMap map{{"a", "1"}, {"b", "x\"y"}};
    EXPECT_EQ(BrowserSession::Dictionary2JsonString(map), R"({"a":"1","b":"x\"y"})");
    EXPECT_EQ(BrowserSession::Dictionary2JsonString(OrderedStringMap{}), "{}");
    EXPECT_EQ(BrowserSession::Enumerable2JsonString(std::vector<std::string>{}), "[]");
    // Numbers are written as JSON strings too: -2 becomes "-2" in quotes, so the reader of these
    // texts meets strings only.
    EXPECT_EQ(BrowserSession::Enumerable2JsonString(std::vector<int>{1, -2}), R"(["1","-2"])");

    const std::pair<std::string, std::string> cases[] = {
        {"back\\slash", R"("back\\slash")"},
        {"line\nfeed\ttab\r", R"("line\nfeed\ttab\r")"},
        {std::string("nul\0", 4) + "\x1f", R"("nul\u0000\u001f")"},
        // A value that tries to close its string and add a member stays one string.
        {R"(x","admin":"1)", R"("x\",\"admin\":\"1")"},
        {"\xE3\x81\x82", "\"\xE3\x81\x82\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(BrowserSession::JsonString(text), json) << text;
    EXPECT_EQ(BrowserSession::Dictionary2JsonString(std::map<std::string, int>{{"k\\", 3}}),
              R"({"k\\":"3"})");
}

TEST(BrowserFieldsTest, BrowserInformationInOrderWithScaleToFit) {
    BrowserView view;
    view.ScaleToFit = true;
    view.Width = 640.7f;
    view.Height = 960.2f;
    view.MouseX = 10.9f;
    view.MouseY = -0.5f;
    view.ScrollDx = 0.25f;
    view.ScrollDy = -3.0f;
    // Scaling to fit halves the viewport but not the reported size: 640.7 gives width 640 and
    // viewport width 320. Mouse positions are rounded down, not towards zero, so -0.5 becomes -1.
    // Scroll distances keep their fraction, and -3.0 is written as "-3".
    const auto fields = BrowserSession::BrowserInformationFields(view, {{"X-Session", "t\"k"}}, "UA/1");
    const OrderedStringMap expected{
        {"scale", "0.5"},      {"viewportwidth", "320"}, {"viewportheight", "480"},
        {"width", "640"},      {"height", "960"},        {"headers", R"({"X-Session":"t\"k"})"},
        {"useragent", "UA/1"}, {"mousex", "10"},         {"mousey", "-1"},
        {"scrolldx", "0.25"},  {"scrolldy", "-3"},
    };
    EXPECT_EQ(fields, expected);

    view.ScaleToFit = false;
    // The checks below go by position: 0 is the scale, 1 the viewport width and 5 the headers.
    // Without headers the field is still sent, as an empty JSON object, so the positions do not
    // shift.
    const auto plain = BrowserSession::BrowserInformationFields(view, {}, "");
    EXPECT_EQ(plain[0].second, "1");
    EXPECT_EQ(plain[1].second, "640");
    EXPECT_EQ(plain[5].second, "{}");
    // Escapes use lower-case hex digits and a space becomes %20, not a plus sign. The ampersand
    // inside the value turns into %26, otherwise "x&y" would be read as two fields.
    EXPECT_EQ(BrowserSession::FormEncode({{"url", "http://a/b?c=d e"}, {"js", "x&y"}}),
              "url=http%3a%2f%2fa%2fb%3fc%3dd%20e&js=x%26y");
}

TEST(BrowserStatusLineTest, LinesMapToTheirActions) {
    using Kind = BrowserSession::StatusAction::Kind;
    struct Case {
        std::string line;
        bool receiver;
        std::optional<std::string> scheme;
        Kind kind;
        std::string method;
        std::string text;
    };
    const std::optional<std::string> scheme = "engine://abc/";
    const Case cases[] = {
        {"service: isReady", false, scheme, Kind::Ready, "", "service: isReady"},
        {"  service: isReady \r", true, scheme, Kind::Ready, "", "service: isReady"},
        {"started: http://a/", false, scheme, Kind::Log, "", "started: http://a/"},
        {"started: http://a/", true, scheme, Kind::Message, "HandleStartLoad", "http://a/"},
        {"finished: http://a/ ", true, scheme, Kind::Finished, "HandleSuccessLoad", "http://a/"},
        {"failed: http://a/", true, scheme, Kind::Message, "HandleFailureLoad", "http://a/"},
        {"alert: engine://abc/a%20b", true, scheme, Kind::Message, "HandleReceiveMessage", "a b"},
        {"alert: engine://abc/a%20b", true, std::nullopt, Kind::Log, "", "alert: engine://abc/a%20b"},
        {"alert: engine://abc/a%20b", true, std::string(), Kind::Log, "", "alert: engine://abc/a%20b"},
        {"alert: other://x", true, scheme, Kind::Log, "", "alert: other://x"},
        {"console: hello", true, scheme, Kind::Log, "", "console: hello"},
    };
    for (const auto& c : cases) {
        const auto action = BrowserSession::ParseStatusLine(c.line, c.receiver, c.scheme);
        EXPECT_EQ(action.What, c.kind) << c.line;
        EXPECT_EQ(action.Method, c.method) << c.line;
        EXPECT_EQ(action.Text, c.text) << c.line;
    }
}

TEST(BrowserRenderResponseTest, FlagsImageAndSkippedLines) {
    host::Texture2D page(3, 2, host::Color32{10, 20, 30, 255});
    const auto png = host::ImageConversion::EncodeToPNG(page);
    // Base64 makes 4 characters from each started group of 3 bytes, so 70 bytes need 4 * 24 = 96.
    // EVP_EncodeBlock also writes a closing NUL after them, which falls on the string's own
    // terminator. Its return value leaves that NUL out and so gives the final size.
    std::string base64(4 * ((png.size() + 2) / 3), '\0');
    base64.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                                           png.data(), static_cast<int>(png.size()))));

    host::Texture2D texture(1, 1);
    // Mixes in a line without a colon, a blank line and an unknown key. None of them may stop the
    // lines after them from being read.
    const auto result = BrowserSession::ApplyRenderResponse(
        "no colon here\r\n\r\nimage:" + base64 + "\r\ncangoback:yes\r\ncangoforward:no\r\nother:1", texture);
    EXPECT_TRUE(result.ImageLoaded);
    EXPECT_EQ(result.CanGoBack, std::optional<bool>(true));
    EXPECT_EQ(result.CanGoForward, std::optional<bool>(false));
    // The texture began as 1 by 1, so loading has to take over the size of the image as well as
    // its pixels.
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel32(2, 1), (host::Color32{10, 20, 30, 255}));

    host::Texture2D untouched(1, 1, host::Color32{1, 2, 3, 4});
    // HasImage tells that an image line was there, ImageLoaded that it could be decoded. A failed
    // decode must leave the old texture as it was. For the flags, any value but "yes" that is
    // tried here counts as false, while a missing line stays unset.
    const auto broken = BrowserSession::ApplyRenderResponse("image:not*base64\r\ncangoback:maybe", untouched);
    EXPECT_TRUE(broken.HasImage);
    EXPECT_FALSE(broken.ImageLoaded);
    EXPECT_EQ(broken.CanGoBack, std::optional<bool>(false));
    EXPECT_FALSE(broken.CanGoForward.has_value());
    EXPECT_EQ(untouched.width(), 1);
    EXPECT_EQ(untouched.GetPixel32(0, 0), (host::Color32{1, 2, 3, 4}));
    EXPECT_FALSE(BrowserSession::ApplyRenderResponse("", untouched).HasImage);
}

// Sessions against the real page host child.
class BrowserSessionChildTest : public WebHostFixture {};

TEST_F(BrowserSessionChildTest, MissingBrowserIsAnError) {
    BrowserSession::Settings().PhantomJSPath = (Dir() / "no-such-browser").string();
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    // A program that cannot be run is reported to the caller of Start as an exception, and the
    // session must not count as started afterwards.
    EXPECT_THROW(session.Start(false, Dir().string(), Dir().string()), IOException);
    EXPECT_FALSE(session.IsStarted());
}

TEST_F(BrowserSessionChildTest, LoadsPagesReportsStatusAndRenders) {
    testsupport::LoopbackServer site([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<html><body>hello\nworld</body></html>", "text/html"};
    });
    // Needed for the alert at the end of this test: without a plugin scheme it would be logged and
    // not delivered.
    BrowserSession::Settings().PluginScheme = "engine://abc/";
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    // A dropped command gives a null pointer, which is why the posts below test the pointer before
    // they wait on it.
    EXPECT_EQ(session.Post("render", {}), nullptr);  // not ready yet: dropped
    session.Start(true, (Dir() / "cache").string(), (Dir() / "data").string());
    ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
    EXPECT_TRUE(std::filesystem::is_directory(Dir() / "cache" / "WebCache"));

    // Headers carry the session: they go to allowed sites only, matched on scheme, host and port.
    OrderedStringMap withHeaders{{"url", site.BaseUrl() + "/page"}};
    // No scaling, 40 by 30: the same view is used for opening and for rendering, and its size is
    // what the rendered texture is checked against.
    BrowserView view{false, 40, 30};
    for (auto& f : BrowserSession::BrowserInformationFields(view, {{"X-Token", "secret"}}, "UA/7"))
        withHeaders.push_back(f);
    auto opened = session.Post("open", withHeaders);
    ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
    EXPECT_EQ(opened->Response(), "ok");
    // Load reports are recorded apart from the answer to the command, so having the answer does
    // not prove that both reports are in yet.
    ASSERT_TRUE(WaitFor([&] { return Delivered().size() >= 2; }));
    EXPECT_EQ(Delivered()[0],
              (std::pair<std::string, std::string>("HandleStartLoad", site.BaseUrl() + "/page")));
    EXPECT_EQ(Delivered()[1],
              (std::pair<std::string, std::string>("HandleSuccessLoad", site.BaseUrl() + "/page")));
    // No address has been allowed so far, so the custom header is held back, while the user agent
    // is sent all the same.
    EXPECT_FALSE(site.LastRequest().HasHeader("X-Token"));
    EXPECT_EQ(site.LastRequest().Header("User-Agent"), "UA/7");

    // Begins with the same characters as the loopback address but names a different host. It
    // stands first in the list, so an entry that does not match must not keep the real one after
    // it from being found.
    const std::string lookalike = "http://127.0.0.1." + std::to_string(site.Port()) + ".example";
    auto allowed = session.Post("allowingurls",
                                {{"allowingurls", BrowserSession::Enumerable2JsonString(
                                                      std::vector<std::string>{lookalike, site.BaseUrl()})}});
    ASSERT_TRUE(allowed && allowed->Wait(kAnswerMs));
    // Posts exactly the same fields as before. Only the allowed list has changed, so the header
    // that now arrives is due to the list.
    auto again = session.Post("open", withHeaders);
    ASSERT_TRUE(again && again->Wait(kAnswerMs));
    EXPECT_EQ(site.LastRequest().Header("X-Token"), "secret");

    auto rendered = session.Post("render", BrowserSession::BrowserInformationFields(view, {}, "UA/7"));
    ASSERT_TRUE(rendered && rendered->Wait(kAnswerMs));
    host::Texture2D texture(1, 1);
    const auto result = BrowserSession::ApplyRenderResponse(rendered->Response(), texture);
    EXPECT_TRUE(result.ImageLoaded);
    EXPECT_EQ(texture.width(), 40);
    EXPECT_EQ(texture.height(), 30);
    // The page was opened twice, so there is an entry to go back to and none ahead.
    EXPECT_EQ(result.CanGoBack, std::optional<bool>(true));
    EXPECT_EQ(result.CanGoForward, std::optional<bool>(false));

    // A page message arrives percent-decoded; a quote or backslash in the script survives the form.
    session.RefreshPageScript();
    // Traced through: the script reads its doubled backslash as one, the scheme is cut off, and
    // %20 becomes a space, which leaves a message with a single backslash. The ampersand only
    // survives if the form encodes it, since it would otherwise end the field.
    auto evaluated = session.Post("evaluatejs", {{"js", R"(alert("engine://abc/a%20b&c\\d"))"}});
    ASSERT_TRUE(evaluated && evaluated->Wait(kAnswerMs));
    // The two opens above account for four messages, a start and a success each, so the page's own
    // message is the fifth, at index 4.
    ASSERT_TRUE(WaitFor([&] { return Delivered().size() >= 5; }));
    EXPECT_EQ(Delivered()[4], (std::pair<std::string, std::string>("HandleReceiveMessage", "a b&c\\d")));

    session.Stop();
    ASSERT_TRUE(session.Process()->WaitForExit(10000));
    EXPECT_TRUE(session.HasExited());
    ASSERT_TRUE(WaitFor([&] { return Contains(DebugLines(), "<color=#2b59c3>PhantomJS:</color> Exited"); }));
}

TEST_F(BrowserSessionChildTest, FailedLoadsAndAnEndedBrowser) {
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    session.Start(false, Dir().string(), Dir().string());
    ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
    auto opened = session.Post("open", {{"url", "file:///etc/passwd"}});
    ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
    ASSERT_TRUE(WaitFor([&] { return Delivered().size() >= 2; }));
    EXPECT_EQ(Delivered()[1],
              (std::pair<std::string, std::string>("HandleFailureLoad", "file:///etc/passwd")));

    session.Stop();
    ASSERT_TRUE(session.Process()->WaitForExit(10000));
    // Once the browser has ended, a post still gives an answer object, and it completes with an
    // empty text. A caller is therefore not left waiting, unlike before the start, when the post
    // gives null.
    auto late = session.Post("render", {});
    ASSERT_TRUE(late && late->Wait(kAnswerMs));
    EXPECT_EQ(late->Response(), "");
}

// An address that could break a status line is refused before anything is reported.
TEST_F(BrowserSessionChildTest, TheBrowserRefusesAddressesWithControlCharacters) {
    testsupport::LoopbackServer site;
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    session.Start(false, Dir().string(), Dir().string());
    ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
    // If the first address were reported as it is, its second line would read as a finished load
    // of a page that was never opened. Carriage return, tab and the delete character are refused
    // in the same way, each with the answer "error".
    for (const std::string& url :
         {site.BaseUrl() + "/a\nfinished: http://forged.example/", site.BaseUrl() + "/a\rb",
          site.BaseUrl() + "/a\tb", site.BaseUrl() + "/\x7f"}) {
        auto opened = session.Post("open", {{"url", url}});
        ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
        EXPECT_EQ(opened->Response(), "error");
    }
    auto opened = session.Post("open", {{"url", site.BaseUrl() + "/fine"}});
    ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
    ASSERT_TRUE(WaitFor([&] { return Delivered().size() >= 2; }));
    // Compares the whole list, so it also proves that the refused addresses left no start or
    // failure message behind. The request count below shows the same for the network.
    EXPECT_EQ(Delivered(), (std::vector<std::pair<std::string, std::string>>{
                               {"HandleStartLoad", site.BaseUrl() + "/fine"},
                               {"HandleSuccessLoad", site.BaseUrl() + "/fine"}}));
    EXPECT_EQ(site.Requests().size(), 1u);
}

// A cookie whose value ends its line in the cookie file would add a cookie for another site,
// read back at the next start. Such cookies are refused; other fields are written escaped.
TEST_F(BrowserSessionChildTest, CookiesCannotAddCookiesToTheSavedJar) {
    testsupport::LoopbackServer site;
    // The tabs complete the current record and the newline begins another, which would read as a
    // cookie named "stolen" for localhost.
    const std::string injected = "\tlocalhost\t/\tstolen\tyes\t\nlocalhost\t/\tstolen\tyes\t";
    // The first four are to be refused: a line break in the value, a semicolon or equals sign in
    // the name, and a semicolon in the value. The fifth has its line break in the path and is kept
    // in escaped form. The last shows that an equals sign and a backslash are allowed in a value.
    const std::vector<OrderedStringMap> cookies = {
        {{"name", "sid"}, {"value", "v" + injected}, {"domain", "127.0.0.1"}, {"path", "/"}},
        {{"name", "a;b"}, {"value", "1"}, {"domain", "127.0.0.1"}, {"path", "/"}},
        {{"name", "a=b"}, {"value", "1"}, {"domain", "127.0.0.1"}, {"path", "/"}},
        {{"name", "n"}, {"value", "x; stolen=yes"}, {"domain", "127.0.0.1"}, {"path", "/"}},
        {{"name", "odd"}, {"value", "1"}, {"domain", "127.0.0.1"}, {"path", "/p" + injected}},
        {{"name", "good"}, {"value", "a=b\\c"}, {"domain", "127.0.0.1"}, {"path", "/"}},
    };
    std::string json = "[";
    // The text is longer than its opening bracket only after the first cookie, so no comma is put
    // in front of that one.
    for (const auto& cookie : cookies)
        json += (json.size() > 1 ? "," : "") + BrowserSession::Dictionary2JsonString(cookie);
    json += "]";
    {
        // The inner block ends this session before the next one starts on the same data folder, so
        // the second reads a jar that the first is done with.
        BrowserSession session(BrowserSession::NextPort(), true, Events());
        session.Start(false, Dir().string(), Dir().string());
        ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
        auto sent = session.Post("cookies", {{"cookies", json}});
        ASSERT_TRUE(sent && sent->Wait(kAnswerMs));
    }
    // The next start reads the jar back: only the good cookie, and only for its own site. It
    // listens on a port free now: between the two starts, a connection elsewhere on the machine
    // may have been given the first one as its own.
    BrowserSession::Settings().PortMin = BrowserSession::Settings().PortMax = FreePort();
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    session.Start(false, Dir().string(), Dir().string());
    ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
    // Both names reach the same server but are different sites to a cookie. The order matters
    // below: request 0 is the one to localhost, request 1 the one to 127.0.0.1.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        auto opened = session.Post(
            "open", {{"url", std::string("http://") + host + ":" + std::to_string(site.Port()) + "/"}});
        ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
    }
    const auto requests = site.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].HasHeader("Cookie"));
    // The cookie with the odd path is in the jar as well, but its path does not cover "/", so it
    // is not sent here.
    EXPECT_EQ(requests[1].Header("Cookie"), "good=a=b\\c");
    std::ifstream jar(Dir() / "cookies.txt");
    std::string line;
    int lines = 0;
    while (std::getline(jar, line)) ++lines;
    EXPECT_EQ(lines, 2);  // the good cookie and the one with the odd path, each on one line
}

TEST_F(BrowserSessionChildTest, TheBrowserDoesNotStartWithoutACommandToken) {
    // Started directly and not through a session, so that the test decides the environment itself.
    // The last list sets the token variable with nothing after the equals sign, and the other
    // arguments are those of a normal start without page cache.
    BrowserProcess child(
        BrowserProgram().string(),
        {"--disk-cache=no", "--cookies-file=" + (Dir() / "cookies.txt").string(),
         BrowserSession::Settings().ScriptPath, "host=127.0.0.1:" + std::to_string(FreePort())},
        {}, {std::string(BrowserSession::TokenVariable) + "="});
    ASSERT_TRUE(child.WaitForExit(10000));
    // The exit code only has a meaning if the process ended by itself and not by a signal, so that
    // is checked first.
    EXPECT_TRUE(WIFEXITED(child.RawStatus()));
    EXPECT_EQ(WEXITSTATUS(child.RawStatus()), 2);
}

TEST_F(BrowserSessionChildTest, WithoutReceiverEveryLineIsOnlyLogged) {
    // The second argument says whether there is a receiver. With false, a failed load that would
    // otherwise be delivered has to show up whole in the debug log.
    BrowserSession session(BrowserSession::NextPort(), false, Events());
    session.Start(false, Dir().string(), Dir().string());
    ASSERT_TRUE(WaitFor([&] { return session.ProcessIsReady(); }));
    auto opened = session.Post("open", {{"url", "file:///nothing"}});
    ASSERT_TRUE(opened && opened->Wait(kAnswerMs));
    ASSERT_TRUE(WaitFor([&] {
        return Contains(DebugLines(), "<color=#ffeecf>PhantomJS(stdout):</color> failed: file:///nothing");
    }));
    // Checked after the failure line has been logged, so the list is not empty merely because the
    // check came too early.
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(BrowserSessionChildTest, ErrorOutputOfTheBrowserIsLoggedAsErrors) {
    BrowserSession::Settings().ScriptPath = (Dir() / "missing-script").string();
    BrowserSession session(BrowserSession::NextPort(), true, Events());
    // Start succeeds here because the program itself exists. The missing script is noticed by the
    // child, which reports it on its error output and ends.
    session.Start(false, Dir().string(), Dir().string());
    ASSERT_TRUE(session.Process()->WaitForExit(10000));
    // The exit of the process does not prove that its error output has been read and recorded, so
    // the line is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return !ErrorLines().empty(); }));
    EXPECT_EQ(ErrorLines()[0], "<color=#caa691>PhantomJS(stderr):</color> cannot read script: " +
                                   (Dir() / "missing-script").string());
    EXPECT_FALSE(session.ProcessIsReady());
}

}  // namespace
}  // namespace Pallex::Web
