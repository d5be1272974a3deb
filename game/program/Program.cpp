#include "game/program/Program.h"

#include "host/demo/DemoScenes.h"

namespace Wamelo::Program {

void RegisterScenes() { host::demo::RegisterScenes(); }

std::string FirstScene() { return host::demo::kHomeScene; }

std::vector<std::string> OpenDialogs() { return host::demo::OpenDialogs(); }

}  // namespace Wamelo::Program
