// A line-by-line command language over the scripted player, for the command-line driver
// and for scripts kept with tests. One command per line; '#' starts a comment; arguments
// with spaces go in double quotes.
//
//   tap PATH                  longpress PATH [SECONDS]     drag PATH DX DY [STEPS]
//   swipe X1 Y1 X2 Y2 [STEPS] back                         type [PATH] TEXT
//   key enter|backspace|back|tab|space|up|down|left|right
//   text PATH                 sprite PATH                  visible PATH
//   dialogs                   frames N                     wait SECONDS
//   screen
//
// Each command writes one answer line (the screen: the tree). The first failing command
// ends the script with "error: ..." on the output.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace host::PlayerScript {

// Splits a command line into words, honouring double quotes and backslash escapes in them.
std::vector<std::string> Tokenize(const std::string& line);
// Runs one command; throws PlayerException (or std::invalid_argument for bad numbers).
std::string Execute(const std::vector<std::string>& words);
// Runs every line; answers false when a command failed.
bool Run(std::istream& in, std::ostream& out);

}  // namespace host::PlayerScript
