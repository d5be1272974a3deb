// The screen written out as a picture, for a person to look at what a script saw.
#pragma once

#include <string>

namespace host::ScreenPicture {

// Writes what the screen shows now as a PNG at the screen's size; answers what was written.
// Throws PlayerException when the file cannot be written.
std::string Write(const std::string& file);

}  // namespace host::ScreenPicture
