/*
 * Shows what a journey brought home: SetView puts up the photo and starts separate tasks that load
 * the pictures of the baggage, the rewards and the feature items. Reward and feature pictures are
 * collected by list position in rewardSprites_ and featureSprites_, and the views are filled from
 * there once the loads have ended. The loading tasks hold the dialog by a Ref and test it after a
 * wait, because the player may close it first. Textures that reach the dialog belong to it until
 * OnDestroy. The photo can also be shared, which claims a reward from the server, and the built-in
 * template is laid out at the end.
 */
#include "game/journey/travel/TravelResultDialog.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/app/services/StoreReviewManager.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/CharacterManager.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelLayout.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using Category = APIHelper::ItemCategory;
namespace M = OpenApi::Model;

// Indexed by season minus one, so season 4 is "OpenWinter". The names have to match the triggers
// given to the window's animator in BuildTravelResultDialog.
const char* const kSeasonTriggers[] = {"OpenSpring", "OpenSummer", "OpenAutumn", "OpenWinter"};

// Holds the owner by a Ref, so a tap after its end is ignored.
template <class T>
void Wire(const host::Ref<host::Button>& button, T* owner, void (T::*method)()) {
    if (!button) return;
    button->onClick().AddListener([self = host::Ref<T>(owner), method] {
        if (T* target = self.Get()) (target->*method)();
    });
}

void Show(const host::Ref<host::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the animator and its object together, so a hidden mark does not keep an enabled
// animator.
void ShowMark(const host::Ref<host::Animator>& mark, bool shown) {
    if (!mark) return;
    mark->SetEnabled(shown);
    mark->gameObject().SetActive(shown);
}

// Fills one slot: the picture, and the name and description behind a tap on it. The slot's tap
// starts switched off and depends on the data set here. An item without a name or description gets
// empty text.
void GiveItem(const host::Ref<host::Image>& view, const host::SpritePtr& sprite, std::int32_t id,
              Category category) {
    if (!view) return;
    view->SetEnabled(true);
    view->SetSprite(sprite);
    if (auto creater = view->gameObject().GetComponent<ItemContentDialogCreater>()) {
        const APIHelper::ItemMasterInfo info = APIHelper::GetItemMasterInfo(id, category);
        creater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), sprite, category);
    }
}

// Returns the first match as a shared pointer, so the row stays alive for the caller even if the
// list is replaced. Null rows are skipped; a null list or no match gives null.
template <class Rows, class Match>
auto FirstOf(const Rows& rows, Match match) -> typename Rows::element_type::value_type {
    if (rows)
        for (const auto& row : *rows)
            if (row && match(*row)) return row;
    return nullptr;
}

// Finds the player's own record of a destination, not the master data row. It is null if there is
// no user data or no such record, and callers test for that.
std::shared_ptr<M::UserZellDestination> PlayerDestination(std::int32_t destinationId) {
    const auto& data = APIItemManager::UserData();
    return data ? FirstOf(data->UserZellDestination(),
                          [&](const M::UserZellDestination& d) { return d.ZellDestinationId() == destinationId; })
                : nullptr;
}

std::shared_ptr<M::UserZellArea> PlayerArea(std::int32_t areaId) {
    const auto& data = APIItemManager::UserData();
    return data ? FirstOf(data->UserZellArea(), [&](const M::UserZellArea& a) { return a.ZellAreaId() == areaId; })
                : nullptr;
}

std::string What(const std::exception_ptr& error) { return Pallex::ExceptionMessage(error); }

}  // namespace

// Gives the slot number used for _rewardItemView and _rewardQuantity, so the numbers have to keep
// the order in which the template adds its slots: miles, souvenir, food. Any other type gives -1,
// which SetRewardItem skips.
int TravelResultDialog::GetRewardIndex(std::int32_t type) {
    switch (APIHelper::ToItemCategoryFromId(type)) {
        case Category::Mile:
            return 0;
        case Category::Accessory:
            return 1;
        case Category::Gourmet:
            return 2;
        default:
            return -1;
    }
}

void TravelResultDialog::OnWake() {
    _logger = &Pallex::Logger::Get<TravelResultDialog>();
    Wire(_closeButton, this, &TravelResultDialog::OnClickCloseButton);
    Wire(_okButton, this, &TravelResultDialog::OnClickOK);
    Wire(_photoButton, this, &TravelResultDialog::OnClickPhotoButton);
    creating_ = Created(host::Ref<TravelResultDialog>(this));
}

// Waits for the home status before it decides on the photo button's update icon. A failed request
// is just logged, and the icon is still set from the flag as it then stands. The function is
// static and works through the Ref, since the dialog may be gone when the answer comes.
host::Task<void> TravelResultDialog::Created(host::Ref<TravelResultDialog> self) {
    try {
        auto status = APIServer::HomeStatus();
        (void)co_await status;
    } catch (...) {
        if (self) self->_logger->Error("TravelResultDialog: the home status ended: " + What(std::current_exception()));
    }
    if (self) Show(self->_photoIconUpdate, !APIServer::EnableSnsZell);
}

// Hands a loaded texture over to the dialog and returns a sprite made from it. A texture from
// LoadIcon has to end up either here or in a Release call by the task that loaded it, and never in
// both.
host::SpritePtr TravelResultDialog::Keep(host::TexturePtr texture) {
    textures_.push_back(texture);
    return TextureExtensions::ToSprite(texture);
}

// Releases the textures only now because the sprites in the views are made from them.
void TravelResultDialog::OnDestroy() {
    for (const auto& texture : textures_) host::Addressables::Release(texture);
    textures_.clear();
}

// Turns a load that ends without a texture into an exception, so callers have a single failure
// path for a missing picture and a failed load.
host::Task<host::TexturePtr> TravelResultDialog::LoadIcon(Category category, std::int32_t id) {
    const std::string key = AssetAddressHelper::GetItemImageAddress(category, id);
    auto load = host::Addressables::LoadTextureAsync(key);
    host::TexturePtr texture = co_await load;
    if (!texture) throw Pallex::NullReferenceException("No item picture at " + key);
    co_return texture;
}

// The fourth argument is ignored. The call returns while the pictures are still loading, so the
// slots fill in later and in no fixed order between the three groups.
void TravelResultDialog::SetView(std::vector<RewardItemViewData> rewardItemViewData, std::vector<std::int32_t> featureItem,
                                 std::int32_t baggageItem, std::int32_t, std::shared_ptr<PhotoData> photoData) {
    const host::Ref<TravelResultDialog> self(this);
    // 1. The photo, composed afresh in its seasonal frame.
    _photoData = photoData;
    rewards_ = rewardItemViewData;
    baggageItem_ = baggageItem;
    if (_photoPanel) {
        _photoPanel->IsTravel = true;
        _photoPanel->SetPhotoData(photoData);
        _photoPanel->SetEnabledImage(false);
        _photoPanel->SetEnabledImage(true);
    }
    // 2. The player's record of the destination; it may be absent.
    const std::int32_t destinationId = photoData ? photoData->ZellDestinationId : 0;
    // Looked up before SetRewardItem gets to refresh the user data; the shared pointer keeps this
    // record valid for the new mark further down.
    const auto destination = PlayerDestination(destinationId);
    // 3.
    if (photoData)
        _logger->Debug("TravelResult...  AreaId : " + std::to_string(photoData->ZellAreaId) +
                       " DestinationId : " + std::to_string(photoData->ZellDestinationId) +
                       " CharacterId : " + std::to_string(photoData->CharacterId) +
                       " Season : " + std::to_string(photoData->Season) +
                       " CharacterXpos : " + std::to_string(photoData->CharacterXpos));
    // 4. The baggage.
    if (baggageItem != 0) {
        // The baggage runs in a task of its own, so a slow or missing picture here holds up
        // neither rewards nor features. Id 0 means none was taken, and the view is switched off.
        baggageLoading_ = LoadBaggage(self, baggageItem);
    } else if (_baggageItemView) {
        _baggageItemView->SetEnabled(false);
    }
    // 5. The rewards: filled once every picture load has ended.
    if (!rewardItemViewData.empty()) {
        // The store review is made active only for a journey that brought rewards.
        rewardsLoading_ = LoadRewards(self, rewardItemViewData);
        if (auto review = StoreReviewManager::Instance()) review->SetReviewActive();
    } else {
        // Called with an empty list as well, because it also refreshes the user data and clears
        // the slots.
        SetRewardItem(rewardItemViewData);
    }
    // 6. The feature items, one after another.
    featureItems_ = featureItem;
    // featureItems_ is set first because SetFeatureItem takes the ids from it. With no items, the
    // call for slot 0 finds no picture and switches that view off.
    if (!featureItem.empty())
        featuresLoading_ = LoadFeatures(self, featureItem);
    else
        SetFeatureItem(0);
    // 7. The photo's new mark on a first visit.
    ShowMark(_photoNewIconAnimator, destination && destination->VisitCount() == 1);
    // 8. The season's opening.
    const std::int32_t season = photoData ? photoData->Season : 0;
    // Without a photo the season is 0, and no opening is triggered.
    if (season >= 1 && season <= 4 && _resultDialogAnimator)
        _resultDialogAnimator->SetTrigger(kSeasonTriggers[season - 1]);
}

host::Task<void> TravelResultDialog::LoadBaggage(host::Ref<TravelResultDialog> self, std::int32_t baggageItem) {
    host::TexturePtr texture;
    try {
        auto load = LoadIcon(Category::Handy, baggageItem);
        texture = co_await load;
    } catch (...) {
        // A missing picture costs just the picture: the view is left as it was and the rest of the
        // dialog goes on.
        if (self) self->_logger->Warn("TravelResult: no picture of baggage " + std::to_string(baggageItem) + ": " +
                                      What(std::current_exception()));
        co_return;
    }
    if (!self) {
        // With the dialog gone nobody would own the texture, so it is released here.
        host::Addressables::Release(texture);
        co_return;
    }
    GiveItem(self->_baggageItemView, self->Keep(texture), baggageItem, Category::Handy);
}

// Waits for the loads in list order although they run side by side, so the total wait is about
// that of the slowest one. SetRewardItem runs once at the end, even if all of them failed.
host::Task<void> TravelResultDialog::LoadRewards(host::Ref<TravelResultDialog> self, std::vector<RewardItemViewData> list) {
    // Every load starts at once; each that ends is counted, whether it brought its picture.
    std::vector<host::Task<host::TexturePtr>> loads;
    loads.reserve(list.size());
    for (const auto& reward : list) loads.push_back(LoadIcon(APIHelper::ToItemCategoryFromId(reward.Type), reward.Id));
    std::size_t failed = 0;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        host::TexturePtr texture;
        try {
            texture = co_await loads[i];
        } catch (...) {
            ++failed;
            if (self) self->_logger->Warn("TravelResult: no picture of reward " + std::to_string(list[i].Id) + ": " +
                                          What(std::current_exception()));
            // Leaves no entry for this position, which is how SetRewardItem knows to pass over the
            // reward. If the second of three loads fails, the map holds keys 0 and 2.
            continue;
        }
        if (!self) {
            host::Addressables::Release(texture);
            // Goes on instead of returning: the other loads are already under way, and each
            // texture they bring still has to be released.
            continue;
        }
        // The key is the position in the list, not the slot on the screen; SetRewardItem
        // translates one into the other.
        self->rewardSprites_[i] = RewardPicture{self->Keep(texture), list[i].Quantity};
    }
    if (!self) co_return;
    if (failed > 0)
        self->_logger->Warn("TravelResult: " + std::to_string(failed) + " of " + std::to_string(list.size()) +
                            " reward pictures failed");
    self->SetRewardItem(list);
}

// Loads one picture at a time and fills the views after the last. A failed load is skipped and its
// view switched off at the end.
host::Task<void> TravelResultDialog::LoadFeatures(host::Ref<TravelResultDialog> self, std::vector<std::int32_t> features) {
    for (std::size_t i = 0; i < features.size(); ++i) {
        host::TexturePtr texture;
        try {
            auto load = LoadIcon(Category::Zellper, features[i]);
            texture = co_await load;
        } catch (...) {
            if (self) self->_logger->Warn("TravelResult: no picture of feature item " + std::to_string(features[i]) +
                                          ": " + What(std::current_exception()));
            continue;
        }
        if (!self) {
            host::Addressables::Release(texture);
            // Returning is enough here, unlike in LoadRewards, because the next load has not been
            // started yet.
            co_return;
        }
        self->featureSprites_[i] = self->Keep(texture);
    }
    // If not a single picture arrived, the views are left untouched.
    if (!self || self->featureSprites_.empty()) co_return;
    // Runs over all positions, also those without a picture, so that SetFeatureItem can switch
    // their views off.
    for (std::size_t i = 0; i < features.size(); ++i) self->SetFeatureItem(i);
}

// Clears all slots, badges and marks, then fills those whose reward has a known type and a loaded
// picture. For example, a Gourmet reward at list position 1 takes the picture with key 1 and goes
// to view 2, badge 2 and mark 1. Two rewards of the same type share a slot, and the later one
// stays visible.
void TravelResultDialog::SetRewardItem(const std::vector<RewardItemViewData>& list) {
    // Comes before PlayerArea and PlayerDestination are asked below, because both read the user
    // data.
    APIItemManager::UpdateUserData();
    for (std::size_t i = 0; i < _rewardItemView.size(); ++i) {
        if (_rewardItemView[i]) _rewardItemView[i]->SetEnabled(false);
        if (i < _rewardQuantity.size()) Show(_rewardQuantity[i], false);
        // Miles have no new mark, so the marks are shifted by one: slot 1 has mark 0 and slot 2
        // has mark 1.
        if (i >= 1 && i - 1 < _rewardItemNewIconAnimator.size()) ShowMark(_rewardItemNewIconAnimator[i - 1], false);
    }
    const std::int32_t areaId = _photoData ? _photoData->ZellAreaId : 0;
    const std::int32_t destinationId = _photoData ? _photoData->ZellDestinationId : 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const int slot = GetRewardIndex(list[k].Type);
        const auto picture = rewardSprites_.find(k);
        if (slot < 0 || picture == rewardSprites_.end()) continue;
        const auto index = static_cast<std::size_t>(slot);
        if (index >= _rewardItemView.size()) continue;
        const Category category = APIHelper::ToItemCategoryFromId(list[k].Type);
        if (index < _rewardQuantity.size()) Show(_rewardQuantity[index], true);
        GiveItem(_rewardItemView[index], picture->second.sprite, list[k].Id, category);
        if (index < _rewardQuantity.size() && _rewardQuantity[index])
            if (auto label = _rewardQuantity[index]->GetComponentInChildren<host::Text>(true))
                label->SetText("×" + std::to_string(picture->second.quantity));
        // The two marks come from different records: first food is kept per area, first souvenir
        // per destination. A missing record hides the mark.
        if (category == Category::Gourmet && _rewardItemNewIconAnimator.size() > 1) {
            const auto area = PlayerArea(areaId);
            ShowMark(_rewardItemNewIconAnimator[1], area && area->IsFirstFood());
        } else if (category == Category::Accessory && !_rewardItemNewIconAnimator.empty()) {
            const auto destination = PlayerDestination(destinationId);
            ShowMark(_rewardItemNewIconAnimator[0], destination && destination->IsFirstSouvenir());
        }
    }
}

// Fills one feature view or switches it off when its picture is absent. Positions beyond the views
// are ignored, so callers may run over a longer list.
void TravelResultDialog::SetFeatureItem(std::size_t i) {
    if (i >= _featureItemView.size() || !_featureItemView[i]) return;
    const auto sprite = featureSprites_.find(i);
    if (sprite == featureSprites_.end() || i >= featureItems_.size()) {
        _featureItemView[i]->SetEnabled(false);
        return;
    }
    GiveItem(_featureItemView[i], sprite->second, featureItems_[i], Category::Zellper);
}

// ---- Share ----

void TravelResultDialog::OnClickPhotoButton() { sharing_ = Share(host::Ref<TravelResultDialog>(this)); }

// Starts the share of the photo and then claims the reward for it. The dialog is used without a
// check up to the claim; after that wait only locals and static services are used, so the dialog
// may close meanwhile.
host::Task<void> TravelResultDialog::Share(host::Ref<TravelResultDialog> self) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    const std::int32_t destinationId = self->_photoData ? self->_photoData->ZellDestinationId : 0;
    // Stays empty when the master data has no row for the destination, and the text is then built
    // without the name.
    std::string kana;
    if (const auto& md = WameloMasterData::MasterData())
        if (const auto row = FirstOf(md->ZellDestination(),
                                     [&](const M::ZellDestination& d) { return d.Id() == destinationId; }))
            kana = row->NameKana().value_or("");
    const std::string code = APIServer::InvaiteCode.value_or("");
    // The order matters to the message: the name is argument 0 and the code argument 1.
    const std::array<Pallex::TextArg, 2> values{Pallex::TextArg(kana), Pallex::TextArg(code)};
    std::string message;
    try {
        message = Pallex::CompositeFormat(WameloMasterData::GetMessage(ShareMessageId), values);
    } catch (const std::exception& e) {
        // A message that cannot be formatted does not stop the share; it goes out with empty text.
        self->_logger->Error(std::string("TravelResult: the share text could not be made: ") + e.what());
    }
    host::MaterialPtr material;
    if (self->_photoPanel && self->_photoPanel->TravelPhoto()) material = self->_photoPanel->TravelPhoto()->PhotoMaterial();
    // The share runs as a routine of this dialog, and the claim below is sent without waiting for
    // its outcome. The material is null if there is no photo.
    self->StartRoutine(SnsPostUtil::SnsShare(host::Ref<host::Component>(self.Get()), message, SnsPostUtil::IMAGE_WIDTH,
                                             SnsPostUtil::IMAGE_HEIGHT, SnsPostUtil::PHOTO_WIDTH,
                                             SnsPostUtil::PHOTO_HEIGHT, material));
    Show(self->_photoIconUpdate, false);
    // Fetched before the wait, because self may no longer be valid after it.
    Pallex::ILogger* logger = self->_logger;

    auto claim = APIServer::HomeSnsReward(SnsRewardTravelPhoto);
    const std::int32_t result = co_await claim;
    // Only the answer 1 leads to the reward dialog; with any other value the task ends after a log
    // line.
    if (result != 1) {
        logger->Debug("Payment received : APIServer.HomeSnsReward(旅行写真) -> " + std::to_string(result));
        co_return;
    }
    logger->Debug("Obtaining payment : APIServer.HomeSnsReward(旅行写真) -> " + std::to_string(result));
    // Refreshes the player's data before the reward dialog is created.
    APIItemManager::UpdateUserData();
    auto creating = DialogManager::Create<PhotoUploadRewardDialog>();
    host::Ref<PhotoUploadRewardDialog> reward = co_await creating;
    if (reward) reward->SetRewardData(static_cast<std::int32_t>(Category::Mile), 0);
}

// ---- Closing ----

void TravelResultDialog::OnClickCloseButton() {
    // Brings the home screen up to date before the dialog goes. The go button may be absent, and
    // then this part is skipped.
    if (GotoTravelButtonView* button = GotoTravelButtonView::Instance().Get()) {
        const auto& data = APIItemManager::UserData();
        if (data && data->UserZell() && !data->UserZell()->empty() && data->UserZell()->front())
            button->SeasonId().SetValue(data->UserZell()->front()->Season());
        // Follows the season on purpose: whoever reacts to the forced state update already reads
        // the new value. It also runs when there was no season to set.
        button->State().ForceUpdate();
    }
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->PositionChange();
    // The base call comes last because closing may destroy this dialog.
    DialogParent::OnClickCloseButton();
}

void TravelResultDialog::OnClickOK() { DialogParent::OnClickOK(); }

// Maps each reference of the copy to the copy's own parts. The lists are mapped in place, so their
// order, and with it the slot numbers, is kept.
void TravelResultDialog::OnCopied(const host::CopyMap& map) {
    for (auto& view : _rewardItemView) view = map.Map(view);
    for (auto& badge : _rewardQuantity) badge = map.Map(badge);
    for (auto& mark : _rewardItemNewIconAnimator) mark = map.Map(mark);
    for (auto& view : _featureItemView) view = map.Map(view);
    _baggageItemView = map.Map(_baggageItemView);
    _photoPanel = map.Map(_photoPanel);
    _photoNewIconAnimator = map.Map(_photoNewIconAnimator);
    _photoIconUpdate = map.Map(_photoIconUpdate);
    _resultDialogAnimator = map.Map(_resultDialogAnimator);
    _closeButton = map.Map(_closeButton);
    _okButton = map.Map(_okButton);
    _photoButton = map.Map(_photoButton);
    // The pictures belong to the original.
    textures_.clear();
}

// ---- Template ----

namespace {

using Object = host::Ref<host::GameObject>;
using TravelLayout::Button;
using TravelLayout::DimmedRoot;
using TravelLayout::ItemDetail;
using TravelLayout::Label;
using TravelLayout::OnTrigger;
using TravelLayout::Place;
using TravelLayout::State;
using TravelLayout::Window;

constexpr std::int32_t kOkLabel = 1000, kCloseLabel = 1024;
const host::Color kOk{1.0f, 0.82f, 0.24f, 1}, kNg{0.63f, 0.43f, 0.27f, 1}, kSlot{0.93f, 0.9f, 0.84f, 1},
    kMark{0.95f, 0.3f, 0.3f, 1}, kInk{0.33f, 0.24f, 0.16f, 1};

// Makes an "Idle" state and, for each trigger, a parameter, a state and a transition that all
// share its name. "OpenSpring" thus leads from whatever state is current to the state
// "OpenSpring".
std::shared_ptr<const host::AnimatorController> Controller(const char* name, std::vector<std::string> triggers) {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = name;
    controller->states.push_back(State("Idle", 0.5f));
    for (const std::string& trigger : triggers) {
        controller->parameters[trigger] = host::AnimatorParameterType::Trigger;
        controller->states.push_back(State(trigger, 0.5f));
        controller->anyStateTransitions.push_back(OnTrigger(trigger, trigger));
    }
    return controller;
}

// A new mark: a small blinking badge, hidden until a fill shows it.
host::Ref<host::Animator> NewMark(const Object& parent, host::Vector2 position) {
    auto mark = Place(parent, "NewMark", position, {90, 56});
    mark->AddComponent<host::Image>()->SetColor(kMark);
    Label(mark, "Label", {0, 0}, {90, 56}, 28)->SetText("NEW");
    auto animator = mark->AddComponent<host::Animator>();
    // No triggers are given, so the mark has the "Idle" state alone.
    animator->SetRuntimeAnimatorController(Controller("NewMark", {}));
    mark->SetActive(false);
    return animator;
}

// An item slot: its image (empty and off until a fill) with the item detail on a tap.
host::Ref<host::Image> ItemSlot(const Object& parent, const char* name, host::Vector2 position) {
    auto frame = Place(parent, name, position, {220, 220});
    frame->AddComponent<host::Image>()->SetColor(kSlot);
    // The icon is an object of its own inside the frame, so switching its image off leaves the
    // empty frame visible.
    auto icon = Place(frame, "Icon", {0, 0}, {190, 190});
    auto image = icon->AddComponent<host::Image>();
    image->SetPreserveAspect(true);
    image->SetEnabled(false);
    // Puts the detail creater on the icon's own object, which is where GiveItem looks for it.
    ItemDetail(icon, image);
    return image;
}

// Lays out the whole dialog in code and fills the references the dialog works with. The order in
// which slots, badges and marks are added to their lists is the numbering SetRewardItem and
// SetFeatureItem rely on.
Object BuildTravelResultDialog(const Object& parent, std::span<const std::uint8_t>) {
    auto root = DimmedRoot(parent, "TravelResultDialog");
    auto dialog = root->AddComponent<TravelResultDialog>();
    auto window = Window(root, {1000, 1600});
    dialog->_resultDialogAnimator = window->AddComponent<host::Animator>();
    dialog->_resultDialogAnimator->SetRuntimeAnimatorController(
        Controller("TravelResultDialog", {"OpenSpring", "OpenSummer", "OpenAutumn", "OpenWinter"}));

    // The photo with its new mark.
    dialog->_photoPanel = BuildPhotoPanel(window, host::Rect(180, 930, 640, 500));
    dialog->_photoNewIconAnimator = NewMark(window, {280, 700});

    // Rewards: miles, souvenir, food, each with its badge; new marks on the last two.
    const char* rewardNames[] = {"RewardMile", "RewardSouvenir", "RewardFood"};
    for (int i = 0; i < 3; ++i) {
        // Places the three slots at x = -300, 0 and 300; the quantity badge sits 140 below the
        // slot's centre.
        const host::Vector2 at{-300.0f + 300.0f * static_cast<float>(i), 30};
        dialog->_rewardItemView.push_back(ItemSlot(window, rewardNames[i], at));
        auto badge = Place(window, "Quantity", {at.x, at.y - 140}, {200, 56});
        badge->AddComponent<host::Image>()->SetColor({1, 1, 1, 0.9f});
        Label(badge, "Label", {0, 0}, {200, 56}, 34)->SetColor(kInk);
        badge->SetActive(false);
        dialog->_rewardQuantity.push_back(badge);
        // Skips the miles slot, so the souvenir's mark becomes entry 0 and the food's entry 1.
        if (i >= 1) dialog->_rewardItemNewIconAnimator.push_back(NewMark(window, {at.x + 80, at.y + 100}));
    }
    // What the journey used: three feature items and the baggage.
    for (int i = 0; i < 3; ++i)
        dialog->_featureItemView.push_back(
            ItemSlot(window, "FeatureItem", {-300.0f + 200.0f * static_cast<float>(i), -330}));
    dialog->_baggageItemView = ItemSlot(window, "BaggageItem", {330, -330});

    // The -1 leaves out the message label, because this caption comes from the wordings and not
    // from a message id.
    dialog->_photoButton = Button(window, "PhotoButton", {-300, -640}, {260, 140}, {0.55f, 0.8f, 0.95f, 1}, -1);
    auto share = Label(dialog->_photoButton->GameObjectRef(), "Label", {0, 0}, {240, 120}, 40);
    share->SetText(InLanguage(Wordings::Share));
    share->SetColor(kInk);
    auto update = Place(dialog->_photoButton->GameObjectRef(), "PhotoIconUpdate", {130, 55}, {50, 50});
    update->AddComponent<host::Image>()->SetColor(kMark);
    // Stays hidden until Created has waited for the home status.
    update->SetActive(false);
    dialog->_photoIconUpdate = update;
    dialog->_okButton = Button(window, "OkButton", {0, -640}, {260, 140}, kOk, kOkLabel);
    // Finds the label that Button made from the message id, to recolour it.
    dialog->_okButton->gameObject().GetComponentInChildren<host::Text>(true)->SetColor(kInk);
    dialog->_closeButton = Button(window, "CloseButton", {300, -640}, {260, 140}, kNg, kCloseLabel);
    root->SetActive(true);
    return root;
}

}  // namespace

// Ties the template address to the builder above, so that the dialog can be made from code under
// that address.
void TravelResultDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildTravelResultDialog); }

}  // namespace Wamelo
