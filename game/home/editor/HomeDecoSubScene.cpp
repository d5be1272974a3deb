/*
 * Runs the room sub-scene from loading to leaving, for both the home background and the editor.
 * Start places the interface and launches LoadEndWait, which restores the decoration and lifts the
 * loading screen, while Update polls the preset manager until it reports completion and the state
 * turns from Init to View. From then on the editor updates the furniture and takes requests left
 * in DecoDataRepository once per frame. The header's buttons open dialogs, save, reset or leave.
 * Before another sub-scene is loaded, the preset manager is destroyed and waited for, and the code
 * that follows uses copies taken beforehand.
 */
#include "game/home/editor/HomeDecoSubScene.h"

#include <exception>

#include "game/app/scenes/BaseScene.h"
#include "game/app/services/NotesParticleManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/FurnitureManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeScroll.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/room/HomeSubscene.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Moves an object under a new parent and fills it. If either is missing nothing happens, so the
// object stays where it was.
void Stretch(const host::Ref<host::GameObject>& object, const host::Ref<host::GameObject>& parent) {
    if (!object || !parent) return;
    auto rect = host::RectTransform::Of(object);
    rect->SetParent(parent, false);
    rect->Stretch();
}

// The header and footer flags are switched together, so the two bars cannot get out of step
// through this file.
void SetMainBars(bool shown) {
    BaseSceneHeader::HeaderFlag().SetValue(shown);
    BaseSceneHeader::FooterFlag().SetValue(shown);
}

// Callers start this task with Forget, so nobody would see an exception from it; it is caught and
// logged here instead. The callbacks are taken by value, which keeps them alive inside the
// coroutine after the caller has returned.
host::Task<void> OpenDialog(std::int32_t text, ButtonSize buttons, DialogParent::Action onClose,
                            DialogParent::Action onOk) {
    try {
        CommonDialogData data(DialogSize::Small, HomeDecoSubScene::DECO_COMMON_DIALOG_HEADER, text, std::nullopt,
                              {buttons, buttons});
        auto open = DialogManager::CreateCommonDialog(std::move(data), std::move(onClose), std::move(onOk));
        co_await open;
    } catch (const std::exception& e) {
        host::Log::Error(std::string("The decoration dialog could not open: ") + e.what());
    }
}

}  // namespace

void HomeDecoSubScene::Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) {
    SubsceneParent::Initialized(arg, std::move(baseScene));
    const auto deco = std::dynamic_pointer_cast<HomeDecoSubsceneArg>(arg);
    // The cast gives null for a missing argument as well as for one of another type. In both cases
    // the base class is already initialized and _isMenuActived keeps its earlier value.
    if (!deco) {
        host::Log::Error("The decoration sub-scene was given no decoration argument");
        return;
    }
    _isMenuActived = deco->IsMenuActived;
}

void HomeDecoSubScene::Start() {
    if (mainObject) mainObject->SetActive(true);
    if (!m_isHomeBG) {
        const auto& safeArea = DecoDataRepository::Instance().SafeAreaParent();
        // The header leaves this object's hierarchy for the safe area. It therefore no longer
        // disappears with the scene, which is why OnDisable and OnDestroy destroy it explicitly.
        Stretch(m_header, safeArea);
        Stretch(m_furnitureChangeButtons, m_furnitureChangeButtonsRoot);
        if (m_furnitureMngr) m_furnitureMngr->Initialized();
        SetMainBars(false);
    }
    // The layers are handed over through a static call, so they are shared state and the room that
    // started last supplies them. This comes before LoadEndWait starts the restore.
    MiniInteriorManager::SetRoot(m_miniInteriorRoot0, m_miniInteriorRoot1, m_wallMiniInteriorRoot,
                                 m_activeMiniInteriorRoot, m_furnitureOnInteriorRoot);
    // Initialized returns a callable that Update runs once per frame; without a scroll component
    // it stays empty and is skipped.
    if (m_homeScroll) m_scrollExec = m_homeScroll->Initialized();
    m_state = DecoState::Init;
    host::Forget(LoadEndWait());
}

host::Task<void> HomeDecoSubScene::LoadEndWait() {
    // The component can be destroyed during either wait, so `self` is tested after each one before
    // members are used again. The token is fetched up front for the same reason.
    const host::Ref<HomeDecoSubScene> self(this);
    const auto token = DestroyToken();
    if (m_decoPresetMngr) {
        auto restore = m_decoPresetMngr->DecoModeInitialized();
        co_await restore;
    }
    if (!self) co_return;
    co_await host::NextFrameAsync(token);
    if (!self) co_return;
    if (auto loading = LoadingScreen::Instance()) {
        loading->SwitchScreen(false, true);
        // Only the home background brings the main bars back; the editor hid them in Start and
        // keeps its own header.
        if (self->m_isHomeBG) SetMainBars(true);
        loading->FadeIntensity = LoadingScreen::FADEINTENSITY;
    }
}

void HomeDecoSubScene::Update() {
    // Scrolling runs first and in every state, even while the decoration is still loading.
    if (m_scrollExec) m_scrollExec();
    if (m_state == DecoState::Init) {
        if (!m_decoPresetMngr) return;
        // Polled once per frame until the manager sets its flag. The accessories are sorted only
        // then, and the return below leaves the first furniture update to the next frame.
        m_decoPresetMngr->InitializedComplete();
        if (m_decoPresetMngr->m_isInitComplate) {
            m_state = DecoState::View;
            MiniInteriorManager::OptimumSiblingIndexSort();
        }
        return;
    }
    // The home background stops here after loading, since it is for display only. `leaving_` keeps
    // new requests from starting while the scene is being torn down.
    if (m_isHomeBG || m_state != DecoState::View || leaving_) return;
    if (m_furnitureMngr) m_furnitureMngr->FurnitureUpdate();
    TakeRequests();
}

// `category` works as a mailbox: 2 asks for a furniture change, 1 for a new accessory. It is set
// back to 0 so that a request is taken once, and at most one is handled per frame.
void HomeDecoSubScene::TakeRequests() {
    auto& board = DecoDataRepository::Instance();
    if (board.category == 2) {
        board.homeDecoMode = HomeDecoMode::View;
        board.category = 0;
        board.furnitureChangeFlg = true;
    } else if (board.category == 1) {
        // The accessory still being moved is removed before the next one is created, so two are
        // not active together.
        if (auto grid = GridManager::instance) grid->ActiveMiniInteriorDelete();
        host::Forget(MiniInteriorManager::CreateMiniInteriorSprite(board.interiorId, DestroyToken()));
        board.isNewMiniInterior = true;
        board.category = 0;
        board.homeDecoMode = HomeDecoMode::Moving;
    }
}

void HomeDecoSubScene::SubSceneClose() {
    if (m_isHomeBG)
        GameEndDialog();
    else
        BackBtnEnter();
}

void HomeDecoSubScene::BackBtnEnter() {
    // A single accessory in a bad position blocks leaving: the NG sound plays, and neither the
    // mode nor the data changes.
    for (const auto& accessory : MiniInteriorManager::miniInteriorList) {
        if (accessory && !accessory->IsGoodPosition()) {
            SoundManager::PlaySe(SoundManager::WameloSE::NG);
            return;
        }
    }
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    // Without changes there is nothing to ask, so the scene is left at once. Otherwise the dialog
    // decides: OK saves and leaves, Close leaves without calling the save methods.
    if (!m_decoPresetMngr || !m_decoPresetMngr->DataDiffer()) {
        LeaveScreen();
        return;
    }
    const host::Ref<HomeDecoSubScene> self(this);
    host::Forget(OpenDialog(
        DECO_END_MESSAGE, ButtonSize::Small,
        [self] {
            if (self) self->CloseButton();
        },
        [self] {
            if (self) self->OkButton();
        }));
}

void HomeDecoSubScene::OkButton() {
    DialogManager::Close(nullptr);
    if (m_decoPresetMngr) {
        // Saving comes before LeaveScreen, because leaving destroys the preset manager that does
        // the saving.
        m_decoPresetMngr->SaveFurnitureDataAll();
        m_decoPresetMngr->SaveMiniInteriorDataAll();
    }
    LeaveScreen();
}

void HomeDecoSubScene::CloseButton() { LeaveScreen(); }

void HomeDecoSubScene::DecoHomeSetting() { LeaveScreen(); }

void HomeDecoSubScene::LeaveScreen() {
    // A second tap on Back or Home while the scene is closing must not start a second GoBackHome,
    // which would load the home sub-scene twice.
    if (leaving_) return;
    leaving_ = true;
    host::Forget(GoBackHome());
}

void HomeDecoSubScene::SaveButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const host::Ref<HomeDecoSubScene> self(this);
    host::Forget(OpenDialog(
        DECO_SAVE_MESSAGE, ButtonSize::Small,
        [self] {
            if (self) self->SaveCloseButton();
        },
        [self] {
            if (self) self->SaveOkButton();
        }));
}

void HomeDecoSubScene::SaveOkButton() {
    DialogManager::Close(nullptr);
    if (m_decoPresetMngr) {
        m_decoPresetMngr->SaveFurnitureDataAll();
        m_decoPresetMngr->SaveMiniInteriorDataAll();
    }
    // The editor stays open after a save, so the main bars are set to hidden again;
    // SaveCloseButton does the same.
    HideMainBars();
}

void HomeDecoSubScene::SaveCloseButton() {
    DialogManager::Close(nullptr);
    HideMainBars();
}

void HomeDecoSubScene::HideMainBars() { SetMainBars(false); }

void HomeDecoSubScene::InitializedButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const host::Ref<HomeDecoSubScene> self(this);
    // No close action is passed: declining the reset leaves the editor as it is.
    host::Forget(OpenDialog(DECO_RESET, ButtonSize::Medium, nullptr, [self] {
        if (self) host::Forget(self->InitializedData());
    }));
}

host::Task<void> HomeDecoSubScene::DestroyPresetsAndWait() {
    // The local Ref outlives this object's own fields and reads as null once the manager is
    // destroyed, which is what the wait below tests.
    const host::Ref<DecoPresetManager> presets = m_decoPresetMngr;
    if (!presets) co_return;
    // The manager stores the record as it goes.
    host::Destroy(presets->GameObjectRef() == GameObjectRef() ? host::Ref<host::Object>(presets)
                                                               : host::Ref<host::Object>(presets->GameObjectRef()));
    auto gone = host::WaitUntilAsync([presets] { return !presets; });
    co_await gone;
}

host::Task<void> HomeDecoSubScene::InitializedData() {
    const host::Ref<HomeDecoSubScene> self(this);
    // The base scene and the address are copied before the wait, because this object may be gone
    // by the time the load is called. The reset also has to come first, while the manager still
    // exists.
    const host::Ref<BaseScene> base = _baseScene;
    const std::string address = m_homeDecoSubScene;
    if (m_decoPresetMngr) m_decoPresetMngr->ResetData(0);
    leaving_ = true;
    auto wait = DestroyPresetsAndWait();
    co_await wait;
    if (base) base->LoadSubScene(address, std::make_shared<HomeDecoSubsceneArg>(false), base->GetHomeBgCanvas());
    DialogManager::Close(nullptr);
}

host::Task<void> HomeDecoSubScene::GoBackHome() {
    const host::Ref<HomeDecoSubScene> self(this);
    if (auto loading = LoadingScreen::Instance()) {
        loading->SwitchScreen(true, true);
        loading->FadeIntensity = LoadingScreen::FADEINTENSITY;
    }
    // Not awaited: the teardown and loading of the home scene run alongside the half-second delay
    // below. After that delay only a free function is called, so it does not matter whether this
    // object still exists.
    host::Forget(SelectBackButton());
    DialogManager::Close(nullptr);
    co_await host::Delay(500);
    SetMainBars(true);
}

host::Task<void> HomeDecoSubScene::SelectBackButton() {
    const host::Ref<BaseScene> base = _baseScene;
    const std::string address = m_homeSubScene;
    // The menu flag received in Initialized is copied here and handed back to the home scene.
    const bool menu = _isMenuActived;
    auto wait = DestroyPresetsAndWait();
    co_await wait;
    if (!base) co_return;
    base->LoadSubScene(address, std::make_shared<HomeSubscene::HomeSubsceneArg>(false, menu, nullptr, nullptr),
                       base->GetHomeBgCanvas());
}

// Follows the same path as InitializedData, but without resetting the data, and loads the editor's
// address with no argument.
host::Task<void> HomeDecoSubScene::ReLoad() {
    const host::Ref<BaseScene> base = _baseScene;
    const std::string address = m_homeDecoSubScene;
    auto wait = DestroyPresetsAndWait();
    co_await wait;
    if (base) base->LoadSubScene(address, nullptr, base->GetHomeBgCanvas());
}

void HomeDecoSubScene::GameEndDialog() {
    host::Forget(OpenDialog(GAME_END, ButtonSize::Medium, nullptr, [] { host::Engine::Instance().Quit(); }));
}

void HomeDecoSubScene::GameEnd() { host::Engine::Instance().Quit(); }

// Searches the message table row by row for the id. A missing table, an unknown id and a row
// without text all give an empty string, so callers cannot tell these cases apart.
std::string HomeDecoSubScene::GetMessageMaster(std::int32_t id) {
    const auto& master = WameloMasterData::MasterData();
    if (!master || !master->Message()) return {};
    for (const auto& row : *master->Message())
        if (row && row->Id() == id) return row->VarMessage() ? std::string(*row->VarMessage()) : std::string();
    return {};
}

void HomeDecoSubScene::OnDisable() {
    // Disabling is final for the editor's interface: the header is destroyed, not hidden, and
    // enabling the scene again does not rebuild it.
    if (m_header) host::Destroy(m_header);
    NotesParticleManager::DeleteParticle();
}

void HomeDecoSubScene::OnDestroy() {
    // Repeats the cleanup of OnDisable; the test covers a header that is already gone.
    if (m_header) host::Destroy(m_header);
    NotesParticleManager::DeleteParticle();
}

// After a copy the fields still point at the source's objects, so each is replaced by its
// counterpart in the copy. A new field that refers to an object inside the room has to be added
// here too, or the copy would act on the source.
void HomeDecoSubScene::OnCopied(const host::CopyMap& map) {
    mainObject = map.Map(mainObject);
    m_miniInteriorRoot0 = map.Map(m_miniInteriorRoot0);
    m_miniInteriorRoot1 = map.Map(m_miniInteriorRoot1);
    m_wallMiniInteriorRoot = map.Map(m_wallMiniInteriorRoot);
    m_activeMiniInteriorRoot = map.Map(m_activeMiniInteriorRoot);
    m_furnitureOnInteriorRoot = map.Map(m_furnitureOnInteriorRoot);
    m_decoPresetMngr = map.Map(m_decoPresetMngr);
    m_furnitureMngr = map.Map(m_furnitureMngr);
    m_homeScroll = map.Map(m_homeScroll);
    m_header = map.Map(m_header);
    m_furnitureChangeButtons = map.Map(m_furnitureChangeButtons);
    m_furnitureChangeButtonsRoot = map.Map(m_furnitureChangeButtonsRoot);
}

}  // namespace Wamelo
