#include "game/home/editor/NoSpaceDialog.h"

#include "host/engine/Log.h"

namespace Wamelo {

void NoSpaceDialog::Open() { host::Log::Warning(kText); }

}  // namespace Wamelo
