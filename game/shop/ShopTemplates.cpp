// The shop's dialog templates: the shop with its header, tabs, description, contents, empty
// notice, return and legal buttons, and the tile templates it copies; the three purchase
// dialogs. Tiles have fixed widths: 230 for the four-column item tile, 480 for the two-column
// tiles, 980 for a group title, in a layout 1000 wide.
#include "game/shop/ShopTemplates.h"

#include <map>
#include <span>

#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/shop/AgeDialogs.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopPanels.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using host::Ref;

// A plain-coloured sprite, made on first use and then shared by all callers asking for the same
// colour, so a change to the returned sprite would show wherever that colour is used. The static
// map holds the sprites for the rest of the program.
host::SpritePtr Swatch(host::Color32 colour) {
    static std::map<std::uint32_t, host::SpritePtr> cache;
    // Packs the four channels into one key, red highest: {255, 250, 235, 255} becomes 0xFFFAEBFF.
    // The casts come before the shifts so that a red of 128 or more does not run into the sign bit
    // of an int.
    const std::uint32_t key = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                              (std::uint32_t{colour.b} << 8) | colour.a;
    // A reference to the map's slot: the assignment below fills the cache itself, not a copy.
    auto& sprite = cache[key];
    if (!sprite) sprite = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
    return sprite;
}

// The currency pictures: default, travel coins, recycle points.
std::vector<host::SpritePtr> CurrencySprites() {
    // The order is what the panels' priceSprites fields expect; reordering the colours would show
    // the wrong currency.
    return {Swatch({200, 200, 200, 255}), Swatch({240, 190, 40, 255}), Swatch({90, 180, 90, 255})};
}

// Creates an image without a sprite, to be filled in later. Raycasts are off by default so that a
// picture lying over a tile does not take the tap from the tile's button.
Ref<host::Image> Picture(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                         bool raycast = false) {
    auto image = host::CreateAt(parent, name, r)->AddComponent<host::Image>();
    image->SetRaycastTarget(raycast);
    return image;
}

// Anchored and pivoted at the parent's top-left corner, `size` large: how the layout places
// its children.
Ref<host::GameObject> TopLeft(const Ref<host::GameObject>& parent, const std::string& name, host::Vector2 size) {
    auto object = host::CreateAt(parent, name, host::Rect(0, 0, size.x, size.y));
    auto rect = host::RectTransform::Of(object);
    // With both anchors on the same point, the size delta is the object's full size, and position
    // {0, 0} puts its top-left corner on the parent's.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return object;
}

// The button and notice labels of one language. WordsFor fills this struct by position, so a new
// or moved field needs the same change in all three tables.
struct Words {
    const char* ret;
    const char* paymentLaw;
    const char* commerceLaw;
    const char* empty;
    const char* ok;
    const char* close;
    const char* limitUp;
    const char* soldOut;
};

// Picks the label table for a locale; one without a case of its own gets Japanese. The tables are
// static, so the returned reference stays valid. Builders read it while they build, so labels
// already made do not follow a later change of language.
const Words& WordsFor(Configure::LocaleCode code) {
    static const Words ja{"もどる", "資金決済法", "特定商取引法", "販売中の商品はありません", "購入", "とじる",
                          "所持上限を増やす", "売り切れ"};
    static const Words en{"Back", "Payment notice", "Commerce notice", "Nothing is on sale", "Buy", "Close",
                          "Raise the limit", "Sold out"};
    static const Words tw{"返回", "資金結算法", "特定商業交易法", "目前沒有販售中的商品", "購買", "關閉",
                          "增加持有上限", "售完"};
    switch (code) {
        case Configure::LocaleCode::EN: return en;
        case Configure::LocaleCode::TW: return tw;
        default: return ja;
    }
}

// Turns a component's method into a button callback. The lambda keeps its own copy of the
// reference and resolves it at each click, doing nothing if no object is there. Name T explicitly
// when the handler belongs to a base class, because the two arguments would otherwise deduce
// different types.
template <class T>
std::function<void()> Call(const Ref<T>& target, void (T::*handler)()) {
    return [target, handler] {
        if (T* t = target.Get()) (t->*handler)();
    };
}

// A dialog root over the whole 1080 x 1920 screen, inactive while it is built, with its window.
template <class T>
Ref<T> Shell(const Ref<host::GameObject>& parent, const std::string& name, host::Rect window,
             Ref<host::GameObject>& windowObject) {
    auto root = host::CreateAt(parent, name, host::Rect(0, 0, 1080, 1920));
    // Stays off until the caller has set the component references and activates the root; the
    // dialog must not start running with half of its fields empty. Each builder that uses this has
    // to end with SetActive(true).
    root->SetActive(false);
    // Black at alpha 128 of 255 dims whatever lies behind the dialog by about half.
    root->AddComponent<host::Image>()->SetSprite(Swatch({0, 0, 0, 128}));
    auto dialog = root->AddComponent<T>();
    // Handed back through the out parameter, since the return value is the dialog component and
    // the callers still have to place their content in the window.
    windowObject = host::CreateAt(root, "Window", window);
    windowObject->AddComponent<host::Image>()->SetSprite(Swatch({255, 250, 235, 255}));
    return dialog;
}

// A grey veil with a label, as large as the tile and hidden at first. The label is a child of the
// veil, so switching the one object shows or hides both. Callers take the Image from it because
// the panels store the mark as soldOutImage.
Ref<host::GameObject> SoldOutMark(const Ref<host::GameObject>& tile, host::Vector2 size, const Words& w) {
    auto mark = host::CreateAt(tile, "SoldOut", host::Rect(0, 0, size.x, size.y));
    auto image = mark->AddComponent<host::Image>();
    image->SetSprite(Swatch({60, 60, 60, 160}));
    // Lets a tap on a sold-out tile pass through the veil to the tile underneath.
    image->SetRaycastTarget(false);
    SceneLabel(mark, "Label", host::Rect(0, 0, size.x, size.y), w.soldOut);
    mark->SetActive(false);
    return mark;
}

// Builds either kind of exchange tile, with its inner layout derived from the size. For 230 x 300
// the picture is 210 x 220 and the price label 150 wide; for 480 x 360 they are 460 x 280 and 400.
// The currency icon and price share the bottom strip, 10 to 60, and the picture starts at 70.
// Panel must have the fields of XchProductPanel.
template <class Panel>
Ref<Panel> ExchangeTile(const Ref<host::GameObject>& templates, const std::string& name, host::Vector2 size,
                        const Words& w) {
    auto tile = TopLeft(templates, name, size);
    tile->SetActive(false);
    tile->AddComponent<host::Image>()->SetSprite(Swatch({255, 255, 255, 255}));
    auto panel = tile->template AddComponent<Panel>();
    tile->AddComponent<host::Button>();
    panel->productImage = Picture(tile, "Picture", host::Rect(10, 70, size.x - 20, size.y - 80));
    panel->pricePanel = Picture(tile, "PricePanel", host::Rect(10, 10, 50, 50));
    panel->priceText = SceneLabel(tile, "Price", host::Rect(70, 10, size.x - 80, 50), "");
    // Created after the picture and price, so that it is a later sibling and is drawn over them.
    panel->soldOutImage = SoldOutMark(tile, size, w)->GetComponent<host::Image>();
    panel->priceSprites = CurrencySprites();
    return panel;
}

// Builds the whole shop dialog; the byte span is not used. Rectangles are measured from the
// bottom-left of their parent, so the window reads upwards: legal and return buttons at 40 to 140,
// contents 160 to 1460, shop text 1480 to 1550, tabs 1560 to 1670, header 1680 to 1780.
Ref<host::GameObject> BuildShop(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    Ref<host::GameObject> window;
    auto dialog = Shell<ShopDialog>(parent, "ShopDialog", host::Rect(20, 60, 1040, 1800), window);

    auto headerObject = host::CreateAt(window, "ShopHeader", host::Rect(20, 1680, 1000, 100));
    auto header = headerObject->AddComponent<ShopHeader>();
    // Three columns of 320 with gaps of 20 fill the header's 1000. The texts start empty.
    header->_mile = SceneLabel(headerObject, "Mile", host::Rect(0, 0, 320, 100), "");
    header->_recyclePoint = SceneLabel(headerObject, "RecyclePoint", host::Rect(340, 0, 320, 100), "");
    header->_travelCoin = SceneLabel(headerObject, "TravelCoin", host::Rect(680, 0, 320, 100), "");

    // Tabs: the template stays hidden; its copies stand side by side.
    auto tabsObject = host::CreateAt(window, "Tabs", host::Rect(20, 1560, 1000, 110));
    auto tabGroup = tabsObject->AddComponent<ShopTabGroup>();
    tabGroup->toggleGroup = tabsObject->AddComponent<host::ToggleGroup>();
    auto tabObject = TopLeft(tabsObject, "TabTemplate", {240, 110});
    tabObject->SetActive(false);
    auto tabImage = tabObject->AddComponent<host::Image>();
    auto tab = tabObject->AddComponent<ShopTab>();
    tab->image = tabImage;
    tab->toggle = tabObject->AddComponent<host::Toggle>();
    // The toggle and the tab share one image, so both act on the same picture.
    tab->toggle->SetTargetGraphic(tabImage);
    tab->debugText = SceneLabel(tabObject, "Debug", host::Rect(0, 0, 240, 40), "");
    tabGroup->shopTabTemplate = tab;

    dialog->shopText = SceneLabel(window, "ShopText", host::Rect(20, 1480, 1000, 70), "");
    dialog->shopTabGroup = tabGroup;

    auto contentsObject = host::CreateAt(window, "Contents", host::Rect(20, 160, 1000, 1300));
    auto controller = contentsObject->AddComponent<ShopContentsController>();
    // The tab group gets a direct reference to the contents controller, which links the tab strip
    // to the area below it.
    tabGroup->shopContentsController = controller;
    auto empty = host::CreateAt(contentsObject, "EmptyWord", host::Rect(0, 550, 1000, 200));
    SceneLabel(empty, "Label", host::Rect(0, 0, 1000, 200), w.empty);
    // Hidden at first; the controller holds the reference through which the notice can be shown.
    empty->SetActive(false);
    controller->emptyWord = empty;

    // One tab's view: its scroll area, the layout inside, and the hidden tile templates.
    auto viewObject = host::CreateAt(contentsObject, "ViewTemplate", host::Rect(0, 0, 1000, 1300));
    viewObject->SetActive(false);
    auto view = viewObject->AddComponent<ShopContentsView>();
    view->scrollRect = viewObject->AddComponent<host::ScrollRect>();
    // Clips the tiles that are scrolled beyond the view's 1300 height.
    viewObject->AddComponent<host::RectMask2D>();
    // As wide as the view, growing downwards from its top edge.
    auto layoutObject = TopLeft(viewObject, "Layout", {0, 0});
    // Moving only the right anchor stretches the object across its parent: with a size delta of 0
    // its width is the view's 1000. The top anchor and pivot stay as TopLeft set them, so added
    // height extends downwards.
    host::RectTransform::Of(layoutObject)->SetAnchorMax({1, 1});
    view->contents = layoutObject->AddComponent<ShopContentLayoutGroup>();
    view->scrollRect->SetContent(host::RectTransform::Of(layoutObject));
    view->scrollRect->SetVertical(true);
    view->scrollRect->SetHorizontal(false);
    // The holder is a sibling of the layout, not its child, so the templates do not take up room
    // among the scrolled tiles. Being inactive, it also keeps everything below it from showing.
    auto templates = host::CreateAt(viewObject, "Templates", host::Rect(0, 0, 1000, 10));
    templates->SetActive(false);

    auto groupObject = TopLeft(templates, "GroupTitle", {980, 80});
    groupObject->SetActive(false);
    auto groupLabel = groupObject->AddComponent<host::Text>();
    groupLabel->SetRaycastTarget(false);
    auto groupText = groupObject->AddComponent<LocalizationText>();
    // The localization component writes to the label on its own object, and the group panel
    // reaches the title through that component.
    groupText->_text = groupLabel;
    groupText->_messageId = -1;
    auto group = groupObject->AddComponent<ProductGroupPanel>();
    group->titleText = groupText;
    view->productGroupPanelTemplate = group;

    // Four item tiles take 920 of the layout's 1000 and two artwork tiles 960; the rest is left
    // for the gaps, so wider tiles could break the column count.
    view->xchProductPanelTemplate = ExchangeTile<XchProductPanel>(templates, "XchTile", {230, 300}, w);
    view->xchProductPanel2Template = ExchangeTile<XchProductPanel2>(templates, "XchArtTile", {480, 360}, w);

    // Built by hand rather than through ExchangeTile, because its price is a store text without a
    // currency icon: the label spans the full 460 and the panel has no pricePanel or priceSprites.
    auto payObject = TopLeft(templates, "PayTile", {480, 360});
    payObject->SetActive(false);
    payObject->AddComponent<host::Image>()->SetSprite(Swatch({255, 255, 255, 255}));
    auto pay = payObject->AddComponent<PayProductPanel>();
    payObject->AddComponent<host::Button>();
    pay->productImage = Picture(payObject, "Picture", host::Rect(10, 80, 460, 270));
    pay->priceText = SceneLabel(payObject, "Price", host::Rect(10, 10, 460, 60), "");
    pay->soldOutImage = SoldOutMark(payObject, {480, 360}, w)->GetComponent<host::Image>();
    view->payProductPanelTemplate = pay;
    controller->shopContentsViewTemplate = view;

    SceneButton(window, "PaymentLawButton", host::Rect(20, 40, 300, 100), w.paymentLaw,
                Call(dialog, &ShopDialog::OnClickPaymentlawButton));
    SceneButton(window, "CommerceLawButton", host::Rect(340, 40, 300, 100), w.commerceLaw,
                Call(dialog, &ShopDialog::OnClickCommercelawButton));
    SceneButton(window, "ReturnButton", host::Rect(720, 40, 300, 100), w.ret,
                Call(dialog, &ShopDialog::OnShopReturnButton));
    auto root = dialog->GameObjectRef();
    // Comes last, once all references are set. The tab template, the view template and the empty
    // notice remain hidden, as each was switched off itself.
    root->SetActive(true);
    return root;
}

// The body that shows description, picture and price, with the legal buttons.
Ref<PayPurchaseView> PayBody(const Ref<host::GameObject>& window, const Words& w) {
    // Serves both the paid dialog and the one-piece exchange dialog. From the bottom up: legal
    // buttons 20 to 120, price 140 to 220, description 240 to 360, picture 380 to 740. The texts
    // and picture stay blank until the view's InitView is given a product.
    auto body = host::CreateAt(window, "PurchaseView", host::Rect(50, 200, 800, 800));
    auto view = body->AddComponent<PayPurchaseView>();
    view->_image = Picture(body, "Picture", host::Rect(160, 380, 480, 360));
    view->_info = SceneLabel(body, "Info", host::Rect(0, 240, 800, 120), "");
    view->_priceText = SceneLabel(body, "Price", host::Rect(0, 140, 800, 80), "");
    SceneButton(body, "PaymentLawButton", host::Rect(0, 20, 390, 100), w.paymentLaw,
                Call(view, &PayPurchaseView::OnPaymentLawButton));
    SceneButton(body, "CommerceLawButton", host::Rect(410, 20, 390, 100), w.commerceLaw,
                Call(view, &PayPurchaseView::OnCommerceLawButton));
    return view;
}

// Adds the confirm and close buttons along the window's bottom edge, below bodies that start at
// 200. T must derive from DialogParent, whose handlers the buttons call.
template <class T>
void OkAndClose(const Ref<host::GameObject>& window, const Ref<T>& dialog, const Words& w) {
    // DialogParent is named because the dialog is a Ref to the derived type while the handler
    // belongs to the base; the reference is converted on the way in.
    SceneButton(window, "OkButton", host::Rect(470, 50, 380, 120), w.ok, Call<DialogParent>(dialog, &DialogParent::OnClickOK));
    SceneButton(window, "CloseButton", host::Rect(50, 50, 380, 120), w.close,
                Call<DialogParent>(dialog, &DialogParent::OnClickCloseButton));
}

// Builds a purchase dialog without a count choice. T needs a purchaseView of type PayPurchaseView,
// which rules out ExShopPurchaseDialog. No stepper is created, so _numSelect stays empty and the
// dialog's count is 1.
template <class T>
Ref<host::GameObject> BuildPayLike(const Ref<host::GameObject>& parent, const std::string& name) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    Ref<host::GameObject> window;
    auto dialog = Shell<T>(parent, name, host::Rect(90, 460, 900, 1050), window);
    dialog->purchaseView = PayBody(window, w);
    OkAndClose(window, dialog, w);
    auto root = dialog->GameObjectRef();
    root->SetActive(true);
    return root;
}

// A plain function with the signature that RegisterTemplate takes; it fixes the dialog type and
// the object name.
Ref<host::GameObject> BuildPayPurchase(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    return BuildPayLike<PayShopPurchaseDialog>(parent, "PayShopPurchaseDialog");
}

Ref<host::GameObject> BuildXchPurchase(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    return BuildPayLike<XchShopPurchaseDialog>(parent, "XchShopPurchaseDialog");
}

// Builds the dialog with a count choice. It has its own body and a taller window, 1200 instead of
// 1050, to make room for the stepper, the price frame and the button that raises the item limit.
Ref<host::GameObject> BuildExPurchase(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    Ref<host::GameObject> window;
    auto dialog = Shell<ExShopPurchaseDialog>(parent, "ExShopPurchaseDialog", host::Rect(90, 360, 900, 1200), window);
    auto body = host::CreateAt(window, "PurchaseView", host::Rect(50, 200, 800, 960));
    auto view = body->AddComponent<ExPurchaseView>();
    view->_name = SceneLabel(body, "Name", host::Rect(0, 880, 800, 80), "");
    view->productImage = Picture(body, "Picture", host::Rect(300, 660, 200, 200));
    view->productNum = SceneLabel(body, "Owned", host::Rect(520, 660, 280, 80), "");
    view->_info = SceneLabel(body, "Info", host::Rect(0, 540, 800, 100), "");
    auto stepper = host::CreateAt(body, "NumSelect", host::Rect(150, 400, 500, 110));
    auto numSelect = stepper->AddComponent<NumSelect>();
    numSelect->_text = SceneLabel(stepper, "Count", host::Rect(170, 0, 160, 110), "");
    // The buttons are kept in the stepper as well as wired to it, so that it can reach them later.
    // They flank the count: 0 to 150, text 170 to 330, 350 to 500.
    numSelect->_sub = SceneButton(stepper, "SubButton", host::Rect(0, 0, 150, 110), "-",
                                  Call(numSelect, &NumSelect::OnClickSubButton));
    numSelect->_add = SceneButton(stepper, "AddButton", host::Rect(350, 0, 150, 110), "+",
                                  Call(numSelect, &NumSelect::OnClickAddButton));
    view->_numSelect = numSelect;
    // View and dialog must share this one stepper: the view's PurchaseNum and the dialog's
    // NumSelectCount both read it, and separate ones could give different counts for the same
    // purchase.
    dialog->_numSelect = numSelect;
    auto frame = Picture(body, "Frame", host::Rect(150, 260, 500, 110));
    frame->SetSprite(Swatch({255, 255, 255, 255}));
    view->_imageFrame = frame;
    // Icon and price are children of the frame, so their positions are relative to it and they
    // move along with it.
    view->_priceImage = Picture(frame->GameObjectRef(), "PriceImage", host::Rect(10, 10, 90, 90));
    view->_price = SceneLabel(frame->GameObjectRef(), "Price", host::Rect(110, 0, 390, 110), "");
    // Frame text and price are the same label here, so a colour set through one field also shows
    // on the other.
    view->_FrameText = view->_price;
    view->priceSprites = CurrencySprites();
    SceneButton(body, "LimitUpButton", host::Rect(200, 130, 400, 100), w.limitUp,
                Call<PurchaseDialog>(dialog, &PurchaseDialog::OnClickLimitUpButton));
    // Made here instead of through OkAndClose, which does not return its buttons, because the view
    // keeps this one as BuyButton. It sits in the window, outside the view's own object.
    view->BuyButton = SceneButton(window, "OkButton", host::Rect(470, 50, 380, 120), w.ok,
                                  Call<DialogParent>(dialog, &DialogParent::OnClickOK));
    SceneButton(window, "CloseButton", host::Rect(50, 50, 380, 120), w.close,
                Call<DialogParent>(dialog, &DialogParent::OnClickCloseButton));
    dialog->purchaseView = view;
    auto root = dialog->GameObjectRef();
    root->SetActive(true);
    return root;
}

}  // namespace

// Ties each dialog's address to its builder. The addresses must match the ones used to open the
// dialogs, and this has to run before the first of them is opened. The builders are only passed on
// here, so the language is read when a dialog is built, not at registration.
void RegisterShopTemplates() {
    host::Addressables::RegisterTemplate("Dialog/ShopDialog", BuildShop);
    host::Addressables::RegisterTemplate("Dialog/PayShopPurchaseDialog", BuildPayPurchase);
    host::Addressables::RegisterTemplate("Dialog/ExShopPurchaseDialog", BuildExPurchase);
    host::Addressables::RegisterTemplate("Dialog/XchShopPurchaseDialog", BuildXchPurchase);
    RegisterAgeDialogTemplates();
}

}  // namespace Wamelo
