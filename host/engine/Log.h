// The engine log: info, warning and error lines. Every line is kept in memory (the most
// recent ones) so that tests can look at what was written, and echoed to standard error
// unless echo is off. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static constexpr std::size_t kKeptLines = 10000;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The kept lines, oldest first.
    static std::vector<LogLine> Capture();
    // The kept lines of one level, oldest first.
    static std::vector<std::string> Capture(LogLevel level);
    static void ClearCapture();

    static void SetEcho(bool echo);
    static bool Echo();

    // Drops the kept lines; echo goes back to its default (off when WAMELO_TEST is set).
    static void ResetForTests();
};

const char* ToString(LogLevel level);

}  // namespace host
