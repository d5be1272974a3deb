#include "game/items/ItemContentDialog.h"

#include <span>

#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void ItemContentDialog::OnWake() {
    if (!_closeButton) return;
    _closeButton->onClick().AddListener([self = host::Ref<ItemContentDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

void ItemContentDialog::OnCopied(const host::CopyMap& map) { _closeButton = map.Map(_closeButton); }

void ItemContentView::SetView(const ItemContentViewData& viewData) {
    viewData_ = viewData;
    if (_name) _name->SetText(viewData.Name.value_or(""));
    if (_info) _info->SetText(viewData.Info.value_or(""));
    if (_quantity) _quantity->SetText("×" + std::to_string(viewData.Quantity));
}

void ItemContentView::OnCopied(const host::CopyMap& map) {
    _name = map.Map(_name);
    _info = map.Map(_info);
    _quantity = map.Map(_quantity);
}

namespace {

host::Ref<host::GameObject> Centred(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                                    host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const char* name, host::Vector2 position,
                            int fontSize) {
    auto text = Centred(parent, name, position, {900, 90})->AddComponent<host::Text>();
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("ItemContentDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<ItemContentDialog>();
    auto view = root->AddComponent<ItemContentView>();
    auto window = Centred(root, "Window", {0, 0}, {1008, 800});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    view->_name = Label(window, "Name", {0, 250}, 52);
    view->_info = Label(window, "Info", {0, 60}, 36);
    view->_quantity = Label(window, "Quantity", {0, -100}, 40);
    auto close = Centred(window, "CloseButton", {0, -300}, {420, 150});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    root->SetActive(true);
    return root;
}

}  // namespace

void ItemContentDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
