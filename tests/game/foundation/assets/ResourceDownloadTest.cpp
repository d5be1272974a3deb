// The catalog start-up at the server's asset URL, the size queries of remote content and the
// bulk download with its confirmation and progress bar, over a small catalog served on loopback
// whose locations carry the build's local-host prefix.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/app/services/DownloadBar.h"
#include "game/foundation/assets/IDTransformer.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "host/assets/AssetCache.h"
#include "host/assets/BundleArchive.h"
#include "host/graphics/ImageConversion.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;
using DownloadList = ResourceLoader::DownloadList;

// Archives work on bytes while the server script answers with strings. Both conversions copy by
// range and not up to a terminator, so zero bytes inside a bundle survive.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Str(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }
std::vector<std::uint8_t> Png(std::uint8_t red) {
    return host::ImageConversion::EncodeToPNG(host::Texture2D(2, 2, {red, 0, 0, 255}));
}

// The dialog fixture is the base because the download flow asks its question in a dialog. Each
// test begins with a started catalog whose bundles have not been requested yet.
class ResourceDownloadTest : public CommonDialogTest {
protected:
    void SetUp() override {
        CommonDialogTest::SetUp();
        IDTransformer::ResetForTests();
        DownloadBar::ResetForTests();
        DownloadBar::RegisterTemplate();
        // Text 1100 is the heading of the question and 1101 its wording, where {0} is filled with
        // the size text.
        WameloMasterData::Init({{1000, "OK"}, {1100, "Download"}, {1101, "Get {0} of pictures?"}}, true);

        host::BundleArchive pics, more, tex, ui;
        pics.Add("a.png", Png(10));
        pics.Add("b.png", Png(20));
        more.Add("c.png", Png(30));
        tex.Add("t.png", Png(40));
        // Stored under its catalog key because the asset record below gives no entry name.
        ui.Add("Templates/Common/DownloadBar", Bytes("bar"));
        files["pics.bundle"] = Str(pics.Write());
        files["more.bundle"] = Str(more.Write());
        files["tex.bundle"] = Str(tex.Write());
        files["ui.bundle"] = Str(ui.Write());
        const auto bundle = [&](const std::string& key, std::int64_t size, const std::string& hash) {
            return R"({"key": ")" + key + R"(", "url": "http://localhost/bundles/)" + key +
                   R"(.bundle", "size": )" + std::to_string(size) + R"(, "hash": ")" + hash + R"("})";
        };
        // Size and hash are taken from the bytes that will be served, so the record agrees with
        // its body and the size queries can be compared exactly.
        const auto served = [&](const std::string& key) {
            const std::string& body = files[key + ".bundle"];
            return bundle(key, static_cast<std::int64_t>(body.size()), host::AssetCache::Sha256Hex(Bytes(body)));
        };
        // The bundle named gone declares 5000 bytes but has no entry in files, so a size query can
        // count it while a request for it ends in a 404.
        files["catalog.json"] = R"({"version": "1", "bundles": [)" + served("pics") + ", " + served("more") + ", " +
                                served("tex") + ", " + served("ui") + ", " + bundle("gone", 5000, "") +
                                R"(], "assets": [
            {"key": "Sprites/A", "type": "Sprite", "bundle": "pics", "entry": "a.png", "labels": ["#Sprite"]},
            {"key": "Sprites/B", "type": "Sprite", "bundle": "pics", "entry": "b.png", "labels": ["#Sprite"]},
            {"key": "Sprites/T", "type": "Texture", "bundle": "tex", "entry": "t.png", "labels": ["#Sprite"]},
            {"key": "Sprites/C", "type": "Sprite", "bundle": "more", "entry": "c.png", "labels": ["#Sprite"]},
            {"key": "Sprites/D", "type": "Sprite", "bundle": "gone", "entry": "d.png", "labels": ["#Gone"]},
            {"key": "Templates/Common/DownloadBar", "type": "Template", "bundle": "ui"}]})";
        // The lock covers the lookup and the copy into the response. rfind with position 0 tests
        // just the start of the path, so a path outside /assets/ gives a 404.
        server.SetScript([this](const testsupport::RecordedRequest& req) {
            std::lock_guard lock(mutex);
            const std::string prefix = "/assets/";
            auto it = req.Path.rfind(prefix, 0) == 0 ? files.find(req.Path.substr(prefix.size())) : files.end();
            if (it == files.end()) return testsupport::ScriptedResponse{404, {}, "", "text/plain"};
            return testsupport::ScriptedResponse{200, {}, it->second, "application/octet-stream"};
        });
        // The catalog points below bundles/, while SizeOf and the records read the short names, so
        // each bundle is stored under both. The loop walks a copy, which keeps the names it adds
        // out of the walk.
        for (auto& [name, body] : std::map<std::string, std::string>(files))
            if (name.ends_with(".bundle")) files["bundles/" + name] = body;

        // The transform is installed before the catalog starts, so that no location is fetched
        // from its local-host address.
        IDTransformer::SetInternalIdTransform();
        auto started = ResourceLoader::Instance()->InitAssetCatalog(AssetServer());
        RunUntilDone(started);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a catalog
        // that did not start. TearDown still runs.
        ASSERT_TRUE(started.IsCompletedSuccessfully());
    }
    void TearDown() override {
        IDTransformer::ResetForTests();
        DownloadBar::ResetForTests();
        CommonDialogTest::TearDown();
    }

    std::string AssetServer() const { return server.BaseUrl() + "/assets"; }
    std::int64_t SizeOf(const std::string& bundle) const { return static_cast<std::int64_t>(files.at(bundle + ".bundle").size()); }
    template <class T>
    static T Result(host::Task<T>&& task) {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        RunUntilDone(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
    // A null AddressList and an empty one look the same here; tests that care about the difference
    // check the pointer itself.
    static std::vector<std::string> Entries(const DownloadList& list) {
        return list.AddressList ? *list.AddressList : std::vector<std::string>{};
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, std::string> files;
};

// The single request shows that starting up reads the catalog and leaves the bundles alone until
// something asks for them.
TEST_F(ResourceDownloadTest, TheCatalogStartsAtTheServersAssetUrlInPlaceOfTheLocalHostPrefix) {
    EXPECT_TRUE(ResourceLoader::Instance()->IsInitialized());
    EXPECT_EQ(IDTransformer::ServerUrl, AssetServer());
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.Path);
    EXPECT_THAT(paths, ElementsAre("/assets/catalog.json"));
}

// Sprites/A and Sprites/B share the pics bundle, so its bytes count once and B adds no entry. The
// list holds each bundle's key followed by the first asset that brought it in. Sprites/T has the
// same label but is a texture, so neither it nor the tex bundle appears.
TEST_F(ResourceDownloadTest, TheSizeQueryCountsEachBundleOnceAndSkipsTextures) {
    const std::shared_ptr<DownloadList> single =
        Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->TotalSize, SizeOf("pics") + SizeOf("more"));
    EXPECT_THAT(Entries(*single), ElementsAre("pics", "Sprites/A", "more", "Sprites/C"));

    // A label without assets is passed over and does not end the query. The 5000 comes from the
    // catalog's record, since the gone bundle can't be fetched.
    const DownloadList both =
        Result(ResourceLoader::Instance()->GetDownloadResourceList({"#Sprite", "#Nothing", "#Gone"}));
    EXPECT_EQ(both.TotalSize, SizeOf("pics") + SizeOf("more") + 5000);
    EXPECT_THAT(Entries(both), ElementsAre("pics", "Sprites/A", "more", "Sprites/C", "gone", "Sprites/D"));
    // With no match the single query gives a null pointer, while the plural one gives a value with
    // size 0 and a null AddressList.
    EXPECT_FALSE(Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Nothing")));
    const DownloadList none = Result(ResourceLoader::Instance()->GetDownloadResourceList({}));
    EXPECT_EQ(none.TotalSize, 0);
    EXPECT_FALSE(none.AddressList);
}

// Progress is the number of ended entries divided by all entries, so four entries give steps of a
// quarter. These fractions are exact in a float, which is why a plain comparison is enough.
TEST_F(ResourceDownloadTest, TheDownloadReportsEachEndedEntryAndRunsAtMostTwelveRequests) {
    const std::shared_ptr<DownloadList> list =
        Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite"));
    ASSERT_TRUE(list);
    ASSERT_EQ(Entries(*list).size(), 4u);
    std::vector<float> progress;
    auto done = ResourceLoader::DownloadResources(*list, [&](float p) { progress.push_back(p); });
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(progress, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(host::Addressables::MaxConcurrentWebRequests(), 12);
    EXPECT_LE(host::Addressables::PeakConcurrentWebRequests(), 12);
    // A query counts just what still has to be fetched, so the same label now gives null.
    EXPECT_FALSE(Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite")))
        << "everything is on the device now";
}

// Both entries, gone and Sprites/D, fail. Each still moves the progress, 1/2 and then 2/2, and
// logs one warning. The task itself succeeds, so a failure is visible in the log and not in the
// task.
TEST_F(ResourceDownloadTest, AFailedEntryIsLoggedAndCountsAsEnded) {
    const DownloadList list = Result(ResourceLoader::Instance()->GetDownloadResourceList({"#Gone"}));
    std::vector<float> progress;
    auto done = ResourceLoader::DownloadResources(list, [&](float p) { progress.push_back(p); });
    RunUntilDone(done);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f));
    const auto warnings = Logged(Pallex::LogLevel::Warn);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.rfind("DownloadResources: ", 0) == 0; }),
              2);
}

// No frame runs between the call and the check, so the task must already be complete when the call
// returns.
TEST_F(ResourceDownloadTest, AnEmptyListEndsAtOnceWithoutProgress) {
    bool called = false;
    auto done = ResourceLoader::DownloadResources(DownloadList{}, [&](float) { called = true; });
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_FALSE(called);
}

// Null is accepted and changes nothing, which suits the single query's null for nothing to
// download. Adding the same list twice gives 10 + 10 and x, y, x, y, since entries are appended
// without looking for repeats.
TEST_F(ResourceDownloadTest, ListsAddUpAndKeepRepeatedEntries) {
    DownloadList list;
    list.Add(nullptr);
    EXPECT_FALSE(list.AddressList);
    const DownloadList a(10, std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x", "y"}));
    list.Add(&a);
    list.Add(&a);
    const DownloadList empty;
    list.Add(&empty);
    EXPECT_EQ(list.TotalSize, 20);
    EXPECT_THAT(Entries(list), ElementsAre("x", "y", "x", "y"));
}

// A kilobyte is 1000 bytes here: 1250 is 1.25 and shows as 1.3K, where 1024 would give 1.2K. M
// starts above 1000000, so 999999 rounds to 1000.0K and one byte past a million shows as 1.0M.
// 1450 is the awkward row: 1.45 as a double lies just below the midpoint, so printing it directly
// with one decimal would give 1.4K.
TEST(DownloadSizeText, KilobytesUpToAThousandThenMegabytesWithMidpointsAwayFromZero) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0.0K"},           {2048, "2.0K"},          {1250, "1.3K"},       {1450, "1.5K"},
        {999999, "1000.0K"},   {1000000, "1000.0K"},    {1000001, "1.0M"},    {1500000, "1.5M"},
        {1250000, "1.3M"},     {20000000, "20.0M"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ResourceLoader::DownloadSizeText(bytes), text) << bytes;
}

TEST_F(ResourceDownloadTest, TheWholeFlowAsksWithTheSizeThenShowsTheBarUntilTheDownloadEnds) {
    // The flow is given no parent below, so it has to find this object by its tag. The child
    // Before is there first, so the sibling checks do not rest on an empty parent.
    auto safeArea = host::GameObject::Create("SafeArea");
    safeArea->AddComponent<host::RectTransform>();
    safeArea->SetTag(ResourceLoader::TAG_UISAFEAREA);
    host::GameObject::Create("Before")->SetParent(safeArea);

    auto flow = ResourceLoader::Instance()->DownloadResources(host::Ref<host::GameObject>());
    auto d = WaitForTop();
    ASSERT_TRUE(d);
    Frames(3);
    EXPECT_EQ(d->_head->text(), "Download");
    EXPECT_EQ(d->_wording->text(), "Get " + ResourceLoader::DownloadSizeText(SizeOf("pics") + SizeOf("more")) +
                                       " of pictures?");
    EXPECT_FALSE(DownloadBar::IsDownloading()) << "nothing downloads before the player has answered";
    // Button 0 accepts the question; the flow waits for this answer before it fetches anything.
    d->_buttons.at(0)->onClick().Invoke();

    host::Ref<DownloadBar> bar;
    // The bar takes some frames to appear, as its template comes from a bundle. The search also
    // stops when the flow ends or after 400 frames, so a flow that shows no bar fails the next
    // check instead of looping on.
    for (int i = 0; i < 400 && !bar && !flow.IsCompleted(); ++i) {
        Frame();
        bar = host::GameObject::FindObjectOfType<DownloadBar>();
    }
    ASSERT_TRUE(bar);
    EXPECT_TRUE(DownloadBar::IsDownloading());
    EXPECT_EQ(bar->gameObject().Parent(), safeArea);
    ASSERT_TRUE(bar->backObj);
    EXPECT_EQ(bar->backObj->Parent(), safeArea);
    // The backdrop comes directly before the bar among the siblings, with nothing between them.
    EXPECT_EQ(bar->backObj->SiblingIndex() + 1, bar->gameObject().SiblingIndex());

    RunUntilDone(flow);
    ASSERT_TRUE(flow.IsCompletedSuccessfully());
    // The reference turns false once the bar is destroyed, which may already have happened here,
    // so the value is read only from a living bar.
    EXPECT_FLOAT_EQ(bar ? bar->Value() : 1.0f, 1.0f);
    Frame();
    EXPECT_FALSE(bar) << "the bar goes when the download has ended";
    EXPECT_FALSE(DownloadBar::IsDownloading());
    // The one child left is Before.
    EXPECT_EQ(safeArea->ChildCount(), 1) << "its backdrop goes with it";

    // Everything is on the device: no question, no bar.
    auto again = ResourceLoader::Instance()->DownloadResources(safeArea);
    RunUntilDone(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(host::GameObject::FindObjectOfType<DownloadBar>());
}

// No object carries the tag in this test, so the search for a parent fails. That costs a warning
// and not the download, which still runs to its end.
TEST_F(ResourceDownloadTest, WithoutAParentOrSafeAreaTheBarStandsAloneAfterAWarning) {
    auto flow = ResourceLoader::Instance()->DownloadResources(host::Ref<host::GameObject>());
    auto d = WaitForTop();
    ASSERT_TRUE(d);
    d->_buttons.at(0)->onClick().Invoke();
    host::Ref<DownloadBar> bar;
    for (int i = 0; i < 400 && !bar && !flow.IsCompleted(); ++i) {
        Frame();
        bar = host::GameObject::FindObjectOfType<DownloadBar>();
    }
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->gameObject().Parent());
    EXPECT_THAT(Logged(Pallex::LogLevel::Warn), ::testing::Contains("DownloadResources: cannot find UISafeArea."));
    RunUntilDone(flow);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

TEST_F(ResourceDownloadTest, ClearingTheCacheWaitsASecondThenRemovesTheDownloadedBundles) {
    const std::shared_ptr<DownloadList> list =
        Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite"));
    // A null callback is allowed: the download then runs without reporting progress.
    auto done = ResourceLoader::DownloadResources(*list, nullptr);
    RunUntilDone(done);
    ASSERT_FALSE(Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite")));

    auto cleared = ResourceLoader::ClearCache();
    // During the wait the bundles must still be on the device, so the query goes on giving null.
    // Once the task ends the same query gives a list again, since the bundles would have to be
    // fetched anew.
    Frames(60);  // under a second of game time
    EXPECT_FALSE(cleared.IsCompleted());
    EXPECT_FALSE(Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite")));
    RunUntilDone(cleared);
    EXPECT_TRUE(cleared.IsCompletedSuccessfully());
    EXPECT_TRUE(Result(ResourceLoader::Instance()->GetDownloadResourceListSingle("#Sprite")));
}

}  // namespace
}  // namespace Wamelo::testing
