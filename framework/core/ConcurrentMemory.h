// The value store for several threads: reads run side by side under the store's read
// lock, writes alone under its write lock. The lock never recurses and no operation calls
// out to other code while holding it.
#pragma once

#include <memory>

#include "framework/core/MemoryStore.h"
#include "host/core/ReaderWriterLock.h"

namespace Pallex {

struct ConcurrentMemoryLock {
    struct ReadScope : host::ReadLockScope {
        explicit ReadScope(ConcurrentMemoryLock& lock) : host::ReadLockScope(lock.slim) {}
    };
    struct WriteScope : host::WriteLockScope {
        explicit WriteScope(ConcurrentMemoryLock& lock) : host::WriteLockScope(lock.slim) {}
    };
    host::ReaderWriterLock slim;
};

class ConcurrentMemory : public MemoryStore<ConcurrentMemoryLock> {
public:
    ConcurrentMemory() = default;
    // Raises ArgumentNullException("dict") for a missing map.
    explicit ConcurrentMemory(std::shared_ptr<MemoryDictionary> dict) : MemoryStore(std::move(dict)) {}
};

}  // namespace Pallex
