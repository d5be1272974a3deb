// The opening movie as the title scene offers it: set up with the owner's three outcome
// callbacks (ended, timed out, failed) and closed by the owner in every outcome. The end
// is reported once, whether the movie reached its end or the player skipped it.
//
// The streaming itself (the movie player, the movie's address, its opening, retries and the
// skip button) belongs to the movie player component; this holds the owner's side of the
// contract: the callbacks and their once-only end.
#pragma once

#include <cstdint>
#include <functional>

#include "host/engine/Component.h"

namespace Wamelo {

class StreamingMovie : public host::Component {
public:
    using Callback = std::function<void()>;

    static constexpr std::int32_t ErrorCheckNum = 10;

    // Keeps the callbacks.
    void Setup(Callback endCallback, Callback timeoutCallback, Callback errorCallback);
    void CloseMovie();

    // The movie ended or was skipped: the end callback, once.
    void Finish();
    // The stream stalled: logged, and the time-out callback.
    void OnMovieTimeOut();
    // A player error; the tenth is logged and reported as the failure.
    void OnMovieError();

    bool IsFinished() const { return isFinished; }
    bool IsClosed() const { return closed_; }

private:
    Callback endMovieCallback;
    Callback timeoutMovieCallback;
    Callback errorMovieCallback;
    bool isFinished = false;
    bool closed_ = false;
    std::int32_t errorCount = 0;
};

}  // namespace Wamelo
