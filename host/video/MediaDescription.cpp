#include "host/video/MediaDescription.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "host/core/JsonText.h"

namespace host {

std::string MediaDescription::PictureAt(double seconds) const {
    std::string picture;
    for (const Frame& frame : frames) {
        if (frame.atSeconds > seconds) break;
        picture = frame.picture;
    }
    return picture;
}

namespace {

// Builds the document with every number converted by the standard library, which rounds to the
// nearest double: the reader's own quick conversion may miss it by a unit in the last place, so
// a position would not read back as written, and its exact one misbehaves on a zero with a
// large exponent.
class NearestNumbers {
public:
    explicit NearestNumbers(rapidjson::Document& doc) : doc_(doc) {}
    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(std::int64_t i) { return doc_.Int64(i); }
    bool Uint64(std::uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        double value = 0;
        const auto [end, error] = std::from_chars(text, text + length, value);
        return error == std::errc() && end == text + length && doc_.Double(value);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return doc_.String(text, length, copy);
    }
    bool StartObject() { return doc_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return doc_.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return doc_.EndObject(members); }
    bool StartArray() { return doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return doc_.EndArray(elements); }

private:
    rapidjson::Document& doc_;
};

}  // namespace

std::optional<MediaDescription> ParseMediaDescription(std::string_view text) {
    rapidjson::Document doc;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    auto parse = [&](rapidjson::Document& into) {
        NearestNumbers numbers(into);
        return !reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, numbers).IsError();
    };
    doc.Populate(parse);
    if (reader.HasParseError() || !doc.IsObject()) return std::nullopt;
    const auto duration = doc.FindMember("duration_seconds");
    if (duration == doc.MemberEnd() || !duration->value.IsNumber()) return std::nullopt;
    MediaDescription out;
    out.durationSeconds = duration->value.GetDouble();
    if (!std::isfinite(out.durationSeconds) || out.durationSeconds <= 0) return std::nullopt;
    const auto frames = doc.FindMember("frames");
    if (frames == doc.MemberEnd() || !frames->value.IsArray() || frames->value.Empty()) return std::nullopt;
    for (const auto& item : frames->value.GetArray()) {
        if (!item.IsObject()) return std::nullopt;
        const auto at = item.FindMember("at_seconds");
        const auto picture = item.FindMember("picture");
        if (at == item.MemberEnd() || !at->value.IsNumber() || picture == item.MemberEnd() ||
            !picture->value.IsString())
            return std::nullopt;
        MediaDescription::Frame frame{at->value.GetDouble(), picture->value.GetString()};
        const double previous = out.frames.empty() ? 0 : out.frames.back().atSeconds;
        if (!std::isfinite(frame.atSeconds) || frame.atSeconds < previous ||
            frame.atSeconds > out.durationSeconds || (out.frames.empty() && frame.atSeconds != 0))
            return std::nullopt;
        out.frames.push_back(std::move(frame));
    }
    return out;
}

std::string WriteMediaDescription(const MediaDescription& description) {
    return JsonText([&](JsonWriter& w) {
        w.StartObject();
        w.Key("duration_seconds");
        w.Double(description.durationSeconds);
        w.Key("frames");
        w.StartArray();
        for (const auto& frame : description.frames) {
            w.StartObject();
            w.Key("at_seconds");
            w.Double(frame.atSeconds);
            w.Key("picture");
            w.String(frame.picture);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    });
}

}  // namespace host
