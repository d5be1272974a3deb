// The photo screens' scene: the common dialog scene with the photo templates and an asset
// catalog over loopback holding a few journey pictures, each a solid colour of its own size,
// so that a composed photo's pixels tell which picture went where.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "host/engine/Log.h"
#include "host/graphics/ImageConversion.h"
#include "host/screen/DeviceDialogs.h"
#include "host/tasks/Awaitables.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/PictureCatalog.h"

namespace Wamelo::testing {

class PhotoTest : public CommonDialogTest {
protected:
    struct Picture {
        int width;
        int height;
        host::Color32 colour;
    };

    // Destination 12's plain and autumn backgrounds, destination 13's, two characters' pictures.
    static constexpr host::Color32 kPlain{20, 40, 200, 255};
    static constexpr host::Color32 kSeasonal{20, 160, 40, 255};
    static constexpr host::Color32 kOther{200, 200, 20, 255};
    static constexpr host::Color32 kCharacters{220, 30, 30, 255};
    static constexpr host::Color32 kOtherCharacters{120, 30, 160, 255};
    static inline const std::string kBg12 = "Sprites/Picture/Bg/12";
    static inline const std::string kBg12Autumn = "Sprites/Picture/Bg/1000012";
    static inline const std::string kBg13 = "Sprites/Picture/Bg/13";
    static inline const std::string kChr7 = "Sprites/Picture/Chr/7";
    static inline const std::string kChr8 = "Sprites/Picture/Chr/8";

    void SetUp() override {
        CommonDialogTest::SetUp();
        AlbumSubscene::ResetForTests();
        host::ShareSheet::ResetForTests();
        host::Log::ClearCapture();
        RegisterPhotoTemplates();
        const std::map<std::string, Picture> pictures = {{kBg12, {64, 48, kPlain}},
                                                         {kBg12Autumn, {64, 48, kSeasonal}},
                                                         {kBg13, {64, 48, kOther}},
                                                         {kChr7, {16, 16, kCharacters}},
                                                         {kChr8, {16, 16, kOtherCharacters}}};
        for (const char* name : {"Dialog/PhotoDialog", "Dialog/PhotographDialog",
                                 "Dialog/ConfirmSavePhotoDialog", PhotoPanelTemplateAddress})
            catalog.AddTemplate(name);
        for (const auto& [address, p] : pictures)
            catalog.AddPicture(address, host::Texture2D(p.width, p.height, p.colour));
        ASSERT_EQ(catalog.Serve(), host::AssetOperation<void>::Status::Succeeded);

        canvas = root->gameObject().Parent();
    }
    void TearDown() override {
        // Compositions still loading end before the asset system goes, so that none is left
        // waiting for ever.
        auto composing = [] {
            for (const auto& photo : host::GameObject::FindObjectsOfType<TravelPhoto>(true))
                if (photo && photo->IsComposing()) return true;
            return false;
        };
        for (int i = 0; i < 400 && composing(); ++i) Frame();
        Frames(5);
        AlbumSubscene::ResetForTests();
        host::ShareSheet::ResetForTests();
        CommonDialogTest::TearDown();
    }

    static std::shared_ptr<PhotoData> Photo(std::int32_t destination, std::int32_t character,
                                            std::int32_t xpos, std::int32_t season = 0,
                                            bool grayscale = false) {
        auto p = std::make_shared<PhotoData>();
        p->ZellAreaId = 1;
        p->ZellDestinationId = destination;
        p->CharacterId = character;
        p->CharacterXpos = xpos;
        p->Season = season;
        p->Grayscale = grayscale;
        return p;
    }

    // A composer on the screen, awake.
    host::Ref<TravelPhoto> NewTravelPhoto() {
        auto holder = host::CreateAt(canvas, "Holder", host::Rect(0, 0, 640, 480));
        holder->SetActive(false);
        auto photo = BuildTravelPhoto(holder, host::Rect(0, 0, 640, 480));
        holder->SetActive(true);
        return photo;
    }

    // Frames until the composer has ended every composition (or gives up).
    static void Compose(const host::Ref<TravelPhoto>& photo) {
        for (int i = 0; i < 400 && photo && photo->IsComposing(); ++i) Frame();
        if (photo) {
            EXPECT_FALSE(photo->IsComposing());
        }
    }

    // Runs `action` inside the next frame's task step, as a tap would.
    static void DuringNextFrame(std::function<void()> action) {
        host::Forget([](std::function<void()> act) -> host::Task<void> {
            auto wait = host::NextFrameAsync();
            co_await wait;
            act();
        }(std::move(action)));
    }

    static std::vector<std::string> EngineErrors() { return host::Log::Capture(host::LogLevel::Error); }

    host::Ref<host::GameObject> canvas;
    PictureCatalog catalog;
};

}  // namespace Wamelo::testing
