// The movie player: the playback state the game cares about (MoviePlayerStatus, which
// also notices a stalled picture and raises the start, end, time-out and error callbacks)
// and the players that drive a video component through it. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "host/engine/Ref.h"
#include "host/video/VideoPlayer.h"

namespace Wamelo::Movie {

class MoviePlayerStatus {
public:
    using Callback = std::function<void()>;

    static constexpr float TimeOut = 10.0f;
    static constexpr int StopCheckFrame = 2;

    bool IsCurrentTimeStop = true;
    bool IsTimeOut = false;
    bool IsOpen = false;
    bool IsAutoPlay = false;
    bool IsUserPlay = false;
    bool IsUserLoop = false;
    bool IsNotCheckLoopFrame = false;
    float BufferingProgress = 0;
    double CurrentTimeMs = 0;
    float TimeOutCount = 0;
    float Volume = -1;
    bool IsMute = false;
    double Duration = 0;

    Callback onMovieStart;
    Callback onMovieEnd;
    Callback onMovieTimeOut;
    Callback onMovieError;

    void SetConstant() {}
    void Open(bool isAutoPlay);
    void Close();
    void Play() { IsUserPlay = true; }
    void Pause() { IsUserPlay = false; }
    void SetLoop(bool isLoop) { IsUserLoop = isLoop; }
    void SetVolume(float volume) { Volume = volume; }
    void SetMute(bool isMute) { IsMute = isMute; }
    double GetCurrentTimeMs() const { return 0; }
    void Seek() { IsNotCheckLoopFrame = true; }
    void Rewind() { IsNotCheckLoopFrame = true; }

    // One check of the position, once per frame: true when this check raised the time-out.
    bool CheckTimeOut(double nowTimeMs, bool isMovieTail);
    // A non-looping stream that jumped back by itself from its last seconds into its first
    // second counts as ended: true when the end was raised.
    bool CheckIrregularLoop(double nowTimeMs, float elapsedTimeMs);

    void StartMovie();
    void EndMovie();
    void ErrorMovie();
    void TimeOutMovie();

private:
    int stoppingFrame = 0;
    float checkLoopPlayElapsedTime = 5;
    float checkLoopDurationThreshold = 1;
};

class IMoviePlayer {
public:
    virtual ~IMoviePlayer() = default;
    virtual bool Open(const std::string& path, bool isAutoPlay) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void SetLoop(bool isLoop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetMute(bool isMute) = 0;
    virtual double GetCurrentTimeMs() = 0;
    virtual void Seek(float timeMs) = 0;
    virtual void Rewind() = 0;
};

// A player of the status alone; the base of the real players.
class MoviePlayer : public IMoviePlayer {
public:
    virtual bool IsStreaming() const { return false; }
    virtual void Initialize(host::Ref<host::Component> player, MoviePlayerStatus* status);
    virtual void Destroy() {}
    virtual void UpdateFrame() {}
    bool Open(const std::string& path, bool isAutoPlay) override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void SetLoop(bool isLoop) override;
    void SetVolume(float volume) override;
    void SetMute(bool isMute) override;
    double GetCurrentTimeMs() override { return 0; }
    void Seek(float timeMs) override;
    void Rewind() override;
    virtual bool IsBuffering() { return false; }
    virtual float GetBufferingProgress() { return 0; }
    virtual bool IsPlaying() { return false; }
    virtual bool IsPaused() { return true; }
    virtual bool IsFinished() { return false; }
    virtual bool IsUpdatedTexture() { return true; }
    bool IsOpen() const { return status && status->IsOpen; }

    MoviePlayerStatus* status = nullptr;
};

// The player over the host's video component.
class MoviePlayerPlugin : public MoviePlayer {
public:
    static constexpr float StreamingBufferProgressCheckDiff = 0.1f;
    // The Android video back-end the component is asked for.
    static constexpr int AndroidVideoApi = 1;

    bool IsStreaming() const override { return isStreaming; }
    void Initialize(host::Ref<host::Component> player, MoviePlayerStatus* status) override;
    void Destroy() override;
    void UpdateFrame() override;
    bool Open(const std::string& path, bool isAutoPlay) override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void SetLoop(bool isLoop) override;
    void SetVolume(float volume) override;
    void SetMute(bool isMute) override;
    double GetCurrentTimeMs() override;
    void Seek(float timeMs) override;
    void Rewind() override;
    bool IsBuffering() override;
    float GetBufferingProgress() override;
    bool IsPlaying() override;
    bool IsPaused() override;
    bool IsFinished() override;
    bool IsUpdatedTexture() override;
    void AudioJackStateChangeNotificate(const std::string& message);

    void OnEvents(host::VideoPlayer& component, host::VideoPlayer::Event event, host::VideoPlayer::ErrorCode code);

    std::string ownerObjectName;
    host::VideoPlayer* CorePlayer() const { return corePlayer.Get(); }

private:
    bool IsReady() const;

    host::Ref<host::VideoPlayer> corePlayer;
    bool isImmediateAfterPlay = false;
    bool isStreaming = false;
    float streamingPlayElapsedTimeMs = 0;
};

std::string ToString(host::VideoPlayer::Event event);
std::string ToString(host::VideoPlayer::ErrorCode code);

}  // namespace Wamelo::Movie
