/*
 * Works out from the player's record which hints of a destination are open, and switches panels
 * between their locked and unlocked looks. A hint panel needs one of its two Initialize overloads
 * before UnlockHint, because unlocking draws from the values stored there. The commercial button
 * opens the unlock dialog, and its answer comes back to the same panel as a call to UnlockHint.
 * The souvenir cell has the same two states but receives its item with the unlock call itself.
 */
#include "game/journey/collection/HintPanel.h"

#include <utility>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/collection/TravelCollectionUnlockHintDialog.h"
#include "game/shop/ShopDialog.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace M = OpenApi::Model;

// Starts with everything locked and opens entries one by one, so a missing record or hint list
// leaves all of them locked. The feature vector gets its full size before that early return, so
// callers can index it by feature item either way.
HintLocks HintLocks::Of(const M::ZellDestination& destination,
                        const std::shared_ptr<M::UserZellDestination>& record) {
    HintLocks locks;
    const std::size_t features = destination.FeatureItemIds() ? destination.FeatureItemIds()->size() : 0;
    locks.features.assign(features, false);
    if (!record || !record->Hints()) return locks;
    const bool visited = record->VisitCount() > 0;
    for (const auto& hint : *record->Hints()) {
        if (!hint) continue;
        const std::int32_t type = hint->Type();
        // A visit does not open the season hint; it takes a season photo or the entry's own mark.
        if (type == HintPanel::TypeSeason) {
            if (record->SeasonPhotoCount() > 0 || hint->Unlocked()) locks.season = true;
        } else if (type == HintPanel::TypeBaggage) {
            // Feature types count up from TypeFeature (2): with three feature items, types 2, 3
            // and 4 open entries 0, 1 and 2, and type 5 is ignored. The lower bound is tested
            // before the cast, so a negative difference cannot turn into a huge index.
            if (visited || hint->Unlocked()) locks.baggage = true;
        } else if (type >= HintPanel::TypeFeature &&
                   static_cast<std::size_t>(type - HintPanel::TypeFeature) < features) {
            if (visited || hint->Unlocked())
                locks.features[static_cast<std::size_t>(type - HintPanel::TypeFeature)] = true;
        }
    }
    return locks;
}

void HintPanel::OnWake() {
    const host::Ref<HintPanel> self(this);
    if (commercialButton)
        commercialButton->onClick().AddListener([self] {
            if (self) host::Forget(self->OnCommercialButtonClicked());
        });
    if (seasonalButton)
        seasonalButton->onClick().AddListener([self] {
            // The lock state and type are read at the tap, not at registration, since Initialize
            // can give the panel another hint later.
            if (self && self->unlocked_ && self->_type == TypeSeason) self->OnSeasonalButtonClicked();
        });
}

// Clearing the view data is what makes UnlockHint take the season icon branch; data left from an
// earlier item hint would win over the season. The lock state is not touched here.
void HintPanel::Initialize(std::int32_t zellDestinationId, std::int32_t type, std::int32_t season) {
    _zellDestinationId = zellDestinationId;
    _type = type;
    _season = season;
    _viewData.reset();
    _refreshView = nullptr;
}

// The old season may stay in its field, because UnlockHint looks at the view data first.
void HintPanel::Initialize(std::int32_t zellDestinationId, std::int32_t type,
                           ItemPanel::ItemPanelViewData viewData, std::function<void()> refreshView) {
    _zellDestinationId = zellDestinationId;
    _type = type;
    _viewData = std::move(viewData);
    _refreshView = std::move(refreshView);
}

void HintPanel::LockHint() {
    unlocked_ = false;
    if (commercial) commercial->SetActive(true);
    if (itemPanel) itemPanel->gameObject().SetActive(false);
}

void HintPanel::UnlockHint() {
    unlocked_ = true;
    if (commercial) commercial->SetActive(false);
    // The flag is already set and the commercial part hidden by now, so a panel without an item
    // panel still counts as unlocked.
    if (!itemPanel) return;
    itemPanel->gameObject().SetActive(true);
    if (_viewData) {
        itemPanel->SetView(*_viewData);
    } else if (itemPanel->ItemImage()) {
        // Season s has icon s - 1; a season without an icon shows none.
        const bool known = _season >= 1 && static_cast<std::size_t>(_season) <= seasonalIcons.size();
        itemPanel->ItemImage()->SetSprite(known ? seasonalIcons[static_cast<std::size_t>(_season - 1)]
                                                : nullptr);
        // Disabling the image hides it for an unknown season; enabling it again matters when the
        // panel is reused for a known one.
        itemPanel->ItemImage()->SetEnabled(known);
    }
}

void HintPanel::OnSeasonalButtonClicked() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(
        DialogManager::CreateCommonDialogClose(MSG_SEASON_TITLE, MSG_SEASON_TEXT, MSG_SEASON_BUTTON));
}

host::Task<void> HintPanel::OnTravelItemButtonClicked(std::int32_t itemId,
                                                      APIHelper::ItemCategory itemCategory) {
    (void)itemId;
    (void)itemCategory;
    auto opening = DialogManager::Create<ShopDialog>();
    const host::Ref<ShopDialog> shop = co_await opening;
    if (!shop) co_return;
    std::function<void()> refresh = _refreshView;
    // The redraw comes before the close. A panel set up for a season has no refresh function, and
    // then the callback just closes.
    shop->Init(ShopDialog::ShopIndex::ExShop1, [refresh] {
        if (refresh) refresh();
        DialogManager::Close(nullptr);
    });
}

host::Task<void> HintPanel::OnCommercialButtonClicked() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    // The destination and type are copied before the wait, so the dialog is set up for the hint
    // that was tapped even if Initialize runs again meanwhile.
    const host::Ref<HintPanel> self(this);
    const std::int32_t destination = _zellDestinationId;
    const std::int32_t type = _type;
    auto opening = DialogManager::Create<TravelCollectionUnlockHintDialog>();
    const host::Ref<TravelCollectionUnlockHintDialog> dialog = co_await opening;
    if (!dialog) co_return;
    dialog->Initialize(destination, type);
    // The panel may show another destination's hint by the time the answer comes.
    dialog->OnHintUnlocked.push_back([self, destination, type] {
        if (self && self->_zellDestinationId == destination && self->_type == type) self->UnlockHint();
    });
}

// Points the copy's references at its own objects; an unmapped one would still lead to the source
// panel. The season icons are shared sprites and need no mapping.
void HintPanel::OnCopied(const host::CopyMap& map) {
    itemPanel = map.Map(itemPanel);
    commercial = map.Map(commercial);
    commercialButton = map.Map(commercialButton);
    seasonalButton = map.Map(seasonalButton);
}

// The flag, placeholder, item panel and button change together here and in LockSouvenir. Each
// reference is checked separately, so a cell lacking one part still switches the others.
void TravelCollectionSouvenirPanel::UnlockSouvenir(const ItemPanel::ItemPanelViewData& itemPanelViewData) {
    unlocked_ = true;
    if (itemPlaceholder) itemPlaceholder->gameObject().SetActive(false);
    if (itemPanel) {
        itemPanel->gameObject().SetActive(true);
        itemPanel->SetView(itemPanelViewData);
    }
    if (itemButton) itemButton->SetInteractable(true);
}

// The item panel keeps its last view while hidden; the next unlock activates it and sets a new
// one.
void TravelCollectionSouvenirPanel::LockSouvenir() {
    unlocked_ = false;
    if (itemPlaceholder) itemPlaceholder->gameObject().SetActive(true);
    if (itemPanel) itemPanel->gameObject().SetActive(false);
    if (itemButton) itemButton->SetInteractable(false);
}

void TravelCollectionSouvenirPanel::OnCopied(const host::CopyMap& map) {
    itemPanel = map.Map(itemPanel);
    itemPlaceholder = map.Map(itemPlaceholder);
    itemButton = map.Map(itemButton);
}

}  // namespace Wamelo
