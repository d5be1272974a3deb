/*
 * Hands the start-up registration on to each linkage dialog's own static RegisterTemplate, in a
 * fixed order.
 */
#include "game/session/SessionTemplates.h"

#include "game/session/linkage/DataLinkageDialog.h"
#include "game/session/linkage/DataLinkageUserDialog.h"

namespace Wamelo {

void RegisterSessionTemplates() {
    DataLinkageDialog::RegisterTemplate();
    DataLinkageUserDialog::RegisterTemplate();
}

}  // namespace Wamelo
