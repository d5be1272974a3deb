/*
 * Runs the web view dialog against a recorded Android web view and local HTTP servers. Shortcuts
 * open the dialog, the bridge records each load with its headers, margins and visibility, and page
 * events come back to the dialog in a later engine frame. The tests therefore alternate between an
 * action, one or more calls of Frame() and a fresh look at View(). They cover button layouts and
 * actions, which pages receive the session headers, how the page area turns into margins, and what
 * happens when a page fails, arrives late or has no dialog to go to.
 */
#include "game/foundation/dialogs/WebViewDialog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/platform/web/Config.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "host/android/Device.h"
#include "host/android/WebViewBridge.h"
#include "host/assets/Resources.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/screen/Screen.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Selectable.h"
#include "tests/game/support/LocalGameServer.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo {
namespace {

using host::android::WebViewBridge;
using Lang = Configure::LocaleCode;

// A power of two, so frame times add up without rounding: 20 frames are exactly 0.3125 seconds.
constexpr double kFrame = 1.0 / 64;

// A 1080 x 1920 Android screen with a dialog root over all of it, the built-in template
// registered, the game's web host allowed as the first scene allows it, and the English
// interface with a small message table.
class WebViewDialogTest : public testing::GameTest {
protected:
    // One page server is shared by the whole suite; the other state is set up anew for each test.
    static void SetUpTestSuite() { pages = std::make_unique<testing::LocalGameServer>(); }
    static void TearDownTestSuite() { pages.reset(); }

    void SetUp() override {
        GameTest::SetUp();
        host::Application::SetPlatform(host::RuntimePlatform::Android);
        host::Screen::SetResolution(1080, 1920);
        host::Clock::SetFrameDelta(kFrame);
        // Much of this state is static and outlives a fixture, so it is reset before a test as
        // well as after it, whatever ran earlier in the same process.
        host::android::Device::ResetForTests();
        WebViewBridge::ResetForTests();
        Pallex::Web::Config::ResetForTests();
        host::Resources::ResetForTests();
        WameloMasterData::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        APIServer::ResetForTests();
        TutorialManager::SetIsEndTutorial(true);

        WebViewDialog::RegisterTemplate();
        // The root covers the whole screen and one layout unit is one pixel, which the margin
        // figures further down rely on.
        auto rootObject = host::GameObject::Create("DialogRoot");
        auto root = rootObject->AddComponent<host::RectTransform>();
        root->Stretch();
        DialogManager::SetRoot(root);

        LanguageManager::SetMenuLanguageCode(Lang::EN);
        LanguageManager::Instance()->Initialize();
        // The two texts behind the label ids the tests pass: 1000 reads "OK" and 1024 reads
        // "Close".
        WameloMasterData::Init({{1000, "OK"}, {1024, "Close"}}, true);

        webBase = pages->WebBaseUrl();
        // The override and the server id come before GetWebServerUrl(), which draws its address
        // from them. The address allowed in the last step is then the local server's, and pages
        // below it receive the session headers.
        host::Settings::Override("WAMELO_WEB_URL_4", webBase);
        APIServer::SetServerID(APIServer::WameloServerID::AWSPrd);
        APIServer::X_Zell_Identifier = "wamelo-build-7";
        Pallex::Web::Config::AddAllowingUrl(APIServer::GetWebServerUrl(""));
    }
    void TearDown() override {
        // A test may have put another builder in its place.
        WebViewDialog::RegisterTemplate();
        DialogManager::ResetForTests();
        // Destroying the engine's objects can still give the Android thread work, so that thread
        // is waited for before the bridge's records are dropped.
        host::Engine::ResetForTests();
        host::android::Device::WaitIdle();
        WebViewBridge::ResetForTests();
        Pallex::Web::Config::ResetForTests();
        host::Resources::ResetForTests();
        WameloMasterData::ResetForTests();
        APIServer::ResetForTests();
        host::Settings::ClearOverride("WAMELO_WEB_URL_4");
        host::Screen::ResetForTests();
        host::Application::ResetForTests();
        GameTest::TearDown();
    }

    // Page events leave from the Android thread and arrive in the next frame.
    static void Frame() {
        // Both waits come before the frame, so that whatever the background threads have queued by
        // now is handled in this RunFrame(). One Frame() after a load is then enough to see its
        // outcome.
        host::android::Device::WaitIdle();
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Stops after 200 frames, so a task that stays pending is reported as a failed expectation and
    // does not keep the loop running.
    template <class T>
    static T Await(host::Task<T>& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Frame();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Gives a copy of the state at this moment, so tests call it again after a frame to see
    // changes. A missing view fails the test and yields a default state instead of reading past
    // the end. Disposed views stay in the list with destroyed set, which is why they can still be
    // checked.
    static host::android::WebViewState View(std::size_t index = 0) {
        const auto views = WebViewBridge::WebViews();
        EXPECT_GT(views.size(), index);
        return views.size() > index ? views[index] : host::android::WebViewState();
    }

    // Compares the message id and not the text, because the text is filled in some frames after
    // the id is set.
    static std::int32_t LabelId(const host::Ref<host::Text>& label) {
        return label->gameObject().GetComponent<LocalizationText>()->MessageId();
    }

    // Needs the complete message; a part of it does not count as a match.
    bool Logged(const std::string& message) {
        for (const auto& m : recorder->Messages())
            if (m == message) return true;
        return false;
    }

    static inline std::unique_ptr<testing::LocalGameServer> pages;
    std::string webBase;
};

TEST_F(WebViewDialogTest, PageHeadersCarryTheSessionPlatformIdentifierAndLanguage) {
    using Headers = Pallex::Web::HeaderMap;
    // Without a session token the authorization header is still sent, with the value "unknown".
    EXPECT_EQ(ServerSetting::GetWebviewHeaders(),
              (Headers{{"X-Zell-Authorization", "unknown"},
                       {"X-Zell-Platform", "2"},
                       {"X-Zell-Identifier", "wamelo-build-7"},
                       {"X-Zell-Locale-Id", "2"}}));
    APIServer::SetSessionToken("session-abc");
    LanguageManager::Instance()->SetLanguageCode(Lang::TW);
    LanguageManager::Instance()->ReInitialize();
    // The headers follow the current state on each call: the new token is there, and the change
    // from EN to TW moves the locale id from 2 to 3.
    EXPECT_EQ(ServerSetting::GetWebviewHeaders(), (Headers{{"X-Zell-Authorization", "session-abc"},
                                                           {"X-Zell-Platform", "2"},
                                                           {"X-Zell-Identifier", "wamelo-build-7"},
                                                           {"X-Zell-Locale-Id", "3"}}));
}

// The three ways of opening, as the player sees their buttons before the page arrives.
TEST_F(WebViewDialogTest, ButtonLayoutsOfEachForm) {
    struct Case {
        const char* name;
        std::function<host::Task<host::Ref<WebViewDialog>>(const std::string& url)> open;
        bool okShown;
        float okX;
        std::int32_t okLabel;
        bool ngShown;
        float ngX;
        std::int32_t ngLabel;
    };
    // A single button is the close button at x = 0; a pair sits at 249 and -249, equally far from
    // the middle. Rows also state the label of hidden buttons: 1000 on the OK button and 1024 on
    // the close button are what stays when the form sets no other. In the third row the 1000
    // passed in therefore leaves 1024 in place.
    const std::vector<Case> cases = {
        {"one close button",
         [](const std::string& url) { return DialogManager::CreateWebViewDialogOk(WebViewDialogData(url), 1000); },
         false, 0, 1000, true, 0, 1000},
        {"close button labelled close",
         [](const std::string& url) { return DialogManager::CreateWebViewDialogOk(WebViewDialogData(url), 1024); },
         false, 0, 1000, true, 0, 1024},
        {"no button; the label id has no effect",
         [](const std::string& url) { return DialogManager::CreateWebViewDialog(WebViewDialogData(url), 1000); },
         false, 0, 1000, false, 0, 1024},
        {"two buttons",
         [](const std::string& url) -> host::Task<host::Ref<WebViewDialog>> {
             // The coroutine keeps a reference to url, not a copy, so the caller's string has to
             // live until the task has ended. The loop below ensures this by awaiting the task in
             // the scope that owns the string.
             auto dialog = co_await DialogManager::Create<WebViewDialog>();
             dialog->LoadWebView(url, 1000, 1024, true);
             co_return dialog;
         },
         true, 249, 1000, true, -249, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the views of earlier rows, so that View(), which reads index 0, means the one
        // opened by this row.
        WebViewBridge::ResetForTests();
        const std::string url = APIServer::GetWebServerUrl("static/terms_of_service");
        auto task = c.open(url);
        auto dialog = Await(task);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(DialogManager::TopDialog(), host::Ref<DialogParent>(dialog));

        EXPECT_EQ(dialog->_okButton->gameObject().ActiveSelf(), c.okShown);
        EXPECT_EQ(dialog->_okButton->anchoredPosition().x, c.okX);
        EXPECT_EQ(dialog->_ngButton->gameObject().ActiveSelf(), c.ngShown);
        EXPECT_EQ(dialog->_ngButton->anchoredPosition().x, c.ngX);
        EXPECT_EQ(dialog->_ngButton->anchoredPosition().y, dialog->_okButton->anchoredPosition().y);
        EXPECT_EQ(LabelId(dialog->_okButtonText), c.okLabel);
        EXPECT_EQ(LabelId(dialog->_ngButtonText), c.ngLabel);
        // Loading: the animation runs and the view stays hidden until the page is there.
        EXPECT_TRUE(dialog->loadingIcon->gameObject().ActiveSelf());
        // No Frame() has run since the dialog was handed over, so the page's events are still to
        // come and the loading state can be seen.
        ASSERT_EQ(View().loads.size(), 1u);
        EXPECT_EQ(View().loads[0].url, url);
        EXPECT_FALSE(View().visible);
        if (c.ngShown) {
            Frames(2);
            EXPECT_EQ(dialog->_ngButtonText->text(), c.ngLabel == 1024 ? "Close" : "OK");
        }
        DialogManager::CloseAll();
        // Lets the closing animation end before the next row opens its dialog.
        Frames(20);
    }
}

TEST_F(WebViewDialogTest, ButtonsRunTheDialogsHandlersAndItsActions) {
    int closes = 0, oks = 0;
    // The first action belongs to closing and the second to OK.
    auto task = DialogManager::Create<WebViewDialog>([&] { ++closes; }, [&] { ++oks; });
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    dialog->LoadWebView(APIServer::GetWebServerUrl("help/"), 1000, 1024, true);
    dialog->_okButton->gameObject().GetComponent<host::Button>()->onClick().Invoke();
    dialog->_ngButton->gameObject().GetComponent<host::Button>()->onClick().Invoke();
    // Pressed twice on purpose: with an action given, the close button runs it each time and
    // leaves the dialog open. That is why closes reaches 2 and the stack still holds one dialog at
    // the end.
    dialog->_ngButton->gameObject().GetComponent<host::Button>()->onClick().Invoke();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(closes, 2);
    // The back key takes the same road as the close button.
    EXPECT_TRUE(DialogManager::BackKeyClose(nullptr));
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

TEST_F(WebViewDialogTest, AGamePageLoadsWithItsHeadersAndIsFittedToThePageArea) {
    // With fetching on, the page is requested from the local server, so the server's answer
    // decides how the load ends.
    WebViewBridge::SetFetchPages(true);
    APIServer::SetSessionToken("session-abc");
    auto task = DialogManager::CreateWebViewDialogOk(
        WebViewDialogData(APIServer::GetWebServerUrl("static/terms_of_service")), WebViewDialog::MSGIDCLOSE);
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    Frame();
    const auto view = View();
    ASSERT_EQ(view.loads.size(), 1u);
    // The platform's web view keeps them in a map of its own.
    const auto sent = ServerSetting::GetWebviewHeaders();
    EXPECT_EQ(view.loads[0].headers, (std::map<std::string, std::string>(sent.begin(), sent.end())));
    EXPECT_EQ(view.loads[0].headers.at("X-Zell-Authorization"), "session-abc");
    // The page area: 948 x 1200, 90 above the centre of the 1080 x 1920 screen.
    EXPECT_TRUE(view.visible);
    // The order is left, top, right, bottom. The sides are (1080 - 948) / 2 = 66 each. Centred,
    // the area would leave (1920 - 1200) / 2 = 360 above and below; lying 90 higher, it leaves 270
    // above and 450 below.
    EXPECT_EQ(std::vector<int>(view.margins, view.margins + 4), (std::vector<int>{66, 270, 66, 450}));
    EXPECT_FALSE(dialog->loadingIcon->gameObject().ActiveSelf());
    EXPECT_FALSE(Logged("WebView load Failure URL=" + APIServer::GetWebServerUrl("static/terms_of_service")));
}

TEST_F(WebViewDialogTest, ALinkToAnotherSiteGetsNoneOfTheHeaders) {
    WebViewBridge::SetFetchPages(true);
    APIServer::SetSessionToken("session-abc");
    // A second server with an address of its own, which is not added through AddAllowingUrl(). The
    // page is still loaded and shown; being off that list costs it the headers and nothing else.
    testsupport::LoopbackServer foreign([](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedResponse{200, {}, "<p>elsewhere</p>", "text/html"};
    });
    auto task = DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl("help/")),
                                                     WebViewDialog::MSGIDCLOSE);
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    Frame();
    dialog->_webView->LoadUrl(foreign.BaseUrl() + "/page");
    Frame();
    const auto view = View();
    ASSERT_EQ(view.loads.size(), 2u);
    EXPECT_EQ(view.loads[0].headers.size(), 4u);
    EXPECT_TRUE(view.loads[1].headers.empty());
    ASSERT_EQ(foreign.Requests().size(), 1u);
    // Looks at the request that arrived, not just at the bridge's record of it. A header that was
    // not sent compares equal to an empty string.
    for (const char* header : {"X-Zell-Authorization", "X-Zell-Platform", "X-Zell-Identifier", "X-Zell-Locale-Id"})
        EXPECT_EQ(foreign.Requests()[0].Header(header), "") << header;
    EXPECT_TRUE(view.visible);
}

// Where the page area lies decides the margins: whole pixels towards zero, never negative.
TEST_F(WebViewDialogTest, MarginsFromThePageAreasScreenCorners) {
    struct Case {
        const char* name;
        host::Rect area;  // on the screen, from the lower left
        std::vector<int> margins;
    };
    // Worked for "inside": left 100.9 gives 100, top 1920 - (200.5 + 1400) = 319.5 gives 319,
    // right 1080 - 900.9 = 179.1 gives 179, bottom 200.5 gives 200. Past an edge the distance
    // counts without its sign: in the last row the right side is 1080 - 1159.3 = -79.3 and gives
    // 79, the top is 1920 - 1987.8 = -67.8 and gives 67.
    const std::vector<Case> cases = {
        {"inside", {100.9f, 200.5f, 800, 1400}, {100, 319, 179, 200}},
        {"at the left and bottom edges", {0, 0, 500, 600}, {0, 1320, 580, 0}},
        {"over every edge", {-40.7f, -12.2f, 1200, 2000}, {40, 67, 79, 12}},
    };
    auto task = DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl("help/")), 1024);
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-placed at the screen's lower left: its layout numbers are then screen pixels.
        auto area = dialog->_webViewRect;
        area->SetParent(host::Ref<host::GameObject>(), false);
        // With anchors and pivot at zero the anchored position is the area's lower left corner
        // itself, so no parent size or centre offset enters the figures.
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({0, 0});
        area->SetPivot({0, 0});
        area->SetAnchoredPosition({c.area.x, c.area.y});
        area->SetSizeDelta({c.area.width, c.area.height});
        // Each page reached inside the view fits it again.
        dialog->_webView->LoadUrl(APIServer::GetWebServerUrl("help/"));
        Frame();
        const auto view = View();
        EXPECT_EQ(std::vector<int>(view.margins, view.margins + 4), c.margins);
        EXPECT_TRUE(view.visible);
    }
}

TEST_F(WebViewDialogTest, AFailedPageLogsStopsLoadingAndDisposesTheViewButKeepsTheDialog) {
    WebViewBridge::SetFetchPages(true);
    // The host is the allowed one, but the server has no page at this path, so the load fails on
    // the answer and not on the address.
    const std::string missing = webBase + "/no/such/page";
    auto task = DialogManager::CreateWebViewDialogOk(WebViewDialogData(missing), 1024);
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    Frame();
    EXPECT_TRUE(Logged("WebView load Failure URL=" + missing));
    EXPECT_FALSE(dialog->loadingIcon->gameObject().ActiveSelf());
    EXPECT_TRUE(View().destroyed);
    EXPECT_FALSE(View().visible);
    // Still there to be closed by its button; the view ignores what comes later.
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<DialogParent>(dialog));
    EXPECT_TRUE(dialog->_ngButton->gameObject().ActiveSelf());
    dialog->_webView->LoadUrl(APIServer::GetWebServerUrl("help/"));
    // Still the first load alone: a request made after disposal does not reach the bridge.
    EXPECT_EQ(View().loads.size(), 1u);
    dialog->_ngButton->gameObject().GetComponent<host::Button>()->onClick().Invoke();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(WebViewDialogTest, ClosingWhileThePageLoadsDisposesTheViewAndNoEventReachesTheDialog) {
    WebViewBridge::SetFetchPages(true);
    // These three are declared before the server whose handler refers to them, so they are
    // destroyed after it. The handler holds back its answer until release is set.
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    testsupport::LoopbackServer slow([&](const testsupport::RecordedRequest&) {
        std::unique_lock guard(lock);
        released.wait(guard, [&] { return release; });
        return testsupport::ScriptedResponse{200, {}, "<p>late</p>", "text/html"};
    });
    auto task = DialogManager::CreateWebViewDialogOk(WebViewDialogData(slow.BaseUrl() + "/slow"), 1024);
    auto dialog = Await(task);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(DialogManager::Close(nullptr), 0);
    // Off the stack at once; destroyed after its closing animation.
    for (int i = 0; i < 40 && dialog; ++i) host::Engine::Instance().RunFrame();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(View().destroyed);
    {
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    // The answer is out now; this frame would deliver its event if one were still tied to the
    // dialog.
    Frame();
    for (const auto& m : recorder->Messages()) {
        // Searches for a piece of each message, so neither outcome can hide behind the page
        // address logged with it.
        EXPECT_EQ(m.find("load success"), std::string::npos) << m;
        EXPECT_EQ(m.find("WebView load Failure"), std::string::npos) << m;
    }
}

TEST_F(WebViewDialogTest, WithoutADialogNothingIsShownAndTheShortcutsFail) {
    // The built-in resource yields an object without the dialog.
    host::Resources::RegisterTemplate(WebViewDialog::TemplatePath, [](const host::Ref<host::GameObject>& parent) {
        auto o = host::GameObject::Create("WebViewDialog");
        o->SetParent(parent);
        return o;
    });
    // Both shortcuts have to fail in the same way, whether or not they set up a button.
    for (bool withButton : {true, false}) {
        SCOPED_TRACE(withButton);
        auto url = WebViewDialogData(APIServer::GetWebServerUrl("help/"));
        auto task = withButton ? DialogManager::CreateWebViewDialogOk(url, 1024)
                               : DialogManager::CreateWebViewDialog(url, 1024);
        // Written out instead of using Await(), which ends by reading the result; here the task is
        // expected to hold an exception.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_THROW(std::rethrow_exception(task.Exception()), Pallex::InvalidOperationException);
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        // The call fails before a web view is created, so there is none to dispose of.
        EXPECT_TRUE(WebViewBridge::WebViews().empty());
    }
}

}  // namespace
}  // namespace Wamelo
