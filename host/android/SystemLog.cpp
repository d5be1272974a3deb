#include "host/android/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace host::android {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

struct LogState {
    std::mutex lock;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool capturing = false;
    std::vector<LogLine> captured;
    int failures = 0;
    std::atomic<int> openHandles{0};
};

LogState& State() {
    static LogState state;
    return state;
}

char PriorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
        case LogPriority::Assert:
            return 'A';
    }
    return '?';
}

}  // namespace

SystemLog::SystemLog() { State().openHandles.fetch_add(1); }
SystemLog::~SystemLog() { State().openHandles.fetch_sub(1); }

int SystemLog::OpenHandles() { return State().openHandles.load(); }

int SystemLog::d(std::string_view tag, std::string_view text) {
    return println(LogPriority::Debug, tag, text);
}

int SystemLog::println(LogPriority priority, std::string_view tag, std::string_view text) {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    if (state.failures > 0) {
        --state.failures;
        throw std::runtime_error("android.util.Log: write failed");
    }
    std::string line;
    line.reserve(tag.size() + text.size() + 4);
    line.push_back(PriorityLetter(priority));
    line.push_back('/');
    line.append(tag);
    line.append(": ");
    line.append(text);
    line.push_back('\n');
    std::FILE* out = state.file ? state.file.get() : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
    if (state.capturing) state.captured.push_back({priority, std::string(tag), std::string(text)});
    return static_cast<int>(line.size());
}

void SystemLog::SetLogFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    state.file.reset();
    if (path.empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) throw std::runtime_error("cannot open the system log file " + path);
    state.file.reset(file);
}

void SystemLog::StartCapture() {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    state.capturing = true;
    state.captured.clear();
}

std::vector<LogLine> SystemLog::Captured() {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    return state.captured;
}

void SystemLog::StopCapture() {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    state.capturing = false;
}

void SystemLog::FailNextWrites(int count) {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    state.failures = count;
}

void SystemLog::ResetForTests() {
    LogState& state = State();
    std::lock_guard guard(state.lock);
    state.file.reset();
    state.capturing = false;
    state.captured.clear();
    state.failures = 0;
}

}  // namespace host::android
