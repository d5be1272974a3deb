// The loader's catalog start-up, the size queries and bulk download of remote content, and the
// clearing of the downloaded bundles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_set>

#include "framework/core/ErrorText.h"
#include "framework/core/Logger.h"
#include "game/app/services/DownloadBar.h"
#include "game/foundation/assets/IDTransformer.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

// Brings the remote content onto the device: it points the asset system at a server, measures what
// a label still needs, fetches it and can wipe it again. The picture download runs the size query,
// waits for the confirmation, then hands the resulting list to the bulk download, whose callback
// drives the bar. Failed entries there are logged and counted, so they don't fail the task,
// whereas errors from the catalog and the size queries reach the awaiting caller.
constexpr int kMaxConcurrentWebRequests = 12;
constexpr int kClearCacheDelayMs = 1000;

std::string Describe(const std::exception_ptr& error) { return Pallex::ExceptionMessage(error); }

}  // namespace

// Copies of a DownloadList share one entry vector through the shared pointer, so entries added
// through one copy show up in the others, while TotalSize belongs to each copy.
void ResourceLoader::DownloadList::Add(const DownloadList* other) {
    if (!other) return;
    TotalSize += other->TotalSize;
    if (!AddressList) AddressList = std::make_shared<std::vector<std::string>>();
    if (other->AddressList)
        AddressList->insert(AddressList->end(), other->AddressList->begin(), other->AddressList->end());
}

host::Task<void> ResourceLoader::InitAssetCatalog(std::string serverurl) {
    Log().Debug("InitAssetCatalog: " + serverurl);
    // Read before anything changes: a prefix setting of the wrong size fails the start-up.
    const std::string catalog = IDTransformer::HTTP_LOCALHOST() + CatalogPath;
    // Set before the catalog is loaded, and kept even when one of the awaits below fails; only the
    // initialized flag waits for full success.
    IDTransformer::ServerUrl = serverurl;
    const host::Ref<ResourceLoader> self(this);
    auto initialized = host::Addressables::InitializeAsync(catalog);
    co_await initialized;
    auto checked = host::Addressables::CheckForCatalogUpdates();
    const std::vector<std::string> changed = co_await checked;
    if (!changed.empty()) {
        auto updated = host::Addressables::UpdateCatalogs(changed);
        co_await updated;
    }
    // The component can be destroyed while the awaits are pending, so the flag is written through
    // a reference that is tested first.
    if (self) self->isInitialized_ = true;
}

host::Task<std::shared_ptr<ResourceLoader::DownloadList>> ResourceLoader::GetDownloadResourceListSingle(
    std::string label) {
    auto located = host::Addressables::LoadResourceLocationsAsync(label);
    const std::vector<host::LocationPtr> locations = co_await located;
    auto entries = std::make_shared<std::vector<std::string>>();
    // Lives for one query only, so a bundle that two labels share is counted under each of them.
    std::unordered_set<std::string> bundlesCounted;
    std::int64_t total = 0;
    for (const host::LocationPtr& location : locations) {
        if (location->Type == host::ResourceType::Texture) continue;
        // The bundle that holds the location is its first dependency that depends on nothing;
        // once that bundle is listed, its other locations are neither sized nor listed.
        const auto bundle = std::find_if(location->Dependencies.begin(), location->Dependencies.end(),
                                         [](const host::LocationPtr& d) { return !d->HasDependencies(); });
        if (bundle != location->Dependencies.end()) {
            // Two addresses a1 and a2 in bundle B, with a1 needing 500 bytes, give the entries B,
            // a1 and a total of 500; a2 stops here. A location without such a bundle is always
            // sized itself.
            if (!bundlesCounted.insert((*bundle)->PrimaryKey).second) continue;
            entries->push_back((*bundle)->PrimaryKey);
        }
        auto sized = host::Addressables::GetDownloadSizeAsync(location->PrimaryKey);
        const std::int64_t size = co_await sized;
        if (size > 0) {
            entries->push_back(location->PrimaryKey);
            total += size;
        }
    }
    // Bundle keys are listed before the size is known, so entries may be non-empty here although
    // everything is already on the device; the total decides.
    if (total <= 0) co_return nullptr;
    co_return std::make_shared<DownloadList>(total, std::move(entries));
}

host::Task<ResourceLoader::DownloadList> ResourceLoader::GetDownloadResourceList(std::vector<std::string> labels) {
    const host::Ref<ResourceLoader> self(this);
    DownloadList combined;
    for (std::string& label : labels) {
        // Tested before each label: if the loader goes away midway, the sum of the labels finished
        // so far is returned.
        if (!self) break;
        auto query = self->GetDownloadResourceListSingle(std::move(label));
        const std::shared_ptr<DownloadList> one = co_await query;
        combined.Add(one.get());
    }
    co_return combined;
}

host::Task<void> ResourceLoader::DownloadResources(DownloadList downloadlist, std::function<void(float)> callback) {
    host::Addressables::SetMaxConcurrentWebRequests(kMaxConcurrentWebRequests);
    // A copy of its own, because the vector behind downloadlist is shared with the caller and must
    // not change during the loop.
    const std::vector<std::string> entries =
        downloadlist.AddressList ? *downloadlist.AddressList : std::vector<std::string>{};
    const std::size_t total = entries.size();
    // With no entries the callback is never called, which also keeps the division by total below
    // valid.
    if (total == 0) co_return;
    struct Progress {
        std::size_t count = 0;
    };
    // Owned jointly by the completion handlers and the wait condition, so the counter lasts as
    // long as whichever of them needs it.
    auto progress = std::make_shared<Progress>();
    for (const std::string& entry : entries) {
        auto op = host::Addressables::DownloadDependenciesAsync(entry);
        op.OnCompleted([progress, total, callback, entry](const host::AssetOperation<void>& ended) {
            if (ended.status() == host::AssetOperation<void>::Status::Failed)
                Log().Warn("DownloadResources: " + entry + " was not downloaded: " +
                           Describe(ended.OperationException()));
            // Counted before the callback runs, so the last entry reports 1.0 and a missing or
            // throwing callback cannot hold up the wait. The share is by entries, not bytes: the
            // third of four to end reports 0.75.
            ++progress->count;
            if (!callback) return;
            try {
                callback(static_cast<float>(progress->count) / static_cast<float>(total));
            } catch (const std::exception& e) {
                Log().Error(std::string("DownloadResources: the progress callback failed: ") + e.what());
            }
        });
    }
    // Waits for the count instead of awaiting each operation, which would rethrow the error of a
    // failed entry.
    auto allEnded = host::WaitUntilAsync([progress, total] { return progress->count >= total; });
    co_await allEnded;
}

host::Task<void> ResourceLoader::DownloadResources(host::Ref<host::GameObject> parent) {
    auto query = GetDownloadResourceListSingle(DownloadLabel);
    const std::shared_ptr<DownloadList> list = co_await query;
    if (!list || list->TotalSize <= 0) co_return;

    std::string text = WameloMasterData::GetMessage(MSG_DOWNLOAD_SIZE);
    const std::string size = DownloadSizeText(list->TotalSize);
    // Replaces every placeholder; the search resumes behind the inserted size, so inserted text is
    // not scanned again.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + size.size()))
        text.replace(at, 3, size);
    auto confirmed = DialogManager::CreateCommonDialogTopOk(MSG_DOWNLOAD_TITLE, std::move(text));
    co_await confirmed;

    // Looked at only after the confirmation closes, so a parent destroyed in the meantime is also
    // replaced by the tagged object.
    if (!parent) {
        parent = host::GameObject::FindWithTag(TAG_UISAFEAREA);
        if (!parent) Log().Warn("DownloadResources: cannot find UISafeArea.");
    }
    auto made = InstantiateCommonTemplate<DownloadBar>(parent, Section::Dialog_Xyz);
    const host::Ref<DownloadBar> bar = co_await made;
    if (bar) bar->Init(true);
    // The bar is tested on each call because it may be destroyed while downloads are still
    // running; the download itself goes on without it.
    auto downloaded = DownloadResources(*list, [bar](float progress) {
        if (bar) bar->SetValue(progress);
    });
    co_await downloaded;
    // The bar is a tracked copy from the catalog, so it goes back through the asset system rather
    // than through a plain destroy.
    if (bar) host::Addressables::ReleaseInstance(bar->GameObjectRef());
}

host::Task<void> ResourceLoader::ClearCache() {
    auto delay = host::Delay(kClearCacheDelayMs);
    co_await delay;
    if (!host::Addressables::ClearDependencyCacheForAll())
        Log().Warn("ClearCache: the engine could not clear its cache of downloaded bundles.");
}

std::string ResourceLoader::DownloadSizeText(std::int64_t totalSize) {
    const float kilobytes = static_cast<float>(totalSize) / 1000.0f;
    // Strictly above: 1000000 bytes still read "1000.0K", while 1500000 bytes read "1.5M".
    const bool mega = kilobytes > 1000.0f;
    const double shown = mega ? static_cast<double>(kilobytes / 1000.0f) : static_cast<double>(kilobytes);
    // std::round takes midpoints away from zero; printing the rounded tenths adds no second rounding.
    const double tenths = std::round(shown * 10.0);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%c", tenths / 10.0, mega ? 'M' : 'K');
    return text;
}

}  // namespace Wamelo
