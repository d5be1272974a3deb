/*
 * Loads content files and code-built templates by key, with the shared state in one State object
 * behind S(). File loads go through Resolve, which turns a key into a file under the root; fonts,
 * materials and data assets are also cached by LoadCached, while text and pictures are read again
 * on each call. The async file loads run the same functions on a worker and settle their operation
 * from the engine's main loop. Templates must be registered before they can be loaded, and loaded
 * before Instantiate accepts them.
 */
#include "host/assets/Resources.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>

#include "host/assets/AssetKey.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"

#ifndef WAMELO_CONTENT_DIR
#define WAMELO_CONTENT_DIR "content"
#endif

namespace host {
namespace {

constexpr const char* kTextExtensions[] = {".txt", ".json", ".xml", ".csv", ".bytes"};
constexpr const char* kPictureExtensions[] = {".png"};
constexpr const char* kFontExtensions[] = {".font"};
constexpr const char* kMaterialExtensions[] = {".material"};
constexpr const char* kDataAssetExtensions[] = {".asset"};

struct State {
    std::optional<std::filesystem::path> root;
    std::map<std::string, Resources::TemplateBuilder> builders;
    std::map<std::string, Ref<GameObject>> loaded;  // path -> template object
    std::map<int, std::string> templates;           // template object id -> path
    Ref<GameObject> holder;
    std::map<std::string, std::shared_ptr<const void>> assets;  // "kind:path" -> loaded asset
};

State& S() {
    static State s;
    return s;
}

// An async load remembers the value at its start. ResetForTests raises it, so results still under
// way are recognised as stale.
std::atomic<std::uint64_t> generation{0};

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

TexturePtr Decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    auto tex = std::make_shared<Texture2D>(0, 0);
    if (!ImageConversion::LoadImage(*tex, bytes)) return nullptr;
    tex->SetName(name);
    return tex;
}

// Runs job on a worker and carries its value or its exception back to the main loop, so the
// operation is never settled from the worker thread.
template <class T, class Job>
AssetOperation<T> OnWorker(Job job) {
    AssetOperation<T> op;
    const std::uint64_t gen = generation;
    WorkerPool::Submit([op, job, gen]() mutable {
        std::exception_ptr error;
        std::optional<T> value;
        try {
            value.emplace(job());
        } catch (...) {
            error = std::current_exception();
        }
        Engine::Instance().PostToMainLoop([op, error, value = std::move(value), gen]() mutable {
            // A result from before a reset is dropped here, and its operation is left unsettled.
            if (gen != generation) return;
            if (error) op.Fail(error);
            else op.Succeed(std::move(*value));
        });
    });
    return op;
}

}  // namespace

std::filesystem::path Resources::Root() { return S().root.value_or(std::filesystem::path(WAMELO_CONTENT_DIR)); }
void Resources::SetRoot(std::filesystem::path root) { S().root = std::move(root); }

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        std::span<const char* const> extensions) {
    AssetKey::ValidateFileKey(path);
    const auto root = Root();
    std::error_code ec;
    const auto canonicalRoot = std::filesystem::weakly_canonical(root, ec);
    // Extensions are tried in order: with a.txt and a.json both present, the key "a" resolves to
    // a.txt.
    for (const char* ext : extensions) {
        const auto candidate = root / (path + ext);
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // A link inside the folder must not lead out of it either.
        const auto real = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        // With the root at /srv/content, a link that ends at /srv/other/a.png gives
        // "../other/a.png"; the leading ".." shows that it left the folder. A file that passes is
        // returned by its path under the root, not by the link's target.
        const auto rel = real.lexically_relative(canonicalRoot);
        if (rel.empty() || *rel.begin() == "..") continue;
        return candidate;
    }
    return std::nullopt;
}

// A missing file and one that cannot be opened give the same empty answer.
std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    const auto file = Resolve(path, kTextExtensions);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

TexturePtr Resources::LoadTexture(const std::string& path) {
    const auto file = Resolve(path, kPictureExtensions);
    if (!file) return nullptr;
    const auto bytes = ReadFile(*file);
    return bytes ? Decode(*bytes, path) : nullptr;
}

namespace {

// Answers from the cache when it can, otherwise resolves, reads and parses the file. An exception
// from parse passes to the caller before anything is stored, and a missing file is not remembered,
// so a later call tries again.
template <class T, class Parse>
std::shared_ptr<T> LoadCached(const char* kind, const std::string& path, std::span<const char* const> extensions,
                              Parse parse) {
    AssetKey::ValidateFileKey(path);
    // The kind prefix keeps a font and a material with the same path apart. It also makes the cast
    // from const void below valid, since each kind is stored with one type.
    const std::string key = std::string(kind) + ":" + path;
    auto& assets = S().assets;
    if (auto it = assets.find(key); it != assets.end())
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second));
    const auto file = Resources::Resolve(path, extensions);
    if (!file) return nullptr;
    const auto bytes = ReadFile(*file);
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset = std::const_pointer_cast<T>(parse(*bytes, path));
    assets[key] = asset;
    return asset;
}

}  // namespace

FontPtr Resources::LoadFont(const std::string& path) {
    return LoadCached<const Font>("font", path, kFontExtensions, &Font::Parse);
}

MaterialPtr Resources::LoadMaterial(const std::string& path) {
    return LoadCached<Material>("material", path, kMaterialExtensions, &ParseMaterial);
}

DataAssetPtr Resources::LoadDataAsset(const std::string& path) {
    return LoadCached<const DataAsset>("data", path, kDataAssetExtensions, &DataAsset::Parse);
}

void Resources::UnloadAsset(const std::shared_ptr<const void>& asset) {
    if (!asset) return;
    // Entries are matched by object identity, not by path; an asset that is not in the cache
    // changes nothing.
    std::erase_if(S().assets, [&](const auto& entry) { return entry.second == asset; });
}

int Resources::UnloadUnusedAssets() {
    // The cache's own reference is the only one left for an unused asset.
    return static_cast<int>(std::erase_if(S().assets, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

AssetOperation<std::optional<std::string>> Resources::LoadTextAsync(const std::string& path) {
    AssetKey::ValidateFileKey(path);  // refused at the call, not later
    return OnWorker<std::optional<std::string>>([path] { return LoadText(path); });
}

AssetOperation<TexturePtr> Resources::LoadTextureAsync(const std::string& path) {
    AssetKey::ValidateFileKey(path);
    return OnWorker<TexturePtr>([path] { return LoadTexture(path); });
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    AssetKey::ValidateFileKey(path);
    S().builders[path] = std::move(builder);
}

Ref<GameObject> Resources::LoadTemplate(const std::string& path) {
    AssetKey::ValidateFileKey(path);
    State& s = S();
    // A remembered Ref that tests false is passed over and the template is built anew. While it
    // tests true, a builder registered later for the same path does not affect it.
    if (auto it = s.loaded.find(path); it != s.loaded.end() && it->second) return it->second;
    auto b = s.builders.find(path);
    if (b == s.builders.end()) return {};
    // One inactive holder is made on first use and serves as parent for the templates built here;
    // DontDestroyOnLoad keeps it across scene loads.
    if (!s.holder) {
        s.holder = GameObject::Create("Built-in Templates");
        GameObject::DontDestroyOnLoad(s.holder);
        s.holder->SetActive(false);
    }
    auto root = b->second(s.holder);
    if (!root) return {};
    s.loaded[path] = root;
    // Instantiate finds the builder through this id.
    s.templates[root->InstanceId()] = path;
    return root;
}

// Builds on the calling thread, and the operation is settled before it is returned. A refused key
// ends up in the operation, whereas LoadTextAsync throws it at the call.
AssetOperation<Ref<GameObject>> Resources::LoadTemplateAsync(const std::string& path) {
    AssetOperation<Ref<GameObject>> op;
    try {
        op.Succeed(LoadTemplate(path));
    } catch (...) {
        op.Fail(std::current_exception());
    }
    return op;
}

// Runs the registered builder again under parent instead of cloning the loaded object, so changes
// made to the template object since it was loaded are not carried over.
Ref<GameObject> Resources::Instantiate(const Ref<GameObject>& templateObject, const Ref<GameObject>& parent) {
    auto it = S().templates.find(templateObject.InstanceId());
    if (!templateObject || it == S().templates.end())
        throw std::invalid_argument("Resources::Instantiate: not a loaded built-in template");
    return S().builders.at(it->second)(parent);
}

void Resources::ResetForTests() {
    ++generation;
    const auto builders = std::move(S().builders);
    // This also forgets the root, so Root answers the compiled-in folder until SetRoot is called
    // again.
    S() = State{};
    // Registrations are the program's, made once at start; keep them across resets.
    S().builders = builders;
}

}  // namespace host
