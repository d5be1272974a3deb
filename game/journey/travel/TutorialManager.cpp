/*
 * Runs the tutorial as a chain of short coroutines, each started through Run and joined to the
 * next by a Step action given to a dialog, button or animation. The public step methods mostly
 * just start their Async counterpart, which awaits a template or dialog, hooks up the next step
 * and returns; the chain then rests until the player or an animation calls that action. Where a
 * template or dialog is missing, the coroutine calls the next step itself. The journey state is
 * set locally through TravelController on the way, and the progress is saved only in
 * ShowEndDialogAsync.
 */
#include "game/journey/travel/TutorialManager.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/ErrorText.h"
#include "framework/core/Logger.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/app/services/StoreReviewManager.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/room/CharacterManager.h"
#include "game/items/AdManager.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TutorialDialog.h"
#include "game/journey/travel/TutorialParts.h"
#include "game/session/gameservice/SocialGameServiceManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<TutorialManager>(); }

// The null case is a call that finished without throwing but gave no dialog.
std::string What(const std::exception_ptr& error) {
    if (!error) return "nothing answered";
    return Pallex::ExceptionMessage(error);
}

CommonDialogData PictureData(std::int32_t text) {
    return CommonDialogData(DialogSize::Big, TutorialManager::_tutorialHeaderID, text, std::nullopt,
                            {ButtonSize::Small});
}

// Switches only the Image component; the button and its object stay active.
void ShowGoButtonImage(const host::Ref<GotoTravelButtonView>& view, bool shown) {
    if (!view || !view->Button()) return;
    if (auto image = view->Button()->gameObject().GetComponent<host::Image>()) image->SetEnabled(shown);
}

void Remove(host::Ref<host::GameObject>& object) {
    // The asset catalog gets its instance back first; direct destruction is only for an object it
    // does not take. The reference is reset either way, so a second call does nothing.
    if (object && !host::Addressables::ReleaseInstance(object)) host::Destroy(host::Ref<host::Object>(object));
    object.Reset();
}

}  // namespace

bool TutorialManager::IsEndTutorial() {
    // With no saved value the tutorial counts as not cleared.
    return SaveDataManager::Load<bool>(SaveDataManager::SaveId::BOOL_TUTORIAL_CLEARED, false);
}

void TutorialManager::SetIsEndTutorial(bool value) {
    SaveDataManager::Save(SaveDataManager::SaveId::BOOL_TUTORIAL_CLEARED, value);
}

TutorialManager::Action TutorialManager::Step(void (TutorialManager::*step)()) {
    // The action holds the manager weakly, so a dialog or button that outlives the home neither
    // keeps it alive nor calls into a dead one. While the step runs, the locked pointer holds the
    // manager. It needs a manager owned by a shared_ptr; otherwise the weak pointer is empty and
    // the action does nothing.
    return [weak = weak_from_this(), step] {
        if (auto self = weak.lock()) ((*self).*step)();
    };
}

// Replaces the task of the step before, so Running() shows only the task stored last.
void TutorialManager::Run(host::Task<void> task) { running_ = std::move(task); }

// ---- Pictures and templates ----

host::Task<host::Ref<TutorialDialog>> TutorialManager::OpenImageDialog(std::int32_t text, std::int32_t image,
                                                                       Action onOk) {
    // The exception is stored rather than handled in place, because C++ allows no co_await inside
    // a catch block and the fallback below has to await a second dialog.
    std::exception_ptr failure;
    host::Ref<TutorialDialog> dialog;
    try {
        // onOk is copied here, not moved, since the fallback may still need it.
        auto opening = DialogManager::CreateImageCommonDialogOk(_tutorialHeaderID, text, image, {}, onOk);
        dialog = co_await opening;
    } catch (...) {
        failure = std::current_exception();
    }
    if (dialog) co_return dialog;
    Log().Error("Tutorial: the dialog of text " + std::to_string(text) + " has no picture " + std::to_string(image) +
                ": " + What(failure));
    // The page opens without its picture, its OK usable at once.
    Action tap = [onOk] {
        if (onOk)
            onOk();
        else
            DialogManager::Close(nullptr);
    };
    failure = nullptr;
    try {
        auto creating = DialogManager::Create<TutorialDialog>(nullptr, tap, nullptr);
        dialog = co_await creating;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!dialog) {
        Log().Error("Tutorial: no dialog of text " + std::to_string(text) + " could be made (" + What(failure) +
                    "); the tutorial goes on");
        // With no dialog there is nothing to tap, so the action runs here and the chain moves on.
        // Callers get a null reference and must not run the action again.
        if (onOk) onOk();
        co_return dialog;
    }
    dialog->SetTextDialogData(PictureData(text));
    co_return dialog;
}

// Both parameters are taken by value: the coroutine outlives the caller's temporary list, and its
// own reference lets it notice that the dialog has closed. Pictures load one after the other,
// which keeps the pages in order.
host::Task<void> TutorialManager::AddPages(host::Ref<TutorialDialog> dialog, std::vector<std::int32_t> images) {
    for (const std::int32_t image : images) {
        const std::string key = AssetAddressHelper::GetTutorialImageAddress(image);
        host::TexturePtr texture;
        try {
            auto load = host::Addressables::LoadTextureAsync(key);
            texture = co_await load;
        } catch (const std::exception& e) {
            Log().Error("Tutorial: no picture at " + key + ": " + e.what());
            continue;
        }
        if (!texture) {
            Log().Error("Tutorial: no picture at " + key);
            continue;
        }
        if (!dialog) {
            // Closed while the picture was on its way.
            host::Addressables::Release(texture);
            co_return;
        }
        // From here the dialog owns the release of the texture, which it does in OnDestroy.
        dialog->KeepLoadedTexture(texture);
        dialog->AddImage(TextureExtensions::ToSprite(texture));
    }
}

host::Task<host::Ref<host::GameObject>> TutorialManager::Instantiate(const char* address,
                                                                     host::Ref<host::GameObject> parent) {
    host::Ref<host::GameObject> object;
    try {
        auto creating = host::Addressables::InstantiateAsync(address, parent);
        object = co_await creating;
    } catch (const std::exception& e) {
        Log().Error(std::string("Tutorial: the template ") + address + " could not be made: " + e.what() +
                    "; the tutorial goes on");
        // Both failures, an exception and a null object, reach the caller as an empty reference,
        // so each step needs only one test.
        co_return host::Ref<host::GameObject>();
    }
    if (!object)
        Log().Error(std::string("Tutorial: the template ") + address + " could not be made; the tutorial goes on");
    co_return object;
}

// ---- The chain ----

void TutorialManager::Init(host::Ref<host::GameObject> animParent, host::Ref<host::GameObject> placeHolder,
                           host::Ref<GotoTravelButtonView> button) {
    _animParent = std::move(animParent);
    _placeHolder = std::move(placeHolder);
    _travelButton = std::move(button);
    // A successful end sequence leaves this set, so a tutorial started again on the same manager
    // needs it cleared to be able to finish.
    endSequenceRunning_ = false;
    ShowWelcomeDialog();
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void TutorialManager::ShowWelcomeDialog() {
    // The lambda captures nothing and takes the action as a parameter, because parameters are
    // copied into the coroutine's frame. A capture would live in the temporary lambda, which is
    // gone once this statement ends, while the coroutine may still be waiting.
    Run([](Action next) -> host::Task<void> {
        auto opening = OpenImageDialog(_tutorialStartWordingId, WelcomeImage, std::move(next));
        co_await opening;
    }(Step(&TutorialManager::ShowTravelStartDialog)));
}

void TutorialManager::ShowTravelStartDialog() {
    DialogManager::Close(nullptr);
    Run([](Action next) -> host::Task<void> {
        auto opening = OpenImageDialog(_tutorialBeforeTravelDialogWordingID, TravelStartImage, std::move(next));
        co_await opening;
    }(Step(&TutorialManager::MaskTravelButton)));
}

void TutorialManager::MaskTravelButton() { Run(MaskTravelButtonAsync()); }

host::Task<void> TutorialManager::MaskTravelButtonAsync() {
    // Keeps the manager alive until the coroutine ends, since members are used after the await.
    // The other Async steps do the same; shared_from_this throws if no shared_ptr owns the
    // manager.
    auto self = shared_from_this();
    auto creating = Instantiate(TutorialTravelButton::Address, _placeHolder);
    host::Ref<host::GameObject> object = co_await creating;
    // The explanation stays until the button is there.
    DialogManager::Close(nullptr);
    auto button = object ? object->GetComponent<TutorialTravelButton>() : host::Ref<TutorialTravelButton>();
    // An object without the expected component is no use to the chain: it is released, and the
    // step goes on as if the button had been tapped.
    if (!button) {
        if (object) host::Addressables::ReleaseInstance(object);
        StartTravel();
        co_return;
    }
    button->onTapButton.AddListener(Step(&TutorialManager::StartTravel));
    // Kept so that StartTravelAsync can remove the button.
    _tutorialTravelButton = object;
}

void TutorialManager::StartTravel() { Run(StartTravelAsync()); }

host::Task<void> TutorialManager::StartTravelAsync() {
    auto self = shared_from_this();
    DialogManager::Close(nullptr);
    // Does nothing when the chain came here without a button, as the reference is then null.
    Remove(_tutorialTravelButton);

    host::Ref<TutorialTravelDepartDialog> depart;
    try {
        auto creating = DialogManager::Create<TutorialTravelDepartDialog>();
        depart = co_await creating;
    } catch (const std::exception& e) {
        Log().Error(std::string("Tutorial: the departure dialog could not be made: ") + e.what());
    }
    if (!depart) {
        Log().Error("Tutorial: no departure dialog; the tutorial goes on");
        // Skips the explanation too, as it belongs over the departure dialog, and goes straight to
        // the animation.
        EndTravel();
        co_return;
    }
    _tutorialTravelDepart = depart;
    depart->OnTapTravelButton.AddListener(Step(&TutorialManager::EndTravel));

    // The explanation over the departure dialog; its background shows once it has closed.
    Action closeExplanation = [depart] {
        DialogManager::Close(nullptr);
        if (depart && depart->Bg) depart->Bg->SetEnabled(true);
    };
    auto opening = OpenImageDialog(_tutorialAfterTravelDialogWordingID, _tutorial3Images.front(),
                                   std::move(closeExplanation));
    host::Ref<TutorialDialog> explanation = co_await opening;
    // Null means that OpenImageDialog has already run closeExplanation, so there is no dialog to
    // add pages to.
    if (!explanation) co_return;
    // The first picture is already shown, so only the rest are added: of 10002 and 10003, just
    // 10003.
    auto pages = AddPages(explanation, {_tutorial3Images.begin() + 1, _tutorial3Images.end()});
    co_await pages;
}

void TutorialManager::EndTravel() { Run(EndTravelAsync()); }

host::Task<void> TutorialManager::EndTravelAsync() {
    auto self = shared_from_this();
    DialogManager::Close(nullptr);
    _tutorialTravelDepart.Reset();
    auto creating = Instantiate(SkipticketUseAnimAddress, _animParent);
    host::Ref<host::GameObject> object = co_await creating;
    auto anim = object ? object->GetComponent<SkipticketUseAnim>() : host::Ref<SkipticketUseAnim>();
    // Set before the test below, so the state becomes Traveling even when no animation can play.
    TravelController::TutorialTraveStateChange(TravelState::Traveling);
    if (!anim) {
        if (object) host::Addressables::ReleaseInstance(object);
        ActiveTravelResultButton();
        co_return;
    }
    anim->onEndAnim = Step(&TutorialManager::ActiveTravelResultButton);
}

void TutorialManager::ActiveTravelResultButton() { Run(ActiveTravelResultButtonAsync()); }

host::Task<void> TutorialManager::ActiveTravelResultButtonAsync() {
    auto self = shared_from_this();
    // Hidden before the result button is requested. OnClickTravelResult shows it again, and both
    // branches below lead there, by a tap or directly.
    ShowGoButtonImage(_travelButton, false);
    auto creating = Instantiate(TutorialTravelResultButton::Address, _placeHolder);
    host::Ref<host::GameObject> object = co_await creating;
    auto button = object ? object->GetComponent<TutorialTravelResultButton>() : host::Ref<TutorialTravelResultButton>();
    if (!button) {
        if (object) host::Addressables::ReleaseInstance(object);
        OnClickTravelResult();
        co_return;
    }
    _resultButton = object;
    button->OnClickResult.AddListener(Step(&TutorialManager::OnClickTravelResult));
}

void TutorialManager::OnClickTravelResult() {
    // Null when the result button could not be made; Remove then does nothing.
    Remove(_resultButton);
    ShowGoButtonImage(_travelButton, true);
    // Only starts the animation step; the lines below do not wait for the animation to end.
    ShowTravelResultAnim();
    TravelController::TutorialTraveStateChange(TravelState::Return);
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->PositionChange();
}

void TutorialManager::ShowTravelResultAnim() { Run(ShowTravelResultAnimAsync()); }

host::Task<void> TutorialManager::ShowTravelResultAnimAsync() {
    auto self = shared_from_this();
    auto creating = Instantiate(TravelResultAnimAddress, _animParent);
    host::Ref<host::GameObject> object = co_await creating;
    auto anim = object ? object->GetComponent<TravelResultAnim>() : host::Ref<TravelResultAnim>();
    if (!anim) {
        if (object) host::Addressables::ReleaseInstance(object);
        CreateTravelResultDialog();
        co_return;
    }
    // No reward state: the plain reveal.
    auto previous = std::move(anim->onEndAnim);
    auto next = Step(&TutorialManager::CreateTravelResultDialog);
    anim->onEndAnim = [previous, next] {
        if (previous) previous();
        next();
    };
}

void TutorialManager::CreateTravelResultDialog() {
    // The state changes to Athome without waiting for the dialog to open.
    Run(CreateTravelResultDialogAsync());
    TravelController::TutorialTraveStateChange(TravelState::Athome);
}

host::Task<void> TutorialManager::CreateTravelResultDialogAsync() {
    auto self = shared_from_this();
    host::Ref<TutorialTravelResultDialog> dialog;
    try {
        // ShowEndDialog is passed as the dialog's callback; the fallback below calls it directly
        // when no dialog exists.
        auto creating = DialogManager::Create<TutorialTravelResultDialog>(Step(&TutorialManager::ShowEndDialog));
        dialog = co_await creating;
    } catch (const std::exception& e) {
        Log().Error(std::string("Tutorial: the result dialog could not be made: ") + e.what());
    }
    if (!dialog) {
        Log().Error("Tutorial: no result dialog; the tutorial goes on");
        ShowEndDialog();
    }
}

void TutorialManager::ShowEndDialog() {
    // One end sequence at a time: a second close while the report is on its way does nothing.
    if (endSequenceRunning_) return;
    // Only Init and a failed report clear this, so after a success further closes cannot report or
    // save again.
    endSequenceRunning_ = true;
    Run(ShowEndDialogAsync());
}

host::Task<void> TutorialManager::ShowEndDialogAsync() {
    auto self = shared_from_this();
    // The report comes before everything else, so a retry after a failure neither sends the
    // attribution event twice nor finds a half-saved state.
    try {
        auto report = SocialGameServiceManager::ReportUnlock(true, 0);
        co_await report;
    } catch (const std::exception& e) {
        // Nothing is saved; the result dialog stays, and its close tries again.
        Log().Error(std::string("Tutorial: the achievement report failed: ") + e.what());
        endSequenceRunning_ = false;
        co_return;
    }
    if (AdManager* ads = AdManager::Instance().Get()) ads->SendAttributionEventTutorial();
    SaveDataManager::SaveString(SaveDataManager::SaveId::STR_TUTORIAL_DATE,
                                StoreReviewManager::FormatDate(StoreReviewManager::Today()));
    // Saved before the end dialog opens, so a player who leaves during the end pages or the
    // how-to-play dialog does not get the tutorial again.
    SetIsEndTutorial(true);
    DialogManager::Close(nullptr);

    auto opening = OpenImageDialog(_tutorialEndWordingID, _tutorial4Images.front(),
                                   Step(&TutorialManager::ShowHowToPlayDialog));
    host::Ref<TutorialDialog> end = co_await opening;
    if (!end) co_return;
    // Picture 10004 opened the dialog; 10005 to 10008 follow as further pages. If the dialog is
    // closed during loading, AddPages stops by itself.
    auto pages = AddPages(end, {_tutorial4Images.begin() + 1, _tutorial4Images.end()});
    co_await pages;
}

void TutorialManager::ShowHowToPlayDialog() { Run(ShowHowToPlayDialogAsync()); }

host::Task<void> TutorialManager::ShowHowToPlayDialogAsync() {
    auto self = shared_from_this();
    DialogManager::Close(nullptr);
    // A failed download is only logged: the how-to-play dialog is tried in any case, so the
    // tutorial can still end.
    try {
        auto download = ResourceLoader::Instance()->DownloadResources(host::Ref<host::GameObject>());
        co_await download;
    } catch (const std::exception& e) {
        Log().Error(std::string("Tutorial: the picture download failed: ") + e.what());
    }
    host::Ref<HowToPlayDialog> dialog;
    try {
        auto creating = DialogManager::Create<HowToPlayDialog>(Step(&TutorialManager::OnCloseHowToPlay));
        dialog = co_await creating;
    } catch (const std::exception& e) {
        Log().Error(std::string("Tutorial: the how-to-play dialog could not be made: ") + e.what());
    }
    if (!dialog) {
        Log().Error("Tutorial: no how-to-play dialog; the tutorial ends");
        // Without a dialog there is no close to wait for, so the end is run directly and
        // OnEndTutorial is still raised.
        OnCloseHowToPlay();
    }
}

void TutorialManager::OnCloseHowToPlay() {
    host::Log::Info(std::string("ShowHowToPlayDialog: onCloseButtonClick: ") +
                    (OnEndTutorial.ListenerCount() > 0 ? "True" : "False"));
    DialogManager::Close(nullptr);
    // Raised last, after the close. A listener may drop the home's pointer to the manager here,
    // since the Step action or the coroutine that called this still holds one until it returns.
    OnEndTutorial.Invoke();
}

}  // namespace Wamelo
