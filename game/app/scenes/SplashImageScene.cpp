/*
 * Builds the splash scene in code and moves on to the title once the logos are done.
 * BuildSplashScene wires the root component and activates it; Start then passes the first two
 * logos to the controller, and Update polls the controller until it reports the end.
 */
#include "game/app/scenes/SplashImageScene.h"

#include <cmath>

#include "game/app/scenes/TextureExtensions.h"
#include "game/app/scenes/TitleScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "host/engine/GameObject.h"
#include "host/engine/Scene.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void SplashImageScene::OnWake() { DialogManager::SetRoot(_placeHolder); }

void SplashImageScene::Start() {
    // Two logos are required: with fewer, Show is not called, IsEnd stays false and the title is
    // not requested.
    if (!_splashController || logoList.size() < 2) return;
    _splashController->Show(logoList[0], logoList[1]);
}

void SplashImageScene::Update() {
    if (loading || !_splashController || !_splashController->IsEnd()) return;
    // Set before the load, so later frames of this scene do not request the title again.
    loading = true;
    SceneLoder::Load<TitleScene>();
}

namespace {

// A round badge in `fill` on a ring of `ring`, drawn for the splash logos.
host::TexturePtr DrawBadge(host::Color32 fill, host::Color32 ring) {
    constexpr int kSize = 256;
    auto texture = host::Texture2D::Create(kSize, kSize);
    // Pixel indices run from 0 to 255, so the middle is 127.5. Pixel (17, 127) lies about 110.5
    // away and gets the ring colour; (0, 127) lies about 127.5 away and stays transparent.
    const float centre = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        host::Color32* row = texture->Row(y);
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x - centre, y - centre);
            row[x] = d < 100 ? fill : d < 124 ? ring : host::Color32{0, 0, 0, 0};
        }
    }
    return texture;
}

host::Ref<host::Image> Logo(const host::Ref<host::GameObject>& canvas, const std::string& name,
                            host::Color32 fill, host::Color32 ring) {
    // Centred on a 1080 by 1920 canvas: 340 + 200 = 540 and 760 + 200 = 960.
    auto image = host::CreateAt(canvas, name, host::Rect(340, 760, 400, 400))->AddComponent<host::Image>();
    image->SetSprite(TextureExtensions::ToSprite(DrawBadge(fill, ring)));
    image->SetColor(host::Color{1, 1, 1, 0});
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void BuildSplashScene(host::Scene& scene) {
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<host::Canvas>();
    auto logos = std::vector<host::Ref<host::Image>>{
        Logo(canvas, "MakerLogo", {242, 160, 60, 255}, {255, 255, 255, 255}),
        Logo(canvas, "StudioLogo", {90, 170, 220, 255}, {255, 255, 255, 255})};
    auto placeHolder = host::CreateAt(canvas, "PlaceHolder", host::Rect(0, 0, 1080, 1920));
    // Its fields are set before it wakes: the object starts inactive.
    auto root = scene.CreateObject("SplashImageScene");
    root->SetActive(false);
    auto splash = root->AddComponent<SplashImageScene>();
    splash->_splashController = root->AddComponent<SplashController>();
    splash->logoList = std::move(logos);
    splash->_placeHolder = host::RectTransform::Of(placeHolder);
    root->SetActive(true);
}

}  // namespace Wamelo
