#include "game/program/Program.h"

#include <exception>

#include "game/foundation/dialogs/DialogManager.h"
#include "host/demo/DemoScenes.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"

namespace Wamelo::Program {

void RegisterScenes() { host::demo::RegisterScenes(); }

std::string FirstScene() { return host::demo::kHomeScene; }

std::vector<std::string> OpenDialogs() {
    std::vector<std::string> open = host::demo::OpenDialogs();
    for (const auto& dialog : DialogManager::DisplayedDialogs())
        if (dialog) open.push_back(dialog->TypeName());
    return open;
}

std::string StartInProcess(const std::string& dataDirectory, std::int64_t unixMilliseconds, const std::string& scene) {
    host::Engine& engine = host::Engine::Instance();
    host::Clock::UseManual(unixMilliseconds / 1000);
    host::Clock::SetUnixTimeMilliseconds(unixMilliseconds);
    host::Application::SetPersistentDataPath(dataDirectory);
    host::Preferences::Open(dataDirectory);
    host::ScriptedPlayer::SetDialogStackProvider(OpenDialogs);
    RegisterScenes();
    const std::string first = scene.empty() ? FirstScene() : scene;
    if (!host::SceneManager::IsRegistered(first)) return "there is no scene '" + first + "'";
    auto load = host::SceneManager::LoadScene(first);
    engine.RunUntil([&] { return load.IsCompleted(); }, 600);
    if (load.IsCompletedSuccessfully()) return {};
    try {
        if (load.IsCompleted()) std::rethrow_exception(load.Exception());
    } catch (const std::exception& e) {
        return "the scene '" + first + "' did not load: " + e.what();
    }
    return "the scene '" + first + "' did not load";
}

void StopInProcess() {
    host::Engine::Instance().Quit();
    host::Preferences::Close();
}

}  // namespace Wamelo::Program
