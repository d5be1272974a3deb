// The room's decoration as the device keeps it: the furniture piece of every furniture slot
// and the accessories placed on the grids. One layout, stored as a MessagePack map whose keys
// are the members' names (furniture slots keyed by their type's name). The map and the list
// are shared objects: the editor's working copy points at the record's own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/home/editor/FurnitureType.h"

namespace Wamelo {

struct MiniInteriorPresetData {
    // Always 0 in a stored entry; -1 marks "no entry" in a lookup's answer.
    std::int32_t dataIndex = 0;
    // Grid index id of the anchor tile.
    std::int32_t gridIndex = 0;
    bool isReverse = false;
    // The accessory id.
    std::int32_t interiorType = 0;

    friend bool operator==(const MiniInteriorPresetData&, const MiniInteriorPresetData&) = default;
};

using FurniturePresetMap = std::map<FurnitureType, std::int32_t>;
using MiniInteriorPresetList = std::vector<MiniInteriorPresetData>;

class DecoData {
public:
    std::shared_ptr<MiniInteriorPresetList> miniInteriorData = std::make_shared<MiniInteriorPresetList>();
    std::shared_ptr<FurniturePresetMap> furniturePresetData = std::make_shared<FurniturePresetMap>();
};

class HomeDecoData {
public:
    std::shared_ptr<DecoData> decoData = std::make_shared<DecoData>();

    // Bytes that are no such record.
    class DecodeError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::vector<std::uint8_t> Encode() const;
    // Keys that name no member are skipped, absent members stay empty; a furniture key that
    // names no slot is skipped. Throws DecodeError for anything else that does not fit.
    static HomeDecoData Decode(std::span<const std::uint8_t> bytes);
};

// The name a furniture slot is stored under ("Wall2", "Bed2" ...); none for a value no slot has.
std::optional<std::string_view> FurnitureTypeName(FurnitureType type);
std::optional<FurnitureType> FurnitureTypeFromName(std::string_view name);

}  // namespace Wamelo
