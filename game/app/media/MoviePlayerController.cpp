/*
 * Joins a scene component to a movie player. Initialize builds the player around the controller's
 * own status, the controls are handed on to it, and Update runs its check each frame. Callbacks
 * travel the other way: the player raises them on the status, whose forwarders look up the
 * controller's current callback and call it with the controller. Initialize has to come before
 * Open, and the player is always told to Destroy itself before it is deleted.
 */
#include "game/app/media/MoviePlayerController.h"

#include <cmath>

#include "framework/core/Logger.h"
#include "host/engine/GameObject.h"
#include "host/video/VideoPlayer.h"

namespace Wamelo::Movie {

namespace {

Pallex::ILogger& logger() { return Pallex::Logger::Get<MoviePlayerController>(); }

}  // namespace

// With a player present, only a forced call replaces it. The status is not reset, so volume, loop,
// mute and callbacks carry over to the new player.
void MoviePlayerController::Initialize(bool forceInitialize) {
    if (moviePlayer_) {
        if (!forceInitialize) {
            logger().Debug("MoviePlayerController is Already Initialize.");
            return;
        }
        // Removes the component's listener, which still points at the old player, before that
        // player is deleted.
        moviePlayer_->Destroy();
        moviePlayer_.reset();
    }
    isPluginPlayer_ = true;
    auto plugin = std::make_unique<MoviePlayerPlugin>();
    plugin->ownerObjectName = gameObject().Name();
    plugin->Initialize(pluginPlayer, &status);
    moviePlayer_ = std::move(plugin);
}

// The path is remembered even when opening fails.
bool MoviePlayerController::Open(const std::string& path, bool isAutoPlay) {
    moviePath_ = path;
    // Empty callbacks are installed if none were set, so the status has its forwarders in either
    // case.
    if (!isSetMovieCallbacks_) SetMovieCallbacks(nullptr, nullptr, nullptr, nullptr);
    if (!moviePlayer_) {
        logger().Error("MoviePlayerController is not Initialize.");
        return false;
    }
    return moviePlayer_->Open(path, isAutoPlay);
}

// May be called again at any time: the forwarders read the member when the event is raised, not
// when they are made. A null callback simply means that event is ignored.
void MoviePlayerController::SetMovieCallbacks(Callback startCallback, Callback endCallback,
                                              Callback timeOutCallback, Callback errorCallback) {
    onMovieStart = std::move(startCallback);
    onMovieEnd = std::move(endCallback);
    onMovieTimeOut = std::move(timeOutCallback);
    onMovieError = std::move(errorCallback);
    // The forwarders hold a reference that is tested on each call, rather than a bare this.
    host::Ref<MoviePlayerController> self(this);
    auto forward = [self](Callback MoviePlayerController::*which) {
        return [self, which] {
            if (MoviePlayerController* controller = self.Get()) {
                // A copy: the callback may set new callbacks.
                Callback callback = controller->*which;
                if (callback) callback(*controller);
            }
        };
    };
    status.onMovieStart = forward(&MoviePlayerController::onMovieStart);
    status.onMovieEnd = forward(&MoviePlayerController::onMovieEnd);
    status.onMovieTimeOut = forward(&MoviePlayerController::onMovieTimeOut);
    status.onMovieError = forward(&MoviePlayerController::onMovieError);
    isSetMovieCallbacks_ = true;
}

// This and the following controls do nothing without a player; a volume or loop set before
// Initialize is not kept for later.
void MoviePlayerController::Close() {
    if (moviePlayer_) moviePlayer_->Close();
}
void MoviePlayerController::Play() {
    if (moviePlayer_) moviePlayer_->Play();
}
void MoviePlayerController::Pause() {
    if (moviePlayer_) moviePlayer_->Pause();
}
void MoviePlayerController::SetLoop(bool isLoop) {
    if (moviePlayer_) moviePlayer_->SetLoop(isLoop);
}
void MoviePlayerController::SetVolume(float volume) {
    if (moviePlayer_) moviePlayer_->SetVolume(volume);
}
void MoviePlayerController::SetMute(bool isMute) {
    if (moviePlayer_) moviePlayer_->SetMute(isMute);
}
void MoviePlayerController::Seek(float timeMs) {
    if (moviePlayer_) moviePlayer_->Seek(timeMs);
}
void MoviePlayerController::Rewind() {
    if (moviePlayer_) moviePlayer_->Rewind();
}
// Without a player the queries answer as for a movie at rest: position 0, not playing, not
// finished, paused.
double MoviePlayerController::GetCurrentTimeMs() { return moviePlayer_ ? moviePlayer_->GetCurrentTimeMs() : 0; }
float MoviePlayerController::GetBufferingProgress() { return moviePlayer_ ? moviePlayer_->GetBufferingProgress() : 0; }
bool MoviePlayerController::IsPlaying() { return moviePlayer_ && moviePlayer_->IsPlaying(); }
bool MoviePlayerController::IsPaused() { return moviePlayer_ ? moviePlayer_->IsPaused() : true; }
bool MoviePlayerController::IsFinished() { return moviePlayer_ && moviePlayer_->IsFinished(); }

// The nearest float below 0.8f, about 0.79999995.
void MoviePlayerController::UseBgmVolumeOption() { SetVolume(std::nextafter(0.8f, 0.0f)); }

void MoviePlayerController::PlayAfterTextureUpdated() { StartRoutine(PlayAfterTextureUpdatedRoutine()); }

// First waits, without a limit, for the movie to be open, then for its first picture. The player
// is tested anew after each wait because it may have been destroyed or replaced meanwhile.
host::Routine MoviePlayerController::PlayAfterTextureUpdatedRoutine() {
    while (!(moviePlayer_ && moviePlayer_->IsOpen())) co_await host::NextFrame{};
    for (int frame = 0;; ++frame) {
        // Frames 0 to 59 start playback only if a picture is there; at frame 60 it starts
        // regardless.
        if (frame >= MypagePluginMoviePlayWaitFrameMax || (moviePlayer_ && moviePlayer_->IsUpdatedTexture())) {
            Play();
            co_return;
        }
        co_await host::NextFrame{};
    }
}

// The copy constructor took over the original's reference; the map replaces it with the one meant
// for this copy.
void MoviePlayerController::OnCopied(const host::CopyMap& map) { pluginPlayer = map.Map(pluginPlayer); }

// Initialize(false) keeps a player that other code created before Start.
void MoviePlayerController::Start() {
    if (!isAutoOpen) return;
    Initialize(false);
    std::string path;
    if (auto core = pluginPlayer.As<host::VideoPlayer>()) path = core->mediaPath();
    Open(path, true);
}

void MoviePlayerController::Update() {
    if (moviePlayer_) moviePlayer_->UpdateFrame();
}

// Same order as in a forced Initialize: detach from the component, then delete.
void MoviePlayerController::OnDestroy() {
    if (moviePlayer_) {
        moviePlayer_->Destroy();
        moviePlayer_.reset();
    }
}

}  // namespace Wamelo::Movie
