#include "host/ui/CanvasUpdate.h"

#include "host/engine/GameObject.h"
#include "host/ui/ScrollRect.h"

namespace host {

void CanvasUpdate::ForceUpdateCanvases() {
    // Hierarchy order: a group placed first may move or resize the groups below it.
    for (GameObject* object : GameObject::LoadedObjects(true)) {
        for (const auto& group : object->GetComponents<GridLayoutGroup>())
            if (group->IsActiveAndEnabled()) group->SetLayout();
    }
}

}  // namespace host
