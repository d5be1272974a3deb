// A bundle file: a MessagePack map from entry name to the entry's bytes (a PNG picture,
// a template's data). Entries are data only; their names are looked up, never used as paths.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace host {

class BundleArchive {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Throws AssetException when the bytes are not such a map.
    static BundleArchive Read(std::span<const std::uint8_t> data);
    Bytes Write() const;

    void Add(std::string name, Bytes bytes) { entries_[std::move(name)] = std::move(bytes); }
    const Bytes* Find(const std::string& name) const;
    const std::map<std::string, Bytes>& Entries() const { return entries_; }

private:
    std::map<std::string, Bytes> entries_;
};

}  // namespace host
