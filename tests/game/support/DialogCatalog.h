// A catalog of dialog templates served over loopback, for tests that need real dialogs on
// the dialog stack: each name is stored under "Dialog/" + name (or another prefix, empty for
// full addresses) and built by its builder.
// The frames run until the catalog is in.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/assets/Addressables.h"
#include "host/assets/AssetCache.h"
#include "host/assets/BundleArchive.h"
#include "host/engine/Engine.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo::testing {

class DialogCatalog {
public:
    using Builder = std::function<host::Ref<host::GameObject>(const host::Ref<host::GameObject>& parent)>;

    explicit DialogCatalog(std::map<std::string, Builder> dialogs, const std::string& prefix = "Dialog/") {
        host::BundleArchive templates;
        std::string assets;
        for (const auto& [name, builder] : dialogs) {
            templates.Add(prefix + name, std::vector<std::uint8_t>(name.begin(), name.end()));
            assets += std::string(assets.empty() ? "" : ", ") + R"({"key": ")" + prefix + name +
                      R"(", "type": "Template", "bundle": "dialogs"})";
            host::Addressables::RegisterTemplate(
                prefix + name, [builder](const host::Ref<host::GameObject>& parent,
                                         std::span<const std::uint8_t>) { return builder(parent); });
        }
        const auto bytes = templates.Write();
        body_ = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        catalog_ = R"({"version": "1", "bundles": [{"key": "dialogs", "url": ")" + server_.BaseUrl() +
                   R"(/dialogs.bundle", "size": )" + std::to_string(body_.size()) + R"(, "hash": ")" +
                   host::AssetCache::Sha256Hex(bytes) + R"("}], "assets": [)" + assets + "]}";
        server_.SetScript([this](const testsupport::RecordedRequest& req) {
            std::lock_guard lock(mutex_);
            if (req.Path == "/catalog.json")
                return testsupport::ScriptedResponse{200, {}, catalog_, "application/json"};
            if (req.Path == "/dialogs.bundle")
                return testsupport::ScriptedResponse{200, {}, body_, "application/octet-stream"};
            return testsupport::ScriptedResponse{404, {}, "", "text/plain"};
        });
        auto init = host::Addressables::InitializeAsync(server_.BaseUrl() + "/catalog.json");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!init.IsDone() && std::chrono::steady_clock::now() < deadline)
            host::Engine::Instance().RunFrame();
        EXPECT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
    }

private:
    std::mutex mutex_;
    std::string body_;
    std::string catalog_;
    // Last, so that it stops before the answers it serves go.
    testsupport::LoopbackServer server_;
};

}  // namespace Wamelo::testing
