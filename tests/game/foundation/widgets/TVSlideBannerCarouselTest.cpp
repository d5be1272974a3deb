// The slide banner carousel over the local game server's sample catalog: pictures loaded in
// priority order within their periods, the dots, the advance, the arrows and the taps, the
// route taps opening the information dialog over a real web page dialog.
#include "game/foundation/widgets/TVSlideBannerCarousel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "framework/platform/web/Config.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/android/Device.h"
#include "host/android/WebViewBridge.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/LocalGameServer.h"
#include "tests/game/support/SampleCatalog.h"

namespace Wamelo {
namespace {

namespace M = OpenApi::Model;
using ::testing::ElementsAre;
using host::android::WebViewBridge;

// The periods of the test banners are written relative to this moment, and Start sets the clock to
// it just before the carousel wakes.
constexpr std::int64_t kNow = host::Clock::kTestStartUnixSeconds + 500;
constexpr int kDots = 6;

// A test calls Install to put its banners into the master data, then Start to build the carousel
// and wait for its pictures, and then drives it by frames, taps or SetCurrentIndex. Install has to
// come first, because the carousel takes its banners from the master data as it starts. Nearly
// everything around it is static state, hence the long list of resets on both sides.
class CarouselTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The server comes first because the web address and the picture catalog below are both
        // taken from it.
        server = std::make_unique<testing::LocalGameServer>();

        host::Application::SetPlatform(host::RuntimePlatform::Android);
        host::Screen::SetResolution(1080, 1920);
        host::Input::ResetForTests();
        host::android::Device::ResetForTests();
        WebViewBridge::ResetForTests();
        Pallex::Web::Config::ResetForTests();
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        WameloMasterData::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        APIServer::ResetForTests();
        TutorialManager::SetIsEndTutorial(true);
        host::Log::ClearCapture();

        WebViewDialog::RegisterTemplate();
        InfoDialog::RegisterTemplate();
        auto rootObject = host::GameObject::Create("DialogRoot");
        auto root = rootObject->AddComponent<host::RectTransform>();
        root->Stretch();
        DialogManager::SetRoot(root);
        host::Settings::Override("WAMELO_WEB_URL_4", server->WebBaseUrl());
        APIServer::SetServerID(APIServer::WameloServerID::AWSPrd);
        // The address is read after the override and the server choice above, so the one put on
        // the allowed list is the local server's. Reading it earlier would allow a different
        // address from the one the dialogs load.
        Pallex::Web::Config::AddAllowingUrl(APIServer::GetWebServerUrl(""));
        LanguageManager::SetMenuLanguageCode(Configure::LocaleCode::JA);
        LanguageManager::Instance()->Initialize();

        auto sound = host::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        sound->audioSourceBGM = host::GameObject::Create("BGM")->AddComponent<host::AudioSource>();
        sound->audioSourceSE = host::GameObject::Create("SE")->AddComponent<host::AudioSource>();
        sound->_mainBgm = std::make_shared<host::AudioClip>("main", 0.2f);
        sound->_select = std::make_shared<host::AudioClip>("select", 0.2f);
        ASSERT_TRUE(sound->Initialize().IsCompletedSuccessfully());

        // The banner pictures named by asset, such as "banner1", are served from this catalog,
        // while "missing" has no picture there.
        testing::UseSampleCatalog(server->Server());
        canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        host::AudioLog::Clear();
    }
    // Dialogs and engine objects go before the device is waited for, so no component is left to
    // start new work. The server is released only after that, once nothing should still be loading
    // from it.
    void TearDown() override {
        DialogManager::ResetForTests();
        host::Engine::ResetForTests();
        host::android::Device::WaitIdle();
        WebViewBridge::ResetForTests();
        Pallex::Web::Config::ResetForTests();
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        WameloMasterData::ResetForTests();
        APIServer::ResetForTests();
        host::Screen::ResetForTests();
        host::Application::ResetForTests();
        host::Input::ResetForTests();
        server.reset();
        host::Settings::ResetForTests();
        GameTest::TearDown();
    }

    // Puts the values the tests vary first; the model's own constructor takes the link fields and
    // the asset before the priority. The link defaults to an ordinary web address of type "0".
    static M::PickupBanner Banner(int id, int priority, std::string asset, std::int64_t start, std::int64_t end,
                                  std::string linkType = "0", std::string linkTo = "https://example.test/") {
        return M::PickupBanner(id, "b", std::move(linkType), std::move(linkTo), std::move(asset), priority, start,
                               end);
    }
    // Replaces the master data with one that holds just these banners and an empty message list.
    // Each banner is copied, so the carousel's sorting reorders the installed list and not the
    // caller's vector.
    static void Install(const std::vector<M::PickupBanner>& banners) {
        auto md = std::make_shared<M::MasterData>();
        md->SetMessage(std::make_shared<std::vector<std::shared_ptr<M::Message>>>());
        auto list = std::make_shared<std::vector<std::shared_ptr<M::PickupBanner>>>();
        for (const auto& b : banners) list->push_back(std::make_shared<M::PickupBanner>(b));
        md->SetPickupBanner(list);
        WameloMasterData::Init(md);
    }
    // Returns the Image and not the Button, since the carousel's fields hold images. The arrows
    // are switched on and off through that same Image.
    host::Ref<host::Image> ButtonAt(const host::Ref<host::GameObject>& parent, const std::string& name, host::Rect r) {
        auto object = host::CreateAt(parent, name, r);
        auto image = object->AddComponent<host::Image>();
        object->AddComponent<host::Button>();
        return image;
    }
    // The carousel starts at `now`, with `dots` template dots, and runs until `count` pictures
    // are in (or the loads have had their time).
    void Start(std::size_t count, int dots = kDots) {
        auto object = host::CreateAt(canvas, "Carousel", {0, 0, 1080, 600});
        // The object stays inactive while its fields are filled, so the carousel can't start with
        // missing images or dots. Activating it below is what begins the loading.
        object->SetActive(false);
        carousel = object->AddComponent<TVSlideBannerCarousel>();
        // The tests tap the centres of these rectangles: (540, 300) for the banner, (50, 300) for
        // the step back and (1030, 300) for the step forward.
        carousel->_banner = ButtonAt(object, "Banner", {140, 100, 800, 400});
        carousel->_sub = ButtonAt(object, "Sub", {0, 250, 100, 100});
        carousel->_add = ButtonAt(object, "Add", {980, 250, 100, 100});
        auto texture = std::make_shared<host::Texture2D>(2, 2);
        // Both sprites share a texture but must be separate objects, because ActiveDot recognises
        // the active dot by comparing sprites.
        carousel->_active = host::Sprite::FromTexture(texture);
        carousel->_disable = host::Sprite::FromTexture(texture);
        for (int i = 0; i < dots; ++i)
            carousel->_points.push_back(
                host::CreateAt(object, "Dot" + std::to_string(i), {400.0f + 40 * i, 20, 30, 30})->AddComponent<host::Image>());
        // Assigned before activation, so reaching the last banner is counted from the first frame
        // on.
        carousel->OnMax = [this] { ++maxima; };
        host::Clock::SetUnixTime(kNow);
        object->SetActive(true);
        // The limit is in real time, since the game clock moves only as frames run. A picture that
        // never arrives ends in the count check below and not in an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (carousel->_list.size() < count && std::chrono::steady_clock::now() < deadline) Frame();
        // These frames also give a surplus picture the chance to arrive and fail the count. With a
        // count of 0 the loop above doesn't run at all, so they are the only frames the carousel
        // gets here.
        Frames(3);
        ASSERT_EQ(carousel->_list.size(), count);
    }
    // Finishes device and worker work before the frame, so that its results are ready to be picked
    // up in that frame and the outcome doesn't hang on thread timing.
    static void Frame() {
        host::android::Device::WaitIdle();
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void TapAt(host::Vector2 p) {
        host::Input::QueueTouchDown(0, p);
        host::Input::QueueTouchUp(0);
        Frames(3);
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (const auto& b : carousel->_list) out.push_back(b->Id());
        return out;
    }
    // Reads the host log, whose capture is cleared in set-up. The warning about a refused link
    // goes to a different log, which the route test reads through the recorder.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : host::Log::Capture())
            if (line.level == host::LogLevel::Warning) out.push_back(line.message);
        return out;
    }
    // Which dots show, and which one is the active one (-1 for none).
    std::vector<bool> DotsShown() const {
        std::vector<bool> out;
        for (const auto& dot : carousel->_points) out.push_back(dot->gameObject().ActiveSelf());
        return out;
    }
    // A hidden dot doesn't count even if it carries the active sprite.
    int ActiveDot() const {
        int found = -1;
        for (std::size_t i = 0; i < carousel->_points.size(); ++i)
            if (carousel->_points[i]->gameObject().ActiveSelf() && carousel->_points[i]->sprite() == carousel->_active)
                found = static_cast<int>(i);
        return found;
    }

    std::unique_ptr<testing::LocalGameServer> server;
    host::Ref<host::GameObject> canvas;
    host::Ref<TVSlideBannerCarousel> carousel;
    int maxima = 0;
};

// By priority the order is 13, 11, 12, 10, 15, 14. Banner 13 hasn't begun and 15 is over, while 11
// still counts because the end second belongs to the period. Of the remaining four, 12 has no
// picture, which leaves 11, 10 and 14.
TEST_F(CarouselTest, BannersWithinTheirPeriodLoadInPriorityOrderAndAFailedPictureIsSkipped) {
    Install({
        Banner(10, 3, "banner1", kNow - 100, kNow + 100),
        Banner(11, 1, "banner1", kNow - 100, kNow),  // ends exactly now
        Banner(12, 2, "missing", kNow - 100, kNow + 100),
        Banner(13, 0, "banner1", kNow + 1, kNow + 100),  // starts a second ahead
        Banner(14, 5, "banner1", kNow - 100, kNow + 100),
        Banner(15, 4, "banner1", kNow - 200, kNow - 100),  // over
    });
    Start(3);
    EXPECT_THAT(Ids(), ElementsAre(11, 10, 14));
    ASSERT_EQ(carousel->_sprites.size(), 3u);
    // All three use the same asset, yet each entry holds a sprite of its own.
    EXPECT_NE(carousel->_sprites[0], carousel->_sprites[1]) << "each banner its own picture";
    EXPECT_EQ(carousel->_banner->sprite(), carousel->_sprites[0]);
    EXPECT_THAT(Warnings(), ElementsAre("Load error : 12 missing"));
    // The master data's own list keeps the new order.
    std::vector<int> sorted;
    // The sort works in place and covers the whole list, including the banners that are out of
    // their period or failed to load.
    for (const auto& b : *WameloMasterData::MasterData()->PickupBanner()) sorted.push_back(b->Id());
    EXPECT_THAT(sorted, ElementsAre(13, 11, 12, 10, 15, 14));
}

// Three banners for six dots leave the last three hidden. At half a second a frame, ten frames
// make exactly 5.0 seconds, which isn't enough; the eleventh makes 5.5 and moves on.
TEST_F(CarouselTest, SurplusDotsHideAndTheBannerAdvancesAfterMoreThanFiveSecondsWrappingAround) {
    Install({Banner(1, 1, "banner1", kNow - 10, kNow + 10000), Banner(2, 2, "banner1", kNow - 10, kNow + 10000),
             Banner(3, 3, "banner1", kNow - 10, kNow + 10000)});
    host::Clock::SetFrameDelta(0.5);
    Start(3);
    EXPECT_THAT(DotsShown(), ElementsAre(true, true, true, false, false, false));
    EXPECT_EQ(ActiveDot(), 0);
    // The arrows stop at the ends: no step back at the first banner and none forward at the last.
    // Only the timed advance wraps around.
    EXPECT_FALSE(carousel->_sub->Enabled());
    EXPECT_TRUE(carousel->_add->Enabled());

    // The frames of the start ran on the clock already; the count starts anew at an index change.
    carousel->SetCurrentIndex(0);
    Frames(10);  // exactly 5.0 s
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    Frame();
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_EQ(ActiveDot(), 1);
    EXPECT_EQ(carousel->_banner->sprite(), carousel->_sprites[1]);
    EXPECT_TRUE(carousel->_sub->Enabled());
    // The change of index reset the count, so the next step again takes eleven frames.
    Frames(11);
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_FALSE(carousel->_add->Enabled()) << "no later banner";
    const int atLast = maxima;
    EXPECT_GE(atLast, 1) << "the last banner raises OnMax";
    Frames(11);
    EXPECT_EQ(carousel->CurrentIndex(), 0) << "the first follows the last";
    EXPECT_EQ(ActiveDot(), 0);

    // Out-of-range indexes change nothing.
    carousel->SetCurrentIndex(3);
    carousel->SetCurrentIndex(-1);
    EXPECT_EQ(carousel->CurrentIndex(), 0);
}

// Four banners share two dots. Index 2 has no dot of its own, so none is active there, and
// stepping back to index 1 lights the second dot again.
TEST_F(CarouselTest, ArrowsStepWithTheSelectCueAndBannersBeyondTheDotsShowNone) {
    std::vector<M::PickupBanner> banners;
    for (int id = 1; id <= 4; ++id) banners.push_back(Banner(id, id, "banner1", kNow - 10, kNow + 10000));
    Install(banners);
    Start(4, 2);
    EXPECT_THAT(DotsShown(), ElementsAre(true, true));
    TapAt({1030, 300});  // next
    TapAt({1030, 300});
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_EQ(ActiveDot(), -1) << "the third banner has no dot";
    TapAt({50, 300});  // previous
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_EQ(ActiveDot(), 1);
    EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("select", "select", "select"));
    // The first of these taps goes from index 1 to 0 and plays the fourth cue. The second hits a
    // disabled arrow, so neither the index nor the number of cues changes.
    TapAt({50, 300});
    TapAt({50, 300});  // the arrow is off at the first banner
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    EXPECT_EQ(host::AudioLog::PlayedClips().size(), 4u);
}

// Banner 1 carries a route, which opens in the dialog. Banners 2 and 4 carry web addresses and go
// to the browser, the capital HTTP included. Banner 3 has another scheme, so it is refused with a
// warning.
TEST_F(CarouselTest, ARouteOpensTheInformationDialogAndOnlyWebAddressesGoToTheBrowser) {
    Install({Banner(1, 1, "banner1", kNow - 10, kNow + 10000, "1", "news/5"),
             Banner(2, 2, "banner1", kNow - 10, kNow + 10000, "0", "https://example.test/page"),
             Banner(3, 3, "banner1", kNow - 10, kNow + 10000, "2", "intent://settings"),
             Banner(4, 4, "banner1", kNow - 10, kNow + 10000, "0", "HTTP://example.test/upper")});
    Start(4);
    TapAt({540, 300});
    // The dialog is created over several frames, so the test runs frames until it is on the stack,
    // at most 200.
    for (int i = 0; i < 200 && DialogManager::GetDialogCount() == 0; ++i) Frame();
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);
    auto info = DialogManager::TopDialog()->gameObject().GetComponent<InfoDialog>();
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->_webViewDialog);
    Frames(3);
    const auto views = WebViewBridge::WebViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_FALSE(views[0].loads.empty());
    // The route is joined to the web server's address, and the page opens in the dialog's web
    // view, leaving the browser untouched.
    EXPECT_EQ(views[0].loads.back().url, APIServer::GetWebServerUrl("news/5"));
    EXPECT_TRUE(host::Application::OpenedUrls().empty());
    // Closed here so that the count of 0 at the end shows that none of the other three taps opened
    // a dialog.
    DialogManager::CloseAll();
    Frames(3);

    // Indexes 1 to 3 are the banners with the ids 2 to 4.
    for (int index : {1, 2, 3}) {
        carousel->SetCurrentIndex(index);
        TapAt({540, 300});
    }
    EXPECT_THAT(host::Application::OpenedUrls(),
                ElementsAre("https://example.test/page", "HTTP://example.test/upper"));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    std::vector<std::string> warns;
    // Finding the text at position 0 means the message begins with it, which leaves out warnings
    // from other places.
    for (const auto& e : recorder->Entries())
        if (e.level == Pallex::LogLevel::Warn && e.message.rfind("OnClickBanner", 0) == 0) warns.push_back(e.message);
    EXPECT_THAT(warns, ElementsAre("OnClickBanner: not a web address, banner 3"));
    // One tap on the route and three in the loop make four, so the refused banner plays its cue as
    // well.
    EXPECT_EQ(host::AudioLog::PlayedClips().size(), 4u) << "each tap plays the select cue";
}

// The only banner starts 100 seconds ahead, so the list stays empty. It carries a route, so a tap
// that wrongly reached it would open a dialog.
TEST_F(CarouselTest, WithoutBannersATapDoesNothing) {
    Install({Banner(1, 1, "banner1", kNow + 100, kNow + 200, "1", "news/5")});
    Start(0);
    EXPECT_THAT(DotsShown(), ElementsAre(true, true, true, true, true, true)) << "nothing to hide dots for";
    TapAt({540, 300});
    Frames(5);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(host::AudioLog::PlayedClips().empty());
}

// Needs no carousel: the dialog is created directly and initialized without a route, which makes
// it fall back to "information/".
TEST_F(CarouselTest, TheInformationDialogShowsTheNewsPageWhenNoRouteIsGiven) {
    auto create = DialogManager::Create<InfoDialog>();
    // Creation completes over frames, so they are run until it is done, at most 400 of them,
    // before the result is used.
    for (int i = 0; i < 400 && !create.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(create.IsCompletedSuccessfully());
    ASSERT_TRUE(create.Result());
    create.Result()->Initialize();
    Frames(3);
    const auto views = WebViewBridge::WebViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_FALSE(views[0].loads.empty());
    EXPECT_EQ(views[0].loads.back().url, APIServer::GetWebServerUrl("information/"));
    // Compares with the address written out, which proves that GetWebServerUrl really leads to the
    // local server. The check above alone would also pass with a wrong base address.
    EXPECT_EQ(views[0].loads.back().url, server->WebBaseUrl() + "/information/");
}

}  // namespace
}  // namespace Wamelo
