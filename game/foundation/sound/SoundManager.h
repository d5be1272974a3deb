// The game's one background music track and its 26 sound-effect cues, with the two volumes
// kept in the save store. A one-instance component of the first scene, kept across scene
// loads; everything else reaches it through the class-wide operations, which do nothing
// until Initialize has found the music clip. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "game/foundation/components/SingletonComponent.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class SoundManager : public SingletonComponent<SoundManager> {
public:
    enum class WameloSE : std::int32_t {
        OK = 0,
        NG = 1,
        Menu = 2,
        Plus = 3,
        Minus = 4,
        CheckBoxOn = 5,
        CheckBoxOff = 6,
        AccessoryRotate = 7,
        FurniturePut = 8,
        Shutter = 9,
        Select = 10,
        Itembuy = 11,
        DialogOpen = 12,
        Close = 13,
        MissionClear = 14,
        BagOpen = 15,
        GetBonusAnim = 16,
        GetGourmetAnim = 17,
        GetReadyAnim = 18,
        SkipAnim = 19,
        GoOutAnim = 20,
        Login1 = 21,
        Login2 = 22,
        Login3 = 23,
        Login4 = 24,
        Login5 = 25,
    };
    static constexpr int CueCount = 26;
    // "OK", "Login5"; empty for a value that is no cue.
    static std::string_view CueName(WameloSE se);

    static constexpr float DefaultVolume = 0.8f;
    static constexpr int SePriority = 0;
    static constexpr int BgmPriority = 250;

    void OnWake() override;

    // Completes within the call: it has no step to wait for. A second call once initialised
    // does nothing; without the music clip the manager stays silent and a later call tries again.
    host::Task<void> Initialize();

    static void PlaySe(WameloSE se);
    static void PlayBgm();
    static void StopBgm();
    static void StopAllSe();
    static void ChangeBGMVolume(float volume);
    static void ChangeSEVolume(float volume);
    static float AudioSourceBGMVolume();
    static float AudioSourceSEVolume();
    static bool IsInitialized();

    bool LoadResource() { return true; }

    // Set in the component's template.
    host::Ref<host::AudioSource> audioSourceBGM;
    host::Ref<host::AudioSource> audioSourceSE;
    host::AudioClipPtr _mainBgm;
    host::AudioClipPtr _okButtonSe, _ngButtonSe, _menuSe, _plusSe, _minusSe, _checkBoxOnSe, _checkBoxOffSe,
        _accessoryRotate, _furniturePut, _shutterPut, _select, _itembuy, _dialogOpen, _close, _missionClear,
        _bagOpen, _getBonusAnim, _getGourmetAnim, _getReadyAnim, _skipAnim, _goOutAnim, _login_1, _login_2,
        _login_3, _login_4, _login_5;

private:
    std::map<WameloSE, host::AudioClipPtr> _seList;
    float _volumeSE = 0;
    float _volumeBGM = 0;
    bool _isInitialized = false;
    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
