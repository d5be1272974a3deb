// The MessagePack map form of the records, as the save store keeps them: one map per record
// keyed by the members' wire names, every member written (null as nil). Decimals are text;
// date-times are the timestamp extension (type -1) of their UTC moment, and read back in UTC.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/api/model/records/ReadException.h"
#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Records {

std::vector<std::uint8_t> WriteMsgPack(const RecordInfo& info, const void* record);
// Fills a default-constructed record from a map. Keys that name no member are skipped, and absent
// keys leave their members at the default. Throws ReadException (Malformed also for a timestamp
// that no form has, wherever it stands).
void ReadMsgPack(const RecordInfo& info, void* record, std::span<const std::uint8_t> bytes);

}  // namespace Wamelo::Records

namespace Wamelo {

template <class T>
std::vector<std::uint8_t> ToMsgPack(const T& record) {
    return Records::WriteMsgPack(T::WireInfo(), &record);
}

template <class T>
T FromMsgPack(std::span<const std::uint8_t> bytes) {
    T record{};
    Records::ReadMsgPack(T::WireInfo(), &record, bytes);
    return record;
}

}  // namespace Wamelo
