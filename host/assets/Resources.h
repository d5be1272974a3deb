// Resources bundled with the program (the `content/` folder): message tables, fonts,
// pictures and the program's own built-in templates, loaded by path without extension,
// synchronously or on a worker. A path is a key: one that could leave the folder
// ("..", absolute, backslash, NUL) is refused with UnsafeKeyException.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/assets/AssetOperation.h"
#include "host/assets/BuiltinAssets.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Texture2D.h"

namespace host {

class Resources {
public:
    using TemplateBuilder = std::function<Ref<GameObject>(const Ref<GameObject>& parent)>;

    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    // The file "<path>.<ext>" for the first extension that exists, or nothing.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        std::span<const char* const> extensions);
    // Text and binary resources (.txt, .json, .xml, .csv, .bytes).
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    // A .png picture; null when there is none or it does not decode.
    static TexturePtr LoadTexture(const std::string& path);
    static AssetOperation<std::optional<std::string>> LoadTextAsync(const std::string& path);
    static AssetOperation<TexturePtr> LoadTextureAsync(const std::string& path);

    // Fonts (.font), materials (.material) and data assets (.asset), main thread only: null
    // when there is none; AssetFormatException when the file is malformed. While loaded,
    // every load answers the same object.
    static FontPtr LoadFont(const std::string& path);
    static MaterialPtr LoadMaterial(const std::string& path);
    static DataAssetPtr LoadDataAsset(const std::string& path);
    // Gives a loaded font, material or data asset back: the next load reads it afresh.
    // Whoever still holds it keeps a working object.
    static void UnloadAsset(const std::shared_ptr<const void>& asset);
    // Forgets every loaded font, material and data asset that nobody else holds; answers
    // how many went.
    static int UnloadUnusedAssets();

    // Built-in templates are code: registered by path, built under a hidden holder on load.
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    // The template object (null when none is registered); the same object on every load.
    static Ref<GameObject> LoadTemplate(const std::string& path);
    static AssetOperation<Ref<GameObject>> LoadTemplateAsync(const std::string& path);
    // A new copy of a loaded built-in template; throws std::invalid_argument otherwise.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& templateObject, const Ref<GameObject>& parent = {});

    static void ResetForTests();
};

}  // namespace host
