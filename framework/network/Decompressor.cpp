/*
 * Inflates a complete gzip buffer in memory and returns the plain bytes. Both public classes
 * forward to the same stateless routine, and input it can't decode ends in an
 * InvalidDataException.
 */
#include "framework/network/Decompressor.h"

#include <zlib.h>

#include <string>

namespace Pallex::Network {

namespace {

// Inflates in blocks of 1024 bytes into a growing buffer.
std::vector<std::uint8_t> InflateGzip(const std::vector<std::uint8_t>& data) {
    // Zeroed because inflateInit2 reads the allocator fields; null selects zlib's own allocator.
    z_stream stream{};
    // Adding 16 to the window bits accepts the gzip wrapper alone, so zlib-wrapped or raw deflate
    // data is refused.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw InvalidDataException("The gzip decoder cannot start.");
    // Frees the decoder on each return and throw below.
    struct Closer {
        z_stream& s;
        ~Closer() { inflateEnd(&s); }
    } closer{stream};

    std::vector<std::uint8_t> output;
    std::uint8_t block[1024];
    // avail_in is a uInt; a larger size would be cut short by the cast.
    if (data.size() > static_cast<std::size_t>(static_cast<uInt>(-1))) {
        throw InvalidDataException("The gzip stream is too large.");
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    for (;;) {
        stream.next_out = block;
        stream.avail_out = sizeof block;
        const int result = inflate(&stream, Z_NO_FLUSH);
        // With 24 bytes of the block left unused, 1000 are appended.
        output.insert(output.end(), block, block + (sizeof block - stream.avail_out));
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) return output;
            // Another member follows.
            if (inflateReset(&stream) != Z_OK) throw InvalidDataException("The gzip decoder cannot go on.");
            continue;
        }
        if (result == Z_OK) continue;
        // No input left and no progress made: the data is truncated. Empty input ends here too.
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            throw InvalidDataException("The gzip stream ends before its end.");
        }
        throw InvalidDataException(std::string("The data is not a gzip stream: ") +
                                   (stream.msg ? stream.msg : "decoder error " + std::to_string(result)));
    }
}

}  // namespace

std::vector<std::uint8_t> GzipDecompressor::Decompress(const std::vector<std::uint8_t>& data) {
    return InflateGzip(data);
}

std::vector<std::uint8_t> DeflateDecompressor::Decompress(const std::vector<std::uint8_t>& data) {
    return InflateGzip(data);
}

}  // namespace Pallex::Network
