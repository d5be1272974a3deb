/*
 * Builds the title scene in code and registers it, the base scene and their dialog templates by
 * address. BuildTitleScene creates the objects first and hands them to the TitleScene component
 * last, while its object is still inactive, so the component wakes with every field filled. Taps
 * reach the components through captured references that are tested before use. Creation order
 * matters throughout, since later siblings are drawn over earlier ones.
 */
#include "game/app/scenes/AppScenes.h"

#include <memory>

#include "game/app/media/StreamingMovie.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/BaseSceneTemplates.h"
#include "game/app/scenes/TitleAccountDeleteDialogs.h"
#include "game/app/scenes/TitleScene.h"
#include "game/app/scenes/TitleSceneMenuButton.h"
#include "game/app/scenes/TosConfimDialog.h"
#include "game/app/services/DownloadBar.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/session/gameservice/GPGSIcon.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "host/ui/Canvas.h"
#include "host/video/VideoPlayer.h"

namespace Wamelo {

namespace {

host::Ref<host::GameObject> FullCanvas(host::Scene& scene) {
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<host::Canvas>();
    return canvas;
}

// The place holder that parents the scene's dialogs, made last so that it lies on top.
host::Ref<host::RectTransform> PlaceHolder(const host::Ref<host::GameObject>& canvas) {
    return host::RectTransform::Of(host::CreateAt(canvas, "PlaceHolder", host::Rect(0, 0, 1080, 1920)));
}

// The title menu: its button shows or hides the panel of the three entries.
void BuildTitleMenu(const host::Ref<host::GameObject>& canvas) {
    auto object = host::CreateAt(canvas, "TitleMenu", host::Rect(0, 0, 1080, 1920));
    auto menu = object->AddComponent<TitleSceneMenuButton>();
    auto content = host::CreateAt(object, "MenuContent", host::Rect(240, 760, 600, 560));
    content->AddComponent<host::Image>();
    menu->_menuContent = content;
    // The listener keeps its own reference to the panel and flips the panel's current state, so
    // the same button opens and closes it.
    host::Ref<host::GameObject> shown = content;
    SceneButton(object, "MenuButton", host::Rect(40, 1760, 220, 120),
                InLanguage({"メニュー", "MENU", "選單"}), [shown] {
                    if (shown) shown->SetActive(!shown->ActiveSelf());
                });
    host::Ref<TitleSceneMenuButton> self = menu;
    SceneButton(content, "DataLinkButton", host::Rect(50, 400, 500, 120),
                InLanguage({"データ連携", "Data link", "資料連動"}), [self] {
                    if (self) self->OnTapDatalinkButton();
                });
    // The repair handler needs the very button it is attached to, which does not exist until
    // SceneButton returns. The lambda therefore captures a shared box that is filled by this
    // assignment; capturing the reference itself would copy it while still empty.
    auto repair = std::make_shared<host::Ref<host::Selectable>>();
    *repair = SceneButton(content, "DataRepairButton", host::Rect(50, 240, 500, 120),
                          InLanguage({"データ修復", "Repair data", "修復資料"}), [self, repair] {
                              if (self) self->OnTapDataRepairButton(*repair);
                          });
    SceneButton(content, "AccountDeleteButton", host::Rect(50, 80, 500, 120),
                InLanguage({"データ削除", "Delete data", "刪除資料"}), [self] {
                    if (self) self->OnTapAccountDeleteButton();
                });
    // The menu starts closed, so the first tap on its button opens it.
    content->SetActive(false);
}

void BuildTitleScene(host::Scene& scene) {
    auto canvas = FullCanvas(scene);
    auto titleImage =
        host::CreateAt(canvas, "TitleImage", host::Rect(140, 900, 800, 700))->AddComponent<host::Image>();
    titleImage->SetRaycastTarget(false);
    // Both labels start empty and are handed to the title scene below, which receives them as
    // appVersion and playerId.
    auto version = SceneLabel(canvas, "AppVersion", host::Rect(40, 40, 400, 60), "");
    auto player = SceneLabel(canvas, "PlayerId", host::Rect(560, 40, 480, 60), "");
    auto icon = host::CreateAt(canvas, "GPGSIcon", host::Rect(900, 1760, 140, 140));
    auto iconImage = icon->AddComponent<host::Image>();
    auto gpgs = icon->AddComponent<GPGSIcon>();
    gpgs->_image = iconImage;
    // The icon takes its taps through a Button of its own, because it is a bare image and not made
    // by SceneButton.
    icon->AddComponent<host::Button>()->onClick().AddListener([gpgs] {
        if (gpgs) gpgs->OnTapIcon();
    });
    // Hidden from the start; the title scene gets the object as gpgsIcon and can show it from
    // there.
    icon->SetActive(false);
    // Made before the start button and the menu, so it has to be moved to the end of the canvas
    // once those exist.
    auto placeHolder = PlaceHolder(canvas);

    // The opening movie's template: its own canvas over the title, the video component, the
    // player and the skip button (the movie binds the button's tap when it starts).
    auto movie = scene.CreateObject("StreamingMovie");
    movie->AddComponent<host::Canvas>();
    auto video = movie->AddComponent<host::VideoPlayer>();
    auto moviePlayer = movie->AddComponent<Movie::MoviePlayerController>();
    moviePlayer->pluginPlayer = video;
    auto skip = SceneButton(movie, "SkipButton", host::Rect(820, 1700, 220, 120),
                            InLanguage({"スキップ", "SKIP", "略過"}), [] {});
    // The movie component gets the player and the skip button's object here, so a copy of the
    // template can find its own parts.
    auto streaming = movie->AddComponent<StreamingMovie>();
    streaming->moviePlayerController = moviePlayer;
    streaming->skipButton = skip->GameObjectRef();
    // Left inactive because it serves as the template given to the title scene, not as a movie to
    // play at once.
    movie->SetActive(false);

    // Its fields are set before it wakes: the object starts inactive.
    auto root = scene.CreateObject("TitleScene");
    root->SetActive(false);
    auto title = root->AddComponent<TitleScene>();
    // The component has to exist before the start button, whose tap calls it, while its
    // startButton field can be set only after the button is made. Keeping the root inactive lets
    // the two be joined in either order.
    host::Ref<TitleScene> self = title;
    auto start = SceneButton(canvas, "StartButton", host::Rect(290, 500, 500, 180),
                             InLanguage({"タップしてスタート", "TAP TO START", "點擊開始"}), [self] {
                                 if (self) self->OnClickTitleScene();
                             });
    BuildTitleMenu(canvas);
    // The dialogs lie over the start button and the menu.
    placeHolder->gameObject().SetAsLastSibling();
    title->startButton = start;
    title->mainCanvas = canvas;
    title->gpgsIcon = icon;
    title->appVersion = version;
    title->playerId = player;
    title->streamingMovieTemplate = movie;
    title->_titleImage = titleImage;
    title->_placeHolder = placeHolder;
    root->SetActive(true);
}

}  // namespace

// Registration hands over builders and builds no scene itself. It has to run before the title or
// base scene is loaded by its address, and before a dialog registered here is opened.
void RegisterAppScenes() {
    host::SceneManager::Register(TitleScene::Address, BuildTitleScene);
    host::SceneManager::Register(BaseScene::Address, [](host::Scene& scene) { BuildBaseScene(scene); });
    RegisterBaseSceneTemplates();
    RegisterAccountDeleteTemplates();
    TosConfimDialog::RegisterTemplate();
    DownloadBar::RegisterTemplate();
    InfoDialog::RegisterTemplate();
}

}  // namespace Wamelo
