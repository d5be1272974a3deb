#include "framework/core/Memory.h"

namespace Pallex {

namespace memory_ops {

bool Contains(const MemoryDictionary& dict, std::string_view key) {
    const auto found = dict.find(key);
    return found != dict.end() && !found->second.IsNull();
}

bool ContainsKey(const MemoryDictionary& dict, std::string_view key) { return dict.find(key) != dict.end(); }

std::optional<MemoryValue> Find(const MemoryDictionary& dict, std::string_view key) {
    const auto found = dict.find(key);
    if (found == dict.end()) return std::nullopt;
    return found->second;
}

void Set(MemoryDictionary& dict, std::string_view key, MemoryValue value) {
    const auto found = dict.find(key);
    if (found != dict.end()) {
        found->second = std::move(value);
        return;
    }
    dict.emplace(std::string(key), std::move(value));
}

void Remove(MemoryDictionary& dict, std::string_view key) {
    const auto found = dict.find(key);
    if (found != dict.end()) dict.erase(found);
}

}  // namespace memory_ops

Memory::Memory() : dict_(std::make_shared<MemoryDictionary>()) {}

Memory::Memory(std::shared_ptr<MemoryDictionary> dict) : dict_(std::move(dict)) {
    if (!dict_) throw ArgumentNullException("dict");
}

bool Memory::Contains(const MemoryKey& key) { return memory_ops::Contains(*dict_, key.Text()); }
bool Memory::ContainsKey(const MemoryKey& key) { return memory_ops::ContainsKey(*dict_, key.Text()); }
void Memory::Remove(const MemoryKey& key) { memory_ops::Remove(*dict_, key.Text()); }
void Memory::RemoveAll() { dict_->clear(); }
std::optional<MemoryValue> Memory::Find(const MemoryKey& key) { return memory_ops::Find(*dict_, key.Text()); }
void Memory::SetValue(const MemoryKey& key, MemoryValue value) {
    memory_ops::Set(*dict_, key.Text(), std::move(value));
}

}  // namespace Pallex
