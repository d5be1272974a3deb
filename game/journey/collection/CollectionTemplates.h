// The collection screens' catalog templates: the souvenir list sub-scene and its row, the
// collection detail dialog and the hint unlock dialog.
#pragma once

#include <cstdint>

namespace Wamelo {

// The catalog address of a souvenir list row.
inline constexpr const char* PrefecturesItemTemplateAddress = "Prefabs/Parts/PrefecturesItem";
// The format of the unlock dialog's advertisements left.
inline constexpr std::int32_t TravelCollectionUnlockHintDialogTimesLeftId = 10291;

// Registers the templates' builders with the asset catalog's template table.
void RegisterCollectionTemplates();

}  // namespace Wamelo
