// Progress of one transfer. A total of -1 is not given.
#pragma once

#include <cstdint>

namespace Pallex::Network {

struct HTTPProgress {
    std::int32_t ProgressPercentage = 0;
    std::int64_t BytesSent = 0;
    std::int64_t BytesReceived = 0;
    std::int64_t TotalBytesToReceive = -1;
    std::int64_t TotalBytesSend = -1;

    // bytes * 100 / total, truncated and narrowed to 32 bits; 0 when no positive total
    // is given.
    static std::int32_t Percentage(std::int64_t bytes, std::int64_t total) {
        if (total <= 0) return 0;
        return static_cast<std::int32_t>(static_cast<std::int64_t>(static_cast<std::uint64_t>(bytes) * 100u) / total);
    }
};

}  // namespace Pallex::Network
