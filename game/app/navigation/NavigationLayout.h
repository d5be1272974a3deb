// The base scene's navigation as its layout places it: the main header with the hamburger
// menu and its entries, the main footer with its memory panel, and the catalog templates of
// the dialogs they open.
#pragma once

#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class GotoTravelButtonView;

// Fills the header and footer objects of the base scene.
void BuildNavigation(const host::Ref<host::GameObject>& header, const host::Ref<host::GameObject>& footer,
                     const host::Ref<GotoTravelButtonView>& goButton);
// Registers the templates of the menu, how-to-play, event, settings, shop, missions,
// present box, item list, TV and photograph dialogs.
void RegisterNavigationTemplates();

}  // namespace Wamelo
