// The cache of downloaded bundles under the data directory. Files are named by a SHA-256
// of the bundle's key and content hash, so no catalog text ever becomes part of a path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/assets/ResourceLocation.h"

namespace host {

class AssetCache {
public:
    explicit AssetCache(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    bool Has(const ResourceLocation& bundle) const;
    std::optional<std::vector<std::uint8_t>> Read(const ResourceLocation& bundle) const;
    // Written to a temporary file and renamed, so a crash never leaves a half bundle.
    void Write(const ResourceLocation& bundle, std::span<const std::uint8_t> bytes) const;
    // Removes every cached bundle; answers false when the folder could not be removed.
    bool Clear() const;

    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);

private:
    std::filesystem::path PathFor(const ResourceLocation& bundle) const;
    std::filesystem::path root_;
};

}  // namespace host
