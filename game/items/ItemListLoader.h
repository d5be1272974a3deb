// Decides which of the player's items become cells of an inventory list, in which order and
// with which count, and builds the cells from the stored cell template. One loader per list
// controller.
//
// The two lists: list 0, the journey items (tickets, handy items, zellper items); list 1, the
// home items (foods, accessories, furniture). A category's cells come from the client copy of
// the player's data: rows with a quantity of at least 1 in row order; accessories only with
// their master record, in master display order (ties in master order), counted without the
// copies standing in the room, so that a cell of which every copy stands there shows 0.
//
// The category loads of a list run side by side; each appends its cells when its template is
// in and then reports the number of cells built since the list was last cleared. A load that
// completes after the list was cleared (or the loader has gone) builds nothing and reports
// nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/items/ItemPanel.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class ItemListLoader {
public:
    using ItemCategory = APIHelper::ItemCategory;
    using OnClick = ItemPanel::OnClick;

    // One cell a category would show.
    struct Source {
        std::int32_t id = 0;
        std::int32_t count = 0;
        std::string name;
    };

    ItemListLoader();
    ~ItemListLoader();
    ItemListLoader(const ItemListLoader&) = delete;
    ItemListLoader& operator=(const ItemListLoader&) = delete;

    // The lists' categories, in the order their cells are started.
    static const std::map<std::int32_t, std::vector<ItemCategory>>& ItemListCategoryDic();
    // What a category's cells would be now, in order; nothing for a category without cells.
    static std::vector<Source> Sources(ItemCategory category);

    // Starts the load of every category of the list, in the table's order, none awaited.
    // An unknown list loads nothing.
    void LoadItemsServer(std::int32_t itemListCategory, host::Ref<host::GameObject> parent,
                         OnClick onClickItempanel);
    // Builds the cells of one category under `parent`, each with the same tap action.
    host::Task<void> LoadItemsSort(ItemCategory category, host::Ref<host::GameObject> parent,
                                   OnClick onClickItempanel);
    // Keeps the cell, then fills it.
    void LoadAsset(const host::Ref<ItemPanel>& itemPanel, const ItemPanel::ItemPanelViewData& viewData);
    // Destroys every cell built so far and forgets them; loads still waiting for their
    // template are dropped.
    void DisableItemList();

    // Every cell built since the last DisableItemList, in the order built.
    const std::vector<host::Ref<ItemPanel>>& ItemPanels() const;
    // Called after each category load with the number of cells now built.
    void AddOnLoadedItemSort(std::function<void(std::int32_t)> listener);

private:
    struct State {
        std::vector<host::Ref<ItemPanel>> itemPanels;
        std::vector<std::function<void(std::int32_t)>> onLoadedItemSort;
        // Raised by each clearing and by the loader's end: a load of an older generation is stale.
        std::uint64_t generation = 0;
    };
    static host::Task<void> LoadCategory(std::shared_ptr<State> state, std::uint64_t generation,
                                         ItemCategory category, host::Ref<host::GameObject> parent,
                                         OnClick onClickItempanel);
    static void Append(State& state, const host::Ref<ItemPanel>& itemPanel,
                       const ItemPanel::ItemPanelViewData& viewData);

    std::shared_ptr<State> state_;
};

}  // namespace Wamelo
