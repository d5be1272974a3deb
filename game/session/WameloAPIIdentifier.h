// The build identifier that every request names in "X-Zell-Identifier": a data asset shipped
// as the built-in resource "WameloAPIIdentifier", set when the game is built.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo {

// clang-format off
WAMELO_RECORD(WameloAPIIdentifier, "WameloAPIIdentifier",
              (Identifier, "Identifier", Records::String, Optional));
// clang-format on

}  // namespace Wamelo
