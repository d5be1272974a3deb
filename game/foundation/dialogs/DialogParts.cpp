/*
 * Draws the plates of the common dialog's look and assembles its object tree in code.
 * FillCommonDialog does the main work: it puts an animated body under the caller's root, a window
 * in the body, and labels, a button row and button templates in the window, then stores them in
 * the dialog's fields. Sprites and the animation controller are built on first use and shared by
 * every dialog after that. Child and Label are the building blocks beneath it all.
 */
#include "game/foundation/dialogs/DialogParts.h"

#include <memory>
#include <utility>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/animation/AnimatorController.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Selectable.h"

namespace Wamelo::DialogParts {

using host::Ref;

namespace {

// Pictures are drawn at a twelfth of their size and shown at full size, so the dialog's
// sprites stay small.
constexpr int kPictureScale = 12;

// An inactive button template with a label bound to a message.
Ref<host::Button> ButtonTemplate(const Ref<host::GameObject>& parent, const std::string& name,
                                 const host::SpritePtr& sprite, std::int32_t labelId) {
    // The label's 340 by 120 box leaves a margin of 10 at the sides and 12 above and below within
    // the 360 by 144 button.
    auto object = Child(parent, name, {0, 0}, {360, 144});
    object->SetActive(false);
    auto image = object->AddComponent<host::Image>();
    image->SetSprite(sprite);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    Label(object, "Label", {0, 0}, {340, 120}, labelId, 44);
    return button;
}

// Opens and closes by scale; the closing state is what the dialog stack waits for.
std::shared_ptr<const host::AnimatorController> DialogAnimations() {
    // Built once, on the first call; all bodies then share the same controller, which is handed
    // out as const so that no dialog can change it for the others.
    static const auto controller = [] {
        auto c = std::make_shared<host::AnimatorController>();
        c->name = "Dialog";
        for (auto [name, length] : {std::pair{"Open", 0.2f}, std::pair{"Close", 0.15f}}) {
            host::AnimatorState state;
            state.name = name;
            state.length = length;
            c->states.push_back(state);
        }
        return std::shared_ptr<const host::AnimatorController>(c);
    }();
    return controller;
}

// Message ids of the template labels: the OK look says "OK", the NG look "Close".
constexpr std::int32_t kOkLabel = 1000;
constexpr std::int32_t kCloseLabel = 1024;

}  // namespace

// Each side of `size` must be at least 12, or the texture has no pixels to frame. The division
// drops remainders, so multiples of 12 keep their exact size: 360 by 144 becomes 30 by 12 pixels.
host::SpritePtr Panel(host::Vector2 size, host::Color32 fill, host::Color32 frame) {
    const int w = static_cast<int>(size.x) / kPictureScale;
    const int h = static_cast<int>(size.y) / kPictureScale;
    auto texture = std::make_shared<host::Texture2D>(w, h, fill);
    // Both loops paint the four corners in the same colour, so their order does not matter.
    for (int x = 0; x < w; ++x) {
        texture->SetPixel(x, 0, frame);
        texture->SetPixel(x, h - 1, frame);
    }
    for (int y = 0; y < h; ++y) {
        texture->SetPixel(0, y, frame);
        texture->SetPixel(w - 1, y, frame);
    }
    // Fewer pixels per unit make up for the smaller picture: 30 pixels at 100/12 per unit span 3.6
    // units, just as 360 pixels at 100 per unit would.
    return host::Sprite::FromTexture(texture, 100.0f / kPictureScale);
}

const CommonDialogSprites& Sprites() {
    static const CommonDialogSprites sprites = [] {
        CommonDialogSprites s;
        const host::Color32 cream{255, 250, 235, 255}, brown{120, 72, 40, 255};
        const host::Color32 yellow{255, 210, 60, 255}, gold{190, 140, 20, 255};
        const host::Color32 tan{160, 110, 70, 255}, dark{90, 55, 30, 255};
        // FillCommonDialog picks a window by the number of its DialogSize, so this order must
        // match the enum's values.
        for (DialogSize size : {DialogSize::Small, DialogSize::Medium, DialogSize::Big})
            s.windows.push_back(Panel(CommonDialog::DialogSizeData().at(size), cream, brown));
        // OK and NG plates are added in pairs, so the same index gives the same size in both
        // lists. The first size must stay 360 by 144, the size of the button templates that use
        // front().
        for (host::Vector2 size :
             {host::Vector2{360, 144}, host::Vector2{444, 156}, host::Vector2{528, 168}}) {
            s.ok.push_back(Panel(size, yellow, gold));
            s.ng.push_back(Panel(size, tan, dark));
        }
        return s;
    }();
    return sprites;
}

Ref<host::GameObject> Child(const Ref<host::GameObject>& parent, const std::string& name,
                            host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

Ref<host::Text> Label(const Ref<host::GameObject>& parent, const std::string& name, host::Vector2 position,
                      host::Vector2 size, std::int32_t messageId, int fontSize) {
    auto object = Child(parent, name, position, size);
    auto text = object->AddComponent<host::Text>();
    text->SetFontSize(fontSize);
    // Dark brown: it reads on the cream window and on both button looks.
    text->SetColor(host::Color(0.35f, 0.22f, 0.12f, 1));
    // The label takes no touches, which leaves them to the button picture beneath it.
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetRaycastTarget(false);
    auto binding = object->AddComponent<LocalizationText>();
    binding->_text = text;
    binding->_messageId = messageId;
    return text;
}

// The animator sits on the body and not on the root, so a shade on the root, as DialogRoot makes
// it, stays outside the opening and closing movement.
Ref<host::GameObject> AnimatedBody(const Ref<host::GameObject>& root, host::Vector2 size,
                                   Ref<host::Animator>* animatorOut) {
    auto body = Child(root, "Body", {0, 0}, size);
    auto closing = body->AddComponent<ClosingAnimatable>();
    closing->animator = body->AddComponent<host::Animator>();
    closing->animator->SetRuntimeAnimatorController(DialogAnimations());
    if (animatorOut) *animatorOut = closing->animator;
    return body;
}

Ref<host::GameObject> FillCommonDialog(CommonDialog& dialog, const Ref<host::GameObject>& root,
                                       DialogSize size) {
    const CommonDialogSprites& sprites = Sprites();
    const host::Vector2 extent = CommonDialog::DialogSizeData().at(size);
    // Heights are measured from the window's centre, upwards positive. In a window 900 high `top`
    // is 450: the head is centred at 330 and the button row at -300, which is 150 above the lower
    // edge.
    const float top = extent.y / 2;
    auto window = Child(AnimatedBody(root, extent), "Window", {0, 0}, extent);
    dialog._window = window->AddComponent<host::Image>();
    dialog._window->SetSprite(sprites.windows.at(static_cast<std::size_t>(size)));
    dialog._head = Label(window, "Head", {0, top - 120}, {900, 110}, -1, 52);
    // In a big window the wording moves to the lower half, covering -450 to -150, which keeps the
    // space above it free. Like the head it starts without a message.
    dialog._wording =
        Label(window, "Wording", {0, size == DialogSize::Big ? -300.0f : 60.0f}, {880, 300}, -1, 40);
    auto buttons = Child(window, "Buttons", {0, 150 - top}, {1008, 180});
    dialog._buttonParent = buttons->GetComponent<host::RectTransform>();
    // The templates are kept apart from the buttons made of them, so that a path through
    // "Buttons" names only the dialog's live buttons.
    auto templates = Child(window, "ButtonTemplates", {0, 150 - top}, {1008, 180});
    templates->SetActive(false);
    dialog._okButton = ButtonTemplate(templates, "OkButton", sprites.ok.front(), kOkLabel);
    dialog._ngButton = ButtonTemplate(templates, "NgButton", sprites.ng.front(), kCloseLabel);
    // The dialog gets the plates of all sizes, not just the ones chosen here, so it can change
    // size without drawing new ones.
    dialog._dialogSprite = sprites.windows;
    dialog._okButtonSprite = sprites.ok;
    dialog._ngButtonSprite = sprites.ng;
    return window;
}

}  // namespace Wamelo::DialogParts
