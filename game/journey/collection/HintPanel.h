// A destination's hints: its season and the journey items that lead there. A hint stays
// locked until the player has been there (the season: has its season photo) or has unlocked
// it on the server; a locked one offers its unlock, an unlocked item hint leads to the
// exchange shop. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/api/model/master/ZellRecords.h"
#include "game/api/model/user/UserRecords.h"
#include "game/items/ItemPanel.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

// Which of a destination's hints the player has earned: without a record nothing; each entry
// of the record's hints unlocks its panel (the season with a season photo or the entry's
// mark, the items with a visit or the mark); entries of other types are ignored.
struct HintLocks {
    bool season = false;
    bool baggage = false;
    std::vector<bool> features;  // one per feature item of the destination

    static HintLocks Of(const OpenApi::Model::ZellDestination& destination,
                        const std::shared_ptr<OpenApi::Model::UserZellDestination>& record);
};

class HintPanel : public host::Component {
public:
    static constexpr std::int32_t TypeSeason = 0;
    static constexpr std::int32_t TypeBaggage = 1;
    static constexpr std::int32_t TypeFeature = 2;
    // The season hint's notice.
    static constexpr std::int32_t MSG_SEASON_TITLE = 10296;
    static constexpr std::int32_t MSG_SEASON_TEXT = 10297;
    static constexpr std::int32_t MSG_SEASON_BUTTON = 10281;

    // Set in the template.
    host::Ref<ItemPanel> itemPanel;
    std::vector<host::SpritePtr> seasonalIcons;
    host::Ref<host::GameObject> commercial;
    host::Ref<host::Button> commercialButton;
    host::Ref<host::Button> seasonalButton;

    void Initialize(std::int32_t zellDestinationId, std::int32_t type, std::int32_t season);
    void Initialize(std::int32_t zellDestinationId, std::int32_t type, ItemPanel::ItemPanelViewData viewData,
                    std::function<void()> refreshView);
    void UnlockHint();
    void LockHint();
    bool IsUnlocked() const { return unlocked_; }
    std::int32_t Type() const { return _type; }
    std::int32_t ZellDestinationId() const { return _zellDestinationId; }

    void OnSeasonalButtonClicked();
    // Opens the exchange shop; its return redraws the detail. The item is not used.
    host::Task<void> OnTravelItemButtonClicked(std::int32_t itemId, APIHelper::ItemCategory itemCategory);
    // Opens the unlock dialog for this hint; completes once it is set up.
    host::Task<void> OnCommercialButtonClicked();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::int32_t _zellDestinationId = 0;
    std::int32_t _type = 0;
    std::int32_t _season = 0;
    std::optional<ItemPanel::ItemPanelViewData> _viewData;
    std::function<void()> _refreshView;
    bool unlocked_ = false;
};

// An item cell of the detail's souvenir: the accessory when the player has it, a placeholder
// before.
class TravelCollectionSouvenirPanel : public host::Component {
public:
    host::Ref<ItemPanel> itemPanel;
    host::Ref<host::Image> itemPlaceholder;
    host::Ref<host::Button> itemButton;

    void UnlockSouvenir(const ItemPanel::ItemPanelViewData& itemPanelViewData);
    void LockSouvenir();
    bool IsUnlocked() const { return unlocked_; }

    void OnCopied(const host::CopyMap& map) override;

private:
    bool unlocked_ = false;
};

}  // namespace Wamelo
