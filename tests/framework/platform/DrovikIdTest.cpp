/*
 * Checks the Drovik ID sign-in flow from the address that is opened to the link that comes back.
 * The fixture configures an endpoint, a client and scopes, and Begin starts a request whose
 * callback stores its codes in codes_. Tests then hand a link to Authorization directly, or let
 * the simulated device deliver it and run a frame. Authorization and Config hold static state, so
 * the order of Start, HandleUriScheme and Abort within a test decides what is pending. The last
 * test repeats refused calls on a worker thread while the main thread runs frames.
 */
#include "framework/platform/idservice/DrovikId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "PlatformTestSupport.h"
#include "framework/core/DebugLogHandler.h"
#include "host/android/SystemLog.h"
#include "framework/platform/urlscheme/PlatformMessageSetting.h"
#include "host/settings/Settings.h"

namespace Pallex::DrovikId {
namespace {

using host::Application;

class DrovikIdTest : public testing::PlatformTest {
protected:
    // The base SetUp resets Config, so the configuration has to come after it or it would be
    // wiped.
    void SetUp() override {
        PlatformTest::SetUp();
        Config::Set(
            "https://id.example.test", "client 1", "wamelo", "ja",
            std::make_shared<ScopeList>(ScopeList{&ScopeType::TransferUserData, &ScopeType::ReferenceUserId,
                                                  &ScopeType::ReferenceUserData}));
    }

    // The callback captures the fixture. TearDown resets Authorization while the fixture is still
    // alive, so a request left pending does not outlive codes_.
    std::string Begin(const std::string& state) {
        return Authorization::Start(
            [this](const std::optional<std::string>& code) { codes_.push_back(code); }, state);
    }

    // One entry per callback run, so the size also shows how often the callback ran. The optional
    // keeps a missing code apart from an empty one.
    std::vector<std::optional<std::string>> codes_;
};

TEST_F(DrovikIdTest, StartOpensTheAuthorizationPage) {
    EXPECT_EQ(Begin("s/1 2"), "wamelo://drovik_id/callback");
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    // Escapes use lower-case hex and %20 for a space, so the state "s/1 2" becomes s%2f1%202. The
    // plus signs between the scopes are literal separators and stay unescaped.
    EXPECT_EQ(
        Application::OpenedUrls()[0],
        "https://id.example.test/auth?redirect_uri=wamelo%3a%2f%2fdrovik_id%2fcallback&response_type=code"
        "&state=s%2f1%202&client_id=client%201"
        "&scope=transfer_user_data+reference_user_id+reference_user_data&lang=ja");
    EXPECT_EQ(Authorization::RedirectUri(), "wamelo://drovik_id/callback");
}

TEST_F(DrovikIdTest, TheServiceAddressesAreSettings) {
    // The fixture's reset does not touch Settings, so the test clears them itself, before the
    // override and again at the end.
    host::Settings::ResetForTests();
    host::Settings::Override("PALLEX_DROVIK_ID_PROD_URL", "https://id.prod.test");
    EXPECT_EQ(Config::ProdEndpointUrl(), "https://id.prod.test");
    EXPECT_EQ(Config::DevEndpointUrl(), "") << "unset";
    host::Settings::ResetForTests();
}

TEST_F(DrovikIdTest, ScopesAreLookedUpByValueAndName) {
    EXPECT_EQ(Enumeration::All<ScopeType>()->size(), 3u);
    // A scope has two keys: the value "ReferenceUserId" and the name "reference_user_id".
    // Comparing addresses shows that the lookup returns the static member itself and not an equal
    // copy.
    EXPECT_EQ(ScopeType::FromValue<ScopeType>(std::string("ReferenceUserId")), &ScopeType::ReferenceUserId);
    EXPECT_EQ(Enumeration::FromName<ScopeType>("reference_user_data"), &ScopeType::ReferenceUserData);
    EXPECT_EQ(ScopeType::TransferUserData.ToString(), "transfer_user_data");
}

TEST_F(DrovikIdTest, ShortConfigurationAsksForTransferAloneWithoutLanguage) {
    Config::Set("https://id.example.test", "c", "wamelo");
    EXPECT_EQ(
        Authorization::AuthorizationUrl("wamelo://drovik_id/callback", "s"),
        "https://id.example.test/auth?redirect_uri=wamelo%3a%2f%2fdrovik_id%2fcallback&response_type=code"
        "&state=s&client_id=c&scope=transfer_user_data");
    // An empty language counts as none: the lang parameter is dropped, not sent with an empty
    // value.
    Config::Set("https://id.example.test", "c", "wamelo", "");
    EXPECT_EQ(Authorization::AuthorizationUrl("r", "s").find("lang"), std::string::npos);
}

TEST_F(DrovikIdTest, StartRefusesMissingStatesAndSecondRequests) {
    EXPECT_EQ(Begin(""), "");
    EXPECT_EQ(Authorization::Start(nullptr, std::nullopt), "");
    EXPECT_FALSE(Authorization::IsPending());
    EXPECT_TRUE(Application::OpenedUrls().empty());

    EXPECT_NE(Begin("first"), "");
    // This callback fails the test if it ever runs, which would happen at the matching link below
    // had the second Start replaced the first.
    EXPECT_EQ(
        Authorization::Start([](const auto&) { FAIL() << "the second callback is not kept"; }, "second"), "");
    EXPECT_EQ(Application::OpenedUrls().size(), 1u);
    const auto debug = Logged(LogLevel::Debug);
    ASSERT_FALSE(debug.empty());
    // Both states are masked in the message, so neither "first" nor "second" may show up in the
    // log.
    EXPECT_EQ(debug.back(), "Already Authorization processing :<redacted>, cancel:<redacted>");

    // The first request still completes with its own state and callback, so the refused Start
    // changed nothing.
    Authorization::HandleUriScheme(Uri("wamelo://drovik_id/callback?code=c1&state=first"));
    EXPECT_EQ(codes_, (std::vector<std::optional<std::string>>{"c1"}));
}

TEST_F(DrovikIdTest, MatchingLinkCallsBackOnceAndRefusalsKeepTheRequest) {
    Begin("abc");
    struct Refusal {
        const char* link;
        const char* message;
    };
    // Each link breaks one condition, and the message tells which check stopped it: no link, wrong
    // address, wrong state, or a missing or empty state. "ABC" against "abc" shows that the state
    // is compared case-sensitively.
    const std::vector<Refusal> refusals = {
        {nullptr, "Expected uri was not null or empty"},
        {"wamelo://other/callback?code=c&state=abc",
         "Invalid uri:wamelo://other/callback, expect:wamelo://drovik_id/callback"},
        {"wamelo://drovik_id/callback?code=c&state=abd", "Invalid state:<redacted>, expect:<redacted>"},
        {"wamelo://drovik_id/callback?code=c&state=ABC", "Invalid state:<redacted>, expect:<redacted>"},
        {"wamelo://drovik_id/callback?code=c", "Expected state was not null or empty"},
        {"wamelo://drovik_id/callback?code=c&state=", "Expected state was not null or empty"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.link ? r.link : "<none>");
        // The comparison below expects exactly one debug record, so those of the previous case
        // have to go first.
        log_->Clear();
        if (r.link) {
            Authorization::HandleUriScheme(Uri(r.link));
        } else {
            Authorization::HandleUriScheme(nullptr);
        }
        EXPECT_EQ(Logged(LogLevel::Debug), std::vector<std::string>{r.message});
        EXPECT_TRUE(Authorization::IsPending());
    }
    EXPECT_TRUE(codes_.empty());

    // Scheme and host match whatever their case, unlike the state, and the code arrives decoded:
    // the%20code becomes "the code".
    const Uri good("WAMELO://Drovik_Id/callback?code=the%20code&state=abc");
    Authorization::HandleUriScheme(good);
    EXPECT_EQ(codes_, (std::vector<std::optional<std::string>>{"the code"}));
    EXPECT_FALSE(Authorization::IsPending());

    log_->Clear();
    // The same link again finds no request, so a redirect that arrives twice cannot run the
    // callback twice.
    Authorization::HandleUriScheme(good);
    EXPECT_EQ(codes_.size(), 1u) << "nothing pending any more";
    EXPECT_EQ(Logged(LogLevel::Debug), std::vector<std::string>{"No authorization request is pending"});
}

TEST_F(DrovikIdTest, NoRedirectUriBeforeTheFirstStartAndAbortKeepsIt) {
    // SetUp has reset Authorization, so no redirect address exists yet. That check comes before
    // the one for a pending request, hence this message and not the later one.
    Authorization::HandleUriScheme(Uri("wamelo://drovik_id/callback?state=x"));
    EXPECT_EQ(Logged(LogLevel::Debug),
              std::vector<std::string>{"Expected redirectUri was not null or empty"});

    Begin("abc");
    Authorization::Abort();
    // Abort drops the request but not the redirect address, so the next link passes the address
    // check and is turned away for having nothing pending.
    EXPECT_EQ(Authorization::RedirectUri(), "wamelo://drovik_id/callback");
    log_->Clear();
    Authorization::HandleUriScheme(Uri("wamelo://drovik_id/callback"));  // no state against a cleared one
    EXPECT_EQ(Logged(LogLevel::Debug), std::vector<std::string>{"No authorization request is pending"});
    EXPECT_TRUE(codes_.empty());
    EXPECT_NE(Begin("next"), "") << "a new request may start after Abort";
}

// Start accepts a null callback. The link has no code either, yet its matching state is enough to
// clear the request, so a new one could start.
TEST_F(DrovikIdTest, AMatchingLinkWithoutACallbackStillEndsTheRequest) {
    EXPECT_NE(Authorization::Start(nullptr, "s"), "");
    Authorization::HandleUriScheme(Uri("wamelo://drovik_id/callback?state=s"));
    EXPECT_EQ(Logged(LogLevel::Debug).back(), "Success delegate is null");
    EXPECT_FALSE(Authorization::IsPending());
}

TEST_F(DrovikIdTest, LinkDeliveredByTheDeviceReachesTheAuthorization) {
    // The receiver is set up before the link is sent, as it is what passes the link on to
    // Authorization.
    PlatformMessageSetting::Init<PlatformMessageReceiver>();
    Begin("st8");
    host::android::Device::OpenWithLink("wamelo://drovik_id/callback?code=xyz&state=st8");
    DeliverDeviceEvents();
    EXPECT_EQ(codes_, (std::vector<std::optional<std::string>>{"xyz"}));
    const auto debug = Logged(LogLevel::Debug);
    ASSERT_FALSE(debug.empty());
    EXPECT_EQ(
        debug[0],
        "OnUrlSchemeReceived AbsolutePath:/callback, Host:drovik_id, Scheme:wamelo, Segments:/, callback");
    // The logged line names path, host, scheme and segments but leaves out the query, which
    // carries the code.
    for (const auto& line : debug) EXPECT_EQ(line.find("xyz"), std::string::npos) << line;
}

TEST_F(DrovikIdTest, ThePlayerConfirmingInTheBrowserCompletesTheRequest) {
    EXPECT_FALSE(host::android::Device::ConfirmAuthorization("nothing opened"));
    PlatformMessageSetting::Init<PlatformMessageReceiver>();
    Begin("s/1 2");
    // The ampersand has to be escaped in the link and decoded again, or the code would end at
    // "code". The state "s/1 2" must survive the same trip to match.
    ASSERT_TRUE(host::android::Device::ConfirmAuthorization("code&1"));
    DeliverDeviceEvents();
    EXPECT_EQ(codes_, (std::vector<std::optional<std::string>>{"code&1"}));
}

}  // namespace
}  // namespace Pallex::DrovikId

namespace Pallex::DrovikId {
namespace {

// In a debug build every log line waits for the main thread. A worker's refused request must
// not hold the authorization lock meanwhile, or a main thread asking about the request waits
// for the worker that waits for it.
TEST_F(DrovikIdTest, AWorkerCallInADebugBuildCompletesWhileTheMainThreadRunsFrames) {
    Logger::AddHandler(std::make_shared<DebugLogHandler>(true));
    host::android::SystemLog::StartCapture();
    // Keeps a request pending for the whole test, so that each Start on the worker is refused and
    // logs.
    Begin("first");
    constexpr int kCalls = 20;
    std::atomic<bool> done{false};
    std::mutex watchLock;
    std::condition_variable watchSignal;
    // A deadlock cannot be failed from the stuck thread: the watchdog ends the program instead.
    std::thread watchdog([&] {
        std::unique_lock lock(watchLock);
        // The predicate guards against spurious wake-ups. The wait gives false only if done is
        // still unset after 30 seconds.
        if (!watchSignal.wait_for(lock, std::chrono::seconds(30), [&] { return done.load(); })) {
            std::fprintf(stderr, "deadlock: the worker's authorization call never returned\n");
            std::abort();
        }
    });
    std::thread worker([&] {
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(Authorization::Start([](const auto&) {}, "second"), "");
            // The wrong state takes the second refusal path, which logs too, so both entry points
            // are tried against the waiting main thread.
            Authorization::HandleUriScheme(Uri("wamelo://drovik_id/callback?code=c&state=wrong"));
        }
        done = true;
    });
    // The main thread must keep running frames here: joining the worker straight away would block
    // the thread its log lines wait for. IsPending is asked in each round to compete for the
    // authorization lock.
    while (!done) {
        EXPECT_TRUE(Authorization::IsPending());
        host::Engine::Instance().RunFrame();
    }
    worker.join();
    {
        // done is set without this lock. Taking it once means the watchdog is either already
        // waiting or will see done when it checks, so the notification cannot slip in between and
        // leave it asleep until the timeout.
        std::lock_guard lock(watchLock);
    }
    watchSignal.notify_all();
    watchdog.join();
    host::android::SystemLog::StopCapture();

    int refusals = 0;
    for (const auto& line : host::android::SystemLog::Captured()) {
        // Counts only the refusals from Start. The links with a wrong state log another text, so
        // the expected total is kCalls and not twice that.
        if (line.text.find("Already Authorization processing :<redacted>") != std::string::npos) ++refusals;
    }
    EXPECT_EQ(refusals, kCalls);
    EXPECT_TRUE(Authorization::IsPending());
}

}  // namespace
}  // namespace Pallex::DrovikId
