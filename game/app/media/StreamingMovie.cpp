/*
 * Plays a streamed movie through a MoviePlayerController and turns the controller's events into
 * callbacks for its owner. Setup stores the callbacks, registers the four OnMovie handlers and
 * opens the address; from then on the handlers and two timers, one for the skip button and one for
 * reopening, do the work. Handlers and timers reach this object through a checked reference.
 * Finishing does not stop the player: closing it is a separate step.
 */
#include "game/app/media/StreamingMovie.h"

#include "framework/core/Logger.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/settings/Settings.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

Pallex::ILogger& logger() { return Pallex::Logger::Get<StreamingMovie>(); }

}  // namespace

// "media" and "media/" both give "media/assets/Movie/Zell_OP_", followed by the language name and
// ".mp4". The language is read at the time of the call.
std::string StreamingMovie::MovieUrl(const std::string& videoServerPath) {
    std::string base = videoServerPath;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + VideoUrlPath + "_" + Configure::LocaleCodeName(LanguageManager::CurrentLocaleCode()) + ".mp4";
}

// The callbacks are stored first because the error callback may already run inside this call.
// Nothing is touched after it, so the owner may react at once.
void StreamingMovie::Setup(Callback endCallback, Callback timeoutCallback, Callback errorCallback) {
    endMovieCallback = std::move(endCallback);
    timeoutMovieCallback = std::move(timeoutCallback);
    errorMovieCallback = std::move(errorCallback);
    const std::optional<std::string> server = host::Settings::Get(VideoServerSetting);
    if (!server || server->empty()) {
        logger().Error(std::string("StreamingMovie: the setting ") + VideoServerSetting +
                       " names no movie host; the movie cannot be played.");
        if (errorMovieCallback) errorMovieCallback();
        return;
    }
    if (!moviePlayerController) {
        logger().Error("StreamingMovie has no movie player.");
        if (errorMovieCallback) errorMovieCallback();
        return;
    }
    // Keeps a player the controller already has, for instance from its own automatic opening.
    moviePlayerController->Initialize(false);
    host::Ref<StreamingMovie> self(this);
    auto forward = [self](void (StreamingMovie::*handler)(Movie::MoviePlayerController&)) {
        return [self, handler](Movie::MoviePlayerController& controller) {
            if (StreamingMovie* movie = self.Get()) (movie->*handler)(controller);
        };
    };
    // Registered before Open, so events raised during opening already find their handlers.
    moviePlayerController->SetMovieCallbacks(forward(&StreamingMovie::OnMovieStart),
                                             forward(&StreamingMovie::OnMovieEnd),
                                             forward(&StreamingMovie::OnMovieTimeOut),
                                             forward(&StreamingMovie::OnMovieError));
    // Kept because a retry opens the same address again.
    movieUrl = MovieUrl(*server);
    moviePlayerController->Open(movieUrl, true);
    // The status remembers the volume too, so it is applied again when the metadata arrives, also
    // after a retry.
    moviePlayerController->SetVolume(SoundManager::AudioSourceBGMVolume());
}

void StreamingMovie::OnCopied(const host::CopyMap& map) {
    moviePlayerController = map.Map(moviePlayerController);
    skipButton = map.Map(skipButton);
}

// The button stays hidden until the timer of OnMovieStart shows it.
void StreamingMovie::Start() {
    if (!skipButton) return;
    skipButton->SetActive(false);
    if (auto button = skipButton->GetComponent<host::Button>()) {
        host::Ref<StreamingMovie> self(this);
        button->onClick().AddListener([self] {
            if (StreamingMovie* movie = self.Get()) movie->OnClickedSkip();
        });
    }
}

// Closes the player without reporting an outcome.
void StreamingMovie::CloseMovie() {
    closed_ = true;
    if (moviePlayerController) moviePlayerController->Close();
}

void StreamingMovie::OnClickedSkip() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The movie runs on until the owner closes it, so it is silenced here.
    if (moviePlayerController) moviePlayerController->SetMute(true);
    Finish();
}

// The flag is set before the callback, so a skip followed by the movie's natural end, or a call
// from within the callback, reports only once.
void StreamingMovie::Finish() {
    if (isFinished) return;
    isFinished = true;
    if (skipButton) skipButton->SetActive(false);
    if (endMovieCallback) endMovieCallback();
}

void StreamingMovie::OnMovieStart(Movie::MoviePlayerController&) {
    // The timer handle doubles as a mark: a start raised again after a reopening does not begin a
    // second delay.
    if (showSkipButtonScheduler || !skipButton) return;
    host::Ref<host::GameObject> button = skipButton;
    host::Ref<StreamingMovie> self(this);
    showSkipButtonScheduler = Pallex::Scheduler::DelaySeconds(static_cast<float>(SkipSeconds), [self, button] {
        // A movie already ended keeps its button hidden.
        if (StreamingMovie* movie = self.Get(); movie && !movie->isFinished && button) button->SetActive(true);
    });
}

void StreamingMovie::OnMovieEnd(Movie::MoviePlayerController&) { Finish(); }

void StreamingMovie::OnMovieTimeOut(Movie::MoviePlayerController& controller) {
    logger().Error("StreamingMovie TimeOut.");
    // Pausing ends the stall count in the status; if playback is resumed, a new full time-out has
    // to pass before this is called again.
    controller.Pause();
    if (timeoutMovieCallback) timeoutMovieCallback();
}

// Errors 1 to 9 each schedule a reopening one second later; the tenth reports failure instead. The
// count covers the object's whole life and is not set back when a reopening succeeds.
void StreamingMovie::OnMovieError(Movie::MoviePlayerController&) {
    ++errorCount;
    if (errorCount >= ErrorCheckNum) {
        logger().Error("StreamingMovie Error.");
        if (errorMovieCallback) errorMovieCallback();
        return;
    }
    host::Ref<StreamingMovie> self(this);
    retryScheduler = Pallex::Scheduler::DelaySeconds(ErrorRetryWait, [self] {
        if (StreamingMovie* movie = self.Get(); movie && movie->moviePlayerController)
            movie->moviePlayerController->Open(movie->movieUrl, true);
    });
}

// The player belongs to the controller, so it is only closed here, not destroyed.
void StreamingMovie::OnDestroy() {
    if (showSkipButtonScheduler) {
        showSkipButtonScheduler->Finish();
        showSkipButtonScheduler.reset();
    }
    if (retryScheduler) {
        retryScheduler->Finish();
        retryScheduler.reset();
    }
    if (moviePlayerController) moviePlayerController->Close();
}

}  // namespace Wamelo
