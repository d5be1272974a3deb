// Compact JSON text written through a rapidjson writer, for the host's own small records.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace host {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The text that `write` puts down, e.g. JsonText([&](JsonWriter& w) { w.StartObject(); ... }).
template <typename Write>
std::string JsonText(Write&& write) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    write(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace host
