// The first-run tutorial's state as the rest of the game asks about it.
#pragma once

namespace Wamelo {

class TutorialManager {
public:
    TutorialManager() = delete;

    // Whether the first-run tutorial has been cleared, kept in the save store.
    static bool IsEndTutorial();
    static void SetIsEndTutorial(bool value);
};

}  // namespace Wamelo
