// The engine's console error log as the framework reaches it: the last resort for
// failures of the logging path itself, which cannot be logged through the logger.
#pragma once

#include <string>

namespace Pallex::EngineConsole {

void Error(const std::string& text);

}  // namespace Pallex::EngineConsole
