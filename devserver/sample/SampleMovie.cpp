#include "devserver/sample/SampleMovie.h"

#include "host/video/MediaDescription.h"

namespace devserver::sample {

namespace {

constexpr const char* kMovie = "assets/Movie/Zell_OP_";
constexpr const char* kExtension = ".mp4";
// Long enough to show the skip button (two seconds in), short enough to be watched to the end.
constexpr double kSeconds = 5;

}  // namespace

std::optional<std::string> MovieDescriptionAt(const std::string& path) {
    for (const char* language : {"JA", "EN", "TW"}) {
        if (path != std::string(kMovie) + language + kExtension) continue;
        host::MediaDescription movie;
        movie.durationSeconds = kSeconds;
        for (int i = 0; i < 3; ++i)
            movie.frames.push_back({kSeconds * i / 3, "opening_" + std::to_string(i + 1) + "_" + language});
        return host::WriteMediaDescription(movie);
    }
    return std::nullopt;
}

}  // namespace devserver::sample
