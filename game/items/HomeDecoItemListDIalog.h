// The room editor's item list dialog and its cell: kept for the catalog's template, with
// nothing of their own; the editor's item list button opens the inventory instead.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Component.h"

namespace Wamelo {

class HomeDecoItemPanel : public host::Component {};

class HomeDecoItemListDIalog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/HomeDecoItemListDIalog";

    static void RegisterTemplate();
};

}  // namespace Wamelo
