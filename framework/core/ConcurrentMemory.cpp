#include "framework/core/ConcurrentMemory.h"

#include "framework/core/Memory.h"

namespace Pallex {

ConcurrentMemory::ConcurrentMemory() : dict_(std::make_shared<MemoryDictionary>()) {}

ConcurrentMemory::ConcurrentMemory(std::shared_ptr<MemoryDictionary> dict) : dict_(std::move(dict)) {
    if (!dict_) throw ArgumentNullException("dict");
}

// Keys are checked before the lock is taken, so a refused key never holds it.
bool ConcurrentMemory::Contains(const MemoryKey& key) {
    const std::string_view text = key.Text();
    host::ReadLockScope read(slim_);
    return memory_ops::Contains(*dict_, text);
}

bool ConcurrentMemory::ContainsKey(const MemoryKey& key) {
    const std::string_view text = key.Text();
    host::ReadLockScope read(slim_);
    return memory_ops::ContainsKey(*dict_, text);
}

// Reads hand out a copy of the immutable value, so the cast runs after the lock is released.
std::optional<MemoryValue> ConcurrentMemory::Find(const MemoryKey& key) {
    const std::string_view text = key.Text();
    host::ReadLockScope read(slim_);
    return memory_ops::Find(*dict_, text);
}

void ConcurrentMemory::SetValue(const MemoryKey& key, MemoryValue value) {
    const std::string_view text = key.Text();
    // The old value is released after the lock, in case its destructor uses this store.
    MemoryValue old;
    {
        host::WriteLockScope write(slim_);
        auto found = dict_->find(text);
        if (found != dict_->end()) {
            old = std::move(found->second);
            found->second = std::move(value);
        } else {
            dict_->emplace(std::string(text), std::move(value));
        }
    }
}

void ConcurrentMemory::Remove(const MemoryKey& key) {
    const std::string_view text = key.Text();
    MemoryValue old;
    {
        host::WriteLockScope write(slim_);
        auto found = dict_->find(text);
        if (found == dict_->end()) return;
        old = std::move(found->second);
        dict_->erase(found);
    }
}

void ConcurrentMemory::RemoveAll() {
    MemoryDictionary old;
    {
        host::WriteLockScope write(slim_);
        old.swap(*dict_);
    }
}

}  // namespace Pallex
