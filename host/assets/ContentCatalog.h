// A remote asset catalog: the bundles (downloadable files) and the addressed assets in them.
//
// JSON form:
//   { "version": "...",
//     "bundles": [ { "key": "icons", "url": "http://host/assets/icons.bundle",
//                    "size": 2048, "hash": "<sha-256 hex>" } ],
//     "assets":  [ { "key": "Sprites/Icon/Ticket/1", "type": "Sprite", "bundle": "icons",
//                    "entry": "Ticket/1.png", "labels": ["#Sprite"],
//                    "dependencies": ["shared"] } ] }
// An asset depends first on its own bundle, then on the listed bundles in order. Types:
// Texture, Sprite, Template, Scene, Text, Font, Material, DataAsset (the last three are
// JSON entries, read as the built-in resources of the same kinds are).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets/ResourceLocation.h"

namespace host {

class ContentCatalog {
public:
    // Throws AssetException naming what is wrong.
    static ContentCatalog Parse(std::string_view json);

    const std::string& Version() const { return version_; }
    const std::vector<LocationPtr>& Assets() const { return assets_; }
    const std::vector<LocationPtr>& Bundles() const { return bundles_; }
    // Null when the catalog does not hold the address.
    LocationPtr Find(const std::string& key) const;
    std::vector<LocationPtr> WithLabel(const std::string& label) const;

private:
    std::string version_;
    std::vector<LocationPtr> assets_;
    std::vector<LocationPtr> bundles_;
    std::map<std::string, LocationPtr> byKey_;
};

}  // namespace host
