// A scene object: name, tag, active flag, a place in the hierarchy (parent and ordered
// children) and components added at run time. The engine owns every object; code holds
// Ref<GameObject> handles. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/Object.h"
#include "host/engine/Ref.h"

namespace host {

class Scene;

class GameObject : public Object {
public:
    static constexpr const char* kDefaultName = "New Game Object";
    static constexpr const char* kUntagged = "Untagged";

    // A new active root object in the active scene (or in the scene being built).
    static Ref<GameObject> Create(std::string name = kDefaultName);

    ~GameObject() override;

    Ref<GameObject> Self() { return Ref<GameObject>(this); }
    Ref<GameObject> Self() const { return Ref<GameObject>(const_cast<GameObject*>(this)); }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    void SetActive(bool active);
    bool ActiveSelf() const noexcept { return activeSelf_; }
    bool ActiveInHierarchy() const noexcept;

    // Hierarchy. An empty parent makes the object a root of its scene. Parenting an object
    // under itself or under one of its descendants is refused (std::invalid_argument).
    Ref<GameObject> Parent() const;
    void SetParent(Ref<GameObject> parent);
    std::vector<Ref<GameObject>> Children() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Ref<GameObject> GetChild(int index) const;  // empty when out of range
    // The direct child of that name, or a path of names joined by '/'.
    Ref<GameObject> FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the siblings' range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Ref<GameObject> Root();
    // The scene the object belongs to (its root's scene).
    Scene* GetScene() const;

    // Components.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // Searches this object, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;
    std::vector<Ref<Component>> Components() const;

    // A slot for the component that lays the object out (a later rect transform registers
    // itself here when it wakes); the engine keeps it empty once that component goes.
    Ref<Component> TransformSlot() const;
    void SetTransformSlot(Ref<Component> component);

    // Searches of the loaded scenes (the active scene first, then the objects kept across
    // loads), in hierarchy order; only objects active in the hierarchy count.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
    // The first component of that type that is enabled on an active object; with
    // includeInactive, any such component of the loaded scenes, on inactive objects and
    // disabled ones too.
    template <class T>
    static Ref<T> FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

    // Keeps a root object (and its descendants) alive across scene loads.
    static void DontDestroyOnLoad(Ref<GameObject> object);
    // Hides a root object (and its descendants): it is kept across scene loads and left out
    // of every scene's root list, of the searches above and of what the player sees as the
    // screen's tree; it still takes part in the frame loop. One-instance managers made on
    // demand live there.
    static void KeepHidden(Ref<GameObject> object);
    bool IsHidden() const;

    // Every object of the loaded scenes in search order; for the templates above.
    static std::vector<GameObject*> LoadedObjects(bool activeOnly);

protected:
    explicit GameObject(std::string name);

private:
    friend class Engine;
    friend class Scene;
    friend Ref<GameObject> Instantiate(const Ref<GameObject>&, const Ref<GameObject>&, bool);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;

    std::string tag_ = kUntagged;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Ref<Component> transformSlot_;
};

// Originals to copies, for Component::OnCopied.
class CopyMap {
public:
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        const auto it = copies_.find(original.InstanceId());
        if (it == copies_.end()) return original;
        T* copy = dynamic_cast<T*>(it->second.Get());
        return copy != nullptr ? Ref<T>(copy) : original;
    }
    void Add(const Object& original, Object& copy) { copies_[original.InstanceId()] = Ref<Object>(&copy); }

private:
    std::unordered_map<int, Ref<Object>> copies_;
};

// A deep copy of the object: its hierarchy (names, tags, active flags, order) and every
// component, copied through the component type's copy constructor. The copy goes under
// `parent` (empty: a root of the active scene); with keepScreenPlacement it keeps the
// original's place on the screen, else its layout numbers relative to the new parent.
// Its components wake once the whole copy is built, as the original's active flags say.
// A component type that cannot be copied (no copy constructor) fails the copy with
// std::invalid_argument naming it, and nothing is left behind.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent = {},
                            bool keepScreenPlacement = false);
// A copy of one component's object, answering the copy's component of the same place.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<GameObject>& parent = {}, bool keepScreenPlacement = false);

// Destroys the object (a scene object with its children and components, or one component)
// at the end of the current frame. A missing or empty handle is ignored.
void Destroy(Ref<Object> object);
// Destroys it now. For tests and tooling; game code uses Destroy.
void DestroyImmediate(Ref<Object> object);

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hasUpdate_ = detail::HasOwnUpdate<T>();
    component->hasLateUpdate_ = detail::HasOwnLateUpdate<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    Ref<T> ref(component.get());
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (T* cast = dynamic_cast<T*>(c.get())) return Ref<T>(cast);
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (T* cast = dynamic_cast<T*>(c.get())) out.emplace_back(cast);
    }
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (GameObject* object : objects) {
        if (auto found = object->GetComponent<T>()) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<Ref<T>> out;
    for (GameObject* object : objects) {
        auto found = object->GetComponents<T>();
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (auto found = object->GetComponent<T>()) return found;
    }
    return {};
}

template <class T>
Ref<T> GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* object : LoadedObjects(!includeInactive)) {
        for (const auto& c : object->components_) {
            if (c->IsDestroyed() || (!includeInactive && !c->Enabled())) continue;
            if (T* cast = dynamic_cast<T*>(c.get())) return Ref<T>(cast);
        }
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<Ref<T>> out;
    for (GameObject* object : LoadedObjects(!includeInactive)) {
        for (const auto& c : object->components_) {
            if (c->IsDestroyed() || (!includeInactive && !c->Enabled())) continue;
            if (T* cast = dynamic_cast<T*>(c.get())) out.emplace_back(cast);
        }
    }
    return out;
}

template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<GameObject>& parent, bool keepScreenPlacement) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate copies objects or components");
    if (!original) throw std::invalid_argument("Instantiate: the original is missing");
    const GameObject& object = original->gameObject();
    const auto components = object.Components();
    std::size_t index = 0;
    while (index < components.size() && components[index].Get() != original.Get()) ++index;
    auto copy = Instantiate(object.Self(), parent, keepScreenPlacement);
    const auto copied = copy->Components();
    return index < copied.size() ? Ref<T>(dynamic_cast<T*>(copied[index].Get())) : Ref<T>();
}

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace host
