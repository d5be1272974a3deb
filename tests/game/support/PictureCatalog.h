// An asset catalog served over loopback in two bundles: "templates", empty entries for
// templates whose builders are registered, and "pictures", sprites stored as PNG files.
// Add the entries, then Serve makes the catalog the asset system's.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/assets/Addressables.h"
#include "host/assets/AssetCache.h"
#include "host/assets/BundleArchive.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/WorkerPool.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo::testing {

class PictureCatalog {
public:
    void AddTemplate(const std::string& key) {
        templates_.Add(key, {});
        Add(key, "Template", "templates");
    }
    void AddPicture(const std::string& key, const host::Texture2D& picture) {
        pictures_.Add(key, host::ImageConversion::EncodeToPNG(picture));
        Add(key, "Sprite", "pictures");
    }

    // Serves the bundles and their catalog, and runs frames until the asset system has taken
    // the catalog in (20 s of real time at the most); how its initialisation ended.
    host::AssetOperation<void>::Status Serve() {
        {
            std::lock_guard lock(mutex_);
            bodies_["/templates.bundle"] = Text(templates_.Write());
            bodies_["/pictures.bundle"] = Text(pictures_.Write());
            std::string bundles;
            for (const auto& [path, body] : bodies_)
                bundles += std::string(bundles.empty() ? "" : ", ") + R"({"key": ")" +
                           path.substr(1, path.find('.') - 1) + R"(", "url": ")" + server_.BaseUrl() + path +
                           R"(", "size": )" + std::to_string(body.size()) + R"(, "hash": ")" +
                           host::AssetCache::Sha256Hex(std::vector<std::uint8_t>(body.begin(), body.end())) +
                           R"("})";
            bodies_["/catalog.json"] =
                R"({"version": "1", "bundles": [)" + bundles + R"(], "assets": [)" + assets_ + "]}";
        }
        server_.SetScript([this](const testsupport::RecordedRequest& req) {
            std::lock_guard lock(mutex_);
            if (auto it = bodies_.find(req.Path); it != bodies_.end())
                return testsupport::ScriptedResponse{200, {}, it->second, "application/octet-stream"};
            return testsupport::ScriptedResponse{404, {}, "", "text/plain"};
        });
        auto init = host::Addressables::InitializeAsync(server_.BaseUrl() + "/catalog.json");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!init.IsDone() && std::chrono::steady_clock::now() < deadline) {
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().RunFrame();
        }
        return init.status();
    }

private:
    static std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

    void Add(const std::string& key, const char* type, const char* bundle) {
        assets_ += std::string(assets_.empty() ? "" : ", ") + R"({"key": ")" + key + R"(", "type": ")" +
                   type + R"(", "bundle": ")" + bundle + R"("})";
    }

    host::BundleArchive templates_, pictures_;
    std::string assets_;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    // Last, so that it stops before the answers it serves go.
    testsupport::LoopbackServer server_;
};

}  // namespace Wamelo::testing
