// An on-screen log console for development builds. It keeps the last 5000 records taken
// from the framework logger (as a handler) and from the engine's log, draws them newest
// first over the screen with level filters, saves them to a dated text file under the
// persistent "logs" folder and deletes those files. Lifting the third finger of a
// three-finger touch shows or hides it. Captures may come from any thread; they reach the
// record queue through the main thread, so the queue, the filter and the display state
// belong to the main thread. Nothing creates the console unless a build wires it in.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/LogLevel.h"
#include "host/engine/Component.h"
#include "host/engine/Log.h"
#include "host/engine/Ref.h"
#include "host/engine/gui/ImmediateGui.h"

namespace Wamelo::Util {

class GuiLogConsole : public host::Component, public Pallex::ILoggerHandler {
public:
    // Bit flags.
    enum class LogLevel : std::int32_t { None = 0, Debug = 1, Info = 2, Warn = 4, Error = 8, Fatal = 16, All = 31 };

    struct Report {
        GuiLogConsole::LogLevel LogLevel = LogLevel::None;
        std::string Message;
        std::string StackTrace;
        std::chrono::system_clock::time_point Date;
        std::int32_t MessageLineCount = 0;
        std::int32_t StackTraceLineCount = 0;
        std::int32_t LineCount() const { return MessageLineCount + StackTraceLineCount; }
    };

    static constexpr int DefaultLogSize = 5000;
    static constexpr float LabelHeight = 28.0f;
    static constexpr float LabelVerticalMargin = 5.0f;
    static constexpr float LabelWidth = 4000.0f;
    static constexpr float ButtonWidth = 100.0f;
    static constexpr float ButtonHeight = 50.0f;
    static constexpr float ButtonMargin = 20.0f;
    static constexpr int LogFontSize = 24;
    static constexpr std::chrono::hours JstOffset{9};
    static constexpr bool IsJapaneseRegion = true;
    static constexpr const char* ObjectName = "GuiLogConsole";
    static constexpr const char* LogFolder = "logs";

    // The console, made on first use (main thread) in its own scene object.
    static host::Ref<GuiLogConsole> Instance();

    // An empty queue, the two level masks, the record style; kept across scene loads, hidden.
    void Initialize(LogLevel outputMessageLevel, LogLevel outputStackTraceLevel);
    void Show() { isDisplay_ = true; }
    void Hide() { isDisplay_ = false; }
    bool IsDisplay() const { return isDisplay_; }
    void SetSuspendAction(std::function<void()> action) { suspendAction_ = std::move(action); }

    // Captures, from any thread.
    void HandleLog(const std::string& logString, const std::string& stackTrace, host::LogLevel type);
    void HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel logLevel);
    void HandleLog(const Pallex::LoggerReport& report) override;

    static LogLevel ConvertLogLevel(Pallex::LogLevel level);
    static LogLevel ConvertLogLevel(host::LogLevel type);
    // "Debug", "Info", "Warn", "Error", "Fatal", "None", "All", else the decimal value.
    static std::string LevelName(LogLevel level);
    // Eight upper-case hex digits RRGGBBAA.
    static std::string GetColorCode(LogLevel level);
    static std::string ConvertLogFormat(const Report& report);
    // Parts of a text between line feeds; 0 for an empty text.
    static std::int32_t CountLines(const std::string& text);
    // "yyyy-MM-dd_HH-mm-ss-zell-logs.txt" of a moment, at +09:00.
    static std::string LogFileName(std::chrono::system_clock::time_point moment);
    // Whole seconds since the application started.
    static std::int64_t GetLaunchedSeconds();

    // Every record, newest first, formatted.
    std::vector<std::string> GetFormattedLogStrings() const;
    const std::deque<Report>& Reports() const { return reports_; }
    LogLevel LogLevelFilter() const { return logLevelFilter_; }
    void SetLogLevelFilter(LogLevel filter) { logLevelFilter_ = filter; }
    host::gui::Vector2 ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(host::gui::Vector2 position) { scrollPosition_ = position; }
    const host::gui::GuiStyle& LogStyle() const { return logStyle_; }

    // What the "SaveLog" and "DeleteLogs" buttons do; each reports its outcome as a record.
    void SaveLog();
    void DeleteLogs();

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // Draws the console while it is shown; run by the GUI each pass.
    void OnGUI();

private:
    void Append(std::string message, std::string stackTrace, LogLevel level);

    std::deque<Report> reports_;
    std::int64_t totalLines_ = 0;
    bool isDisplay_ = false;
    std::function<void()> suspendAction_;
    LogLevel outputMessageLevel_ = LogLevel::None;
    LogLevel outputStackTraceLevel_ = LogLevel::None;
    LogLevel logLevelFilter_ = LogLevel::All;
    host::gui::Vector2 scrollPosition_{0, 0};
    host::gui::GuiStyle logStyle_{};
    host::gui::Gui::DrawerId drawer_ = 0;
};

constexpr GuiLogConsole::LogLevel operator|(GuiLogConsole::LogLevel a, GuiLogConsole::LogLevel b) {
    return static_cast<GuiLogConsole::LogLevel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasAny(GuiLogConsole::LogLevel a, GuiLogConsole::LogLevel b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

}  // namespace Wamelo::Util
