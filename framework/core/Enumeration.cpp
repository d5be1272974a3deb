#include "framework/core/Enumeration.h"

#include "framework/core/ApplicationCache.h"
#include "framework/core/Memory.h"

namespace Pallex {

bool Enumeration::IsAnyOf(const Enumeration* enumeration,
                          std::initializer_list<const Enumeration*> moreEnumerations) const {
    if (enumeration != nullptr && Equals(enumeration)) return true;
    for (const Enumeration* more : moreEnumerations) {
        if (more != nullptr && Equals(more)) return true;
    }
    return false;
}

bool Enumeration::Equals(const Enumeration* that) const {
    if (that == this) return true;
    if (that == nullptr) return false;
    return value_ == that->value_ && typeid(*this) == typeid(*that);
}

int Enumeration::CompareTo(const Enumeration* that) const {
    if (that == this) return 0;
    if (that == nullptr) return 1;
    return value_ < that->value_ ? -1 : (value_ > that->value_ ? 1 : 0);
}

std::recursive_mutex& Enumeration::FillLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<IMemory> Enumeration::ApplicationStore() { return ApplicationCache::Instance(); }

std::shared_ptr<IMemory> Enumeration::Cache(IMemory* application, const char* cacheKey) {
    if (application == nullptr) return nullptr;
    std::shared_ptr<IMemory> store;
    if (!application->TryGet(cacheKey, store) || !store) {
        store = std::make_shared<Memory>();
        application->Set(cacheKey, store);
    }
    return store;
}

}  // namespace Pallex
