// The shop: one tab per exchange shop and payment shop of the master data, in priority order;
// the current shop's description; a scrolling area with its groups and tiles, or the empty
// notice; the currency header; the return button, which runs the caller's return action or
// closes every dialog; and the two legal notices on payments and on commerce.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/shop/ShopData.h"
#include "host/engine/Ref.h"
#include "host/tasks/CancellationToken.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ShopContentsController;
class ShopContentsView;
class ShopTab;
class PayProductPanel;
class XchProductPanel;
class XchProductPanel2;

// A group's title: the message its asset name gives by id.
class ProductGroupPanel : public host::Component {
public:
    host::Ref<LocalizationText> titleText;  // template

    // The asset name read as a decimal message id; empty (message 0) for an empty name and,
    // with a warning, for one that is no decimal id. `id` is not used.
    void Init(const std::optional<std::string>& assetName, std::int32_t id);
    void OnCopied(const host::CopyMap& map) override;
};

// Lays out its own children (group titles and tiles) in centred rows from the top.
class ShopContentLayoutGroup : public host::Component {
public:
    static constexpr float Gap = 12.0f;

    // Places each group's title and tiles under the layout and lays them out; answers the
    // number of product tiles made.
    int SetupView(XchShopData& shop, const host::Ref<ProductGroupPanel>& groupTemplate,
                  const host::Ref<XchProductPanel>& tileTemplate);
    int SetupView(PayShopData& shop, const host::Ref<ProductGroupPanel>& groupTemplate,
                  const host::Ref<PayProductPanel>& tileTemplate);
    // Rows of children, `numx` columns a row; a row whose first element takes more than 0.8 of
    // the width (a title) is centred alone.
    void CalcLayout(int numx);
    // Places the row at height `y` from the start of a grid of `numx` equal columns; answers the
    // row's height.
    static float CenteringChildren(int numx, const std::vector<host::Ref<host::RectTransform>>* row, float limitw,
                                   float pad, float y);
    void DestroyAll();
};

class ShopContentsView : public host::Component {
public:
    // Templates.
    host::Ref<ProductGroupPanel> productGroupPanelTemplate;
    host::Ref<XchProductPanel> xchProductPanelTemplate;
    host::Ref<XchProductPanel2> xchProductPanel2Template;
    host::Ref<PayProductPanel> payProductPanelTemplate;
    host::Ref<host::ScrollRect> scrollRect;
    host::Ref<ShopContentLayoutGroup> contents;

    std::shared_ptr<IShopData> shopData;
    host::Ref<ShopContentsController> shopContentsController;

    void InitView(std::shared_ptr<IShopData> shop, host::Ref<ShopContentsController> controller);
    // On: the view shows and a fresh showing starts; answers the shop's description. Off: the
    // running showing stops and every tile goes; answers none.
    std::optional<std::string> OnOffView(bool on);
    // The four steps of the shop's data, then the tiles and the empty notice.
    host::Task<void> Show();

    void OnCopied(const host::CopyMap& map) override;
    void OnDestroy() override;

private:
    host::Task<void> Showing(host::CancellationToken cancellation);
    std::shared_ptr<host::CancellationTokenSource> showing_;
};

class ShopContentsController : public host::Component {
public:
    host::Ref<ShopContentsView> shopContentsViewTemplate;  // template
    host::Ref<host::GameObject> emptyWord;                 // template

    std::int32_t shopIndex = -1;
    std::shared_ptr<IShopData> shopData;
    std::vector<host::Ref<ShopContentsView>> shopContensViews;

    void Init(int numshop);
    // A view for the tab at `index`, made inactive.
    void Init(int index, std::shared_ptr<IShopData> shop);
    std::optional<std::string> OnOffView(int index, bool on);
    void OnOffEmptyWord(bool on);

    void OnCopied(const host::CopyMap& map) override;
};

class ShopTabGroup : public host::Component {
public:
    host::Ref<ShopTab> shopTabTemplate;                     // template
    host::Ref<host::ToggleGroup> toggleGroup;               // template
    host::Ref<ShopContentsController> shopContentsController;  // template
    host::Ref<host::Text> shopText;
    int currentIndex = 0;

    void Init(int numtab, host::Ref<host::Text> shoptext);
    void Add(int index, std::shared_ptr<IShopData> shop, bool isOn);
    void OnValueChange(int index, bool on);
    void SelectTab(int index);
    // The current tab's view off and on again: its contents are rebuilt.
    void UpdateView();

    const std::vector<host::Ref<ShopTab>>& Tabs() const { return tabs_; }

private:
    std::vector<host::Ref<ShopTab>> tabs_;
};

class ShopTab : public host::Component {
public:
    host::Ref<host::Toggle> toggle;   // template
    host::Ref<host::Image> image;     // template
    host::Ref<host::Text> debugText;  // template
    int shopIndex = 0;
    std::function<void(int, bool)> onValueChange;
    std::shared_ptr<IShopData> shopData;

    void Init(int index, std::shared_ptr<IShopData> shop, host::Ref<host::ToggleGroup> group,
              std::function<void(int, bool)> action, bool isOn);
    void OnValueChange(bool on);
    // Loads the tab's picture; it shows one frame later.
    host::Task<void> SetTabSprite(std::optional<std::string> assetname, std::int32_t id);

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    void OnDestroy() override;
};

class ShopDialog : public DialogParent {
public:
    enum class ShopIndex : std::int32_t { None = -1, ExShop1 = 0, PayShop = 1 };

    static constexpr const char* PaymentlawURL = "static/payment_law";
    static constexpr const char* CommercelawURL = "static/commerce_law";
    // The label of the legal pages' one button.
    static constexpr std::int32_t LegalButtonMsgID = 1024;

    host::Ref<ShopTabGroup> shopTabGroup;  // template
    host::Ref<host::Text> shopText;        // template
    std::function<void()> _overrideOnShopReturnButton;

    // The shop dialog made last; null once it is gone.
    static host::Ref<ShopDialog> Instance() { return _instance; }

    // Keeps the return action, builds one tab per shop in priority order and shows the first;
    // `index` does not change what is shown. Without a shop: no tab and the empty notice.
    void Init(ShopIndex index, std::function<void()> overrideOnShopReturnButton);
    // Rebuilds the current tab of the shop dialog, when there is one.
    static void UpdateView();

    void OnShopReturnButton();
    void OnClickPaymentlawButton();
    void OnClickCommercelawButton();

    const std::vector<std::shared_ptr<IShopData>>& Shops() const { return shops_; }

    void OnWake() override;

private:
    std::vector<std::shared_ptr<IShopData>> shops_;
    static inline host::Ref<ShopDialog> _instance;
};

// The legal page at the route, in a web page dialog with one button.
void OpenLegalPage(const char* route);

}  // namespace Wamelo
