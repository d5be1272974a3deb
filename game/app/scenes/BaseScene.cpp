/*
 * Takes the base scene from start-up to its first home screen in steps polled once a frame.
 * Initialized keeps the argument and arms a delayed flag; Update then waits for the store service
 * and calls Resume, whose answers, or a time limit, lead to LoadHomeOnce or back to the title.
 * Sub-scenes come in through LoadSubScene, which numbers its loads so that a late arrival cannot
 * replace a newer one. Callbacks hold a Ref and check it, since they may run after the scene is
 * gone.
 */
#include "game/app/scenes/BaseScene.h"

#include "framework/core/Logger.h"
#include "framework/core/Scheduler.h"
#include "game/app/scenes/TitleScene.h"
#include "game/app/services/StoreReviewManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/BonusMoveAnimData.h"
#include "game/home/room/HomeSubscene.h"
#include "game/shop/BillingManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

constexpr std::int32_t kResumeErrorTitle = 10190;
constexpr std::int32_t kResumeErrorText = 10203;
constexpr std::int32_t kResumeCompletedTitle = 10126;
constexpr std::int32_t kResumeCompletedText = 10125;

void SwitchLoading(bool active) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(active, true);
}

}  // namespace

void BaseScene::OnWake() { current_ = host::Ref<BaseScene>(this); }

void BaseScene::OnDestroy() {
    // A newer base scene may already have put itself here as it woke; its entry must stay.
    if (current_.Get() == this) current_.Reset();
}

void BaseScene::Initialized(const std::shared_ptr<SceneArg>& arg) {
    baseSceneArg = std::dynamic_pointer_cast<BasesceneArg>(arg);
    DialogManager::SetRoot(_placeHolder);
    DecoDataRepository::Instance().SetSafeAreaParent(_placeHolder ? _placeHolder->GameObjectRef()
                                                                  : host::Ref<host::GameObject>());
    BonusMoveAnimData::SetHeaderParent(_header);
    BonusMoveAnimData::SetMileTarget(_mileTarget);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    BillingManager::Initalize();
    const host::Ref<BaseScene> self(this);
    // Start sets isInitialized to false, so the flag has to come after it; set at once, it could
    // be wiped and Update would stay in state 0.
    Pallex::Scheduler::DelayFrame(InitializeDelayFrames, [self] {
        if (BaseScene* scene = self.Get()) scene->isInitialized = true;
    });
}

void BaseScene::Start() {
    isInitialized = false;
    isResumeCheck = 0;
}

void BaseScene::Update() {
    // One step a frame: 0 waits for isInitialized, 1 for the store service, and 2 keeps Resume
    // from being called again.
    if (isResumeCheck == 0 && isInitialized) {
        isResumeCheck = 1;
    } else if (isResumeCheck == 1 && BillingManager::IsServiceInitialized()) {
        isResumeCheck = 2;
        Resume();
    }
    // Nobody answered the resumption: the player is not kept waiting for ever.
    if (resumeStartedAt >= 0.0 &&
        host::Clock::RealtimeSinceStartup() - resumeStartedAt >= ResumeAnswerLimitSeconds) {
        // A negative start time means that nothing is awaited, so this runs once. Started at
        // 100.0, it fires on the first frame at or after 160.0.
        resumeStartedAt = -1.0;
        Pallex::Logger::Get<BaseScene>().Warn(
            "Purchase resume gave no answer in 60 seconds; the home is shown without it");
        LoadHomeOnce();
    }
}

void BaseScene::LateUpdate() {
    auto review = StoreReviewManager::Instance();
    // Polled every frame, so a review that falls due under an open dialog is asked for in the
    // first frame without one.
    if (review && review->ReviewActive && DialogManager::GetDialogCount() == 0) review->RequestStoreReview();
}

void BaseScene::Resume() {
    // Set before the call, so that an answer given during the call can still disarm the limit with
    // -1.
    resumeStartedAt = host::Clock::RealtimeSinceStartup();
    const host::Ref<BaseScene> self(this);
    BillingManager::Resume(
        [self](bool hasPurchases) {
            if (BaseScene* scene = self.Get()) scene->OnCheckResumeFinish(hasPurchases);
        },
        [self] {
            if (BaseScene* scene = self.Get()) scene->OnResumeError();
        },
        [self] {
            if (BaseScene* scene = self.Get()) scene->OnResumeCompleted();
        });
}

// With purchases found the time limit stays armed, still counted from Resume, until the completed
// or error answer disarms it.
void BaseScene::OnCheckResumeFinish(bool hasPurchases) {
    // With purchases found the glue completes them first and reports back.
    if (hasPurchases) return;
    resumeStartedAt = -1.0;
    LoadHomeOnce();
}

// The home is not requested here: the only way on is the dialog's OK, which loads the title scene.
void BaseScene::OnResumeError() {
    resumeStartedAt = -1.0;
    SwitchLoading(false);
    host::Forget(DialogManager::CreateCommonDialogOk(kResumeErrorTitle, kResumeErrorText,
                                                     [] { SceneLoder::Load<TitleScene>(); }));
}

void BaseScene::OnResumeCompleted() {
    resumeStartedAt = -1.0;
    const host::Ref<BaseScene> self(this);
    host::Forget(DialogManager::CreateCommonDialogTopOk(kResumeCompletedTitle, kResumeCompletedText, [self] {
        DialogManager::CloseAll();
        if (BaseScene* scene = self.Get()) scene->LoadHomeOnce();
    }));
}

void BaseScene::LoadHomeOnce() {
    // The argument goes with the first request, so the home is asked for once.
    auto arg = std::move(baseSceneArg);
    // With the member null, a second call, such as an answer after the time limit, ends at the
    // null check in LoadHomeSubscene.
    baseSceneArg.reset();
    LoadHomeSubscene(arg);
}

void BaseScene::LoadHomeSubscene(const std::shared_ptr<BasesceneArg>& arg) {
    if (!arg || !arg->IsShowHomeSubscene) return;
    LoadSubScene(_homeSubscene,
                 std::make_shared<HomeSubscene::HomeSubsceneArg>(arg->IsShowedTV, arg->IsShowedMenu,
                                                                 _gotoTravelButton, _animParent),
                 _homeBGparent);
    arg->IsShowedTV = false;
    arg->IsShowedMenu = false;
}

void BaseScene::LoadSubScene(const std::string& address,
                             std::shared_ptr<SubsceneParent::SubSceneArg> argument,
                             host::Ref<host::GameObject> parent) {
    SwitchLoading(true);
    // An instance that the asset system does not take back is destroyed directly, so the old
    // sub-scene goes either way.
    if (subSceneObject_ && !host::Addressables::ReleaseInstance(subSceneObject_))
        host::Destroy(subSceneObject_);
    subSceneObject_.Reset();
    _currentSubScene.Reset();
    if (!parent && _placeHolder) parent = _placeHolder->GameObjectRef();
    // If load 1 is still pending when load 2 starts, the counter stands at 2; load 1 then arrives,
    // finds 2 instead of its own 1, and its instance is released.
    const std::uint64_t load = ++subSceneLoads_;
    const host::Ref<BaseScene> self(this);
    host::AssetOperation<host::Ref<host::GameObject>> op;
    try {
        op = host::Addressables::InstantiateAsync(address, parent);
    } catch (const std::exception&) {
        host::Log::Error("AssetLoadingFailure");
        return;
    }
    op.OnCompleted([self, load, argument](const auto& done) {
        BaseScene* scene = self.Get();
        const bool succeeded =
            done.status() == host::AssetOperation<host::Ref<host::GameObject>>::Status::Succeeded;
        if (!succeeded) {
            if (scene == nullptr || scene->subSceneLoads_ == load) host::Log::Error("AssetLoadingFailure");
            return;
        }
        host::Ref<host::GameObject> instance = done.Result();
        if (scene == nullptr || scene->subSceneLoads_ != load) {
            // A later load (or the end of the scene) overtook this one.
            host::Addressables::ReleaseInstance(instance);
            return;
        }
        // Stored before the component check, so that an instance without a SubsceneParent is still
        // removed by the next load.
        scene->subSceneObject_ = instance;
        scene->_currentSubScene =
            instance ? instance->GetComponent<SubsceneParent>() : host::Ref<SubsceneParent>();
        if (!scene->_currentSubScene) {
            host::Log::Error("LoadSubScene: Cannot find SubsceneParent component");
            return;
        }
        scene->_currentSubScene->Initialized(argument, self);
    });
}

void BaseScene::ResetForTests() {
    _isOnClick = false;
    current_.Reset();
}

}  // namespace Wamelo
