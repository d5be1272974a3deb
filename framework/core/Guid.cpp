/*
 * Makes random identifiers from OpenSSL's generator and turns the sixteen bytes into text or a
 * hash, reading them in stored order.
 */
#include "framework/core/Guid.h"

#include <openssl/rand.h>

#include "framework/core/Exceptions.h"

namespace Pallex {

Guid Guid::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw InvalidOperationException("No random bytes are available for a new identifier.");
    }
    // Marks version 4 in the high half of byte 6 and the variant in the top two bits of byte 8:
    // 0xff becomes 0x4f and 0xbf. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(hex[bytes_[i] >> 4]);
        text.push_back(hex[bytes_[i] & 0x0f]);
    }
    return text;
}

std::size_t Guid::GetHashCode() const {
    std::size_t hash = 1469598103934665603ULL;
    for (const std::uint8_t b : bytes_) hash = (hash ^ b) * 1099511628211ULL;
    return hash;
}

}  // namespace Pallex
