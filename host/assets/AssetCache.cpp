/*
 * Maps a bundle's catalog identity to one file under a root folder, and reads, stores and clears
 * those files. Lookups, reads and writes derive the path in the same way from key, hash and size,
 * so a changed hash or size gives a miss instead of the old bytes. No index is kept in memory: the
 * presence of the file is the whole state.
 */
#include "host/assets/AssetCache.h"

#include <openssl/evp.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/assets/AssetErrors.h"

namespace host {

std::string AssetCache::Sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr))
        throw AssetException("SHA-256 failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half of the byte first, so 0x3a gives "3a" and a 32-byte digest gives 64
        // characters.
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

std::filesystem::path AssetCache::PathFor(const ResourceLocation& bundle) const {
    // Without the separators, key "ab" with hash "c" and key "a" with hash "bc" would give the
    // same text and share one file.
    const std::string id = bundle.PrimaryKey + '\n' + bundle.Hash + '\n' + std::to_string(bundle.Size);
    const auto* p = reinterpret_cast<const std::uint8_t*>(id.data());
    return root_ / (Sha256Hex({p, id.size()}) + ".bundle");
}

bool AssetCache::Has(const ResourceLocation& bundle) const {
    // With the error code, a file system failure counts as "not cached" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFor(bundle), ec);
}

std::optional<std::vector<std::uint8_t>> AssetCache::Read(const ResourceLocation& bundle) const {
    std::ifstream in(PathFor(bundle), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void AssetCache::Write(const ResourceLocation& bundle, std::span<const std::uint8_t> bytes) const {
    // Gives each write in this process its own temporary name, so two threads that store the same
    // bundle do not write into one file.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) throw AssetException("Asset cache: cannot create " + root_.string() + ": " + ec.message());
    const auto final = PathFor(bundle);
    auto tmp = final;
    tmp += ".tmp" + std::to_string(serial++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so that a failure while flushing the last bytes shows in the
        // stream's state too.
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            throw AssetException("Asset cache: cannot write " + tmp.string());
        }
    }
    std::filesystem::rename(tmp, final, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw AssetException("Asset cache: cannot store " + final.string());
    }
}

bool AssetCache::Clear() const {
    std::error_code ec;
    // A folder that does not exist is no error here, so clearing a cache that was never filled
    // answers true.
    std::filesystem::remove_all(root_, ec);
    return !ec;
}

}  // namespace host
