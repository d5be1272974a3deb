// The wire records' decoders under fuzzing: whatever a reader accepts, the writer writes, and
// what the writer writes reads back to the same record and the same bytes.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"
#include "tests/game/api/model/SampleJson.h"

namespace wamelo::fuzz {

template <class T>
void JsonRoundTrip(std::span<const std::uint8_t> data) {
    T record;
    try {
        record = Wamelo::Json::Read<T>(Text(data));
    } catch (const std::exception&) {
        return;  // refused: the API client turns any error into its undecodable-answer error
    }
    const std::string written = Wamelo::Json::Write(record);
    const T again = Wamelo::Json::Read<T>(written);
    WAMELO_FUZZ_CHECK(Wamelo::Json::Write(again) == written);
    WAMELO_FUZZ_CHECK(again == record);
}

template <class T>
void MsgPackRoundTrip(std::span<const std::uint8_t> data) {
    T record;
    try {
        record = Wamelo::FromMsgPack<T>(data);
    } catch (const std::exception&) {
        return;
    }
    const std::vector<std::uint8_t> written = Wamelo::ToMsgPack(record);
    const T again = Wamelo::FromMsgPack<T>(written);
    WAMELO_FUZZ_CHECK(Wamelo::ToMsgPack(again) == written);
    WAMELO_FUZZ_CHECK(again == record);
}

// Whole documents with every member set, as the record tests build them, and the empty object.
template <class T>
std::vector<std::string> JsonSeeds() {
    std::vector<std::string> texts = {"{}"};
    for (int seed = 1; seed <= 3; ++seed) texts.push_back(Wamelo::Testing::SampleObject(T::WireInfo(), seed));
    return texts;
}

// The same documents in MessagePack, as the writer writes them.
template <class T>
std::vector<std::string> MsgPackSeeds() {
    std::vector<std::string> seeds;
    for (int seed = 1; seed <= 3; ++seed) {
        const auto bytes =
            Wamelo::ToMsgPack(Wamelo::Json::Read<T>(Wamelo::Testing::SampleObject(T::WireInfo(), seed)));
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}

}  // namespace wamelo::fuzz
