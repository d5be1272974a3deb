/*
 * Builds the TV menu's template in code and answers its buttons. BuildTVDialog wires the dialog's
 * own buttons to TVDialog methods through Call while the object is still inactive; Start then
 * shows or hides the event button and loads its picture in the background. The buttons that open
 * another dialog pass their work to Guarded, which holds the shared one-action guard until the
 * work is over. Closing goes straight to the base class.
 */
#include "game/home/room/TVDialog.h"

#include <memory>
#include <span>
#include <string>

#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/HowToPlayEventDialog.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/events/EventUtil.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/TVCharacterSwitcher.h"
#include "game/items/CommercialButton.h"
#include "game/shop/ShopDialog.h"
#include "host/assets/Addressables.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

using host::Ref;

void Select() { SoundManager::PlaySe(SoundManager::WameloSE::Select); }

host::SpritePtr Solid(host::Color32 colour) {
    return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
}

Ref<host::Image> Panel(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                       host::Color32 colour) {
    auto object = host::CreateAt(parent, name, r);
    auto image = object->AddComponent<host::Image>();
    image->SetSprite(Solid(colour));
    return image;
}

// Turns a method into a click handler that looks its target up at the time of the click, so a
// handler left over from a destroyed component does nothing.
template <class T>
std::function<void()> Call(const Ref<T>& target, void (T::*handler)()) {
    return [target, handler] {
        if (T* t = target.Get()) (t->*handler)();
    };
}

Ref<host::Image> ButtonAt(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                          std::function<void()> onClick, const std::string& caption) {
    auto image = Panel(parent, name, r, {250, 230, 200, 255});
    auto button = image->gameObject().AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    button->onClick().AddListener(std::move(onClick));
    auto label = host::CreateAt(image->GameObjectRef(), "Label", host::Rect(0, 0, r.width, r.height))
                     ->AddComponent<host::Text>();
    label->SetText(caption);
    label->SetColor({0.33f, 0.24f, 0.16f, 1});
    label->SetFontSize(36);
    label->SetAlignment(host::Text::Alignment::MiddleCenter);
    // The label covers the whole button, so it is left out of hit tests and the tap falls on the
    // button's own image.
    label->SetRaycastTarget(false);
    return image;
}

// The menu: the two ad channels on top, the event button below them, the shop, news and
// how-to-play buttons, the pair's picture and the close button.
Ref<host::GameObject> BuildTVDialog(const Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("TVDialog");
    // Kept inactive until all fields are set, so that no component starts with half of its
    // references.
    root->SetActive(false);
    root->SetParent(parent);
    host::RectTransform::Of(root)->Stretch();
    root->AddComponent<host::Image>()->SetSprite(Solid({0, 0, 0, 128}));
    auto dialog = root->AddComponent<TVDialog>();
    auto window =
        Panel(root, "Window", host::Rect(90, 160, 900, 1600), {255, 250, 235, 255})->GameObjectRef();
    // Heights count from the window's bottom edge: the channels span 1190 to 1560 of 1600, and the
    // event button's top is at 960 + 160 = 1120, which leaves a gap of 70.
    CommercialButton::AddChannel(window, host::Rect(40, 1190, 400, 370), 1);
    CommercialButton::AddChannel(window, host::Rect(460, 1190, 400, 370), 2);
    dialog->_eventButton = ButtonAt(window, "EventButton", host::Rect(100, 960, 700, 160),
                                    Call(dialog, &TVDialog::OnClickHowToPlayEventButton), "");
    ButtonAt(window, "ShopButton", host::Rect(100, 780, 700, 140), Call(dialog, &TVDialog::OnClickShopButton),
             InLanguage({"ショップ", "Shop", "商店"}));
    ButtonAt(window, "InfoButton", host::Rect(100, 620, 700, 140), Call(dialog, &TVDialog::OnClickInfoButton),
             InLanguage({"お知らせ", "News", "最新消息"}));
    ButtonAt(window, "HowToPlayButton", host::Rect(100, 460, 700, 140),
             Call(dialog, &TVDialog::OnClickHowToPlayButton), InLanguage({"遊び方", "How to play", "玩法"}));
    auto pair = host::CreateAt(window, "Characters", host::Rect(250, 200, 400, 220));
    auto switcher = pair->AddComponent<TVCharacterSwitcher>();
    switcher->_leftChara = Panel(pair, "Left", host::Rect(0, 0, 190, 220), {255, 255, 255, 255});
    switcher->_rightChara = Panel(pair, "Right", host::Rect(210, 0, 190, 220), {255, 255, 255, 255});
    switcher->_tobimo = Solid({240, 150, 60, 255});
    switcher->_mofuri = Solid({250, 220, 120, 255});
    switcher->_ghostL = Solid({200, 200, 230, 160});
    switcher->_ghostR = Solid({210, 210, 240, 160});
    // The at-home pair is the authored picture, which stays for any travel state that
    // TVCharacterSwitcher::Start does not handle.
    switcher->_leftChara->SetSprite(switcher->_tobimo);
    switcher->_rightChara->SetSprite(switcher->_mofuri);
    ButtonAt(window, "CloseButton", host::Rect(300, 40, 300, 110),
             Call(dialog, &TVDialog::OnClickCloseButton), InLanguage(Wordings::Close));
    root->SetActive(true);
    return root;
}

}  // namespace

void TVDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildTVDialog); }

void TVDialog::Start() { SetEventImage(); }

void TVDialog::OnCopied(const host::CopyMap& map) { _eventButton = map.Map(_eventButton); }

// An event id of 0 means that no event runs. The button is switched at once, without waiting for
// the picture, so it shows its plain panel until LoadEventImage is done. A change of event is
// noticed only when this is called again.
void TVDialog::SetEventImage() {
    const int eventId = EventUtil::GetNowEventId();
    // Not awaited: the load may end after the dialog is gone, which LoadEventImage checks for
    // itself.
    if (eventId != 0) host::Forget(LoadEventImage(eventId));
    if (_eventButton) _eventButton->gameObject().SetActive(eventId != 0);
}

host::Task<void> TVDialog::LoadEventImage(int eventId) {
    // Taken before the first wait, because the dialog may be destroyed while the load runs; after
    // it, members are reached only through this reference.
    const Ref<TVDialog> self(this);
    // Abandoned when the dialog goes first.
    auto loading = ResourceLoader::LoadSpriteEventUI(GOTO_BTN_PREFIX, eventId, ResourceLoader::Section::Event,
                                                     DestroyToken());
    host::SpritePtr sprite = co_await loading;
    if (!self || !sprite) co_return;
    if (self->_eventButton) self->_eventButton->SetSprite(std::move(sprite));
}

// The menu and footer references are passed empty, as this dialog has neither of its own.
void TVDialog::Guarded(std::function<host::Task<void>()> work) {
    NavigationGuard::Run(host::Ref<HamburgerMenuAnim>(), host::Ref<MainFooter>(), std::move(work), false);
}

// The work captures nothing, so it stays valid even if the TV dialog is destroyed while the shop
// is being created. The guard is held through the creation, the Init and the extra 0.2 seconds of
// Settle.
void TVDialog::OnClickShopButton() {
    Guarded([]() -> host::Task<void> {
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::ExShop1, nullptr);
        Select();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void TVDialog::OnClickInfoButton() {
    Guarded([]() -> host::Task<void> {
        auto opening = DialogManager::Create<InfoDialog>();
        host::Ref<InfoDialog> info = co_await opening;
        if (info) info->Initialize();
        Select();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

// Unlike the shop, this dialog gets no set-up call, so its creation is not awaited: the sound
// plays without waiting for it, and the guard's 0.2 seconds run from there.
void TVDialog::OnClickHowToPlayButton() {
    Guarded([]() -> host::Task<void> {
        host::Forget(DialogManager::Create<HowToPlayDialog>());
        Select();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void TVDialog::OnClickHowToPlayEventButton() {
    Guarded([]() -> host::Task<void> {
        host::Forget(DialogManager::Create<HowToPlayEventDialog>());
        Select();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void TVDialog::OnClickCloseButton() { DialogParent::OnClickCloseButton(); }

}  // namespace Wamelo
