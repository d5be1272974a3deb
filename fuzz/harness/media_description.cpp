// The description of a medium that the video stand-in fetches from a movie's URL in place of
// its bytes. What is read is a medium that can play (a positive length, pictures in order from
// the start to no further than the end), and it writes and reads back to the same description
// and bytes.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "host/video/MediaDescription.h"

namespace {

using host::MediaDescription;
using host::ParseMediaDescription;
using host::WriteMediaDescription;

bool Same(const MediaDescription& a, const MediaDescription& b) {
    if (a.durationSeconds != b.durationSeconds || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].atSeconds != b.frames[i].atSeconds || a.frames[i].picture != b.frames[i].picture)
            return false;
    return true;
}

}  // namespace

WAMELO_FUZZ_TARGET(media_description) {
    const auto movie = ParseMediaDescription(wamelo::fuzz::Text(data));
    if (!movie) return;
    WAMELO_FUZZ_CHECK(movie->durationSeconds > 0);
    WAMELO_FUZZ_CHECK(!movie->frames.empty());
    WAMELO_FUZZ_CHECK(movie->frames.front().atSeconds == 0);
    for (std::size_t i = 1; i < movie->frames.size(); ++i)
        WAMELO_FUZZ_CHECK(movie->frames[i - 1].atSeconds <= movie->frames[i].atSeconds);
    WAMELO_FUZZ_CHECK(movie->frames.back().atSeconds <= movie->durationSeconds);
    WAMELO_FUZZ_CHECK(movie->PictureAt(movie->durationSeconds) == movie->frames.back().picture);

    const std::string written = WriteMediaDescription(*movie);
    const auto again = ParseMediaDescription(written);
    WAMELO_FUZZ_CHECK(again.has_value());
    WAMELO_FUZZ_CHECK(Same(*again, *movie));
    WAMELO_FUZZ_CHECK(WriteMediaDescription(*again) == written);
}

WAMELO_FUZZ_SEEDS(media_description) {
    MediaDescription movie;
    movie.durationSeconds = 5;
    movie.frames = {{0, "opening_1_EN"}, {5.0 / 3, "opening_2_EN"}, {10.0 / 3, "opening_3_EN"}};
    MediaDescription still;
    still.durationSeconds = 0.1;
    still.frames = {{0, "a"}, {0, "b"}, {0.1, "\xe3\x81\x82"}};
    return {
        WriteMediaDescription(movie),
        WriteMediaDescription(still),
        R"({"duration_seconds": 6e0, "frames": [{"picture": "sky", "at_seconds": 0}], "extra": [null]})",
        R"({"duration_seconds": 5, "frames": [{"at_seconds": 0, "picture": "a"}, {"at_seconds": 6, "picture": "b"}]})",
        R"({"duration_seconds": 1e308, "frames": [{"at_seconds": -0.0, "picture": "a\u0000b"}]})",
        R"({"duration_seconds": 5, "frames": [{"at_seconds": 0}]})",
        "<html>not found</html>",
    };
}
