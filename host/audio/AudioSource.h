// Sound on this host: clips with a length, sources that play them with the game's clock,
// and a log of what played, for tests and the scripted player to read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/engine/Component.h"

namespace host {

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct AudioLogEntry {
    enum class Kind { Play, OneShot, Stop, Pause };
    Kind kind;
    std::string source;  // the source's object name
    std::string clip;
    float volume = 1;
    double time = 0;  // game time
};

class AudioLog {
public:
    static const std::vector<AudioLogEntry>& Entries();
    static void Record(AudioLogEntry entry);
    // Names of the clips started (plays and one-shots), in order.
    static std::vector<std::string> PlayedClips();
    static void Clear();
};

class AudioSource : public Component {
public:
    AudioClipPtr clip() const { return clip_; }
    void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = std::clamp(p, 0, 256); }
    bool mute() const { return mute_; }
    void SetMute(bool v) { mute_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    // True while the clip plays (or one-shots are still sounding).
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    float time() const { return time_; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    int priority_ = 128;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<float> oneShots_;  // remaining seconds of each one-shot
};

}  // namespace host
