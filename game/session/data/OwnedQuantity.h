// The quantity of one item in a data set's table for its category, shared by the two
// quantity queries, which answer different neutral values.
#pragma once

#include <cstdint>
#include <optional>

#include "game/api/model/UserDataSet.h"
#include "game/session/data/APIHelper.h"

namespace Wamelo::ItemTables {

// The quantity of the first row of the category's table whose key is `id`; none when the set,
// the table or the row is missing, or the category has no table.
std::optional<std::int32_t> OwnedQuantity(const OpenApi::Model::UserDataSet* set,
                                          APIHelper::ItemCategory category, std::int32_t id);

}  // namespace Wamelo::ItemTables
