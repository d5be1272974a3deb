// A sound manager for tests that play cues: both its sources on one child object, a
// 30-second main tune, and one-second clips named as given for the cues a test hears.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "game/foundation/sound/SoundManager.h"
#include "host/audio/AudioSource.h"
#include "host/engine/GameObject.h"

namespace Wamelo::testing {

// A cue of the manager and the name its clip is logged under.
using SoundCue = std::pair<host::AudioClipPtr SoundManager::*, const char*>;

// Creates the manager with `cues` and initialises it; whether it initialised.
inline bool StartSoundManager(std::initializer_list<SoundCue> cues = {}) {
    auto sound = host::GameObject::Create("SoundManager");
    auto manager = sound->AddComponent<SoundManager>();
    auto source = host::GameObject::Create("SE");
    source->SetParent(sound);
    manager->audioSourceSE = source->AddComponent<host::AudioSource>();
    manager->audioSourceBGM = source->AddComponent<host::AudioSource>();
    manager->_mainBgm = std::make_shared<host::AudioClip>("main", 30.0f);
    for (const auto& [cue, name] : cues) (*manager).*cue = std::make_shared<host::AudioClip>(name, 1.0f);
    auto initSound = manager->Initialize();
    return initSound.IsCompletedSuccessfully();
}

}  // namespace Wamelo::testing
