// The program's builders of the room editor's two accessory templates, the wall piece and
// the floor piece, stored in the asset catalog under MiniInteriorManager's addresses.
#pragma once

namespace Wamelo {

void RegisterAccessoryTemplates();

}  // namespace Wamelo
