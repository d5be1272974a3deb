/*
 * Exercises asset loading from the catalog to the finished object, against a real HTTP server on
 * the local machine. The fixture packs two bundles, serves them with a catalog that states their
 * size and hash, and redirects catalog addresses to the server's port. A load fetches its bundle
 * on a worker, stores it in the cache folder, and delivers its answer when the frame loop next
 * runs, so tests alternate between waiting for workers and running a frame. Server hit counts show
 * whether the cache was used, and hold counts show who still keeps an asset.
 */
#include "host/assets/Addressables.h"

#include <httplib.h>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "host/assets/AssetCache.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/BundleArchive.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"

namespace host {
namespace {

std::string Str(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// A loopback asset server: named files, hit counts and the most requests served at once.
class AssetServer {
public:
    // The handler runs on the server's own threads, so the maps and the peak are guarded by the
    // mutex. The port is bound before the thread starts, so Url is valid once the constructor
    // returns, and the final wait makes sure that the first request finds the server listening.
    AssetServer() {
        server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++concurrent_;
            {
                std::lock_guard lock(mutex_);
                peak_ = std::max(peak_, now);
                // Counted before the lookup, so a request that ends in 404 is a hit as well.
                ++hits_[req.matches[1]];
            }
            // The delay runs without the lock. Sleeping with it held would make the requests take
            // turns and block Put and Hits meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
            std::string body;
            bool found = false;
            {
                std::lock_guard lock(mutex_);
                auto it = files_.find(req.matches[1]);
                if (it != files_.end()) {
                    // Copied under the lock, because a test may replace the file with Put while
                    // the answer is being built.
                    body = it->second;
                    found = true;
                }
            }
            --concurrent_;
            if (!found) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~AssetServer() {
        // stop makes the listening call return, which lets the join end. Destroying a thread that
        // was never joined would terminate the process.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }
    void Put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path that was never requested reads as 0.
        return hits_[path];
    }
    int Peak() {
        std::lock_guard lock(mutex_);
        return peak_;
    }
    void SetDelayMs(int ms) { delayMs_ = ms; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
    std::atomic<int> concurrent_{0};
    int peak_ = 0;
    std::atomic<int> delayMs_{0};
};

// The picture is two pixels wide and one high, in one colour; tests check the width and the colour
// to recognise it.
std::string Png(Color32 c) { return Str(ImageConversion::EncodeToPNG(Texture2D(2, 1, c))); }

class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Addressables::ResetForTests();
        // Catalog ids carry a build-time host; the transform points them at the test server.
        Addressables::SetInternalIdTransform([this](const ResourceLocation& loc) {
            const std::string prefix = "http://build.local";
            if ((loc.Type == ResourceType::AssetBundle || loc.Type == ResourceType::Text) &&
                loc.InternalId.rfind(prefix, 0) == 0)
                return server.Url(loc.InternalId.substr(prefix.size() + 1));
            return loc.InternalId;
        });
        BundleArchive icons;
        icons.Add("a.png", Str2(Png({255, 0, 0, 255})));
        icons.Add("b.png", Str2(Png({0, 255, 0, 255})));
        // Not a picture, but properly packed and hashed, so the download succeeds and only the
        // decoding can fail.
        icons.Add("broken.png", {1, 2, 3});
        iconsBytes = Str(icons.Write());
        BundleArchive shared;
        // Stored under the full address, because its catalog line names no entry.
        shared.Add("Templates/Parts/Cell", {'h', 'i'});
        shared.Add("jp.font", Str2(R"({"family": "Round Sans", "file": "/nowhere/round.ttf", "size": 40})"));
        shared.Add("outline.material",
                   Str2(R"({"shader": "UI/Default", "colors": {"_OutlineColor": [0, 0, 0, 1]}})"));
        shared.Add("info.asset", Str2(R"({"Identifier": "build-42"})"));
        // Well-formed JSON with a number where the family name belongs, so the failure comes from
        // checking the content and not from parsing.
        shared.Add("bad.font", Str2(R"({"family": 3})"));
        sharedBytes = Str(shared.Write());
        server.Put("icons.bundle", iconsBytes);
        server.Put("shared.bundle", sharedBytes);
        // The catalog takes sizes and hashes from iconsBytes and sharedBytes, so it can only be
        // built once both are filled.
        server.Put("catalog.json", Catalog());
    }
    void TearDown() override {
        Engine::ResetForTests();
        Addressables::ResetForTests();
    }
    static std::vector<std::uint8_t> Str2(const std::string& s) { return {s.begin(), s.end()}; }

    // Builds the catalog JSON around the current bundle bytes. The extra text goes straight after
    // the last asset, so it must begin with a comma. Sprites/A also depends on the shared bundle,
    // while Sprites/B needs only icons; the size and hit counts in the tests rest on that
    // difference.
    std::string Catalog(const std::string& extra = "") const {
        const auto hash = [](const std::string& s) { return AssetCache::Sha256Hex(Str2(s)); };
        return R"({"version": "1", "bundles": [
            {"key": "icons", "url": "http://build.local/icons.bundle", "size": )" +
               std::to_string(iconsBytes.size()) + R"(, "hash": ")" + hash(iconsBytes) + R"("},
            {"key": "shared", "url": "http://build.local/shared.bundle", "size": )" +
               std::to_string(sharedBytes.size()) + R"(, "hash": ")" + hash(sharedBytes) + R"("}],
          "assets": [
            {"key": "Sprites/A", "type": "Sprite", "bundle": "icons", "entry": "a.png", "labels": ["#Sprite"], "dependencies": ["shared"]},
            {"key": "Sprites/B", "type": "Sprite", "bundle": "icons", "entry": "b.png", "labels": ["#Sprite"]},
            {"key": "Sprites/Broken", "type": "Texture", "bundle": "icons", "entry": "broken.png"},
            {"key": "Templates/Parts/Cell", "type": "Template", "bundle": "shared"},
            {"key": "Scene/TitleScene", "type": "Scene", "bundle": "shared"},
            {"key": "Font/jp", "type": "Font", "bundle": "shared", "entry": "jp.font"},
            {"key": "Font/bad", "type": "Font", "bundle": "shared", "entry": "bad.font"},
            {"key": "Font/Outline", "type": "Material", "bundle": "shared", "entry": "outline.material"},
            {"key": "Data/Info", "type": "DataAsset", "bundle": "shared", "entry": "info.asset"})" +
               extra + "]}";
    }

    // Downloads run on workers: let them finish, then let the frame loop take their answers.
    template <class T>
    static void Await(AssetOperation<T>& op) {
        // Each round lets the workers finish and then runs one frame to take their answers.
        // Several rounds may be needed, since an answer can lead to further work. The limit of 200
        // turns a stuck operation into a failure instead of a hang.
        for (int i = 0; i < 200 && !op.IsDone(); ++i) {
            WorkerPool::WaitIdle();
            Engine::Instance().RunFrame();
        }
        // A fatal failure here leaves only this function. The calling test carries on, so its next
        // line may still fail on the unfinished operation.
        ASSERT_TRUE(op.IsDone()) << "operation never ended";
    }
    void Init() {
        auto op = Addressables::InitializeAsync("http://build.local/catalog.json");
        Await(op);
        ASSERT_EQ(op.status(), AssetOperation<void>::Status::Succeeded);
    }

    AssetServer server;
    std::string iconsBytes, sharedBytes;
};

TEST_F(AddressablesTest, LoadsPicturesByAddressWithHoldsAndADistinctInvalidAddress) {
    Init();
    auto a = Addressables::LoadTextureAsync("Sprites/A");
    // Asked for before the first load has ended, so the two must share one download and one
    // texture while each takes its own hold.
    auto again = Addressables::LoadTextureAsync("Sprites/A");
    Await(a);
    Await(again);
    const TexturePtr tex = a.Result();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->name(), "Sprites/A");
    EXPECT_EQ(again.Result(), tex) << "one texture, two holds";
    EXPECT_EQ(Addressables::HoldCount("Sprites/A"), 2);
    EXPECT_EQ(server.Hits("icons.bundle"), 1) << "a bundle is downloaded once";
    Addressables::Release(tex);
    Addressables::Release(tex);
    // One release more than there were holds: the count stops at 0 and does not go negative.
    Addressables::Release(tex);
    EXPECT_EQ(Addressables::HoldCount("Sprites/A"), 0);

    auto missing = Addressables::LoadTextureAsync("Sprites/Nope");
    Await(missing);
    EXPECT_THROW(missing.Result(), InvalidKeyException);
    auto broken = Addressables::LoadTextureAsync("Sprites/Broken");
    Await(broken);
    // The address is known but its data cannot be decoded, which is a different failure from an
    // address missing from the catalog.
    EXPECT_THROW(broken.Result(), AssetException);
    auto wrongType = Addressables::LoadTextureAsync("Templates/Parts/Cell");
    Await(wrongType);
    EXPECT_THROW(wrongType.Result(), AssetException);
    EXPECT_THROW(Addressables::Locate("Sprites/Nope"), InvalidKeyException);
}

TEST_F(AddressablesTest, ALoadAskedForWhileItsBundleIsOnItsWayEndsWithThatDownloadNotBefore) {
    Init();
    auto first = Addressables::LoadTextureAsync("Sprites/B");
    // The worker has fetched and cached the bundle; its answer still waits for the frame loop.
    WorkerPool::WaitIdle();
    ASSERT_FALSE(first.IsDone());
    // The file is already in the cache, yet the request counts as pending until a frame takes its
    // answer.
    EXPECT_EQ(Addressables::PendingWebRequests(), 1);
    auto second = Addressables::LoadTextureAsync("Sprites/B");
    EXPECT_FALSE(second.IsDone()) << "the second load must not overtake the one that downloads";
    std::vector<int> order;
    // The callbacks record the order of completion. Waiting for the second load is enough, because
    // the first must have ended by then.
    first.OnCompleted([&](const auto&) { order.push_back(1); });
    second.OnCompleted([&](const auto&) { order.push_back(2); });
    Await(second);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Addressables::PendingWebRequests(), 0);
    EXPECT_EQ(server.Hits("icons.bundle"), 1);
    // Once the answer is in, a load of a cached bundle ends at once.
    auto third = Addressables::LoadTextureAsync("Sprites/B");
    EXPECT_TRUE(third.IsDone());
}

TEST_F(AddressablesTest, APictureInMemoryIsHandedOutAtOnceWhileItsBundleIsKnownToBeCached) {
    Init();
    auto first = Addressables::LoadTextureAsync("Sprites/A");
    Await(first);
    const TexturePtr tex = first.Result();
    ASSERT_TRUE(tex);
    for (int holds = 2; holds <= 3; ++holds) {
        auto again = Addressables::LoadTextureAsync("Sprites/A");
        // No frame runs between the call and this check, so the answer has to come straight from
        // memory.
        ASSERT_TRUE(again.IsDone());
        EXPECT_EQ(again.Result(), tex);
        EXPECT_EQ(Addressables::HoldCount("Sprites/A"), holds);
    }

    // Still held, but its bundle is no longer known to be cached: fetched again first.
    ASSERT_TRUE(Addressables::ClearDependencyCacheForAll());
    auto afterClear = Addressables::LoadTextureAsync("Sprites/A");
    EXPECT_FALSE(afterClear.IsDone());
    Await(afterClear);
    // Fetching the bundle again does not replace the texture that is still held. The caller gets
    // the same object with a fourth hold, at the cost of a second download.
    EXPECT_EQ(afterClear.Result(), tex);
    EXPECT_EQ(Addressables::HoldCount("Sprites/A"), 4);
    EXPECT_EQ(server.Hits("icons.bundle"), 2);
    // One release for each successful load: the first, the two in the loop and the one after
    // clearing.
    for (int i = 0; i < 4; ++i) Addressables::Release(tex);
    EXPECT_EQ(Addressables::HoldCount("Sprites/A"), 0);
}

// Loads remember which bundles are in the cache folder; one removed from it behind their
// back, or by clearing the cache, is fetched again by the next load that needs it.
TEST_F(AddressablesTest, ABundleGoneFromTheCacheFolderIsFetchedAgainByTheNextLoad) {
    Init();
    const auto loadB = [] {
        auto op = Addressables::LoadTextureAsync("Sprites/B");
        Await(op);
        const TexturePtr tex = op.Result();
        EXPECT_TRUE(tex && tex->GetPixel32(0, 0) == (Color32{0, 255, 0, 255}));
        // Every hold given back, so that the next load reads the bundle again.
        Addressables::Release(tex);
    };
    loadB();
    // The first call gave its hold back, so this one has to read the bundle again. The unchanged
    // hit count shows that it came from the cache folder.
    loadB();
    EXPECT_EQ(server.Hits("icons.bundle"), 1);

    std::error_code ec;
    // Deletes the files without telling Addressables, so what it remembers about the cache is now
    // wrong. The next load has to notice that and download.
    std::filesystem::remove_all(Addressables::CacheRoot(), ec);
    ASSERT_FALSE(ec);
    loadB();
    EXPECT_EQ(server.Hits("icons.bundle"), 2);
    loadB();
    EXPECT_EQ(server.Hits("icons.bundle"), 2);

    // A template's bundle too, and after the cache is cleared.
    ASSERT_TRUE(Addressables::ClearDependencyCacheForAll());
    Addressables::RegisterTemplate("Templates/Parts/Cell",
                                   [](const Ref<GameObject>& parent, std::span<const std::uint8_t>) {
                                       auto root = GameObject::Create("Cell");
                                       root->SetParent(parent);
                                       return root;
                                   });
    const auto holder = GameObject::Create("Holder");
    auto cell = Addressables::InstantiateAsync("Templates/Parts/Cell", holder);
    Await(cell);
    EXPECT_TRUE(cell.Result());
    // The first download of this bundle in the test: Sprites/B does not depend on it.
    EXPECT_EQ(server.Hits("shared.bundle"), 1);
    std::filesystem::remove_all(Addressables::CacheRoot(), ec);
    auto again = Addressables::InstantiateAsync("Templates/Parts/Cell", holder);
    Await(again);
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(server.Hits("shared.bundle"), 2);
    loadB();
    // The icons bundle was lost twice, by clearing and by the deletion, but nothing asked for it
    // in between, so a single fetch brings the count from 2 to 3.
    EXPECT_EQ(server.Hits("icons.bundle"), 3);
}

TEST_F(AddressablesTest, DownloadSizeCountsEachBundleOnceAndOnlyUntilCached) {
    Init();
    const std::int64_t icons = static_cast<std::int64_t>(iconsBytes.size());
    const std::int64_t shared = static_cast<std::int64_t>(sharedBytes.size());
    // Sprites/A needs icons and shared, Sprites/B icons and the cell shared. The sum is icons +
    // shared, with neither bundle counted twice.
    auto both = Addressables::GetDownloadSizeAsync(
        std::vector<std::string>{"Sprites/A", "Sprites/B", "Templates/Parts/Cell"});
    // Read without running a frame: the size is known from the catalog, so the operation is
    // already done.
    EXPECT_EQ(both.Result(), icons + shared);
    EXPECT_EQ(Addressables::GetDownloadSizeAsync("Sprites/B").Result(), icons);
    // One unknown address fails the whole query; no partial sum is returned.
    EXPECT_THROW(Addressables::GetDownloadSizeAsync(std::vector<std::string>{"Sprites/A", "Nope"}).Result(),
                 InvalidKeyException);

    auto labelled = Addressables::LoadResourceLocationsAsync("#Sprite");
    EXPECT_EQ(labelled.Result().size(), 2u);

    auto dl = Addressables::DownloadDependenciesAsync("Sprites/A");
    // Downloads both bundles of Sprites/A, so its size drops to 0. Clearing the cache brings back
    // the full sum.
    Await(dl);
    dl.Result();
    EXPECT_EQ(Addressables::GetDownloadSizeAsync("Sprites/A").Result(), 0);
    EXPECT_TRUE(Addressables::ClearDependencyCacheForAll());
    EXPECT_EQ(Addressables::GetDownloadSizeAsync("Sprites/A").Result(), icons + shared);
}

TEST_F(AddressablesTest, BulkDownloadKeepsToTheRequestLimit) {
    std::string extra;
    for (int i = 0; i < 6; ++i) {
        BundleArchive b;
        // The loop number goes into the colour, so that each bundle holds a different picture.
        b.Add("p.png", Str2(Png({static_cast<std::uint8_t>(i), 0, 0, 255})));
        const std::string bytes = Str(b.Write());
        server.Put("b" + std::to_string(i) + ".bundle", bytes);
        extra += ",{\"key\": \"P/" + std::to_string(i) + "\", \"type\": \"Sprite\", \"bundle\": \"b" +
                 std::to_string(i) + "\", \"entry\": \"p.png\"}";
    }
    std::string catalog = Catalog(extra);
    std::string bundles;
    for (int i = 0; i < 6; ++i)
        bundles += ",{\"key\": \"b" + std::to_string(i) + "\", \"url\": \"http://build.local/b" +
                   std::to_string(i) + ".bundle\", \"size\": 10}";
    // Finds the end of the bundle list by its exact text, line break and indentation included. If
    // the layout in Catalog changes, find returns npos and insert throws.
    catalog.insert(catalog.find("],\n          \"assets\""), bundles);
    // Must come before Init, which reads the catalog that lists the new bundles. Their entries
    // have no hash and a made-up size, and the downloads still have to succeed.
    server.Put("catalog.json", catalog);
    Init();

    // Keeps each request open long enough for others to overlap it; with instant answers a missing
    // limit could go unnoticed.
    server.SetDelayMs(30);
    Addressables::SetMaxConcurrentWebRequests(2);
    std::vector<AssetOperation<void>> ops;
    for (int i = 0; i < 6; ++i)
        ops.push_back(Addressables::DownloadDependenciesAsync("P/" + std::to_string(i)));
    // The operations are all started before the first wait, so six downloads compete for two
    // places.
    for (auto& op : ops) Await(op);
    for (auto& op : ops) EXPECT_EQ(op.status(), AssetOperation<void>::Status::Succeeded);
    // The client must reach the limit exactly, which proves that it does work in parallel. The
    // server may see fewer at once, depending on timing, so there only the upper bound is checked.
    EXPECT_EQ(Addressables::PeakConcurrentWebRequests(), 2);
    EXPECT_LE(server.Peak(), 2);
}

TEST_F(AddressablesTest, TamperedBundleIsRefusedAndNotCached) {
    Init();
    // The catalog still describes the old bytes, so one added character makes the download
    // disagree with it.
    server.Put("icons.bundle", iconsBytes + "x");
    auto op = Addressables::LoadTextureAsync("Sprites/B");
    Await(op);
    EXPECT_THROW(op.Result(), AssetException);
    // A size above 0 shows that the refused bundle was not stored and would be fetched again.
    EXPECT_GT(Addressables::GetDownloadSizeAsync("Sprites/B").Result(), 0);
}

TEST_F(AddressablesTest, TemplatesInstantiateTrackedCopiesThatReleaseDestroys) {
    std::vector<std::string> seen;
    Addressables::RegisterTemplate("Templates/Parts/Cell",
                                   [&](const Ref<GameObject>& parent, std::span<const std::uint8_t> data) {
                                       // Records the entry's bytes, to show that the builder is
                                       // given the content of the bundle entry.
                                       seen.emplace_back(data.begin(), data.end());
                                       auto o = GameObject::Create("Cell");
                                       o->SetParent(parent);
                                       return o;
                                   });
    Init();
    auto parent = GameObject::Create("List");
    auto inst = Addressables::InstantiateAsync("Templates/Parts/Cell", parent);
    Await(inst);
    Ref<GameObject> cell = inst.Result();
    EXPECT_EQ(cell->Parent(), parent);
    EXPECT_EQ(seen, std::vector<std::string>{"hi"});
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/Cell"), 1);

    auto tmpl = Addressables::LoadTemplateAsync("Templates/Parts/Cell");
    Await(tmpl);
    EXPECT_FALSE(tmpl.Result()->ActiveInHierarchy()) << "a template is kept out of the way";
    // A copy made directly from a loaded template takes no hold. The count of 2 below comes from
    // the tracked instance and the loaded template.
    auto copy = Addressables::Instantiate(tmpl.Result(), parent);
    EXPECT_EQ(copy->Parent(), parent);
    // The argument must be a loaded template; an ordinary object is refused.
    EXPECT_THROW(Addressables::Instantiate(parent), std::invalid_argument);
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/Cell"), 2);

    // Releasing gives back the instance's hold and works once. The second call finds nothing
    // tracked and returns false.
    EXPECT_TRUE(Addressables::ReleaseInstance(cell));
    EXPECT_FALSE(Addressables::ReleaseInstance(cell));
    EXPECT_FALSE(Addressables::ReleaseInstance(copy)) << "an untracked copy";
    Addressables::ReleaseTemplate(tmpl.Result());
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/Cell"), 0);
    // The release only marks the object for destruction. After this frame the reference reads as
    // empty.
    Engine::Instance().RunFrame();
    EXPECT_FALSE(cell);
}

TEST_F(AddressablesTest, FontsMaterialsAndDataAssetsLoadByAddressWithHolds) {
    Init();
    auto font = Addressables::LoadFontAsync("Font/jp");
    auto again = Addressables::LoadFontAsync("Font/jp");
    Await(font);
    Await(again);
    ASSERT_TRUE(font.Result());
    EXPECT_EQ(font.Result()->name(), "Font/jp");
    EXPECT_EQ(font.Result()->family(), "Round Sans");
    EXPECT_EQ(font.Result()->pointSize(), 40);
    EXPECT_EQ(again.Result(), font.Result());
    EXPECT_EQ(Addressables::HoldCount("Font/jp"), 2);

    auto outline = Addressables::LoadMaterialAsync("Font/Outline");
    auto info = Addressables::LoadDataAssetAsync("Data/Info");
    Await(outline);
    Await(info);
    EXPECT_EQ(outline.Result()->GetColor("_OutlineColor"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(info.Result()->Get("Identifier"), "build-42");

    // The last release lets the asset go: the next load reads it afresh.
    const FontPtr first = font.Result();
    Addressables::ReleaseAsset(first);
    Addressables::ReleaseAsset(first);
    Addressables::ReleaseAsset(first);  // one too many: ignored
    EXPECT_EQ(Addressables::HoldCount("Font/jp"), 0);
    auto fresh = Addressables::LoadFontAsync("Font/jp");
    Await(fresh);
    EXPECT_NE(fresh.Result(), first);
    EXPECT_EQ(Addressables::HoldCount("Font/jp"), 1);

    // Each kind loads only as itself; a malformed entry and a missing address fail.
    auto wrong = Addressables::LoadFontAsync("Data/Info");
    auto texture = Addressables::LoadTextureAsync("Font/jp");
    auto bad = Addressables::LoadFontAsync("Font/bad");
    auto missing = Addressables::LoadMaterialAsync("Font/None");
    Await(wrong);
    Await(texture);
    Await(bad);
    Await(missing);
    EXPECT_THROW(wrong.Result(), AssetException);
    EXPECT_THROW(texture.Result(), AssetException);
    // The more specific exception marks an entry that was found but has the wrong shape.
    EXPECT_THROW(bad.Result(), AssetFormatException);
    EXPECT_THROW(missing.Result(), InvalidKeyException);
    EXPECT_EQ(Addressables::HoldCount("Font/bad"), 0) << "a failed load takes no hold";
}

TEST_F(AddressablesTest, CatalogUpdatesAreFoundAndApplied) {
    Init();
    auto none = Addressables::CheckForCatalogUpdates();
    Await(none);
    EXPECT_TRUE(none.Result().empty());
    EXPECT_EQ(server.Hits("catalog.json"), 1) << "the check right after the load asks nothing";

    // Only the check straight after loading is answered without a request. This one downloads the
    // catalog, so the hit count rises to 2.
    auto unchanged = Addressables::CheckForCatalogUpdates();
    Await(unchanged);
    EXPECT_TRUE(unchanged.Result().empty());
    EXPECT_EQ(server.Hits("catalog.json"), 2);

    server.Put("catalog.json",
               Catalog(R"(,{"key": "Sprites/C", "type": "Sprite", "bundle": "icons", "entry": "b.png"})"));
    auto changed = Addressables::CheckForCatalogUpdates();
    Await(changed);
    // A change is reported by the catalog's original address, not by the one the transform leads
    // to, and UpdateCatalogs takes that same value.
    ASSERT_EQ(changed.Result(), std::vector<std::string>{"http://build.local/catalog.json"});
    // Checking only reports. The old catalog stays in use until UpdateCatalogs is called.
    EXPECT_THROW(Addressables::Locate("Sprites/C"), InvalidKeyException);
    auto update = Addressables::UpdateCatalogs(changed.Result());
    Await(update);
    EXPECT_EQ(Addressables::Locate("Sprites/C")->InternalId, "b.png");

    server.Put("catalog.json", "{broken");
    auto bad = Addressables::InitializeAsync("http://build.local/catalog.json");
    Await(bad);
    EXPECT_THROW(bad.Result(), AssetException);
    EXPECT_NO_THROW(Addressables::Locate("Sprites/C")) << "a bad catalog does not replace a good one";
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Reuses the server, bundles and catalog of the base fixture under a suite name of its own.
class AddressableScenesTest : public AddressablesTest {};

TEST_F(AddressableScenesTest, ASceneLoadsAfterItsBundlesAreDownloaded) {
    // The scene is built by code registered under its catalog address. No bundle entry exists for
    // it, but the bundle must still be downloaded first.
    SceneManager::Register("Scene/TitleScene", [](Scene& scene) { scene.CreateObject("TitleRoot"); });
    Init();
    auto load = Addressables::LoadSceneAsync("Scene/TitleScene");
    // The same loop as Await, written out because a scene load returns a task and not an
    // AssetOperation.
    for (int i = 0; i < 200 && !load.IsCompleted(); ++i) {
        WorkerPool::WaitIdle();
        Engine::Instance().RunFrame();
    }
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scene/TitleScene");
    EXPECT_TRUE(GameObject::Find("TitleRoot"));
    EXPECT_EQ(server.Hits("shared.bundle"), 1);

    auto unknown = Addressables::LoadSceneAsync("Scene/Nowhere");
    // An unknown address fails before any work starts, so no frame is needed.
    ASSERT_TRUE(unknown.IsCompleted());
    EXPECT_THROW(unknown.Result(), InvalidKeyException);
    auto notAScene = Addressables::LoadSceneAsync("Sprites/A");
    EXPECT_THROW(notAScene.Result(), AssetException);
    SceneManager::ResetForTests();
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// The key is taken by value because the coroutine can be suspended after the caller's argument is
// gone. The local pointer keeps the texture alive, so its width can still be read once the hold is
// released.
Task<int> WidthOf(std::string key) {
    const TexturePtr tex = co_await Addressables::LoadTextureAsync(key);
    Addressables::Release(tex);
    co_return tex->width();
}

TEST_F(AddressableScenesTest, TasksAwaitAssetOperations) {
    Init();
    auto width = WidthOf("Sprites/B");
    for (int i = 0; i < 200 && !width.IsCompleted(); ++i) {
        WorkerPool::WaitIdle();
        Engine::Instance().RunFrame();
    }
    EXPECT_EQ(width.Result(), 2);
    EXPECT_EQ(Addressables::HoldCount("Sprites/B"), 0);
    auto missing = WidthOf("Sprites/Nope");
    // The operation has already failed when it is awaited, so the task ends without a frame. The
    // exception passes through co_await and is stored in the task until Result throws it.
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), InvalidKeyException);
}

}  // namespace
}  // namespace host
