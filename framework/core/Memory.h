// The plain value store, for one thread at a time. It owns a new map or works in place on
// a map it was given, so several stores made on one map see each other's writes.
#pragma once

#include <memory>

#include "framework/core/IMemory.h"

namespace Pallex {

class Memory : public IMemory {
public:
    Memory();
    // Raises ArgumentNullException("dict") for a missing map.
    explicit Memory(std::shared_ptr<MemoryDictionary> dict);

    bool Contains(const MemoryKey& key) override;
    bool ContainsKey(const MemoryKey& key) override;
    void Remove(const MemoryKey& key) override;
    void RemoveAll() override;
    std::optional<MemoryValue> Find(const MemoryKey& key) override;
    void SetValue(const MemoryKey& key, MemoryValue value) override;

    const std::shared_ptr<MemoryDictionary>& Dictionary() const { return dict_; }

private:
    std::shared_ptr<MemoryDictionary> dict_;
};

// The operations on a bare map, shared by the stores.
namespace memory_ops {
bool Contains(const MemoryDictionary& dict, std::string_view key);
bool ContainsKey(const MemoryDictionary& dict, std::string_view key);
std::optional<MemoryValue> Find(const MemoryDictionary& dict, std::string_view key);
void Set(MemoryDictionary& dict, std::string_view key, MemoryValue value);
void Remove(MemoryDictionary& dict, std::string_view key);
}  // namespace memory_ops

}  // namespace Pallex
