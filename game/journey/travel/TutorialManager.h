// The first-run tutorial: one scripted journey on the home screen that never reaches the game
// server — a welcome, the journey explanation, a tutorial go button, the departure dialog and
// animation, a tutorial result button, the homecoming animation, a result dialog with a fixed
// photo and rewards — then the end dialog (the tutorial counts as cleared from then on) and
// the how-to-play dialog. Each step is started by the one before it. Nothing of the progress
// is kept: a tutorial left before it is cleared starts again from the welcome.
//
// A step whose picture cannot be had still opens its dialog, its OK usable at once; a step
// whose template cannot be made is logged and the chain goes on as if that step had been
// tapped or had ended. The home holds the manager in a shared_ptr for as long as the chain may
// run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/UIEvent.h"

namespace Wamelo {

class GotoTravelButtonView;
class TutorialDialog;
class TutorialTravelDepartDialog;

class TutorialManager : public std::enable_shared_from_this<TutorialManager> {
public:
    static constexpr std::int32_t _tutorialHeaderID = 10002;
    static constexpr std::int32_t _tutorialStartWordingId = 10003;
    static constexpr std::int32_t _tutorialBeforeTravelDialogWordingID = 10004;
    static constexpr std::int32_t _tutorialAfterTravelDialogWordingID = 10005;
    static constexpr std::int32_t _tutorialEndWordingID = 10006;
    static constexpr std::int32_t WelcomeImage = 10000;
    static constexpr std::int32_t TravelStartImage = 10001;
    static inline const std::vector<std::int32_t> _tutorial3Images{10002, 10003};
    static inline const std::vector<std::int32_t> _tutorial4Images{10004, 10005, 10006, 10007, 10008};
    static constexpr const char* SkipticketUseAnimAddress = "SkipticketUseAnim";
    static constexpr const char* TravelResultAnimAddress = "TravelResultAnim";

    // Whether the first-run tutorial has been cleared, kept in the save store.
    static bool IsEndTutorial();
    static void SetIsEndTutorial(bool value);

    // Raised when the how-to-play dialog closes at the end.
    host::UIEvent<> OnEndTutorial;

    // Starts the tutorial with the base scene's animation parent, placeholder and go button:
    // the welcome opens and the main header and footer are switched off.
    void Init(host::Ref<host::GameObject> animParent, host::Ref<host::GameObject> placeHolder,
              host::Ref<GotoTravelButtonView> button);

    // The steps, each started by the one before it.
    void ShowWelcomeDialog();
    void ShowTravelStartDialog();
    void MaskTravelButton();
    void StartTravel();
    void EndTravel();
    void ActiveTravelResultButton();
    void OnClickTravelResult();
    void ShowTravelResultAnim();
    void CreateTravelResultDialog();
    // The result dialog's close: the achievement report, then the attribution event, the
    // date and the cleared flag, the end dialog and its pages. Runs once at a time; a failed
    // report leaves everything unsaved and lets the close start it again.
    void ShowEndDialog();
    void ShowHowToPlayDialog();
    void OnCloseHowToPlay();

    // The task of the step running now, for those that wait for the chain to settle.
    const host::Task<void>& Running() const { return running_; }

private:
    using Action = std::function<void()>;

    // An action that runs `step` on this manager while it lives.
    Action Step(void (TutorialManager::*step)());
    void Run(host::Task<void> task);

    // The tutorial picture dialog of `text` with `image` as its first page; completes once it is
    // shown. Without the picture it opens without one; without a dialog `onOk` runs at once.
    static host::Task<host::Ref<TutorialDialog>> OpenImageDialog(std::int32_t text, std::int32_t image, Action onOk);
    // Adds the tutorial pictures to the dialog as its next pages, in order; one that cannot be
    // had is left out.
    static host::Task<void> AddPages(host::Ref<TutorialDialog> dialog, std::vector<std::int32_t> images);
    // A copy of the catalog template under `parent`; null (logged) when none could be made.
    static host::Task<host::Ref<host::GameObject>> Instantiate(const char* address, host::Ref<host::GameObject> parent);

    host::Task<void> StartTravelAsync();
    host::Task<void> EndTravelAsync();
    host::Task<void> MaskTravelButtonAsync();
    host::Task<void> ActiveTravelResultButtonAsync();
    host::Task<void> ShowTravelResultAnimAsync();
    host::Task<void> CreateTravelResultDialogAsync();
    host::Task<void> ShowEndDialogAsync();
    host::Task<void> ShowHowToPlayDialogAsync();

    host::Ref<host::GameObject> _animParent;
    host::Ref<host::GameObject> _placeHolder;
    host::Ref<GotoTravelButtonView> _travelButton;
    host::Ref<host::GameObject> _tutorialTravelButton;
    host::Ref<TutorialTravelDepartDialog> _tutorialTravelDepart;
    host::Ref<host::GameObject> _resultButton;
    bool endSequenceRunning_ = false;
    host::Task<void> running_;
};

}  // namespace Wamelo
