// The parts the common message dialog's template is drawn with, for the templates of the
// dialogs that share its look (the tutorial's pages, the announcement, the go button's notice).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/dialogs/CommonDialog.h"
#include "host/animation/Animator.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo::DialogParts {

// A plate of `size` in `fill` with a one-pixel `frame`, drawn at a twelfth of its size and
// shown at full size, so that the dialogs' sprites stay small.
host::SpritePtr Panel(host::Vector2 size, host::Color32 fill, host::Color32 frame);

// The common dialog's windows (small, medium, big) and its OK and NG button plates in three sizes.
struct CommonDialogSprites {
    std::vector<host::SpritePtr> windows, ok, ng;
};
const CommonDialogSprites& Sprites();

host::Ref<host::GameObject> Child(const host::Ref<host::GameObject>& parent, const std::string& name,
                                  host::Vector2 position, host::Vector2 size);
// A centred label bound to `messageId` (none for -1).
host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const std::string& name,
                            host::Vector2 position, host::Vector2 size, std::int32_t messageId, int fontSize);

// A full-screen root whose shade takes the touches meant for what lies below, with the
// dialog component T on it.
template <class T>
host::Ref<T> DialogRoot(const host::Ref<host::GameObject>& parent, const std::string& name,
                        host::Ref<host::GameObject>& root) {
    root = host::GameObject::Create(name);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    auto shade = root->AddComponent<host::Image>();
    shade->SetColor({0, 0, 0, 0.5f});
    return root->AddComponent<T>();
}

// The body that opens and closes with the dialog's animation.
host::Ref<host::GameObject> AnimatedBody(const host::Ref<host::GameObject>& root, host::Vector2 size,
                                         host::Ref<host::Animator>* animatorOut = nullptr);

// The common dialog's window, labels and button templates in a window of `size`; answers the
// window.
host::Ref<host::GameObject> FillCommonDialog(CommonDialog& dialog, const host::Ref<host::GameObject>& root,
                                             DialogSize size);

}  // namespace Wamelo::DialogParts
