// Asset kinds besides pictures and templates: fonts, materials and data assets. Each is a
// small JSON file, in the program's built-in resources ("Fonts/Name.font",
// "Fonts/Name Outline.material", "WindowsAppInfo.asset") or as an entry of a catalog
// bundle. A font asset names the free font file that stands for it (installed from a Debian
// font package); labels carry its name and are drawn with that file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/assets/AssetErrors.h"
#include "host/graphics/Material.h"

namespace host {

class Font {
public:
    Font(std::string name, std::string family, std::string file, int size)
        : name_(std::move(name)), family_(std::move(family)), file_(std::move(file)), size_(size) {}
    // The name labels take (the asset's path or address).
    const std::string& name() const { return name_; }
    // The family of the free font that stands for it, and its file.
    const std::string& family() const { return family_; }
    const std::string& fontFile() const { return file_; }
    int pointSize() const { return size_; }
    // Whether the font file is on this machine.
    bool IsInstalled() const;

    // {"family": "...", "file": "/usr/share/fonts/...", "size": 36}; "size" is optional.
    static std::shared_ptr<const Font> Parse(std::span<const std::uint8_t> json, const std::string& name);

private:
    std::string name_, family_, file_;
    int size_;
};
using FontPtr = std::shared_ptr<const Font>;

// A data asset: a named record of text fields.
class DataAsset {
public:
    DataAsset(std::string name, std::map<std::string, std::string> fields)
        : name_(std::move(name)), fields_(std::move(fields)) {}
    const std::string& name() const { return name_; }
    // The field's text; empty when the asset has no such field.
    std::string Get(const std::string& field) const;
    bool Has(const std::string& field) const { return fields_.count(field) > 0; }
    const std::map<std::string, std::string>& fields() const { return fields_; }

    // A JSON object whose members are strings (numbers and booleans are kept as written).
    static std::shared_ptr<const DataAsset> Parse(std::span<const std::uint8_t> json, const std::string& name);

private:
    std::string name_;
    std::map<std::string, std::string> fields_;
};
using DataAssetPtr = std::shared_ptr<const DataAsset>;

// {"shader": "UI/Default", "colors": {"_Color": [r, g, b, a]}, "vectors": {"_UVPosition": [x, y, z, w]}}
// The shader must be a known one (Shader::Find); textures are set by code.
MaterialPtr ParseMaterial(std::span<const std::uint8_t> json, const std::string& name);

}  // namespace host
