/*
 * Holds one process-wide list of scene names behind a mutex; reads return copies or an index, so
 * no reference to the list leaves the lock.
 */
#include "framework/core/SceneBuildSettings.h"

#include <mutex>

namespace Pallex {

namespace {
struct Settings {
    std::mutex lock;
    std::vector<std::string> scenes;
};
Settings& S() {
    // Built on first use, so other static initialisers can call in at any time.
    static Settings settings;
    return settings;
}
}  // namespace

void SceneBuildSettings::SetScenes(std::vector<std::string> sceneNames) {
    std::lock_guard guard(S().lock);
    S().scenes = std::move(sceneNames);
}

std::vector<std::string> SceneBuildSettings::Scenes() {
    std::lock_guard guard(S().lock);
    return S().scenes;
}

// With duplicate names the lowest index wins.
int SceneBuildSettings::BuildIndexOf(std::string_view sceneName) {
    std::lock_guard guard(S().lock);
    const auto& scenes = S().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == sceneName) return static_cast<int>(i);
    }
    return -1;
}

void SceneBuildSettings::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().scenes.clear();
}

}  // namespace Pallex
