/*
 * Keeps a movie's playback state in a MoviePlayerStatus and drives a host video component from it.
 * Controls go to the player, which passes them to the component and records them in the status;
 * the component's events come back through OnEvents, which updates the status and raises its
 * callbacks. UpdateFrame feeds the current position into the status's checks for a stalled
 * picture. The player holds only a pointer to the status, so the status has to outlive it, and
 * Destroy has to run before the player is deleted because the event listener holds the player's
 * address.
 */
#include "game/app/media/MoviePlayer.h"

#include <cmath>
#include <exception>
#include <limits>

#include "framework/core/Logger.h"
#include "host/engine/Clock.h"

namespace Wamelo::Movie {

namespace {

Pallex::ILogger& StatusLogger() { return Pallex::Logger::Get<MoviePlayerStatus>(); }
Pallex::ILogger& PluginLogger() { return Pallex::Logger::Get<MoviePlayerPlugin>(); }

// The whole-number part of a position; a positive infinity counts as the lowest value.
std::int64_t WholeMs(double ms) {
    // NaN has no integer value and converting it would be undefined, so it gets a fixed, very low
    // number. Two such positions in a row then compare as equal, which CheckTimeOut reads as
    // standing still.
    if (std::isnan(ms) || ms == std::numeric_limits<double>::infinity()) return std::numeric_limits<std::int32_t>::min();
    if (ms <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) return std::numeric_limits<std::int64_t>::min();
    // The largest 64-bit integer rounds up when turned into a double, so the comparison includes
    // equality to keep the cast below in range.
    if (ms >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(ms);
}

// An unset callback is skipped, though the event is still logged.
void Raise(const char* name, const MoviePlayerStatus::Callback& callback) {
    StatusLogger().Debug(std::string("MovieCallback : ") + name);
    if (callback) callback();
}

}  // namespace

// Volume, mute and loop are left alone, so settings made before opening, or before a reopening,
// stay in force.
void MoviePlayerStatus::Open(bool isAutoPlay) {
    BufferingProgress = 0;
    IsAutoPlay = isAutoPlay;
    IsUserPlay = isAutoPlay;
    IsOpen = true;
}

// Volume goes back to -1, which stands for "not chosen": the player then leaves the component's
// own volume as it is. IsMute and the callbacks survive a close.
void MoviePlayerStatus::Close() {
    BufferingProgress = 0;
    IsTimeOut = false;
    IsOpen = false;
    IsAutoPlay = false;
    IsUserPlay = false;
    IsUserLoop = false;
    IsNotCheckLoopFrame = false;
    IsCurrentTimeStop = true;
    CurrentTimeMs = 0;
    TimeOutCount = 0;
    Volume = -1;
    Duration = 0;
}

// Positions are compared in whole milliseconds. With 100.2, 100.7 and 100.9 in successive checks,
// the second and third both count as unmoved, which reaches StopCheckFrame (2) and marks the time
// as stopped. From then on the frame times add up in TimeOutCount until they reach TimeOut, 10
// seconds.
bool MoviePlayerStatus::CheckTimeOut(double nowTimeMs, bool isMovieTail) {
    if (!IsOpen && !IsUserPlay) {
        IsCurrentTimeStop = false;
        IsTimeOut = false;
        return false;
    }
    if (WholeMs(CurrentTimeMs) == WholeMs(nowTimeMs)) {
        ++stoppingFrame;
        if (stoppingFrame >= StopCheckFrame) IsCurrentTimeStop = true;
        CurrentTimeMs = nowTimeMs;
        // A picture resting at the end of the movie is not a stall.
        if (IsCurrentTimeStop && isMovieTail) IsCurrentTimeStop = false;
    } else {
        stoppingFrame = 0;
        IsCurrentTimeStop = false;
        CurrentTimeMs = nowTimeMs;
    }
    if (IsOpen && IsUserPlay && IsCurrentTimeStop) {
        TimeOutCount += static_cast<float>(host::Clock::DeltaTime());
        // IsTimeOut keeps one stall from raising the callback again each frame; it is cleared once
        // the position moves or playback is no longer wanted.
        if (TimeOutCount >= TimeOut && !IsTimeOut) {
            StatusLogger().Warn("MovieTimeOut : current = " + std::to_string(CurrentTimeMs));
            IsTimeOut = true;
            TimeOutMovie();
            return true;
        }
    } else {
        TimeOutCount = 0;
        IsTimeOut = false;
    }
    return false;
}

// Compares the new position with the one stored by the last CheckTimeOut, so it must run before
// that call overwrites CurrentTimeMs. For a 60000 ms movie the tail starts at 55000: a step from
// 58000 to 300 raises the end, a step from 40000 to 300 does not.
bool MoviePlayerStatus::CheckIrregularLoop(double nowTimeMs, float elapsedTimeMs) {
    bool raised = false;
    if (IsOpen && IsUserPlay && !IsUserLoop && !IsNotCheckLoopFrame &&
        elapsedTimeMs > checkLoopPlayElapsedTime * 1000.0f) {
        const double tailStart = Duration - checkLoopPlayElapsedTime * 1000.0;
        const bool fromTail = CurrentTimeMs >= tailStart;
        const bool intoHead = nowTimeMs < CurrentTimeMs && nowTimeMs <= checkLoopDurationThreshold * 1000.0;
        if (fromTail && intoHead) {
            EndMovie();
            raised = true;
        }
    }
    // A seek or rewind excuses a single check; the mark is used up here whether or not the test
    // above ran.
    IsNotCheckLoopFrame = false;
    return raised;
}

void MoviePlayerStatus::StartMovie() { Raise("StartMovie", onMovieStart); }
void MoviePlayerStatus::EndMovie() { Raise("EndMovie", onMovieEnd); }
void MoviePlayerStatus::ErrorMovie() { Raise("ErrorMovie", onMovieError); }
void MoviePlayerStatus::TimeOutMovie() { Raise("TimeOutMovie", onMovieTimeOut); }

void MoviePlayer::Initialize(host::Ref<host::Component> player, MoviePlayerStatus* playerStatus) {
    (void)player;
    status = playerStatus;
}

// Without a component there is nothing that can fail, so the path is ignored and the result is
// true.
bool MoviePlayer::Open(const std::string& path, bool isAutoPlay) {
    (void)path;
    if (status) status->Open(isAutoPlay);
    return true;
}

void MoviePlayer::Close() {
    if (status) status->Close();
}
void MoviePlayer::Play() {
    if (status) status->Play();
}
void MoviePlayer::Pause() {
    if (status) status->Pause();
}
void MoviePlayer::SetLoop(bool isLoop) {
    if (status) status->SetLoop(isLoop);
}
void MoviePlayer::SetVolume(float volume) {
    if (status) status->SetVolume(volume);
}
void MoviePlayer::SetMute(bool isMute) {
    if (status) status->SetMute(isMute);
}
void MoviePlayer::Seek(float timeMs) {
    (void)timeMs;
    if (status) status->Seek();
}
void MoviePlayer::Rewind() {
    if (status) status->Rewind();
}

bool MoviePlayerPlugin::IsReady() const { return static_cast<bool>(corePlayer); }

// Settings flow from the component into the status only where the status has none: a negative
// volume or a false flag takes the component's value, while a flag already true stays. If the
// reference is not a video player, corePlayer stays empty and Open later returns false.
void MoviePlayerPlugin::Initialize(host::Ref<host::Component> player, MoviePlayerStatus* playerStatus) {
    status = playerStatus;
    corePlayer = player.As<host::VideoPlayer>();
    if (!corePlayer || !status) return;
    corePlayer->SetAndroidVideoApi(AndroidVideoApi);
    if (status->Volume < 0) status->Volume = corePlayer->volume();
    if (!status->IsAutoPlay) status->IsAutoPlay = corePlayer->playOnStart();
    if (!status->IsUserLoop) status->IsUserLoop = corePlayer->loop();
    if (!status->IsMute) status->IsMute = corePlayer->muted();
    host::Ref<host::VideoPlayer> core = corePlayer;
    corePlayer->AddListener([this, core](host::VideoPlayer& component, host::VideoPlayer::Event event,
                                         host::VideoPlayer::ErrorCode code) {
        // The listeners go with Destroy, before this player does.
        OnEvents(component, event, code);
    });
}

void MoviePlayerPlugin::Destroy() {
    if (host::VideoPlayer* core = corePlayer.Get()) {
        // Listeners go first, so an event raised while the media closes no longer reaches this
        // player or its status.
        core->RemoveAllListeners();
        core->CloseMedia();
    }
}

// The status is marked open only after the component accepted the media; on a refusal or an
// exception it keeps its former state.
bool MoviePlayerPlugin::Open(const std::string& path, bool isAutoPlay) {
    // The match is at the start of the path only, so both http and https addresses count as
    // streams.
    if (path.rfind("http", 0) == 0) isStreaming = true;
    host::VideoPlayer* core = corePlayer.Get();
    if (!core || !status) return false;
    try {
        if (!core->OpenMedia(path, isAutoPlay)) return false;
    } catch (const std::exception& error) {
        PluginLogger().Error(std::string("Open failed: ") + error.what());
        return false;
    }
    if (status->IsUserLoop != core->loop()) core->SetLoop(status->IsUserLoop);
    // Arms the start callback: the next Started event raises it once.
    isImmediateAfterPlay = true;
    status->Open(isAutoPlay);
    return true;
}

void MoviePlayerPlugin::Close() {
    if (status) status->Close();
    if (IsReady()) corePlayer->CloseMedia();
}

void MoviePlayerPlugin::Play() {
    if (!IsReady()) return;
    // Armed before the component is told to play, so a Started event raised within that call is
    // already counted.
    isImmediateAfterPlay = true;
    corePlayer->Play();
    if (status) status->IsUserPlay = true;
}

void MoviePlayerPlugin::Pause() {
    // Clearing IsUserPlay also stops the time-out count, so a paused movie does not count as
    // stalled.
    if (status) status->IsUserPlay = false;
    if (IsReady()) corePlayer->Pause();
}

void MoviePlayerPlugin::SetLoop(bool isLoop) {
    if (status) status->SetLoop(isLoop);
    if (IsReady()) corePlayer->SetLoop(isLoop);
}

void MoviePlayerPlugin::SetVolume(float volume) {
    if (status) status->SetVolume(volume);
    if (IsReady()) corePlayer->SetVolume(volume);
}

void MoviePlayerPlugin::SetMute(bool isMute) {
    if (status) status->SetMute(isMute);
    if (IsReady()) corePlayer->SetMuted(isMute);
}

// The component works in seconds, the status in milliseconds: 12.5 becomes 12500. A closed player
// and a negative position both give 0.
double MoviePlayerPlugin::GetCurrentTimeMs() {
    if (!IsReady() || !IsOpen()) return 0;
    const double ms = corePlayer->positionSeconds() * 1000.0;
    return ms < 0 ? 0 : ms;
}

void MoviePlayerPlugin::Seek(float timeMs) {
    if (!IsReady()) return;
    corePlayer->Seek(static_cast<double>(timeMs) / 1000.0);
    // Tells the loop check that the coming jump in position was asked for.
    if (status) status->IsNotCheckLoopFrame = true;
}

void MoviePlayerPlugin::Rewind() {
    if (!IsReady()) return;
    corePlayer->Rewind();
    if (status) status->IsNotCheckLoopFrame = true;
}

bool MoviePlayerPlugin::IsBuffering() { return IsReady() && corePlayer->IsBuffering(); }
// Shows only whether a component is bound, not how much of the media has loaded.
float MoviePlayerPlugin::GetBufferingProgress() { return IsReady() ? 1.0f : 0.0f; }
bool MoviePlayerPlugin::IsPlaying() { return IsReady() && corePlayer->IsPlaying(); }
bool MoviePlayerPlugin::IsPaused() { return IsReady() ? corePlayer->IsPaused() : true; }
bool MoviePlayerPlugin::IsFinished() { return IsReady() && corePlayer->IsFinished(); }
// True once the component has counted a frame; the controller waits for this before a delayed
// start.
bool MoviePlayerPlugin::IsUpdatedTexture() { return IsReady() && corePlayer->frameCount() > 0; }

// Restarts the component only if playback is wanted. The start callback is not armed again here,
// so the restart does not announce a second start by itself.
void MoviePlayerPlugin::AudioJackStateChangeNotificate(const std::string& message) {
    (void)message;
    if (!IsReady() || !status || !status->IsUserPlay) return;
    corePlayer->Stop();
    corePlayer->Play();
}

void MoviePlayerPlugin::OnEvents(host::VideoPlayer& component, host::VideoPlayer::Event event,
                                 host::VideoPlayer::ErrorCode code) {
    PluginLogger().Debug("OnEvents : " + ToString(event) + " : " + ToString(code));
    if (!status) return;
    using Event = host::VideoPlayer::Event;
    switch (event) {
        case Event::MetaDataReady:
            status->IsOpen = true;
            // Settings made before the media was ready are applied now; a volume of -1 leaves the
            // component's own.
            if (status->Volume >= 0) component.SetVolume(status->Volume);
            if (status->IsMute != component.muted()) component.SetMuted(status->IsMute);
            status->Duration = component.durationSeconds() * 1000.0;
            break;
        case Event::Started:
            status->IsUserPlay = true;
            if (isImmediateAfterPlay) {
                isImmediateAfterPlay = false;
                status->StartMovie();
            }
            break;
        case Event::FinishedPlaying:
            // Cleared before the callback, so a callback that starts playback again is not
            // overruled afterwards.
            status->IsUserPlay = false;
            status->EndMovie();
            break;
        // Closing only resets the state; no callback is raised for it.
        case Event::Closing:
            status->IsUserPlay = false;
            status->IsOpen = false;
            status->IsAutoPlay = false;
            status->Duration = 0;
            break;
        case Event::Error:
            status->IsUserPlay = false;
            status->ErrorMovie();
            break;
    }
}

// Meant to run once per frame, since each call adds one frame's time to the counts.
void MoviePlayerPlugin::UpdateFrame() {
    if (!corePlayer || !status) return;
    const double now = GetCurrentTimeMs();
    if (isStreaming && status->IsOpen && status->IsUserPlay) {
        streamingPlayElapsedTimeMs += static_cast<float>(host::Clock::DeltaTime() * 1000.0);
        // The loop check waits for a buffering progress of 1, which nothing reports: it
        // stays off.
        if (status->BufferingProgress >= 1.0f && status->CheckIrregularLoop(now, streamingPlayElapsedTimeMs)) {
            Seek(static_cast<float>(status->CurrentTimeMs));
            Pause();
        }
    }
    // The tail test uses the position of the previous call, because CheckTimeOut stores the new
    // one only afterwards. While Duration is still 0, before the metadata arrives, position 0
    // counts as the tail and no time-out builds up.
    status->CheckTimeOut(now, status->CurrentTimeMs >= status->Duration);
}

std::string ToString(host::VideoPlayer::Event event) {
    using Event = host::VideoPlayer::Event;
    switch (event) {
        case Event::MetaDataReady: return "MetaDataReady";
        case Event::Started: return "Started";
        case Event::FinishedPlaying: return "FinishedPlaying";
        case Event::Closing: return "Closing";
        case Event::Error: return "Error";
    }
    // Reached only by a value outside the listed events.
    return "Unknown";
}

std::string ToString(host::VideoPlayer::ErrorCode code) {
    using ErrorCode = host::VideoPlayer::ErrorCode;
    switch (code) {
        case ErrorCode::None: return "None";
        case ErrorCode::LoadFailed: return "LoadFailed";
        case ErrorCode::DecodeFailed: return "DecodeFailed";
    }
    return "Unknown";
}

}  // namespace Wamelo::Movie
