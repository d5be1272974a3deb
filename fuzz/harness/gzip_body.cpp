// Gzip bodies (RFC 1952): inflated, or refused as not being a whole gzip stream; what is
// inflated comes back the same through a fresh gzip stream.
#include <zlib.h>

#include <string>
#include <vector>

#include "framework/network/Decompressor.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::vector<std::uint8_t> Gzip(const std::vector<std::uint8_t>& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

WAMELO_FUZZ_TARGET(gzip_body) {
    const std::vector<std::uint8_t> input(data.begin(), data.end());
    std::vector<std::uint8_t> inflated;
    try {
        inflated = Pallex::Network::GzipDecompressor().Decompress(input);
    } catch (const Pallex::Network::InvalidDataException&) {
        return;
    }
    WAMELO_FUZZ_CHECK(Pallex::Network::DeflateDecompressor().Decompress(input) == inflated);
    WAMELO_FUZZ_CHECK(Pallex::Network::GzipDecompressor().Decompress(Gzip(inflated)) == inflated);
}

WAMELO_FUZZ_SEEDS(gzip_body) {
    const auto text = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    std::vector<std::uint8_t> lines;
    for (int i = 0; i < 2000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        lines.insert(lines.end(), line.begin(), line.end());
    }
    auto twoMembers = Gzip({'a', 'b'});
    const auto second = Gzip({'c', 'd'});
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    return {text(Gzip({})), text(Gzip({'h', 'e', 'l', 'l', 'o'})), text(Gzip(lines)), text(twoMembers), "plain text"};
}
