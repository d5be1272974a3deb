/*
 * Redirects remote catalog locations from the build-time prefix to the asset server. The hook is
 * registered during static initialisation and installs the transform after the first scene loads;
 * the transform reads ServerUrl at each call, so the URL may be set later.
 */
#include "game/foundation/assets/IDTransformer.h"

#include "host/assets/Addressables.h"
#include "host/engine/SceneManager.h"
#include "host/settings/Settings.h"

namespace Wamelo {

namespace {

// The program's start-up hook. This file is always linked with the catalog start-up, which
// reads the prefix from here.
const bool kTransformHookRegistered =
    (host::SceneManager::RunAfterFirstSceneLoad(&IDTransformer::SetInternalIdTransform), true);

}  // namespace

std::string IDTransformer::HTTP_LOCALHOST() {
    std::string prefix = host::Settings::Get(LocalhostPrefixSetting).value_or("http://localhost");
    // The setting is read again on every call, so a wrong length surfaces as an exception from the
    // transform as well.
    if (prefix.size() != LocalhostPrefixLength)
        throw host::SettingsError(std::string("Settings: ") + LocalhostPrefixSetting + " must have " +
                                  std::to_string(LocalhostPrefixLength) + " characters");
    return prefix;
}

void IDTransformer::SetInternalIdTransform() {
    (void)kTransformHookRegistered;
    host::Addressables::SetInternalIdTransform(&MyCustomTransform);
}

std::string IDTransformer::MyCustomTransform(const host::ResourceLocation& location) {
    if (!ServerUrl || ServerUrl->empty()) return location.InternalId;
    if (location.Type != host::ResourceType::AssetBundle && location.Type != host::ResourceType::Text)
        return location.InternalId;
    const std::string prefix = HTTP_LOCALHOST();
    if (location.InternalId.compare(0, prefix.size(), prefix) != 0) return location.InternalId;
    // The prefix has no trailing slash, so the remainder keeps its leading one, as in "/a.bundle".
    return *ServerUrl + location.InternalId.substr(prefix.size());
}

}  // namespace Wamelo
