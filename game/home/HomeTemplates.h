// The templates of the home folder: the announcement dialog, the home TV and the room
// editor's accessories. The program registers them at start.
#pragma once

namespace Wamelo {

void RegisterHomeTemplates();

}  // namespace Wamelo
