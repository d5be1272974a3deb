#include "host/video/MediaDescription.h"

#include <rapidjson/document.h>

#include <cmath>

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

std::optional<MediaDescription> ParseMediaDescription(std::string_view text) {
    rapidjson::Document doc;
    // Full precision, so that a position written as the shortest text of its number reads back
    // as that number.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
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
