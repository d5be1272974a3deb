// Model lists written out in a test: a list holding a copy of each row, in order.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::testing {

template <class R>
Records::List<R> Rows(std::initializer_list<R> rows) {
    auto list = std::make_shared<std::vector<std::shared_ptr<R>>>();
    for (const R& row : rows) list->push_back(std::make_shared<R>(row));
    return list;
}

}  // namespace Wamelo::testing
