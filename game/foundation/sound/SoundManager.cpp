/*
 * Loads the cue clips and the two stored volumes, then plays, stops and adjusts sound through two
 * audio sources, one for music and one for effects. Initialize fills the cue map and sets up both
 * sources; the class-wide play, stop and volume-change operations then find the instance through
 * Ready and return quietly when it gives null. A volume change goes to the field, the source and
 * the save store together, so the three stay in step. OnWake has to run before Initialize, which
 * logs through the logger set there.
 */
#include "game/foundation/sound/SoundManager.h"

#include <array>

#include "framework/core/Logger.h"
#include "game/foundation/save/SaveDataManager.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;

// Indexed by the number of the cue, so the order must follow WameloSE: CheckBoxOn is 5 and its
// name is entry 5. A name too many does not compile, while one too few leaves an empty entry at
// the end.
constexpr std::array<std::string_view, SoundManager::CueCount> kCueNames = {"OK",           "NG",
                                                                            "Menu",         "Plus",
                                                                            "Minus",        "CheckBoxOn",
                                                                            "CheckBoxOff",  "AccessoryRotate",
                                                                            "FurniturePut", "Shutter",
                                                                            "Select",       "Itembuy",
                                                                            "DialogOpen",   "Close",
                                                                            "MissionClear", "BagOpen",
                                                                            "GetBonusAnim", "GetGourmetAnim",
                                                                            "GetReadyAnim", "SkipAnim",
                                                                            "GoOutAnim",    "Login1",
                                                                            "Login2",       "Login3",
                                                                            "Login4",       "Login5"};

// The one instance, when it is initialised.
SoundManager* Ready() {
    SoundManager* manager = SoundManager::Instance().Get();
    return manager != nullptr && SoundManager::IsInitialized() ? manager : nullptr;
}

}  // namespace

std::string_view SoundManager::CueName(WameloSE se) {
    // The range check comes before the cast to size_t, which would turn a negative value into a
    // huge index.
    const auto index = static_cast<std::int32_t>(se);
    return index >= 0 && index < CueCount ? kCueNames[static_cast<std::size_t>(index)] : std::string_view();
}

void SoundManager::OnWake() {
    SetIsDestroyOnLoad(false);
    SingletonComponent::OnWake();
    _logger = &Pallex::Logger::Get<SoundManager>();
}

host::Task<void> SoundManager::Initialize() {
    if (_isInitialized) co_return;
    const bool hasBgm = _mainBgm != nullptr;
    if (hasBgm) audioSourceBGM->SetClip(_mainBgm);
    audioSourceBGM->SetLoop(true);

    // The position in this list becomes the cue number below, so it has to keep the order of
    // WameloSE; _shutterPut, for example, stands at 9 for Shutter.
    const host::AudioClipPtr clips[CueCount] = {
        _okButtonSe,    _ngButtonSe,      _menuSe,       _plusSe,     _minusSe,      _checkBoxOnSe,
        _checkBoxOffSe, _accessoryRotate, _furniturePut, _shutterPut, _select,       _itembuy,
        _dialogOpen,    _close,           _missionClear, _bagOpen,    _getBonusAnim, _getGourmetAnim,
        _getReadyAnim,  _skipAnim,        _goOutAnim,    _login_1,    _login_2,      _login_3,
        _login_4,       _login_5};
    // An attempt that found no music clip has already filled the map, and emplace never replaces
    // an entry, so a repeated attempt starts from an empty map.
    _seList.clear();
    for (int i = 0; i < CueCount; ++i) _seList.emplace(static_cast<WameloSE>(i), clips[i]);

    _volumeSE = SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, DefaultVolume);
    _volumeBGM = SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, DefaultVolume);
    audioSourceBGM->SetVolume(_volumeBGM);
    audioSourceSE->SetVolume(_volumeSE);
    audioSourceSE->SetPriority(SePriority);
    audioSourceBGM->SetPriority(BgmPriority);
    if (!hasBgm) _logger->Warn(">>>>> SoundManager Initialize Error.");
    // Has to be set before the two volume calls below, as they go through Ready. With no music
    // clip it stays false, and those calls return without saving anything.
    _isInitialized = hasBgm;
    // Once initialised these store both volumes, so a first run keeps the defaults.
    ChangeSEVolume(_volumeSE);
    ChangeBGMVolume(_volumeBGM);
    _logger->Debug(">>>>> SoundManager Initialize Complete.");
}

void SoundManager::PlaySe(WameloSE se) {
    SoundManager* self = Ready();
    if (self == nullptr) return;
    const auto it = self->_seList.find(se);
    // Initialize enters every cue from 0 to 25, so a miss means a value outside the enum, for
    // which CueName adds empty text to the warning.
    if (it == self->_seList.end()) {
        self->_logger->Warn("PlaySe Not found:" + std::string(CueName(se)));
        return;
    }
    self->audioSourceSE->PlayOneShot(it->second, self->_volumeSE);
}

void SoundManager::PlayBgm() {
    SoundManager* self = Ready();
    // A call while the track is already playing leaves it running and does not start it again.
    if (self != nullptr && !self->audioSourceBGM->isPlaying()) self->audioSourceBGM->Play();
}

void SoundManager::StopBgm() {
    SoundManager* self = Ready();
    if (self != nullptr && self->audioSourceBGM->isPlaying()) self->audioSourceBGM->Stop();
}

void SoundManager::StopAllSe() {
    SoundManager* self = Ready();
    if (self != nullptr && self->audioSourceSE->isPlaying()) self->audioSourceSE->Stop();
}

void SoundManager::ChangeBGMVolume(float volume) {
    SoundManager* self = Ready();
    if (self == nullptr) return;
    // The value is used as given, with no clamping here, so the caller keeps it in range.
    self->_volumeBGM = volume;
    self->audioSourceBGM->SetVolume(volume);
    SaveDataManager::Save(SaveId::FLOAT_VOLUME_BGM, volume);
}

void SoundManager::ChangeSEVolume(float volume) {
    SoundManager* self = Ready();
    if (self == nullptr) return;
    self->_volumeSE = volume;
    self->audioSourceSE->SetVolume(volume);
    SaveDataManager::Save(SaveId::FLOAT_VOLUME_SE, volume);
}

// These two getters read the source directly, without Ready, so they need an existing instance
// with its sources set, though not an initialised one.
float SoundManager::AudioSourceBGMVolume() { return Instance()->audioSourceBGM->volume(); }
float SoundManager::AudioSourceSEVolume() { return Instance()->audioSourceSE->volume(); }

bool SoundManager::IsInitialized() {
    SoundManager* manager = Instance().Get();
    return manager != nullptr && manager->_isInitialized;
}

}  // namespace Wamelo
