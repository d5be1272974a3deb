/*
 * Gives each object its identity and the life record that handles consult, and turns type
 * information into short class names. Construction fills the record, and both teardown and the
 * destructor clear its object pointer, so a handle sees a missing object whichever comes first.
 */
#include "host/engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace host {

namespace {
std::atomic<int> nextInstanceId{1};
}

namespace detail {

namespace {

std::string Shorten(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // The demangled buffer comes from malloc, so it is freed here, after its text was copied into
    // the string; on failure the pointer is null and free does nothing.
    std::free(demangled);
    // Drop namespaces of the outer name only, so "Pallex::Foo<Bar::Baz>" reads "Foo<Bar::Baz>".
    std::size_t depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        // For "Wamelo::HomeScene" the separator at index 6 sets start to 8, leaving "HomeScene"; a
        // name with no separator keeps start 0 and returns whole.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
    // Every component attached asks for its type's name: demangled once per type.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, Shorten(type)).first;
    return it->second;
}

}  // namespace detail

Object::Object() : life_(std::make_shared<detail::ObjectLife>()) {
    life_->object = this;
    life_->instanceId = nextInstanceId.fetch_add(1);
    life_->typeName = "Object";
}

// Delegating to the default constructor makes a fresh life record and id; copying life_ instead
// would tie both objects to one record.
Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() { life_->object = nullptr; }

void Object::MarkDestroyed() noexcept {
    pendingDestroy_ = true;
    destroyed_ = true;
    life_->object = nullptr;
}

}  // namespace host
