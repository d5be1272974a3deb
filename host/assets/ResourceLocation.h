// Where one asset of a catalog is found: its key (address), the id of what holds it,
// its type and the locations it depends on (the bundles that must be downloaded).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class ResourceType { Texture, Sprite, Template, Scene, AssetBundle, Text, Font, Material, DataAsset };

const char* ToString(ResourceType type);

struct ResourceLocation {
    std::string PrimaryKey;  // the address, or the bundle's key
    std::string InternalId;  // a bundle's URL; an asset's entry name inside its bundle
    ResourceType Type = ResourceType::Texture;
    std::vector<std::shared_ptr<const ResourceLocation>> Dependencies;
    std::vector<std::string> Labels;
    // Bundles only: the byte size and SHA-256 (hex, may be empty) of the file.
    std::int64_t Size = 0;
    std::string Hash;

    bool HasDependencies() const { return !Dependencies.empty(); }
};

using LocationPtr = std::shared_ptr<const ResourceLocation>;

}  // namespace host
