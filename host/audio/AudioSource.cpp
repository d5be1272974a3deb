/*
 * Models playback as state and log entries. Play, Stop, Pause and PlayOneShot change a source and
 * record it in a process-wide log, and Update advances positions by the clock's delta. The main
 * clip and the one-shots are tracked apart.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>

#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"

namespace host {
namespace {

std::vector<AudioLogEntry>& Entries() {
    static std::vector<AudioLogEntry> e;
    return e;
}

}  // namespace

// The host:: prefix picks the free function above; a plain Entries() would find this member and
// recurse.
const std::vector<AudioLogEntry>& AudioLog::Entries() { return host::Entries(); }
void AudioLog::Record(AudioLogEntry entry) { host::Entries().push_back(std::move(entry)); }
void AudioLog::Clear() { host::Entries().clear(); }

std::vector<std::string> AudioLog::PlayedClips() {
    std::vector<std::string> out;
    for (const auto& e : host::Entries())
        if (e.kind == AudioLogEntry::Kind::Play || e.kind == AudioLogEntry::Kind::OneShot) out.push_back(e.clip);
    return out;
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    AudioLog::Record({AudioLogEntry::Kind::Play, gameObject().Name(), clip_->name(), mute_ ? 0 : volume_, Clock::Time()});
}

void AudioSource::Stop() {
    // Taken before the state is cleared, so disabling an idle source logs no Stop.
    const bool was = isPlaying();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    if (was) AudioLog::Record({AudioLogEntry::Kind::Stop, gameObject().Name(), clip_ ? clip_->name() : "", 0, Clock::Time()});
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioLog::Record({AudioLogEntry::Kind::Pause, gameObject().Name(), clip_ ? clip_->name() : "", 0, Clock::Time()});
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    oneShots_.push_back(clip->length());
    AudioLog::Record({AudioLogEntry::Kind::OneShot, gameObject().Name(), clip->name(),
                      mute_ ? 0 : volume_ * volumeScale, Clock::Time()});
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::Update() {
    const float dt = static_cast<float>(Clock::DeltaTime());
    // One-shots count down before the pause check, so they run out even while the clip is paused.
    for (auto& left : oneShots_) left -= dt;
    std::erase_if(oneShots_, [](float left) { return left <= 0; });
    if (!playing_ || paused_ || !clip_) return;
    time_ += dt;
    if (time_ >= clip_->length()) {
        // With a 2 s clip, time 1.9 plus a step of 0.3 gives 2.2, wrapped to 0.2. The length test
        // keeps a zero-length clip from looping forever.
        if (loop_ && clip_->length() > 0) {
            while (time_ >= clip_->length()) time_ -= clip_->length();
        } else {
            playing_ = false;
            time_ = 0;
        }
    }
}

}  // namespace host
