// The player's local item list: a fixed starting content, counters added and removed by kind,
// and the lists of one kind or one inventory category. Every change is announced with the
// list. Memory only; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/observable/EventDispatcher.h"
#include "game/session/items/ItemParent.h"

namespace Wamelo {

class PlayerParam {
public:
    using ItemList = std::vector<std::shared_ptr<ItemParent>>;
    using Event = Pallex::EventDispatcher<std::shared_ptr<ItemList>>;

    PlayerParam() = delete;

    // Null until Initalize runs.
    static const std::shared_ptr<ItemList>& Items();
    static Event& OnInitalized();
    static Event& OnChanged();

    // A new list with the starting rows takes the place of the earlier one.
    static void Initalize();

    // Adds the count to the first item of exactly the kind of `additem` (ids are not compared),
    // or appends `additem` itself when there is none. Before Initalize the list starts empty.
    static void AddItem(std::shared_ptr<ItemParent> additem);
    // Adds to the first item that is a T, or appends a plain counter of `num`.
    template <class T>
    static void AddItem(std::int32_t num) {
        AddTo([](const ItemParent& item) { return dynamic_cast<const T*>(&item) != nullptr; }, num);
    }

    // Takes `num` from the item; an item left at 0 or less leaves the list.
    static void RemoveItem(const std::shared_ptr<ItemParent>& item, std::int32_t num);
    // Takes `num` from every item that is a T; they stay in the list, also at 0.
    template <class T>
    static void RemoveItem(std::int32_t num) {
        SubFrom([](const ItemParent& item) { return dynamic_cast<const T*>(&item) != nullptr; }, num);
    }

    // The items of exactly that kind, in list order.
    static ItemList GetItems(std::type_index category);
    // The items that are a T, subclasses included, in list order.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetItems() {
        std::vector<std::shared_ptr<T>> found;
        if (const auto& items = Items()) {
            for (const auto& item : *items) {
                if (auto typed = std::dynamic_pointer_cast<T>(item)) found.push_back(std::move(typed));
            }
        }
        return found;
    }
    // The items whose exact kind is listed under that inventory category, in list order.
    static std::vector<std::shared_ptr<CategorizeItem>> GetInventoryItems(std::int32_t inventoryCategory);

    // Back to a fresh process: no list, no subscribers.
    static void ResetForTests();

private:
    static void AddTo(const std::function<bool(const ItemParent&)>& isKind, std::int32_t num);
    static void SubFrom(const std::function<bool(const ItemParent&)>& isKind, std::int32_t num);
};

}  // namespace Wamelo
