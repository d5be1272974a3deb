/*
 * Builds the furniture list's window and runs its title and its closing. The cells and the check
 * mark are the work of a controller placed on the window; the dialog keeps a reference to it.
 * Closing first lets that controller hand over the marked piece, which may itself close the
 * dialogs, and then closes this one if it is still displayed.
 */
#include "game/items/FurnitureListDialog.h"

#include <algorithm>
#include <span>
#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/FurnitureListsController.h"
#include "game/items/FurniturePanel.h"
#include "game/items/RewardLayout.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

// The category id is used directly as the index into the table of 21 message ids, so 0 to 20 are
// accepted: 1 gives message 10220 and 17 gives 10235. An id outside, such as -1 or 21, blanks the
// title and logs a warning instead of reading past the array.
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
    // Taken before PutFurniture, because that call can close this dialog; the Ref then tells
    // whether the object still exists.
    const host::Ref<DialogParent> self(this);
    if (_listsController) _listsController->PutFurniture();
    // Closed once, and by name: from the home the choice has closed every dialog already.
    if (!self) return;
    const auto& open = DialogManager::DisplayedDialogs();
    // The object can outlive its place among the displayed dialogs, so being alive is not enough
    // to close it again.
    if (std::find(open.begin(), open.end(), self) == open.end()) return;
    // With a close action set, the base class does the closing; without one, the sound and the
    // close are done here.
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
    // The three references are redirected to the copy's own parts, so that its close button
    // applies the choice made in its own list.
    _listsController = map.Map(_listsController);
    _titleText = map.Map(_titleText);
    _closeButton = map.Map(_closeButton);
}

namespace {

using namespace RewardLayout;

constexpr std::int32_t kCloseId = 1024;
// The labels' ink: dark on the window's light colour.
constexpr host::Color kInk{0.33f, 0.24f, 0.16f, 1};

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "FurnitureListDialog");
    auto dialog = root->AddComponent<FurnitureListDialog>();
    DialogLayout::OpenAndClose(root, "FurnitureListDialog");

    auto window = Place(root, "Window", {0, 0}, {1000, 1200});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    dialog->_titleText = Label(window, "Title", {0, 520}, {900, 90}, 56);
    dialog->_titleText->SetColor(kInk);
    // Four cells of 200 with three gaps of 20 take 860 of the 880 width; the cell size matches the
    // root of the FurniturePanel template.
    auto list = Grid(window, "List", {0, 20}, {880, 880}, {200, 200}, {20, 20}, 4);
    auto controller = window->AddComponent<FurnitureListsController>();
    controller->_itemListParant = list;
    // Outside the grid until a piece is marked.
    auto mark = Place(window, "CheckMark", {400, 520}, {80, 80});
    auto markImage = mark->AddComponent<host::Image>();
    markImage->SetColor({0.3f, 0.75f, 0.3f, 1});
    // The mark is moved onto a cell, where it must not catch the taps meant for the cell's button.
    markImage->SetRaycastTarget(false);
    controller->_checkMark = mark;
    dialog->_listsController = controller;
    auto close = Place(window, "CloseButton", {0, -500}, {420, 150});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    Label(close, "Label", {0, 0}, {400, 130}, 48, kCloseId)->SetColor(kInk);
    // OnWake binds nothing when the close button is null, so the root is activated after the
    // fields are set.
    root->SetActive(true);
    return root;
}

}  // namespace

void FurnitureListDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, Build);
    // The controller loads its cells by the panel's address, so the list needs this second
    // template as well.
    FurniturePanel::RegisterTemplate();
}

}  // namespace Wamelo
