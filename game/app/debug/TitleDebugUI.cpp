/*
 * Implements the panel's actions and moves its choices to and from the save store. SaveSetting
 * reads the widgets into a Setting, which is stored under a single save id, so each save replaces
 * the last. LoadAndSet fills a Setting object, not the widgets. OnWake and Init both claim the
 * shared instance.
 */
#include "game/app/debug/TitleDebugUI.h"

#include <cmath>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void TitleDebugUI::Setting::Save() const {
    // Stores a copy of the base record part, the same type that Load asks for; the two must stay
    // matched.
    SaveDataManager::Save(SaveId::CLS_DEBUG_TITLE_SETTING, std::make_shared<SettingRecord>(*this));
}

bool TitleDebugUI::Setting::Exists() { return SaveDataManager::Exists(SaveId::CLS_DEBUG_TITLE_SETTING); }

std::shared_ptr<TitleDebugUI::Setting> TitleDebugUI::Setting::Load() {
    const auto saved =
        SaveDataManager::Load<std::shared_ptr<SettingRecord>>(SaveId::CLS_DEBUG_TITLE_SETTING, nullptr);
    return saved ? std::make_shared<Setting>(*saved) : nullptr;
}

void TitleDebugUI::Setting::LoadAndSet() {
    const std::shared_ptr<Setting> saved = Load();
    if (!saved) return;
    SetServerID(saved->ServerID());
    SetIsNewAccount(saved->IsNewAccount());
    SetIsLoginBonus(saved->IsLoginBonus());
    SetServerIP(saved->ServerIP());
}

std::string TitleDebugUI::Setting::ToString() const {
    // A missing ServerIP prints as empty text.
    return "ServerID=" + std::to_string(ServerID()) + ", IsNewAccount=" + BoolText(IsNewAccount()) +
           ", IsLoginBonus=" + BoolText(IsLoginBonus()) + ", ServerIP=" + ServerIP().value_or("");
}

void TitleDebugUI::OnWake() { instance_ = host::Ref<TitleDebugUI>(this); }

void TitleDebugUI::OnDestroy() {
    // A panel that was replaced as the instance must not clear its successor.
    if (instance_.Get() == this) instance_.Reset();
}

std::int32_t TitleDebugUI::Init() {
    instance_ = host::Ref<TitleDebugUI>(this);
    if (toggleLoginBonus) toggleLoginBonus->SetIsOn(false);
    if (toggleNewAccount) toggleNewAccount->SetIsOn(false);
    gameObject().SetActive(false);
    if (dropdownSelectServer) dropdownSelectServer->SetValue(ProductionServerIndex);
    // Returned even when no drop-down is set.
    return ProductionServerIndex;
}

void TitleDebugUI::SaveSetting() {
    // Arguments go by position, and the two neighbouring bools would swap without a compile error.
    Setting(SelectServer(), IsNewAccount(), IsLoginBonus(), IPAddress()).Save();
}

void TitleDebugUI::OnClickBG() {
    auto rect = gameObject().GetComponent<host::RectTransform>();
    if (!rect) return;
    const float x = rect->localPosition().x;
    // fmod keeps the sign of the dividend.
    const float moved = std::fmod(x + 800.0f, 1600.0f);
    const host::Vector2 at = rect->anchoredPosition();
    // Applies the shift as a difference, since local and anchored positions can have different
    // origins. From x = 0 the panel moves to 800, and from 800 back to 0.
    rect->SetAnchoredPosition({at.x + (moved - x), at.y});
}

host::Task<void> TitleDebugUI::OnClickCacheClear() {
    auto clearing = ResourceLoader::ClearCache();
    // Saved values go only after the clearing has finished. The saved panel choices are deleted
    // with them.
    co_await clearing;
    SaveDataManager::DeleteAll();
}

}  // namespace Wamelo
