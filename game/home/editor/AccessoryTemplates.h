// The program's builders of the room editor's two accessory templates, the wall piece and
// the floor piece, stored in the asset catalog under MiniInteriorManager's addresses, with
// the editor's own templates (the editor, its furniture list and item list).
#pragma once

namespace Wamelo {

void RegisterAccessoryTemplates();

}  // namespace Wamelo
