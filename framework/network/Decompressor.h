// Decompressors for gzip streams (RFC 1952). Both forms read gzip; consecutive gzip
// members are inflated one after the other.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex::Network {

// Input that is not a whole gzip stream.
class InvalidDataException : public SystemException {
public:
    using SystemException::SystemException;
};

class Decompressor {
public:
    virtual ~Decompressor() = default;
    virtual std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& data) = 0;
};

class GzipDecompressor : public Decompressor {
public:
    std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& data) override;
};

class DeflateDecompressor : public Decompressor {
public:
    std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& data) override;
};

}  // namespace Pallex::Network
