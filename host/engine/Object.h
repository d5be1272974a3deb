// Base of every engine object (scene objects and components): an identity, a name and
// the engine's notion of a destroyed ("missing") object that handles can observe.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace host {

class Object;

namespace detail {

// Shared by an object and every handle to it. It outlives the object, so a handle can
// still answer "missing" after the object's memory is gone.
struct ObjectLife {
    Object* object = nullptr;
    int instanceId = 0;
    std::string typeName;
};

// "Wamelo::HomeScene" -> "HomeScene": the class name as log lines and errors show it.
std::string ShortTypeName(const std::type_info& type);

}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused.
    int InstanceId() const noexcept { return life_->instanceId; }

    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // True once the engine has torn the object down, after its OnDisable and OnDestroy
    // calls (during them it is still false, and handles still reach it). Handles answer
    // missing from then on.
    bool IsDestroyed() const noexcept { return destroyed_; }
    // True once Destroy() has been asked for; the object goes at the end of the frame.
    bool IsPendingDestroy() const noexcept { return pendingDestroy_ || destroyed_; }

    // The class name of the object's most derived type, without namespaces.
    std::string TypeName() const { return detail::ShortTypeName(typeid(*this)); }

    const std::shared_ptr<detail::ObjectLife>& Life() const noexcept { return life_; }

protected:
    // A copy is a new object: its own identity and life, the original's name, nothing of
    // its destruction state. Only the engine's copying (Instantiate) uses it.
    Object(const Object& other);

    // The engine marks destruction through these; subclasses do not call them.
    void MarkPendingDestroy() noexcept { pendingDestroy_ = true; }
    void MarkDestroyed() noexcept;

    bool tearing_ = false;  // its OnDisable/OnDestroy calls are under way

private:
    friend class Engine;
    std::shared_ptr<detail::ObjectLife> life_;
    std::string name_;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
};

}  // namespace host
