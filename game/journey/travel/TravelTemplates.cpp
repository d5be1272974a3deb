/*
 * Builds the journey's dialogs, the picker panel and the travel button's faces in code, as trees
 * of host UI objects. Each Build function for a dialog or panel creates a root under the given
 * parent, adds the component that drives it, hands that component references to the children it
 * works with, and returns the root switched on. RegisterTravelTemplates only ties those functions
 * to their addresses, so nothing is built until an address is asked for. BuildGotoTravelButton
 * stands apart: it fits out an object that exists already and fills the view passed in.
 */
#include "game/journey/travel/TravelTemplates.h"

#include <span>
#include <string>

#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/journey/travel/ConfirmSkipTicketUseDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/ToolStorageController.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelDepartDialog.h"
#include "game/journey/travel/TravelLayout.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using Ref = host::Ref<host::GameObject>;
using TravelLayout::Button;
using TravelLayout::DimmedRoot;
using TravelLayout::Label;
using TravelLayout::OnTrigger;
using TravelLayout::Place;
using TravelLayout::State;
using TravelLayout::Window;

// Makes a one-colour picture to stand in a sprite field. Each call makes its own texture, so no
// two sprites made here share one.
host::SpritePtr Solid(host::Color32 colour) {
    auto texture = std::make_shared<host::Texture2D>(4, 4, colour);
    return host::Sprite::FromTexture(texture, 100.0f);
}

// These are float colours from 0 to 1, unlike the byte colours Solid takes.
const host::Color kOk{1.0f, 0.82f, 0.24f, 1}, kNg{0.63f, 0.43f, 0.27f, 1}, kPlain{0.84f, 0.82f, 0.77f, 1};
constexpr std::int32_t kOkLabel = 1001, kCloseLabel = 1024;

// The departure dialog: the season title, three feature slots and the baggage slot, the bonus
// gauge, the skip ticket toggle, the tips, previous items, OK and close.
Ref BuildTravelDepartDialog(const Ref& parent, std::span<const std::uint8_t>) {
    // Two components share this root: the controller gets the title, the item slots and the gauge,
    // while the dialog gets the buttons, the toggle and the ticket count. The controller reaches
    // the dialog through _travelDepart.
    auto root = DimmedRoot(parent, "TravelDepartDialog");
    auto dialog = root->AddComponent<TravelDepartDialog>();
    auto controller = root->AddComponent<TravelDepartController>();
    controller->_travelDepart = dialog;
    auto window = Window(root, {1000, 1500});
    controller->_titleImage = Place(window, "Title", {0, 640}, {800, 140})->AddComponent<host::Image>();
    // The order matters: pink, green, orange and pale blue follow the same spring, summer, autumn,
    // winter order as the tints in BuildGotoTravelButton.
    for (host::Color32 c : {host::Color32{250, 190, 210, 255}, host::Color32{120, 200, 120, 255},
                            host::Color32{230, 140, 60, 255}, host::Color32{170, 200, 240, 255}})
        controller->_titleSprites.push_back(Solid(c));
    // Slots run left to right at x = -300, 0 and 300, and _featureItemBox keeps that order. The
    // controller is given the icon, but it is the slot around it that starts switched off, so a
    // picture set on the icon stays unseen until its parent is switched on.
    for (int i = 0; i < 3; ++i) {
        auto slot = Place(window, ("FeatureSlot" + std::to_string(i)).c_str(), {-300.0f + 300.0f * i, 250}, {220, 220});
        slot->SetActive(false);
        controller->_featureItemBox.push_back(Place(slot, "Icon", {0, 0}, {200, 200})->AddComponent<host::Image>());
    }
    // Same arrangement as the feature slots: the icon is handed over, its parent slot is what
    // hides it.
    auto baggageSlot = Place(window, "BaggageSlot", {0, 460}, {220, 220});
    baggageSlot->SetActive(false);
    controller->_baggageItemBox = Place(baggageSlot, "Icon", {0, 0}, {200, 200})->AddComponent<host::Image>();
    dialog->_baggageButton = Button(window, "BaggageButton", {-250, 60}, {400, 120}, kPlain, TravelDepartController::TITLE_BAGGAGE_ID);
    dialog->_featureButton = Button(window, "FeatureButton", {250, 60}, {400, 120}, kPlain, TravelDepartController::TITLE_FEATURE_ID);
    dialog->_previousButton = Button(window, "PreviousButton", {0, -80}, {600, 110}, kPlain);
    // This button is made without a wording id, so its caption is added by hand, in the order
    // Japanese, English, Traditional Chinese.
    Label(dialog->_previousButton->GameObjectRef(), "Label", {0, 0}, {580, 90}, 40)
        ->SetText(InLanguage({"前回と同じ道具", "Last time's items", "與上次相同的道具"}));

    // The gauge: one state per count, each reached by its trigger.
    auto gauge = Place(window, "BonusGauge", {0, -220}, {800, 60});
    gauge->AddComponent<host::Image>()->SetColor({0.95f, 0.6f, 0.2f, 1});
    auto gaugeController = std::make_shared<host::AnimatorController>();
    gaugeController->name = "BonusGauge";
    for (int n = 0; n <= 4; ++n) gaugeController->states.push_back(State("Gauge" + std::to_string(n), 0.3f));
    // Trigger n Up leads to state n and n Down to n - 1. Going from two to three fires
    // BonusuGage3Up and lands in Gauge3; going back fires BonusuGage3Down and lands in Gauge2.
    // Gauge0 has no trigger of its own and is reached by BonusuGage1Down. The transitions start
    // from any state, so the trigger alone decides the target. Triggers are spelled BonusuGage and
    // states Gauge; whoever fires them must use the first spelling exactly.
    for (int n = 1; n <= 4; ++n) {
        const std::string up = "BonusuGage" + std::to_string(n) + "Up";
        const std::string down = "BonusuGage" + std::to_string(n) + "Down";
        gaugeController->parameters[up] = host::AnimatorParameterType::Trigger;
        gaugeController->parameters[down] = host::AnimatorParameterType::Trigger;
        gaugeController->anyStateTransitions.push_back(OnTrigger(up, "Gauge" + std::to_string(n)));
        gaugeController->anyStateTransitions.push_back(OnTrigger(down, "Gauge" + std::to_string(n - 1)));
    }
    controller->_bonusImageAnimator = gauge->AddComponent<host::Animator>();
    controller->_bonusImageAnimator->SetRuntimeAnimatorController(gaugeController);

    auto toggleObject = Place(window, "SkipTicketToggle", {-200, -360}, {120, 120});
    auto toggleImage = toggleObject->AddComponent<host::Image>();
    toggleImage->SetColor(kPlain);
    // The toggle works with two images: the box is its target graphic, the check inside it is the
    // graphic that follows the on and off state.
    dialog->_useSkipticketToggle = toggleObject->AddComponent<host::Toggle>();
    dialog->_useSkipticketToggle->SetTargetGraphic(toggleImage);
    auto check = Place(toggleObject, "Check", {0, 0}, {80, 80});
    auto checkImage = check->AddComponent<host::Image>();
    checkImage->SetColor({0.2f, 0.6f, 0.2f, 1});
    dialog->_useSkipticketToggle->SetGraphic(checkImage);
    dialog->_ticketCount = Label(window, "TicketCount", {0, -360}, {240, 100}, 44);
    // The tips: a question mark each, which reads the same in every language.
    dialog->_tipsBaggageButton = Button(window, "TipsBaggage", {-420, 60}, {80, 80}, kPlain);
    dialog->_tipsFeatureButton = Button(window, "TipsFeature", {420, 60}, {80, 80}, kPlain);
    dialog->_tipsBonusButton = Button(window, "TipsBonus", {420, -220}, {80, 80}, kPlain);
    for (const auto& tips :
         {dialog->_tipsBaggageButton, dialog->_tipsFeatureButton, dialog->_tipsBonusButton})
        Label(tips->GameObjectRef(), "Label", {0, 0}, {70, 70}, 48)->SetText("?");
    dialog->_okButton = Button(window, "OkButton", {220, -600}, {360, 144}, kOk, kOkLabel);
    dialog->_closeButton = Button(window, "CloseButton", {-220, -600}, {360, 144}, kNg, kCloseLabel);
    // Switching on comes last, once the fields above are filled, so code that runs on activation
    // finds its references in place.
    root->SetActive(true);
    return root;
}

// The picker: title, explanation, the scroll list of panels, the empty notice and close.
Ref BuildToolStorageDialog(const Ref& parent, std::span<const std::uint8_t>) {
    // The dialog component sits on the root and holds only the close button; the picker sits on
    // the window and holds everything to do with the list.
    auto root = DimmedRoot(parent, "ToolStorageDialog");
    auto dialog = root->AddComponent<ToolStorageDialog>();
    auto window = Window(root, {1000, 1400});
    auto picker = window->AddComponent<ToolStorageController>();
    picker->_title = Label(window, "Title", {0, 620}, {900, 100}, 52);
    auto explanation = Label(window, "Explanation", {0, 520}, {900, 80}, 36, 0);
    // The picker keeps the LocalizationText found on this label, not the label itself as with the
    // title, so the explanation is changed through that component.
    picker->_localizationText = explanation->gameObject().GetComponent<LocalizationText>();
    // The viewport carries the scroll and the mask, and the content is its child: the scroll moves
    // the content while the mask cuts off what leaves the 900 by 920 area. The picker gets the
    // content as the parent for its panels.
    auto viewport = Place(window, "Scroll", {0, -20}, {900, 920});
    viewport->AddComponent<host::Image>()->SetColor({0.95f, 0.92f, 0.85f, 1});
    auto scroll = viewport->AddComponent<ToolScroll>();
    viewport->AddComponent<host::RectMask2D>();
    auto content = Place(viewport, "Content", {0, 0}, {900, 920});
    scroll->SetContent(content->GetComponent<host::RectTransform>());
    picker->_itemParent = content;
    picker->_emptyWord = Label(window, "EmptyWord", {0, 0}, {900, 100}, 40);
    dialog->_closeButton = Button(window, "CloseButton", {0, -600}, {360, 144}, kNg, kCloseLabel);
    root->SetActive(true);
    return root;
}

// One panel: the icon (tap and long press), its check mark and count. Placed by index in a
// grid of four a row.
Ref BuildToolPanel(const Ref& parent, std::span<const std::uint8_t>) {
    // Counted before the panel is added, so the first one gets 0. All children of the parent
    // count, so anything else placed there shifts the grid, and removing one from the middle makes
    // the next panel land on a taken place. Without a parent the index is 0.
    const std::size_t index = parent ? parent->Children().size() : 0;
    // Columns are 220 apart and rows 240, going down. Index 5 is column 1, row 1, which gives x =
    // -330 + 220 = -110 and y = 330 - 240 = 90.
    auto root = Place(parent, "ToolPanel", {-330.0f + 220.0f * static_cast<float>(index % 4),
                                             330.0f - 240.0f * static_cast<float>(index / 4)},
                      {200, 220});
    // Off while the parts are attached, so the panel first becomes active with its fields set.
    root->SetActive(false);
    auto panel = root->AddComponent<ToolPanel>();
    auto icon = Place(root, "Icon", {0, 20}, {180, 180});
    panel->_toolImage = icon->AddComponent<host::Image>();
    panel->_imageButton = icon->AddComponent<host::Button>();
    panel->_longPress = icon->AddComponent<LongPressButton>();
    auto mark = Place(root, "Check", {60, 80}, {60, 60});
    mark->AddComponent<host::Image>()->SetColor({0.2f, 0.7f, 0.2f, 1});
    // The mark's object is switched off, not just its image, so showing it means switching on the
    // object that _chackMark belongs to.
    mark->SetActive(false);
    panel->_chackMark = mark->GetComponent<host::Image>();
    panel->_num = Label(root, "Count", {0, -90}, {200, 50}, 32);
    root->SetActive(true);
    return root;
}

// The skip-ticket confirmation: the count, OK (grey without a ticket) and close, both through
// the close animation.
Ref BuildConfirmSkipTicketUseDialog(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "ConfirmSkipTicketUseDialog");
    auto dialog = root->AddComponent<ConfirmSkipTicketUseDialog>();
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = "ConfirmSkipTicketUseDialog";
    auto open = State("Open", 0.2f);
    // The first name is the trigger, the second the state it leads to. Close has no transition
    // out, so the way is one-directional.
    open.transitions.push_back(OnTrigger("Close", "Close"));
    auto close = State("Close", 0.2f);
    // The event lies at 0.2, the full length given to the Close state, so AnimationEndAction is
    // called when the closing has played out. It is found by name, so renaming that method means
    // changing this string too.
    host::AnimationEvent end;
    end.time = 0.2f;
    end.functionName = "AnimationEndAction";
    close.events.push_back(end);
    // The states are copied into the controller here, so transitions and events have to be added
    // to open and close before this line.
    controller->states = {open, close};
    controller->parameters["Close"] = host::AnimatorParameterType::Trigger;
    dialog->_animator = root->AddComponent<host::Animator>();
    dialog->_animator->SetRuntimeAnimatorController(controller);
    auto window = Window(root, {1000, 800});
    Label(window, "Title", {0, 300}, {900, 100}, 52, 10266);
    dialog->_tikectCount = Label(window, "Count", {0, 60}, {400, 100}, 48);
    auto ok = Button(window, "OkButton", {220, -260}, {360, 144}, kOk, kOkLabel);
    // Unlike in the departure dialog, _okButton here is an OkButton wrapped around the plain
    // button; it needs both the button and its image to be set.
    auto okButton = ok->gameObject().AddComponent<OkButton>();
    okButton->_button = ok;
    okButton->_image = ok->gameObject().GetComponent<host::Image>();
    dialog->_okButton = okButton;
    dialog->_closeButton = Button(window, "CloseButton", {-220, -260}, {360, 144}, kNg, kCloseLabel);
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterTravelTemplates() {
    host::Addressables::RegisterTemplate(TravelDepartDialog::TemplateAddress, BuildTravelDepartDialog);
    host::Addressables::RegisterTemplate(ToolStorageDialog::TemplateAddress, BuildToolStorageDialog);
    host::Addressables::RegisterTemplate(ToolStorageController::PanelAddress, BuildToolPanel);
    host::Addressables::RegisterTemplate(ConfirmSkipTicketUseDialog::TemplateAddress, BuildConfirmSkipTicketUseDialog);
    TravelResultDialog::RegisterTemplate();
    RegisterTravelAnimationTemplates();
}

// The object must not be null. An image or button it already has is reused, so no second one is
// added.
void BuildGotoTravelButton(GotoTravelButtonView& view, const host::Ref<host::GameObject>& object) {
    auto image = object->GetComponent<host::Image>();
    if (!image) image = object->AddComponent<host::Image>();
    auto button = object->GetComponent<host::Button>();
    if (!button) button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    // Usable once the journey controller has bound it and given it its face.
    button->SetInteractable(false);
    view.button = button;
    view.timerText = Label(object, "Timer", {0, -90}, {280, 70}, 44);
    // Per season a tint, per face a shade: at home, travelling, back.
    const host::Color32 seasons[] = {{250, 170, 200, 255}, {110, 200, 110, 255}, {230, 140, 60, 255}, {150, 190, 240, 255}};
    // Shades go 10/10, 8/10 and 6/10 of the tint, with alpha untouched. Spring's red 250 becomes
    // 250, 200, 150. The product is worked out as int, so 250 * 10 does not overflow the byte, and
    // the division comes last. Face positions 0, 1 and 2 match Athome, Traveling and Return in
    // TravelState; None is -1 and has no face here.
    auto set = [&](int season) {
        GotoTravelButtonView::SpriteSet faces;
        for (int face = 0; face < 3; ++face) {
            host::Color32 c = seasons[season];
            c.r = static_cast<std::uint8_t>(c.r * (10 - 2 * face) / 10);
            c.g = static_cast<std::uint8_t>(c.g * (10 - 2 * face) / 10);
            c.b = static_cast<std::uint8_t>(c.b * (10 - 2 * face) / 10);
            faces.push_back(Solid(c));
        }
        return faces;
    };
    // Rows are languages, columns are seasons in the order of the tint table above; a column out
    // of step would give a season another's colours.
    GotoTravelButtonView::SpriteSet* sets[3][4] = {
        {&view.buttonSpriteSpringJA, &view.buttonSpriteSummerJA, &view.buttonSpriteAutumJA, &view.buttonSpriteWinterJA},
        {&view.buttonSpriteSpringEN, &view.buttonSpriteSummerEN, &view.buttonSpriteAutumEN, &view.buttonSpriteWinterEN},
        {&view.buttonSpriteSpringTW, &view.buttonSpriteSummerTW, &view.buttonSpriteAutumTW, &view.buttonSpriteWinterTW}};
    // Every language gets sprites of its own, yet the colours depend on the season alone, so the
    // three rows look alike.
    for (auto& language : sets)
        for (int season = 0; season < 4; ++season) *language[season] = set(season);
}

}  // namespace Wamelo
