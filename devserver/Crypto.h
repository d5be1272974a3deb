// The server's cryptography, over OpenSSL's EVP interfaces: SHA-256, HMAC-SHA256, AES-256-CBC
// with PKCS7 padding, random bytes from the system's CSPRNG and a constant-time comparison.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devserver::crypto {

using Bytes = std::vector<std::uint8_t>;
using Digest = std::array<std::uint8_t, 32>;

std::span<const std::uint8_t> AsBytes(std::string_view text);

Digest Sha256(std::span<const std::uint8_t> data);
Digest Hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
// Two lower-case digits per byte.
std::string Hex(std::span<const std::uint8_t> data);
std::string Sha256Hex(std::string_view text);

// Throws std::runtime_error when the generator cannot deliver.
Bytes RandomBytes(std::size_t count);
// `length` characters drawn uniformly from `alphabet` (at most 256 characters long).
std::string RandomText(std::size_t length, std::string_view alphabet);
// A fresh opaque token: 32 random bytes as hex.
std::string NewToken();

Bytes AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plaintext);
// Throws std::runtime_error on a ciphertext that does not decipher under the key.
Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> ciphertext);

// Compares without an early exit, so the time taken tells nothing of where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace devserver::crypto
