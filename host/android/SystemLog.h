// The Android half's system log on this host: lines of priority, tag and text. Lines go
// to the process's standard error, or to a log file the host chooses, and tests can
// capture them. An instance is an open handle of the log class; the open count lets
// callers check that every handle is released.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::android {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Assert = 7 };

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class SystemLog {
public:
    SystemLog();
    ~SystemLog();
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;

    // Writes one line at debug priority; answers the number of bytes written.
    static int d(std::string_view tag, std::string_view text);
    static int println(LogPriority priority, std::string_view tag, std::string_view text);

    // Handles opened and not yet released.
    static int OpenHandles();

    // Host controls: an empty path writes to standard error. A file is appended to.
    static void SetLogFile(const std::string& path);
    // While capturing, lines are recorded (and still written).
    static void StartCapture();
    static std::vector<LogLine> Captured();
    static void StopCapture();
    // Makes the next `count` writes fail (they raise, as a failing platform call would).
    static void FailNextWrites(int count);
    static void ResetForTests();
};

}  // namespace host::android
