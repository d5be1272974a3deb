/*
 * Builds the sale confirmation as a template in code and wires the taps of an opened copy. The
 * builder puts the dialog and its view on one root object, and waking looks the view up there to
 * connect the stepper's plus and minus buttons. The view fills in the item's details, while the
 * dialog handles closing and the single OK.
 */
#include "game/items/ConfirmSellItemDialog.h"

#include <span>

#include "game/foundation/language/Wording.h"
#include "game/items/ItemContentDialog.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void ConfirmSellItemDialog::OnWake() {
    ItemDetailTemplate::BindCloseAndOk(*this, _closeButton, _okButton);
    auto view = gameObject().GetComponent<ConfirmSellItemView>();
    // The view and its stepper may be absent; the close and OK buttons are bound above regardless.
    if (view && view->_numSelect) {
        const host::Ref<NumSelect> stepper = view->_numSelect;
        if (stepper->_add)
            stepper->_add->onClick().AddListener([stepper] {
                // The listener holds a Ref instead of a bare pointer, so a tap that comes after
                // the stepper is gone does nothing.
                if (stepper) stepper->OnClickAddButton();
            });
        if (stepper->_sub)
            stepper->_sub->onClick().AddListener([stepper] {
                if (stepper) stepper->OnClickSubButton();
            });
    }
}

void ConfirmSellItemDialog::OnClickOK() {
    if (_confirmed) return;
    // Raised before the base action runs, so a second tap arriving during that action already
    // stops at the check above. Nothing in this class lowers it again: another attempt needs a new
    // dialog.
    _confirmed = true;
    if (_okButton) _okButton->SetInteractable(false);
    DialogParent::OnClickOK();
}

// Exchanges the fields for the copy's own buttons; otherwise disabling OK in a copy would act on
// the button of the object it was copied from.
void ConfirmSellItemDialog::OnCopied(const host::CopyMap& map) {
    _closeButton = map.Map(_closeButton);
    _okButton = map.Map(_okButton);
}

namespace {

namespace T = ItemDetailTemplate;

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create("ConfirmSellItemDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto view = root->AddComponent<ConfirmSellItemView>();
    auto dialog = root->AddComponent<ConfirmSellItemDialog>();
    auto window = T::Place(root, "Window", {0, 0}, {1008, 1000});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    T::Label(window, "Title", {0, 420}, {900, 80}, 52)->SetText(InLanguage({"売却", "Sell", "出售"}));

    auto icon = T::Place(window, "Icon", {0, 250}, {200, 200})->AddComponent<host::Image>();
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // Hidden until the view has a picture to show; after a failed load it stays hidden.
    icon->SetEnabled(false);
    view->_image = icon;
    auto placed = T::Place(window, "PlacedIcon", {-90, 330}, {50, 50})->AddComponent<host::Image>();
    placed->SetColor({0.95f, 0.55f, 0.2f, 1});
    placed->SetRaycastTarget(false);
    placed->SetEnabled(false);
    view->_placedIconimage = placed;
    view->_numText = T::Label(window, "Stock", {0, 110}, {900, 60}, 36);

    auto stepperObject = T::Place(window, "NumSelect", {0, -20}, {600, 120});
    auto stepper = stepperObject->AddComponent<NumSelect>();
    stepper->_sub = T::Button(stepperObject, "SubButton", {-220, 0}, {120, 120}, -1, "-");
    stepper->_add = T::Button(stepperObject, "AddButton", {220, 0}, {120, 120}, -1, "+");
    stepper->_text = T::Label(stepperObject, "Count", {0, 0}, {240, 100}, 48);
    view->_numSelect = stepper;
    view->_SellingPrice = T::Label(window, "SellingPrice", {0, -150}, {600, 70}, 44);

    dialog->_closeButton =
        T::Button(window, "CloseButton", {-220, -360}, {380, 140}, -1, InLanguage(Wordings::Cancel));
    dialog->_okButton =
        T::Button(window, "OKButton", {220, -360}, {380, 140}, -1, InLanguage(Wordings::Sell));
    // Comes last because waking reads the view, stepper and button fields set above.
    root->SetActive(true);
    return root;
}

}  // namespace

void ConfirmSellItemDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
}

}  // namespace Wamelo
