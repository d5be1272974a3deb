/*
 * Puts the shop dialog together and fills the selected shop with product tiles. ShopDialog::Init
 * turns the master rows into one sorted list, and a shop's place in it is the index shared by its
 * tab and its contents view. A tab's toggle reports to ShopTabGroup, which passes the switch
 * through ShopContentsController to the view of that index. Switched on, a view loads its shop
 * over several frames, then places titles and tiles and lays them out; switched off, it cancels
 * the loading and destroys the tiles. References to objects that may be gone by then are tested
 * again after each wait that precedes their use.
 */
#include "game/shop/ShopDialog.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopPanels.h"
#include "host/engine/Log.h"
#include "host/net/HttpTransport.h"
#include "host/tasks/Awaitables.h"
#include "host/core/Errors.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() {
    static Pallex::ILogger& logger = Pallex::Logger::Get<ShopDialog>();
    return logger;
}

// Stays suspended until the web view's task is done. OpenLegalPage starts it without waiting, so a
// button handler returns at once.
host::Task<void> OpenLegal(const char* route) {
    auto opening = DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl(route)),
                                                        ShopDialog::LegalButtonMsgID);
    co_await opening;
}

// A copy of the template's object under `parent`, shown; the copy's component of the template's
// kind.
template <class T>
host::Ref<T> Place(const host::Ref<T>& templ, const host::Ref<host::GameObject>& parent) {
    auto copy = host::Instantiate(templ, parent);
    if (copy) copy->gameObject().SetActive(true);
    return copy;
}

// Adds each group's title and then its tiles as children of the layout. The order of creation
// matters, because CalcLayout places children in the order it finds them. Returns the number of
// tiles; titles do not count, so a caller can tell whether there is anything to buy.
template <class Panel, class Product, class Shop>
int PlaceGroups(ShopContentLayoutGroup& layout, Shop& shop, const host::Ref<ProductGroupPanel>& groupTemplate,
                const host::Ref<Panel>& tileTemplate) {
    int made = 0;
    const auto* groups = shop.GroupedProducts();
    // Checked before anything is placed, so a missing template leaves no lone titles behind.
    if (!groups || !groupTemplate || !tileTemplate) return 0;
    const auto parent = layout.GameObjectRef();
    for (const auto& group : *groups) {
        if (auto title = Place(groupTemplate, parent)) {
            title->gameObject().SetName("Group" + std::to_string(group.ProductGroupData ? group.ProductGroupData->Id() : 0));
            title->Init(group.ProductGroupData ? group.ProductGroupData->AssetName() : std::nullopt,
                        group.ProductGroupData ? group.ProductGroupData->Id() : 0);
        }
        for (const auto& product : group.ProductList) {
            auto tile = Place(tileTemplate, parent);
            // A group holds its products by their common interface, while the tile's InitView
            // needs the concrete kind.
            auto typed = std::dynamic_pointer_cast<Product>(product);
            if (!tile || !typed) continue;
            tile->gameObject().SetName("Product" + std::to_string(typed->Id()));
            tile->InitView(typed);
            ++made;
        }
    }
    return made;
}

}  // namespace

void OpenLegalPage(const char* route) { host::Forget(OpenLegal(route)); }

// --- Group title -----------------------------------------------------------------------

void ProductGroupPanel::Init(const std::optional<std::string>& assetName, std::int32_t id) {
    (void)id;
    std::int32_t messageId = 0;
    const std::string name = assetName.value_or("");
    if (!name.empty()) {
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), messageId);
        // The whole name has to be a number. "120" gives 120, but "120a" stops at the "a" with 120
        // already stored, which is why the id is set back to 0 below.
        if (error != std::errc() || end != name.data() + name.size()) {
            Log().Warn("ProductGroupPanel: the title \"" + name + "\" is no message id");
            messageId = 0;
        }
    }
    if (titleText) titleText->SetMessageId(messageId);
}

void ProductGroupPanel::OnCopied(const host::CopyMap& map) { titleText = map.Map(titleText); }

// --- Layout ----------------------------------------------------------------------------

int ShopContentLayoutGroup::SetupView(XchShopData& shop, const host::Ref<ProductGroupPanel>& groupTemplate,
                                      const host::Ref<XchProductPanel>& tileTemplate) {
    const int made = PlaceGroups<XchProductPanel, XchProductData>(*this, shop, groupTemplate, tileTemplate);
    // The column count has to suit the tile that ShopContentsView::Showing picks by the same
    // IconType test.
    CalcLayout(shop.IconType() == 1 ? 4 : 2);
    return made;
}

int ShopContentLayoutGroup::SetupView(PayShopData& shop, const host::Ref<ProductGroupPanel>& groupTemplate,
                                      const host::Ref<PayProductPanel>& tileTemplate) {
    const int made = PlaceGroups<PayProductPanel, PayProductData>(*this, shop, groupTemplate, tileTemplate);
    CalcLayout(2);
    return made;
}

// Flows the children into rows from the top down, then sets the content's height to fit. A row is
// closed when the next child would reach the width limit. With a width of 1000, a gap of 10 and
// tiles 240 wide, the fourth tile comes to 750 + 240 = 990 and still fits; the fifth comes to 1000
// + 240 and starts a new row.
void ShopContentLayoutGroup::CalcLayout(int numx) {
    const auto self = host::RectTransform::Of(gameObject());
    const float limitw = self->rect().width;
    float total = 0;
    float y = 0;
    std::vector<host::Ref<host::RectTransform>> row;
    for (const auto& child : gameObject().Children()) {
        auto rect = child->GetComponent<host::RectTransform>();
        if (!rect) continue;
        const float w = rect->rect().width;
        // The test for an empty row lets a child wider than the limit have a row of its own
        // instead of closing a row with nothing in it.
        if (!row.empty() && total + w >= limitw) {
            // A row that starts with an element wider than 80% of the limit, such as a wide title,
            // is centred as a single column. Other rows use the full column count even when they
            // are not full, so their tiles line up with the rows above.
            const int columns = row.front()->rect().width > 0.8f * limitw ? 1 : numx;
            // y runs downwards and so is negative; it drops by the tallest element of the row and
            // one gap.
            y -= CenteringChildren(columns, &row, limitw, Gap, y) + Gap;
            row.clear();
            total = 0;
        }
        row.push_back(rect);
        total += w + Gap;
    }
    // No further child comes to close the last row, so it is closed here.
    if (!row.empty()) y -= CenteringChildren(numx, &row, limitw, Gap, y) + Gap;
    // Takes back the gap after the last row. Rows 100 and 200 high with a gap of 10 leave y at
    // -320, and the height becomes 310.
    self->SetSizeDelta({0, -(y + Gap)});
}

// Places one row and returns the height of its tallest element. The start is worked out for numx
// elements as wide as the first one, not for the number present: with a limit of 1000, four
// columns, a gap of 10 and a width of 240, it is (1000 - 990) / 2 = 5. The elements then stand at
// 5, 255, 505 and 755, and a single tile in the row also starts at 5.
float ShopContentLayoutGroup::CenteringChildren(int numx, const std::vector<host::Ref<host::RectTransform>>* row,
                                                float limitw, float pad, float y) {
    if (!row || row->empty()) return 0;
    const float w0 = row->front()->sizeDelta().x;
    float x = (limitw - ((static_cast<float>(numx) - 1) * pad + w0 * static_cast<float>(numx))) * 0.5f;
    float height = 0;
    for (const auto& element : *row) {
        element->SetAnchoredPosition({x, y});
        x += element->sizeDelta().x + pad;
        height = std::max(height, element->sizeDelta().y);
    }
    return height;
}

void ShopContentLayoutGroup::DestroyAll() {
    for (const auto& child : gameObject().Children()) {
        // Out of the layout at once: a showing right after this one lays out only its own.
        child->SetActive(false);
        child->SetParent(host::Ref<host::GameObject>());
        host::Destroy(child);
    }
}

// --- Contents view ---------------------------------------------------------------------

void ShopContentsView::InitView(std::shared_ptr<IShopData> shop, host::Ref<ShopContentsController> controller) {
    shopData = std::move(shop);
    shopContentsController = std::move(controller);
}

// Switching on returns the shop's description straight away, while the products are still loading.
// Switching off returns none, which leaves the dialog's text as it is.
std::optional<std::string> ShopContentsView::OnOffView(bool on) {
    gameObject().SetActive(on);
    // Done for both directions, so a loading already under way cannot place its tiles next to
    // those of a newer one.
    if (showing_) showing_->Cancel();
    showing_.reset();
    if (on) {
        host::Forget(Show());
        return shopData ? shopData->Description() : std::nullopt;
    }
    // Tiles are cleared when switching off and not when switching on, so showing a shop again
    // takes an off followed by an on, as ShopTabGroup::UpdateView does.
    if (contents) contents->DestroyAll();
    return std::nullopt;
}

host::Task<void> ShopContentsView::Show() {
    if (showing_) showing_->Cancel();
    showing_ = std::make_shared<host::CancellationTokenSource>();
    // A local share of the source: showing_ can be reset or replaced while this coroutine is
    // suspended.
    const auto source = showing_;
    try {
        auto running = Showing(source->Token());
        co_await running;
    } catch (const host::net::HttpTimeoutException& e) {
        // The server stopped answering: a failed showing, which a later switch shows again.
        host::Log::Error(std::string("ShopContentsView: the products cannot be shown: ") + e.what());
    } catch (const host::OperationCanceledException&) {
        // Switched off, or the dialog closed, while loading: this showing ends here.
    }
}

// Takes the shop through its stages and then builds the tiles. The stages suspend and may outlast
// the view, so the view is held as a reference that can be tested, and the shop by a shared
// pointer of its own.
host::Task<void> ShopContentsView::Showing(host::CancellationToken cancellation) {
    const host::Ref<ShopContentsView> self(this);
    int count = 0;
    auto shop = shopData;
    // A view without a shop shows the empty word and loads nothing.
    if (!shop) {
        if (shopContentsController) shopContentsController->OnOffEmptyWord(true);
        co_return;
    }
    shop->InitProductsByMasterData();
    auto byServer = shop->InitProductsByServer(cancellation);
    co_await byServer;
    auto frame1 = host::NextFrameAsync(cancellation);
    co_await frame1;
    auto byStore = shop->InitProductsByPallex(cancellation);
    co_await byStore;
    auto frame2 = host::NextFrameAsync(cancellation);
    co_await frame2;
    // No wait follows this check, so from here grouping, placing and layout run through without a
    // switch of tabs coming between them.
    cancellation.ThrowIfCancellationRequested();
    // Everything below uses members, so a view destroyed during the waits has to stop here.
    if (!self) co_return;
    shop->SetupGroup();
    if (contents) {
        if (auto* xch = dynamic_cast<XchShopData*>(shop.get())) {
            // Both calls go to the same SetupView, which reads IconType again for the columns;
            // here it picks the tile template.
            if (xch->IconType() == 1)
                count = contents->SetupView(*xch, productGroupPanelTemplate, xchProductPanelTemplate);
            else
                count = contents->SetupView(*xch, productGroupPanelTemplate,
                                            host::Ref<XchProductPanel>(xchProductPanel2Template));
        } else if (auto* pay = dynamic_cast<PayShopData*>(shop.get())) {
            count = contents->SetupView(*pay, productGroupPanelTemplate, payProductPanelTemplate);
        }
    }
    // Counts tiles, so a shop with titles but no tiles still shows the empty word.
    if (shopContentsController) shopContentsController->OnOffEmptyWord(count <= 0);
    // Position 1 is the top of the list. It is set after the layout, which has just changed the
    // content's height.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

// A reference field added to this class and set in the template needs its own line here.
// shopContentsController has none because InitView sets it on the copy.
void ShopContentsView::OnCopied(const host::CopyMap& map) {
    productGroupPanelTemplate = map.Map(productGroupPanelTemplate);
    xchProductPanelTemplate = map.Map(xchProductPanelTemplate);
    xchProductPanel2Template = map.Map(xchProductPanel2Template);
    payProductPanelTemplate = map.Map(payProductPanelTemplate);
    scrollRect = map.Map(scrollRect);
    contents = map.Map(contents);
}

void ShopContentsView::OnDestroy() {
    // Ends a loading still under way, so that it does not go on to fill a destroyed view.
    if (showing_) showing_->Cancel();
    showing_.reset();
}

// --- Contents controller ---------------------------------------------------------------

void ShopContentsController::Init(int numshop) {
    // Gives each shop an empty slot and drops earlier views from the list; a negative count is
    // taken as 0.
    shopContensViews.assign(static_cast<std::size_t>(std::max(numshop, 0)), host::Ref<ShopContentsView>());
}

// Needs the call of Init with the number of shops first, because an index without a slot is
// ignored.
void ShopContentsController::Init(int index, std::shared_ptr<IShopData> shop) {
    if (index < 0 || static_cast<std::size_t>(index) >= shopContensViews.size() || !shopContentsViewTemplate) return;
    auto view = host::Instantiate(shopContentsViewTemplate, GameObjectRef());
    if (!view) return;
    view->gameObject().SetName("View" + std::to_string(index));
    view->InitView(shop, host::Ref<ShopContentsController>(this));
    // Views start hidden and load nothing until OnOffView switches them on.
    view->gameObject().SetActive(false);
    shopIndex = index;
    shopData = std::move(shop);
    shopContensViews[static_cast<std::size_t>(index)] = view;
}

std::optional<std::string> ShopContentsController::OnOffView(int index, bool on) {
    // An index outside the slots is ignored, so ShopTabGroup can pass its current index unchecked.
    if (index < 0 || static_cast<std::size_t>(index) >= shopContensViews.size()) return std::nullopt;
    const auto& view = shopContensViews[static_cast<std::size_t>(index)];
    if (!view) return std::nullopt;
    return view->OnOffView(on);
}

void ShopContentsController::OnOffEmptyWord(bool on) {
    if (emptyWord) emptyWord->SetActive(on);
}

void ShopContentsController::OnCopied(const host::CopyMap& map) {
    shopContentsViewTemplate = map.Map(shopContentsViewTemplate);
    emptyWord = map.Map(emptyWord);
}

// --- Tabs ------------------------------------------------------------------------------

void ShopTabGroup::Init(int numtab, host::Ref<host::Text> shoptext) {
    if (shopContentsController) shopContentsController->Init(numtab);
    shopText = std::move(shoptext);
}

// Makes the tab and the contents view for one shop. The view is created even when there is no tab
// template, and under the same index.
void ShopTabGroup::Add(int index, std::shared_ptr<IShopData> shop, bool isOn) {
    if (shopTabTemplate) {
        auto tab = host::Instantiate(shopTabTemplate, shopTabTemplate->gameObject().Parent());
        if (tab) {
            tab->gameObject().SetName("Tab" + std::to_string(index));
            // Side by side after the template's place.
            auto rect = host::RectTransform::Of(tab->gameObject());
            // With tabs 200 wide, each index moves the tab by 210, so index 2 stands 420 to the
            // right of the template's place.
            rect->SetAnchoredPosition(rect->anchoredPosition() +
                                      host::Vector2{(rect->sizeDelta().x + 10) * static_cast<float>(index), 0});
            tab->gameObject().SetActive(true);
            const host::Ref<ShopTabGroup> self(this);
            tab->Init(index, shop, toggleGroup,
                      [self](int i, bool on) {
                          // The toggle may report after the group is gone, so the reference is
                          // tested first.
                          if (self) self->OnValueChange(i, on);
                      },
                      isOn);
            tabs_.push_back(tab);
        }
    }
    if (shopContentsController) shopContentsController->Init(index, std::move(shop));
}

void ShopTabGroup::OnValueChange(int index, bool on) {
    if (!shopContentsController) return;
    const auto description = shopContentsController->OnOffView(index, on);
    // A shop without a description leaves the former text in place.
    if (description && !description->empty() && shopText) shopText->SetText(*description);
    // Changes on an "on" alone, so the result is the same whether the old tab's "off" comes before
    // or after it.
    if (on) currentIndex = index;
}

void ShopTabGroup::SelectTab(int index) {
    if (index == currentIndex) return;
    // Off comes first, so the old view has stopped loading and cleared its tiles before the new
    // one starts.
    OnValueChange(currentIndex, false);
    OnValueChange(index, true);
}

void ShopTabGroup::UpdateView() {
    // Off and on again for the same shop: the first call clears the tiles, the second loads the
    // products anew.
    OnValueChange(currentIndex, false);
    OnValueChange(currentIndex, true);
}

void ShopTab::Init(int index, std::shared_ptr<IShopData> shop, host::Ref<host::ToggleGroup> group,
                   std::function<void(int, bool)> action, bool isOn) {
    shopIndex = index;
    shopData = shop;
    if (toggle) {
        toggle->SetGroup(group);
        toggle->SetIsOn(isOn);
    }
    // Set after SetIsOn, so a change reported for the starting state does not reach the group,
    // whose view for this index does not exist yet. ShopDialog::Init shows the first shop itself.
    onValueChange = std::move(action);
    if (shop) host::Forget(SetTabSprite(shop->AssetName(), shop->Id()));
}

void ShopTab::OnValueChange(bool on) {
    if (onValueChange) onValueChange(shopIndex, on);
    // The selected tab cannot be tapped, so a second tap neither switches it off nor loads the
    // shop again.
    if (toggle) toggle->SetInteractable(!on);
}

// Loads the tab's picture with the tab as owner, under a token tied to the tab's destruction.
// OnDestroy releases by the same owner, so the two have to agree.
host::Task<void> ShopTab::SetTabSprite(std::optional<std::string> assetname, std::int32_t id) {
    const host::Ref<ShopTab> self(this);
    const auto token = DestroyToken();
    auto loading = LoadedOrNone(ResourceLoader::LoadSpriteShopTab(WameloMasterData::StripAssetName(assetname, id),
                                                                  ResourceLoader::Owner(self), token));
    host::SpritePtr sprite = co_await loading;
    auto frame = host::NextFrameAsync(token);
    co_await frame;
    // Both waits may outlast the tab, so it is tested again before its image is touched.
    if (self && image) image->SetSprite(sprite);
}

void ShopTab::OnWake() {
    if (!toggle) return;
    const host::Ref<ShopTab> self(this);
    // The listener goes through a tested reference, so a toggle event after the tab's end does
    // nothing.
    toggle->onValueChanged().AddListener([self](bool on) {
        if (self) self->OnValueChange(on);
    });
}

void ShopTab::OnCopied(const host::CopyMap& map) {
    toggle = map.Map(toggle);
    image = map.Map(image);
    debugText = map.Map(debugText);
}

void ShopTab::OnDestroy() { ResourceLoader::ReleaseSpriteByParent(ResourceLoader::Owner(host::Ref<ShopTab>(this))); }

// --- Dialog ----------------------------------------------------------------------------

void ShopDialog::OnWake() { _instance = host::Ref<ShopDialog>(this); }

void ShopDialog::Init(ShopIndex index, std::function<void()> overrideOnShopReturnButton) {
    (void)index;
    _overrideOnShopReturnButton = std::move(overrideOnShopReturnButton);
    shops_.clear();
    const auto exchangeShopRows = WameloMasterData::ExchangeShop();
    for (const auto& row : *exchangeShopRows)
        if (row) shops_.push_back(std::make_shared<XchShopData>(row));
    const auto paymentShopRows = WameloMasterData::PaymentShop();
    for (const auto& row : *paymentShopRows)
        if (row) shops_.push_back(std::make_shared<PayShopData>(row));
    // The sort is stable and exchange shops were added first, so at equal priority they come
    // before payment shops. The index used from here on is the position after sorting.
    std::stable_sort(shops_.begin(), shops_.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    if (!shopTabGroup) return;
    shopTabGroup->Init(static_cast<int>(shops_.size()), shopText);
    for (std::size_t i = 0; i < shops_.size(); ++i) shopTabGroup->Add(static_cast<int>(i), shops_[i], i == 0);
    if (shops_.empty()) {
        if (shopTabGroup->shopContentsController) shopTabGroup->shopContentsController->OnOffEmptyWord(true);
        Log().Warn("ShopDialog: the master data holds no shop");
        return;
    }
    // Starts the first showing directly, because the tabs keep quiet about their starting state.
    shopTabGroup->OnValueChange(0, true);
}

void ShopDialog::UpdateView() {
    // Does nothing while no dialog has registered itself in OnWake or its tab group is not set.
    if (_instance && _instance->shopTabGroup) _instance->shopTabGroup->UpdateView();
}

void ShopDialog::OnShopReturnButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    // An override replaces the closing of the dialogs; it has to close them itself if that is
    // wanted.
    if (_overrideOnShopReturnButton)
        _overrideOnShopReturnButton();
    else
        DialogManager::CloseAll();
}

void ShopDialog::OnClickPaymentlawButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    OpenLegalPage(PaymentlawURL);
}

void ShopDialog::OnClickCommercelawButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    OpenLegalPage(CommercelawURL);
}

}  // namespace Wamelo
