/*
 * Computes HMACs through OpenSSL's EVP_MAC interface and returns them as hexadecimal text. The
 * per-algorithm functions pass their factory to one shared routine, which checks the arguments,
 * has the factory build a keyed object, runs it once over the data and formats the digest. The
 * keyed object owns its OpenSSL handles and a private copy of the key. OpenSSL failures surface as
 * InvalidOperationException.
 */
#include "framework/core/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

// Takes the earliest entry off OpenSSL's error queue for this thread; when the queue is empty the
// result is just the given text.
std::string OpenSslError(const char* what) {
    const unsigned long code = ERR_get_error();
    char text[256] = {0};
    if (code != 0) ERR_error_string_n(code, text, sizeof(text));
    return std::string(what) + (code != 0 ? std::string(": ") + text : std::string());
}

class EvpHmac final : public KeyedHash {
public:
    EvpHmac(const char* digestName, std::span<const std::uint8_t> key)
        : digestName_(digestName), key_(key.begin(), key.end()) {
        mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        if (mac_ == nullptr) throw InvalidOperationException(OpenSslError("HMAC is not available"));
    }
    // Both free functions accept null, so an object that never computed anything is released the
    // same way. The key copy is wiped before its memory goes back to the heap.
    ~EvpHmac() override {
        EVP_MAC_CTX_free(ctx_);
        EVP_MAC_free(mac_);
        OPENSSL_cleanse(key_.data(), key_.size());
    }
    // A copy would hold the same raw handles and free them a second time.
    EvpHmac(const EvpHmac&) = delete;
    EvpHmac& operator=(const EvpHmac&) = delete;

    std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t> data) override {
        // Each call starts from a new context, so a second call on the same object does not
        // continue the first one's message.
        EVP_MAC_CTX_free(ctx_);
        ctx_ = EVP_MAC_CTX_new(mac_);
        if (ctx_ == nullptr) throw InvalidOperationException(OpenSslError("HMAC context"));
        OSSL_PARAM params[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digestName_), 0),
            OSSL_PARAM_construct_end()};
        // OpenSSL wants a non-null pointer even for an empty key.
        static const unsigned char emptyKey = 0;
        const unsigned char* keyBytes = key_.empty() ? &emptyKey : key_.data();
        if (EVP_MAC_init(ctx_, keyBytes, key_.size(), params) != 1) {
            throw InvalidOperationException(OpenSslError("HMAC init"));
        }
        // With empty data the update is skipped, and the final step yields the HMAC of an empty
        // message.
        if (!data.empty() && EVP_MAC_update(ctx_, data.data(), data.size()) != 1) {
            throw InvalidOperationException(OpenSslError("HMAC update"));
        }
        std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
        std::size_t length = 0;
        if (EVP_MAC_final(ctx_, digest.data(), &length, digest.size()) != 1) {
            throw InvalidOperationException(OpenSslError("HMAC final"));
        }
        // The buffer was sized for the largest digest; SHA256, for instance, leaves 32 bytes of
        // it.
        digest.resize(length);
        return digest;
    }

private:
    // Held as a bare pointer, so the name must outlive the object; the factories below pass string
    // literals.
    const char* digestName_;
    std::vector<std::uint8_t> key_;
    EVP_MAC* mac_ = nullptr;
    EVP_MAC_CTX* ctx_ = nullptr;
};

}  // namespace

std::string Hmac::ToLowerHex(std::span<const std::uint8_t> digest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t b : digest) {
        text.push_back(hex[b >> 4]);
        text.push_back(hex[b & 0x0f]);
    }
    return text;
}

// Arguments are checked before the factory runs, in the order factory, key, data. A caller's own
// factory may return null, which is refused as well.
std::string Hmac::Hash(const HmacFactory& hmacFactory, ByteArg key, ByteArg data) {
    if (!hmacFactory) throw ArgumentNullException("hmacFactory");
    if (key.IsMissing()) throw ArgumentNullException("key");
    if (data.IsMissing()) throw ArgumentNullException("data");
    std::unique_ptr<KeyedHash> hmac = hmacFactory(key.Bytes());
    if (!hmac) throw InvalidOperationException("The keyed-hash factory returned no object.");
    return ToLowerHex(hmac->ComputeHash(data.Bytes()));
}

std::string Hmac::Md5Hash(ByteArg key, ByteArg data) { return Hash(&Md5Factory, key, data); }
std::string Hmac::Sha1Hash(ByteArg key, ByteArg data) { return Hash(&Sha1Factory, key, data); }
std::string Hmac::Sha256Hash(ByteArg key, ByteArg data) { return Hash(&Sha256Factory, key, data); }
std::string Hmac::Sha384Hash(ByteArg key, ByteArg data) { return Hash(&Sha384Factory, key, data); }
std::string Hmac::Sha512Hash(ByteArg key, ByteArg data) { return Hash(&Sha512Factory, key, data); }

std::unique_ptr<KeyedHash> Hmac::Md5Factory(std::span<const std::uint8_t> key) {
    return std::make_unique<EvpHmac>("MD5", key);
}
std::unique_ptr<KeyedHash> Hmac::Sha1Factory(std::span<const std::uint8_t> key) {
    return std::make_unique<EvpHmac>("SHA1", key);
}
std::unique_ptr<KeyedHash> Hmac::Sha256Factory(std::span<const std::uint8_t> key) {
    return std::make_unique<EvpHmac>("SHA256", key);
}
std::unique_ptr<KeyedHash> Hmac::Sha384Factory(std::span<const std::uint8_t> key) {
    return std::make_unique<EvpHmac>("SHA384", key);
}
std::unique_ptr<KeyedHash> Hmac::Sha512Factory(std::span<const std::uint8_t> key) {
    return std::make_unique<EvpHmac>("SHA512", key);
}

}  // namespace Pallex
