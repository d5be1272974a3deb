// Each test starts from a fresh hub with placeholder signing settings, an empty private
// preference store, the manual clock and a recording log handler. The reference signer and
// envelope builder below are written straight from the algorithm with OpenSSL's one-shot
// calls, sharing no code with the hub.
#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "game/api/client/ApiHooks.h"
#include "game/api/client/ClientLog.h"
#include "game/api/client/Configuration.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "host/assets/Resources.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/prefs/Preferences.h"
#include "host/settings/Settings.h"
#include "tests/framework/core/CoreFixture.h"

namespace session_test {

using Bytes = std::vector<std::uint8_t>;
using Wamelo::APIServer;

inline constexpr const char* kPsk = "p5K-e7!";
inline constexpr const char* kShortTag = "sT4g";
inline constexpr const char* kLongTag = "L0ngTag~12ch";

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes RefHmac(const Bytes& key, const Bytes& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out, &length);
    return Bytes(out, out + length);
}

inline std::string RefHex(const Bytes& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

inline std::string RefSha256Hex(const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), out, &length, EVP_sha256(), nullptr);
    return RefHex(Bytes(out, out + length));
}

// The signing key's 32 bytes (k3); hex-encode them for the key the signature uses.
inline Bytes RefKeyBytes(const std::string& timestamp, const std::string& version) {
    const Bytes k1 = RefHmac(ToBytes(timestamp), ToBytes(std::string(kShortTag) + kPsk));
    const Bytes k2 = RefHmac(ToBytes(version), k1);
    return RefHmac(ToBytes(kLongTag), k2);
}

inline std::string RefCanonical(const std::string& method, const std::string& host, const std::string& path,
                                const std::string& query, const std::string& timestamp,
                                const std::string& version, const std::string& body) {
    return method + "\n" + host + "\n" + path + "\n" + query + "\n" + timestamp + "\n" + version + "\n" +
           (body.empty() ? std::string() : RefSha256Hex(body));
}

inline std::string RefSignature(const std::string& canonical, const std::string& timestamp,
                                const std::string& version) {
    return RefHex(RefHmac(ToBytes(RefHex(RefKeyBytes(timestamp, version))), ToBytes(canonical)));
}

// salt | iv | N big-endian | AES-256-CBC-PKCS7(text) under HMAC(psk, short tag + salt).
// Random salt and vector unless `fixed` (then 0..15 and 16..31); without `pad` the text must
// be whole blocks and is enciphered as it stands.
inline Bytes RefEnvelope(const std::string& text, const std::string& psk = kPsk, bool fixed = false,
                         bool pad = true) {
    Bytes salt(16), iv(16);
    if (fixed) {
        for (int i = 0; i < 16; ++i) {
            salt[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
            iv[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(16 + i);
        }
    } else {
        RAND_bytes(salt.data(), 16);
        RAND_bytes(iv.data(), 16);
    }
    Bytes message = ToBytes(kShortTag);
    message.insert(message.end(), salt.begin(), salt.end());
    const Bytes key = RefHmac(ToBytes(psk), message);
    Bytes cipher(text.size() + 16);
    int len1 = 0, len2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    if (!pad) EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, cipher.data(), &len1, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    EVP_EncryptFinal_ex(ctx, cipher.data() + len1, &len2);
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(static_cast<std::size_t>(len1 + len2));
    Bytes out = salt;
    out.insert(out.end(), iv.begin(), iv.end());
    const auto n = static_cast<std::uint32_t>(cipher.size());
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

inline void SetSigningSettings() {
    host::Settings::Override("WAMELO_PRE_SHARED_KEY", kPsk);
    host::Settings::Override("WAMELO_SHORT_TAG", kShortTag);
    host::Settings::Override("WAMELO_LONG_TAG", kLongTag);
}

inline void SetUrlSettings() {
    for (int id = 1; id <= 4; ++id) {
        host::Settings::Override("WAMELO_API_URL_" + std::to_string(id),
                                 "https://api" + std::to_string(id) + ".test");
        host::Settings::Override("WAMELO_WEB_URL_" + std::to_string(id),
                                 "https://web" + std::to_string(id) + ".test");
    }
    host::Settings::Override("WAMELO_REVIEW_WEB_URL", "https://review.test/");
}

inline void ResetAll() {
    APIServer::ResetForTests();
    Wamelo::SaveDataManager::ResetForTests();
    host::Settings::ResetForTests();
    // No test may read the player's own settings file.
    host::Settings::UseFile("/nonexistent/wamelo-test-settings.conf");
    host::Preferences::ResetForTests();
    host::Application::ResetForTests();
    host::Clock::ResetForTests();
    host::Resources::ResetForTests();
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pallex::testing::ResetCore(false);
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        Wamelo::OpenApi::Client::ClientLog::SetSink([this](const std::string& line) {
            std::lock_guard lock(clientMutex_);
            clientLines_.push_back(line);
        });
        ResetAll();
        SetSigningSettings();
        SetUrlSettings();
    }
    void TearDown() override {
        ResetAll();
        Wamelo::OpenApi::Client::ClientLog::SetSink(nullptr);
        Pallex::testing::ResetCore(std::nullopt);
    }

    std::vector<std::string> ClientErrors() {
        std::lock_guard lock(clientMutex_);
        return clientLines_;
    }
    // Every logged message joined (the framework log and the API client's error log), for
    // checks that a secret never appears.
    std::string AllLogText() {
        std::string all;
        for (const auto& m : recorder->Messages()) all += m + "\n";
        for (const auto& m : ClientErrors()) all += m + "\n";
        return all;
    }
    bool Logged(Pallex::LogLevel level, const std::string& text) {
        for (const auto& e : recorder->Entries())
            if (e.level == level && e.message.find(text) != std::string::npos) return true;
        return false;
    }
    // The API client logs its failures at Error through its own log.
    bool ClientLogged(const std::string& text) {
        for (const auto& line : ClientErrors())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();

private:
    std::mutex clientMutex_;
    std::vector<std::string> clientLines_;
};

}  // namespace session_test
