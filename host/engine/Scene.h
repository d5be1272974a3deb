// A loaded scene: a name and its root objects in order. The engine owns scenes; code
// holds them only while it runs (a scene lasts until the next scene load).
#pragma once

#include <string>
#include <vector>

#include "host/engine/Ref.h"

namespace host {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::vector<Ref<GameObject>> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }

    // A new root object in this scene (what scene builders call).
    Ref<GameObject> CreateObject(std::string name);

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    std::vector<GameObject*> roots_;
};

}  // namespace host
