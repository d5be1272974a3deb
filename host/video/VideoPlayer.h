// A video player stand-in. Media are known by path or URL (registered with their length, or
// with a description of their length and pictures); opening one becomes ready on the next
// frame, and the position then advances with game time while playing. An http(s) URL it does
// not know is asked for its description (host/video/MediaDescription.h) in the background,
// and the medium is ready once a valid one has come; anything else is a load error. Events:
// ready (metadata), started, finished, closing and error. Tests can make a medium stall (its
// position stops) or fail to open.
#pragma once

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "host/assets/AssetFetch.h"
#include "host/engine/Component.h"
#include "host/video/MediaDescription.h"

namespace host {

class VideoPlayer : public Component {
public:
    enum class Event { MetaDataReady, Started, FinishedPlaying, Closing, Error };
    enum class ErrorCode { None, LoadFailed, DecodeFailed };
    using Listener = std::function<void(VideoPlayer&, Event, ErrorCode)>;

    // The media library of this host.
    static void RegisterMedia(const std::string& pathOrUrl, double durationSeconds);
    static void RegisterMedia(const std::string& pathOrUrl, const MediaDescription& description);
    // The medium fails to open (or, when `afterSeconds` is given, fails at that position).
    static void FailMedia(const std::string& pathOrUrl, double afterSeconds = -1);
    // The medium's position stops at `atSeconds` while it plays.
    static void StallMedia(const std::string& pathOrUrl, double atSeconds);
    static void ResetForTests();

    // Open: false when nothing can be opened now (the failure comes as an Error event).
    bool OpenMedia(const std::string& pathOrUrl, bool autoPlay);
    void CloseMedia();
    void Play();
    void Pause();
    void Stop();
    void Seek(double seconds);
    void Rewind() { Seek(0); }

    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
    bool muted() const { return muted_; }
    void SetMuted(bool v) { muted_ = v; }
    bool playOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool v) { playOnStart_ = v; }
    const std::string& mediaPath() const { return path_; }
    // The Android video back-end the component is asked to use (0: the system default).
    int androidVideoApi() const { return androidVideoApi_; }
    void SetAndroidVideoApi(int api) { androidVideoApi_ = api; }

    bool IsReady() const { return state_ >= State::Ready && state_ != State::Failed; }
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Ready || state_ == State::Paused; }
    bool IsFinished() const { return state_ == State::Finished; }
    bool IsBuffering() const { return false; }
    double positionSeconds() const { return position_; }
    double durationSeconds() const { return duration_; }
    // Pictures produced so far (one per frame of playback).
    long frameCount() const { return frames_; }
    // The picture the medium's description shows at the position; empty without one.
    std::string picture() const;

    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void Update() override;
    void OnDestroy() override { CloseMedia(); }

private:
    enum class State { Closed, Opening, Ready, Playing, Paused, Finished, Failed };
    void Raise(Event e, ErrorCode code = ErrorCode::None);

    State state_ = State::Closed;
    std::string path_;
    bool autoPlay_ = false;
    bool startedRaised_ = false;
    double position_ = 0;
    double duration_ = 0;
    long frames_ = 0;
    bool loop_ = false;
    float volume_ = 1;
    bool muted_ = false;
    bool playOnStart_ = false;
    int androidVideoApi_ = 0;
    std::vector<Listener> listeners_;
    // The description of an unknown URL, on its way. A copy of the player (a template's
    // instance) starts without one.
    struct PendingDescription {
        std::future<AssetFetch::Response> answer;
        PendingDescription() = default;
        PendingDescription(const PendingDescription&) {}
        PendingDescription& operator=(const PendingDescription&) {
            answer = {};
            return *this;
        }
    };
    PendingDescription description_;
};

}  // namespace host
