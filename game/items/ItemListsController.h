// The inventory's content: two tabs (list 0 the journey items, list 1 the home items), each
// with a tap-to-cycle category filter and an empty text, and on the home items the fill level
// with the capacity extension's button. A cell's tap opens the item's detail, from which an
// accessory is sold and a food, an accessory or a piece of furniture put at home; every change
// is one server call, after which the list is built again from the player's data.
//
// Opened three ways: normally (the footer, the menu), from the room editor for its accessories
// (SetHomeDeco) and for a furniture slot (SetFurniture), each set before the first frame.
// The sale and the put roads outlive the dialogs that started them: an answered change is
// merged even when the inventory has gone meanwhile. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "game/api/model/master/ItemRecords.h"
#include "game/items/ItemListLoader.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class DialogParent;
class ItemContentView;
class MissionTabToggleView;
class TextSwitcher;

class ItemListsController : public host::Component {
public:
    using ItemCategory = APIHelper::ItemCategory;
    using Action = std::function<void()>;

    enum class ItemListStatus : std::int32_t { Normal = 0, HomeDecoAccessory = 1, HomeDecoFurniture = 2 };

    // The item whose detail is open.
    struct ItemInfo {
        std::int32_t Id = 0;
        ItemCategory Category = ItemCategory::None;
    };

    // The capacity from which the extension button is disabled.
    static constexpr std::int32_t MAX_LIMIT_ITEMCAPACITY = 2000;
    static constexpr host::Color32 _grayColor{200, 200, 200, 255};
    static constexpr host::Color32 _grayTextColor{170, 100, 50, 255};
    // The filter's label for every category of a list.
    static constexpr std::int32_t MSG_ALL_CATEGORIES = 10177;
    // The put-food outcomes.
    static constexpr std::int32_t MSG_PUT_FOOD_DONE = 10110;
    static constexpr std::int32_t MSG_PUT_FOOD_FAILED = 10109;

    // Set in the template.
    host::Ref<MissionTabToggleView> _travelTab;
    host::Ref<MissionTabToggleView> _homeDecoTab;
    host::Ref<TextSwitcher> _switcher;
    host::Ref<host::Text> _emptyWord;
    host::Ref<host::GameObject> _itemListParant;
    host::Ref<host::Text> _itemCntText;
    host::Ref<host::GameObject> _itemCntObj;
    host::Ref<host::GameObject> _itemLimitBrakeButton;
    host::Ref<host::Button> _limitupButton;
    host::Ref<host::Image> _buttonImage;
    host::Ref<host::Text> _buttonText;

    // The filter key applied when the dialog opens.
    std::int32_t InitsortItem = 0;

    ItemListsController();
    ~ItemListsController() override;

    // The room editor's states, set before the first frame.
    void SetHomeDeco();
    void SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category);

    void ChangeTab(std::int32_t currentItemListCategory);
    // Applies a filter key of the list shown (0: every category).
    void SortItem(std::int32_t sortCategoryid);
    // The list shown again with the key last applied.
    void RefreshItem();
    void LoadItemList(std::int32_t itemListCategory, bool isSort, ItemCategory itemCategory);
    void SetPullDown(std::int32_t itemListCategory);
    void SortItemCategory(const std::shared_ptr<OpenApi::Model::FurnitureCategory>& category);
    // On the home items: "{total}/{capacity}" from the player's data, and the extension
    // button disabled and greyed from 2000 on; hidden on the journey items.
    void UpdateItemCapacityCount();
    void SwitchEmptyText(std::int32_t ItemCount);

    // The cells' tap.
    void CreateContentDialog(std::int32_t id, ItemCategory category);
    // The detail view filled with the item's count, texts and whether it sells.
    void CreateContentDialog(const host::Ref<ItemContentView>& contentView, std::int32_t id,
                             ItemCategory category);
    host::Task<void> CreateItemContentDialog(std::int32_t id, ItemCategory category, Action onAfterSell);
    host::Task<void> CreateFurnitureContentDialog(std::int32_t id, ItemCategory category,
                                                  Action onClickPutButton, Action onAfterSell);
    // The journey collection's detail of an item: remake and sale, the put button greyed.
    host::Task<void> CreateItemContentDialogForTravelCollectionDetail(std::int32_t id, ItemCategory category,
                                                                      Action onAfterRemake,
                                                                      Action onAfterSell);
    host::Task<void> CreateConfirmSellItemDialog(Action onAfterSell);
    // One sale of `sellNum` copies of the item whose detail was open.
    host::Task<void> SellItem(std::int32_t sellNum, Action onAfterSell);

    // The detail's put button, by the item's category.
    void PutItem();
    void PutFurniture();
    host::Task<void> LoadHomeDecoScene();
    host::Task<void> PutMiniInterior(std::int32_t accessoryid);
    host::Task<void> PutGourmet(std::int32_t foodid);

    // The extension button: the capacity dialog, whose success redraws the fill level.
    host::Task<void> OnClickItemCapacityUpButton();

    // The list shown: 0 the journey items, 1 the home items.
    std::int32_t CurrentItemListCategory() const { return _currentItemListCategory; }
    std::int32_t CurrentSortCategoryId() const { return _currentSortCategoryId; }
    ItemListStatus HomeState() const { return _homeState; }
    const ItemInfo& ShowContentItem() const { return _showContentItem; }
    ItemCategory FilterCategory(std::int32_t key) const;
    ItemListLoader& Loader() { return *_itemListLoader; }
    // The flow a sale, put or detail started last (null before the first), for those who wait.
    static host::Task<void>* Running() { return running_.get(); }
    static void ResetForTests();

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    static void Run(host::Task<void> flow);
    static host::Task<void> Sell(host::Ref<ItemListsController> self, ItemInfo item, std::int32_t sellNum,
                                 Action onAfterSell, host::Ref<DialogParent> confirmation);
    static host::Task<void> GoToDecoration(host::Ref<DialogParent> detail, host::Ref<DialogParent> list);
    void ShowTabs(std::int32_t list);
    ItemListLoader::OnClick CellTap();

    std::unique_ptr<ItemListLoader> _itemListLoader;
    std::int32_t _currentItemListCategory = 0;
    ItemListStatus _homeState = ItemListStatus::Normal;
    ItemInfo _showContentItem;
    std::map<std::int32_t, ItemCategory> _pullDownIdValueDic;
    std::shared_ptr<OpenApi::Model::FurnitureCategory> _loadCategory;
    std::int32_t _currentSortCategoryId = 0;
    bool started_ = false;
    // The detail dialog open from this list and the inventory itself, closed by name.
    host::Ref<DialogParent> detail_;
    host::Ref<DialogParent> list_;

    static inline std::unique_ptr<host::Task<void>> running_;
};

}  // namespace Wamelo
