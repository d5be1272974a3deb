// The Android back key, answered in one place for the whole run: the top dialog takes it,
// else the current sub-scene, else the player is offered to quit. Placed in the first
// scene and kept across scene loads. Main thread only.
#pragma once

#include "game/foundation/components/SingletonComponent.h"

namespace Wamelo {

class AndroidBackKeyControll : public SingletonComponent<AndroidBackKeyControll> {
public:
    AndroidBackKeyControll() { SetIsDestroyOnLoad(false); }

    void Update() override;

    // The quit offer: OK quits, the second button closes it.
    static void GameEndDialog();
    static void GameEnd();
};

}  // namespace Wamelo
