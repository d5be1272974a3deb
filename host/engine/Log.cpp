#include "host/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace host {

namespace {

bool DefaultEcho() {
    const char* test = std::getenv("WAMELO_TEST");
    return test == nullptr || std::string_view(test) != "1";
}

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = DefaultEcho();
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(LogLine{level, std::string(message)});
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
    if (s.echo) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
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

void Log::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.echo = DefaultEcho();
}

}  // namespace host
