// JSON of the wire records: reading straight into a record and writing one, by its member table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/api/model/records/ReadException.h"
#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Records {

// Fills a default-constructed record from a JSON object. Keys that name no member are skipped;
// every required member's key must be present. Throws ReadException; `record` is then unspecified.
void ReadJson(const RecordInfo& info, void* record, std::string_view json);
// As ReadJson, but answers false (and touches nothing) for empty text or the JSON text null.
bool ReadJsonNullable(const RecordInfo& info, void* record, std::string_view json);
std::string WriteJson(const RecordInfo& info, const void* record, bool indented);

}  // namespace Wamelo::Records

namespace Wamelo::Json {

using Records::ReadException;
using Records::ReadFailure;

// The record that a JSON object describes. Throws ReadException (also for the text null).
template <class T>
T Read(std::string_view json) {
    T record{};
    Records::ReadJson(T::WireInfo(), &record, json);
    return record;
}

// The record, or null for empty text or the JSON text null, as a response body may be.
template <class T>
std::shared_ptr<T> ReadNullable(std::string_view json) {
    auto record = std::make_shared<T>();
    if (!Records::ReadJsonNullable(T::WireInfo(), record.get(), json)) return nullptr;
    return record;
}

// Compact JSON (request bodies), or indented with two spaces per level.
template <class T>
std::string Write(const T& record, bool indented = false) {
    return Records::WriteJson(T::WireInfo(), &record, indented);
}

}  // namespace Wamelo::Json
