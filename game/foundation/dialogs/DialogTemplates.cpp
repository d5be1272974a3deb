/*
 * Registers the foundation's dialog templates by name. The common dialog's builder is passed as a
 * function and not called here; the other dialogs register themselves.
 */
#include "game/foundation/dialogs/DialogTemplates.h"

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogParts.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageDialogs.h"
#include "host/assets/Resources.h"

namespace Wamelo {
namespace {

using host::Ref;
using namespace DialogParts;

// DialogRoot hands the root back through its last argument; the template is that whole object, not
// just the dialog component.
Ref<host::GameObject> BuildCommonDialog(const Ref<host::GameObject>& parent) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<CommonDialog>(parent, "CommonDialog", root);
    FillCommonDialog(*dialog, root, DialogSize::Small);
    return root;
}

}  // namespace

void RegisterDialogTemplates() {
    host::Resources::RegisterTemplate("Dialog/CommonDialog", BuildCommonDialog);
    WebViewDialog::RegisterTemplate();
    LanguageMenuSelectDialog::RegisterTemplate();
    ConfirmLanguageDialog::RegisterTemplate();
}

}  // namespace Wamelo
