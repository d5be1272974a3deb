/*
 * Sends an error line to the installed sink, or to the engine's log when there is none. The sink
 * is copied under the lock and called outside it, so a sink may itself log or replace the sink
 * without deadlock.
 */
#include "game/api/client/ClientLog.h"

#include <memory>
#include <mutex>

#include "host/engine/Log.h"

namespace Wamelo::OpenApi::Client::ClientLog {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Sink>& CurrentSink() {
    static std::shared_ptr<Sink> sink;
    return sink;
}

}  // namespace

void Error(const std::string& line) {
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink && *sink) {
        (*sink)(line);
    } else {
        host::Log::Error(line);
    }
}

void SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
}

}  // namespace Wamelo::OpenApi::Client::ClientLog
