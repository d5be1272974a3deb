/*
 * Shows the player an item already granted, in one of three dialogs, and builds the templates
 * those dialogs are copied from. In each, a setter starts a Fill coroutine and keeps it in
 * filling_; Fill awaits RewardIcon::Load, which stores the picture in the dialog's _icon and
 * answers a sprite for the image. The dialog may close during that wait, so Fill holds a Ref and
 * tests it before touching the dialog again. A template is built inactive, given its fields and
 * only then activated; OnCopied points a copy's fields at its own objects, and OnWake connects the
 * buttons. OnDestroy gives the picture back.
 */
#include "game/items/RewardDialog.h"

#include <exception>
#include <span>
#include <utility>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/room/CharacterManager.h"
#include "game/items/GourmetBonusDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/items/RewardLayout.h"
#include "game/session/APIServer.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using Category = APIHelper::ItemCategory;

Pallex::ILogger& Log() { return Pallex::Logger::Get("RewardDialog"); }

std::string What(const std::exception_ptr& error) { return Pallex::ExceptionMessage(error); }

// The listener holds a Ref instead of the raw owner and resolves it at each tap, so a tap after
// the owner has gone does nothing. T comes from both the owner and the method, so the two must
// name the same class unless the caller spells T out. A button that is not set is skipped.
template <class T>
void Wire(const host::Ref<host::Button>& button, T* owner, void (T::*method)()) {
    if (!button) return;
    button->onClick().AddListener([self = host::Ref<T>(owner), method] {
        if (T* target = self.Get()) (target->*method)();
    });
}

}  // namespace

// ---- Icons ----

host::Task<host::TexturePtr> RewardIcon::LoadTexture(APIHelper::ItemCategory category, std::int32_t id) {
    const std::string key = AssetAddressHelper::GetItemImageAddress(category, id);
    auto load = host::Addressables::LoadTextureAsync(key);
    host::TexturePtr texture = co_await load;
    // Turning a null picture into an exception means Load gets past its await only with a real
    // texture, and the Fill that called it reports the key in its warning.
    if (!texture) throw Pallex::NullReferenceException("No item picture at " + key);
    co_return texture;
}

// Ends one load made by LoadTexture, so it must run once for each texture. Null is accepted, which
// lets Reset run on an icon that never got a picture.
void RewardIcon::Give(const host::TexturePtr& texture) {
    if (texture) host::Addressables::Release(texture);
}

host::SpritePtr RewardIcon::Keep(host::TexturePtr texture) {
    // The picture held before is released ahead of the new one being stored; once texture_ is
    // overwritten, nothing here could give the old one back.
    Reset();
    texture_ = std::move(texture);
    return TextureExtensions::ToSprite(texture_);
}

void RewardIcon::Reset() {
    Give(texture_);
    // Clearing the pointer makes a second Reset harmless. That matters because a dialog's
    // OnDestroy and the RewardIcon destructor both call it, and the texture must be released once.
    texture_.reset();
}

// ---- RewardDialog ----

void RewardDialog::SetView(std::int32_t titleId, std::int32_t category, std::int32_t id, std::int32_t quantity) {
    // An id of 0 or below leaves the template's title, DefaultTitleId, in place.
    if (titleId > 0 && _title) _title->SetMessageId(titleId);
    // A quantity of 3 reads "×3". Title and count are set before the fill starts, so they stay
    // even when the fill fails.
    if (_count) _count->SetText("×" + std::to_string(quantity));
    // Fill is static and gets a Ref, not this, because it can still be running when the dialog has
    // closed.
    filling_ = Fill(host::Ref<RewardDialog>(this), APIHelper::ToItemCategoryFromId(category), id);
}

host::Task<void> RewardDialog::Fill(host::Ref<RewardDialog> self, APIHelper::ItemCategory category, std::int32_t id) {
    try {
        const APIHelper::ItemMasterInfo info = APIHelper::GetItemMasterInfo(id, category);
        // Name is optional and is dereferenced twice below, so an item without master data has to
        // stop here. The exception goes to the catch in this same function, before any picture is
        // loaded.
        if (!info.Name)
            throw Pallex::InvalidOperationException("No master data for item " + std::to_string(id) + " of category " +
                                                    std::to_string(static_cast<int>(category)));
        // The name goes in ahead of the await, so the player can read it while the picture is
        // still loading.
        if (self && self->_itemName) self->_itemName->SetText(*info.Name);
        auto loading = RewardIcon::Load(self, category, id);
        // The sprite is null when the dialog went away during the load; Load has then already
        // released the texture.
        host::SpritePtr sprite = co_await loading;
        // A dialog closed meanwhile shows nothing more; the refresh below still runs.
        if (self && self->_itemImage) self->_itemImage->SetSprite(sprite);
        // The detail needs the sprite as well as the texts, so it gets its data only after the
        // load. An item without a description passes an empty one.
        if (self && self->_itemContentDialogCreater)
            self->_itemContentDialogCreater->SetItemContentData(*info.Name, info.Info.value_or(""), sprite, category);
    } catch (...) {
        // A failed fill returns from here, so the home status is refreshed only after the steps
        // above have run without an exception.
        Log().Warn("RewardDialog: the reward could not be shown: " + What(std::current_exception()));
        co_return;
    }
    // After the grant the home flags and lists are asked for again, whether or not the
    // player is still looking at the dialog.
    host::Log::Info("RewardDialog: refreshing the home status after the reward");
    // This has its own try so that a failed refresh is logged as such and not as a reward that
    // could not be shown.
    try {
        auto refresh = APIServer::HomeStatus();
        (void)co_await refresh;
    } catch (...) {
        Log().Warn("RewardDialog: the home status refresh ended: " + What(std::current_exception()));
    }
}

// DialogParent is spelled out because the method belongs to the base class: with `this` being a
// RewardDialog, T would be deduced as two different types and the call would not compile.
void RewardDialog::OnWake() { Wire<DialogParent>(_closeButton, this, &DialogParent::OnClickCloseButton); }

void RewardDialog::OnDestroy() { _icon.Reset(); }

// Each Ref that the template builder sets needs a line here, or the copy would go on using the
// template's object. _icon and filling_ are left out because they are filled at run time, not in
// the template.
void RewardDialog::OnCopied(const host::CopyMap& map) {
    _title = map.Map(_title);
    _itemName = map.Map(_itemName);
    _itemImage = map.Map(_itemImage);
    _itemContentDialogCreater = map.Map(_itemContentDialogCreater);
    _count = map.Map(_count);
    _closeButton = map.Map(_closeButton);
}

// ---- GourmetBonusDialog ----

void GourmetBonusDialog::SetBonusData(std::int32_t category, std::int32_t id, std::int32_t count) {
    filling_ = Fill(host::Ref<GourmetBonusDialog>(this), APIHelper::ToItemCategoryFromId(category), id, count);
}

host::Task<void> GourmetBonusDialog::Fill(host::Ref<GourmetBonusDialog> self, APIHelper::ItemCategory category,
                                          std::int32_t id, std::int32_t count) {
    try {
        auto loading = RewardIcon::Load(self, category, id);
        host::SpritePtr sprite = co_await loading;
        // One test covers both the icon and the word, since nothing below suspends again.
        if (!self) co_return;
        if (self->m_itemIcon) self->m_itemIcon->SetSprite(sprite);
        const auto& names = APIHelper::ItemCategoryNameDic();
        const auto name = names.find(category);
        // The icon is already set at this point, so a category without a display name still shows
        // its picture and only the word stays as it was.
        if (name == names.end())
            throw Pallex::InvalidOperationException("No display name for category " +
                                                    std::to_string(static_cast<int>(category)));
        // The text names the category, not the item: a category called N with a count of 2 reads
        // "N ×2".
        if (self->m_getWord) self->m_getWord->SetText(name->second + " ×" + std::to_string(count));
    } catch (...) {
        Log().Warn("GourmetBonusDialog: the bonus could not be shown: " + What(std::current_exception()));
    }
}

// Closes this very dialog, not whichever is on top. The steps after Close use no member, so they
// do not depend on the dialog still existing. The bonus starts only if there is a character
// manager at that moment.
void GourmetBonusDialog::OnOkButton() {
    DialogManager::Close(host::Ref<DialogParent>(this));
    MainHeader::UpdateMainHeader();
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->StartGourmetBonus();
}

void GourmetBonusDialog::OnWake() { Wire(_okButton, this, &GourmetBonusDialog::OnOkButton); }

void GourmetBonusDialog::OnDestroy() { _icon.Reset(); }

void GourmetBonusDialog::OnCopied(const host::CopyMap& map) {
    m_itemIcon = map.Map(m_itemIcon);
    m_getWord = map.Map(m_getWord);
    _okButton = map.Map(_okButton);
}

// ---- PhotoUploadRewardDialog ----

void PhotoUploadRewardDialog::SetRewardData(std::int32_t category, std::int32_t id) {
    filling_ = Fill(host::Ref<PhotoUploadRewardDialog>(this), APIHelper::ToItemCategoryFromId(category), id);
}

host::Task<void> PhotoUploadRewardDialog::Fill(host::Ref<PhotoUploadRewardDialog> self,
                                               APIHelper::ItemCategory category, std::int32_t id) {
    try {
        auto loading = RewardIcon::Load(self, category, id);
        host::SpritePtr sprite = co_await loading;
        // The icon is all this dialog fills in; its title is fixed by the template. If the load
        // fails, the image keeps no sprite and the OK button still works.
        if (self && self->_rewardIcon) self->_rewardIcon->SetSprite(sprite);
    } catch (...) {
        Log().Warn("PhotoUploadRewardDialog: the reward icon could not be shown: " +
                   What(std::current_exception()));
    }
}

// As in GourmetBonusDialog, Close comes first and no member is used after it.
void PhotoUploadRewardDialog::OnOkButton() {
    DialogManager::Close(host::Ref<DialogParent>(this));
    MainHeader::UpdateMainHeader();
}

void PhotoUploadRewardDialog::OnWake() { Wire(_okButton, this, &PhotoUploadRewardDialog::OnOkButton); }

void PhotoUploadRewardDialog::OnDestroy() { _icon.Reset(); }

void PhotoUploadRewardDialog::OnCopied(const host::CopyMap& map) {
    _rewardIcon = map.Map(_rewardIcon);
    _okButton = map.Map(_okButton);
}

// ---- Templates ----

namespace {

using Object = host::Ref<host::GameObject>;

constexpr std::int32_t kOkLabel = 1000;
const host::Color kWindow{1.0f, 0.97f, 0.9f, 1}, kOk{1.0f, 0.82f, 0.24f, 1}, kIconBack{0.93f, 0.9f, 0.84f, 1};

// The dialogs' labels are all one size.
host::Ref<host::Text> Label(const Object& parent, const char* name, host::Vector2 position, int fontSize,
                            std::int32_t messageId = -1) {
    // Centred in the 900 wide window, a width of 880 leaves 10 free at each side.
    auto text = RewardLayout::Label(parent, name, position, {880, 100}, fontSize, messageId);
    text->SetColor(RewardLayout::kInk);
    return text;
}

// The shaded root (built inactive, so that a copy wakes only once it is whole) and its window.
template <class T>
host::Ref<T> Root(const Object& parent, const char* name, Object& root, Object& window) {
    root = RewardLayout::DimmedRoot(parent, name);
    // The component goes onto an inactive root on purpose: waking now, OnWake would find the
    // button fields still empty, and Wire would skip them. The caller must therefore set the
    // fields first and activate the root last.
    auto dialog = root->AddComponent<T>();
    window = RewardLayout::Place(root, "Window", {0, 0}, {900, 900});
    window->AddComponent<host::Image>()->SetColor(kWindow);
    return dialog;
}

// The icon's frame and the image the icon goes into (empty until the picture is in).
host::Ref<host::Image> Icon(const Object& window, host::Vector2 position, Object* iconOut = nullptr) {
    auto frame = RewardLayout::Place(window, "IconFrame", position, {280, 280});
    frame->AddComponent<host::Image>()->SetColor(kIconBack);
    // The 240 image in the 280 frame leaves a border of 20 all round. Only the inner object is
    // handed out through iconOut, for a caller that wants to add a button to it.
    auto icon = RewardLayout::Place(frame, "Icon", {0, 0}, {240, 240});
    auto image = icon->AddComponent<host::Image>();
    image->SetPreserveAspect(true);
    if (iconOut) *iconOut = icon;
    return image;
}

host::Ref<host::Button> OkButton(const Object& window) {
    // The button reaches from -402 to -258 (144 high around -330), and the window's lower edge is
    // at -450, so 48 stay free below it.
    auto object = RewardLayout::Place(window, "OkButton", {0, -330}, {360, 144});
    auto image = object->AddComponent<host::Image>();
    image->SetColor(kOk);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    // The label is wider than its 360 button, but labels take no touch, so the tap area remains
    // the button's own.
    Label(object, "Label", {0, 0}, 44, kOkLabel);
    return button;
}

Object BuildRewardDialog(const Object& parent, std::span<const std::uint8_t>) {
    Object root, window, icon;
    auto dialog = Root<RewardDialog>(parent, "RewardDialog", root, window);
    // Label answers the Text, while SetView needs the LocalizationText on the same object to swap
    // the message id, hence the detour through the game object.
    dialog->_title = Label(window, "Title", {0, 350}, 52, RewardDialog::DefaultTitleId)
                         ->gameObject()
                         .GetComponent<LocalizationText>();
    dialog->_itemImage = Icon(window, {0, 110}, &icon);
    // The icon opens the item detail once the fill has given it its data.
    auto iconButton = icon->AddComponent<host::Button>();
    // Until Fill has handed over the item's data, a tap would have no detail to open.
    iconButton->SetInteractable(false);
    auto creater = icon->AddComponent<ItemContentDialogCreater>();
    creater->_button = iconButton;
    iconButton->onClick().AddListener([creater] {
        if (creater) creater->Create();
    });
    dialog->_itemContentDialogCreater = creater;
    dialog->_itemName = Label(window, "ItemName", {0, -90}, 44);
    dialog->_count = Label(window, "Count", {0, -180}, 44);
    dialog->_closeButton = OkButton(window);
    // Activation comes last, once each field that OnWake reads is set.
    root->SetActive(true);
    return root;
}

Object BuildGourmetBonusDialog(const Object& parent, std::span<const std::uint8_t>) {
    Object root, window;
    auto dialog = Root<GourmetBonusDialog>(parent, "GourmetBonusDialog", root, window);
    // The title is not kept in a field because nothing changes it after the build.
    Label(window, "Title", {0, 350}, 52, RewardDialog::DefaultTitleId);
    dialog->m_itemIcon = Icon(window, {0, 90});
    dialog->m_getWord = Label(window, "GetWord", {0, -140}, 44);
    dialog->_okButton = OkButton(window);
    root->SetActive(true);
    return root;
}

Object BuildPhotoUploadRewardDialog(const Object& parent, std::span<const std::uint8_t>) {
    Object root, window;
    auto dialog = Root<PhotoUploadRewardDialog>(parent, "PhotoUploadRewardDialog", root, window);
    Label(window, "Title", {0, 350}, 52, PhotoUploadRewardDialog::TitleId);
    dialog->_rewardIcon = Icon(window, {0, 60});
    dialog->_okButton = OkButton(window);
    root->SetActive(true);
    return root;
}

}  // namespace

// The builders are private to this file, so these static members are how the rest of the program
// gets them registered under their addresses.
void RewardDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildRewardDialog); }

void GourmetBonusDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildGourmetBonusDialog);
}

void PhotoUploadRewardDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildPhotoUploadRewardDialog);
}

}  // namespace Wamelo
