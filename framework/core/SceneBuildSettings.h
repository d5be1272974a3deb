// The scenes of the build in their build order: a scene's build index is its place in this
// list, and a scene loaded without being listed has the index -1. The host's scene manager
// knows scenes only by address, so the application declares the order once at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pallex {

class SceneBuildSettings {
public:
    static void SetScenes(std::vector<std::string> sceneNames);
    static std::vector<std::string> Scenes();
    // The build index of a scene name, or -1.
    static int BuildIndexOf(std::string_view sceneName);
    static void ResetForTests();
};

}  // namespace Pallex
