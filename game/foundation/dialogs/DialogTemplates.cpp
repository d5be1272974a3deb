#include "game/foundation/dialogs/DialogTemplates.h"

#include <memory>
#include <string>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/widgets/TVUpperCarousel.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/items/ConfirmCMWatchDialog.h"
#include "game/items/GourmetBonusDialog.h"
#include "game/items/ItemCommonContentDialog.h"
#include "game/items/ConfirmSellItemDialog.h"
#include "game/items/ItemPanel.h"
#include "game/items/RemakeDialog.h"
#include "game/items/SouvenirContentDialog.h"
#include "game/items/SuccessRemakeDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/items/LoginBonusDialog.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/MissionListDialog.h"
#include "game/items/PresentBoxDialog.h"
#include "game/items/RewardDialog.h"
#include "game/journey/travel/TravelConfimDialog.h"
#include "game/journey/photo/AlbumTemplates.h"
#include "game/journey/collection/CollectionTemplates.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TutorialDialog.h"
#include "game/journey/travel/TutorialParts.h"
#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/EventTrigger.h"

namespace Wamelo {
namespace {

using host::Ref;

// Pictures are drawn at a twelfth of their size and shown at full size, so the dialog's
// sprites stay small.
constexpr int kPictureScale = 12;

host::SpritePtr Panel(host::Vector2 size, host::Color32 fill, host::Color32 frame) {
    const int w = static_cast<int>(size.x) / kPictureScale;
    const int h = static_cast<int>(size.y) / kPictureScale;
    auto texture = std::make_shared<host::Texture2D>(w, h, fill);
    for (int x = 0; x < w; ++x) {
        texture->SetPixel(x, 0, frame);
        texture->SetPixel(x, h - 1, frame);
    }
    for (int y = 0; y < h; ++y) {
        texture->SetPixel(0, y, frame);
        texture->SetPixel(w - 1, y, frame);
    }
    return host::Sprite::FromTexture(texture, 100.0f / kPictureScale);
}

struct CommonDialogSprites {
    std::vector<host::SpritePtr> windows, ok, ng;
};

const CommonDialogSprites& Sprites() {
    static const CommonDialogSprites sprites = [] {
        CommonDialogSprites s;
        const host::Color32 cream{255, 250, 235, 255}, brown{120, 72, 40, 255};
        const host::Color32 yellow{255, 210, 60, 255}, gold{190, 140, 20, 255};
        const host::Color32 tan{160, 110, 70, 255}, dark{90, 55, 30, 255};
        for (DialogSize size : {DialogSize::Small, DialogSize::Medium, DialogSize::Big})
            s.windows.push_back(Panel(CommonDialog::DialogSizeData().at(size), cream, brown));
        for (host::Vector2 size :
             {host::Vector2{360, 144}, host::Vector2{444, 156}, host::Vector2{528, 168}}) {
            s.ok.push_back(Panel(size, yellow, gold));
            s.ng.push_back(Panel(size, tan, dark));
        }
        return s;
    }();
    return sprites;
}

Ref<host::GameObject> Child(const Ref<host::GameObject>& parent, const std::string& name,
                            host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

Ref<host::Text> Label(const Ref<host::GameObject>& parent, const std::string& name, host::Vector2 position,
                      host::Vector2 size, std::int32_t messageId, int fontSize) {
    auto object = Child(parent, name, position, size);
    auto text = object->AddComponent<host::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    text->SetRaycastTarget(false);
    auto binding = object->AddComponent<LocalizationText>();
    binding->_text = text;
    binding->_messageId = messageId;
    return text;
}

// An inactive button template with a label bound to a message.
Ref<host::Button> ButtonTemplate(const Ref<host::GameObject>& parent, const std::string& name,
                                 const host::SpritePtr& sprite, std::int32_t labelId) {
    auto object = Child(parent, name, {0, 0}, {360, 144});
    object->SetActive(false);
    auto image = object->AddComponent<host::Image>();
    image->SetSprite(sprite);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    Label(object, "Label", {0, 0}, {340, 120}, labelId, 44);
    return button;
}

// Opens and closes by scale; the closing state is what the dialog stack waits for.
std::shared_ptr<const host::AnimatorController> DialogAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<host::AnimatorController>();
        c->name = "Dialog";
        for (auto [name, length] : {std::pair{"Open", 0.2f}, std::pair{"Close", 0.15f}}) {
            host::AnimatorState state;
            state.name = name;
            state.length = length;
            c->states.push_back(state);
        }
        return std::shared_ptr<const host::AnimatorController>(c);
    }();
    return controller;
}

// Message ids of the template labels: the OK look says "OK", the NG look "Close".
constexpr std::int32_t kOkLabel = 1000;
constexpr std::int32_t kCloseLabel = 1024;

// A full-screen root whose shade takes the touches meant for what lies below, with the
// dialog component T on it.
template <class T>
Ref<T> DialogRoot(const Ref<host::GameObject>& parent, const std::string& name, Ref<host::GameObject>& root) {
    root = host::GameObject::Create(name);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    auto shade = root->AddComponent<host::Image>();
    shade->SetColor({0, 0, 0, 0.5f});
    return root->AddComponent<T>();
}

// The body that opens and closes with the dialog's animation.
Ref<host::GameObject> AnimatedBody(const Ref<host::GameObject>& root, host::Vector2 size,
                                   Ref<host::Animator>* animatorOut = nullptr) {
    auto body = Child(root, "Body", {0, 0}, size);
    auto closing = body->AddComponent<ClosingAnimatable>();
    closing->animator = body->AddComponent<host::Animator>();
    closing->animator->SetRuntimeAnimatorController(DialogAnimations());
    if (animatorOut) *animatorOut = closing->animator;
    return body;
}

// The common dialog's window, labels and button templates in a window of `size`; answers the
// window.
Ref<host::GameObject> FillCommonDialog(CommonDialog& dialog, const Ref<host::GameObject>& root,
                                       DialogSize size) {
    const CommonDialogSprites& sprites = Sprites();
    const host::Vector2 extent = CommonDialog::DialogSizeData().at(size);
    const float top = extent.y / 2;
    auto window = Child(AnimatedBody(root, extent), "Window", {0, 0}, extent);
    dialog._window = window->AddComponent<host::Image>();
    dialog._window->SetSprite(sprites.windows.at(static_cast<std::size_t>(size)));
    dialog._head = Label(window, "Head", {0, top - 120}, {900, 110}, -1, 52);
    dialog._wording =
        Label(window, "Wording", {0, size == DialogSize::Big ? -300.0f : 60.0f}, {880, 300}, -1, 40);
    auto buttons = Child(window, "Buttons", {0, 150 - top}, {1008, 180});
    dialog._buttonParent = buttons->GetComponent<host::RectTransform>();
    // The templates are kept apart from the buttons made of them, so that a path through
    // "Buttons" names only the dialog's live buttons.
    auto templates = Child(window, "ButtonTemplates", {0, 150 - top}, {1008, 180});
    templates->SetActive(false);
    dialog._okButton = ButtonTemplate(templates, "OkButton", sprites.ok.front(), kOkLabel);
    dialog._ngButton = ButtonTemplate(templates, "NgButton", sprites.ng.front(), kCloseLabel);
    dialog._dialogSprite = sprites.windows;
    dialog._okButtonSprite = sprites.ok;
    dialog._ngButtonSprite = sprites.ng;
    return window;
}

Ref<host::GameObject> BuildCommonDialog(const Ref<host::GameObject>& parent) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<CommonDialog>(parent, "CommonDialog", root);
    FillCommonDialog(*dialog, root, DialogSize::Small);
    return root;
}

// The go button's storage notice: a common dialog of its own kind.
Ref<host::GameObject> BuildTravelConfimDialog(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<TravelConfimDialog>(parent, "TravelConfimDialog", root);
    FillCommonDialog(*dialog, root, DialogSize::Small);
    return root;
}

// An arrow that pages the carousel.
Ref<host::Image> Arrow(const Ref<host::GameObject>& parent, const std::string& name, float x,
                       const Ref<TVUpperCarousel>& carousel, void (TVUpperCarousel::*page)()) {
    auto object = Child(parent, name, {x, 0}, {96, 160});
    auto image = object->AddComponent<host::Image>();
    image->SetSprite(Sprites().ng.front());
    auto button = object->AddComponent<host::Button>();
    button->onClick().AddListener([carousel, page] {
        if (carousel) ((*carousel).*page)();
    });
    return image;
}

Ref<host::GameObject> BuildTutorialDialog(const Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<TutorialDialog>(parent, "TutorialDialog", root);
    auto window = FillCommonDialog(*dialog, root, DialogSize::Big);
    // The OK button waits for the last picture.
    dialog->_okButton->SetInteractable(false);

    auto area = Child(window, "Carousel", {0, 150}, {860, 640});
    auto carousel = area->AddComponent<TVUpperCarousel>();
    dialog->_upperCarousel = carousel;
    auto banner = Child(area, "Banner", {0, 40}, {760, 540});
    carousel->_banner = banner->AddComponent<host::Image>();
    carousel->_banner->SetPreserveAspect(true);
    auto trigger = banner->AddComponent<host::EventTrigger>();
    trigger->AddEntry(host::EventTriggerType::BeginDrag, [carousel](host::PointerEventData& e) {
        if (carousel) carousel->OnBeginDrag(e);
    });
    trigger->AddEntry(host::EventTriggerType::EndDrag, [carousel](host::PointerEventData& e) {
        if (carousel) carousel->OnEndDrag(e);
    });
    trigger->AddEntry(host::EventTriggerType::PointerClick, [carousel](host::PointerEventData&) {
        if (carousel) carousel->OnClickBanner();
    });
    carousel->_sub = Arrow(area, "Sub", -410, carousel, &TVUpperCarousel::Sub);
    carousel->_add = Arrow(area, "Add", 410, carousel, &TVUpperCarousel::Add);

    static const host::SpritePtr dotOn = Panel({36, 36}, {255, 170, 40, 255}, {190, 120, 20, 255});
    static const host::SpritePtr dotOff = Panel({36, 36}, {220, 210, 200, 255}, {160, 150, 140, 255});
    carousel->_active = dotOn;
    carousel->_disable = dotOff;
    auto dots = Child(area, "Points", {0, -280}, {600, 40});
    carousel->_pointParent = dots;
    auto dot = Child(dots, "Point", {0, 0}, {36, 36});
    dot->AddComponent<host::Image>()->SetSprite(dotOff);
    dot->SetActive(false);
    carousel->_point = dot;
    return root;
}

Ref<host::GameObject> BuildAnnounceDialog(const Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<AnnounceDialog>(parent, "AnnounceDialog", root);
    const host::Vector2 extent = CommonDialog::DialogSizeData().at(DialogSize::Big);
    auto window = Child(AnimatedBody(root, extent, &dialog->_animator), "Window", {0, 0}, extent);
    window->AddComponent<host::Image>()->SetSprite(Sprites().windows.back());
    dialog->_head = Label(window, "Head", {0, 630}, {900, 110}, -1, 52);
    auto picture = Child(window, "Picture", {0, 80}, {880, 880});
    dialog->_image = picture->AddComponent<host::Image>();
    dialog->_image->SetPreserveAspect(true);
    dialog->_image->SetColor({1, 1, 1, 0});
    auto ok = Child(window, "OkButton", {0, -600}, {360, 144});
    ok->AddComponent<host::Image>()->SetSprite(Sprites().ok.front());
    ok->AddComponent<host::Button>()->onClick().AddListener([dialog] {
        if (dialog) dialog->OnClickOK();
    });
    dialog->_okButtonText = Label(ok, "Label", {0, 0}, {340, 120}, AnnounceDialog::IDYES, 44);
    return root;
}

}  // namespace

void RegisterDialogTemplates() {
    host::Resources::RegisterTemplate("Dialog/CommonDialog", BuildCommonDialog);
    WebViewDialog::RegisterTemplate();
    host::Addressables::RegisterTemplate("Dialog/TutorialDialog", BuildTutorialDialog);
    host::Addressables::RegisterTemplate("Dialog/AnnounceDialog", BuildAnnounceDialog);
    ItemCommonContentDialog::RegisterTemplate();
    RewardDialog::RegisterTemplate();
    GourmetBonusDialog::RegisterTemplate();
    PhotoUploadRewardDialog::RegisterTemplate();
    host::Addressables::RegisterTemplate("Dialog/TravelConfimDialog", BuildTravelConfimDialog);
    RegisterTravelTemplates();
    RegisterTutorialTemplates();
    RegisterPhotoTemplates();
    RegisterAlbumTemplates();
    RegisterCollectionTemplates();
    PresentBoxDialog::RegisterTemplate();
    LoginBonusDialog::RegisterTemplate();
    MissionListDialog::RegisterTemplate();
    ConfirmCMWatchDialog::RegisterTemplate();
    ItemPanel::RegisterTemplate();
    SouvenirContentDialog::RegisterTemplate();
    ConfirmSellItemDialog::RegisterTemplate();
    RemakeDialog::RegisterTemplate();
    SuccessRemakeDialog::RegisterTemplate();
    ItemStorageLimitupDialog::RegisterTemplate();
}

}  // namespace Wamelo
