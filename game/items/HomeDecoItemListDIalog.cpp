/*
 * Registers a builder that makes a full-size root carrying only the dialog component, with no
 * child objects or button bindings.
 */
#include "game/items/HomeDecoItemListDIalog.h"

#include <span>

#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("HomeDecoItemListDIalog");
    // Kept inactive while the components go on, so that none of them wakes before the root is
    // complete.
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<HomeDecoItemListDIalog>();
    root->SetActive(true);
    return root;
}

}  // namespace

void HomeDecoItemListDIalog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
