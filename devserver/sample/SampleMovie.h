// The opening movie of the local server's movie host: in place of a video file, a description
// of a short movie (its length and pictures, host/video/MediaDescription.h) for each interface
// language, at the path the client builds for it.
#pragma once

#include <optional>
#include <string>

namespace devserver::sample {

// The path under the movie base, e.g. "assets/Movie/Zell_OP_EN.mp4"; none for any other.
std::optional<std::string> MovieDescriptionAt(const std::string& path);

}  // namespace devserver::sample
