#include "framework/core/EngineConsole.h"

#include "host/engine/Log.h"

namespace Pallex::EngineConsole {

void Error(const std::string& text) { host::Log::Error(text); }

}  // namespace Pallex::EngineConsole
