// The foundation's own dialog templates: the built-in common message dialog, the web page
// dialog and the language dialogs. Each screen folder registers its own; the program calls
// them all once at start (registrations outlive the asset systems' test resets).
#pragma once

namespace Wamelo {

void RegisterDialogTemplates();

}  // namespace Wamelo
