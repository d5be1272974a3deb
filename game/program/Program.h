// How the program starts: the scenes it registers, the one it loads first, and how the
// scripted player sees its dialogs. The game (`make play`), the scripted player and the
// end-to-end tests all start it through here, so that a script sees the program as a
// player does. The host's demonstration scenes stay registered beside the game's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Wamelo::Program {

// Registers every scene and built-in template of the program, and the build's scene list.
void RegisterScenes();
// The address of the scene the program loads at start.
std::string FirstScene();
// The open dialogs, bottom first, as the program's dialog stacks report them.
std::vector<std::string> OpenDialogs();

// Starts the program in this process as the scripted player's child does: the manual clock
// at `unixMilliseconds`, the data directory, the preference store, the scenes, and the first
// scene (or `scene`) loaded. Answers an empty text, or why it could not start.
std::string StartInProcess(const std::string& dataDirectory, std::int64_t unixMilliseconds,
                           const std::string& scene = {});
// Closes what StartInProcess opened, as a user closing the program would.
void StopInProcess();

// Everything the program holds in memory back to a fresh process (the engine, the host's
// services, the framework's and the game's static state); what it stored on disk stays.
// For tests, for a start again within one process, and for leaving it in order.
void ResetForTests();

}  // namespace Wamelo::Program
