/*
 * Exercises the asset code piece by piece: key checks, catalog parsing, bundle packing, the disk
 * cache, HTTP downloads and awaitable operations. The tests share no mutable state, so their order
 * doesn't matter. Malformed keys, catalogs and bundles are expected to throw, while a failed
 * download comes back as a value that carries a status or an error text. The last test drives
 * operations through a tiny coroutine type and reads the order of events from a log.
 */
#include <httplib.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "host/assets/AssetCache.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/AssetFetch.h"
#include "host/assets/AssetKey.h"
#include "host/assets/BundleArchive.h"
#include "host/assets/ContentCatalog.h"

namespace host {
namespace {

TEST(AssetKey, FileBackedKeysMustStayInsideTheirFolder) {
    using namespace std::string_literals;
    // Dots are refused only as a whole path segment, which is why "a..b/c.d" passes and
    // "Dialog/.." doesn't. The last entry needs the s suffix: it keeps all 9 characters, where a
    // plain literal would stop at the NUL and leave the harmless key "Dialog".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Dialog/CommonDialog", true},
        {"Message/msg_EN", true},
        {"a..b/c.d", true},
        {"", false},
        {"../secret", false},
        {"Dialog/../../etc/passwd", false},
        {"Dialog/..", false},
        {"./Dialog", false},
        {"/etc/passwd", false},
        {"C:/Windows", false},
        {"Dialog\\CommonDialog", false},
        {"Dialog//CommonDialog", false},
        {"Dialog/", false},
        {"Dialog\0/x"s, false},
    };
    for (const auto& [key, ok] : cases) {
        EXPECT_EQ(AssetKey::IsSafeFileKey(key), ok) << key;
        // The predicate and the throwing form must agree on each key, so both run on the same
        // table.
        if (ok) {
            EXPECT_NO_THROW(AssetKey::ValidateFileKey(key));
        } else {
            EXPECT_THROW(AssetKey::ValidateFileKey(key), UnsafeKeyException) << key;
        }
    }
}

// The first asset lists its own bundle, "icons", among its dependencies to provoke a duplicate,
// and the other two leave out "entry" to reach the default. The URLs are only parsed here, never
// contacted.
constexpr const char* kCatalog = R"({
  "version": "7",
  "bundles": [
    {"key": "icons", "url": "http://127.0.0.1:1/icons.bundle", "size": 2048, "hash": "ab"},
    {"key": "shared", "url": "https://example.invalid/shared.bundle", "size": 10}
  ],
  "assets": [
    {"key": "Sprites/Icon/Ticket/1", "type": "Sprite", "bundle": "icons", "entry": "Ticket/1.png",
     "labels": ["#Sprite"], "dependencies": ["shared", "icons"]},
    {"key": "Sprites/Icon/Ticket/1#tex", "type": "Texture", "bundle": "icons", "labels": ["#Sprite"]},
    {"key": "Dialog/ShopDialog", "type": "Template", "bundle": "shared"}
  ]
})";

TEST(ContentCatalog, ReadsBundlesAssetsLabelsAndDependencies) {
    const auto c = ContentCatalog::Parse(kCatalog);
    EXPECT_EQ(c.Version(), "7");
    ASSERT_EQ(c.Bundles().size(), 2u);
    const auto icon = c.Find("Sprites/Icon/Ticket/1");
    // Find gives a null pointer for an unknown key, so this check must stop the test before the
    // dereferences below.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Type, ResourceType::Sprite);
    EXPECT_EQ(icon->InternalId, "Ticket/1.png");
    // The asset's bundle "icons" goes in first, then "shared" from the list; the listed "icons" is
    // already there and is skipped. That leaves two entries, not three.
    ASSERT_EQ(icon->Dependencies.size(), 2u) << "own bundle first, duplicates dropped";
    EXPECT_EQ(icon->Dependencies[0]->PrimaryKey, "icons");
    EXPECT_EQ(icon->Dependencies[0]->Size, 2048);
    EXPECT_FALSE(icon->Dependencies[0]->HasDependencies());
    EXPECT_EQ(icon->Dependencies[1]->PrimaryKey, "shared");
    EXPECT_EQ(c.Find("Dialog/ShopDialog")->InternalId, "Dialog/ShopDialog") << "entry defaults to the key";
    EXPECT_EQ(c.WithLabel("#Sprite").size(), 2u);
    EXPECT_TRUE(c.WithLabel("#None").empty());
    EXPECT_EQ(c.Find("Sprites/Icon/Ticket/2"), nullptr);
}

TEST(ContentCatalog, RefusesMalformedCatalogs) {
    // Covers the document's outer shape, then bundle faults (scheme, negative or absent size,
    // repeated key), then asset faults (unknown bundle, unknown type, no key, a label that isn't
    // text).
    const std::vector<std::string> bad = {
        "not json",
        "[]",
        R"({"bundles": [{"key": "b", "url": "file:///etc/passwd", "size": 1}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b", "size": -1}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b"}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b", "size": 1}, {"key": "b", "url": "http://h/c", "size": 1}]})",
        R"({"assets": [{"key": "a", "type": "Sprite", "bundle": "missing"}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b", "size": 1}], "assets": [{"key": "a", "type": "Cake", "bundle": "b"}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b", "size": 1}], "assets": [{"type": "Sprite", "bundle": "b"}]})",
        R"({"bundles": [{"key": "b", "url": "http://h/b", "size": 1}], "assets": [{"key": "a", "type": "Sprite", "bundle": "b", "labels": [1]}]})",
    };
    for (const auto& json : bad) EXPECT_THROW(ContentCatalog::Parse(json), AssetException) << json;
}

TEST(BundleArchive, RoundTripAndRefusal) {
    BundleArchive a;
    a.Add("Ticket/1.png", {1, 2, 3});
    // An entry with no bytes is still an entry: Find must return a pointer to an empty vector for
    // it, and null only for a name that was not added.
    a.Add("empty", {});
    const auto bytes = a.Write();
    const auto b = BundleArchive::Read(bytes);
    ASSERT_NE(b.Find("Ticket/1.png"), nullptr);
    EXPECT_EQ(*b.Find("Ticket/1.png"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(b.Find("empty")->empty());
    EXPECT_EQ(b.Find("../x"), nullptr);
    EXPECT_THROW(BundleArchive::Read(std::vector<std::uint8_t>{0x93, 1, 2, 3}), AssetException);  // a list
    EXPECT_THROW(BundleArchive::Read(std::vector<std::uint8_t>{0x81, 0xa1, 'k', 1}), AssetException);  // int value
    EXPECT_THROW(BundleArchive::Read(std::vector<std::uint8_t>{0xc1}), AssetException);
}

TEST(AssetCache, StoresByHashedNameAndClears) {
    // The process id keeps simultaneous runs apart, and the removal below clears what an earlier
    // run with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("asset-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    AssetCache cache(root);
    // Used directly as a file name, this key would climb two folders above the root. The size, 3,
    // agrees with the three bytes written below.
    ResourceLocation b{"../../evil", "http://h/b", ResourceType::AssetBundle, {}, {}, 3, "h1"};
    EXPECT_FALSE(cache.Has(b));
    cache.Write(b, std::vector<std::uint8_t>{7, 8, 9});
    EXPECT_TRUE(cache.Has(b));
    EXPECT_EQ(*cache.Read(b), (std::vector<std::uint8_t>{7, 8, 9}));
    for (const auto& f : std::filesystem::directory_iterator(root)) {
        EXPECT_EQ(f.path().parent_path(), root);
        // A SHA-256 in hex takes 64 characters and the suffix 7, so the name's length is 71
        // whatever the key looks like.
        EXPECT_EQ(f.path().filename().string().size(), 64u + 7u);
    }
    // The copy differs in Hash alone, which proves that the hash takes part in the lookup along
    // with the key.
    ResourceLocation newer = b;
    newer.Hash = "h2";
    EXPECT_FALSE(cache.Has(newer)) << "a new content hash is a new download";
    EXPECT_TRUE(cache.Clear());
    EXPECT_FALSE(cache.Has(b));
    EXPECT_EQ(AssetCache::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(AssetFetch, GetsOverHttpAndRefusesOtherSchemesAndOversizedAnswers) {
    httplib::Server server;
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // Binding comes before the thread starts so that the port is already known here and the base
    // URL can be built from it.
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop, hence the thread. It borrows the server by reference
    // and must be joined before the test returns; the checks below are all EXPECT, because an
    // ASSERT that returned early would destroy a joinable thread and end the process.
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    const auto ok = AssetFetch::Get(base + "/ok");
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(std::string(ok.Body.begin(), ok.Body.end()), "hello");
    const auto missing = AssetFetch::Get(base + "/none");
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Status, 404);
    // The body is 4096 bytes, under 5000 but over the limit of 1000. An oversized answer is
    // dropped whole, not cut to the limit.
    const auto big = AssetFetch::Get(base + "/big", 5000, 1000);
    EXPECT_FALSE(big.Ok());
    EXPECT_TRUE(big.Body.empty());
    const auto file = AssetFetch::Get("file:///etc/hostname");
    EXPECT_FALSE(file.Ok());
    EXPECT_FALSE(file.Error.empty());
    // Plain http leaves the device never: refused before any connection, and a plain answer's
    // redirect is not followed, not even back to loopback.
    const auto remote = AssetFetch::Get("http://assets.example.com/catalog.json");
    EXPECT_FALSE(remote.Ok());
    // The text must mention https, which tells a refusal by scheme from an ordinary connection
    // failure.
    EXPECT_NE(remote.Error.find("https"), std::string::npos) << remote.Error;
    const auto moved = AssetFetch::Get(base + "/moved");
    EXPECT_FALSE(moved.Ok());
    // The redirect's own status is reported; following it would have given 200 and "hello".
    EXPECT_EQ(moved.Status, 302);
    // stop makes the listening call return, so it has to come before join, which would otherwise
    // wait forever.
    server.stop();
    t.join();
}

}  // namespace
}  // namespace host

#include <coroutine>

#include "host/assets/AssetOperation.h"

namespace host {
namespace {

// The smallest coroutine that runs eagerly and keeps nothing.
struct Eager {
    // Never suspending at the start runs the body inside the caller up to the first unfinished
    // await. Never suspending at the end lets the frame free itself, so no handle has to be kept.
    struct promise_type {
        Eager get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

// The operations are taken by value, so the copies live in the coroutine frame while it waits, and
// they share their outcome with the caller's objects. The log is only a reference and must outlive
// the last resumption.
Eager AwaitBoth(AssetOperation<int> number, AssetOperation<void> done, std::vector<std::string>& log) {
    // This await sits outside the try, so a failed number would reach unhandled_exception and
    // terminate the program.
    const int n = co_await number;
    log.push_back("number " + std::to_string(n));
    try {
        // Awaiting a failed operation rethrows the exception given to Fail, which is how the catch
        // below gets its text.
        co_await done;
        log.push_back("done");
    } catch (const AssetException& e) {
        log.push_back(std::string("failed: ") + e.what());
    }
}

TEST(AssetOperation, CallbacksAndAwaitersRunWhenItEndsOrAtOnce) {
    AssetOperation<int> number;
    AssetOperation<void> done;
    std::vector<std::string> log;
    // Registered before the coroutine starts waiting, so its line comes first in the log.
    number.OnCompleted([&](const AssetOperation<int>& op) { log.push_back("callback " + std::to_string(op.Result())); });
    AwaitBoth(number, done, log);
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(number.Result(), std::logic_error);
    // Succeed runs the callback and resumes the coroutine before it returns. The coroutine then
    // stops again at the second await, so the log holds just two lines.
    number.Succeed(7);
    number.Succeed(8);  // only the first ending counts
    EXPECT_EQ(log, (std::vector<std::string>{"callback 7", "number 7"}));
    done.Fail(std::make_exception_ptr(AssetException("gone")));
    EXPECT_EQ(log.back(), "failed: gone");

    std::vector<std::string> late;
    AwaitBoth(number, done, late);  // both ended already: runs through at once
    EXPECT_EQ(late, (std::vector<std::string>{"number 7", "failed: gone"}));
}

}  // namespace
}  // namespace host
