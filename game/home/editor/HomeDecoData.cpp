/*
 * Turns a room decoration record into MessagePack bytes and back. Encoding writes a one-key map,
 * "decoData", holding the accessory list and a map from furniture slot name to id. Decoding
 * unpacks the whole input first, then walks the object tree through small checking helpers, and
 * every failed check leaves as a DecodeError. Both directions share one name table, so a slot is
 * stored by its text and not by its enum value.
 */
#include "game/home/editor/HomeDecoData.h"

#include <msgpack.hpp>

#include <array>
#include <utility>

namespace Wamelo {

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// These strings are the stored keys, spelling included: changing "SmalShelf2" here would make
// Decode skip that slot in records already written. A type without a row is left out by Encode.
constexpr std::array<std::pair<FurnitureType, std::string_view>, 23> kNames = {{
    {FurnitureType::None, "None"},         {FurnitureType::Wall2, "Wall2"},
    {FurnitureType::DoorFrame2, "DoorFrame2"}, {FurnitureType::Floor2, "Floor2"},
    {FurnitureType::Window2, "Window2"},   {FurnitureType::DeskChair2, "DeskChair2"},
    {FurnitureType::Chest2, "Chest2"},     {FurnitureType::SmalShelf2, "SmalShelf2"},
    {FurnitureType::Bed2, "Bed2"},         {FurnitureType::NightTable2, "NightTable2"},
    {FurnitureType::Carpet2, "Carpet2"},   {FurnitureType::Wall1, "Wall1"},
    {FurnitureType::DoorFrame1, "DoorFrame1"}, {FurnitureType::Floor1, "Floor1"},
    {FurnitureType::Window1, "Window1"},   {FurnitureType::BigShelf1, "BigShelf1"},
    {FurnitureType::TV1, "TV1"},           {FurnitureType::TVStand1, "TVStand1"},
    {FurnitureType::FirePlace1, "FirePlace1"}, {FurnitureType::SoloSofa1, "SoloSofa1"},
    {FurnitureType::Table1, "Table1"},     {FurnitureType::Carpet1, "Carpet1"},
    {FurnitureType::Roof, "Roof"},
}};

void PackKey(Packer& pk, std::string_view key) {
    // The header announces the byte count that the body must then supply exactly, so both calls
    // take the same size.
    pk.pack_str(static_cast<std::uint32_t>(key.size()));
    pk.pack_str_body(key.data(), static_cast<std::uint32_t>(key.size()));
}

// Being noreturn lets IntOf end on a call to it without a return value.
[[noreturn]] void Fail(const std::string& what) { throw HomeDecoData::DecodeError(what); }

// The returned view points at the unpacked key's characters and copies nothing, so it must not
// outlive the handle held in Decode.
std::string_view KeyOf(const msgpack::object& key) {
    if (key.type != msgpack::type::STR) Fail("A map key is not a string.");
    return {key.via.str.ptr, key.via.str.size};
}

const msgpack::object_map& MapOf(const msgpack::object& o, const char* where) {
    if (o.type != msgpack::type::MAP) Fail(std::string(where) + " is not a map.");
    return o.via.map;
}

// MessagePack keeps non-negative and negative numbers as separate types, so each has its own
// bound: 2147483647 passes, 2147483648 fails, and -1 takes the second branch.
std::int32_t IntOf(const msgpack::object& o, const char* where) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > static_cast<std::uint64_t>(INT32_MAX)) Fail(std::string(where) + " is out of range.");
        return static_cast<std::int32_t>(o.via.u64);
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < INT32_MIN) Fail(std::string(where) + " is out of range.");
        return static_cast<std::int32_t>(o.via.i64);
    }
    Fail(std::string(where) + " is not an integer.");
}

// Keys may come in any order. An absent key leaves the member's default, an unknown one is
// ignored, and a repeated one takes its last value.
MiniInteriorPresetData EntryOf(const msgpack::object& o) {
    MiniInteriorPresetData entry;
    const auto& map = MapOf(o, "An accessory entry");
    for (std::uint32_t i = 0; i < map.size; ++i) {
        const std::string_view key = KeyOf(map.ptr[i].key);
        const msgpack::object& value = map.ptr[i].val;
        if (key == "dataIndex") {
            entry.dataIndex = IntOf(value, "dataIndex");
        } else if (key == "gridIndex") {
            entry.gridIndex = IntOf(value, "gridIndex");
        } else if (key == "interiorType") {
            entry.interiorType = IntOf(value, "interiorType");
        } else if (key == "isReverse") {
            if (value.type != msgpack::type::BOOLEAN) Fail("isReverse is not a bool.");
            entry.isReverse = value.via.boolean;
        }
    }
    return entry;
}

// Both containers in data must already exist, since they are dereferenced here. A nil value leaves
// its container as it was.
void ReadDecoData(const msgpack::object& o, DecoData& data) {
    const auto& map = MapOf(o, "decoData");
    for (std::uint32_t i = 0; i < map.size; ++i) {
        const std::string_view key = KeyOf(map.ptr[i].key);
        const msgpack::object& value = map.ptr[i].val;
        if (key == "miniInteriorData") {
            if (value.type == msgpack::type::NIL) continue;
            if (value.type != msgpack::type::ARRAY) Fail("miniInteriorData is not a list.");
            for (std::uint32_t k = 0; k < value.via.array.size; ++k)
                data.miniInteriorData->push_back(EntryOf(value.via.array.ptr[k]));
        } else if (key == "furniturePresetData") {
            if (value.type == msgpack::type::NIL) continue;
            const auto& slots = MapOf(value, "furniturePresetData");
            for (std::uint32_t k = 0; k < slots.size; ++k) {
                const auto type = FurnitureTypeFromName(KeyOf(slots.ptr[k].key));
                // The id is checked before the name is tested, so a non-integer id fails the
                // decode even under an unknown slot name.
                const std::int32_t id = IntOf(slots.ptr[k].val, "A furniture id");
                if (type) (*data.furniturePresetData)[*type] = id;
            }
        }
    }
}

}  // namespace

std::optional<std::string_view> FurnitureTypeName(FurnitureType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return std::nullopt;
}

std::optional<FurnitureType> FurnitureTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

std::vector<std::uint8_t> HomeDecoData::Encode() const {
    msgpack::sbuffer buffer;
    Packer pk(buffer);
    pk.pack_map(1);
    PackKey(pk, "decoData");
    if (!decoData) {
        // A null decoData becomes nil, which Decode skips, giving back the record's default
        // contents.
        pk.pack_nil();
    } else {
        pk.pack_map(2);
        PackKey(pk, "miniInteriorData");
        const auto& entries = decoData->miniInteriorData;
        // A null list is written as an empty array, the same as a list with no entries.
        pk.pack_array(entries ? static_cast<std::uint32_t>(entries->size()) : 0);
        if (entries) {
            for (const auto& entry : *entries) {
                pk.pack_map(4);
                PackKey(pk, "dataIndex");
                pk.pack_int32(entry.dataIndex);
                PackKey(pk, "gridIndex");
                pk.pack_int32(entry.gridIndex);
                PackKey(pk, "isReverse");
                if (entry.isReverse) pk.pack_true(); else pk.pack_false();
                PackKey(pk, "interiorType");
                pk.pack_int32(entry.interiorType);
            }
        }
        PackKey(pk, "furniturePresetData");
        const auto& slots = decoData->furniturePresetData;
        // The map header carries its pair count ahead of the pairs, so named slots are counted
        // first. With three slots of which one has no name, the header says 2 and the loop below
        // skips the same one; a mismatch would make a reader misparse the bytes.
        std::uint32_t named = 0;
        if (slots)
            for (const auto& [type, id] : *slots) named += FurnitureTypeName(type) ? 1 : 0;
        pk.pack_map(named);
        if (slots) {
            for (const auto& [type, id] : *slots) {
                const auto name = FurnitureTypeName(type);
                if (!name) continue;
                PackKey(pk, *name);
                pk.pack_int32(id);
            }
        }
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.data());
    return {data, data + buffer.size()};
}

HomeDecoData HomeDecoData::Decode(std::span<const std::uint8_t> bytes) {
    // Declared outside the try block because it owns the objects that the loop below still reads.
    msgpack::object_handle handle;
    std::size_t offset = 0;
    try {
        handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset);
    } catch (const std::exception& e) {
        Fail(std::string("Invalid MessagePack: ") + e.what());
    }
    // unpack stops after the first complete object and reports where: a 20-byte record in a
    // 21-byte input leaves offset at 20 and is rejected.
    if (offset != bytes.size()) Fail("Data follows the record.");
    HomeDecoData record;
    const auto& map = MapOf(handle.get(), "The record");
    for (std::uint32_t i = 0; i < map.size; ++i) {
        if (KeyOf(map.ptr[i].key) != "decoData") continue;
        if (map.ptr[i].val.type == msgpack::type::NIL) continue;
        ReadDecoData(map.ptr[i].val, *record.decoData);
    }
    return record;
}

}  // namespace Wamelo
