/*
 * Lists the player's owned pieces of one furniture category, tracks the marked one and passes it
 * to the room editor. A listing waits for the cell template and then builds its cells without
 * another pause; a generation counter lets a newer listing cancel one still waiting. Both a tap on
 * a cell and the initial selection go through SetCheckMark, which stores the id that closing later
 * writes to DecoDataRepository. From the home, that hand-over also closes the dialogs and opens
 * the editor.
 */
#include "game/items/FurnitureListsController.h"

#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/HomeSubscene.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<FurnitureListsController>(); }

// Searches the master table row by row and returns null when the table is missing or has no such
// id; callers must check.
std::shared_ptr<OpenApi::Model::Furniture> MasterOf(std::int32_t furnitureId) {
    const auto rows = WameloMasterData::Furniture();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row && row->Id() == furnitureId) return row;
    return nullptr;
}

}  // namespace

FurnitureListsController::FurnitureListsController() : _itemListLoader(std::make_unique<ItemListLoader>()) {}
FurnitureListsController::~FurnitureListsController() = default;

void FurnitureListsController::SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category,
                                            std::int32_t id) {
    // Before Start the two values are just stored, and Start does the listing, so the first list
    // is built once.
    _loadCategory = std::move(category);
    _setFurnitureId = id;
    // Called after the first frame, the list follows at once.
    if (started_) SortItemCategory(_loadCategory);
}

void FurnitureListsController::Start() {
    if (started_) return;
    started_ = true;
    SortItemCategory(_loadCategory);
}

void FurnitureListsController::SortItemCategory(
    const std::shared_ptr<OpenApi::Model::FurnitureCategory>& category) {
    // The check mark may sit on a cell that goes.
    if (_checkMark && _checkMark->Parent() != GameObjectRef() && _itemListParant) {
        // Moved back to the controller's own object before the cells are cleared, or the mark
        // would go with the cell it sits on.
        if (auto rect = host::RectTransform::Of(_checkMark))
            rect->SetParent(host::Ref<host::GameObject>(&gameObject()), false);
    }
    _itemListLoader->DisableItemList();
    // Raised even when there is no category to list, so that a listing still waiting for its
    // template cannot fill the list just cleared.
    ++generation_;
    if (!category || !_itemListParant) return;
    const host::Ref<FurnitureListsController> self(this);
    listing_ = std::make_unique<host::Task<void>>(LoadFurnitureCategory(
        self, generation_, category, _itemListParant,
        [self](std::int32_t id, host::Ref<host::GameObject> target) {
            if (self) self->SetCheckMark(id, target);
        },
        _setFurnitureId));
}

// Static, with its parameters taken by value: the coroutine keeps its own copies across the wait
// and reaches the controller through a Ref it can test, not through a bare this pointer.
host::Task<void> FurnitureListsController::LoadFurnitureCategory(
    host::Ref<FurnitureListsController> owner, std::uint64_t generation,
    std::shared_ptr<OpenApi::Model::FurnitureCategory> category, host::Ref<host::GameObject> parent,
    FurniturePanel::OnClickFurniture onClickItempanel, std::int32_t check_id) {
    host::Ref<host::GameObject> cellTemplate;
    try {
        auto loading = host::Addressables::LoadTemplateAsync(FurniturePanel::FurnitureTemplateAddress);
        cellTemplate = co_await loading;
    } catch (const std::exception& e) {
        Log().Error(std::string("FurnitureListsController: no cell template: ") + e.what());
        co_return;
    }
    if (!cellTemplate) co_return;
    // A listing started as generation 3 finds 4 here if the list was sorted again during its wait;
    // it returns the template and builds nothing. The loop below never suspends, so this one check
    // covers all its cells.
    if (!owner || owner->generation_ != generation || !parent) {
        host::Addressables::ReleaseTemplate(cellTemplate);
        co_return;
    }
    const auto& data = APIItemManager::UserData();
    // Without user data or furniture rows no cell is made, but the template is still released at
    // the end.
    const auto rows = data ? data->UserFurniture() : nullptr;
    if (rows) {
        for (const auto& row : *rows) {
            if (!row) continue;
            const auto master = MasterOf(row->FurnitureId());
            if (!master) {
                host::Log::Warning("FurnitureListsController: furniture " +
                                   std::to_string(row->FurnitureId()) + " has no master record");
                continue;
            }
            // The user's row has the quantity and the master record the category, so both are
            // needed to decide. A piece whose quantity has dropped to 0 is left out.
            if (master->CategoryId() != category->Id() || row->Quantity() <= 0) continue;
            const std::int32_t id = row->FurnitureId();
            auto copy = host::Addressables::Instantiate(cellTemplate, parent);
            auto cell = copy ? copy->GetComponent<FurniturePanel>() : host::Ref<FurniturePanel>();
            if (!cell) {
                // A copy without the panel component would stay in the grid as an empty cell, so
                // it is removed.
                if (copy) host::Destroy(host::Ref<host::Object>(copy));
                continue;
            }
            copy->SetName("Furniture" + std::to_string(id));
            const auto info = APIHelper::GetItemMasterInfo(id, APIHelper::ItemCategory::Furniture);
            owner->_itemListLoader->LoadAsset(
                cell, ItemPanel::ItemPanelViewData(info.Name.value_or(""), APIHelper::ItemCategory::Furniture,
                                                   id, row->Quantity(), nullptr));
            // The preselected piece is marked through the same callback a tap uses. If it is not
            // among the listed pieces, the mark stays off the grid while the stored id is kept.
            if (check_id == id && onClickItempanel) onClickItempanel(check_id, copy);
            cell->SetAction(onClickItempanel);
        }
    }
    // The copies keep what they need; the template's hold goes back.
    host::Addressables::ReleaseTemplate(cellTemplate);
}

void FurnitureListsController::SetCheckMark(std::int32_t id, const host::Ref<host::GameObject>& target) {
    // The choice is stored before the checks, so it holds even when there is no mark to move.
    _setFurnitureId = id;
    if (!_checkMark || !target) return;
    if (auto rect = host::RectTransform::Of(_checkMark)) {
        rect->SetParent(target, false);
        // Clears the offset the mark had under its former parent, so that it sits at its anchor on
        // the new cell.
        rect->SetAnchoredPosition({0, 0});
    }
}

void FurnitureListsController::PutFurniture() {
    // With no category set there is no slot to name, so nothing is written and no scene change
    // starts.
    if (!_loadCategory) return;
    auto& board = DecoDataRepository::Instance();
    board.furnitureImageId = _setFurnitureId;
    // The category id is cast straight to the slot type, so the enum's values have to agree with
    // the master's category ids.
    board.targetFurnitureType = static_cast<FurnitureType>(_loadCategory->Id());
    board.category = 2;
    board.homeDecoMode = HomeDecoMode::View;
    // Started after the request is complete, because the editor reads these fields.
    going_ = std::make_unique<host::Task<void>>(LoadHomeDecoScene());
}

host::Task<void> FurnitureListsController::LoadHomeDecoScene() {
    // Inside the editor the list's own close is all that is needed: the editor takes the
    // request on its next frame.
    const auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
    if (!home) co_return;
    // Closing the dialogs can end this controller's own dialog, so the lines after it use the
    // local home reference and no member.
    DialogManager::CloseAll();
    auto going = home->GotoHomeDecoSubscene(true);
    co_await going;
}

void FurnitureListsController::OnCopied(const host::CopyMap& map) {
    _itemListParant = map.Map(_itemListParant);
    _checkMark = map.Map(_checkMark);
    // The copy gets a loader of its own, so clearing its list leaves the source's cells alone.
    // With started_ lowered, its own Start lists again.
    _itemListLoader = std::make_unique<ItemListLoader>();
    started_ = false;
}

}  // namespace Wamelo
