// The plain value store, for one thread at a time. It owns a new map or works in place on
// a map it was given, so several stores made on one map see each other's writes.
#pragma once

#include <memory>

#include "framework/core/MemoryStore.h"

namespace Pallex {

class Memory : public MemoryStore<NoMemoryLock> {
public:
    Memory() = default;
    // Raises ArgumentNullException("dict") for a missing map.
    explicit Memory(std::shared_ptr<MemoryDictionary> dict) : MemoryStore(std::move(dict)) {}

    const std::shared_ptr<MemoryDictionary>& Dictionary() const { return Map(); }
};

}  // namespace Pallex
