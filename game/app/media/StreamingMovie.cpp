#include "game/app/media/StreamingMovie.h"

#include "framework/core/Logger.h"

namespace Wamelo {

namespace {

Pallex::ILogger& logger() { return Pallex::Logger::Get<StreamingMovie>(); }

}  // namespace

void StreamingMovie::Setup(Callback endCallback, Callback timeoutCallback, Callback errorCallback) {
    endMovieCallback = std::move(endCallback);
    timeoutMovieCallback = std::move(timeoutCallback);
    errorMovieCallback = std::move(errorCallback);
}

void StreamingMovie::CloseMovie() { closed_ = true; }

void StreamingMovie::Finish() {
    if (isFinished) return;
    isFinished = true;
    if (endMovieCallback) endMovieCallback();
}

void StreamingMovie::OnMovieTimeOut() {
    logger().Error("StreamingMovie TimeOut.");
    if (timeoutMovieCallback) timeoutMovieCallback();
}

void StreamingMovie::OnMovieError() {
    if (++errorCount < ErrorCheckNum) return;
    logger().Error("StreamingMovie Error.");
    if (errorMovieCallback) errorMovieCallback();
}

}  // namespace Wamelo
