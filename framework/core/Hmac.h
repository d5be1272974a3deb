// Keyed hashes (HMAC over MD5, SHA-1, SHA-256, SHA-384, SHA-512) answered as lowercase
// hexadecimal text without separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pallex {

// A byte array argument that may be missing (nullptr) or empty.
class ByteArg {
public:
    ByteArg(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    ByteArg(std::span<const std::uint8_t> bytes) : bytes_(bytes), present_(true) {}     // NOLINT
    ByteArg(const std::vector<std::uint8_t>& bytes) : bytes_(bytes), present_(true) {}  // NOLINT
    ByteArg(std::string_view text)                                                      // NOLINT
        : bytes_(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), present_(true) {}
    ByteArg(const std::string& text) : ByteArg(std::string_view(text)) {}  // NOLINT
    ByteArg(const char* text)
        : ByteArg(text ? ByteArg(std::string_view(text)) : ByteArg(nullptr)) {}  // NOLINT

    bool IsMissing() const { return !present_; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
    bool present_ = false;
};

// One keyed-hash computation, made by a factory for a key and released after use.
class KeyedHash {
public:
    virtual ~KeyedHash() = default;
    virtual std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t> data) = 0;
};

class Hmac {
public:
    using HmacFactory = std::function<std::unique_ptr<KeyedHash>(std::span<const std::uint8_t> key)>;

    // A missing key raises ArgumentNullException naming "key" (an HMAC under a random key
    // could never be reproduced); an empty key is valid. Missing data names "data".
    static std::string Md5Hash(ByteArg key, ByteArg data);
    static std::string Sha1Hash(ByteArg key, ByteArg data);
    static std::string Sha256Hash(ByteArg key, ByteArg data);
    static std::string Sha384Hash(ByteArg key, ByteArg data);
    static std::string Sha512Hash(ByteArg key, ByteArg data);

    static std::string Hash(const HmacFactory& hmacFactory, ByteArg key, ByteArg data);

    static std::unique_ptr<KeyedHash> Md5Factory(std::span<const std::uint8_t> key);
    static std::unique_ptr<KeyedHash> Sha1Factory(std::span<const std::uint8_t> key);
    static std::unique_ptr<KeyedHash> Sha256Factory(std::span<const std::uint8_t> key);
    static std::unique_ptr<KeyedHash> Sha384Factory(std::span<const std::uint8_t> key);
    static std::unique_ptr<KeyedHash> Sha512Factory(std::span<const std::uint8_t> key);

    static std::string ToLowerHex(std::span<const std::uint8_t> digest);
};

}  // namespace Pallex
