// What a server can say about a medium in place of its bytes: its length and the pictures it
// shows, each from a position on. The video stand-in learns a medium it was not given from
// such a description at the medium's URL, so a local server can offer a movie without a
// video file.
//
//   {"duration_seconds": 6, "frames": [{"at_seconds": 0, "picture": "sky"}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct MediaDescription {
    struct Frame {
        double atSeconds = 0;
        std::string picture;
    };
    double durationSeconds = 0;
    // In order of position, the first at 0, none beyond the end.
    std::vector<Frame> frames;

    // The picture shown at a position: the last frame that starts at or before it; empty
    // without frames.
    std::string PictureAt(double seconds) const;
};

// None when the text is no description: not JSON, no positive finite duration, or frames that
// are empty, do not start at 0, go back or lie beyond the end.
std::optional<MediaDescription> ParseMediaDescription(std::string_view text);
std::string WriteMediaDescription(const MediaDescription& description);

}  // namespace host
