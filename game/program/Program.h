// How the program starts: the scenes it registers and the one it loads first. The game
// (`make play`) and the scripted player both start it through here, so that a script sees
// the program as a player does. Until the game's own scenes exist, the host's
// demonstration scenes stand in for them.
#pragma once

#include <string>
#include <vector>

namespace Wamelo::Program {

// Registers every scene of the program.
void RegisterScenes();
// The address of the scene the program loads at start.
std::string FirstScene();
// The open dialogs, bottom first, as the program's dialog stack reports them.
std::vector<std::string> OpenDialogs();

}  // namespace Wamelo::Program
