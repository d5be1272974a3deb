/*
 * Builds both bars and the navigation dialogs in code: objects, rectangles, captions and tap
 * handlers. BuildNavigation fills a header and a footer it is given, while
 * RegisterNavigationTemplates stores builders that run later, when a dialog is asked for. Both use
 * the same helpers: Box makes a coloured object, ButtonAt adds a tap handler to one, and ButtonsAt
 * makes a set of them for one component. Objects are put together while inactive and activated
 * last, because components read their fields when they wake. Rectangles are relative to the
 * parent, with y growing upward.
 */
#include "game/app/navigation/NavigationLayout.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/app/navigation/BaseSceneMenuButton.h"
#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/HowToPlayEventDialog.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/SettingDialog.h"
#include "game/app/navigation/UISwitcher.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/items/CommercialButton.h"
#include "game/journey/photo/PhotographDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/shop/ShopDialog.h"
#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

using host::Ref;

// Shows or hides the panel it holds when its animator's states say so.
class PanelSwitch : public host::Component {
public:
    // Read when a message arrives, not at wake, so it may be set after the component has been
    // added.
    Ref<host::GameObject> panel;
    void OnWake() override {
        const Ref<PanelSwitch> self(this);
        // The message names must match the events PanelAnimations puts into its states, and the
        // switch has to sit on the object that carries the animator. The handlers hold a Ref, so a
        // message that comes after the switch is gone does nothing.
        RegisterMessage("PanelOn", [self](const std::string&) {
            if (self && self->panel) self->panel->SetActive(true);
        });
        RegisterMessage("PanelOff", [self](const std::string&) {
            if (self && self->panel) self->panel->SetActive(false);
        });
    }
};

// A drop-down panel: "Down" opens it for the hamburger menu, "Up" for the memory panel;
// the other trigger closes it. The panel is active from the start of the opening and
// inactive at the end of the closing.
std::shared_ptr<const host::AnimatorController> PanelAnimations(const std::string& open,
                                                                const std::string& close) {
    // Four states form a ring: Closed goes to Opening on the open trigger, Opening runs 0.2 s into
    // Open, Open goes to Closing on the close trigger, and Closing runs 0.15 s back into Closed.
    // Closing lasts as long as MainFooter::WaitTime, so the footer's wait spans it.
    auto c = std::make_shared<host::AnimatorController>();
    c->name = "Panel" + open;
    c->parameters = {{open, host::AnimatorParameterType::Trigger},
                     {close, host::AnimatorParameterType::Trigger}};
    host::AnimatorState closed{
        "Closed", 0.0f, true, {}, {{"Opening", {{host::AnimatorCondition::Mode::Trigger, open}}}}};
    // PanelOn fires at time 0, so the panel is visible for the whole opening. The move to Open has
    // no condition and is taken when the state has played to its end.
    host::AnimatorState opening{"Opening", 0.2f, false, {{0.0f, "PanelOn", ""}}, {{"Open", {}, true, 1.0f}}};
    host::AnimatorState opened{
        "Open", 0.0f, true, {}, {{"Closing", {{host::AnimatorCondition::Mode::Trigger, close}}}}};
    host::AnimatorState closing{"Closing", 0.15f, false, {}, {{"Closed", {}, true, 1.0f}}};
    // The event time equals the length of the state, which keeps the panel visible until the
    // closing is over. Change the two together.
    closing.events.push_back({0.15f, "PanelOff", ""});
    c->states = {closed, opening, opened, closing};
    return c;
}

host::SpritePtr Swatch(host::Color32 colour) {
    // The map is static and nothing is ever removed, so there is one small texture per colour for
    // the rest of the run. Boxes of one colour share the sprite, so it must not be altered for the
    // sake of a single box.
    static std::map<std::uint32_t, host::SpritePtr> cache;
    // One byte per channel, red highest and alpha lowest: {250, 230, 200, 255} becomes 0xFAE6C8FF.
    // Two colours share a key only if all four channels match.
    const std::uint32_t key = (colour.r << 24) | (colour.g << 16) | (colour.b << 8) | colour.a;
    auto& sprite = cache[key];
    if (!sprite) sprite = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
    return sprite;
}

Ref<host::GameObject> Box(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                          host::Color32 colour) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>()->SetSprite(Swatch(colour));
    return object;
}

// Dark brown: it reads on the pale boxes and buttons of the bars and their dialogs.
constexpr host::Color kCaptionColour(0.35f, 0.22f, 0.12f, 1);

Ref<host::Text> Caption(const Ref<host::GameObject>& parent, const std::string& text,
                        std::int32_t messageId = -1) {
    // The parent must have a RectTransform. Its size is read once, so a label does not follow a
    // later change.
    const auto size = parent->GetComponent<host::RectTransform>()->sizeDelta();
    auto object = host::CreateAt(parent, "Label", host::Rect(0, 0, size.x, size.y));
    auto label = object->AddComponent<host::Text>();
    label->SetText(text);
    label->SetFontSize(36);
    // A caption longer in one language than the box allows shrinks rather than break a word.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(20);
    label->SetColor(kCaptionColour);
    label->SetAlignment(host::Text::Alignment::MiddleCenter);
    // The label covers its whole box, so it is kept out of hit testing and the button's own image
    // receives the tap.
    label->SetRaycastTarget(false);
    // Ids count from 0, and the default of -1 leaves the text as passed. With an id, a
    // LocalizationText is bound to the label.
    if (messageId >= 0) {
        auto binding = object->AddComponent<LocalizationText>();
        binding->_text = label;
        binding->_messageId = messageId;
    }
    return label;
}

Ref<host::GameObject> ButtonAt(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                               std::function<void()> onClick, const std::string& text = "") {
    auto object = Box(parent, name, r, {250, 230, 200, 255});
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(object->GetComponent<host::Image>());
    button->onClick().AddListener(std::move(onClick));
    // A button without text gets no label at all; the event button relies on this, as it is given
    // a picture instead.
    if (!text.empty()) Caption(object, text);
    return object;
}

Ref<host::GameObject> Badge(const Ref<host::GameObject>& parent, const std::string& name) {
    // The badge sits in the upper left corner: on a button 100 high it covers 60 to 96. It starts
    // hidden, and the component that receives it decides when to show it.
    auto badge = Box(parent, name, host::Rect(0, 60, 36, 36), {230, 40, 40, 255});
    badge->SetActive(false);
    return badge;
}

// Calls a handler of the component while it lives.
template <class T>
std::function<void()> Call(const Ref<T>& target, void (T::*handler)()) {
    return [target, handler] {
        if (T* t = target.Get()) (t->*handler)();
    };
}

// One button of a row that calls handlers of one component.
template <class T>
struct ButtonRow {
    // The name and the text are only borrowed. ButtonAt copies them into strings, so they need to
    // live just until the row has been built.
    const char* name;
    host::Rect rect;
    void (T::*handler)();
    const char* text = "";
};

// The buttons in `rows` under `parent`, in order, each calling its handler of `target`.
template <class T>
std::vector<Ref<host::GameObject>> ButtonsAt(const Ref<host::GameObject>& parent, const Ref<T>& target,
                                             std::initializer_list<ButtonRow<T>> rows) {
    // The result keeps the order of the rows. BuildNavigation picks buttons from it by position,
    // so inserting or moving a row there means adjusting those picks.
    std::vector<Ref<host::GameObject>> buttons;
    buttons.reserve(rows.size());
    for (const ButtonRow<T>& row : rows)
        buttons.push_back(ButtonAt(parent, row.name, row.rect, Call(target, row.handler), row.text));
    return buttons;
}

// A full-screen dialog root with a window and its close button, built inactive so that its
// components wake with their fields set; the caller activates it.
template <class T>
Ref<T> DialogShell(const Ref<host::GameObject>& parent, const std::string& name,
                   Ref<host::GameObject>& window, std::int32_t titleId = -1) {
    auto root = host::GameObject::Create(name);
    // This has to come before the components are added: on an active object they would wake at
    // once, before the caller has filled in their fields.
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    // Black at alpha 128 of 255 dims whatever lies behind the window by about half.
    root->AddComponent<host::Image>()->SetSprite(Swatch({0, 0, 0, 128}));
    auto dialog = root->AddComponent<T>();
    window = Box(root, "Window", host::Rect(90, 360, 900, 1200), {255, 250, 235, 255});
    // The caption starts empty because the LocalizationText bound to titleId supplies the words.
    // The strip covers 1080 to 1180 of the window's 1200, at the top.
    if (titleId >= 0)
        Caption(Box(window, "Head", host::Rect(50, 1080, 800, 100), {255, 250, 235, 255}), "", titleId);
    return dialog;
}

// The close button at the foot of a dialog's window.
void CloseButton(const Ref<host::GameObject>& window, const Ref<DialogParent>& dialog) {
    // The handler belongs to the base class, so one function serves every dialog type. The caption
    // is chosen when the dialog is built and has no message id bound to it.
    ButtonAt(window, "CloseButton", host::Rect(300, 40, 300, 110),
             Call<DialogParent>(dialog, &DialogParent::OnClickCloseButton),
             InLanguage({"とじる", "Close", "關閉"}));
}

// Registers "Dialog/<name>": the shell of a T, what `fill` puts into its window, and the root
// activated once it is whole.
template <class T, class Fill>
void RegisterDialog(const std::string& name, Fill fill, std::int32_t titleId = -1) {
    // The builder runs after this function has returned, so it captures by value. Its copy of fill
    // is const, so fill must be callable as const. The byte span is ignored, as the dialog is made
    // entirely in code.
    host::Addressables::RegisterTemplate(
        "Dialog/" + name,
        [name, fill, titleId](const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            Ref<host::GameObject> window;
            auto dialog = DialogShell<T>(parent, name, window, titleId);
            fill(dialog, window);
            auto root = dialog->GameObjectRef();
            root->SetActive(true);
            return root;
        });
}

// A dialog with nothing but its close button.
template <class T>
void RegisterPlainDialog(const std::string& name, std::int32_t titleId = -1) {
    RegisterDialog<T>(
        name, [](const Ref<T>& dialog, const Ref<host::GameObject>& window) { CloseButton(window, dialog); },
        titleId);
}

}  // namespace

// Call this once for a pair of bars: it adds components and children without looking for earlier
// ones. The header and the footer must not be null; a null goButton is accepted, and the footer's
// travel tap then ends after its closings.
void BuildNavigation(const Ref<host::GameObject>& header, const Ref<host::GameObject>& footer,
                     const Ref<GotoTravelButtonView>& goButton) {
    // Both bars are wired while inactive: their components wake with the layout in place.
    const bool headerActive = header->ActiveSelf();
    const bool footerActive = footer->ActiveSelf();
    header->SetActive(false);
    footer->SetActive(false);

    // Footer: the memory panel rises above it.
    auto mainFooter = footer->AddComponent<MainFooter>();
    // The animator and the switch sit on this holder, which stays active, and only the content
    // below it is shown and hidden. On the content itself they would go inactive with it, and
    // nothing could open the panel again.
    auto memoryHolder = host::CreateAt(footer, "Memory", host::Rect(200, 260, 360, 300));
    auto memory = host::CreateAt(memoryHolder, "MemoryContent", host::Rect(0, 0, 360, 300));
    memory->SetActive(false);
    mainFooter->_memoryContent = memory;
    mainFooter->_memoryAnim = memoryHolder->AddComponent<host::Animator>();
    memoryHolder->AddComponent<PanelSwitch>()->panel = memory;
    mainFooter->_memoryAnim->SetRuntimeAnimatorController(PanelAnimations("Up", "Down"));
    mainFooter->_gotoButton = goButton;
    ButtonsAt<MainFooter>(footer, mainFooter,
                          {{"HomeDecoButton", host::Rect(20, 40, 160, 160),
                            &MainFooter::OnClickHomeDecoButton, InLanguage({"デコ", "Deco", "裝飾"})},
                           {"MemoryButton", host::Rect(200, 40, 160, 160), &MainFooter::OnClickMemoryButton,
                            InLanguage({"思い出", "Memory", "回憶"})}});
    ButtonsAt<MainFooter>(
        memory, mainFooter,
        {{"AlbumButton", host::Rect(20, 160, 320, 120), &MainFooter::OnClickAlbumButton,
          InLanguage({"アルバム", "Album", "相簿"})},
         {"SouvenirListButton", host::Rect(20, 20, 320, 120), &MainFooter::OnClickSouvenirListButton,
          InLanguage({"おみやげ", "Souvenirs", "紀念品"})}});
    const auto footerButtons =
        ButtonsAt<MainFooter>(footer, mainFooter,
                              {{"GotoTravelButton", host::Rect(420, 40, 240, 180),
                                &MainFooter::OnClickGotoTravel, InLanguage({"おでかけ", "Go", "出發"})},
                               {"ShopButton", host::Rect(680, 40, 120, 160), &MainFooter::OnClickShopButton,
                                InLanguage({"ショップ", "Shop", "商店"})},
                               {"ItemButton", host::Rect(810, 40, 120, 160), &MainFooter::OnClickItemButton,
                                InLanguage({"アイテム", "Items", "道具"})},
                               {"CMButton", host::Rect(940, 40, 120, 160), &MainFooter::OnClickCMButton,
                                InLanguage({"テレビ", "TV", "電視"})}});
    // back() is the CMButton because it is the last row above; a row added after it would get the
    // icon instead.
    mainFooter->_cmButton = CommercialButton::AddFooterIcon(footerButtons.back());

    // Header: counters, buttons and the hamburger menu dropping down below it.
    auto mainHeader = header->AddComponent<MainHeader>();
    // Returns the label rather than the box, as the header writes the amounts into the label.
    const auto counter = [&](const char* name, float x) {
        auto box = Box(header, name, host::Rect(x, 140, 220, 80), {255, 255, 255, 255});
        return Caption(box, "0");
    };
    // The boxes are 220 wide and start 240 apart, which leaves gaps of 20.
    mainHeader->_mile = counter("Mile", 20);
    mainHeader->_recyclePoint = counter("RecyclePoint", 260);
    mainHeader->_travelCoin = counter("TravelCoin", 500);
    mainHeader->_footer = mainFooter;
    const auto headerButtons = ButtonsAt<MainHeader>(
        header, mainHeader,
        {{"MissionButton", host::Rect(20, 20, 140, 100), &MainHeader::OnClickMissionButton,
          InLanguage({"ミッション", "Missions", "任務"})},
         {"ShopButton", host::Rect(180, 20, 140, 100), &MainHeader::OnTapShopButton,
          InLanguage({"ショップ", "Shop", "商店"})},
         {"MenuButton", host::Rect(340, 20, 140, 100), &MainHeader::OnTapMenuButton,
          InLanguage({"メニュー", "Menu", "選單"})},
         {"HowToPlayButton", host::Rect(500, 20, 140, 100), &MainHeader::OnClickHowToPlayButton,
          InLanguage({"遊び方", "Guide", "玩法"})},
         {"EventButton", host::Rect(660, 20, 140, 100), &MainHeader::OnClickhowToPlayEventButton},
         {"PhotoButton", host::Rect(820, 20, 110, 100), &MainHeader::OnClickPhotoButton,
          InLanguage({"写真", "Photo", "照片"})}});
    // The positions follow the rows above: 0 is the mission button, 4 the event button and 5 the
    // photo button.
    mainHeader->_missionUpdate = Badge(headerButtons[0], "MissionUpdate");
    auto eventButton = headerButtons[4];
    // Stays hidden until SetEventImage finds a running event and has loaded its picture.
    eventButton->SetActive(false);
    mainHeader->_eventButton = eventButton;
    mainHeader->_photoIconUpdate = Badge(headerButtons[5], "PhotoIconUpdate");

    auto menuHolder = host::CreateAt(header, "HamburgerMenu", host::Rect(760, 140, 300, 100));
    // Both bars get the same holder and look up the same HamburgerMenuAnim in it when they wake,
    // so an action from either bar closes the one menu. This has to be set before the bars are
    // activated below.
    mainHeader->_menu = menuHolder;
    mainFooter->_menu = menuHolder;
    auto menuAnim = menuHolder->AddComponent<HamburgerMenuAnim>();
    // Relative to the holder the panel spans x from -460 to 300, so its right edge meets the
    // holder's, and y from -1000 to -20, so it hangs 20 below it.
    auto content = Box(menuHolder, "MenuContent", host::Rect(-460, -1000, 760, 980), {255, 250, 235, 255});
    content->SetActive(false);
    menuAnim->_menuContent = content;
    menuAnim->_buttonAnim = menuHolder->AddComponent<host::Animator>();
    // Same arrangement as the memory panel: the holder keeps the animator, the switch and the
    // hamburger button alive while the content is hidden.
    menuHolder->AddComponent<PanelSwitch>()->panel = content;
    menuAnim->_buttonAnim->SetRuntimeAnimatorController(PanelAnimations("Down", "Up"));
    ButtonAt(menuHolder, "HamburgerButton", host::Rect(180, 0, 120, 100),
             Call(menuAnim, &HamburgerMenuAnim::OnChangeMenu), "≡");

    auto entries = content->AddComponent<BaseSceneMenuButton>();
    // Kept disabled until the loop below has added the present icon, so that the component is
    // enabled with all its fields in place.
    entries->SetEnabled(false);
    entries->_menuContent = content;
    entries->_menuAnim = menuAnim;
    entries->_footer = mainFooter;
    struct Entry {
        const char* name;
        void (BaseSceneMenuButton::*handler)();
        const char* text;
    };
    // The order here is the order on screen, from top to bottom.
    const Entry list[] = {
        {"PresentBoxButton", &BaseSceneMenuButton::OnClickPresentBoxButton,
         InLanguage({"プレゼント", "Presents", "禮物"})},
        {"InvitationButton", &BaseSceneMenuButton::OnClickInvitationButton,
         InLanguage({"招待", "Invitation", "邀請"})},
        {"SettingButton", &BaseSceneMenuButton::OnClickSettingButton,
         InLanguage({"設定", "Settings", "設定"})},
        {"ItemListButton", &BaseSceneMenuButton::OnTapItemListButton,
         InLanguage({"アイテム", "Items", "道具"})},
        {"HelpButton", &BaseSceneMenuButton::OnClickHelpButton, InLanguage({"ヘルプ", "Help", "說明"})},
        {"OtherButton", &BaseSceneMenuButton::OnClickOtherButton, InLanguage({"その他", "Other", "其他"})},
        {"PhotoGraphButton", &BaseSceneMenuButton::OnClickPhotoGraphButton,
         InLanguage({"撮影", "Photograph", "拍照"})},
        {"LanguageButton", &BaseSceneMenuButton::OnClickLanguageButton,
         InLanguage({"言語", "Language", "語言"})},
    };
    // The top entry ends at 960 of the panel's 980. Eight entries in steps of 120 run from 860
    // down to 20; a ninth would start at -100, below the panel, so a longer list needs a taller
    // panel or smaller steps.
    float y = 860;
    for (const Entry& e : list) {
        auto button =
            ButtonAt(content, e.name, host::Rect(30, y, 700, 100), Call(entries, e.handler), e.text);
        // The entry is recognised by its handler rather than its position, so the list can be
        // reordered without moving the badge to another button.
        if (e.handler == &BaseSceneMenuButton::OnClickPresentBoxButton)
            entries->_presentIcons.push_back(Badge(button, "PresentIcon"));
        y -= 120;
    }
    entries->SetEnabled(true);

    // The bars get back the state they came with. One that was hidden stays hidden, and its
    // components wake when it is first shown.
    header->SetActive(headerActive);
    footer->SetActive(footerActive);
}

// Has to run before one of these dialogs is opened, since their builders are found by the names
// registered here.
void RegisterNavigationTemplates() {
    RegisterDialog<MenuDialog>(
        "MenuDialog", [](const Ref<MenuDialog>& dialog, const Ref<host::GameObject>& window) {
            // The first four buttons are 120 high and 160 apart, from 900 down to 420. There is no
            // CloseButton here: the home button, set apart at 100, closes the menu.
            ButtonsAt<MenuDialog>(
                window, dialog,
                {{"MissionButton", host::Rect(100, 900, 700, 120), &MenuDialog::OnClickMissionButton,
                  InLanguage({"ミッション", "Missions", "任務"})},
                 {"TVButton", host::Rect(100, 740, 700, 120), &MenuDialog::OnClickTVButton,
                  InLanguage({"テレビ", "TV", "電視"})},
                 {"HomeDecoButton", host::Rect(100, 580, 700, 120), &MenuDialog::OnClickHomeDecoButton,
                  InLanguage({"部屋をかざる", "Decorate", "裝飾房間"})},
                 {"DataLinkButton", host::Rect(100, 420, 700, 120), &MenuDialog::OnDataLinkDialog,
                  InLanguage({"アカウント", "Account", "帳號"})},
                 {"ReturnHomeButton", host::Rect(100, 100, 700, 120), &MenuDialog::OnClickReturnHomeButton,
                  InLanguage({"ホーム", "Home", "主頁"})}});
        });
    RegisterDialog<HowToPlayEventDialog>("HowToPlayEventDialog", [](const Ref<HowToPlayEventDialog>& dialog,
                                                                    const Ref<host::GameObject>& window) {
        // The page area runs from 180 to 1160, clear of the close button, which ends at 40 + 110 =
        // 150.
        dialog->_webViewRect =
            host::RectTransform::Of(host::CreateAt(window, "Page", host::Rect(40, 180, 820, 980)));
        // Centred on the page area: 400 + 50 = 450 across and 620 + 50 = 670 up. It is made
        // inactive, so the animation does not wake until something shows the icon.
        auto icon = host::CreateAt(window, "Loading", host::Rect(400, 620, 100, 100));
        icon->SetActive(false);
        dialog->loadingIcon = icon->AddComponent<SpriteAnim>();
        CloseButton(window, dialog);
    });
    RegisterDialog<SettingDialog>(
        "SettingDialog", [](const Ref<SettingDialog>& dialog, const Ref<host::GameObject>& window) {
            auto switcherObject = host::CreateAt(window, "NotifySwitch", host::Rect(100, 700, 700, 160));
            auto switcher = switcherObject->AddComponent<UISwitcher>();
            switcher->_activeImage = Swatch({255, 210, 60, 255});
            switcher->_disableImage = Swatch({160, 160, 160, 255});
            // Call accepts only handlers without parameters, while Switch takes a bool, so these
            // two buttons use lambdas that test the Ref themselves.
            auto on = ButtonAt(
                switcherObject, "OnButton", host::Rect(0, 0, 320, 160),
                [switcher] {
                    if (switcher) switcher->Switch(true);
                },
                InLanguage({"オン", "On", "開"}));
            auto off = ButtonAt(
                switcherObject, "OffButton", host::Rect(380, 0, 320, 160),
                [switcher] {
                    if (switcher) switcher->Switch(false);
                },
                InLanguage({"オフ", "Off", "關"}));
            // The images exist only once the buttons are made. Setting them this late still works
            // because the dialog's root is inactive, so the switcher has not woken yet.
            switcher->_onButton = on->GetComponent<host::Image>();
            switcher->_ngButton = off->GetComponent<host::Image>();
            CloseButton(window, dialog);
        });
    RegisterPlainDialog<HowToPlayDialog>("HowToPlayDialog");
}

}  // namespace Wamelo
