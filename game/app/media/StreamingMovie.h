// The opening movie as the title scene offers it: it streams the movie of the interface
// language from the movie host (the setting WAMELO_MOVIE_URL) through a movie player,
// shows a skip button two seconds after playback starts, reopens the movie after each of
// the first nine player errors and reports one outcome to the owner: ended (played to the
// end or skipped, reported once), timed out (the player is paused) or failed. The owner
// closes the player and destroys the object in every outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Scheduler.h"
#include "game/app/media/MoviePlayerController.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class StreamingMovie : public host::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* VideoServerSetting = "WAMELO_MOVIE_URL";
    static constexpr const char* VideoUrlPath = "assets/Movie/Zell_OP";
    static constexpr std::int32_t SkipSeconds = 2;
    static constexpr std::int32_t ErrorCheckNum = 10;
    static constexpr float ErrorRetryWait = 1.0f;

    // Set with the template.
    host::Ref<Movie::MoviePlayerController> moviePlayerController;
    host::Ref<host::GameObject> skipButton;

    // The movie's address: the movie host's base (ending in "/"), the path, the interface
    // language's name and ".mp4".
    static std::string MovieUrl(const std::string& videoServerPath);

    // Keeps the callbacks and opens the movie with auto-play at the music volume. Without
    // the movie host setting the failure is reported at once.
    void Setup(Callback endCallback, Callback timeoutCallback, Callback errorCallback);
    void CloseMovie();
    // The skip button.
    void OnClickedSkip();

    // The movie ended or was skipped: the end callback, once.
    void Finish();
    void OnMovieStart(Movie::MoviePlayerController& controller);
    void OnMovieEnd(Movie::MoviePlayerController& controller);
    void OnMovieTimeOut(Movie::MoviePlayerController& controller);
    void OnMovieError(Movie::MoviePlayerController& controller);

    bool IsFinished() const { return isFinished; }
    bool IsClosed() const { return closed_; }
    const std::string& MovieUrlOpened() const { return movieUrl; }
    std::int32_t ErrorCount() const { return errorCount; }

    void OnCopied(const host::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string movieUrl;
    Callback endMovieCallback;
    Callback timeoutMovieCallback;
    Callback errorMovieCallback;
    bool isFinished = false;
    bool closed_ = false;
    Pallex::Scheduler::Timer showSkipButtonScheduler;
    Pallex::Scheduler::Timer retryScheduler;
    std::int32_t errorCount = 0;
};

}  // namespace Wamelo
