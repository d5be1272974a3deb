/*
 * Builds the photo album screen in code and registers it under the album's address, together with
 * the capacity extension dialog. The build runs from the top bar through the scroll list and the
 * empty-album text to the bottom buttons, and hands the nodes the album drives later to fields of
 * AlbumSubscene. The root stays inactive until those fields are filled. Button handlers hold a
 * reference to the album, test it and only forward the press; the list starts without tiles, which
 * the album adds itself.
 */
#include "game/journey/photo/AlbumTemplates.h"

#include <span>

#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoStorageLimitupDialog.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

namespace {

using Ref = host::Ref<host::GameObject>;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
// The list: three columns of tiles in a scroll view between the album's bars.
constexpr host::Vector2 kCell{320, 260};
// Three cells of 320, two gaps of 20 and the grid's side padding of 40 + 40 make 960 + 40 + 80 =
// 1080, exactly kWidth; change one and the others must follow.
constexpr float kSpacing = 20;
// Heights count from the bottom edge: the return button reaches 40 + 140 = 180, below the list's
// start at 220, and the top bar takes the 1920 - 1640 = 280 above the list.
constexpr float kListBottom = 220;
constexpr float kListTop = 1640;

Ref Place(const Ref& parent, const char* name, host::Rect rect) { return host::CreateAt(parent, name, rect); }

host::Ref<host::Text> Label(const Ref& parent, const char* name, host::Rect rect, int fontSize = 44) {
    auto text = Place(parent, name, rect)->AddComponent<host::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(host::Text::Alignment::MiddleCenter);
    // The label lies over its button's image, so it must not catch the press meant for the button.
    text->SetRaycastTarget(false);
    return text;
}

template <class Handler>
host::Ref<host::Button> Pressable(const Ref& parent, const char* name, host::Rect rect, const char* caption,
                                  Handler handler) {
    auto object = Place(parent, name, rect);
    auto image = object->AddComponent<host::Image>();
    image->SetColor({0.98f, 0.9f, 0.78f, 1});
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    Label(object, "Label", host::Rect(0, 0, rect.width, rect.height), 40)->SetText(caption);
    button->onClick().AddListener(std::move(handler));
    return button;
}

Ref BuildAlbum(const Ref& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("AlbumSubscene");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0.95f, 0.93f, 0.88f, 1});
    auto album = root->AddComponent<AlbumSubscene>();
    const host::Ref<AlbumSubscene> self = album;

    // The top bar: the counter, the capacity extension and the sort button.
    auto bar = Place(root, "TopBar", host::Rect(0, kListTop, kWidth, kHeight - kListTop));
    album->_count = Label(bar, "Count", host::Rect(40, 60, 300, 120), 52);
    album->_limitupButton = Pressable(bar, "LimitupButton", host::Rect(360, 60, 300, 120), "+5", [self] {
        // The extension is a task that nobody awaits here, so it is left to run on its own; the
        // sort handler is a plain call.
        if (self) host::Forget(self->OnClickPhotoLimitUpButton());
    });
    album->_buttonImage = album->_limitupButton->gameObject().GetComponent<host::Image>();
    // Found by the name Pressable gives its caption node. The sort button's label is looked up the
    // same way, so renaming the node there breaks both.
    album->_buttonText = album->_limitupButton->gameObject().FindChild("Label")->GetComponent<host::Text>();
    auto sort = Pressable(bar, "SortButton", host::Rect(700, 60, 340, 120),
                          InLanguage({"並び替え", "Sort", "排序"}), [self] {
                              if (self) self->OnClickSortChange();
                          });
    auto sortLabel = sort->gameObject().FindChild("Label");
    album->_sortText = sortLabel->AddComponent<LocalizationText>();
    album->_sortText->_text = sortLabel->GetComponent<host::Text>();
    album->_sortText->_messageId = -1;  // the template's caption until the first change

    // The list.
    auto slider = Place(root, "WameloSlider", host::Rect(0, kListBottom, kWidth, kListTop - kListBottom));
    auto view = Place(slider, "Scroll View", host::Rect(0, 0, kWidth, kListTop - kListBottom));
    auto scroll = view->AddComponent<host::ScrollRect>();
    scroll->SetHorizontal(false);
    view->AddComponent<host::RectMask2D>();
    auto content = host::GameObject::Create("Content");
    content->SetParent(view);
    auto contentRect = host::RectTransform::Of(content);
    // Anchored to the view's top edge with the pivot on top, the content grows downwards when its
    // height changes; the zero width in the size delta keeps it as wide as the view.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, kListTop - kListBottom});
    contentRect->SetAnchoredPosition({0, 0});
    auto grid = content->AddComponent<host::GridLayoutGroup>();
    grid->SetCellSize(kCell);
    grid->SetSpacing({kSpacing, kSpacing});
    grid->SetPadding({40, 40, 20, 20});
    grid->SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    scroll->SetContent(contentRect);
    album->_parentPhoto = content;
    album->_scrollViewRect = host::RectTransform::Of(view);

    auto empty = Label(root, "EmptyText", host::Rect(90, 900, 900, 120), 44);
    empty->SetText(InLanguage({"写真はまだありません", "No photos yet", "還沒有照片"}));
    empty->gameObject().SetActive(false);
    album->_text = empty->GameObjectRef();

    // The bottom bar: back to the home, with or without its menu.
    Pressable(root, "ReturnButton", host::Rect(40, 40, 440, 140), InLanguage(Wordings::Back), [self] {
        if (self) self->OnClickReturnSubSceneButton();
    });
    Pressable(root, "MenuButton", host::Rect(600, 40, 440, 140), InLanguage(Wordings::Menu), [self] {
        if (self) self->OnClickMenuButton();
    });

    // Comes last, since an active album may read the fields set above.
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterAlbumTemplates() {
    host::Addressables::RegisterTemplate(AlbumSubscene::TemplateAddress, BuildAlbum);
    PhotoStorageLimitupDialog::RegisterTemplate();
}

}  // namespace Wamelo
