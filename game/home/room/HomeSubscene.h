// The home: the base scene's main sub-scene. It offers to quit on the back key and switches
// to the album, the souvenir list, the other menu and the room editor. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "game/app/scenes/SubsceneParent.h"
#include "game/home/room/HomePopup.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class GotoTravelButtonView;
class TravelController;
class TravelTimeManager;
class TutorialManager;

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
    // The share text of the home's screen share; {0} is the player's invitation code.
    static constexpr std::int32_t HOME_SNS_MESSAGE_ID = 10260;
    // The share type of the home's screen share.
    static constexpr std::int32_t HOME_SNS_TYPE = 1;

    // What the day's pop-ups have shown, kept on the device.
    using LogDataHomePopup = Wamelo::LogDataHomePopup;

    // Set in the template: the catalog addresses of the screens the home switches to.
    std::string _albumSubscene = "Subscene/AlbumSubscene";
    std::string _souvenirListDialog = "Subscene/SouvenirListSubscene";
    std::string _homeDecoSubScene = "Subscene/HomeDecoSubScene";
    std::string _otherSubScene = "Subscene/OtherSubscene";
    // Set in the template: the journey countdown on the home object.
    host::Ref<TravelTimeManager> _travelTimeManager;
    // The journey controller, made with the home and bound to the go button on entry.
    std::shared_ptr<TravelController> _travelController;
    // The first-run tutorial, made with the home and started on entry while it is not cleared.
    std::shared_ptr<TutorialManager> _tutorialManager;

    HomeSubscene();
    ~HomeSubscene() override;

    // Registers this home's screen share as the main header's share action, and the day's
    // pop-ups as what follows the login bonus's reward.
    void OnWake() override;
    // Takes the pop-ups back from the login bonus, unless a later home registered its own.
    void OnDestroy() override;
    // Starts the entry sequence (see EntryAsync).
    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override;
    // The back key: the quit offer.
    void SubSceneClose() override;

    // The quit offer: OK quits, the second button closes it.
    static void GameEndDialog();
    static void GameEnd();

    // The day's login bonus dialog; it goes on to the pop-ups itself. Started and not waited for.
    void CreateLoginBonusDialog();
    // The news page `newsid` of the game's web host, once per device for each id (a later id
    // is shown again); started and not waited for.
    void ForceInfomation(std::int32_t newsid);
    // The day's pop-ups (see HomePopup::Generate); nobody waits for them.
    static host::Task<void> GenerationHomePopup(bool isLogin);
    // Bound to the home's TV button: the TV menu dialog.
    void OnClickTVButton();
    // The main header's share: the screen shared with the invitation text, and the server's
    // reward for it shown when it gives one. The header and footer come back however it ends.
    void PhotoSNSUpload();

    void GotoAlbumSubscene(bool isMenuActive);
    void GotoSouvenirSubscene();
    void GotoOtherSubScene();
    // Gives the room's decoration presets back, then loads the room editor under the home's
    // background parent; completes once its load has started.
    host::Task<void> GotoHomeDecoSubscene(bool isMenuActive);

    // The entry sequence started by Initialized; none before it.
    const host::Task<void>* EntryStep() const { return entryStep_.get(); }

private:
    // The journey's steps of the entry, then the first-run tutorial while it is not cleared
    // (today's login bonus after its end), else the login bonus or the pop-ups, and the news.
    host::Task<void> EntryAsync(host::Ref<GotoTravelButtonView> gotoTravelButton, host::Ref<host::GameObject> animParent);

    static host::Task<void> ForceInformationAsync(std::int32_t newsid);
    host::Task<void> PhotoSNSUploadAsync();

    std::unique_ptr<host::Task<void>> entryStep_;
    // The home whose pop-ups the login bonus runs.
    static inline const HomeSubscene* popupHookOwner_ = nullptr;
};

}  // namespace Wamelo
