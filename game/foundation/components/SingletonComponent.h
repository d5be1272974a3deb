// Base of the game's one-instance engine components: the instance is found in the loaded
// scenes or made on demand on a hidden object, a later copy removes its own object, and
// IsDestroyOnLoad decides whether the instance outlives scene loads. Main thread only.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

template <class T>
class SingletonComponent : public host::Component {
public:
    // The registered instance; found or made first when there is none (or it is gone).
    static host::Ref<T> Instance() {
        if (!instance) FindOrCreateInstance();
        return instance;
    }

    static void FindOrCreateInstance() {
        if (instance) return;
        instance = host::GameObject::FindObjectOfType<T>();
        if (instance) return;
        auto object = host::GameObject::Create(host::detail::ShortTypeName(typeid(T)));
        // The component's creation step runs inside AddComponent, before it is registered here.
        instance = object->template AddComponent<T>();
        host::GameObject::KeepHidden(object);
    }

    virtual bool IsDestroyOnLoad() const { return isDestroyOnLoad_; }
    virtual void SetIsDestroyOnLoad(bool value) { isDestroyOnLoad_ = value; }

    void OnWake() override {
        if (!instance) {
            instance = host::Ref<T>(static_cast<T*>(this));
        } else if (instance.Get() != static_cast<T*>(this)) {
            host::Destroy(GameObjectRef());
            return;
        }
        if (!IsDestroyOnLoad()) host::GameObject::DontDestroyOnLoad(GameObjectRef());
    }

    void OnDestroy() final { OnDestroyed(); }

    // The component's destruction step; overrides call this base.
    virtual void OnDestroyed() {
        // Compared with the registration itself: asking Instance() here could make a new
        // instance while a scene is being torn down.
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other)
        : host::Component(other), isDestroyOnLoad_(other.isDestroyOnLoad_) {}

private:
    static inline host::Ref<T> instance;
    bool isDestroyOnLoad_ = true;
};
