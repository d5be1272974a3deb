/*
 * Lists the user's waiting gifts as rows and accepts them all on one button. The first OnEnable
 * runs Initialized, which fetches the gifts and pairs each with its row in myGiftList; AcceptAll
 * works through a copy of that list, removes the rows of granted gifts and reports the totals. The
 * button is built switched off and goes on once the rows are there, so an accept starts from a
 * complete list. Both coroutines test a Ref to the dialog after their waits, as it may have been
 * destroyed. The builders at the end create the dialog and row templates in code.
 */
#include "game/items/PresentBoxDialog.h"

#include <exception>
#include <span>
#include <string>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/PresentButton.h"
#include "game/items/RewardLayout.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

namespace {

constexpr std::int32_t MsgResultTitle = 1200;
// AcceptAll shows this text when the accepted count equals the total, and the next one when it is
// lower.
constexpr std::int32_t MsgAllAccepted = 1201;
constexpr std::int32_t MsgSomeRefused = 1202;

Pallex::ILogger& Log() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("PresentBoxDialog");
    return logger;
}

void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

}  // namespace

void PresentBoxDialog::OnWake() {
    if (!_allGetButton) return;
    _allGetButton->onClick().AddListener([self = host::Ref<PresentBoxDialog>(this)] {
        if (self) self->OnAllGetButton();
    });
}

void PresentBoxDialog::OnEnable() {
    // opening_ stays set after the task ends, so hiding and showing the same dialog does not fetch
    // the list again.
    if (opening_) return;
    opening_ = std::make_unique<host::Task<void>>(Initialized());
}

void PresentBoxDialog::OnCopied(const host::CopyMap& map) {
    _itemLayoutParent = map.Map(_itemLayoutParent);
    _allGetButton = map.Map(_allGetButton);
    _emptyText = map.Map(_emptyText);
}

host::Task<void> PresentBoxDialog::Initialized() {
    const host::Ref<PresentBoxDialog> self(this);
    // Ties the list request to the life of the dialog; the accept requests in AcceptAll are given
    // no such token.
    const auto token = DestroyToken();
    try {
        auto listing = APIServer::GiftList(token);
        co_await listing;
    } catch (const std::exception& e) {
        // Without an answer the box shows the list it had.
        if (!self) co_return;
        Log().Error(std::string("PresentBoxDialog: the gift list gave no answer: ") + e.what());
    }
    if (!self) co_return;
    const auto gifts = APIServer::Gifts();
    if (!gifts || gifts->empty()) {
        if (_emptyText) _emptyText->SetActive(true);
        if (_allGetButton) _allGetButton->SetInteractable(false);
        // No value means there is nothing to accept; AcceptAll reads it as an empty list.
        myGiftList.reset();
        co_return;
    }
    myGiftList.emplace();
    myGiftList->reserve(gifts->size());
    auto loading = ResourceLoader::LoadPartsTemplate<PresentButton>(ResourceLoader::Section::PresentBox);
    const host::Ref<PresentButton> rowTemplate = co_await loading;
    if (!self) co_return;
    if (!rowTemplate) {
        Log().Error("PresentBoxDialog: no gift row template");
        myGiftList.reset();
        if (_emptyText) _emptyText->SetActive(true);
        co_return;
    }
    for (const auto& gift : *gifts) {
        // Null gifts get no row and no entry, so AcceptAll can use entry.gift unchecked.
        if (!gift) continue;
        auto row = host::Instantiate(rowTemplate, _itemLayoutParent);
        auto filling = row->Initialize(gift);
        // Each row is filled before the next is made, which keeps the order of the server's list.
        // An entry is added after its row is ready.
        co_await filling;
        if (!self) co_return;
        myGiftList->push_back({gift, row});
    }
    // Released after the last copy has been made from it.
    ResourceLoader::ReleaseObj(rowTemplate->GameObjectRef());
    if (_emptyText) _emptyText->SetActive(false);
    if (_allGetButton) _allGetButton->SetInteractable(true);
}

void PresentBoxDialog::OnAllGetButton() {
    // A second tap while gifts are being accepted is ignored, so no gift is requested twice at the
    // same time.
    if (accepting_ && !accepting_->IsCompleted()) return;
    accepting_ = std::make_unique<host::Task<void>>(AcceptAll());
}

host::Task<void> PresentBoxDialog::AcceptAll() {
    const host::Ref<PresentBoxDialog> self(this);
    if (_allGetButton) _allGetButton->SetInteractable(false);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    Overlay(true);
    // A copy, because the loop waits between requests and the member is gone if the dialog is
    // destroyed meanwhile. The copied entries keep the gifts reachable until the loop ends.
    const std::vector<MyGift> entries = myGiftList.value_or(std::vector<MyGift>{});
    const int total = static_cast<int>(entries.size());
    int accepted = 0;
    for (const MyGift& entry : entries) {
        // Each request is made whatever becomes of the dialog: a granted gift is merged.
        std::int32_t result = 0;
        try {
            auto accepting = APIServer::GiftAccept(entry.gift->Type(), entry.gift->GiftId());
            result = co_await accepting;
        } catch (const std::exception& e) {
            // No answer counts as not accepted; the others are still asked for.
            Log().Error("PresentBoxDialog: gift [" + std::to_string(entry.gift->Type()) + "," +
                        std::to_string(entry.gift->GiftId()) + "] gave no answer: " + e.what());
        }
        // Refused and unanswered gifts keep their rows and are missing from the accepted count.
        if (result != 1) continue;
        ++accepted;
        APIItemManager::UpdateUserData();
        // The row is tested because it may have gone together with the dialog.
        if (entry.presentbtn) host::Destroy(entry.presentbtn->GameObjectRef());
    }
    if (self) {
        if (_allGetButton) _allGetButton->SetInteractable(false);
        myGiftList.reset();
    }
    // Taken down before the result dialog opens, so that the overlay does not cover it.
    Overlay(false);
    std::string text;
    if (accepted < total) {
        // The total comes first, then the accepted count: five gifts with one refused pass 5 and
        // 4.
        const Pallex::TextArg values[] = {total, accepted};
        text = Pallex::CompositeFormat(WameloMasterData::GetMessage(MsgSomeRefused), values);
    } else {
        const Pallex::TextArg values[] = {total};
        text = Pallex::CompositeFormat(WameloMasterData::GetMessage(MsgAllAccepted), values);
    }
    auto telling = DialogManager::CreateCommonDialogOk(MsgResultTitle, std::move(text));
    co_await telling;
    // Waits for the result dialog's task first. The empty text shows when all were accepted; after
    // four of five it stays hidden, as a row is left.
    if (self && _emptyText) _emptyText->SetActive(accepted >= total);
}

// ---- The templates ----

namespace {

using namespace RewardLayout;

// Builds the window and hands its parts to the dialog component. The root is activated as the last
// step, because OnWake adds the button's listener and returns early while _allGetButton is not
// set.
host::Ref<host::GameObject> BuildDialog(const host::Ref<host::GameObject>& parent,
                                        std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "PresentBoxDialog");
    auto dialog = root->AddComponent<PresentBoxDialog>();

    auto window = Place(root, "Window", {0, 0}, {1008, 1500});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    Label(window, "Title", {0, 680}, {900, 90}, 56, 1200);
    // The rows stack from the top of the list area.
    auto list = Grid(window, "ItemLayout", {0, 40}, {940, 1100}, {940, 200}, {0, 12}, 1);
    dialog->_itemLayoutParent = list;
    auto empty = Label(window, "EmptyText", {0, 40}, {900, 120}, 44);
    empty->SetText(InLanguage({"プレゼントはありません", "No presents", "沒有禮物"}));
    empty->gameObject().SetActive(false);
    dialog->_emptyText = empty->GameObjectRef();

    dialog->_allGetButton =
        Pressable(window, "AllGetButton", {-220, -640}, {400, 140}, -1, InLanguage(Wordings::GetAll), kGrey);
    // Usable only once the rows are there.
    dialog->_allGetButton->SetInteractable(false);
    CloseButton(window, {220, -640}, {400, 140}, dialog);

    root->SetActive(true);
    return root;
}

host::Ref<host::GameObject> BuildRow(const host::Ref<host::GameObject>& parent,
                                     std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("PresentButton");
    // Inactive while it is built, so that the components do not start before their fields are set;
    // activated at the end.
    root->SetActive(false);
    root->SetParent(parent);
    auto rect = root->AddComponent<host::RectTransform>();
    // The same size as the cells of the list in BuildDialog, so the two change together. Five rows
    // with gaps of 12 take 1048 of the list's 1100 in height.
    rect->SetSizeDelta({940, 200});
    root->AddComponent<host::Image>()->SetColor({1, 1, 1, 1});
    auto row = root->AddComponent<PresentButton>();
    // The whole row is the detail's button.
    auto creater = root->AddComponent<ItemContentDialogCreater>();
    auto button = root->AddComponent<host::Button>();
    button->SetInteractable(false);
    creater->_button = button;
    button->onClick().AddListener([creater] {
        if (creater) creater->Create();
    });
    row->iconImage = Place(root, "Icon", {-370, 0}, {160, 160})->AddComponent<host::Image>();
    row->iconImage->SetPreserveAspect(true);
    // The picture lies on top of the row's button; without this it would catch taps meant for the
    // row.
    row->iconImage->SetRaycastTarget(false);
    row->countText = Label(root, "Count", {-370, -80}, {160, 40}, 32);
    row->nameText = Label(root, "Name", {90, 60}, {700, 60}, 40);
    row->descriptionText = Label(root, "Description", {90, -10}, {700, 70}, 30);
    row->endTimeText = Label(root, "EndTime", {90, -75}, {700, 40}, 28);
    root->SetActive(true);
    return root;
}

}  // namespace

// Has to run before the dialog is first created, since the dialog and the rows that Initialized
// loads are both built from templates registered here.
void PresentBoxDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildDialog);
    host::Addressables::RegisterTemplate("Templates/Parts/PresentButton", BuildRow);
}

}  // namespace Wamelo
