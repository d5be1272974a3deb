// Copies of scene objects: the hierarchy is rebuilt inactive, every component is copied
// into it, handles are remapped, and only then does the copy wake.
#include <stdexcept>

#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"

namespace host {

Ref<GameObject> Instantiate(const Ref<GameObject>& originalRef, const Ref<GameObject>& parentRef,
                            bool keepScreenPlacement) {
    Engine& engine = Engine::Instance();
    if (!engine.IsMainThread()) throw NotMainThreadException("Instantiate");
    GameObject* original = originalRef.Get();
    if (original == nullptr) throw std::invalid_argument("Instantiate: the original is missing");
    GameObject* parent = nullptr;
    if (parentRef.InstanceId() != 0) parent = parentRef.operator->();  // a destroyed parent raises
    Engine::Impl& impl = engine.Internals();

    std::vector<GameObject*> originals;
    original->CollectSubtree(originals, true);
    // Each component is checked before anything is created, so one that cannot be copied fails the
    // call with no half-built copy to remove.
    for (GameObject* o : originals) {
        for (const auto& c : o->components_) {
            if (!c->IsDestroyed() && c->cloner_ == nullptr) {
                throw std::invalid_argument("Instantiate: a " + c->Life()->typeName + " on '" + o->Name() +
                                            "' cannot be copied");
            }
        }
    }

    // The hierarchy, inactive at its root until it is complete.
    CopyMap map;
    std::unordered_map<const GameObject*, GameObject*> copies;
    for (GameObject* o : originals) {
        GameObject* copy = impl.CreateObject(o->Name(), *impl.activeScene);
        copy->tag_ = o->tag_;
        // Only the root is forced inactive. Descendants keep their own flags, yet none is active
        // in the hierarchy until the root's flag is set at the end.
        copy->activeSelf_ = o == original ? false : o->activeSelf_;
        if (o != original) {
            // Parents come first in `originals`, so at() finds the parent's copy already entered.
            GameObject* copyParent = copies.at(o->parent_);
            // CreateObject placed the copy in the active scene, so it must leave there before it
            // joins children_.
            impl.Detach(copy);
            copyParent->children_.push_back(copy);
            copy->parent_ = copyParent;
        }
        copies[o] = copy;
        map.Add(*o, *copy);
    }
    GameObject* root = copies.at(original);
    // Under the original's parent the same layout numbers give the same screen place.
    GameObject* firstParent = keepScreenPlacement ? original->parent_ : parent;
    if (firstParent != nullptr) {
        impl.Detach(root);
        firstParent->children_.push_back(root);
        root->parent_ = firstParent;
    }

    std::vector<Ref<Component>> copiedComponents;
    for (GameObject* o : originals) {
        GameObject* copy = copies.at(o);
        const auto components = o->Components();
        for (const auto& c : components) {
            std::unique_ptr<Component> clone = c->cloner_(*c);
            // AddComponent normally fills these three fields, and this path bypasses it. Carrying
            // the cloner over lets the copy be copied in turn.
            clone->cloner_ = c->cloner_;
            clone->hasUpdate_ = c->hasUpdate_;
            clone->hasLateUpdate_ = c->hasLateUpdate_;
            Component* attached = impl.Attach(copy, std::move(clone));
            map.Add(*c, *attached);
            copiedComponents.emplace_back(attached);
        }
    }
    // Waits until all components are in the map; an earlier lookup could miss and fall back to the
    // original's component.
    for (GameObject* o : originals) {
        if (Component* slot = o->transformSlot_.Get()) copies.at(o)->transformSlot_ = map.Map(Ref<Component>(slot));
    }
    // OnCopied runs with the map complete, so a component can remap handles to ones copied after
    // it. Each handle is resolved just before its call, as an earlier callback may have destroyed
    // the component.
    for (const auto& ref : copiedComponents) {
        if (Component* c = ref.Get()) InvokeGuarded(c, "OnCopied", [&] { c->OnCopied(map); });
    }
    // The copy now sits beside the original. The slot's component moves it to the requested
    // parent; without one a plain SetParent does.
    if (!root->IsDestroyed() && keepScreenPlacement && parent != firstParent) {
        Ref<Component> slot = root->transformSlot_;
        if (slot) {
            slot->ReparentKeepingPlacement(parentRef);
        } else {
            root->SetParent(parentRef);
        }
    }
    if (root->IsDestroyed()) return {};
    // If the original's own flag is false, this changes nothing and the copy stays inactive.
    root->SetActive(original->activeSelf_);
    // The links to firstParent were written directly, without SetParent, so its notice is sent
    // here, unless the copy has since moved.
    if (firstParent != nullptr && root->parent_ == firstParent) impl.NotifyChildrenChanged(firstParent);
    return Ref<GameObject>(root);
}

}  // namespace host
