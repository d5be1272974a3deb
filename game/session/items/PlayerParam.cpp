/*
 * Keeps one shared list of counters in process-wide state. Adding and removing follow the same
 * steps: find the counters concerned, change their counts, then dispatch the list through
 * OnChanged. The counters announce their own counts first, so handlers can run, and call back in
 * here, before the list event goes out. AddTo and SubFrom do the work of the header's templates,
 * while the queries return new vectors that share their counters with the list.
 */
#include "game/session/items/PlayerParam.h"

#include <algorithm>
#include <unordered_set>

#include "game/home/editor/MiniInteriorData.h"
#include "game/session/items/ItemSettingDefine.h"

namespace Wamelo {

namespace {

struct State {
    std::shared_ptr<PlayerParam::ItemList> items;
    PlayerParam::Event onInitalized;
    PlayerParam::Event onChanged;
};

State& S() {
    static State state;
    return state;
}

// Makes an empty list when an addition comes before Initalize; a later Initalize replaces that
// list together with what was added.
PlayerParam::ItemList& ListForChange() {
    if (!S().items) S().items = std::make_shared<PlayerParam::ItemList>();
    return *S().items;
}

// The list passed is null when a removal runs before any list exists, so handlers must allow for
// that.
void Changed() { S().onChanged.Dispatch(S().items); }

}  // namespace

const std::shared_ptr<PlayerParam::ItemList>& PlayerParam::Items() { return S().items; }
PlayerParam::Event& PlayerParam::OnInitalized() { return S().onInitalized; }
PlayerParam::Event& PlayerParam::OnChanged() { return S().onChanged; }

void PlayerParam::Initalize() {
    auto items = std::make_shared<ItemList>(ItemList{
        std::make_shared<Mile>(1000),
        std::make_shared<FreeTravelCoin>(2000),
        std::make_shared<PaidTravelCoin>(3000),
        std::make_shared<RecyclePoint>(20),
        std::make_shared<Ticket>(1, 0),
        std::make_shared<GourmetData>(2, 0),
        std::make_shared<MiniInteriorData>(1, 24),
        std::make_shared<MiniInteriorData>(1, 6),
        std::make_shared<FurnitureData>(1, 1, FurnitureType::Bed2),
        std::make_shared<FurnitureData>(1, 2, FurnitureType::Bed2),
        std::make_shared<FurnitureData>(1, 29, FurnitureType::Roof),
        std::make_shared<FurnitureData>(1, 28, FurnitureType::Roof),
        std::make_shared<PrefectureDecisionItem>(1, 10001, 13, 14, 25),
        std::make_shared<FeatureDecisionItem>(1, 10001, 4),
    });
    // Stored before the dispatch, so that handlers reading Items() already see the new list.
    // OnChanged is not raised here.
    S().items = items;
    S().onInitalized.Dispatch(items);
}

void PlayerParam::AddItem(std::shared_ptr<ItemParent> additem) {
    if (!additem) return;
    ItemList& items = ListForChange();
    const std::type_index kind(typeid(*additem));
    const auto same = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<ItemParent>& item) {
        return item && std::type_index(typeid(*item)) == kind;
    });
    if (same != items.end()) {
        // Held apart: a handler of the counter may take it out of the list.
        const std::shared_ptr<ItemParent> held = *same;
        // Add applies the kind's maximum: a GourmetData at 990 given 20 more ends at 999. An item
        // appended below keeps the count it came with.
        held->Add(additem->Num());
    } else {
        items.push_back(std::move(additem));
    }
    Changed();
}

void PlayerParam::AddTo(const std::function<bool(const ItemParent&)>& isKind, std::int32_t num) {
    ItemList& items = ListForChange();
    const auto first = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<ItemParent>& item) {
        return item && isKind(*item);
    });
    if (first != items.end()) {
        // Held apart: a handler of the counter may take it out of the list.
        const std::shared_ptr<ItemParent> held = *first;
        held->Add(num);
    } else {
        items.push_back(std::make_shared<ItemParent>(num));
    }
    Changed();
}

void PlayerParam::RemoveItem(const std::shared_ptr<ItemParent>& item, std::int32_t num) {
    if (!item) return;
    // Held apart: `item` may be a reference into the list it leaves.
    const std::shared_ptr<ItemParent> held = item;
    held->Sub(num);
    // Sub stops at 0, so taking 3 from a count of 1 stores 0 and the item leaves the list. Erasing
    // compares pointers, so other items of the same kind stay.
    if (held->Num() <= 0 && S().items) std::erase(*S().items, held);
    Changed();
}

void PlayerParam::SubFrom(const std::function<bool(const ItemParent&)>& isKind, std::int32_t num) {
    if (S().items) {
        // A copy: a handler of a counter may change the list.
        const ItemList items = *S().items;
        for (const auto& item : items) {
            // Each match loses the full num, not a share of it: with coins of 2000 free and 3000
            // paid, taking 2500 from TravelCoin leaves 0 and 500.
            if (item && isKind(*item)) item->Sub(num);
        }
    }
    Changed();
}

PlayerParam::ItemList PlayerParam::GetItems(std::type_index category) {
    ItemList found;
    if (const auto& items = Items()) {
        for (const auto& item : *items) {
            if (item && std::type_index(typeid(*item)) == category) found.push_back(item);
        }
    }
    return found;
}

std::vector<std::shared_ptr<CategorizeItem>> PlayerParam::GetInventoryItems(std::int32_t inventoryCategory) {
    std::unordered_set<std::type_index> kinds;
    for (const auto& [kind, category] : ItemSettingDefine::ItemInventoryCategories()) {
        // Category 1 selects MiniInteriorData and FurnitureData, which makes six items of the
        // starting list.
        if (category == inventoryCategory) kinds.insert(kind);
    }
    std::vector<std::shared_ptr<CategorizeItem>> found;
    if (const auto& items = Items()) {
        for (const auto& item : *items) {
            if (!item || !kinds.contains(std::type_index(typeid(*item)))) continue;
            // Every kind with an inventory category is a categorised counter.
            if (auto categorized = std::dynamic_pointer_cast<CategorizeItem>(item))
                found.push_back(categorized);
        }
    }
    return found;
}

void PlayerParam::ResetForTests() {
    State& s = S();
    s.items.reset();
    s.onInitalized.RemoveAllHandlers();
    s.onChanged.RemoveAllHandlers();
}

}  // namespace Wamelo
