// Where the catalog's remote content is fetched from. The asset build writes a fixed plain-HTTP
// loopback prefix in front of every remote location id; once the game server has named the
// asset server, its URL takes the prefix's place.
//
// Setting read here: WAMELO_ASSET_LOCALHOST_PREFIX, the prefix (16 characters, no trailing
// slash; "http://localhost" when unset). It must equal the one the catalog was built with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/assets/ResourceLocation.h"

namespace Wamelo {

class IDTransformer {
public:
    IDTransformer() = delete;

    static constexpr const char* LocalhostPrefixSetting = "WAMELO_ASSET_LOCALHOST_PREFIX";
    static constexpr std::size_t LocalhostPrefixLength = 16;

    // The asset server; none until ResourceLoader::InitAssetCatalog sets it.
    static inline std::optional<std::string> ServerUrl;

    // The prefix. Throws host::SettingsError naming the setting when it is not 16 characters.
    static std::string HTTP_LOCALHOST();

    // Makes MyCustomTransform the asset system's location-id transform. The program runs it
    // once, after its first scene has loaded, before any catalog operation.
    static void SetInternalIdTransform();
    // The id to fetch `location` from: a bundle or text location whose id begins with the
    // prefix has the prefix replaced by ServerUrl, the rest appended as it stands; every
    // other location, and every location while ServerUrl is none or empty, keeps its id.
    static std::string MyCustomTransform(const host::ResourceLocation& location);

    static void ResetForTests() { ServerUrl.reset(); }
};

}  // namespace Wamelo
