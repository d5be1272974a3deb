// The value store over a string-keyed map, shared by the plain and the concurrent store:
// they differ only in the lock their operations take. Keys are checked before the lock is
// taken, so a refused key never holds it; reads run under the lock's read scope and hand out
// a copy of the immutable value, so the cast runs after the lock is released; writes run
// under its write scope, and a value they displace is released after the lock, in case its
// destructor uses this store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/IMemory.h"

namespace Pallex {

// Lock: default-constructible, with nested ReadScope and WriteScope types constructed from
// a Lock&.
template <class Lock>
class MemoryStore : public IMemory {
public:
    bool Contains(const MemoryKey& key) override {
        const std::string_view text = key.Text();
        typename Lock::ReadScope read(lock_);
        const auto found = dict_->find(text);
        return found != dict_->end() && !found->second.IsNull();
    }

    bool ContainsKey(const MemoryKey& key) override {
        const std::string_view text = key.Text();
        typename Lock::ReadScope read(lock_);
        return dict_->find(text) != dict_->end();
    }

    std::optional<MemoryValue> Find(const MemoryKey& key) override {
        const std::string_view text = key.Text();
        typename Lock::ReadScope read(lock_);
        const auto found = dict_->find(text);
        if (found == dict_->end()) return std::nullopt;
        return found->second;
    }

    void SetValue(const MemoryKey& key, MemoryValue value) override {
        const std::string_view text = key.Text();
        MemoryValue old;
        {
            typename Lock::WriteScope write(lock_);
            const auto found = dict_->find(text);
            if (found != dict_->end()) {
                old = std::exchange(found->second, std::move(value));
            } else {
                dict_->emplace(std::string(text), std::move(value));
            }
        }
    }

    void Remove(const MemoryKey& key) override {
        const std::string_view text = key.Text();
        MemoryValue old;
        {
            typename Lock::WriteScope write(lock_);
            const auto found = dict_->find(text);
            if (found == dict_->end()) return;
            old = std::move(found->second);
            dict_->erase(found);
        }
    }

    void RemoveAll() override {
        MemoryDictionary old;
        {
            typename Lock::WriteScope write(lock_);
            old.swap(*dict_);
        }
    }

protected:
    MemoryStore() : dict_(std::make_shared<MemoryDictionary>()) {}
    // Works in place on `dict`: several stores made on one map see each other's writes.
    // Raises ArgumentNullException("dict") for a missing map.
    explicit MemoryStore(std::shared_ptr<MemoryDictionary> dict) : dict_(std::move(dict)) {
        if (!dict_) throw ArgumentNullException("dict");
    }

    const std::shared_ptr<MemoryDictionary>& Map() const { return dict_; }

private:
    std::shared_ptr<MemoryDictionary> dict_;
    Lock lock_;
};

// The lock of a store used by one thread at a time: none.
struct NoMemoryLock {
    struct ReadScope {
        explicit ReadScope(NoMemoryLock&) {}
    };
    using WriteScope = ReadScope;
};

}  // namespace Pallex
