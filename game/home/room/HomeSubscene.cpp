#include "game/home/room/HomeSubscene.h"

#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/home/room/HomeJourneyEntry.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/engine/Engine.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

HomeSubscene::HomeSubscene() : _travelController(std::make_shared<TravelController>()) {}

HomeSubscene::~HomeSubscene() = default;

void HomeSubscene::Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) {
    SubsceneParent::Initialized(arg, std::move(baseScene));
    // The go button and the animation parent are the base scene's, whatever the argument says.
    host::Ref<GotoTravelButtonView> gotoTravelButton;
    host::Ref<host::GameObject> animParent;
    if (_baseScene) {
        gotoTravelButton = _baseScene->GotoTravelButton();
        animParent = _baseScene->AnimParent();
    }
    entryStep_ = std::make_unique<host::Task<void>>(EntryAsync(std::move(gotoTravelButton), std::move(animParent)));
}

host::Task<void> HomeSubscene::EntryAsync(host::Ref<GotoTravelButtonView> gotoTravelButton,
                                          host::Ref<host::GameObject> animParent) {
    const host::Ref<HomeSubscene> self(this);
    auto journey = HomeJourneyEntry::Run(_travelTimeManager, _travelController, std::move(gotoTravelButton),
                                         std::move(animParent));
    co_await journey;
    if (!self) co_return;
    // The first-run tutorial takes the home over from here until it is cleared.
    if (!TutorialManager::IsEndTutorial()) co_return;
}

void HomeSubscene::SubSceneClose() { GameEndDialog(); }

void HomeSubscene::GameEndDialog() {
    host::Forget(DialogManager::CreateCommonDialog(
        CommonDialogData(DialogSize::Small, DECO_COMMON_DIALOG_HEADER, GAME_END, std::nullopt,
                         {ButtonSize::Medium, ButtonSize::Medium}),
        nullptr, [] { GameEnd(); }, nullptr, false));
}

void HomeSubscene::GameEnd() { host::Engine::Instance().Quit(); }

void HomeSubscene::GotoAlbumSubscene(bool isMenuActive) {
    (void)isMenuActive;  // the album's argument comes with the album
    if (_baseScene) _baseScene->LoadSubScene(_albumSubscene, nullptr);
}

void HomeSubscene::GotoSouvenirSubscene() {
    if (_baseScene) _baseScene->LoadSubScene(_souvenirListDialog, nullptr);
}

void HomeSubscene::GotoOtherSubScene() {
    if (_baseScene) _baseScene->LoadSubScene(_otherSubScene, nullptr);
}

host::Task<void> HomeSubscene::GotoHomeDecoSubscene(bool isMenuActive) {
    const host::Ref<BaseScene> base = host::GameObject::FindObjectOfType<BaseScene>();
    if (!base) co_return;
    const host::Ref<HomeSubscene> self(this);
    const std::string address = _homeDecoSubScene;
    if (auto presets = host::GameObject::FindObjectOfType<DecoPresetManager>(true)) {
        host::Destroy(presets);
        // Named before the wait: a temporary in the awaited expression may be destroyed twice.
        auto gone = host::WaitUntilAsync([presets] { return !presets; });
        co_await gone;
    }
    co_await host::Delay(100);
    base->LoadSubScene(address, std::make_shared<HomeDecoSubScene::HomeDecoSubsceneArg>(isMenuActive),
                       base->GetHomeBgCanvas());
}

}  // namespace Wamelo
