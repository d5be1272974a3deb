/*
 * Drives a real carousel through the engine and reads the results off its banner image, arrows and
 * dots. The fixture wires the component up while its object is inactive; Start fills the list and
 * activates it, and Frames then passes time in fixed steps. The tests cover the timed advance,
 * swipes and arrows, pictures added and removed at run time, the choice of list by language, and
 * the page a tap opens. Settings and the frame delta are process-wide, so SetUp sets them for
 * every test.
 */
#include "game/foundation/widgets/TVUpperCarousel.h"

#include <gtest/gtest.h>

#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/settings/Settings.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

// The tests tell pictures apart by name alone, so the size and the pixels do not matter.
host::SpritePtr Picture(const std::string& name) {
    auto sprite = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4));
    sprite->SetName(name);
    return sprite;
}

// A carousel with arrows, a banner and a dot template, built inactive so that its lists can
// be filled before it wakes.
class TVUpperCarouselTest : public testing::GameTest {
protected:
    // A quarter is exact in binary, so 20 frames add up to exactly 5.0 with no rounding and the
    // tests can stand right on the limit.
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        GameTest::SetUp();
        host::Settings::ResetForTests();
        host::Clock::SetFrameDelta(kFrame);
        holder = host::GameObject::Create("Carousel");
        holder->SetActive(false);
        carousel = holder->AddComponent<TVUpperCarousel>();
        carousel->_add = Child("Add")->AddComponent<host::Image>();
        carousel->_sub = Child("Sub")->AddComponent<host::Image>();
        carousel->_banner = Child("Banner")->AddComponent<host::Image>();
        carousel->_pointParent = Child("Points");
        carousel->_point = Child("Point");
        carousel->_point->AddComponent<host::Image>();
        carousel->_point->SetActive(false);
        carousel->_active = Picture("on");
        carousel->_disable = Picture("off");
        // Counts how often the last banner is reached; the tests compare totals, so a call too
        // many shows up as well.
        carousel->OnMax.AddListener([this] { ++maxed; });
    }
    void TearDown() override {
        host::Settings::ResetForTests();
        GameTest::TearDown();
    }
    host::Ref<host::GameObject> Child(const std::string& name) {
        auto o = host::GameObject::Create(name);
        o->SetParent(holder);
        return o;
    }
    // Starts the carousel with `names` as the Japanese template list.
    void Start(std::vector<std::string> names) {
        for (const auto& n : names) carousel->_bannersJA.push_back(Picture(n));
        holder->SetActive(true);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) host::Engine::Instance().RunFrame();
    }
    // An image without a sprite reads as an empty name.
    std::string Shown() const {
        const auto& s = carousel->_banner->sprite();
        return s ? s->name() : "";
    }

    host::Ref<host::GameObject> holder;
    host::Ref<TVUpperCarousel> carousel;
    int maxed = 0;
};

TEST_F(TVUpperCarouselTest, ItAdvancesAfterMoreThanFiveSecondsAndWrapsToTheFirst) {
    Start({"a", "b", "c"});
    EXPECT_EQ(Shown(), "a");
    EXPECT_FALSE(carousel->_sub->Enabled());
    EXPECT_TRUE(carousel->_add->Enabled());
    // The limit has to be exceeded, not met: 20 x 0.25 = 5.0 leaves index 0, and the next frame,
    // at 5.25, moves on.
    Frames(20);  // exactly 5.0 s
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    Frames(1);
    EXPECT_EQ(Shown(), "b");
    EXPECT_EQ(maxed, 0);
    Frames(21);
    EXPECT_EQ(Shown(), "c");
    EXPECT_EQ(maxed, 1) << "the last banner";
    EXPECT_FALSE(carousel->_add->Enabled());
    EXPECT_TRUE(carousel->_sub->Enabled());
    Frames(21);
    EXPECT_EQ(Shown(), "a") << "the first follows the last";
}

TEST_F(TVUpperCarouselTest, SwipesAndArrowsMoveOneBannerWithoutWrapping) {
    Start({"a", "b", "c"});
    // Only x differs between the two events, so the sign of the horizontal movement alone decides
    // the direction.
    auto swipe = [this](float from, float to) {
        host::PointerEventData e;
        e.position = {from, 500};
        carousel->OnBeginDrag(e);
        e.position = {to, 500};
        carousel->OnEndDrag(e);
    };
    swipe(100, 100);
    EXPECT_EQ(carousel->CurrentIndex(), 0) << "no movement, no change";
    swipe(600, 100);
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "to the left: the next";
    // Moves from 1 to 2, the last index, so the swipe that follows has no next banner to go to.
    carousel->Add();
    swipe(600, 100);
    EXPECT_EQ(carousel->CurrentIndex(), 2) << "a swipe to the left on the last does nothing";
    swipe(100, 600);
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    // The first call goes from 1 to 0; the second finds nothing before the first banner and must
    // not wrap to the last.
    carousel->Sub();
    carousel->Sub();
    EXPECT_EQ(carousel->CurrentIndex(), 0);

    // An accepted change restarts the timer; an ignored one does not.
    Frames(12);
    // 12 frames are 3.0 s and 9 more make 5.25 s, so the banner advances only if the rejected
    // index left the timer running.
    carousel->SetCurrentIndex(7);
    Frames(9);
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "an index outside the list changed nothing";
    Frames(12);
    // The accepted change comes 3.0 s into the banner's time. The 20 frames after it make exactly
    // 5.0 s, not yet over the limit; without a restart the total would be 8.0 s and the list would
    // have wrapped to 0.
    carousel->Add();
    Frames(20);
    EXPECT_EQ(carousel->CurrentIndex(), 2);
}

TEST_F(TVUpperCarouselTest, AddedPicturesBringTheirDotsAndTheFirstRaisesOnMaxAtOnce) {
    Start({});
    EXPECT_EQ(maxed, 0);
    carousel->AddImage(Picture("p1"));
    EXPECT_EQ(maxed, 1) << "the only banner is the last one";
    ASSERT_EQ(carousel->_points.size(), 1u);
    EXPECT_FALSE(carousel->_points[0]->Enabled()) << "a single dot is hidden";
    EXPECT_TRUE(carousel->_points[0]->gameObject().Parent() == carousel->_pointParent);
    EXPECT_EQ(Shown(), "p1");

    // The picture shown stays at index 0 while the last index becomes 1, so OnMax is not raised
    // until Add gets there.
    carousel->AddImage(Picture("p2"));
    EXPECT_EQ(maxed, 1) << "index 0 is no longer the last";
    ASSERT_EQ(carousel->_points.size(), 2u);
    EXPECT_TRUE(carousel->_points[0]->Enabled());
    EXPECT_EQ(carousel->_points[0]->sprite(), carousel->_active);
    EXPECT_EQ(carousel->_points[1]->sprite(), carousel->_disable);
    carousel->Add();
    EXPECT_EQ(maxed, 2);
    EXPECT_EQ(carousel->_points[0]->sprite(), carousel->_disable);
    EXPECT_EQ(carousel->_points[1]->sprite(), carousel->_active);

    // Taken before the reset, because the list of dots is emptied by it; the reference then tells
    // whether the object itself is gone.
    auto dot = carousel->_points[0]->GameObjectRef();
    carousel->BannerReset();
    // A frame runs before the check, so that a destruction deferred to the frame's end has
    // happened too.
    Frames(1);
    EXPECT_FALSE(dot);
    EXPECT_TRUE(carousel->_points.empty());
    EXPECT_TRUE(carousel->Banners().empty());
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    // 7.5 s is past the limit, so the timer runs out with no banner to move to.
    Frames(30);
    EXPECT_EQ(Shown(), "p2") << "an empty list keeps the picture shown";
}

TEST_F(TVUpperCarouselTest, TheListIsThatOfTheInterfaceLanguage) {
    // The saved code has to be there before Initialize, and both have to come before Start wakes
    // the carousel.
    SaveDataManager::Save<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE,
                                        static_cast<std::int32_t>(Configure::LocaleCode::EN));
    LanguageManager::Instance()->Initialize();
    // Both lists hold a picture, so the name shown tells which one was chosen.
    carousel->_bannersEN.push_back(Picture("en"));
    Start({"ja"});
    EXPECT_EQ(Shown(), "en");
    carousel->AddImage(Picture("en2"));
    EXPECT_EQ(carousel->_bannersEN.size(), 2u) << "additions go to the language's own list";
    EXPECT_EQ(carousel->_bannersJA.size(), 1u);
}

TEST_F(TVUpperCarouselTest, ATapOpensTheNewsPageOnlyForItsPictureAndAWebAddress) {
    // `opened` is the full list of addresses expected after one tap; an empty one means the tap
    // does nothing.
    struct Case {
        const char* setting;
        const char* picture;
        std::vector<std::string> opened;
    };
    // The third case differs from the first only in the picture's name, the last two only in the
    // address, so each condition is tested alone.
    const Case cases[] = {
        {"https://news.example/brand", "5-1-2-2", {"https://news.example/brand"}},
        {"http://news.example/brand", "5-1-2-2", {"http://news.example/brand"}},
        {"https://news.example/brand", "5-1-2-3", {}},
        {"javascript:alert(1)", "5-1-2-2", {}},
        {"file:///etc/passwd", "5-1-2-2", {}},
    };
    Start({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.picture);
        // Forgets the addresses opened by the previous case, which would otherwise count towards
        // this one.
        host::Application::ResetForTests();
        host::Settings::Override("WAMELO_BANNER_NEWS_URL", c.setting);
        // The reset puts the index back to 0, so the picture added next is the one that is tapped.
        carousel->BannerReset();
        carousel->AddImage(Picture(c.picture));
        carousel->OnClickBanner();
        EXPECT_EQ(host::Application::OpenedUrls(), c.opened);
    }
    // The last case left the matching picture in place, so only the setting is absent here.
    host::Settings::ClearOverride("WAMELO_BANNER_NEWS_URL");
    host::Application::ResetForTests();
    carousel->OnClickBanner();
    EXPECT_TRUE(host::Application::OpenedUrls().empty()) << "no setting, no entry";
}

}  // namespace
}  // namespace Wamelo
