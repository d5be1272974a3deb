/*
 * Keeps the language in use in step with the stored one. The setters only write the save store;
 * TakeStoredCode turns the stored code into the one in use and reloads the fonts. A change is
 * therefore SetLanguageCode, then ReInitialize, then LoadInitialMsg for the texts.
 */
#include "game/foundation/language/LanguageManager.h"

#include <unordered_map>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/assets/Resources.h"
#include "host/engine/Log.h"

namespace Wamelo {

void LanguageManager::OnWake() {
    // Set before the base class wakes, so that the flag already holds when its code runs.
    SetIsDestroyOnLoad(false);
    SingletonComponent<LanguageManager>::OnWake();
}

void LanguageManager::Initialize() {
    if (isInitialized) {
        host::Log::Warning("LanguageManager Initatialize 二重コール");
        return;
    }
    host::Log::Info("LanguageManager Initialized.");
    TakeStoredCode();
}

void LanguageManager::ReInitialize() {
    host::Log::Info("LanguageManager ReInitialized.");
    TakeStoredCode();
}

void LanguageManager::TakeStoredCode() {
    // The code must be taken before the fonts load, as LoadFontAsset chooses by it.
    localeCode = GetLanguageCode();
    LoadFontAsset();
    isInitialized = true;
}

void LanguageManager::SetLanguageCode(Configure::LocaleCode lang) {
    SaveDataManager::Save<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE,
                                        static_cast<std::int32_t>(lang));
    // With the flag cleared, Initialize accepts another call instead of refusing it.
    isInitialized = false;
}

void LanguageManager::SetMenuLanguageCode(Configure::LocaleCode lang) {
    SaveDataManager::Save<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE,
                                        static_cast<std::int32_t>(lang));
}

Configure::LocaleCode LanguageManager::GetLanguageCode() {
    return static_cast<Configure::LocaleCode>(
        SaveDataManager::Load<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE, 0));
}

void LanguageManager::LoadFontAsset() {
    UnloadFontAsset();
    // None, JA, EN and unknown numbers all share the Japanese pair.
    const bool tw = localeCode == Configure::LocaleCode::TW;
    DefaultFont = host::Resources::LoadFont(tw ? FontDataTW : FontDataJP);
    OutlineMaterial = host::Resources::LoadMaterial(tw ? MaterialDataTW : MaterialDataJP);
}

void LanguageManager::UnloadFontAsset() {
    if (DefaultFont) host::Resources::UnloadAsset(DefaultFont);
    if (OutlineMaterial) host::Resources::UnloadAsset(OutlineMaterial);
    // Dropping the references makes a repeated call do nothing and leaves GetFont empty until the
    // next load.
    DefaultFont.reset();
    OutlineMaterial.reset();
}

void LanguageManager::LoadInitialMsg() {
    if (!isInitialized) Initialize();
    // Read first: a table that cannot be read changes nothing.
    const auto table = ResourceLoader::Instance()->LoadInitialMsg();
    WameloMasterData::SetInitialized(0);
    WameloMasterData::MessageTable texts;
    // A null table counts as an empty one: the held texts are still replaced, with none.
    if (table) texts.insert(table->begin(), table->end());
    WameloMasterData::Init(texts, true);
}

Configure::LocaleCode LanguageManager::CurrentLocaleCode() { return Instance()->LocaleCode(); }

}  // namespace Wamelo
