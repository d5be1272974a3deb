/*
 * Plays media without decoding any: a library shared by all players maps a path to a length,
 * pictures and faults to act out, and a player moves a position along that length. OpenMedia only
 * notes what to open and may start a request; Update takes up the answer, makes the medium ready
 * and advances it. Listeners may call back into the player, so the state is set before an event is
 * raised, and Update then returns or checks it again.
 */
#include "host/video/VideoPlayer.h"

#include <chrono>

#include "host/engine/Clock.h"
#include "host/engine/Log.h"

namespace host {
namespace {

// A description is a few hundred bytes; the local server answers at once.
constexpr long kDescriptionTimeoutMs = 10000;
constexpr std::int64_t kDescriptionMaxBytes = 64 * 1024;

bool IsWebUrl(const std::string& path) {
    return path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0;
}

// A negative failAt or stallAt means none, so 0 stays usable as a position.
struct Medium {
    double duration = 0;
    MediaDescription description;
    bool failOpen = false;
    double failAt = -1;
    double stallAt = -1;
};

// Indexing with [] creates a missing entry, so a URL given only a fault counts as known and is not
// asked for its description.
std::map<std::string, Medium>& Library() {
    static std::map<std::string, Medium> m;
    return m;
}

}  // namespace

void VideoPlayer::RegisterMedia(const std::string& path, double duration) { Library()[path].duration = duration; }

void VideoPlayer::RegisterMedia(const std::string& path, const MediaDescription& description) {
    auto& m = Library()[path];
    m.duration = description.durationSeconds;
    m.description = description;
}

std::string VideoPlayer::picture() const {
    const auto it = Library().find(path_);
    return it == Library().end() ? std::string() : it->second.description.PictureAt(position_);
}

void VideoPlayer::FailMedia(const std::string& path, double afterSeconds) {
    auto& m = Library()[path];
    if (afterSeconds < 0) m.failOpen = true;
    else m.failAt = afterSeconds;
}

void VideoPlayer::StallMedia(const std::string& path, double atSeconds) { Library()[path].stallAt = atSeconds; }
void VideoPlayer::ResetForTests() { Library().clear(); }

void VideoPlayer::Raise(Event e, ErrorCode code) {
    // A listener may add or remove listeners, which would invalidate a loop over the member
    // itself.
    const auto copy = listeners_;
    for (const auto& l : copy) l(*this, e, code);
}

bool VideoPlayer::OpenMedia(const std::string& path, bool autoPlay) {
    // Closing comes first so that its listeners still see the old path.
    if (state_ != State::Closed) CloseMedia();
    path_ = path;
    autoPlay_ = autoPlay;
    position_ = 0;
    duration_ = 0;
    frames_ = 0;
    startedRaised_ = false;
    state_ = State::Opening;
    // An answer still coming for an earlier medium is not this one's.
    description_.answer = {};
    if (!Library().count(path) && IsWebUrl(path))
        description_.answer = std::async(std::launch::async, [path] {
            return AssetFetch::Get(path, kDescriptionTimeoutMs, kDescriptionMaxBytes);
        });
    return true;
}

void VideoPlayer::CloseMedia() {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    position_ = 0;
    duration_ = 0;
    Raise(Event::Closing);
}

void VideoPlayer::Play() {
    if (state_ == State::Ready || state_ == State::Paused || state_ == State::Finished) {
        if (state_ == State::Finished) position_ = 0;
        state_ = State::Playing;
        // Started is raised again after every resume, not only on the first start.
        startedRaised_ = false;
    } else if (state_ == State::Opening) {
        autoPlay_ = true;
    }
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
    else if (state_ == State::Opening) autoPlay_ = false;
}

void VideoPlayer::Stop() {
    if (IsReady()) {
        state_ = State::Ready;
        position_ = 0;
    }
}

void VideoPlayer::Seek(double seconds) {
    if (!IsReady()) return;
    position_ = std::clamp(seconds, 0.0, duration_);
    // Leaving Finished matters: Play would otherwise jump back to 0 instead of going on from here.
    if (state_ == State::Finished) state_ = State::Paused;
}

void VideoPlayer::Update() {
    if (state_ == State::Opening) {
        if (description_.answer.valid()) {
            // A zero wait only polls, so a slow answer never holds up the frame.
            if (description_.answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            const AssetFetch::Response answer = description_.answer.get();
            std::optional<MediaDescription> description;
            if (answer.Ok())
                description = ParseMediaDescription(
                    std::string_view(reinterpret_cast<const char*>(answer.Body.data()), answer.Body.size()));
            if (description) {
                // Once registered, the URL is known and later opens need no request.
                RegisterMedia(path_, *description);
            } else {
                Log::Warning("VideoPlayer: no media description at " + path_ + " (" +
                             (answer.Ok()            ? std::string("not a description")
                              : answer.Error.empty() ? "HTTP " + std::to_string(answer.Status)
                                                     : answer.Error) +
                             ")");
                state_ = State::Failed;
                Raise(Event::Error, ErrorCode::LoadFailed);
                return;
            }
        }
        auto it = Library().find(path_);
        if (it == Library().end() || it->second.failOpen) {
            state_ = State::Failed;
            Raise(Event::Error, ErrorCode::LoadFailed);
            return;
        }
        duration_ = it->second.duration;
        state_ = State::Ready;
        Raise(Event::MetaDataReady);
        // A MetaDataReady listener may already have closed the medium or started it.
        if (autoPlay_ && state_ == State::Ready) state_ = State::Playing;
        return;
    }
    if (state_ != State::Playing) return;
    // A copy, because a Started listener may change the library.
    const Medium m = Library().count(path_) ? Library()[path_] : Medium{};
    if (!startedRaised_) {
        startedRaised_ = true;
        Raise(Event::Started);
        if (state_ != State::Playing) return;
    }
    double next = position_ + Clock::DeltaTime();
    // With a stall at 2, a step from 1.9 to 2.1 lands on 2 and stays there; a seek beyond 2 plays
    // on.
    if (m.stallAt >= 0 && next >= m.stallAt && position_ <= m.stallAt) next = std::max(position_, m.stallAt);
    // Tested before the end, so a failure placed exactly at the end is an error, not a finish.
    if (m.failAt >= 0 && next >= m.failAt) {
        position_ = m.failAt;
        state_ = State::Failed;
        Raise(Event::Error, ErrorCode::DecodeFailed);
        return;
    }
    if (next != position_) ++frames_;
    if (next >= duration_) {
        if (loop_ && duration_ > 0) {
            // The overshoot carries into the next round: with a length of 6, 6.5 becomes 0.5 and
            // 13 becomes 1. A zero length cannot loop and finishes instead.
            position_ = next - duration_ * static_cast<long>(next / duration_);
            Raise(Event::FinishedPlaying);
        } else {
            position_ = duration_;
            state_ = State::Finished;
            Raise(Event::FinishedPlaying);
        }
        return;
    }
    position_ = next;
}

}  // namespace host
