// The home: the base scene's main sub-scene. It offers to quit on the back key and switches
// to the album, the souvenir list, the other menu and the room editor. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "game/app/scenes/SubsceneParent.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class GotoTravelButtonView;
class TravelController;
class TravelTimeManager;

class HomeSubscene : public SubsceneParent {
public:
    class HomeSubsceneArg : public SubSceneArg {
    public:
        HomeSubsceneArg(bool isShowedTV, bool isShowedMenu, host::Ref<GotoTravelButtonView> gotoTravelButton,
                        host::Ref<host::GameObject> animParent)
            : IsShowedTV(isShowedTV),
              IsShowedMenu(isShowedMenu),
              GotoTravelButton(std::move(gotoTravelButton)),
              AnimParent(std::move(animParent)) {}
        bool IsShowedTV = false;
        bool IsShowedMenu = false;
        host::Ref<GotoTravelButtonView> GotoTravelButton;
        host::Ref<host::GameObject> AnimParent;
    };

    static constexpr std::int32_t DECO_COMMON_DIALOG_HEADER = 10010;
    static constexpr std::int32_t GAME_END = 10014;

    // Set in the template: the catalog addresses of the screens the home switches to.
    std::string _albumSubscene = "Subscene/AlbumSubscene";
    std::string _souvenirListDialog = "Subscene/SouvenirListSubscene";
    std::string _homeDecoSubScene = "Subscene/HomeDecoSubScene";
    std::string _otherSubScene = "Subscene/OtherSubscene";
    // Set in the template: the journey countdown on the home object.
    host::Ref<TravelTimeManager> _travelTimeManager;
    // The journey controller, made with the home and bound to the go button on entry.
    std::shared_ptr<TravelController> _travelController;

    HomeSubscene();
    ~HomeSubscene() override;

    // Starts the entry sequence (see EntryAsync).
    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override;
    // The back key: the quit offer.
    void SubSceneClose() override;

    // The quit offer: OK quits, the second button closes it.
    static void GameEndDialog();
    static void GameEnd();

    void GotoAlbumSubscene(bool isMenuActive);
    void GotoSouvenirSubscene();
    void GotoOtherSubScene();
    // Gives the room's decoration presets back, then loads the room editor under the home's
    // background parent; completes once its load has started.
    host::Task<void> GotoHomeDecoSubscene(bool isMenuActive);

    // The entry sequence started by Initialized; none before it.
    const host::Task<void>* EntryStep() const { return entryStep_.get(); }

private:
    // The journey's steps of the entry; a first-run tutorial not yet cleared ends the entry
    // after them.
    host::Task<void> EntryAsync(host::Ref<GotoTravelButtonView> gotoTravelButton, host::Ref<host::GameObject> animParent);

    std::unique_ptr<host::Task<void>> entryStep_;
};

}  // namespace Wamelo
