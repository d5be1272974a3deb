// The asset system: remote catalogs of addressed assets in downloadable bundles, loading
// by address (textures, templates), tracked instances, download sizes and bulk downloads
// with a limit of simultaneous web requests, and the cache of downloaded bundles under
// the data directory. Main thread only; downloads run on worker threads and complete in
// the frame loop. Addresses are catalog keys, never file names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/assets/AssetOperation.h"
#include "host/assets/BuiltinAssets.h"
#include "host/assets/ResourceLocation.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"

namespace host {

class Addressables {
public:
    // Builds a template's objects under `parent` (add the root to it before adding
    // components) from the entry's bytes in its bundle, and answers the root.
    using TemplateBuilder = std::function<Ref<GameObject>(const Ref<GameObject>& parent, std::span<const std::uint8_t> data)>;

    // --- Settings ---------------------------------------------------------------------
    // The location-id transform: called for the catalog and every bundle before fetching.
    static void SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform);
    static std::string TransformInternalId(const ResourceLocation& location);
    static void SetMaxConcurrentWebRequests(int count);
    static int MaxConcurrentWebRequests();
    // The most web requests that ran at once since the last reset.
    static int PeakConcurrentWebRequests();
    // Web requests started or waiting for a slot whose answers have not reached the frame loop.
    static int PendingWebRequests();
    // Where downloaded bundles are kept; "AssetCache" under the data directory by default.
    static std::filesystem::path CacheRoot();
    static void SetCacheRoot(std::filesystem::path root);
    // The program's own templates, by the catalog key that names them.
    static void RegisterTemplate(const std::string& key, TemplateBuilder builder);

    // --- Catalogs ---------------------------------------------------------------------
    // Loads the catalog at the URL (through the transform), replacing any loaded one.
    static AssetOperation<void> InitializeAsync(const std::string& catalogUrl);
    static bool IsInitialized();
    // The catalogs whose remote content changed since they were loaded. The first check after a
    // load asks nothing: the load has just fetched the server's catalog.
    static AssetOperation<std::vector<std::string>> CheckForCatalogUpdates();
    static AssetOperation<void> UpdateCatalogs(const std::vector<std::string>& catalogs);
    static AssetOperation<std::vector<LocationPtr>> LoadResourceLocationsAsync(const std::string& label);
    // Throws InvalidKeyException when no catalog holds the address.
    static LocationPtr Locate(const std::string& key);

    // --- Downloads --------------------------------------------------------------------
    // Bytes still to download for the keys' bundles, each bundle counted once.
    static AssetOperation<std::int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys);
    static AssetOperation<std::int64_t> GetDownloadSizeAsync(const std::string& key) {
        return GetDownloadSizeAsync(std::vector<std::string>{key});
    }
    // Downloads the bundles the address depends on; a bundle's own key downloads that bundle.
    static AssetOperation<void> DownloadDependenciesAsync(const std::string& key);
    // Removes every downloaded bundle; false when the cache could not be removed.
    static bool ClearDependencyCacheForAll();

    // --- Loading ----------------------------------------------------------------------
    // Each load is one more hold on the texture; Release gives one back.
    static AssetOperation<TexturePtr> LoadTextureAsync(const std::string& key);
    static void Release(const TexturePtr& texture);
    static int HoldCount(const std::string& key);
    // Fonts, materials and data assets of the catalog, each load one more hold on the
    // asset; ReleaseAsset gives one back and the last one lets it go.
    static AssetOperation<FontPtr> LoadFontAsync(const std::string& key);
    static AssetOperation<MaterialPtr> LoadMaterialAsync(const std::string& key);
    static AssetOperation<DataAssetPtr> LoadDataAssetAsync(const std::string& key);
    static void ReleaseAsset(const std::shared_ptr<const void>& asset);
    // The template itself (kept inactive, out of every scene's way): one hold.
    static AssetOperation<Ref<GameObject>> LoadTemplateAsync(const std::string& key);
    static void ReleaseTemplate(const Ref<GameObject>& templateObject);
    // A new copy under `parent`, tracked: ReleaseInstance destroys it and gives its hold back.
    static AssetOperation<Ref<GameObject>> InstantiateAsync(const std::string& key, const Ref<GameObject>& parent = {});
    static bool ReleaseInstance(const Ref<GameObject>& instance);
    // A copy of a loaded template (untracked); throws std::invalid_argument for other objects.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& templateObject, const Ref<GameObject>& parent = {});
    // Downloads the scene's bundles, then loads the scene that the program registered with
    // the scene manager under the same address.
    static Task<void> LoadSceneAsync(std::string key);

    static void ResetForTests();
};

}  // namespace host
