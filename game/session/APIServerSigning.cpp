// The request signer and the response decryptor. Both run on whatever thread the API client
// sends or decodes on, any number at once: they share only the signing keys (replaced whole,
// never changed in place) and OpenSSL algorithm objects fetched once; every hash and cipher
// context is their own and freed on every path.
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "framework/core/UriHelper.h"
#include "framework/platform/Uri.h"
#include "game/session/APIServer.h"
#include "host/settings/Settings.h"

namespace Wamelo {

namespace {

using Client = OpenApi::Client::HttpRequestMessage;
using Bytes = APIServer::Bytes;

constexpr std::size_t kMacSize = 32;
constexpr std::size_t kEnvelopeHeader = 36;

struct SigningKeys {
    std::string preSharedKey;  // 7 characters
    std::string shortTag;      // 4
    std::string longTag;       // 12

    ~SigningKeys() {
        OPENSSL_cleanse(preSharedKey.data(), preSharedKey.size());
        OPENSSL_cleanse(shortTag.data(), shortTag.size());
        OPENSSL_cleanse(longTag.data(), longTag.size());
    }
};

// Readers load the pointer without a lock; a replaced set is kept until the process ends, so a
// signer that loaded it just before the replacement still reads valid memory.
struct KeyStore {
    std::atomic<const SigningKeys*> current{nullptr};
    std::mutex retiredMutex;
    std::vector<std::unique_ptr<const SigningKeys>> all;

    void Replace(std::unique_ptr<const SigningKeys> keys) {
        std::lock_guard lock(retiredMutex);
        current.store(keys.get(), std::memory_order_release);
        if (keys) all.push_back(std::move(keys));
    }
};

KeyStore& Keys() {
    static KeyStore store;
    return store;
}

const SigningKeys& RequireKeys() {
    const SigningKeys* keys = Keys().current.load(std::memory_order_acquire);
    if (keys == nullptr) {
        APIServer::ZellRequest::LoadKeys();  // throws host::SettingsError naming the setting
        keys = Keys().current.load(std::memory_order_acquire);
    }
    return *keys;
}

// Algorithm objects, fetched once: fetching is the costly part of an OpenSSL call and the
// fetched objects may be shared between threads.
struct Algorithms {
    EVP_MAC_CTX* hmacTemplate = nullptr;  // HMAC with SHA-256 chosen, no key; duplicated per call
    EVP_MD* sha256 = nullptr;
    EVP_CIPHER* aes256cbc = nullptr;

    Algorithms() {
        EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        if (mac != nullptr) {
            hmacTemplate = EVP_MAC_CTX_new(mac);
            EVP_MAC_free(mac);  // the context holds its own reference
            OSSL_PARAM params[] = {
                OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>("SHA256"), 0),
                OSSL_PARAM_construct_end()};
            if (hmacTemplate != nullptr && EVP_MAC_CTX_set_params(hmacTemplate, params) != 1) {
                EVP_MAC_CTX_free(hmacTemplate);
                hmacTemplate = nullptr;
            }
        }
        sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        aes256cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    }
    ~Algorithms() {
        EVP_MAC_CTX_free(hmacTemplate);
        EVP_MD_free(sha256);
        EVP_CIPHER_free(aes256cbc);
    }
    Algorithms(const Algorithms&) = delete;
    Algorithms& operator=(const Algorithms&) = delete;
};

const Algorithms& Algo() {
    static const Algorithms algorithms;
    return algorithms;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct MacContext {
    EVP_MAC_CTX* ctx;
    explicit MacContext(EVP_MAC_CTX* c) : ctx(c) {}
    ~MacContext() { EVP_MAC_CTX_free(ctx); }
    MacContext(const MacContext&) = delete;
    MacContext& operator=(const MacContext&) = delete;
};

// HMAC-SHA256 of data under key, into out.
void Mac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
         std::uint8_t (&out)[kMacSize]) {
    const EVP_MAC_CTX* tmpl = Algo().hmacTemplate;
    if (tmpl == nullptr) throw CryptographicException("HMAC-SHA256 is not available");
    MacContext c(EVP_MAC_CTX_dup(tmpl));
    if (c.ctx == nullptr) throw CryptographicException("HMAC-SHA256 context");
    // OpenSSL wants a non-null key pointer even for an empty key.
    static const std::uint8_t kEmpty = 0;
    std::size_t length = 0;
    if (EVP_MAC_init(c.ctx, key.empty() ? &kEmpty : key.data(), key.size(), nullptr) != 1 ||
        (!data.empty() && EVP_MAC_update(c.ctx, data.data(), data.size()) != 1) ||
        EVP_MAC_final(c.ctx, out, &length, kMacSize) != 1 || length != kMacSize)
        throw CryptographicException("HMAC-SHA256 failed");
}

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 2);
    char* p = out.data() + start;
    for (const std::uint8_t b : bytes) {
        *p++ = kHex[b >> 4];
        *p++ = kHex[b & 0x0f];
    }
}

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    CipherContext() {
        if (ctx == nullptr) throw CryptographicException("AES context");
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

// AES-256-CBC with PKCS7 padding over the whole ciphertext, appended to out. The output grows
// a slice at a time just ahead of the cipher, so that each slice is still in the cache when
// the plaintext lands in it, instead of a clearing pass over the whole buffer first.
template <class Buffer>
void DecryptAppend(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                   std::span<const std::uint8_t> iv, Buffer& out) {
    if (key.size() != 32)
        throw CryptographicException("Specified key is not a valid size for this algorithm.");
    if (iv.size() != 16)
        throw CryptographicException(
            "Specified initialization vector (IV) does not match the block size for this "
            "algorithm.");
    if (data.size() % 16 != 0 || data.empty())
        throw CryptographicException("The input data is not a complete block.");
    const EVP_CIPHER* cipher = Algo().aes256cbc;
    if (cipher == nullptr) throw CryptographicException("AES-256-CBC is not available");
    constexpr std::size_t kSlice = 256 * 1024;  // a multiple of the block
    const std::size_t start = out.size();
    out.reserve(start + data.size());
    CipherContext c;
    if (EVP_DecryptInit_ex2(c.ctx, cipher, key.data(), iv.data(), nullptr) != 1)
        throw CryptographicException("The ciphertext could not be deciphered.");
    std::size_t written = start;
    for (std::size_t offset = 0; offset < data.size(); offset += kSlice) {
        const std::size_t size = std::min(kSlice, data.size() - offset);
        // The cipher may also release the block it held back from the slice before.
        out.resize(written + size + 16);
        int update = 0;
        if (EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &update,
                              data.data() + offset, static_cast<int>(size)) != 1)
            throw CryptographicException("The ciphertext could not be deciphered.");
        written += static_cast<std::size_t>(update);
    }
    out.resize(written + 16);
    int final = 0;
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &final) != 1)
        throw CryptographicException("Padding is invalid and cannot be removed.");
    out.resize(written + static_cast<std::size_t>(final));
}

// The envelope's cipher key: HMAC(pre-shared key, short tag + salt).
void EnvelopeKey(const SigningKeys& keys, std::span<const std::uint8_t> salt, std::uint8_t (&key)[kMacSize]) {
    std::uint8_t message[4 + 16];
    std::copy(keys.shortTag.begin(), keys.shortTag.end(), message);
    std::copy(salt.begin(), salt.end(), message + keys.shortTag.size());
    Mac(BytesOf(keys.preSharedKey),
        std::span<const std::uint8_t>(message, keys.shortTag.size() + salt.size()), key);
}

}  // namespace

// ZellRequest.

APIServer::ZellRequest::ZellRequest(const Client& request, String content) : Content(std::move(content)) {
    Method = request.Method == "GET" ? "GET" : "POST";
    const Pallex::Uri uri(request.RequestUri);
    Host = uri.Host();
    Path = Pallex::UriHelper::Unescape(uri.AbsolutePath());
    Query = uri.Query();
    if (!Query.empty()) Query.erase(0, 1);
    std::optional<std::string> timestamp = request.FirstHeader(KEY_TIMESTAMP);
    if (!timestamp)
        throw Pallex::InvalidOperationException(std::string("The request has no ") + KEY_TIMESTAMP +
                                                " header to sign.");
    std::optional<std::string> version = request.FirstHeader(KEY_VERSION);
    if (!version)
        throw Pallex::InvalidOperationException(std::string("The request has no ") + KEY_VERSION +
                                                " header to sign.");
    Timestamp = std::move(*timestamp);
    Version = std::move(*version);
}

std::string APIServer::ZellRequest::GenerateCanonicalString() const {
    std::string out;
    out.reserve(Method.size() + Host.size() + Path.size() + Query.size() + Timestamp.size() + Version.size() +
                70);
    for (const std::string* line : {&Method, &Host, &Path, &Query, &Timestamp, &Version}) {
        out += *line;
        out += '\n';
    }
    if (Content && !Content->empty()) out += Hash(*Content);
    return out;
}

std::string APIServer::ZellRequest::GenerateKey() const {
    const SigningKeys& keys = RequireKeys();
    std::uint8_t k1[kMacSize];
    std::uint8_t k2[kMacSize];
    std::uint8_t k3[kMacSize];
    std::uint8_t message[4 + 7];
    std::copy(keys.shortTag.begin(), keys.shortTag.end(), message);
    std::copy(keys.preSharedKey.begin(), keys.preSharedKey.end(), message + keys.shortTag.size());
    Mac(BytesOf(Timestamp),
        std::span<const std::uint8_t>(message, keys.shortTag.size() + keys.preSharedKey.size()), k1);
    Mac(BytesOf(Version), k1, k2);
    Mac(BytesOf(keys.longTag), k2, k3);
    std::string hex;
    AppendHex(hex, k3);
    OPENSSL_cleanse(k1, sizeof k1);
    OPENSSL_cleanse(k2, sizeof k2);
    OPENSSL_cleanse(k3, sizeof k3);
    return hex;
}

std::string APIServer::ZellRequest::GenerateSignature() const {
    std::string key = GenerateKey();
    const std::string canonical = GenerateCanonicalString();
    std::uint8_t signature[kMacSize];
    // The key is the 64 characters of the hex text, not the 32 bytes behind them.
    Mac(BytesOf(key), BytesOf(canonical), signature);
    OPENSSL_cleanse(key.data(), key.size());
    std::string hex;
    AppendHex(hex, signature);
    return hex;
}

std::string APIServer::ZellRequest::Hash(std::string_view text) {
    const EVP_MD* md = Algo().sha256;
    if (md == nullptr) throw CryptographicException("SHA-256 is not available");
    std::uint8_t digest[32];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1 || length != sizeof digest)
        throw CryptographicException("SHA-256 failed");
    std::string hex;
    AppendHex(hex, digest);
    return hex;
}

Bytes APIServer::ZellRequest::hash_hmac_binary(std::span<const std::uint8_t> data, std::string_view key) {
    std::uint8_t out[kMacSize];
    Mac(BytesOf(key), data, out);
    return Bytes(out, out + kMacSize);
}

Bytes APIServer::ZellRequest::hash_hmac_binary(std::string_view data, std::string_view key) {
    return hash_hmac_binary(BytesOf(data), key);
}

std::string APIServer::ZellRequest::hash_hmac(std::span<const std::uint8_t> data, std::string_view key) {
    return bin2hex(hash_hmac_binary(data, key));
}

std::string APIServer::ZellRequest::hash_hmac(std::string_view data, std::string_view key) {
    return hash_hmac(BytesOf(data), key);
}

std::string APIServer::ZellRequest::bin2hex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    AppendHex(hex, bytes);
    return hex;
}

Bytes APIServer::ZellRequest::Concat(std::string_view data1, std::span<const std::uint8_t> data2) {
    Bytes out(BytesOf(data1).begin(), BytesOf(data1).end());
    out.insert(out.end(), data2.begin(), data2.end());
    return out;
}

Bytes APIServer::ZellRequest::OpenSslDecrypt(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> passphrase,
                                             std::span<const std::uint8_t> iv) {
    Bytes out;
    DecryptAppend(data, passphrase, iv, out);
    return out;
}

std::optional<std::string> APIServer::ZellRequest::DecryptContent(std::span<const std::uint8_t> payload) {
    if (payload.size() < kEnvelopeHeader) return std::nullopt;
    const std::uint32_t n = (std::uint32_t{payload[32]} << 24) | (std::uint32_t{payload[33]} << 16) |
                            (std::uint32_t{payload[34]} << 8) | std::uint32_t{payload[35]};
    // Taken as a signed number, a length of 2^31 or more is negative and never matches.
    if (static_cast<std::int64_t>(static_cast<std::int32_t>(n)) !=
        static_cast<std::int64_t>(payload.size() - kEnvelopeHeader))
        return std::nullopt;
    const SigningKeys& keys = RequireKeys();
    std::uint8_t key[kMacSize];
    EnvelopeKey(keys, payload.subspan(0, 16), key);
    std::string text;
    try {
        DecryptAppend(payload.subspan(kEnvelopeHeader), key, payload.subspan(16, 16), text);
    } catch (...) {
        OPENSSL_cleanse(key, sizeof key);
        throw;
    }
    OPENSSL_cleanse(key, sizeof key);
    return text;
}

void APIServer::ZellRequest::LoadKeys() {
    auto keys = std::make_unique<SigningKeys>();
    keys->preSharedKey = host::Settings::RequireSecret("WAMELO_PRE_SHARED_KEY", 7);
    keys->shortTag = host::Settings::RequireSecret("WAMELO_SHORT_TAG", 4);
    keys->longTag = host::Settings::RequireSecret("WAMELO_LONG_TAG", 12);
    Keys().Replace(std::move(keys));
}

bool APIServer::ZellRequest::HasKeys() { return Keys().current.load(std::memory_order_acquire) != nullptr; }

// Hub entry points.

void APIServer::GenerateSignature(Client& request) {
    const ZellRequest zell(request, request.Content);
    request.AddHeader(KEY_SIGNATURE, zell.GenerateSignature());
}

std::optional<std::string> APIServer::DecryptResponse(std::span<const std::uint8_t> response) {
    return ZellRequest::DecryptContent(response);
}

namespace SigningDetail {
void ForgetKeys() { Keys().Replace(nullptr); }
}  // namespace SigningDetail

}  // namespace Wamelo
