// The engine component that owns one movie status and one player: it forwards the
// controls, runs the player's per-frame check and passes the status's callbacks on with
// itself as argument. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/app/media/MoviePlayer.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"

namespace Wamelo::Movie {

class MoviePlayerController : public host::Component {
public:
    using Callback = std::function<void(MoviePlayerController&)>;

    static constexpr std::int32_t MypagePluginMoviePlayWaitFrameMax = 60;
    static constexpr std::int32_t MypagePluginMovieRetryCountMax = 10;

    // Set with the scene: open the component's configured media at start.
    bool isAutoOpen = false;
    // Set with the scene: the video component the player drives.
    host::Ref<host::Component> pluginPlayer;

    MoviePlayerController() = default;
    // A copy (a template's instance) takes the scene settings, not the player.
    MoviePlayerController(const MoviePlayerController& other)
        : host::Component(other), isAutoOpen(other.isAutoOpen), pluginPlayer(other.pluginPlayer) {}
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    void Initialize(bool forceInitialize);
    bool Open(const std::string& path, bool isAutoPlay);
    void SetMovieCallbacks(Callback startCallback, Callback endCallback, Callback timeOutCallback,
                           Callback errorCallback);
    void Close();
    void Play();
    void Pause();
    void SetLoop(bool isLoop);
    void SetVolume(float volume);
    void SetMute(bool isMute);
    void Seek(float timeMs);
    void Rewind();
    double GetCurrentTimeMs();
    float GetBufferingProgress();
    bool IsPlaying();
    bool IsPaused();
    bool IsFinished();
    bool IsCurrentTimeStop() const { return status.IsCurrentTimeStop; }
    void UseBgmVolumeOption();
    void PlayAfterTextureUpdated();

    Movie::MoviePlayer* MoviePlayer() const { return moviePlayer_.get(); }
    bool IsPluginPlayer() const { return isPluginPlayer_; }
    const std::string& MoviePath() const { return moviePath_; }
    const MoviePlayerStatus& Status() const { return status; }

    void OnCopied(const host::CopyMap& map) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    host::Routine PlayAfterTextureUpdatedRoutine();

    MoviePlayerStatus status;
    Callback onMovieStart;
    Callback onMovieEnd;
    Callback onMovieTimeOut;
    Callback onMovieError;
    std::unique_ptr<Movie::MoviePlayer> moviePlayer_;
    bool isPluginPlayer_ = false;
    bool isSetMovieCallbacks_ = false;
    std::string moviePath_;
};

}  // namespace Wamelo::Movie
