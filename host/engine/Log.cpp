/*
 * Keeps a bounded history of log lines in memory, echoes them to stderr and passes them to
 * subscribed listeners. The calls share one LogState behind a mutex, so any thread may log. Write
 * stores and echoes a line under the lock, copies the listener list, and calls the listeners only
 * after releasing it, so a listener can itself log, subscribe or read the history without
 * deadlock.
 */
#include "host/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace host {

namespace {

// Echo is on unless the variable is exactly "1"; unset or "0" leaves it on.
bool DefaultEcho() {
    const char* test = std::getenv("WAMELO_TEST");
    return test == nullptr || std::string_view(test) != "1";
}

using SharedListener = std::shared_ptr<const Log::Listener>;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = DefaultEcho();
    // Starts at 1 because Subscribe answers 0 for an empty listener.
    LogListenerId nextListener = 1;
    // Shared ownership keeps a listener alive through a delivery even if it is unsubscribed
    // meanwhile.
    std::vector<std::pair<LogListenerId, SharedListener>> listeners;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

// Set while this thread hands a line to the listeners: what they write is not handed on.
thread_local bool delivering = false;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Exception:
            return "Exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Assert(std::string_view message) { Write(LogLevel::Assert, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogLevel::Exception, message, stackTrace);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    auto& s = State();
    std::vector<SharedListener> listeners;
    {
        std::lock_guard lock(s.mutex);
        s.lines.push_back(LogLine{level, std::string(message), std::string(stackTrace)});
        // Each call adds one line, so dropping one keeps the size within kKeptLines.
        if (s.lines.size() > kKeptLines) s.lines.pop_front();
        if (s.echo) {
            // The explicit length is needed because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                         message.data());
        }
        // Comes after storing and echoing, so a line written by a listener is still kept; handing
        // it on could recurse without end.
        if (delivering || s.listeners.empty()) return;
        listeners.reserve(s.listeners.size());
        for (const auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    const std::string text(message), stack(stackTrace);
    delivering = true;
    for (const auto& listener : listeners) {
        try {
            (*listener)(text, stack, level);
        } catch (...) {
            // A broken console must not break the code that logged.
        }
    }
    // Reached even when listeners throw, since the catch sits inside the loop. Otherwise this
    // thread's later lines would never be delivered.
    delivering = false;
}

LogListenerId Log::Subscribe(Listener listener) {
    if (!listener) return 0;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const LogListenerId id = s.nextListener++;
    s.listeners.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
}

// A delivery already under way works on its own list, so the listener may still be called after
// this returns. An unknown id changes nothing.
void Log::Unsubscribe(LogListenerId id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

std::vector<LogLine> Log::Capture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> Log::Capture(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const auto& line : s.lines) {
        if (line.level == level) out.push_back(line.message);
    }
    return out;
}

void Log::ClearCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::Echo() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

// nextListener keeps counting, so an id from before the reset cannot remove a listener added after
// it.
void Log::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.echo = DefaultEcho();
    s.listeners.clear();
}

}  // namespace host
