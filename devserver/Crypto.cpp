/*
 * Wraps OpenSSL's digest, MAC, cipher and random calls in functions that take spans or string
 * views and return owned values, so no OpenSSL type reaches a caller. Contexts live in unique_ptrs
 * whose deleters call the matching free function, so they are released when an exception leaves
 * the function too. A failed OpenSSL step ends in Fail, which throws, and no partial result is
 * returned. The text helpers build on the byte functions, and both AES directions share Crypt.
 */
#include "devserver/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace devserver::crypto {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct MacCtxFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("crypto: ") + what); }

// The sizes are checked first because EVP takes bare pointers and reads 32 and 16 bytes from them,
// whatever the spans hold. Padding stays at OpenSSL's default, PKCS7.
Bytes Crypt(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
            std::span<const std::uint8_t> input) {
    if (key.size() != 32 || iv.size() != 16) Fail("AES-256-CBC needs a 32-byte key and a 16-byte vector");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        Fail("cannot start the cipher");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of input encipher to 32,
    // and 20 bytes also to 32.
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    // Final writes behind what Update wrote: for 20 bytes enciphered, 16 and then 16 more. When
    // deciphering it also checks the padding, which is where a wrong key usually shows.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        Fail(encrypt ? "cannot encipher" : "the ciphertext does not decipher");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Digest Sha256(std::span<const std::uint8_t> data) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    Digest digest{};
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1 || size != digest.size())
        Fail("SHA-256 failed");
    return digest;
}

Digest Hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac) Fail("HMAC is not available");
    std::unique_ptr<EVP_MAC_CTX, MacCtxFree> ctx(EVP_MAC_CTX_new(mac.get()));
    char digestName[] = "SHA256";
    // A length of 0 makes OpenSSL measure the text itself. The name sits in a writable array
    // because the call takes a non-const pointer.
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                 OSSL_PARAM_construct_end()};
    // An empty key still needs a valid pointer.
    static const std::uint8_t kNoKey = 0;
    Digest out{};
    std::size_t size = 0;
    if (!ctx || EVP_MAC_init(ctx.get(), key.empty() ? &kNoKey : key.data(), key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), message.data(), message.size()) != 1 ||
        EVP_MAC_final(ctx.get(), out.data(), &size, out.size()) != 1 || size != out.size())
        Fail("HMAC-SHA256 failed");
    return out;
}

std::string Hex(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::string Sha256Hex(std::string_view text) { return Hex(Sha256(AsBytes(text))); }

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    // A count of 0 gives an empty result without asking the generator.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) Fail("the random generator failed");
    return out;
}

std::string RandomText(std::size_t length, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256) Fail("bad alphabet");
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string out;
    // With 62 characters the limit is 248: bytes 248 to 255 are skipped, as they would make the
    // first eight characters likelier. Skipped bytes leave the text short, so another round draws
    // until it is full.
    while (out.size() < length) {
        for (std::uint8_t b : RandomBytes(length)) {
            if (b < limit && out.size() < length) out.push_back(alphabet[b % alphabet.size()]);
        }
    }
    return out;
}

std::string NewToken() { return Hex(RandomBytes(32)); }

Bytes AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plaintext) {
    return Crypt(true, key, iv, plaintext);
}

Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> ciphertext) {
    return Crypt(false, key, iv, ciphertext);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Only texts of equal length reach the constant-time comparison; a different length is
    // answered at once.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace devserver::crypto
