// The journey's catalog templates: the departure dialog, the item picker and its panel, the
// skip-ticket confirmation, the result dialog, the three animations, and the go button's parts
// inside the base scene.
#pragma once

#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class GotoTravelButtonView;

// Registers every journey template's builder with the asset catalog's template table.
void RegisterTravelTemplates();

// Fills a go button placed in the base scene: its label, image, button and the twelve
// picture sets.
void BuildGotoTravelButton(GotoTravelButtonView& view, const host::Ref<host::GameObject>& object);

}  // namespace Wamelo
