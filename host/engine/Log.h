// The engine log: plain lines, warnings, errors, failed assertions and exceptions. Every
// line is kept in memory (the most recent ones) so that tests can look at what was written,
// echoed to standard error unless echo is off, and handed to every subscriber (a debug
// console). Safe to call from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The engine's log kinds. Info is a plain log line.
enum class LogLevel { Info, Warning, Error, Assert, Exception };

struct LogLine {
    LogLevel level;
    std::string message;
    std::string stackTrace;  // empty when the writer gave none
};

using LogListenerId = std::uint64_t;

class Log {
public:
    static constexpr std::size_t kKeptLines = 10000;
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogLevel level)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Every line written from now on, on the thread that wrote it, after it is kept and
    // echoed; no lock is held during the call. A line that a listener itself writes is
    // kept but not handed to the listeners again. A listener that throws is skipped for
    // that line. A listener removed while another thread is delivering may get that line.
    static LogListenerId Subscribe(Listener listener);
    static void Unsubscribe(LogListenerId id);

    // The kept lines, oldest first.
    static std::vector<LogLine> Capture();
    // The kept lines of one level, oldest first.
    static std::vector<std::string> Capture(LogLevel level);
    static void ClearCapture();

    static void SetEcho(bool echo);
    static bool Echo();

    // Drops the kept lines and every subscription; echo goes back to its default (off when
    // WAMELO_TEST is set).
    static void ResetForTests();
};

const char* ToString(LogLevel level);

}  // namespace host
