#include "game/items/FurnitureListDialog.h"

#include <algorithm>
#include <span>
#include <string>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/FurnitureListsController.h"
#include "game/items/FurniturePanel.h"
#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

void FurnitureListDialog::SetTitle(std::int32_t id) {
    if (!_titleText) return;
    if (id < 0 || id >= static_cast<std::int32_t>(_FurnitureCategoryNameId.size())) {
        _titleText->SetText("");
        host::Log::Warning("_FurnitureCategoryNameId IndexOutOfRange id=" + std::to_string(id));
        return;
    }
    _titleText->SetText(WameloMasterData::GetMessage(_FurnitureCategoryNameId[static_cast<std::size_t>(id)]));
}

void FurnitureListDialog::OnClickCloseButton() {
    const host::Ref<DialogParent> self(this);
    if (_listsController) _listsController->PutFurniture();
    // Closed once, and by name: from the home the choice has closed every dialog already.
    if (!self) return;
    const auto& open = DialogManager::DisplayedDialogs();
    if (std::find(open.begin(), open.end(), self) == open.end()) return;
    if (OnCloseButtonClick) {
        DialogParent::OnClickCloseButton();
        return;
    }
    SoundManager::PlaySe(SoundManager::WameloSE::NG);
    DialogManager::Close(self);
}

void FurnitureListDialog::OnWake() {
    if (!_closeButton) return;
    _closeButton->onClick().AddListener([self = host::Ref<FurnitureListDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

void FurnitureListDialog::OnCopied(const host::CopyMap& map) {
    _listsController = map.Map(_listsController);
    _titleText = map.Map(_titleText);
    _closeButton = map.Map(_closeButton);
}

namespace {

host::Ref<host::GameObject> Centred(const host::Ref<host::GameObject>& parent, const char* name,
                                    host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("FurnitureListDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<FurnitureListDialog>();
    auto controllerAsset = std::make_shared<host::AnimatorController>();
    controllerAsset->name = "FurnitureListDialog";
    for (const char* state : {"Open", "Close"}) {
        host::AnimatorState s;
        s.name = state;
        s.length = 0.2f;
        controllerAsset->states.push_back(s);
    }
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controllerAsset);
    root->AddComponent<ClosingAnimatable>()->animator = animator;

    auto window = Centred(root, "Window", {0, 0}, {1000, 1200});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto title = Centred(window, "Title", {0, 520}, {900, 90})->AddComponent<host::Text>();
    title->SetAlignment(host::Text::Alignment::MiddleCenter);
    title->SetFontSize(56);
    title->SetRaycastTarget(false);
    dialog->_titleText = title;
    auto list = Centred(window, "List", {0, 20}, {880, 880});
    auto grid = list->AddComponent<host::GridLayoutGroup>();
    grid->SetCellSize({200, 200});
    grid->SetSpacing({20, 20});
    grid->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    auto controller = window->AddComponent<FurnitureListsController>();
    controller->_itemListParant = list;
    // Outside the grid until a piece is marked.
    auto mark = Centred(window, "CheckMark", {400, 520}, {80, 80});
    auto markImage = mark->AddComponent<host::Image>();
    markImage->SetColor({0.3f, 0.75f, 0.3f, 1});
    markImage->SetRaycastTarget(false);
    controller->_checkMark = mark;
    dialog->_listsController = controller;
    auto close = Centred(window, "CloseButton", {0, -500}, {420, 150});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    root->SetActive(true);
    return root;
}

}  // namespace

void FurnitureListDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
    FurniturePanel::RegisterTemplate();
}

}  // namespace Wamelo
