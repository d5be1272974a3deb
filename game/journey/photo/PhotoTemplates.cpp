/*
 * Builds the photo screens' objects in code and registers the builders under the addresses they
 * are loaded by. Small helpers make flat-coloured boxes, labels, buttons and dialog shells; the
 * dialog builders place these in a window and store the references in the dialog's fields. The
 * photo and its seasonal frame have builders of their own, shared by the photo dialog and the
 * tile. Registered roots are assembled inactive and switched on at the end, so their components
 * wake with the fields already set.
 */
#include "game/journey/photo/PhotoTemplates.h"

#include <span>
#include <string>

#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/journey/photo/PhotoDialog.h"
#include "game/journey/photo/PhotographDialog.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

using Ref = host::Ref<host::GameObject>;

// A tiny solid texture is enough, since a single colour looks the same at whatever size the image
// is drawn.
host::SpritePtr Swatch(host::Color32 colour) {
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
}

// A frame picture: a border of the season's colour around a clear middle.
host::SpritePtr FramePicture(host::Color32 colour) {
    // On a side of 64 with a border of 6, pixels 0 to 5 and 58 to 63 on each axis take the colour,
    // leaving a 52 by 52 middle.
    constexpr int kSide = 64;
    constexpr int kBorder = 6;
    // Starts fully transparent, so the pixels the loop skips let the photo show through.
    auto texture = std::make_shared<host::Texture2D>(kSide, kSide, host::Color32{0, 0, 0, 0});
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x < kBorder || y < kBorder || x >= kSide - kBorder || y >= kSide - kBorder)
                texture->SetPixel(x, y, colour);
    return host::Sprite::FromTexture(texture, 100.0f);
}

Ref Box(const Ref& parent, const std::string& name, host::Rect rect, host::Color32 colour) {
    auto object = host::CreateAt(parent, name, rect);
    object->AddComponent<host::Image>()->SetSprite(Swatch(colour));
    return object;
}

// The labels' ink: dark on the windows' and buttons' light colours.
constexpr host::Color kInk{0.33f, 0.24f, 0.16f, 1};

// An id of -1 adds no LocalizationText and leaves the text for the caller to fill; PhotoDialog's
// area name is made this way.
host::Ref<host::Text> Label(const Ref& parent, const std::string& name, host::Rect rect, std::int32_t messageId = -1) {
    auto object = host::CreateAt(parent, name, rect);
    auto text = object->AddComponent<host::Text>();
    text->SetColor(kInk);
    text->SetFontSize(36);
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    // Labels lie over buttons and must let taps through to them.
    text->SetRaycastTarget(false);
    if (messageId >= 0) {
        auto binding = object->AddComponent<LocalizationText>();
        binding->_text = text;
        binding->_messageId = messageId;
    }
    return text;
}

host::Ref<host::Button> ButtonAt(const Ref& parent, const std::string& name, host::Rect rect,
                                 std::int32_t labelId = -1) {
    auto object = Box(parent, name, rect, {250, 230, 200, 255});
    auto button = object->AddComponent<host::Button>();
    // Uses the image Box has just added, so the button's states tint its own background.
    button->SetTargetGraphic(object->GetComponent<host::Image>());
    // The label's rectangle starts at 0, 0 because it is relative to the button, and it covers the
    // button fully.
    if (labelId >= 0) Label(object, "Label", host::Rect(0, 0, rect.width, rect.height), labelId);
    return button;
}
// A button that reads `wording`.
host::Ref<host::Button> ButtonAt(const Ref& parent, const std::string& name, host::Rect rect,
                                 const Wording& wording) {
    // Called without a label id, so the base version adds no label and the one below is the only
    // one. Its wording is chosen once, when the button is built.
    auto button = ButtonAt(parent, name, rect);
    Label(button->GameObjectRef(), "Label", host::Rect(0, 0, rect.width, rect.height))
        ->SetText(InLanguage(wording));
    return button;
}

// A full-screen dialog root, built inactive, with its window.
template <class T>
host::Ref<T> Shell(const Ref& parent, const std::string& name, Ref& window, host::Rect windowRect) {
    // Returns the dialog component and hands the window back through `window`. The root is left
    // inactive: the caller fills in the dialog's fields and must then activate it, or the dialog
    // stays hidden.
    auto root = host::GameObject::Create(name);
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    // Half-transparent black over the full screen, which dims what lies behind the window.
    root->AddComponent<host::Image>()->SetSprite(Swatch({0, 0, 0, 128}));
    auto dialog = root->AddComponent<T>();
    window = Box(root, "Window", windowRect, {255, 250, 235, 255});
    return dialog;
}

Ref BuildPhotoDialog(const Ref& parent) {
    Ref window;
    auto dialog = Shell<PhotoDialog>(parent, "PhotoDialog", window, host::Rect(90, 360, 900, 1200));
    // The photo sits inside the frame's rectangle: 74 to 826 within 50 to 850 across, and 418 to
    // 982 within 400 to 1040 in height. Changing one rectangle means checking the other.
    dialog->_travelPhoto = BuildTravelPhoto(window, host::Rect(74, 418, 752, 564));
    dialog->_seasonalPhotoFrame = BuildSeasonalPhotoFrame(window, host::Rect(50, 400, 800, 640));
    dialog->photoAreaNameText = Label(window, "AreaName", host::Rect(50, 1080, 800, 90));
    // The three buttons are 250 wide with gaps of 25, at 50 to 300, 325 to 575 and 600 to 850,
    // which lines them up with the frame's edges.
    dialog->_favoriteButton = ButtonAt(window, "FavoriteButton", host::Rect(50, 220, 250, 120));
    // Made separately rather than through ButtonAt's label id, because ButtonAt returns the button
    // alone and the dialog needs the label's LocalizationText to change its message.
    auto favoriteLabel = Label(dialog->_favoriteButton->GameObjectRef(), "Label", host::Rect(0, 0, 250, 120),
                               PhotoDialog::FAVOTITE_MESSEGE_ID);
    dialog->favoriteButtonText = favoriteLabel->GetComponent<LocalizationText>();
    // Kept as an object rather than a button, so the dialog can hide it whole.
    dialog->deleteButton =
        ButtonAt(window, "DeleteButton", host::Rect(325, 220, 250, 120), Wordings::Delete)->GameObjectRef();
    dialog->_uploadButton = ButtonAt(window, "UploadButton", host::Rect(600, 220, 250, 120), Wordings::Share);
    dialog->_closeButton = ButtonAt(window, "CloseButton", host::Rect(300, 40, 300, 110), 1024);
    auto root = dialog->GameObjectRef();
    root->SetActive(true);
    return root;
}

// Follows the same steps as BuildPhotoDialog; the two buttons are stored in the dialog's fields
// and get no listener here.
Ref BuildPhotographDialog(const Ref& parent) {
    Ref window;
    auto dialog = Shell<PhotographDialog>(parent, "PhotographDialog", window, host::Rect(90, 360, 900, 1200));
    dialog->_photograph = Box(window, "Photograph", host::Rect(50, 300, 800, 700), {220, 220, 220, 255});
    dialog->_photographButton = ButtonAt(window, "PhotographButton", host::Rect(300, 180, 300, 110),
                                         Wording{"撮影する", "Take a photo", "拍照"});
    dialog->_closeButton = ButtonAt(window, "CloseButton", host::Rect(300, 40, 300, 110), 1024);
    auto root = dialog->GameObjectRef();
    root->SetActive(true);
    return root;
}

Ref BuildConfirmSavePhotoDialog(const Ref& parent) {
    Ref window;
    auto dialog = Shell<ConfirmSavePhotoDialog>(parent, "ConfirmSavePhotoDialog", window,
                                                host::Rect(140, 660, 800, 600));
    auto close = ButtonAt(window, "CloseButton", host::Rect(250, 40, 300, 110), 1024);
    // The close button is wired here rather than stored in a field, and the captured reference is
    // tested in case the dialog is gone.
    close->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickCloseButton();
    });
    auto root = dialog->GameObjectRef();
    root->SetActive(true);
    return root;
}

}  // namespace

// Each call makes its own three materials, so values set on one photo's materials do not show up
// on another's.
host::Ref<TravelPhoto> BuildTravelPhoto(const Ref& parent, host::Rect rect) {
    auto object = host::CreateAt(parent, "TravelPhoto", rect);
    auto image = object->AddComponent<host::Image>();
    image->SetRaycastTarget(false);
    auto photo = object->AddComponent<TravelPhoto>();
    photo->_photo = image;
    auto paint = host::Shader::Find("UI/PaintAtUV");
    photo->baseMaterial = std::make_shared<host::Material>(paint);
    photo->baseMaterial->SetName("PhotoMaterial");
    // Shares the paint shader with baseMaterial but is a separate object, so the two can hold
    // different settings at once.
    photo->saveMaterial = std::make_shared<host::Material>(paint);
    photo->saveMaterial->SetName("PhotoSaveMaterial");
    photo->baseGrayscaleMaterial = std::make_shared<host::Material>(host::Shader::Find("UI/Grayscale"));
    photo->baseGrayscaleMaterial->SetName("PhotoGrayscaleMaterial");
    return photo;
}

// The pictures are added in a fixed order, with index 0 for no season and 1 to 4 for spring to
// winter. Code that picks one by index depends on that order.
host::Ref<SeasonalPhotoFrame> BuildSeasonalPhotoFrame(const Ref& parent, host::Rect rect) {
    auto object = host::CreateAt(parent, "SeasonalPhotoFrame", rect);
    auto image = object->AddComponent<host::Image>();
    image->SetRaycastTarget(false);
    auto frame = object->AddComponent<SeasonalPhotoFrame>();
    frame->photoFrame = image;
    // None, spring, summer, autumn, winter.
    for (host::Color32 colour : {host::Color32{240, 240, 240, 255}, host::Color32{250, 180, 200, 255},
                                 host::Color32{120, 200, 250, 255}, host::Color32{230, 140, 60, 255},
                                 host::Color32{200, 220, 255, 255}})
        frame->seasonalPhotoFrames.push_back(FramePicture(colour));
    // Shows the seasonless frame until a season is applied.
    image->SetSprite(frame->seasonalPhotoFrames.front());
    return frame;
}

namespace {

// The tile's parts on `object`, which covers `size`.
host::Ref<PhotoPanel> FillPhotoPanel(const Ref& object, host::Vector2 size) {
    // The tile's own area with its origin at 0, 0, because the parts below are children of
    // `object`.
    const host::Rect rect(0, 0, size.x, size.y);
    auto background = object->AddComponent<host::Image>();
    background->SetSprite(Swatch({255, 255, 255, 255}));
    auto panel = object->AddComponent<PhotoPanel>();
    panel->_photoButton = object->AddComponent<host::Button>();
    panel->_photoButton->SetTargetGraphic(background);
    // The margin is 3% of the width on all four sides: a 320 by 260 tile gets 9.6, so its photo
    // measures 300.8 by 240.8.
    const float inset = rect.width * 0.03f;
    panel->_travelPhoto =
        BuildTravelPhoto(object, host::Rect(inset, inset, rect.width - 2 * inset, rect.height - 2 * inset));
    panel->_seasonalPhotoFrame = BuildSeasonalPhotoFrame(object, host::Rect(0, 0, rect.width, rect.height));
    // Hidden to match a tile that has no image bound yet. If the frame started visible, the first
    // SetEnabledImage(true) would see no change and return without binding the photo.
    panel->_seasonalPhotoFrame->SetVisible(false);
    // A 40 by 40 pin set 8 in from two edges: on a 320 by 260 tile it starts at 272, 212 and ends
    // at 312, 252.
    auto pin = Box(object, "FavoritePin", host::Rect(rect.width - 48, rect.height - 48, 40, 40), {230, 60, 80, 255});
    panel->favoritePin = pin->GetComponent<host::Image>();
    // Hidden at first, since a new tile has no photo and so no favourite to mark.
    pin->SetActive(false);
    return panel;
}

}  // namespace

// For tiles placed straight into a screen that is being built; the registered template below makes
// the same tile at a fixed size.
host::Ref<PhotoPanel> BuildPhotoPanel(const Ref& parent, host::Rect rect) {
    return FillPhotoPanel(host::CreateAt(parent, "PhotoPanel", rect), {rect.width, rect.height});
}

// Can be called by itself when just the photograph dialog is needed; RegisterPhotoTemplates calls
// it as well.
void RegisterPhotographDialogTemplate() {
    host::Addressables::RegisterTemplate(
        "Dialog/PhotographDialog", [](const Ref& parent, std::span<const std::uint8_t>) { return BuildPhotographDialog(parent); });
}

void RegisterPhotoTemplates() {
    host::Addressables::RegisterTemplate("Dialog/PhotoDialog",
                                         [](const Ref& parent, std::span<const std::uint8_t>) { return BuildPhotoDialog(parent); });
    RegisterPhotographDialogTemplate();
    host::Addressables::RegisterTemplate("Dialog/ConfirmSavePhotoDialog", [](const Ref& parent, std::span<const std::uint8_t>) {
        return BuildConfirmSavePhotoDialog(parent);
    });
    // Builds its root by hand instead of calling BuildPhotoPanel, so that the tile can stay
    // inactive while its parts are filled in.
    host::Addressables::RegisterTemplate(PhotoPanelTemplateAddress, [](const Ref& parent, std::span<const std::uint8_t>) {
        auto root = host::GameObject::Create("PhotoPanel");
        root->SetActive(false);
        root->SetParent(parent);
        // Must match the size given to FillPhotoPanel, which lays out the parts from its argument
        // and does not read the root's own size.
        root->AddComponent<host::RectTransform>()->SetSizeDelta({320, 260});
        FillPhotoPanel(root, {320, 260});
        root->SetActive(true);
        return root;
    });
}

}  // namespace Wamelo
