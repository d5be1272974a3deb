// Answer bodies of the game server, opened as response envelopes: salt, vector, a big-endian
// length and AES-256-CBC ciphertext. Whatever the bytes, the decoder answers none for a wrong
// length, raises its cryptographic failure for a ciphertext that does not decipher, or answers
// the text that a plain one-shot decryption of the same ciphertext gives.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/session/APIServer.h"
#include "host/settings/Settings.h"

namespace {

// Placeholder keys of the right sizes, set in process.
constexpr const char* kPsk = "fz-psk7";
constexpr const char* kShortTag = "fTag";
constexpr const char* kLongTag = "fuzz-long-12";

void UseKeys() {
    static const bool ready = [] {
        host::Settings::Override("WAMELO_PRE_SHARED_KEY", kPsk);
        host::Settings::Override("WAMELO_SHORT_TAG", kShortTag);
        host::Settings::Override("WAMELO_LONG_TAG", kLongTag);
        Wamelo::APIServer::ZellRequest::LoadKeys();
        return true;
    }();
    (void)ready;
}

void EnvelopeKey(const std::uint8_t* salt, unsigned char (&key)[32]) {
    unsigned char message[4 + 16];
    std::memcpy(message, kShortTag, 4);
    std::memcpy(message + 4, salt, 16);
    unsigned int length = 0;
    HMAC(EVP_sha256(), kPsk, 7, message, sizeof message, key, &length);
}

// The plaintext of the ciphertext by one EVP call, or none when it does not decipher.
std::optional<std::string> Reference(const std::uint8_t* iv, const unsigned char (&key)[32],
                                     const std::uint8_t* cipher, std::size_t size) {
    if (size == 0 || size % 16 != 0) return std::nullopt;
    std::vector<unsigned char> out(size + 16);
    int update = 0, final = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                    EVP_DecryptUpdate(ctx, out.data(), &update, cipher, static_cast<int>(size)) == 1 &&
                    EVP_DecryptFinal_ex(ctx, out.data() + update, &final) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(update + final));
}

std::string Envelope(const std::string& text, std::uint8_t fill) {
    std::uint8_t salt[16], iv[16];
    for (int i = 0; i < 16; ++i) {
        salt[i] = static_cast<std::uint8_t>(fill + i);
        iv[i] = static_cast<std::uint8_t>(fill * 3 + i);
    }
    unsigned char key[32];
    EnvelopeKey(salt, key);
    std::vector<unsigned char> cipher(text.size() + 16);
    int update = 0, final = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(ctx, cipher.data(), &update, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    EVP_EncryptFinal_ex(ctx, cipher.data() + update, &final);
    EVP_CIPHER_CTX_free(ctx);
    const auto n = static_cast<std::uint32_t>(update + final);
    std::string out(reinterpret_cast<const char*>(salt), 16);
    out.append(reinterpret_cast<const char*>(iv), 16);
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(n >> shift));
    out.append(reinterpret_cast<const char*>(cipher.data()), n);
    return out;
}

}  // namespace

WAMELO_FUZZ_TARGET(response_envelope) {
    UseKeys();
    std::optional<std::string> text;
    bool raised = false;
    try {
        text = Wamelo::APIServer::DecryptResponse(data);
    } catch (const Wamelo::CryptographicException&) {
        raised = true;
    }
    const bool framed = data.size() >= 36 && [&] {
        const std::uint32_t n = (std::uint32_t{data[32]} << 24) | (std::uint32_t{data[33]} << 16) |
                                (std::uint32_t{data[34]} << 8) | std::uint32_t{data[35]};
        return n < 0x80000000u && n == data.size() - 36;
    }();
    if (!framed) {
        WAMELO_FUZZ_CHECK(!raised && !text.has_value());
        return;
    }
    WAMELO_FUZZ_CHECK(raised != text.has_value());
    unsigned char key[32];
    EnvelopeKey(data.data(), key);
    const std::optional<std::string> expected =
        Reference(data.data() + 16, key, data.data() + 36, data.size() - 36);
    WAMELO_FUZZ_CHECK(text == expected);
}

WAMELO_FUZZ_SEEDS(response_envelope) {
    std::string framedBadPadding = Envelope(std::string(32, 'q'), 9);
    framedBadPadding.back() = static_cast<char>(framedBadPadding.back() ^ 0x5a);
    std::string longer = Envelope(R"({"result_code":1})", 4);
    longer.push_back('\0');
    return {
        Envelope(R"({"result_code":1,"user_data_diff":{"items":[{"item_id":1001,"quantity":3}]}})", 1),
        Envelope("", 2),
        Envelope(std::string(16, 'a'), 3),
        Envelope("\xE3\x81\x82\xE3\x81\x84", 5),
        framedBadPadding,
        longer,
        std::string(35, '\0'),
    };
}
