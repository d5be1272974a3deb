/*
 * Implements the hierarchy, component access and searches of scene objects on top of state held by
 * the engine. An object hangs either in its parent's children_ or, as a root, in its scene's
 * roots_, with the matching back pointer parent_ or scene_; moves detach first, then write both
 * sides. Changes to those links or to the active flag advance SceneGeneration, and where the
 * engine must react, Refresh or a Notify call follows once the links agree. EngineState gives
 * access to the shared engine state and enforces the main thread, while plain reads of the links
 * skip that check.
 */
#include "host/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"
#include "host/engine/Log.h"
#include "host/engine/SceneGeneration.h"

namespace host {

namespace {

// `what` names the calling operation in the exception. The thread test runs before the internals
// are handed out, so callers need no check of their own.
Engine::Impl& EngineState(const char* what) {
    Engine& engine = Engine::Instance();
    if (!engine.IsMainThread()) throw NotMainThreadException(what);
    return engine.Internals();
}

}  // namespace

GameObject::GameObject(std::string name) { Object::SetName(std::move(name)); }

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) {
    Engine::Impl& impl = EngineState("GameObject::Create");
    return Ref<GameObject>(impl.CreateObject(std::move(name), *impl.activeScene));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneGeneration::Advance();
    // Teardown skips only the Refresh. The generation has advanced by now, because
    // ActiveInHierarchy already answers differently for this object and its descendants.
    if (tearing_) return;
    EngineState("GameObject::SetActive").Refresh(this);
}

bool GameObject::ActiveInHierarchy() const noexcept {
    // An object counts as active only if its whole chain up to the root is: a child whose own flag
    // is true under an inactive grandparent answers false.
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

Ref<GameObject> GameObject::Parent() const { return Ref<GameObject>(parent_); }

void GameObject::SetParent(Ref<GameObject> parentRef) {
    Engine::Impl& impl = EngineState("GameObject::SetParent");
    GameObject* parent = nullptr;
    if (parentRef.InstanceId() != 0) parent = parentRef.operator->();  // a destroyed parent raises
    // Without this return, setting the same parent again would move the object behind its
    // siblings.
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return;
    if (tearing_) {
        Log::Warning("SetParent: '" + Name() + "' is being destroyed and keeps its place.");
        return;
    }
    // The walk starts at the new parent itself, so self-parenting is caught on the first step. A
    // cycle would keep the upward loops in Root and GetScene from ending.
    for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            throw std::invalid_argument("SetParent: '" + Name() +
                                        "' cannot become a child of itself or of one of its descendants");
        }
    }
    // Both are read before Detach, as GetScene climbs the links that are about to change. An
    // object that becomes a root thus stays in the scene of its former root.
    Scene* scene = GetScene();
    GameObject* oldParent = parent_;
    impl.Detach(this);
    if (parent != nullptr) {
        parent->children_.push_back(this);
        parent_ = parent;
    } else {
        scene->roots_.push_back(this);
        scene_ = scene;
    }
    SceneGeneration::Advance();
    impl.Refresh(this);
    impl.NotifyParentChanged(this);
    impl.NotifyChildrenChanged(oldParent);
    if (parent != oldParent) impl.NotifyChildrenChanged(parent);
}

std::vector<Ref<GameObject>> GameObject::Children() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(children_.size());
    for (GameObject* child : children_) out.emplace_back(child);
    return out;
}

Ref<GameObject> GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return {};
    return Ref<GameObject>(children_[static_cast<std::size_t>(index)]);
}

// Resolves one name per pass: "Panel/Title" first picks the child "Panel", then "Title" under it.
// The first child of a matching name wins and there is no backtracking, so with two children
// called "Panel" only the first one's children are searched. Inactive children are found too.
Ref<GameObject> GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // With no slash left, npos as the length takes the whole rest of the path as the last
        // name.
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return {};
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Only an empty path leaves current at this object, and it answers empty. A trailing slash is
    // harmless: "Panel/" finds the same child as "Panel".
    if (current == this) return {};
    return Ref<GameObject>(const_cast<GameObject*>(current));
}

int GameObject::SiblingIndex() const {
    const std::vector<GameObject*>* siblings = nullptr;
    if (parent_ != nullptr) {
        siblings = &parent_->children_;
    } else if (scene_ != nullptr) {
        siblings = &scene_->roots_;
    }
    // An object in neither list answers 0, the same as a first sibling.
    if (siblings == nullptr) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void GameObject::SetSiblingIndex(int index) {
    EngineState("GameObject::SetSiblingIndex");
    std::vector<GameObject*>* siblings = nullptr;
    if (parent_ != nullptr) {
        siblings = &parent_->children_;
    } else if (scene_ != nullptr) {
        siblings = &scene_->roots_;
    }
    if (siblings == nullptr) return;
    const int last = static_cast<int>(siblings->size()) - 1;
    // With four siblings last is 3, so an index of 9 becomes 3 and -2 becomes 0.
    const int target = std::clamp(index, 0, last);
    const int current = SiblingIndex();
    if (target == current) return;
    // The target is a position in the finished order, so the erase comes first: moving A in [A, B,
    // C] to 2 leaves [B, C], and inserting at 2 gives [B, C, A].
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, this);
    SceneGeneration::Advance();
    Engine::Instance().Internals().NotifyChildrenChanged(parent_);
}

// Relies on the clamp in SetSiblingIndex to turn an oversized index into the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Ref<GameObject> GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return Ref<GameObject>(o);
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o->scene_;
}

std::vector<Ref<Component>> GameObject::Components() const {
    std::vector<Ref<Component>> out;
    for (const auto& c : components_) {
        // Destroyed components can still sit in components_. The component form of Instantiate
        // matches original and copy by position in this filtered list, so its order must stay that
        // of components_.
        if (!c->IsDestroyed()) out.emplace_back(c.get());
    }
    return out;
}

Ref<Component> GameObject::TransformSlot() const { return transformSlot_; }

void GameObject::SetTransformSlot(Ref<Component> component) {
    // An empty handle skips the ownership test and clears the slot.
    if (component && component->owner_ != this) {
        throw std::invalid_argument("SetTransformSlot: the component belongs to another object");
    }
    transformSlot_ = std::move(component);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Engine::Impl& impl = EngineState("GameObject::AddComponent");
    // If a check throws, the component is still owned by the parameter and is freed with it.
    if (IsDestroyed()) {
        throw MissingReferenceException(
            "The object of type 'GameObject' has been destroyed but you are still "
            "trying to access it.");
    }
    return impl.Attach(this, std::move(component));
}

// Lists parents before their children, which Instantiate needs to find the copied parent of each
// object.
void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    // Iterative pre-order walk, so deep hierarchies cannot exhaust the stack.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(const_cast<GameObject*>(o));
        // Pushed in reverse so that the first child is popped first: A with children B and C gives
        // A, B, B's descendants, then C. Testing each child's own flag is enough, since its
        // ancestors have already passed.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            if (includeInactive || (*it)->activeSelf_) stack.push_back(*it);
        }
    }
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    for (GameObject* o : EngineState("GameObject::Find").Loaded(true)) {
        if (o->Name() == name) return Ref<GameObject>(o);
    }
    return {};
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : EngineState("GameObject::FindWithTag").Loaded(true)) {
        if (o->tag_ == tag) return Ref<GameObject>(o);
    }
    return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : EngineState("GameObject::FindGameObjectsWithTag").Loaded(true)) {
        if (o->tag_ == tag) out.emplace_back(o);
    }
    return out;
}

std::vector<GameObject*> GameObject::LoadedObjects(bool activeOnly) {
    return EngineState("GameObject::FindObjectOfType").Loaded(activeOnly);
}

void GameObject::DontDestroyOnLoad(Ref<GameObject> object) {
    Engine::Impl& impl = EngineState("GameObject::DontDestroyOnLoad");
    GameObject* o = object.Get();
    if (o == nullptr) return;
    if (o->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + o->Name() + "' has a parent.");
        return;
    }
    // A hidden object stays hidden: it already outlives scene loads, and moving it here would
    // expose it to the searches.
    if (o->scene_ == impl.keptScene.get() || o->scene_ == impl.hiddenScene.get()) return;
    impl.Detach(o);
    impl.keptScene->roots_.push_back(o);
    // Only the root needs the new scene, as descendants reach it through GetScene.
    o->scene_ = impl.keptScene.get();
    SceneGeneration::Advance();
}

void GameObject::KeepHidden(Ref<GameObject> object) {
    Engine::Impl& impl = EngineState("GameObject::KeepHidden");
    GameObject* o = object.Get();
    if (o == nullptr) return;
    if (o->parent_ != nullptr) {
        Log::Warning("KeepHidden only works for root objects: '" + o->Name() + "' has a parent.");
        return;
    }
    // Objects from the kept scene are accepted, so a kept object can become hidden, while
    // DontDestroyOnLoad does not turn a hidden one back.
    if (o->scene_ == impl.hiddenScene.get()) return;
    impl.Detach(o);
    impl.hiddenScene->roots_.push_back(o);
    o->scene_ = impl.hiddenScene.get();
    SceneGeneration::Advance();
}

bool GameObject::IsHidden() const {
    const Scene* scene = GetScene();
    return scene != nullptr && scene == EngineState("GameObject::IsHidden").hiddenScene.get();
}

void Destroy(Ref<Object> object) {
    Object* o = object.Get();
    if (o == nullptr) return;
    EngineState("Destroy").RequestDestroy(o);
}

void DestroyImmediate(Ref<Object> object) {
    Object* o = object.Get();
    if (o == nullptr) return;
    EngineState("DestroyImmediate").DestroyNow(o);
}

}  // namespace host
