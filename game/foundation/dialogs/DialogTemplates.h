// The program's own dialog templates: the built-in common message and web page dialogs, and
// the builders of the catalog dialogs whose entries the asset catalog lists under "Dialog/"
// and the class name. Registered once at start (registrations outlive the asset systems'
// test resets).
#pragma once

namespace Wamelo {

void RegisterDialogTemplates();

}  // namespace Wamelo
