/*
 * Checks how a photo record becomes a picture: first the rules for the characters' place and the
 * background number, then the component's loading, composing and releasing of textures. The
 * component tests set the photo value, run Compose and look at the materials, at pixels drawn from
 * them and at the hold counts of Addressables. A hold count is the measure of ownership here, so a
 * texture that is no longer wanted must be back at 0.
 */
#include <gmock/gmock.h>

#include "game/journey/photo/SnsPostUtil.h"
#include "host/graphics/Graphics.h"
#include "tests/game/journey/photo/PhotoFixture.h"

namespace Wamelo::testing {
namespace {

// The composed photo as the save material draws it over a 64 × 48 target.
host::Texture2D Drawn(const host::MaterialPtr& material) {
    host::RenderTexture target(64, 48);
    host::Graphics::Blit(*material, target);
    return target.colorBuffer();
}

// u and v are fractions of the width and height, cut down to a whole texel: on the 64 × 48 target
// (0.5, 0.43) reads texel (32, 20). Both must stay below 1, since 1.0 would give an index one past
// the last column or row.
host::Color32 At(const host::Texture2D& t, float u, float v) {
    return t.GetPixel32(static_cast<int>(u * static_cast<float>(t.width())),
                        static_cast<int>(v * static_cast<float>(t.height())));
}

TEST(TravelPhotoPlace, CharactersGoBetweenTheEndsOfTheirRangeClampedOutside) {
    // Positions 0 to 100 map to a straight line from 0.298 to 0.7, or 0.00402 a step: 25 gives
    // 0.298 + 0.1005 = 0.3985. The cases -1 and 101 show that the clamp begins right at the ends.
    const struct {
        int xpos;
        float x;
    } cases[] = {{0, 0.298f}, {100, 0.7f}, {50, 0.499f}, {25, 0.3985f}, {-1, 0.298f}, {-500, 0.298f},
                 {101, 0.7f}, {1000, 0.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TravelPhoto::CharacterX(c.xpos), c.x) << "position " << c.xpos;
}

TEST(TravelPhotoPlace, TheSeasonChoosesTheDestinationsSeasonalBackground) {
    PhotoData p;
    p.ZellDestinationId = 12;
    // Season 0 keeps the destination's own number, and the other seasons listed add 1000000 to it.
    // They share one number, so for this destination the choice is between plain and seasonal, not
    // one picture per season.
    const struct {
        int season;
        int number;
    } cases[] = {{0, 12}, {1, 1000012}, {3, 1000012}, {4, 1000012}};
    for (const auto& c : cases) {
        p.Season = c.season;
        EXPECT_EQ(TravelPhoto::BackgroundNumber(p), c.number) << "season " << c.season;
    }
}

using TravelPhotoTest = PhotoTest;

TEST_F(TravelPhotoTest, APhotoPaintsTheCharactersIntoTheBackgroundOnScreenAndInTheSaveMaterial) {
    auto photo = NewTravelPhoto();
    // The arguments are destination, characters and position; later tests add the season as the
    // fourth and the grayscale flag as the fifth.
    photo->PhotoData().SetValue(Photo(12, 7, 50));
    Compose(photo);

    // The component must write into its own copy, because textures set on the template's material
    // would show in whatever else uses that material.
    EXPECT_EQ(photo->_photo->material(), photo->Material()) << "the image shows the composing copy";
    EXPECT_NE(photo->Material(), photo->baseMaterial) << "a copy, not the template's material";
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 1);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 1);
    const host::Vector4 at{0.499f, 0.424f, 0, 0};
    // The material on screen and the one kept for saving must carry the same inputs, so both get
    // the same checks, ending with a real draw.
    for (const auto& m : {photo->Material(), photo->PhotoMaterial()}) {
        EXPECT_EQ(m->GetTexture("_MainTex"), photo->PhotoTexture());
        EXPECT_EQ(m->GetTexture("_PaintTex"), photo->CharacterTexture());
        EXPECT_FLOAT_EQ(m->GetVector("_UVPosition").x, at.x);
        EXPECT_FLOAT_EQ(m->GetVector("_UVPosition").y, at.y);
        EXPECT_EQ(m->GetVector("_UVPosition").z, 0.0f);
        const auto drawn = Drawn(m);
        EXPECT_EQ(At(drawn, 0.5f, 0.43f), kCharacters) << "the characters at their place";
        EXPECT_EQ(At(drawn, 0.05f, 0.05f), kPlain) << "the background around them";
        EXPECT_EQ(At(drawn, 0.95f, 0.9f), kPlain);
    }
}

TEST_F(TravelPhotoTest, AnAutumnPhotoLoadsTheSeasonalBackground) {
    auto photo = NewTravelPhoto();
    photo->PhotoData().SetValue(Photo(12, 7, 0, 3));
    Compose(photo);
    // Both backgrounds are counted, so loading the plain one beside the seasonal one would be
    // noticed too.
    EXPECT_EQ(host::Addressables::HoldCount(kBg12Autumn), 1);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0);
    EXPECT_EQ(photo->PhotoTexture()->GetPixel32(0, 0), kSeasonal);
    EXPECT_EQ(At(Drawn(photo->Material()), 0.3f, 0.43f), kCharacters) << "position 0 is the left end";
}

TEST_F(TravelPhotoTest, AGrayscalePlaceholderShowsTheBackgroundAloneAndLeavesTheSaveMaterial) {
    auto photo = NewTravelPhoto();
    photo->PhotoData().SetValue(Photo(13, 8, 50));
    Compose(photo);
    // Noted while photo 13 is composed, so the comparison further down shows that a grayscale
    // photo writes nothing into the save material.
    const auto savedMain = photo->PhotoMaterial()->GetTexture("_MainTex");
    const auto savedPaint = photo->PhotoMaterial()->GetTexture("_PaintTex");

    photo->PhotoData().SetValue(Photo(12, 7, 50, 0, true));
    Compose(photo);
    EXPECT_EQ(photo->_photo->material(), photo->GrayscaleMaterial());
    EXPECT_EQ(photo->GrayscaleMaterial()->mainTexture(), photo->PhotoTexture());
    EXPECT_EQ(photo->PhotoTexture()->GetPixel32(0, 0), kPlain);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0) << "no characters' picture is loaded";
    EXPECT_EQ(host::Addressables::HoldCount(kChr8), 0) << "the earlier photo's characters went back";
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 0) << "so did its background";
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 1);
    EXPECT_EQ(photo->PhotoMaterial()->GetTexture("_MainTex"), savedMain) << "the save material is not touched";
    EXPECT_EQ(photo->PhotoMaterial()->GetTexture("_PaintTex"), savedPaint);
    // Equal red, green and blue mean that no colour is left. The point read is where position 50
    // would have put the characters.
    const auto grey = At(Drawn(photo->GrayscaleMaterial()), 0.5f, 0.43f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

TEST_F(TravelPhotoTest, NoPhotoGivesBothTexturesBackAndShowsTheImageWithoutMaterial) {
    auto photo = NewTravelPhoto();
    photo->PhotoData().SetValue(Photo(12, 7, 50));
    Compose(photo);
    photo->PhotoData().SetValue(nullptr);
    // No frame runs after the null is set, so both holds and the material must go within SetValue
    // itself.
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
    EXPECT_FALSE(photo->PhotoTexture());
    EXPECT_FALSE(photo->CharacterTexture());
    EXPECT_FALSE(photo->_photo->material());
}

TEST_F(TravelPhotoTest, ANewerPhotoSupersedesOneStillLoadingWhicheverLoadEndsLast) {
    auto photo = NewTravelPhoto();
    photo->PhotoData().SetValue(Photo(12, 7, 0));
    // No frame runs between the two values, so the first load is still open when the second
    // begins. Its result must be released on arrival, not composed.
    photo->PhotoData().SetValue(Photo(13, 8, 100));
    Compose(photo);
    // The extra frames let a slower, superseded load end after the newer photo was composed;
    // applied by mistake, it would show in the counts and pixels below.
    Frames(5);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0) << "the superseded load gave its texture back";
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 1);
    EXPECT_EQ(host::Addressables::HoldCount(kChr8), 1);
    const auto drawn = Drawn(photo->Material());
    EXPECT_EQ(At(drawn, 0.05f, 0.05f), kOther);
    EXPECT_EQ(At(drawn, 0.7f, 0.43f), kOtherCharacters);
    EXPECT_FLOAT_EQ(photo->PhotoMaterial()->GetVector("_UVPosition").x, 0.7f);

    // A photo set and cleared before its pictures arrive leaves nothing held.
    photo->PhotoData().SetValue(Photo(12, 7, 50));
    photo->PhotoData().SetValue(nullptr);
    Compose(photo);
    Frames(5);
    // Background 12 belongs to the abandoned load, while 13 and characters 8 belong to the photo
    // shown before it, so both ways of releasing are covered.
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr8), 0);
    EXPECT_FALSE(photo->_photo->material());
}

TEST_F(TravelPhotoTest, ReplacingAShownPhotoGivesTheFormerPicturesBack) {
    auto photo = NewTravelPhoto();
    photo->PhotoData().SetValue(Photo(12, 7, 50));
    Compose(photo);
    photo->PhotoData().SetValue(Photo(13, 8, 50));
    Compose(photo);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 1);
    EXPECT_EQ(host::Addressables::HoldCount(kChr8), 1);
}

TEST_F(TravelPhotoTest, DestructionGivesTheTexturesBackAlsoWhileALoadIsUnderWay) {
    auto shown = NewTravelPhoto();
    shown->PhotoData().SetValue(Photo(12, 7, 50));
    Compose(shown);
    // The first component has finished composing and holds its textures; this one is destroyed
    // before a frame has passed since its load began.
    auto loading = NewTravelPhoto();
    loading->PhotoData().SetValue(Photo(13, 8, 50));
    host::Destroy(host::Ref<host::Object>(shown->GameObjectRef()));
    host::Destroy(host::Ref<host::Object>(loading->GameObjectRef()));
    // The open load may end only after its component is gone, so the counts mean something only
    // once these frames have run.
    Frames(60);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr8), 0);
}

TEST_F(TravelPhotoTest, AMissingPictureIsLoggedAndShowsNothing) {
    auto photo = NewTravelPhoto();
    // The background of destination 99 is missing while characters 7 exist, so the half that did
    // load must be given back.
    photo->PhotoData().SetValue(Photo(99, 7, 50));
    Compose(photo);
    EXPECT_FALSE(photo->_photo->material());
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
    const auto errors = Logged(Pallex::LogLevel::Error);
    // An assertion that stops the test, because errors[0] below needs an entry to read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("destination 99"));
}

}  // namespace
}  // namespace Wamelo::testing
