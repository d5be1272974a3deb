/*
 * Turns the client copy of the player's data into inventory cells. Sources lists what a category
 * should show; LoadCategory waits for the cell template, copies and fills it, then tells the
 * listeners the new total. Cells, listeners and a generation number live in a shared State, which
 * a waiting load holds instead of the loader. Clearing the list or ending the loader raises the
 * generation, and a load compares it after the wait before it touches the list.
 */
#include "game/items/ItemListLoader.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/session/data/APIItemManager.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

using ItemCategory = APIHelper::ItemCategory;

Pallex::ILogger& Log() { return Pallex::Logger::Get<ItemListLoader>(); }

std::string NameOf(std::int32_t id, ItemCategory category) {
    return APIHelper::GetItemMasterInfo(id, category).Name.value_or("");
}

// Rows of one counted table with a quantity of at least 1, in row order.
template <class Rows, class Key>
std::vector<ItemListLoader::Source> Counted(const Rows& rows, ItemCategory category, Key key) {
    std::vector<ItemListLoader::Source> out;
    if (!rows) return out;
    for (const auto& row : *rows) {
        // Rows with quantities 3, 0 and 2 give two cells, in that order. The key function is
        // needed because the tables name their id differently, such as TicketId and FoodId.
        if (!row || row->Quantity() < 1) continue;
        const std::int32_t id = key(*row);
        out.push_back({id, row->Quantity(), NameOf(id, category)});
    }
    return out;
}

// The accessories with their master records, by display order (ties in master order); each
// counted less the copies standing in the room.
std::vector<ItemListLoader::Source> Accessories(const M::UserDataSet& set) {
    std::vector<ItemListLoader::Source> out;
    const auto& rows = set.UserAccessory();
    const auto& master = WameloMasterData::MasterData();
    if (!rows || !master || !master->Accessory()) return out;
    // Several rows can carry one id, so each id keeps a list. The pointers borrow from the user
    // data and must not outlive this call.
    std::unordered_map<std::int32_t, std::vector<const M::UserAccessory*>> rowsById;
    rowsById.reserve(rows->size());
    for (const auto& row : *rows)
        if (row) rowsById[row->AccessoryId()].push_back(row.get());
    std::unordered_map<std::int32_t, std::int32_t> placed;
    // One entry is one standing copy: three entries of id 7 make placed[7] equal 3.
    for (const auto& standing : MiniInteriorManager::miniInteriorList)
        if (standing) ++placed[standing->miniInteriorId];

    struct Pair {
        const M::UserAccessory* row;
        const M::Accessory* record;
    };
    std::vector<Pair> pairs;
    pairs.reserve(rows->size());
    for (const auto& record : *master->Accessory()) {
        if (!record) continue;
        const auto found = rowsById.find(record->Id());
        if (found == rowsById.end()) continue;
        for (const M::UserAccessory* row : found->second)
            if (row->Quantity() > 0) pairs.push_back({row, record.get()});
    }
    // The sort must be stable: records A, B and C with display orders 20, 10 and 10 come out as B,
    // C, A, while a plain sort could swap B and C.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.record->DisplayOrder() < b.record->DisplayOrder();
    });
    out.reserve(pairs.size());
    for (const Pair& pair : pairs) {
        const std::int32_t id = pair.row->AccessoryId();
        // The first row of the id is the owned quantity, as everywhere else.
        std::int32_t count = rowsById[id].front()->Quantity();
        // Owned 5 with 2 standing shows 3. Owned 2 with 2 standing shows 0 and keeps its cell,
        // since the filter above looked at the owned quantity.
        if (count > 0) {
            const auto standing = placed.find(id);
            if (standing != placed.end()) count -= standing->second;
        }
        out.push_back({id, count, pair.record->Name().value_or("")});
    }
    return out;
}

}  // namespace

ItemListLoader::ItemListLoader() : state_(std::make_shared<State>()) {}

// Waiting loads share the State and can outlive this object, so they are made stale through it. No
// cell is destroyed here; that is left to DisableItemList.
ItemListLoader::~ItemListLoader() {
    // Loads still on their way find a newer generation and build nothing.
    ++state_->generation;
    state_->onLoadedItemSort.clear();
}

// The order matters outside this class: ItemListsController numbers its pull-down entries from 1
// by position here, and opens the accessories as key 2 of list 1.
const std::map<std::int32_t, std::vector<APIHelper::ItemCategory>>& ItemListLoader::ItemListCategoryDic() {
    static const std::map<std::int32_t, std::vector<ItemCategory>> table = {
        {0, {ItemCategory::Ticket, ItemCategory::Handy, ItemCategory::Zellper}},
        {1, {ItemCategory::Gourmet, ItemCategory::Accessory, ItemCategory::Furniture}},
    };
    return table;
}

// Read afresh on each call, so a reload after a sale shows the new quantities. Without user data,
// or for a category such as None, the result is empty.
std::vector<ItemListLoader::Source> ItemListLoader::Sources(ItemCategory category) {
    const auto& data = APIItemManager::UserData();
    if (!data) return {};
    switch (category) {
        case ItemCategory::Ticket:
            return Counted(data->UserTicket(), category, [](const M::UserTicket& r) { return r.TicketId(); });
        case ItemCategory::Accessory:
            return Accessories(*data);
        case ItemCategory::Gourmet:
            return Counted(data->UserFood(), category, [](const M::UserFood& r) { return r.FoodId(); });
        case ItemCategory::Furniture:
            return Counted(data->UserFurniture(), category,
                           [](const M::UserFurniture& r) { return r.FurnitureId(); });
        case ItemCategory::Handy:
            return Counted(data->UserBaggageItem(), category,
                           [](const M::UserBaggageItem& r) { return r.ItemId(); });
        case ItemCategory::Zellper:
            return Counted(data->UserFeatureItem(), category,
                           [](const M::UserFeatureItem& r) { return r.ItemId(); });
        default:
            return {};
    }
}

void ItemListLoader::LoadItemsServer(std::int32_t itemListCategory, host::Ref<host::GameObject> parent,
                                     OnClick onClickItempanel) {
    const auto list = ItemListCategoryDic().find(itemListCategory);
    if (list == ItemListCategoryDic().end()) return;
    // Parent and action are copied for each category because the next turn of the loop needs them
    // again.
    for (ItemCategory category : list->second)
        host::Forget(LoadItemsSort(category, parent, onClickItempanel));
}

host::Task<void> ItemListLoader::LoadItemsSort(ItemCategory category, host::Ref<host::GameObject> parent,
                                               OnClick onClickItempanel) {
    // The load keeps only the shared state, never the loader itself, which may go first.
    return LoadCategory(state_, state_->generation, category, std::move(parent), std::move(onClickItempanel));
}

host::Task<void> ItemListLoader::LoadCategory(std::shared_ptr<State> state, std::uint64_t generation,
                                              ItemCategory category, host::Ref<host::GameObject> parent,
                                              OnClick onClickItempanel) {
    host::Ref<ItemPanel> cellTemplate;
    try {
        auto loading = ResourceLoader::LoadPartsTemplate<ItemPanel>(ResourceLoader::Section::Inventory);
        cellTemplate = co_await loading;
    } catch (const std::exception& e) {
        // No listener is called on this way out, so the total they last heard stands.
        Log().Error(std::string("ItemListLoader: no cell template: ") + e.what());
        co_return;
    }
    if (!cellTemplate) {
        Log().Error("ItemListLoader: no cell template");
        co_return;
    }
    if (state->generation != generation || !parent) {
        // Cleared, switched or gone while the template was on its way.
        ResourceLoader::ReleaseObj(cellTemplate->GameObjectRef());
        co_return;
    }
    // Every copy first, then every view. Filling a cell starts its icon's load, a long path of
    // its own; run in turn with the copy for each cell, neither path stayed in the processor's
    // instruction cache (three times the misses of the copies alone).
    const std::vector<Source> sources = Sources(category);
    // Earlier loads may have left cells here: with 4 present, source 0 belongs to itemPanels[4].
    // Nothing is awaited between the two loops, so no other load can resume and add its cells in
    // between.
    const std::size_t first = state->itemPanels.size();
    state->itemPanels.reserve(first + sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        state->itemPanels.push_back(host::Instantiate(cellTemplate, parent));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& source = sources[i];
        const host::Ref<ItemPanel> cell = state->itemPanels[first + i];
        if (cell)
            cell->SetView(ItemPanel::ItemPanelViewData(source.name, category, source.id, source.count,
                                                       onClickItempanel));
    }
    // Released only after the last copy is made from it. The stale exit above releases it as well,
    // so a loaded template is given back on both ways out.
    ResourceLoader::ReleaseObj(cellTemplate->GameObjectRef());
    // The total covers the whole list, not this category: loads of 4, 0 and 2 cells report 4, 4
    // and 6.
    const auto total = static_cast<std::int32_t>(state->itemPanels.size());
    // A listener may clear the list; the copy keeps the others running.
    const auto listeners = state->onLoadedItemSort;
    for (const auto& listener : listeners)
        if (listener) listener(total);
}

void ItemListLoader::LoadAsset(const host::Ref<ItemPanel>& itemPanel,
                               const ItemPanel::ItemPanelViewData& viewData) {
    Append(*state_, itemPanel, viewData);
}

// A null cell is kept too and counts in later totals; just the filling is skipped.
void ItemListLoader::Append(State& state, const host::Ref<ItemPanel>& itemPanel,
                            const ItemPanel::ItemPanelViewData& viewData) {
    state.itemPanels.push_back(itemPanel);
    if (itemPanel) itemPanel->SetView(viewData);
}

// Raising the generation makes loads still waiting stale. Listeners stay registered and are not
// told that the list is now empty.
void ItemListLoader::DisableItemList() {
    ++state_->generation;
    for (const auto& cell : state_->itemPanels)
        if (cell) host::Destroy(cell->GameObjectRef());
    state_->itemPanels.clear();
}

// This is the live list, not a copy: a load appends to it and a clearing empties it, so hold no
// iterator across either.
const std::vector<host::Ref<ItemPanel>>& ItemListLoader::ItemPanels() const { return state_->itemPanels; }

void ItemListLoader::AddOnLoadedItemSort(std::function<void(std::int32_t)> listener) {
    state_->onLoadedItemSort.push_back(std::move(listener));
}

}  // namespace Wamelo
