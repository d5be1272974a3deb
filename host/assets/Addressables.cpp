#include "host/assets/Addressables.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <set>

#include "host/assets/AssetCache.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/AssetFetch.h"
#include "host/assets/BundleArchive.h"
#include "host/assets/ContentCatalog.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"

namespace host {
namespace {

struct LoadedCatalog {
    std::string url;
    std::string hash;
    ContentCatalog content;
    // Fetched by the start-up and not checked since: the server's current catalog, so the check
    // that follows a start-up has nothing to fetch.
    bool current = true;
};

struct Record {
    int holds = 0;
    TexturePtr texture;
    std::shared_ptr<const void> asset;  // a font, material or data asset
};

struct WebResult {
    std::exception_ptr error;
    std::string text;
};

struct State {
    std::function<std::string(const ResourceLocation&)> transform;
    int maxRequests = 500;
    int active = 0;
    int peak = 0;
    std::deque<std::function<void()>> queued;
    std::optional<std::filesystem::path> cacheRoot;
    std::map<std::string, Addressables::TemplateBuilder> builders;
    std::optional<LoadedCatalog> catalog;
    std::map<std::string, Record> records;
    std::map<std::string, std::vector<std::function<void(std::exception_ptr)>>> inflight;
    std::map<int, std::string> templates;  // template object id -> key
    std::map<int, std::string> instances;  // tracked instance id -> key
    Ref<GameObject> templateHolder;
    // Bundles found in the cache folder named by `presentFolder`, by their cache identity: a
    // list loads the same bundle for every cell, and looking at the folder each time costs
    // more than the load.
    std::set<std::string> present;
    std::string presentFolder;
};

State& S() {
    static State s;
    return s;
}

// Bumped at every reset, so that answers of requests from before it are dropped.
std::atomic<std::uint64_t> generation{0};

AssetCache Cache() { return AssetCache(Addressables::CacheRoot()); }

// A bundle that was known to be in the cache folder and is no longer there (removed behind
// the loader's back): the load fetches it again.
struct BundleGone : AssetException {
    using AssetException::AssetException;
};

std::string CacheIdentity(const ResourceLocation& bundle) {
    return bundle.PrimaryKey + '\n' + bundle.Hash + '\n' + std::to_string(bundle.Size);
}

// What names the cache folder, read without building its path: the set root, or else the
// data directory the folder lies in.
std::string CacheFolderKey() {
    return S().cacheRoot ? "root:" + S().cacheRoot->string() : "data:" + Application::PersistentDataPath();
}

// The bundles known to be in the cache folder, emptied when the folder changes.
std::set<std::string>& Present(const std::string& folder) {
    State& s = S();
    if (s.presentFolder != folder) {
        s.present.clear();
        s.presentFolder = folder;
    }
    return s.present;
}

void Pump() {
    State& s = S();
    while (s.active < s.maxRequests && !s.queued.empty()) {
        auto start = std::move(s.queued.front());
        s.queued.pop_front();
        start();
    }
}

// Runs `job` (one web request and what goes with it) on a worker when a request slot is
// free; `done` runs in the frame loop.
void WebRequest(std::function<WebResult()> job, std::function<void(WebResult)> done) {
    const std::uint64_t gen = generation;
    S().queued.push_back([job = std::move(job), done = std::move(done), gen]() mutable {
        State& s = S();
        ++s.active;
        s.peak = std::max(s.peak, s.active);
        WorkerPool::Submit([job = std::move(job), done = std::move(done), gen]() mutable {
            WebResult r;
            try {
                r = job();
            } catch (...) {
                r.error = std::current_exception();
            }
            Engine::Instance().PostToMainLoop([r = std::move(r), done = std::move(done), gen]() mutable {
                if (gen != generation) return;
                --S().active;
                done(std::move(r));
                Pump();
            });
        });
    });
    Pump();
}

std::string FetchText(const std::string& url) {
    const auto r = AssetFetch::Get(url);
    if (!r.Ok())
        throw AssetException("Cannot fetch " + url + ": " +
                             (r.Error.empty() ? "HTTP " + std::to_string(r.Status) : r.Error));
    return {r.Body.begin(), r.Body.end()};
}

std::string HashOf(const std::string& text) {
    return AssetCache::Sha256Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

ResourceLocation CatalogLocation(const std::string& url) {
    ResourceLocation loc;
    loc.PrimaryKey = "AssetCatalog";
    loc.InternalId = url;
    loc.Type = ResourceType::Text;
    return loc;
}

void EnsureBundle(const LocationPtr& bundle, std::function<void(std::exception_ptr)> done) {
    State& s = S();
    // A bundle on its way is waited for even once its file is in the cache: the worker writes
    // the file before its answer reaches the frame loop, and a load asked for in between must
    // not end before the loads that started the download.
    if (auto waiting = s.inflight.find(bundle->PrimaryKey); waiting != s.inflight.end()) {
        waiting->second.push_back(std::move(done));
        return;
    }
    const std::string identity = CacheIdentity(*bundle);
    const std::string folder = CacheFolderKey();
    if (s.presentFolder == folder && s.present.count(identity) != 0) {
        done(nullptr);
        return;
    }
    AssetCache cache = Cache();
    if (cache.Has(*bundle)) {
        Present(folder).insert(identity);
        done(nullptr);
        return;
    }
    s.inflight[bundle->PrimaryKey].push_back(std::move(done));
    const std::string url = Addressables::TransformInternalId(*bundle);
    const ResourceLocation copy = *bundle;
    WebRequest(
        [url, copy, cache]() -> WebResult {
            const auto r = AssetFetch::Get(url);
            if (!r.Ok())
                throw AssetException("Cannot download bundle '" + copy.PrimaryKey + "' from " + url + ": " +
                                     (r.Error.empty() ? "HTTP " + std::to_string(r.Status) : r.Error));
            if (!copy.Hash.empty() && AssetCache::Sha256Hex(r.Body) != copy.Hash)
                throw AssetException("Bundle '" + copy.PrimaryKey + "' does not match its catalog hash");
            cache.Write(copy, r.Body);
            return {};
        },
        [key = bundle->PrimaryKey, identity, folder](WebResult r) {
            if (!r.error) Present(folder).insert(identity);
            auto waiters = std::move(S().inflight[key]);
            S().inflight.erase(key);
            for (auto& w : waiters) w(r.error);
        });
}

// Whether EnsureDependencies would end at once for `loc`: no bundle of it on its way, each
// known to be in the cache folder.
bool DependenciesAtHand(const ResourceLocation& loc) {
    State& s = S();
    if (loc.Dependencies.empty()) return true;
    if (s.presentFolder != CacheFolderKey()) return false;
    for (const auto& dep : loc.Dependencies)
        if (s.inflight.count(dep->PrimaryKey) != 0 || s.present.count(CacheIdentity(*dep)) == 0) return false;
    return true;
}

// Downloads every bundle the location depends on, then calls `done` with the first failure.
void EnsureDependencies(const LocationPtr& loc, std::function<void(std::exception_ptr)> done) {
    struct Join {
        size_t left;
        std::exception_ptr first;
        std::function<void(std::exception_ptr)> done;
    };
    if (loc->Dependencies.empty()) {
        done(nullptr);
        return;
    }
    auto join = std::make_shared<Join>(Join{loc->Dependencies.size(), nullptr, std::move(done)});
    for (const auto& dep : loc->Dependencies) {
        EnsureBundle(dep, [join](std::exception_ptr e) {
            if (e && !join->first) join->first = e;
            if (--join->left == 0) join->done(join->first);
        });
    }
}

// EnsureDependencies, then `then`; when `then` finds a bundle gone from the cache folder,
// the bundles are ensured again (so fetched anew) and `then` runs once more.
void EnsureThen(const LocationPtr& loc, std::function<void(std::exception_ptr)> then, bool again = true) {
    EnsureDependencies(loc, [loc, then = std::move(then), again](std::exception_ptr e) mutable {
        try {
            then(e);
        } catch (const BundleGone& gone) {
            if (again) return EnsureThen(loc, std::move(then), false);
            then(std::make_exception_ptr(AssetException(gone.what())));
        }
    });
}

// The entry's bytes in the location's own bundle (its first dependency).
std::vector<std::uint8_t> EntryBytes(const ResourceLocation& loc) {
    if (loc.Dependencies.empty()) throw AssetException("'" + loc.PrimaryKey + "' lies in no bundle");
    const auto& bundle = *loc.Dependencies.front();
    const auto bytes = Cache().Read(bundle);
    if (!bytes) {
        S().present.erase(CacheIdentity(bundle));
        throw BundleGone("Bundle '" + bundle.PrimaryKey + "' is not downloaded");
    }
    const auto archive = BundleArchive::Read(*bytes);
    const auto* entry = archive.Find(loc.InternalId);
    if (!entry)
        throw AssetException("Bundle '" + bundle.PrimaryKey + "' has no entry '" + loc.InternalId + "'");
    return *entry;
}

Ref<GameObject> Holder() {
    State& s = S();
    if (!s.templateHolder) {
        s.templateHolder = GameObject::Create("Asset Templates");
        GameObject::DontDestroyOnLoad(s.templateHolder);
        s.templateHolder->SetActive(false);
    }
    return s.templateHolder;
}

LocationPtr LocateTemplate(const std::string& key, Addressables::TemplateBuilder& builder) {
    auto loc = Addressables::Locate(key);
    if (loc->Type != ResourceType::Template)
        throw AssetException("'" + key + "' is a " + ToString(loc->Type) + ", not a template");
    auto it = S().builders.find(key);
    if (it == S().builders.end()) throw AssetException("No template is registered for '" + key + "'");
    builder = it->second;
    return loc;
}

}  // namespace

void Addressables::SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform) {
    S().transform = std::move(transform);
}

std::string Addressables::TransformInternalId(const ResourceLocation& location) {
    return S().transform ? S().transform(location) : location.InternalId;
}

void Addressables::SetMaxConcurrentWebRequests(int count) {
    S().maxRequests = std::max(1, count);
    Pump();
}
int Addressables::MaxConcurrentWebRequests() { return S().maxRequests; }
int Addressables::PeakConcurrentWebRequests() { return S().peak; }
int Addressables::PendingWebRequests() { return S().active + static_cast<int>(S().queued.size()); }

std::filesystem::path Addressables::CacheRoot() {
    if (S().cacheRoot) return *S().cacheRoot;
    return std::filesystem::path(Application::PersistentDataPath()) / "AssetCache";
}
void Addressables::SetCacheRoot(std::filesystem::path root) { S().cacheRoot = std::move(root); }

void Addressables::RegisterTemplate(const std::string& key, TemplateBuilder builder) {
    S().builders[key] = std::move(builder);
}

AssetOperation<void> Addressables::InitializeAsync(const std::string& catalogUrl) {
    AssetOperation<void> op;
    const std::string url = TransformInternalId(CatalogLocation(catalogUrl));
    WebRequest(
        [url]() -> WebResult {
            std::string text = FetchText(url);
            ContentCatalog::Parse(text);  // refuse a bad catalog before it replaces a good one
            return {nullptr, std::move(text)};
        },
        [op, catalogUrl](WebResult r) mutable {
            if (r.error) return op.Fail(r.error);
            try {
                S().catalog = LoadedCatalog{catalogUrl, HashOf(r.text), ContentCatalog::Parse(r.text)};
                op.Succeed();
            } catch (...) {
                op.Fail(std::current_exception());
            }
        });
    return op;
}

bool Addressables::IsInitialized() { return S().catalog.has_value(); }

AssetOperation<std::vector<std::string>> Addressables::CheckForCatalogUpdates() {
    AssetOperation<std::vector<std::string>> op;
    if (!S().catalog) {
        op.Succeed(std::vector<std::string>{});
        return op;
    }
    if (S().catalog->current) {
        S().catalog->current = false;
        op.Succeed(std::vector<std::string>{});
        return op;
    }
    const std::string id = S().catalog->url;
    const std::string url = TransformInternalId(CatalogLocation(id));
    WebRequest(
        [url]() -> WebResult {
            return {nullptr, FetchText(url)};
        },
        [op, id](WebResult r) mutable {
            if (r.error) return op.Fail(r.error);
            std::vector<std::string> changed;
            if (S().catalog && S().catalog->url == id && HashOf(r.text) != S().catalog->hash)
                changed.push_back(id);
            op.Succeed(std::move(changed));
        });
    return op;
}

AssetOperation<void> Addressables::UpdateCatalogs(const std::vector<std::string>& catalogs) {
    if (!S().catalog || std::find(catalogs.begin(), catalogs.end(), S().catalog->url) == catalogs.end()) {
        AssetOperation<void> op;
        op.Succeed();
        return op;
    }
    return InitializeAsync(S().catalog->url);
}

AssetOperation<std::vector<LocationPtr>> Addressables::LoadResourceLocationsAsync(const std::string& label) {
    AssetOperation<std::vector<LocationPtr>> op;
    op.Succeed(S().catalog ? S().catalog->content.WithLabel(label) : std::vector<LocationPtr>{});
    return op;
}

LocationPtr Addressables::Locate(const std::string& key) {
    if (S().catalog)
        if (auto loc = S().catalog->content.Find(key)) return loc;
    throw InvalidKeyException(key);
}

AssetOperation<std::int64_t> Addressables::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    AssetOperation<std::int64_t> op;
    try {
        std::set<std::string> counted;
        std::int64_t total = 0;
        const AssetCache cache = Cache();
        for (const auto& key : keys) {
            for (const auto& dep : Locate(key)->Dependencies) {
                if (!counted.insert(dep->PrimaryKey).second) continue;
                if (!cache.Has(*dep)) total += dep->Size;
            }
        }
        op.Succeed(total);
    } catch (...) {
        op.Fail(std::current_exception());
    }
    return op;
}

AssetOperation<void> Addressables::DownloadDependenciesAsync(const std::string& key) {
    AssetOperation<void> op;
    LocationPtr loc;
    // A bundle's key stands for the bundle itself.
    if (S().catalog)
        for (const auto& bundle : S().catalog->content.Bundles())
            if (bundle->PrimaryKey == key) {
                EnsureBundle(bundle, [op](std::exception_ptr e) mutable {
                    if (e)
                        op.Fail(e);
                    else
                        op.Succeed();
                });
                return op;
            }
    try {
        loc = Locate(key);
    } catch (...) {
        op.Fail(std::current_exception());
        return op;
    }
    EnsureDependencies(loc, [op](std::exception_ptr e) mutable {
        if (e)
            op.Fail(e);
        else
            op.Succeed();
    });
    return op;
}

bool Addressables::ClearDependencyCacheForAll() {
    S().present.clear();
    return Cache().Clear();
}

AssetOperation<TexturePtr> Addressables::LoadTextureAsync(const std::string& key) {
    AssetOperation<TexturePtr> op;
    LocationPtr loc;
    try {
        loc = Locate(key);
        if (loc->Type != ResourceType::Texture && loc->Type != ResourceType::Sprite)
            throw AssetException("'" + key + "' is a " + ToString(loc->Type) + ", not a picture");
    } catch (...) {
        op.Fail(std::current_exception());
        return op;
    }
    // A picture in memory whose bundles are at hand is handed out here, as the ensure below
    // would hand it at once: a list asks for the same few pictures once per cell, and the
    // ensure's chain of callbacks cost more than the rest of such a load.
    if (const auto held = S().records.find(key);
        held != S().records.end() && held->second.texture && DependenciesAtHand(*loc)) {
        ++held->second.holds;
        op.Succeed(held->second.texture);
        return op;
    }
    const std::uint64_t gen = generation;
    EnsureThen(loc, [op, loc, key, gen](std::exception_ptr e) mutable {
        if (gen != generation) return;
        if (e) return op.Fail(e);
        try {
            Record& rec = S().records[key];
            if (!rec.texture) {
                const auto bytes = EntryBytes(*loc);
                auto tex = std::make_shared<Texture2D>(0, 0);
                if (!ImageConversion::LoadImage(*tex, bytes))
                    throw AssetException("'" + key + "' is not a PNG picture");
                tex->SetName(key);
                rec.texture = std::move(tex);
            }
            ++rec.holds;
            op.Succeed(rec.texture);
        } catch (const BundleGone&) {
            throw;  // fetched again, then loaded once more
        } catch (...) {
            op.Fail(std::current_exception());
        }
    });
    return op;
}

namespace {

template <class T, class Parse>
AssetOperation<std::shared_ptr<T>> LoadEntryAsset(const std::string& key, ResourceType type, Parse parse) {
    AssetOperation<std::shared_ptr<T>> op;
    LocationPtr loc;
    try {
        loc = Addressables::Locate(key);
        if (loc->Type != type)
            throw AssetException("'" + key + "' is a " + ToString(loc->Type) + ", not a " + ToString(type));
    } catch (...) {
        op.Fail(std::current_exception());
        return op;
    }
    const std::uint64_t gen = generation;
    EnsureThen(loc, [op, loc, key, parse, gen](std::exception_ptr e) mutable {
        if (gen != generation) return;
        if (e) return op.Fail(e);
        try {
            Record& rec = S().records[key];
            if (!rec.asset) {
                const auto bytes = EntryBytes(*loc);
                rec.asset = std::const_pointer_cast<T>(parse(bytes, key));
            }
            ++rec.holds;
            op.Succeed(std::const_pointer_cast<T>(std::static_pointer_cast<const T>(rec.asset)));
        } catch (const BundleGone&) {
            throw;  // fetched again, then loaded once more
        } catch (...) {
            op.Fail(std::current_exception());
        }
    });
    return op;
}

}  // namespace

AssetOperation<FontPtr> Addressables::LoadFontAsync(const std::string& key) {
    return LoadEntryAsset<const Font>(key, ResourceType::Font, &Font::Parse);
}

AssetOperation<MaterialPtr> Addressables::LoadMaterialAsync(const std::string& key) {
    return LoadEntryAsset<Material>(key, ResourceType::Material, &ParseMaterial);
}

AssetOperation<DataAssetPtr> Addressables::LoadDataAssetAsync(const std::string& key) {
    return LoadEntryAsset<const DataAsset>(key, ResourceType::DataAsset, &DataAsset::Parse);
}

void Addressables::ReleaseAsset(const std::shared_ptr<const void>& asset) {
    if (!asset) return;
    for (auto& [key, rec] : S().records) {
        if (rec.asset != asset) continue;
        if (rec.holds > 0 && --rec.holds == 0) rec.asset.reset();
        return;
    }
}

void Addressables::Release(const TexturePtr& texture) {
    if (!texture) return;
    for (auto& [key, rec] : S().records) {
        if (rec.texture != texture) continue;
        if (rec.holds > 0 && --rec.holds == 0) rec.texture.reset();
        return;
    }
}

int Addressables::HoldCount(const std::string& key) {
    auto it = S().records.find(key);
    return it == S().records.end() ? 0 : it->second.holds;
}

namespace {

// Builds a template's root once its bundles are in, under `parent` (the hidden holder when
// absent), and records it in `table` so its release gives its hold back.
AssetOperation<Ref<GameObject>> BuildTemplate(const std::string& key, std::optional<Ref<GameObject>> parent,
                                              std::map<int, std::string> State::*table) {
    AssetOperation<Ref<GameObject>> op;
    Addressables::TemplateBuilder builder;
    LocationPtr loc;
    try {
        loc = LocateTemplate(key, builder);
    } catch (...) {
        op.Fail(std::current_exception());
        return op;
    }
    const std::uint64_t gen = generation;
    EnsureThen(loc, [op, loc, key, builder, parent, table, gen](std::exception_ptr e) mutable {
        if (gen != generation) return;
        if (e) return op.Fail(e);
        try {
            const auto bytes = EntryBytes(*loc);
            auto root = builder(parent ? *parent : Holder(), bytes);
            if (!root) throw AssetException("The template '" + key + "' built nothing");
            (S().*table)[root->InstanceId()] = key;
            ++S().records[key].holds;
            op.Succeed(root);
        } catch (const BundleGone&) {
            throw;  // fetched again, then loaded once more
        } catch (...) {
            op.Fail(std::current_exception());
        }
    });
    return op;
}

}  // namespace

AssetOperation<Ref<GameObject>> Addressables::LoadTemplateAsync(const std::string& key) {
    return BuildTemplate(key, std::nullopt, &State::templates);
}

void Addressables::ReleaseTemplate(const Ref<GameObject>& templateObject) {
    auto it = S().templates.find(templateObject.InstanceId());
    if (it == S().templates.end()) return;
    auto& rec = S().records[it->second];
    if (rec.holds > 0) --rec.holds;
    S().templates.erase(it);
    Destroy(Ref<Object>(templateObject));
}

AssetOperation<Ref<GameObject>> Addressables::InstantiateAsync(const std::string& key,
                                                               const Ref<GameObject>& parent) {
    return BuildTemplate(key, parent, &State::instances);
}

bool Addressables::ReleaseInstance(const Ref<GameObject>& instance) {
    auto it = S().instances.find(instance.InstanceId());
    if (it == S().instances.end()) return false;
    auto& rec = S().records[it->second];
    if (rec.holds > 0) --rec.holds;
    S().instances.erase(it);
    Destroy(Ref<Object>(instance));
    return true;
}

Ref<GameObject> Addressables::Instantiate(const Ref<GameObject>& templateObject,
                                          const Ref<GameObject>& parent) {
    auto it = S().templates.find(templateObject.InstanceId());
    if (!templateObject || it == S().templates.end())
        throw std::invalid_argument("Addressables::Instantiate: not a loaded template");
    TemplateBuilder builder;
    const auto loc = LocateTemplate(it->second, builder);
    return builder(parent, EntryBytes(*loc));
}

Task<void> Addressables::LoadSceneAsync(std::string key) {
    const LocationPtr loc = Locate(key);
    if (loc->Type != ResourceType::Scene)
        throw AssetException("'" + key + "' is a " + ToString(loc->Type) + ", not a scene");
    co_await DownloadDependenciesAsync(key);
    co_await SceneManager::LoadScene(key);
}

void Addressables::ResetForTests() {
    ++generation;
    auto builders = std::move(S().builders);
    S() = State{};
    // Registrations are the program's, made once at start; they outlive a reset.
    S().builders = std::move(builders);
}

}  // namespace host
