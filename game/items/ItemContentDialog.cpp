/*
 * Holds the plain item detail dialog and the building blocks for dialogs that show an item's
 * detail. ItemDetailTemplate::Build lays out the window and fills the fields of an
 * ItemContentView, returning the close button for the dialog to keep. On waking, the dialog binds
 * its own close button and lets the view on the same object bind the sell and put buttons to it.
 * All action buttons start hidden, and the view's SetView decides which of them appear.
 */
#include "game/items/ItemContentDialog.h"
#include "game/foundation/language/Wording.h"

#include <memory>
#include <span>

#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void ItemContentDialog::OnWake() {
    // No OK button is passed, since the view's sell button takes that role in BindButtons.
    ItemDetailTemplate::BindCloseAndOk(*this, _closeButton, nullptr);
    if (auto view = gameObject().GetComponent<ItemContentView>()) view->BindButtons(*this);
}

void ItemContentDialog::OnCopied(const host::CopyMap& map) { _closeButton = map.Map(_closeButton); }

namespace ItemDetailTemplate {

using RewardLayout::Picture;

// Adds listeners without removing earlier ones, so a second call for the same buttons would run
// the action twice per click. Either button may be null and is then skipped.
void BindCloseAndOk(DialogParent& dialog, const host::Ref<host::Button>& closeButton,
                    const host::Ref<host::Button>& okButton) {
    const host::Ref<DialogParent> self(&dialog);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->OnClickCloseButton();
        });
    if (okButton)
        okButton->onClick().AddListener([self] {
            if (self) self->OnClickOK();
        });
}

host::Ref<host::Button> Button(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                               const char* wording) {
    return RewardLayout::Pressable(parent, name, position, size, messageId, wording, {0.98f, 0.82f, 0.3f, 1},
                                   nullptr, nullptr, 40);
}

namespace {

// Makes a flat square of one colour; the visible size of the mark comes from the object that shows
// it.
host::SpritePtr Mark(host::Color32 colour) {
    static constexpr int kSide = 8;
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(kSide, kSide, colour), 100.0f / 15);
}

}  // namespace

// Expects an inactive root, as the parts are created and wired one after another. Fields that are
// not filled here stay null, and the view checks for that before using them.
Parts Build(const host::Ref<host::GameObject>& root, ItemContentView& view, bool withRemake) {
    Parts parts;
    parts.root = root;
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    parts.window = Place(root, "Window", {0, 0}, {1008, 1100});
    parts.window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});

    view._image = Picture(parts.window, "Icon", {0, 330}, {240, 240});
    view._name = Label(parts.window, "Name", {0, 160}, {900, 80}, 52);
    view._info = Label(parts.window, "Info", {0, 40}, {900, 140}, 36);

    // The id of -1 selects the wording in the current language instead of a message.
    view._sellButton =
        Button(parts.window, "SellButton", {-330, -220}, {300, 140}, -1, InLanguage(Wordings::Sell));
    view._sellButton->gameObject().SetActive(false);
    view._putButton =
        Button(parts.window, "PutButton", {0, -220}, {300, 140}, ItemContentDialog::MsgPutFurniture);
    view._putButton->gameObject().SetActive(false);
    // Relies on Pressable making the label the button's first child; the OkButton's text below is
    // found the same way.
    view._putButtonText = view._putButton->gameObject().GetChild(0)->GetComponent<LocalizationText>();
    // The button is built with the furniture message 10142, while 10139 is kept here for later.
    // SetView applies 10139 for accessories and foods and leaves the label alone for furniture.
    view._putTextId = ItemContentDialog::MsgPut;
    // ItemContentView::PutButton looks this component up on the button's object, so it has to sit
    // there and not on a child.
    auto ok = view._putButton->gameObject().AddComponent<OkButton>();
    ok->_button = view._putButton;
    ok->_image = view._putButton->gameObject().GetComponent<host::Image>();
    ok->_text = view._putButton->gameObject().GetChild(0)->GetComponent<host::Text>();

    // Without this block _remakeButton stays null, which makes SetView skip the remake state
    // altogether.
    if (withRemake) {
        view._remakeButton =
            Button(parts.window, "RemakeButton", {330, -220}, {300, 140}, -1, InLanguage(Wordings::Remake));
        view._remakeButton->gameObject().SetActive(false);
        auto mark = Place(parts.window, "RemakeMark", {-330, 400}, {220, 80});
        // The label is a child of the mark, so switching this one object shows or hides both.
        mark->SetActive(false);
        view._remakeIconImage = mark->AddComponent<host::Image>();
        view._remakeIconImage->SetRaycastTarget(false);
        // The order must match _messageIds below: index 0 is for an accessory that can be remade,
        // index 1 for the result of a remake.
        view._remakeSprites = {Mark({250, 170, 60, 255}), Mark({120, 170, 230, 255})};
        auto label = Label(mark, "Label", {0, 0}, {220, 80}, 30);
        auto binding = label->gameObject().AddComponent<LocalizationText>();
        binding->_text = label;
        view._remakeText = binding;
        view._messageIds = {ItemContentDialog::MsgRemakable, ItemContentDialog::MsgRemade};
    }

    parts.closeButton =
        Button(parts.window, "CloseButton", {0, -420}, {420, 140}, -1, InLanguage(Wordings::Close));
    return parts;
}

}  // namespace ItemDetailTemplate

namespace {

host::Ref<host::GameObject> BuildDialog(const host::Ref<host::GameObject>& parent,
                                        std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create("ItemContentDialog");
    root->SetActive(false);
    root->SetParent(parent);
    // The view must be on the same object as the dialog, because OnWake finds it with
    // GetComponent.
    auto view = root->AddComponent<ItemContentView>();
    auto dialog = root->AddComponent<ItemContentDialog>();
    dialog->_closeButton = ItemDetailTemplate::Build(root, *view, false).closeButton;
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemContentDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildDialog);
}

}  // namespace Wamelo
