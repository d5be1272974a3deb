/*
 * Runs a DevServer inside the host program and keeps the program's client settings and device
 * store in step with it. Start brings the server up and prepares the client; OpenStore then
 * registers the sample's products and hands the store's public key to the server. Later program
 * starts in the same process repeat PrepareClient before and OpenStore after, while the server
 * keeps running. These steps do nothing while server_ is null, and Stop undoes the pointing before
 * it drops the server.
 */
#include "devserver/EmbeddedServer.h"

#include <exception>
#include <optional>
#include <random>
#include <system_error>

#include "devserver/ClientSettings.h"
#include "devserver/sample/StoreCatalogue.h"
#include "host/android/FakePlayStore.h"
#include "host/settings/Settings.h"

namespace devserver {

namespace {

// The store's products are named in English, as the sample's master data is by default.
constexpr int kStoreLocaleId = 2;

}  // namespace

// A setting that exists but is empty counts as missing and is filled too. A key given earlier is
// found again by Get, so repeated calls keep it.
void GiveAdvertisingKeys() {
    struct Key {
        const char* name;
        std::size_t length;
        const char* alphabet;
    };
    const Key keys[] = {
        {"WAMELO_AD_SDK_KEY", 86, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"},
        {"WAMELO_REWARDED_AD_UNIT_ID", 16, "0123456789abcdef"},
        {"WAMELO_ATTRIBUTION_DEV_KEY", 22, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
    };
    std::random_device random;
    for (const Key& key : keys) {
        if (auto value = host::Settings::Get(key.name); value && !value->empty()) continue;
        const std::string alphabet = key.alphabet;
        // Both bounds are inclusive, hence the minus one: the 16 hex digits give indexes 0 to 15.
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string value;
        for (std::size_t i = 0; i < key.length; ++i) value += alphabet[pick(random)];
        host::Settings::Override(key.name, value);
    }
}

EmbeddedServer::EmbeddedServer(EmbeddedOptions options) : options_(std::move(options)) {}

EmbeddedServer::~EmbeddedServer() { Stop(); }

std::string EmbeddedServer::Start() {
    if (server_) return "the local game server has already started";
    std::error_code ignored;
    std::filesystem::create_directories(options_.clientDirectory, ignored);
    std::filesystem::create_directories(options_.serverDirectory, ignored);
    DevServerOptions serverOptions;
    serverOptions.DataDir = options_.serverDirectory;
    serverOptions.Log = options_.log;
    auto server = std::make_unique<DevServer>(serverOptions);
    try {
        server->Start();
    } catch (const std::exception& e) {
        return std::string("the local game server did not start: ") + e.what();
    }
    // Ownership moves here only after a successful start, so a failed one leaves Running() false
    // and Start can be called again.
    server_ = std::move(server);
    PrepareClient();
    return {};
}

void EmbeddedServer::PrepareClient() {
    if (!server_) return;
    PointClientAt(*server_);
    GiveAdvertisingKeys();
}

void EmbeddedServer::OpenStore() {
    if (!server_) return;
    // The store must be opened first, since its key is what the server checks receipts against.
    server_->TrustStoreKey(OpenDeviceStore(options_.clientDirectory, options_.storeLeavesOut));
}

std::string OpenDeviceStore(const std::filesystem::path& clientDirectory,
                            const std::vector<std::string>& leavesOut) {
    using Store = host::android::FakePlayStore;
    Store::UseStateFile(clientDirectory / "play-store.json");
    for (const auto& p : sample::StoreCatalogue(kStoreLocaleId, leavesOut))
        Store::AddProduct({p.Code, "inapp", p.FormattedPrice, p.PriceMicros, p.CurrencyCode, p.Title,
                           p.Description, std::nullopt, std::nullopt});
    return Store::PublicKeyBase64();
}

void EmbeddedServer::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!server_) return;
    ClearClientPointing();
    server_->Stop();
    server_.reset();
}

}  // namespace devserver
