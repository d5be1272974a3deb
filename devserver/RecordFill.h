// Answers built from the wire records' own tables: every required member present (nested
// records made, lists empty, texts empty), and "result_code" 1 where the record has one.
#pragma once

#include <string>

#include "game/api/model/records/Json.h"
#include "game/api/model/records/TypeInfo.h"

namespace devserver {

void FillRequired(const Wamelo::Records::RecordInfo& info, void* record);

template <class T>
T Filled() {
    T record{};
    FillRequired(T::WireInfo(), &record);
    return record;
}

template <class T>
std::string FilledJson() {
    return Wamelo::Json::Write(Filled<T>());
}

}  // namespace devserver
