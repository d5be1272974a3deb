// The templates of the session folder: the account linkage dialogs. The program registers
// them at start.
#pragma once

namespace Wamelo {

void RegisterSessionTemplates();

}  // namespace Wamelo
