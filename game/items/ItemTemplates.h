// The templates of the items folder: the inventory, reward, login bonus, present box, mission
// and ad dialogs with their rows and panels. The program registers them at start.
#pragma once

namespace Wamelo {

void RegisterItemTemplates();

}  // namespace Wamelo
