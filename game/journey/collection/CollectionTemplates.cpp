/*
 * Builds the collection's screens in code: the souvenir list, its prefecture row, the detail
 * dialog and the hint unlock dialog. Small helpers make pictures, labels, buttons and item cells,
 * and the builders assemble them and store the references in the components' fields. Each of the
 * four builders keeps its root inactive until the wiring is done and activates it as its last
 * step, so a field set after that would come too late for waking. RegisterCollectionTemplates ties
 * the builders to their addresses.
 */
#include "game/journey/collection/CollectionTemplates.h"

#include <span>
#include <string>

#include "game/foundation/dialogs/DialogLayout.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/items/ItemListsController.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/PrefecturesItem.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/collection/TravelCollectionUnlockHintDialog.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/foundation/language/Wording.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

namespace {

using Ref = host::Ref<host::GameObject>;

// Positions are the centre's offset from the parent's centre.
Ref Child(const Ref& parent, const char* name, host::Vector2 position, host::Vector2 size) {
    return DialogLayout::Place(parent, name, position, size);
}

// One flat colour needs no more than a 4 by 4 texture; the size on screen comes from the rectangle
// of the image that shows it.
host::SpritePtr Solid(host::Color32 colour) {
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
}

// A season's icon: a disc of the season's colour on a clear ground, so that it reads as an
// icon on the cell rather than as the cell's own colour.
host::SpritePtr SeasonIcon(host::Color32 colour) {
    constexpr int kSide = 32;
    auto texture = std::make_shared<host::Texture2D>(kSide, kSide, host::Color32{0, 0, 0, 0});
    // Pixel centres run from 0 to 31, so the middle is 15.5, and the radius of 15 leaves a clear
    // rim. In row 15, x = 0 gives 240.25 + 0.25 = 240.5, over 225, and stays clear; x = 1 gives
    // 210.5 and is coloured. The disc therefore spans columns 1 to 30.
    const float centre = (kSide - 1) / 2.0f, radius = kSide / 2.0f - 1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            if (dx * dx + dy * dy <= radius * radius) texture->SetPixel(x, y, colour);
        }
    // The pixels are applied once after the loops, before the sprite is made from the texture.
    texture->Apply();
    return host::Sprite::FromTexture(texture, 100.0f);
}

host::Ref<host::Image> Picture(const Ref& parent, const char* name, host::Vector2 position,
                               host::Vector2 size, host::Color colour) {
    auto image = Child(parent, name, position, size)->AddComponent<host::Image>();
    image->SetColor(colour);
    return image;
}

// The screens' labels, in dark ink on their light grounds.
host::Ref<host::Text> Label(const Ref& parent, const char* name, host::Vector2 position, host::Vector2 size,
                            int fontSize, std::int32_t messageId = -1) {
    auto text = DialogLayout::Label(parent, name, position, size, fontSize, messageId);
    text->SetColor({0.33f, 0.24f, 0.16f, 1});
    return text;
}

host::Ref<host::Button> Button(const Ref& parent, const char* name, host::Vector2 position,
                               host::Vector2 size, host::Color colour, const char* label = nullptr,
                               std::int32_t labelId = -1) {
    auto image = Picture(parent, name, position, size, colour);
    auto button = image->gameObject().AddComponent<host::Button>();
    // The picture on the same object is the button's target graphic, so the button's changes of
    // state show on its background.
    button->SetTargetGraphic(image);
    // A caller may give a text, a message id, both or neither. With neither, no label object is
    // made; with both, the text is written last and replaces what the id gave. The label is 16
    // units smaller than the button each way: 300 by 110 leaves 284 by 94.
    if (label || labelId >= 0) {
        auto text = Label(image->GameObjectRef(), "Label", {0, 0}, {size.x - 16, size.y - 16}, 36, labelId);
        if (label) text->SetText(label);
    }
    return button;
}

template <class T, class F>
void OnClick(const host::Ref<host::Button>& button, const host::Ref<T>& target, F handler) {
    // The listener keeps a reference and asks for the object at each click, so a click after the
    // target is gone does nothing. A missing button is passed over. The handler is copied into the
    // listener, so whatever it captures must outlive the builder: values, not references to
    // locals.
    if (button)
        button->onClick().AddListener([target, handler] {
            if (T* t = target.Get()) handler(*t);
        });
}

// Built inactive, so that a copy wakes only once it is whole; a screen's root is paper-coloured.
Ref Root(const Ref& parent, const char* name, bool dimmed) {
    auto root = DialogLayout::DimmedRoot(parent, name);
    // DimmedRoot already puts an Image on the root, so a full screen only recolours it; this
    // relies on that component being there.
    if (!dimmed) root->GetComponent<host::Image>()->SetColor({0.95f, 0.92f, 0.85f, 1});
    return root;
}

// An item cell of the detail dialog: icon, count, the placed mark and its button.
host::Ref<ItemPanel> ItemCell(const Ref& parent, const char* name, host::Vector2 position,
                              host::Vector2 size) {
    // The background serves as the cell's graphic and as the object that carries both the panel
    // and its button, so a tap anywhere on the cell reaches the one button.
    auto back = Picture(parent, name, position, size, {1, 1, 1, 1});
    const Ref object = back->GameObjectRef();
    auto panel = object->AddComponent<ItemPanel>();
    panel->_button = object->AddComponent<host::Button>();
    panel->_button->SetTargetGraphic(back);
    auto icon = Child(object, "Icon", {0, 8}, {size.x * 0.8f, size.y * 0.8f})->AddComponent<host::Image>();
    icon->SetPreserveAspect(true);
    // The icon takes no raycasts, so that taps on it fall through to the cell's button. It also
    // starts disabled, since an image without a sprite would show as a plain block.
    icon->SetRaycastTarget(false);
    icon->SetEnabled(false);
    panel->_itemImage = icon;
    // The offset and width are shares of the cell, so the text ends at its right edge at whatever
    // size: for 160 the centre is at 32 and the width 96, and 32 + 48 = 80, half the cell.
    auto count = Label(object, "Count", {size.x * 0.2f, -size.y * 0.38f}, {size.x * 0.6f, 36}, 28);
    count->SetAlignment(host::Text::Alignment::MiddleRight);
    panel->_countText = count;
    auto placed =
        Picture(object, "PlacedIcon", {-size.x * 0.35f, size.y * 0.35f}, {36, 36}, {0.95f, 0.55f, 0.2f, 1});
    placed->SetRaycastTarget(false);
    placed->SetEnabled(false);
    panel->_placedIconImage = placed;
    return panel;
}

// ---- The souvenir list ----

constexpr int kPhotoSlots = 3;

Ref BuildPrefecturesItem(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("PrefecturesItem");
    // This root does not come from Root, so it is made inactive here, before it gets a parent or
    // components.
    root->SetActive(false);
    root->SetParent(parent);
    // The same 1040 by 420 as the grid's cell in BuildSouvenirListSubscene; change the two
    // together, or the parts laid out here no longer fit the row.
    host::RectTransform::Of(root)->SetSizeDelta({1040, 420});
    auto item = root->AddComponent<PrefecturesItem>();
    item->_desk = root->AddComponent<host::Image>();
    // Both desk pictures are handed over so that the row can switch between them; it starts on the
    // normal one.
    item->_normalDesk = Solid({235, 215, 180, 255});
    item->_completeDesk = Solid({250, 215, 90, 255});
    item->_desk->SetSprite(item->_normalDesk);
    item->_prefectures = Label(root, "Prefectures", {-300, 170}, {400, 60}, 40);
    item->_count = Label(root, "Count", {380, 170}, {220, 60}, 40);
    for (int k = 0; k < kPhotoSlots; ++k) {
        // The slots' centres fall at -390, -130 and 130. Each is 240 wide, which leaves gaps of
        // 20, and the last ends at 250, clear of the souvenir panel that begins at 310.
        const float x = -390.0f + 260.0f * static_cast<float>(k);
        auto slot = Child(root, ("Slot" + std::to_string(k)).c_str(), {x, -10}, {240, 300});
        auto panel = BuildPhotoPanel(slot, host::Rect(0, 60, 240, 195));
        item->_photoPanels.push_back(panel);
        auto detail = Button(slot, "DetailButton", {0, -120}, {200, 56}, {0.55f, 0.75f, 0.9f, 1}, InLanguage({"くわしく", "Detail", "詳細"}));
        // The listener runs long after the loop, so it takes its own copy of the number. That
        // number is also the panel's place in _photoPanels, because the panels are pushed in the
        // same order.
        const int index = k;
        OnClick(detail, item, [index](PrefecturesItem& row) { host::Forget(row.OpenDetailDialog(index)); });
    }
    auto food = Picture(root, "SouvenirPanel", {400, -10}, {180, 180}, {0.85f, 0.85f, 0.85f, 1});
    auto panel = food->gameObject().AddComponent<SouvenirPanel>();
    auto foodImage = Child(food->GameObjectRef(), "Image", {0, 0}, {150, 150})->AddComponent<host::Image>();
    foodImage->SetPreserveAspect(true);
    foodImage->SetRaycastTarget(false);
    foodImage->SetEnabled(false);
    panel->_image = foodImage;
    panel->_button = food->gameObject().AddComponent<host::Button>();
    panel->_button->SetTargetGraphic(food);
    // The souvenir's button starts out unable to be pressed and its image hidden, so an unfilled
    // row offers no item detail.
    panel->_button->SetInteractable(false);
    auto creater = food->gameObject().AddComponent<ItemContentDialogCreater>();
    // The creater and the panel share this one button: the panel holds it as its own, while a
    // click on it goes to the creater's Create.
    creater->_button = panel->_button;
    OnClick(panel->_button, creater, [](ItemContentDialogCreater& c) { c.Create(); });
    item->_souvenirPanel = panel;
    root->SetActive(true);
    return root;
}

Ref BuildSouvenirListSubscene(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = Root(parent, "SouvenirListSubscene", false);
    auto screen = root->AddComponent<SouvenirListSubscene>();

    // Made without a label, because Button does not return the text it makes and the switcher
    // needs a reference to it. The label is therefore added separately below.
    auto tab = Button(root, "TabSwitcher", {0, 780}, {600, 110}, {0.9f, 0.8f, 0.6f, 1});
    auto switcher = tab->gameObject().AddComponent<TextSwitcher>();
    switcher->_button = tab;
    switcher->_text = Label(tab->GameObjectRef(), "Label", {0, 0}, {580, 100}, 44);
    screen->_switcher = switcher;

    auto view = Child(root, "ScrollView", {0, 60}, {1060, 1300});
    auto scroll = view->AddComponent<host::ScrollRect>();
    scroll->SetHorizontal(false);
    // The view is its own viewport, and the mask added to it clips the rows that scroll past its
    // edges.
    scroll->SetViewport(host::RectTransform::Of(view));
    view->AddComponent<host::RectMask2D>();
    auto content = host::GameObject::Create("Content");
    content->SetParent(view);
    auto contentRect = content->AddComponent<host::RectTransform>();
    contentRect->Stretch();
    auto grid = content->AddComponent<host::GridLayoutGroup>();
    // One column of cells 1040 wide with 10 of padding on each side makes 1060, exactly the view's
    // width. Two rows take 10 + 420 + 20 + 420 + 10 = 880 in height.
    grid->SetCellSize({1040, 420});
    grid->SetSpacing({0, 20});
    grid->SetPadding({10, 10, 10, 10});
    grid->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    scroll->SetContent(contentRect);
    auto list = view->AddComponent<SouvenirListView>();
    // The list is given the content object, not the view, so that rows placed under it are
    // arranged by the grid and move with the scrolling.
    list->_parent = content;
    screen->_souvenirListView = list;

    OnClick(Button(root, "MenuButton", {-360, -760}, {300, 120}, {0.8f, 0.9f, 0.8f, 1}, InLanguage(Wordings::Menu)), screen,
            [](SouvenirListSubscene& s) { s.OnclickMenuButton(); });
    OnClick(Button(root, "SouvenirContentButton", {0, -760}, {300, 120}, {0.9f, 0.85f, 0.7f, 1}, InLanguage({"おみやげ", "Souvenirs", "紀念品"})),
            screen, [](SouvenirListSubscene& s) { s.OnClickSuvenirsContentButton(); });
    OnClick(Button(root, "ReturnButton", {360, -760}, {300, 120}, {0.85f, 0.85f, 0.85f, 1}, InLanguage({"もどる", "Return", "返回"})), screen,
            [](SouvenirListSubscene& s) { s.OnclickReturnSubsceneButton(); });
    root->SetActive(true);
    return root;
}

// ---- The detail dialog ----

constexpr int kFeaturePanels = 3;

// A hint is a stack of layers on one spot: the item cell, the clear season button where asked for,
// and the lock. The season pictures are drawn anew for each panel, spring's at index 0 and
// winter's at index 3, and are filled in even for panels without a season button.
host::Ref<HintPanel> BuildHintPanel(const Ref& parent, const char* name, host::Vector2 position,
                                    bool season = false) {
    auto frame = Child(parent, name, position, {170, 170});
    auto panel = frame->AddComponent<HintPanel>();
    panel->itemPanel = ItemCell(frame, "ItemPanel", {0, 0}, {160, 160});
    // The season's icon takes its tap through a button of its own over the cell: the cell
    // binds its own button to itself when it wakes.
    if (season) panel->seasonalButton = Button(frame, "SeasonButton", {0, 0}, {160, 160}, {1, 1, 1, 0});
    // None, spring, summer, autumn, winter: one icon per season from 1.
    for (host::Color32 colour : {host::Color32{250, 180, 200, 255}, host::Color32{120, 200, 250, 255},
                                 host::Color32{230, 140, 60, 255}, host::Color32{200, 220, 255, 255}})
        panel->seasonalIcons.push_back(SeasonIcon(colour));
    // Made last, so that as the latest sibling it lies over the cell and the season button and
    // takes the taps while it is active. The panel keeps both its object, to show or hide it, and
    // its button.
    auto lock = Button(frame, "Commercial", {0, 0}, {160, 160}, {0.5f, 0.5f, 0.55f, 1}, "?");
    panel->commercial = lock->GameObjectRef();
    panel->commercialButton = lock;
    return panel;
}

host::Ref<TravelCollectionSouvenirPanel> BuildSouvenirSlot(const Ref& parent, const char* name,
                                                           host::Vector2 position) {
    auto frame = Child(parent, name, position, {200, 200});
    auto slot = frame->AddComponent<TravelCollectionSouvenirPanel>();
    slot->itemPlaceholder = Picture(frame, "Placeholder", {0, 0}, {190, 190}, {0.7f, 0.7f, 0.7f, 1});
    slot->itemPanel = ItemCell(frame, "ItemPanel", {0, 0}, {190, 190});
    // No second button is made: this is the cell's own, so a listener or a change of state set
    // through either reference acts on the same button.
    slot->itemButton = slot->itemPanel->_button;
    return slot;
}

Ref BuildDetailDialog(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = Root(parent, "TravelCollectionDetailDialog", true);
    auto dialog = root->AddComponent<TravelCollectionDetailDialog>();
    auto window = Picture(root, "Window", {0, 0}, {1000, 1760}, {1.0f, 0.97f, 0.9f, 1})->GameObjectRef();

    dialog->titleText = Label(window, "Title", {0, 820}, {900, 70}, 44);
    dialog->travelCollectionNumberText = Label(window, "Number", {-300, 740}, {360, 56}, 34);
    dialog->visitCountText = Label(window, "VisitCount", {300, 740}, {360, 56}, 34);

    // The carousel, its pin and the share button.
    auto photoArea =
        Picture(window, "PhotoArea", {0, 420}, {760, 540}, {0.9f, 0.9f, 0.9f, 1})->GameObjectRef();
    auto carousel = photoArea->AddComponent<PhotoCarousel>();
    carousel->dialog = dialog;
    carousel->photoPanel = BuildPhotoPanel(photoArea, host::Rect(30, 30, 700, 480));
    // The photo's own button is switched off here, so a tap on the carousel's picture does not act
    // as a tap on a single photo panel.
    carousel->photoPanel->_photoButton->SetInteractable(false);
    carousel->photoPlaceholder =
        Picture(photoArea, "PhotoPlaceholder", {0, 0}, {700, 480}, {0.75f, 0.75f, 0.75f, 1});
    // The placeholder covers the same middle area as the photo and is made after it, so it has to
    // start hidden or it would lie over the picture.
    carousel->photoPlaceholder->gameObject().SetActive(false);
    // The carousel's field holds an Image, so the picture is fetched back from the button's
    // object. The arrows belong to the window and stand just beside the photo area: it ends at 380
    // and they begin at 385.
    carousel->prevButton =
        Button(window, "PrevPhotoButton", {-430, 420}, {90, 160}, {0.6f, 0.7f, 0.9f, 1}, "<")
            ->gameObject()
            .GetComponent<host::Image>();
    carousel->nextButton =
        Button(window, "NextPhotoButton", {430, 420}, {90, 160}, {0.6f, 0.7f, 0.9f, 1}, ">")
            ->gameObject()
            .GetComponent<host::Image>();
    // The pin sits in the photo area's upper right corner: it spans 275 to 365 across and 595 to
    // 685 up, inside edges at 380 and 690. It is a later child of the window, so it is drawn over
    // the photo.
    auto pinButton = Button(window, "PinButton", {320, 640}, {90, 90}, {1, 1, 1, 0});
    auto pin = pinButton->GameObjectRef()->AddComponent<PhotoPin>();
    // The pin needs both the dialog and the carousel, so the carousel has to be built before it.
    pin->dialog = dialog;
    pin->photoCarousel = carousel;
    pin->pin = pinButton->gameObject().GetComponent<host::Image>();
    pin->pinButton = pinButton;
    pin->pinnedSprite = Solid({230, 60, 80, 255});
    pin->unpinnedSprite = Solid({190, 190, 190, 255});

    // The hints.
    Label(window, "HintsLabel", {0, 110}, {900, 50}, 32)->SetText(InLanguage({"ヒント", "Hints", "提示"}));
    // Five hints share a row in steps of 195, from -390 to 390. Each frame is 170 wide, which
    // leaves gaps of 25, and the outermost edge at 475 stays within the window's 500.
    dialog->seasonal = BuildHintPanel(window, "SeasonalHint", {-390, -10}, true);
    dialog->baggageItem = BuildHintPanel(window, "BaggageHint", {-195, -10});
    for (int i = 0; i < kFeaturePanels; ++i)
        dialog->featureItems.push_back(BuildHintPanel(window, ("FeatureHint" + std::to_string(i)).c_str(),
                                                      {static_cast<float>(i) * 195.0f, -10}));

    // The souvenir: one slot, or the slot before and after its reinforcement.
    dialog->souvenirPanelNoReinforcement = BuildSouvenirSlot(window, "SouvenirNoReinforcement", {-300, -260});
    dialog->souvenirPanelBeforeReinforcement =
        BuildSouvenirSlot(window, "SouvenirBeforeReinforcement", {-400, -260});
    dialog->souvenirPanelAfterReinforcement =
        BuildSouvenirSlot(window, "SouvenirAfterReinforcement", {-180, -260});
    dialog->itemDescriptionPlaceholder =
        Picture(window, "DescriptionPlaceholder", {250, -260}, {420, 200}, {0.85f, 0.85f, 0.85f, 1});
    // The text has exactly the placeholder's rectangle and comes after it, so it would be drawn on
    // top if both were shown.
    dialog->itemDescriptionText = Label(window, "Description", {250, -260}, {420, 200}, 30);
    // The souvenir's item detail, with its remake and sale, comes from the inventory's controller.
    dialog->itemListsController = root->AddComponent<ItemListsController>();

    // Navigation, share and close.
    dialog->prevButton =
        Button(window, "PrevButton", {-360, -560}, {220, 110}, {0.8f, 0.85f, 0.95f, 1}, InLanguage({"まえ", "Prev", "上一個"}));
    dialog->nextButton =
        Button(window, "NextButton", {360, -560}, {220, 110}, {0.8f, 0.85f, 0.95f, 1}, InLanguage({"つぎ", "Next", "下一個"}));
    dialog->photoButton =
        Button(window, "PhotoButton", {0, -560}, {260, 110}, {0.95f, 0.85f, 0.6f, 1}, InLanguage({"シェア", "Share", "分享"}));
    // The badge is a child of the photo button, so it moves and hides with it. At 115, 45 it sits
    // on the button's upper right corner, reaching 3 units past the right edge and 8 past the top.
    auto badge = Picture(dialog->photoButton->GameObjectRef(), "PhotoIconUpdate", {115, 45}, {36, 36},
                         {0.95f, 0.2f, 0.2f, 1});
    dialog->photoIconUpdate = badge->GameObjectRef();
    dialog->closeButton =
        Button(window, "CloseButton", {0, -760}, {300, 110}, {0.85f, 0.85f, 0.85f, 1}, nullptr, 1024);
    // The list copies the four references as they are now, so it must come after the buttons are
    // assigned; filled earlier, it would hold empty ones.
    dialog->inactiveRenderersWhenSnsUpload = {
        dialog->prevButton->GameObjectRef(), dialog->nextButton->GameObjectRef(),
        dialog->photoButton->GameObjectRef(), dialog->closeButton->GameObjectRef()};
    root->SetActive(true);
    return root;
}

// ---- The hint unlock dialog ----

host::Ref<OkButton> OkButtonAt(const Ref& parent, const char* name, host::Vector2 position,
                               const char* label) {
    auto button = Button(parent, name, position, {320, 120}, {0.98f, 0.85f, 0.3f, 1}, label);
    auto ok = button->gameObject().AddComponent<OkButton>();
    ok->_button = button;
    ok->_image = button->gameObject().GetComponent<host::Image>();
    // The search includes inactive objects, because the dialog is still inactive while it is built
    // and its label would otherwise not be found. It also counts on label being given: with a null
    // one, Button makes no text at all.
    ok->_text = button->gameObject().GetComponentInChildren<host::Text>(true);
    return ok;
}

Ref BuildUnlockHintDialog(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = Root(parent, "TravelCollectionUnlockHintDialog", true);
    auto dialog = root->AddComponent<TravelCollectionUnlockHintDialog>();
    auto window = Picture(root, "Window", {0, 0}, {900, 900}, {1.0f, 0.97f, 0.9f, 1})->GameObjectRef();
    // Passing 0 instead of leaving the default -1 gives the label a message id, and the
    // LocalizationText is then taken from it for the dialog. The same holds for the word below.
    auto title = Label(window, "Title", {0, 360}, {800, 80}, 44, 0);
    dialog->title = title->gameObject().GetComponent<LocalizationText>();
    auto word = Label(window, "Word", {0, 200}, {800, 200}, 34, 0);
    dialog->word = word->gameObject().GetComponent<LocalizationText>();
    dialog->ticketCount = Label(window, "TicketCount", {-200, 40}, {300, 60}, 36);
    dialog->timesLeft =
        Label(window, "TimesLeft", {200, 40}, {300, 60}, 36, TravelCollectionUnlockHintDialogTimesLeftId);
    // Both choices are the same kind of button and differ in place and text; no listener is added
    // to either here, unlike the close button below.
    dialog->button = OkButtonAt(window, "TicketButton", {-200, -100}, InLanguage({"チケット", "Ticket", "票券"}));
    dialog->button2 = OkButtonAt(window, "CommercialButton", {200, -100}, InLanguage({"動画", "Watch", "影片"}));
    OnClick(Button(window, "CloseButton", {0, -330}, {300, 110}, {0.85f, 0.85f, 0.85f, 1}, nullptr, 1024),
            dialog, [](TravelCollectionUnlockHintDialog& d) { d.OnClickCloseButton(); });
    root->SetActive(true);
    return root;
}

}  // namespace

// The builders are handed over as functions and nothing is built at this point, so registering
// costs little and needs no parent.
void RegisterCollectionTemplates() {
    host::Addressables::RegisterTemplate(SouvenirListSubscene::TemplateAddress, BuildSouvenirListSubscene);
    host::Addressables::RegisterTemplate(PrefecturesItemTemplateAddress, BuildPrefecturesItem);
    host::Addressables::RegisterTemplate(TravelCollectionDetailDialog::TemplateAddress, BuildDetailDialog);
    host::Addressables::RegisterTemplate(TravelCollectionUnlockHintDialog::TemplateAddress,
                                         BuildUnlockHintDialog);
}

}  // namespace Wamelo
