// The value store for several threads: reads run side by side under the store's read
// lock, writes alone under its write lock. The lock never recurses and no operation calls
// out to other code while holding it.
#pragma once

#include <memory>

#include "framework/core/IMemory.h"
#include "host/core/ReaderWriterLock.h"

namespace Pallex {

class ConcurrentMemory : public IMemory {
public:
    ConcurrentMemory();
    // Raises ArgumentNullException("dict") for a missing map.
    explicit ConcurrentMemory(std::shared_ptr<MemoryDictionary> dict);

    bool Contains(const MemoryKey& key) override;
    bool ContainsKey(const MemoryKey& key) override;
    void Remove(const MemoryKey& key) override;
    void RemoveAll() override;
    std::optional<MemoryValue> Find(const MemoryKey& key) override;
    void SetValue(const MemoryKey& key, MemoryValue value) override;

private:
    std::shared_ptr<MemoryDictionary> dict_;
    host::ReaderWriterLock slim_;
};

}  // namespace Pallex
