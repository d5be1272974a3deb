/*
 * Runs the home from wake to destruction. Waking sets two static hooks, the main header's share
 * action and the login bonus's follow-up. Initialized then starts an entry coroutine that finishes
 * the journey steps before it chooses between the tutorial, the login bonus and the pop-ups.
 * Dialogs are started and not waited for, so they can outlive the step that opened them. The
 * screen switches go through the base scene, which loads the next sub-scene by its address.
 */
#include "game/home/room/HomeSubscene.h"

#include "framework/core/CompositeFormat.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/TVDialog.h"
#include "game/items/LoginBonusDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/home/room/HomeJourneyEntry.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/engine/Engine.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

// Defined here because make_shared needs the complete types, which the header only
// forward-declares.
HomeSubscene::HomeSubscene()
    : _travelController(std::make_shared<TravelController>()), _tutorialManager(std::make_shared<TutorialManager>()) {}

HomeSubscene::~HomeSubscene() = default;

void HomeSubscene::OnWake() {
    SubsceneParent::OnWake();
    const host::Ref<HomeSubscene> self(this);
    // OnDestroy leaves this action in place. The Ref test turns a share tap after this home is
    // gone into nothing.
    MainHeader::_photoAction = [self] {
        if (self) self->PhotoSNSUpload();
    };
    // Passing true makes the pop-ups close the bonus's reward dialog first. The hook calls a
    // static method, so it needs no living home.
    LoginBonusDialog::GenerationHomePopup = [] { host::Forget(GenerationHomePopup(true)); };
    popupHookOwner_ = this;
}

void HomeSubscene::OnDestroy() {
    // The owner is only compared, never dereferenced. If home A wakes, then home B, and A is
    // destroyed afterwards, the owner is B and its hook stays.
    if (popupHookOwner_ == this) {
        LoginBonusDialog::GenerationHomePopup = nullptr;
        popupHookOwner_ = nullptr;
    }
    SubsceneParent::OnDestroy();
}

void HomeSubscene::Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) {
    // The parameter is moved away here, so the code below reads the member _baseScene instead.
    SubsceneParent::Initialized(arg, std::move(baseScene));
    // The go button and the animation parent are the base scene's, whatever the argument says.
    host::Ref<GotoTravelButtonView> gotoTravelButton;
    host::Ref<host::GameObject> animParent;
    if (_baseScene) {
        gotoTravelButton = _baseScene->GotoTravelButton();
        animParent = _baseScene->AnimParent();
    }
    // Kept in a member rather than forgotten, so that EntryStep can hand the running sequence out.
    entryStep_ = std::make_unique<host::Task<void>>(EntryAsync(std::move(gotoTravelButton), std::move(animParent)));
}

host::Task<void> HomeSubscene::EntryAsync(host::Ref<GotoTravelButtonView> gotoTravelButton,
                                          host::Ref<host::GameObject> animParent) {
    const host::Ref<HomeSubscene> self(this);
    // The button and parent are passed on without being moved, because the tutorial branch below
    // still needs them.
    auto journey = HomeJourneyEntry::Run(_travelTimeManager, _travelController, gotoTravelButton, animParent);
    co_await journey;
    // The home may be destroyed during the journey steps; no member may be touched after that.
    if (!self) co_return;
    // The first-run tutorial takes the home over from here until it is cleared; today's login
    // bonus waits for its end.
    if (!TutorialManager::IsEndTutorial()) {
        // The flag is read now, not when the tutorial ends. The listener is added before Init, so
        // an end reported during Init would still reach it.
        if (APIServer::EnableLoginBonus)
            _tutorialManager->OnEndTutorial.AddListener([self] {
                if (self) self->CreateLoginBonusDialog();
            });
        host::Ref<host::GameObject> placeHolder;
        if (_baseScene && _baseScene->PlaceHolder()) placeHolder = _baseScene->PlaceHolder()->GameObjectRef();
        _tutorialManager->Init(std::move(animParent), std::move(placeHolder), std::move(gotoTravelButton));
        // Leaving here also skips the pop-ups and the forced news for this entry.
        co_return;
    }
    // The login bonus (which goes on to the pop-ups), or else the day's pop-ups unless a dialog
    // is already open; the forced news runs beside them.
    if (APIServer::EnableLoginBonus)
        self->CreateLoginBonusDialog();
    else if (DialogManager::GetDialogCount() == 0)
        host::Forget(GenerationHomePopup(false));
    // Zero or a negative id means there is no news to force.
    if (APIServer::ForceNews > 0) self->ForceInfomation(APIServer::ForceNews);
}

void HomeSubscene::CreateLoginBonusDialog() { host::Forget(DialogManager::Create<LoginBonusDialog>()); }

void HomeSubscene::ForceInfomation(std::int32_t newsid) { host::Forget(ForceInformationAsync(newsid)); }

host::Task<void> HomeSubscene::ForceInformationAsync(std::int32_t newsid) {
    using SaveId = SaveDataManager::SaveId;
    // The store holds the last id shown. With 7 stored, 7 and 5 are skipped and 8 opens; a device
    // with nothing stored counts as 0.
    if (SaveDataManager::Load<std::int32_t>(SaveId::INT_FORCE_NEWS, 0) >= newsid) co_return;
    auto creating = DialogManager::Create<InfoDialog>();
    const host::Ref<InfoDialog> info = co_await creating;
    // Without a dialog the id is not saved, so a later entry tries again.
    if (!info) co_return;
    info->Initialize("information/detail/" + std::to_string(newsid));
    SaveDataManager::Save(SaveId::INT_FORCE_NEWS, newsid);
}

host::Task<void> HomeSubscene::GenerationHomePopup(bool isLogin) { return HomePopup::Generate(isLogin); }

void HomeSubscene::OnClickTVButton() { host::Forget(DialogManager::Create<TVDialog>()); }

void HomeSubscene::PhotoSNSUpload() { host::Forget(PhotoSNSUploadAsync()); }

host::Task<void> HomeSubscene::PhotoSNSUploadAsync() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // Set before the share routine starts, so that the bars are already hidden when it runs.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    BaseSceneHeader::SnsPhotoFlag().SetValue(true);
    // The header and footer come back however the claim ends.
    struct Restore {
        Restore() = default;
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
        // Runs at each co_return and when an exception leaves the coroutine. On a granted reward
        // the bars therefore return only after the dialog has been made. Copying is deleted so
        // that the flags are put back by one object.
        ~Restore() {
            BaseSceneHeader::SnsPhotoFlag().SetValue(false);
            BaseSceneHeader::HeaderFlag().SetValue(true);
            BaseSceneHeader::FooterFlag().SetValue(true);
        }
    } restore;
    const std::string inviteCode = APIServer::InvaiteCode.value_or("");
    const Pallex::TextArg code(inviteCode);
    // The span holds a single argument, so {0} is the only placeholder the message may use.
    const std::string text =
        Pallex::CompositeFormat(WameloMasterData::GetMessage(HOME_SNS_MESSAGE_ID), std::span(&code, 1));
    // Not waited for: the claim below runs beside the share.
    StartRoutine(SnsPostUtil::HomeSnsShare(text));
    auto claim = APIServer::HomeSnsReward(HOME_SNS_TYPE);
    const std::int32_t result = co_await claim;
    // Only 1 counts as a granted reward. Any other result ends quietly, and Restore brings the
    // bars back.
    if (result != 1) co_return;
    // The user data update and the local share state come before the dialog, not after the player
    // closes it.
    APIItemManager::UpdateUserData();
    APIServer::UpdateLocalEnableSnsHome(true);
    auto opening = DialogManager::Create<PhotoUploadRewardDialog>();
    const host::Ref<PhotoUploadRewardDialog> dialog = co_await opening;
    if (dialog) dialog->SetRewardData(static_cast<std::int32_t>(APIHelper::ItemCategory::Mile), 0);
}

void HomeSubscene::SubSceneClose() { GameEndDialog(); }

// The quit callback captures nothing, so the dialog does not depend on this home staying alive.
void HomeSubscene::GameEndDialog() {
    host::Forget(DialogManager::CreateCommonDialog(
        CommonDialogData(DialogSize::Small, DECO_COMMON_DIALOG_HEADER, GAME_END, std::nullopt,
                         {ButtonSize::Medium, ButtonSize::Medium}),
        nullptr, [] { GameEnd(); }, nullptr, false));
}

void HomeSubscene::GameEnd() { host::Engine::Instance().Quit(); }

void HomeSubscene::GotoAlbumSubscene(bool isMenuActive) {
    if (_baseScene)
        _baseScene->LoadSubScene(_albumSubscene, std::make_shared<AlbumSubscene::AlbumSubsceneArg>(isMenuActive));
}

void HomeSubscene::GotoSouvenirSubscene() {
    if (_baseScene) _baseScene->LoadSubScene(_souvenirListDialog, nullptr);
}

void HomeSubscene::GotoOtherSubScene() {
    if (_baseScene) _baseScene->LoadSubScene(_otherSubScene, nullptr);
}

// Looks the base scene up itself and copies the address before the first wait, so the load at the
// end reads no member of this home.
host::Task<void> HomeSubscene::GotoHomeDecoSubscene(bool isMenuActive) {
    const host::Ref<BaseScene> base = host::GameObject::FindObjectOfType<BaseScene>();
    if (!base) co_return;
    const host::Ref<HomeSubscene> self(this);
    const std::string address = _homeDecoSubScene;
    if (auto presets = host::GameObject::FindObjectOfType<DecoPresetManager>(true)) {
        host::Destroy(presets);
        // Named before the wait: a temporary in the awaited expression may be destroyed twice.
        auto gone = host::WaitUntilAsync([presets] { return !presets; });
        // Destruction need not be finished when Destroy returns. The Ref turns empty once the
        // presets are gone, and only then may the editor load.
        co_await gone;
    }
    // This pause is taken whether or not there were presets to destroy.
    co_await host::Delay(100);
    base->LoadSubScene(address, std::make_shared<HomeDecoSubScene::HomeDecoSubsceneArg>(isMenuActive),
                       base->GetHomeBgCanvas());
}

}  // namespace Wamelo
