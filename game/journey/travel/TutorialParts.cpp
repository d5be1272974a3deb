/*
 * Builds four tutorial screens in code and gives them their behaviour. Each builder assembles an
 * object tree, fills the public fields of the component on its root and activates that root last.
 * Copying such a tree runs OnCopied, which points the fields at the copy's own objects, and waking
 * runs OnWake, which connects the buttons through Wire. From then on a tap travels from the button
 * to a component method, and from there to an event or to the base dialog's handling. The result
 * dialog also makes its photo on waking and hands it out in Start, so that order must hold.
 */
#include "game/journey/travel/TutorialParts.h"

#include <span>
#include <string>

#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/travel/TravelLayout.h"
#include "game/session/data/APIHelper.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using Category = APIHelper::ItemCategory;

// The listener keeps a Ref instead of a raw pointer and resolves it at each tap, so a tap that
// arrives when Get answers null is dropped rather than calling a method on a dead component.
template <class T>
void Wire(const host::Ref<host::Button>& button, T* owner, void (T::*method)()) {
    // An empty reference is skipped without an error: the component still wakes, but nothing
    // answers the tap.
    if (!button) return;
    button->onClick().AddListener([self = host::Ref<T>(owner), method] {
        if (T* target = self.Get()) (target->*method)();
    });
}

}  // namespace

// ---- Buttons ----

void TutorialTravelButton::OnTapTravelButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    onTapButton.Invoke();
}

void TutorialTravelButton::OnWake() { Wire(_button, this, &TutorialTravelButton::OnTapTravelButton); }

// OnWake wires whatever _button holds at that moment, so this remap has to come first. Otherwise
// the copy would attach its listener to the button of the tree it was copied from.
void TutorialTravelButton::OnCopied(const host::CopyMap& map) { _button = map.Map(_button); }

void TutorialTravelResultButton::OnClick() { OnClickResult.Invoke(); }

void TutorialTravelResultButton::OnWake() { Wire(_button, this, &TutorialTravelResultButton::OnClick); }

void TutorialTravelResultButton::OnCopied(const host::CopyMap& map) { _button = map.Map(_button); }

// ---- The departure dialog ----

void TutorialTravelDepartDialog::OnGotoTravelButton() {
    DialogParent::OnClickOK();
    OnTapTravelButton.Invoke();
}

void TutorialTravelDepartDialog::OnWake() { Wire(_goButton, this, &TutorialTravelDepartDialog::OnGotoTravelButton); }

void TutorialTravelDepartDialog::OnCopied(const host::CopyMap& map) {
    Bg = map.Map(Bg);
    _goButton = map.Map(_goButton);
}

// ---- The result dialog ----

void TutorialTravelResultDialog::OnWake() {
    // T is named here because it cannot be deduced: the owner is a TutorialTravelResultDialog
    // while the method belongs to DialogParent, and Wire needs one type for both.
    Wire<DialogParent>(_closeButton, this, &DialogParent::OnClickCloseButton);
    // Made afresh at every waking, so two copies of the dialog never share a photo. Until then
    // Photo() answers null.
    _photoData = std::make_shared<PhotoData>();
    _photoData->ZellAreaId = PhotoAreaId;
    _photoData->ZellDestinationId = PhotoDestinationId;
    _photoData->CharacterId = PhotoCharacterId;
    _photoData->CharacterXpos = PhotoCharacterXpos;
}

// Relies on OnWake having filled _photoData. Missing panels, icons or pictures are passed over one
// by one, so a partly filled dialog still shows the rest.
void TutorialTravelResultDialog::Start() {
    if (_photoPanel) {
        _photoPanel->SetPhotoData(_photoData);
        _photoPanel->SetEnabledImage(false);
        _photoPanel->SetEnabledImage(true);
    }
    // An index past the end gives an empty sprite, and the matching lookup for the creaters an
    // empty reference, which fill then ignores.
    auto sprite = [this](std::size_t i) { return i < _rewardSprite.size() ? _rewardSprite[i] : host::SpritePtr(); };
    auto fill = [](const host::Ref<ItemContentDialogCreater>& creater, const APIHelper::ItemMasterInfo& info,
                   const host::SpritePtr& picture, Category category) {
        if (creater) creater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), picture, category);
    };
    const auto creater = [this](std::size_t i) {
        return i < _rewardCreaters.size() ? _rewardCreaters[i] : host::Ref<ItemContentDialogCreater>();
    };
    // Miles are no item with an id, so a default record stands in for the lookup; a name or text
    // it lacks becomes empty text. Slots 0, 1 and 2 must keep the order in which the builder
    // filled both vectors.
    fill(creater(0), APIHelper::ItemMasterInfo(), sprite(0), Category::Mile);
    fill(creater(1), APIHelper::GetItemMasterInfo(_tutorialRewardAccessoryID, Category::Accessory), sprite(1),
         Category::Accessory);
    fill(creater(2), APIHelper::GetItemMasterInfo(_tutorialRewardGourmetID, Category::Gourmet), sprite(2),
         Category::Gourmet);
    fill(_baggageCreater, APIHelper::GetItemMasterInfo(_tutorialbaggageItemID, Category::Handy), _baggageSprite,
         Category::Handy);
}

// Only references to objects of the copied tree are mapped. The sprites belong to no tree, so the
// copy goes on using the same ones.
void TutorialTravelResultDialog::OnCopied(const host::CopyMap& map) {
    for (auto& creater : _rewardCreaters) creater = map.Map(creater);
    _baggageCreater = map.Map(_baggageCreater);
    _photoPanel = map.Map(_photoPanel);
    _closeButton = map.Map(_closeButton);
}

// ---- Templates ----

namespace {

using Object = host::Ref<host::GameObject>;
using TravelLayout::Button;
using TravelLayout::DimmedRoot;
using TravelLayout::ItemDetail;
using TravelLayout::Label;
using TravelLayout::Place;
using TravelLayout::Window;

constexpr std::int32_t kOkLabel = 1000, kCloseLabel = 1024;
const host::Color kGo{1.0f, 0.82f, 0.24f, 1}, kNg{0.63f, 0.43f, 0.27f, 1};
// Where the base scene's go button sits in its safe area.
const host::Rect kGoButtonPlace(390, 280, 300, 300);

// The image is added first because the button takes it as its target graphic.
host::Ref<host::Button> ButtonOn(const Object& object, host::Color colour) {
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// All 64 pixels have one colour, so stretching the picture over a 220 by 220 icon shows no
// pattern.
host::SpritePtr Swatch(host::Color32 colour) {
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(8, 8, colour), 100.0f);
}

// A full-screen root (built inactive, so that a copy wakes only once it is whole) whose shade
// takes every touch but the button's.
Object MaskRoot(const Object& parent, const char* name) { return DimmedRoot(parent, name, 0.45f); }

Object BuildTutorialTravelButton(const Object& parent, std::span<const std::uint8_t>) {
    auto root = MaskRoot(parent, "TutorialTravelButton");
    auto component = root->AddComponent<TutorialTravelButton>();
    auto button = host::CreateAt(root, "GoButton", kGoButtonPlace);
    component->_button = ButtonOn(button, kGo);
    // Activation stays last: waking wires _button, and Wire passes over an empty one silently, so
    // activating earlier would leave a button that does nothing.
    root->SetActive(true);
    return root;
}

Object BuildTutorialTravelResultButton(const Object& parent, std::span<const std::uint8_t>) {
    auto root = MaskRoot(parent, "TutorialTravelResultButton");
    auto component = root->AddComponent<TutorialTravelResultButton>();
    // Uses the go button's rectangle, so both tutorial buttons appear at the same spot.
    auto button = host::CreateAt(root, "ResultButton", kGoButtonPlace);
    component->_button = ButtonOn(button, {0.55f, 0.8f, 0.95f, 1});
    root->SetActive(true);
    return root;
}

Object BuildTutorialTravelDepartDialog(const Object& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "TutorialTravelDepartDialog");
    auto dialog = root->AddComponent<TutorialTravelDepartDialog>();
    auto window = Window(root, {1000, 1500});
    dialog->Bg = window->GetComponent<host::Image>();
    // Switches off the window's image only, not its object, so the title and the go button below
    // it stay active.
    dialog->Bg->SetEnabled(false);
    Label(window, "Title", {0, 640}, {900, 110}, 52, 10002);
    dialog->_goButton = Button(window, "GoButton", {0, -600}, {420, 150}, kGo, kOkLabel, 44);
    root->SetActive(true);
    return root;
}

// One reward icon of the fixed result: its picture (the template's), the item detail on a
// tap, and its shown quantity.
host::Ref<ItemContentDialogCreater> RewardIcon(const Object& window, const char* name, host::Vector2 position,
                                               const std::string& quantity) {
    auto icon = Place(window, name, position, {220, 220});
    auto creater = ItemDetail(icon, icon->AddComponent<host::Image>());
    // Empty text means no quantity label at all, as for the baggage icon.
    if (!quantity.empty()) Label(icon, "Quantity", {0, -140}, {220, 60}, 36)->SetText(quantity);
    return creater;
}

Object BuildTutorialTravelResultDialog(const Object& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "TutorialTravelResultDialog");
    auto dialog = root->AddComponent<TutorialTravelResultDialog>();
    auto window = Window(root, {1000, 1500});
    dialog->_photoPanel = BuildPhotoPanel(window, host::Rect(180, 780, 640, 500));
    // Order matters: these pictures pair by index with the names and quantities below and with the
    // categories in Start.
    dialog->_rewardSprite = {Swatch({250, 200, 60, 255}), Swatch({120, 180, 230, 255}), Swatch({230, 120, 80, 255})};
    dialog->_baggageSprite = Swatch({140, 200, 120, 255});
    const char* names[] = {"RewardMile", "RewardSouvenir", "RewardFood"};
    const char* quantities[] = {"×100", "×1", "×1"};
    for (int i = 0; i < 3; ++i) {
        // The x positions come out as -300, 0 and 300; with icons 220 wide that leaves gaps of 80.
        auto creater = RewardIcon(window, names[i], {-300.0f + 300.0f * i, 120}, quantities[i]);
        creater->gameObject().GetComponent<host::Image>()->SetSprite(dialog->_rewardSprite[i]);
        dialog->_rewardCreaters.push_back(creater);
    }
    dialog->_baggageCreater = RewardIcon(window, "Baggage", {0, -250}, "");
    dialog->_baggageCreater->gameObject().GetComponent<host::Image>()->SetSprite(dialog->_baggageSprite);
    dialog->_closeButton = Button(window, "CloseButton", {0, -600}, {420, 150}, kNg, kCloseLabel, 44);
    root->SetActive(true);
    return root;
}

}  // namespace

// The builders are local to this source file, so this registration is the only way the catalog can
// reach them. It has to run before one of the four addresses is loaded.
void RegisterTutorialTemplates() {
    host::Addressables::RegisterTemplate(TutorialTravelButton::Address, BuildTutorialTravelButton);
    host::Addressables::RegisterTemplate(TutorialTravelResultButton::Address, BuildTutorialTravelResultButton);
    host::Addressables::RegisterTemplate(TutorialTravelDepartDialog::TemplateAddress, BuildTutorialTravelDepartDialog);
    host::Addressables::RegisterTemplate(TutorialTravelResultDialog::TemplateAddress, BuildTutorialTravelResultDialog);
}

}  // namespace Wamelo
