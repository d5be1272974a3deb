// The local game server's sample asset catalog made the asset system's, as the client's
// start-up does it: the catalog under the server's asset base, and the location transform
// that points the catalog's local-host ids there. The frames run until the catalog is in.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devserver/DevServer.h"
#include "host/assets/Addressables.h"
#include "host/engine/Engine.h"

namespace Wamelo::testing {

inline void UseSampleCatalog(const devserver::DevServer& server) {
    const std::string assetBase = server.BaseUrl() + "/assets";
    host::Addressables::SetInternalIdTransform([assetBase](const host::ResourceLocation& location) {
        static constexpr std::size_t kPrefix = 16;  // "http://localhost"
        const std::string& id = location.InternalId;
        return id.rfind("http://localhost", 0) == 0 ? assetBase + id.substr(kPrefix) : id;
    });
    auto init = host::Addressables::InitializeAsync(assetBase + "/catalog.json");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!init.IsDone() && std::chrono::steady_clock::now() < deadline) host::Engine::Instance().RunFrame();
    ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
}

}  // namespace Wamelo::testing
