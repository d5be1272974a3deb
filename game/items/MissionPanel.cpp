/*
 * Fills a mission goal's row and switches it between open, reached and received. SetView writes
 * the texts, waits for the picture, then either calls Clear for a reached goal or sets progress
 * and reward detail; GetedReward is called later from outside, once the reward has been granted.
 * The pictures are loaded with the row as their parent, and OnDestroy releases them by that
 * parent.
 */
#include "game/items/MissionPanel.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace {

// Reads the leading number, so "12abc" gives 12; text without one gives 0.
float Single(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? 0.0f : value;
}

}  // namespace

// Rounds up to tenths: 3 of 20 is 0.15 and shows 0.2, 1 of 100 shows 0.1.
float MissionPanel::MeterValue(const std::string& acquired, const std::string& required) {
    const float need = Single(required);
    float ratio = need == 0.0f ? 0.0f : Single(acquired) / need;
    // Written as a negation so that NaN, which fails each comparison, becomes 0 along with
    // negative ratios.
    if (!(ratio >= 0.0f)) ratio = 0.0f;
    if (ratio > 1.0f) ratio = 1.0f;
    // Without this, 19 of 20 would round up from 0.95 to 1 and look reached.
    if (ratio >= 0.9f && ratio < 1.0f) return 0.9f;
    return std::ceil(ratio * 10.0f) / 10.0f;
}

void MissionPanel::OnWake() {
    MarkFlag = std::make_shared<Pallex::BindableObject<bool>>(false);
    const host::Ref<MissionPanel> self(this);
    MarkFlag->Bind([self](const Pallex::PropertyChangedEventArgs<bool>& args) {
        if (self && self->newMark) self->newMark->SetActive(args.NewValue());
    });
}

host::Task<void> MissionPanel::SetView(MissionPanelViewContent data) {
    const host::Ref<MissionPanel> self(this);
    if (_title) _title->SetText(data.Title);
    if (_rewardCount) _rewardCount->SetText("\u00D7" + std::to_string(data.RewardItemCount));
    const auto category = APIHelper::ToItemCategoryFromId(data.RewardItemType);
    host::SpritePtr sprite;
    try {
        auto loading = ResourceLoader::LoadSpriteIcon(category, data.RewardItemID, host::Ref<host::Object>(this),
                                                      DestroyToken());
        sprite = co_await loading;
    } catch (const std::exception& e) {
        // A row destroyed during the load ends quietly; a failed load in a living row is logged
        // and the row is completed without a picture.
        if (!self) co_return;
        Pallex::Logger::Get<MissionPanel>().Error(std::string("no reward icon: ") + e.what());
    }
    if (!self) co_return;
    if (_reward) _reward->SetSprite(sprite);
    // A reached goal gets no reward detail, which matches OnTapPanel ignoring taps on it.
    if (data.IsComplete) {
        Clear();
    } else {
        if (_count) _count->SetText(data.AccuiredCount + " / " + data.RequiredCount);
        if (_itemContentDialog) {
            const auto info = APIHelper::GetItemMasterInfo(data.RewardItemID, category);
            _itemContentDialog->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), sprite, category);
        }
        if (_meter) _meter->SetValue(MeterValue(data.AccuiredCount, data.RequiredCount));
    }
    // Stored last because data is read up to here; until then Viewdata() returns the defaults,
    // with Id 0.
    viewdata = std::move(data);
}

void MissionPanel::GetedReward() {
    if (_count) _count->SetText(WameloMasterData::GetMessage(_completeWordRewardMassageId));
    if (_complete) _complete->SetActive(true);
}

void MissionPanel::Clear() {
    if (_count) _count->SetText(WameloMasterData::GetMessage(_completeWordMassageId));
    if (_meter) _meter->SetValue(1.0f);
}

void MissionPanel::OnTapPanel() {
    // A reached goal is received with All-Get only.
    if (viewdata.IsComplete) return;
    if (_itemContentDialog) _itemContentDialog->Create();
}

void MissionPanel::OnDestroy() {
    // The image lets go of the sprite before the loader releases it.
    if (_reward) _reward->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(host::Ref<host::Object>(this));
}

void MissionPanel::OnCopied(const host::CopyMap& map) {
    _title = map.Map(_title);
    _count = map.Map(_count);
    _rewardCount = map.Map(_rewardCount);
    _meter = map.Map(_meter);
    _reward = map.Map(_reward);
    _complete = map.Map(_complete);
    _itemContentDialog = map.Map(_itemContentDialog);
    newMark = map.Map(newMark);
}

}  // namespace Wamelo
