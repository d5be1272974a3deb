/*
 * Brings the whole program up inside the current process and takes it down again. StartInProcess
 * sets the clock and the storage, registers scenes and templates, then runs the engine until the
 * first scene has loaded, and turns a failure into text. The scripted player receives OpenDialogs
 * as a callback, so it sees the dialogs as they are when it asks. Stopping and resetting are
 * separate steps: StopInProcess ends the engine and closes the preferences, while ResetForTests
 * clears static state class by class.
 */
#include "game/program/Program.h"

#include <exception>

#include "framework/core/ApplicationCache.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/SceneBuildSettings.h"
#include "framework/platform/idservice/DrovikId.h"
#include "framework/platform/web/Config.h"
#include "game/api/client/ApiHooks.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/scenes/AppScenes.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/InitScene.h"
#include "game/app/scenes/SplashImageScene.h"
#include "game/app/scenes/TitleScene.h"
#include "game/app/services/DownloadBar.h"
#include "game/app/services/NotificationManager.h"
#include "game/foundation/assets/IDTransformer.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/FontManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/home/HomeTemplates.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/items/ItemTemplates.h"
#include "game/items/RewardAdManager.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/session/SessionTemplates.h"
#include "game/shop/BillingManager.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopTemplates.h"
#if defined(WAMELO_DEV_TOOLS)
#include "game/home/editor/dev/RoomEditorDevScene.h"
#endif
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "game/session/gameservice/SocialGameServiceManager.h"
#include "game/session/items/PlayerParam.h"
#include "host/demo/DemoScenes.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"

namespace Wamelo::Program {

// Only fills registries and loads nothing, but it must run before any scene is looked up or loaded
// by name.
void RegisterScenes() {
    host::demo::RegisterScenes();
#if defined(WAMELO_DEV_TOOLS)
    RoomEditorDevScene::Register();
#endif
    // Each folder registers its own templates.
    RegisterDialogTemplates();
    RegisterSessionTemplates();
    RegisterJourneyTemplates();
    RegisterHomeTemplates();
    RegisterItemTemplates();
    RegisterShopTemplates();
    // The first and splash scenes are the build's own; the title and base scenes come from
    // the asset catalog, built by the builders registered here.
    host::SceneManager::Register(InitScene::SceneName, BuildInitScene);
    host::SceneManager::Register(SplashImageScene::SceneName, BuildSplashScene);
    RegisterAppScenes();
    // This list carries names only; the builders come from the two Register calls above, so a
    // further scene of the build needs an entry in both places.
    Pallex::SceneBuildSettings::SetScenes({InitScene::SceneName, SplashImageScene::SceneName});
}

std::string FirstScene() { return InitScene::SceneName; }

std::vector<std::string> OpenDialogs() {
    // The demonstration dialogs go in first and so count as lying below the game's. With one of
    // them and two game dialogs open, the answer has three names, the demonstration's first.
    std::vector<std::string> open = host::demo::OpenDialogs();
    // Empty entries are left out, so the answer can be shorter than the displayed list.
    for (const auto& dialog : DialogManager::DisplayedDialogs())
        if (dialog) open.push_back(dialog->TypeName());
    return open;
}

std::string StartInProcess(const std::string& dataDirectory, std::int64_t unixMilliseconds, const std::string& scene) {
    host::Engine& engine = host::Engine::Instance();
    // The division drops the milliseconds and the next call restores them: 5250 starts the manual
    // clock at 5 seconds, then sets it to 5250 milliseconds.
    host::Clock::UseManual(unixMilliseconds / 1000);
    host::Clock::SetUnixTimeMilliseconds(unixMilliseconds);
    // Both storage calls come before the registration and the load, so code that runs while the
    // first scene loads finds its data directory and preferences ready.
    host::Application::SetPersistentDataPath(dataDirectory);
    host::Preferences::Open(dataDirectory);
    host::ScriptedPlayer::SetDialogStackProvider(OpenDialogs);
    RegisterScenes();
    const std::string first = scene.empty() ? FirstScene() : scene;
    // Can only be asked after RegisterScenes. Returning here closes nothing that was opened above,
    // so StopInProcess is still the caller's to call.
    if (!host::SceneManager::IsRegistered(first)) return "there is no scene '" + first + "'";
    auto load = host::SceneManager::LoadScene(first);
    // The wait is bounded and may end with the load unfinished, which is why completion is tested
    // again below.
    engine.RunUntil([&] { return load.IsCompleted(); }, 600);
    if (load.IsCompletedSuccessfully()) return {};
    // Rethrowing is how the stored exception's message is read. An exception not derived from
    // std::exception passes on to the caller.
    try {
        if (load.IsCompleted()) std::rethrow_exception(load.Exception());
    } catch (const std::exception& e) {
        return "the scene '" + first + "' did not load: " + e.what();
    }
    // Reached only when the load had not completed in time, since a completed but failed load
    // always throws above.
    return "the scene '" + first + "' did not load";
}

// A class that keeps static state needs its own line here; without one, values from one run show
// up in the next.
void ResetForTests() {
    host::Engine::ResetForTests();
    Pallex::MainThreadDispatcher::ResetForTests();
    Pallex::ApplicationCache::ResetForTests();
    Pallex::SceneCache::ResetForTests();
    Pallex::Logger::ResetForTests();
    Pallex::SceneBuildSettings::ResetForTests();
    Pallex::Web::Config::ResetForTests();
    Pallex::DrovikId::Authorization::ResetForTests();
    OpenApi::Client::ApiHooks::ResetForTests();
    APIServer::ResetForTests();
    ServerSetting::ResetForTests();
    APIHelper::ResetForTests();
    APIItemManager::ResetForTests();
    PlayerParam::ResetForTests();
    SocialGameServiceManager::ResetForTests();
    SaveDataManager::ResetForTests();
    WameloMasterData::ResetForTests();
    FontManager::ResetForTests();
    ResourceLoader::ResetForTests();
    IDTransformer::ResetForTests();
    DownloadBar::ResetForTests();
    DialogManager::ResetForTests();
    BaseSceneHeader::ResetForTests();
    MainHeader::ResetForTests();
    DecoDataRepository::ResetForTests();
    DecoPresetManager::ResetForTests();
    MiniInteriorManager::ResetForTests();
    NotificationManager::ResetForTests();
    // These classes are reset through their static members directly. A scene pointer or a click
    // flag left over would otherwise carry into the next start.
    SceneLoder::SetCurrentScene(nullptr);
    BaseScene::_isOnClick = false;
    TitleScene::_isOnClick = false;
    RewardAdManager::ResetForTests();
    BillingManager::ResetForTests();
    ShopHeader::ResetForTests();
    TravelController::ResetForTests();
    TravelTimeManager::TravelStatus = TravelTimeManager::Status::Unknown;
}

void StopInProcess() {
    // The engine quits while the preferences are still open; in the other order, anything saved
    // during the quit would find the store closed. Static state stays as it is until
    // ResetForTests.
    host::Engine::Instance().Quit();
    host::Preferences::Close();
}

}  // namespace Wamelo::Program
