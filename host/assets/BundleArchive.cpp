/*
 * Converts between a bundle's bytes, one msgpack map from entry name to binary data, and the
 * entries held in memory. Read copies every entry out, so the archive does not depend on the input
 * afterwards, and Write produces the form that Read accepts.
 */
#include "host/assets/BundleArchive.h"

#include <msgpack.hpp>

#include "host/assets/AssetErrors.h"

namespace host {

BundleArchive BundleArchive::Read(std::span<const std::uint8_t> data) {
    BundleArchive out;
    try {
        // The handle owns the unpacked objects; `o` and `kv` only refer into it, so it must live
        // until the entries are copied.
        msgpack::object_handle h =
            msgpack::unpack(reinterpret_cast<const char*>(data.data()), data.size());
        const msgpack::object& o = h.get();
        if (o.type != msgpack::type::MAP) throw AssetException("Bundle: not a map of entries");
        for (uint32_t i = 0; i < o.via.map.size; ++i) {
            const auto& kv = o.via.map.ptr[i];
            if (kv.key.type != msgpack::type::STR || kv.val.type != msgpack::type::BIN)
                throw AssetException("Bundle: an entry is not a name with bytes");
            std::string name(kv.key.via.str.ptr, kv.key.via.str.size);
            const auto* p = reinterpret_cast<const std::uint8_t*>(kv.val.via.bin.ptr);
            // Assignment through the index means that the later of two entries with the same name
            // wins.
            out.entries_[std::move(name)] = Bytes(p, p + kv.val.via.bin.size);
        }
    } catch (const AssetException&) {
        // AssetException is a std::exception as well, so without this earlier handler the messages
        // above would be wrapped in "unreadable" below.
        throw;
    } catch (const std::exception& e) {
        throw AssetException(std::string("Bundle: unreadable (") + e.what() + ")");
    }
    return out;
}

BundleArchive::Bytes BundleArchive::Write() const {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    pk.pack_map(static_cast<uint32_t>(entries_.size()));
    for (const auto& [name, bytes] : entries_) {
        pk.pack(name);
        // The header announces the length and the body must supply exactly that many bytes, or the
        // following entries would be misread.
        pk.pack_bin(static_cast<uint32_t>(bytes.size()));
        pk.pack_bin_body(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(buf.data());
    return Bytes(p, p + buf.size());
}

const BundleArchive::Bytes* BundleArchive::Find(const std::string& name) const {
    auto it = entries_.find(name);
    // The pointer refers into this archive and is valid only while the entry stays in it. Null
    // means no such name; an entry without bytes gives a pointer to an empty vector.
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace host
