/*
 * Builds the object tree of the base scene in code and registers the templates it loads later.
 * BuildBaseScene creates the objects and puts them into the public slots of BaseScene, which its
 * Initialized and LoadHomeSubscene read afterwards. The home is not part of that tree: its builder
 * runs when an instance is requested under HomeSubsceneAddress, the default of _homeSubscene.
 */
#include "game/app/scenes/BaseSceneTemplates.h"

#include <span>

#include "game/app/navigation/InvitationInputDialog.h"
#include "game/app/navigation/NavigationLayout.h"
#include "game/app/navigation/OtherSubscene.h"
#include "game/app/scenes/AndroidBackKeyControll.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/SafeArea.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/editor/HomeDecoRoom.h"
#include "game/home/room/BGTVManager.h"
#include "game/home/room/HomeCharacterTemplate.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/engine/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Layout units, with y counted from the bottom: the header's 1920 - 240 = 1680 puts its upper edge
// at 1920, while the footer starts at 0.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

host::Ref<host::GameObject> Stretched(const host::Ref<host::GameObject>& parent, const char* name) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    host::RectTransform::Of(object)->Stretch();
    return object;
}

}  // namespace

void BuildBaseScene(host::Scene& scene) {
    auto root = scene.CreateObject("BaseScene");
    // The canvas fills the screen: its rectangle stretches to it.
    root->AddComponent<host::Canvas>();
    host::RectTransform::Of(root)->Stretch();
    auto base = root->AddComponent<BaseScene>();
    // A child of the root and not of the safe area, so the home's background can reach the
    // screen's edges. As the first child it lies behind the others.
    base->_homeBGparent = Stretched(root, "HomeBG");
    auto safe = Stretched(root, "SafeArea");
    safe->AddComponent<SafeArea>();
    base->_animParent = Stretched(safe, "AnimParent");
    auto header = host::CreateAt(safe, "MainHeader", host::Rect(0, kHeight - 240, kWidth, 240));
    base->_header = host::RectTransform::Of(header);
    base->_mileTarget =
        host::RectTransform::Of(host::CreateAt(header, "MileTarget", host::Rect(40, 120, 80, 80)));
    auto footer = host::CreateAt(safe, "MainFooter", host::Rect(0, 0, kWidth, 260));
    // Centred, as 390 + 300 + 390 = 1080, and 20 units above the footer's upper edge at 260.
    auto go = host::CreateAt(safe, "GotoTravelButton", host::Rect(390, 280, 300, 300));
    base->_gotoTravelButton = go->AddComponent<GotoTravelButtonView>();
    BuildGotoTravelButton(*base->_gotoTravelButton, go);
    // Created after the safe area, so the dialogs and sub-scenes placed under it lie over the
    // header, the footer and the go button.
    base->_placeHolder = host::RectTransform::Of(Stretched(root, "PlaceHolder"));
    BuildNavigation(header, footer, base->_gotoTravelButton);
    auto switches = root->AddComponent<BaseSceneHeader>();
    switches->_header = header;
    switches->_footer = footer;
    // Matches the header and footer flags, which BaseScene::Initialized sets to false.
    header->SetActive(false);
    footer->SetActive(false);
    // A run that starts here gets its back key from this copy; after the first scene's, it
    // removes itself.
    scene.CreateObject("AndroidBackKeyControll")->AddComponent<AndroidBackKeyControll>();
}

// Also registers the navigation, OtherSubscene and invitation dialog templates, so one call covers
// them together with the home.
void RegisterBaseSceneTemplates() {
    RegisterNavigationTemplates();
    OtherSubscene::RegisterTemplate();
    InvitationInputDialog::RegisterTemplate();
    host::Addressables::RegisterTemplate(
        BaseScene::HomeSubsceneAddress,
        [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto home = host::GameObject::Create("HomeSubscene");
            home->SetParent(parent);
            host::RectTransform::Of(home)->Stretch();
            auto subscene = home->AddComponent<HomeSubscene>();
            subscene->_travelTimeManager = home->AddComponent<TravelTimeManager>();
            auto room = Stretched(home, "RoomBackground");
            // The room builds itself as it wakes: it is told its form first.
            room->SetActive(false);
            room->AddComponent<HomeDecoRoom>()->m_isHomeBG = true;
            // The characters are added while the room is still inactive, so they are in place when
            // it wakes.
            BuildHomeCharacters(room);
            room->SetActive(true);
            BGTVManager::BuildHomeTV(home, room);
            return home;
        });
}

}  // namespace Wamelo
