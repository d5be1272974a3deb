#include "framework/core/EngineConsole.h"

#include <cstdio>

namespace Pallex::EngineConsole {

void Error(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace Pallex::EngineConsole
