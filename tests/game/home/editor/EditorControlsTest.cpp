// The editor's small controls without a room: picture sizes of the accessory classes, the
// thumbnail's band and bilinear scale, the room scroll, the delete area and the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/home/editor/DecoControls.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoUIManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/HomeScroll.h"
#include "game/home/editor/MiniInteriorController.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {
namespace {

using V = host::Vector2;

// These controls keep state outside their objects, in the engine, the input, the log and the
// editor's shared data. Reset therefore runs on both sides of a test: before it against leftovers
// from elsewhere, after it so that nothing is passed on.
class EditorControlsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        host::Screen::ResetForTests();
        host::Log::ResetForTests();
        HomeDecoEditData::Initialized();
        DecoDataRepository::ResetForTests();
    }
    template <class T>
    static host::Ref<T> Accessory() {
        // The initial 10 x 10 matches no expected size, so a class that left the rect alone would
        // fail.
        auto object = host::CreateAt(host::GameObject::Create("Root"), "Accessory", {0, 0, 10, 10});
        auto a = object->AddComponent<T>();
        // Set by hand, since this is the rect whose size Initialized changes and the test reads.
        a->m_rect = host::RectTransform::Of(object);
        return a;
    }
    // Green, blue and alpha are constant, so the red value alone identifies a pixel.
    static host::Color32 Red(std::uint8_t r) { return {r, 0, 0, 255}; }
};

TEST_F(EditorControlsTest, EachAccessoryClassSizesItsPictureToPowersOfTwo) {
    // w and h are the footprint in tiles and v is the piece's height, in the order Initialized
    // takes them.
    struct Case {
        const char* what;
        host::Ref<MiniInteriorController> accessory;
        float w, h, v;
        V size;
    };
    // The same 1 x 3 x 4 input gives a height of 128 for the strip and 256 for the wall piece, so
    // the result depends on the class and not only on the numbers.
    const std::vector<Case> cases = {
        {"a 2 x 2 floor piece of height 2", Accessory<MiniInteriorController>(), 2, 2, 2, {256, 128}},
        {"the same on a square class", Accessory<MiniInterior2x3>(), 2, 2, 2, {256, 128}},
        {"a 1 x 1 piece of height 0", Accessory<MiniInterior1x1>(), 1, 1, 0, {128, 64}},
        {"a 1 x 3 wall strip", Accessory<MiniInteriorWall1x3>(), 1, 3, 4, {64, 128}},
        {"a 1 x 3 wall piece", Accessory<WallInterior>(), 1, 3, 4, {64, 256}},
    };
    for (const auto& c : cases) {
        c.accessory->Initialized(c.w, c.h, c.v);
        EXPECT_EQ(c.accessory->m_rect->sizeDelta(), c.size) << c.what;
        EXPECT_EQ(c.accessory->sizeX, static_cast<int>(c.w)) << c.what;
        EXPECT_EQ(c.accessory->sizeY, static_cast<int>(c.h)) << c.what;
    }
    // Everything logged since Reset is captured, so a single entry also shows that the other four
    // classes logged nothing at this level.
    const auto info = host::Log::Capture(host::LogLevel::Info);
    ASSERT_EQ(info.size(), 1u) << "the wall piece alone logs its sizes";
    // The text gives width 60 and height 140, then output width 64 and output height 256: each
    // side goes up to the next power of two.
    EXPECT_EQ(info[0], "横サイズ60縦サイズ140出力横64出力縦256");
}

TEST_F(EditorControlsTest, TheThumbnailIsTheCentredBandScaledToAtMost512ASide) {
    struct Case {
        int w, h;
        int outW, outH;
    };
    // The bands are 1320 and 440 rows high, starting at rows 540 and 180. 1080 x 1320 exceeds 512
    // on both sides and is cut to 512 x 512, proportions not kept; 400 x 440 fits and keeps its
    // size.
    for (const Case c : {Case{1080, 2400, 512, 512}, Case{400, 800, 400, 440}}) {
        host::Texture2D capture(c.w, c.h, Red(10));
        const int band = static_cast<int>(static_cast<float>(c.h) * 0.55f);
        const int bottom = (c.h - band) / 2;
        // The band's bottom and top rows are marked; what lies outside it is not.
        for (int x = 0; x < c.w; ++x) {
            capture.SetPixel(x, bottom, Red(200));
            capture.SetPixel(x, bottom + band - 1, Red(100));
            // 255 marks the rows directly outside the band, so a band that is off by a single row
            // brings that value into the thumbnail.
            capture.SetPixel(x, bottom - 1, Red(255));
            capture.SetPixel(x, bottom + band, Red(255));
        }
        const auto thumbnail = DecoUIManager::Thumbnail(capture);
        EXPECT_EQ(thumbnail->width(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(thumbnail->height(), c.outH) << c.w << "x" << c.h;
        EXPECT_EQ(thumbnail->GetPixel32(0, 0).r, 200) << "the band's bottom row comes first";
        // One column is enough, because every marked row has the same value across its whole
        // width.
        for (int y = 0; y < thumbnail->height(); ++y) ASSERT_NE(thumbnail->GetPixel32(3, y).r, 255) << y;
    }
}

TEST_F(EditorControlsTest, TheBilinearScaleBlendsTheFourNeighboursAndClampsAtAOnePixelSource) {
    // Source 3 x 2 (bottom row first) to 4 x 2: rx = 2 / 4, ry = 1 / 2.
    host::Texture2D texture(3, 2);
    texture.SetPixels32(std::vector<host::Color32>{Red(0), Red(100), Red(50), Red(200), Red(40), Red(10)});
    // The texture is changed in place, so the size and the pixels are read from the same object
    // afterwards.
    DecoUIManager::Scale(texture, 4, 2);
    ASSERT_EQ(texture.width(), 4);
    ASSERT_EQ(texture.height(), 2);
    // A step is (source size - 1) / target size. The last of the four columns therefore samples x
    // = 1.5 and row 1 samples y = 0.5; the source's last column and top row enter only as blends.
    const std::vector<int> expected = {
        0, 50, 100, 75,     // row 0: (0, 0), halfway to 100, 100, halfway from 100 to 50
        100, 85, 70, 50,    // row 1 at half a row up: (0+200)/2, (0+100+200+40)/4, (100+40)/2, (100+50+40+10)/4
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(texture.GetPixel32(x, y).r, expected[static_cast<std::size_t>(y * 4 + x)]) << x << "," << y;

    // The step is 0 / 3 and 0 / 2 here, so each sample falls on the only pixel, which has no
    // neighbour to the right or above.
    host::Texture2D one(1, 1, Red(77));
    DecoUIManager::Scale(one, 3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(one.GetPixel32(x, y), Red(77));
}

TEST_F(EditorControlsTest, TheRoomScrollsOnlyOnWideScreensAndWithinItsRange) {
    auto layer = host::CreateAt(host::GameObject::Create("Canvas"), "Room", {0, 0, 1080, 1920});
    auto scroll = host::GameObject::Create("Scroll")->AddComponent<HomeScroll>();
    scroll->m_layers.push_back(layer);
    host::Screen::SetResolution(1080, 1920);
    EXPECT_FALSE(scroll->Initialized()) << "1920 / 1080 is above 1.7777";
    // 1800 / 1080 is about 1.667, below the limit, so Initialized now returns a step to call.
    host::Screen::SetResolution(1080, 1800);
    const auto step = scroll->Initialized();
    ASSERT_TRUE(step);
    // The step runs after the frame that takes in the move and before the release, while the
    // finger is still down. The release then ends the touch, so that each drag starts from a new
    // one.
    auto drag = [&](float dy) {
        host::Input::QueueTouchDown(0, {500, 900});
        host::Engine::Instance().Run(1);
        host::Input::QueueTouchMove(0, {500, 900 + dy});
        host::Engine::Instance().Run(1);
        step();
        host::Input::QueueTouchUp(0);
        host::Engine::Instance().Run(1);
    };
    const V start = host::RectTransform::Of(layer)->anchoredPosition();
    // Half of the finger's way counts: 200 becomes 100, for the stored value and the layer alike.
    drag(200);
    EXPECT_FLOAT_EQ(scroll->m_scrollValue, 100);
    EXPECT_FLOAT_EQ(host::RectTransform::Of(layer)->anchoredPosition().y, start.y + 100);
    // Half of 2000 would give 100 + 1000 = 1100. The value stays at 100 instead of stopping at the
    // edge of the range.
    drag(2000);
    EXPECT_FLOAT_EQ(scroll->m_scrollValue, 100) << "a step past the range is dropped whole";
    // 100 + 820 / 2 = 510, exactly the bound.
    drag(820);
    EXPECT_FLOAT_EQ(scroll->m_scrollValue, 100) << "510 itself is out of range";
    // 100 - 1000 / 2 = -400, which is within the range, so the whole step is taken.
    drag(-1000);
    EXPECT_FLOAT_EQ(scroll->m_scrollValue, -400);
}

TEST_F(EditorControlsTest, TheDeleteAreaDoublesOnceAndTheCursorClearsItsMarkWhenSwitchedOff) {
    auto object = host::CreateAt(host::GameObject::Create("Canvas"), "DeleteArea", {100, 50, 120, 80});
    auto area = object->AddComponent<DeleteArea>();
    const auto rect = host::RectTransform::Of(object);
    const V size = rect->sizeDelta();
    const V position = rect->anchoredPosition();
    area->EnterPoint();
    // A second enter without an exit must not double again, which would give four times the size;
    // the second exit below likewise must not halve it.
    area->EnterPoint();
    EXPECT_EQ(rect->sizeDelta(), size * 2.0f);
    EXPECT_EQ(rect->anchoredPosition(), position * 2.0f);
    area->ExitPoint();
    area->ExitPoint();
    EXPECT_EQ(rect->sizeDelta(), size);
    EXPECT_EQ(rect->anchoredPosition(), position);

    auto cursorObject = host::GameObject::Create("Cursor");
    auto cursor = cursorObject->AddComponent<DecoCursor>();
    cursor->OnPointEnter();
    EXPECT_TRUE(HomeDecoEditData::isEnterDecoCursor);
    // No exit event comes before this, so switching the object off has to clear the mark itself;
    // otherwise the cursor would still count as entered.
    cursorObject->SetActive(false);
    EXPECT_FALSE(HomeDecoEditData::isEnterDecoCursor);
    cursor->OnPointExit();
    EXPECT_FALSE(HomeDecoEditData::isEnterDecoCursor);
    // Raises the board's request to set the accessory, which is the cursor's only effect checked
    // here.
    cursor->EnterCursor();
    EXPECT_TRUE(DecoDataRepository::Instance().MiniInteriorSetComplete);
}

}  // namespace
}  // namespace Wamelo
