/*
 * Turns captured log text into a bounded queue of records and draws, saves or formats that queue.
 * The HandleLog overloads convert their level to the console's own flags and end in Append, which
 * the main-thread dispatcher runs; Append filters, counts lines and evicts. OnWake registers the
 * drawer that calls OnGUI, and OnDestroy removes it. Both level masks start as None, so Append
 * drops every record until Initialize has set them. SaveLog and DeleteLogs report through
 * HandleLog too, at Debug level, so their outcome shows up only if the message mask includes
 * Debug.
 */
#include "game/app/debug/GuiLogConsole.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "framework/core/LoggerReport.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/Platform.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/engine/gui/TouchInput.h"

namespace Wamelo::Util {

namespace {

// A function-local static is built on first use, so the lock exists even when a caller runs during
// static initialisation. It guards the reference in InstanceRef; the record queue does not use it.
std::mutex& LockObject() {
    static std::mutex lock;
    return lock;
}

// Read or change this only while holding LockObject, as Instance and OnDestroy do.
host::Ref<GuiLogConsole>& InstanceRef() {
    static host::Ref<GuiLogConsole> instance;
    return instance;
}

// Clamping comes before scaling so that each channel stays within 0 to 255 and takes exactly two
// digits. The buffer holds those eight digits and the terminator.
std::string ColorHex(float r, float g, float b, float a) {
    auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(r), channel(g), channel(b), channel(a));
    return text;
}

}  // namespace

host::Ref<GuiLogConsole> GuiLogConsole::Instance() {
    // Held across both the check and the creation, so two callers cannot each make a console. The
    // mutex is not recursive: code that runs under it must not call Instance again.
    std::lock_guard guard(LockObject());
    host::Ref<GuiLogConsole>& instance = InstanceRef();
    if (!instance) {
        host::Ref<host::GameObject> object = host::GameObject::Create(ObjectName);
        instance = object->AddComponent<GuiLogConsole>();
    }
    return instance;
}

// Starts a fresh session: records queued earlier are dropped, and totalLines_ is zeroed with them
// because it must equal the sum of the queued line counts. The level filter, scroll position and
// suspend action keep their values.
void GuiLogConsole::Initialize(LogLevel outputMessageLevel, LogLevel outputStackTraceLevel) {
    reports_.clear();
    totalLines_ = 0;
    outputMessageLevel_ = outputMessageLevel;
    outputStackTraceLevel_ = outputStackTraceLevel;
    logStyle_ = host::gui::GuiStyle{LogFontSize};
    host::GameObject::DontDestroyOnLoad(GameObjectRef());
    Hide();
}

void GuiLogConsole::OnWake() {
    // The drawer holds a Ref and checks it on each call instead of capturing a bare pointer, so a
    // drawing pass that finds the console gone does nothing.
    drawer_ = host::gui::Gui::AddDrawer([self = host::Ref<GuiLogConsole>(this)] {
        if (GuiLogConsole* console = self.Get()) console->OnGUI();
    });
}

void GuiLogConsole::OnDestroy() {
    host::gui::Gui::RemoveDrawer(drawer_);
    std::lock_guard guard(LockObject());
    // Clears the shared reference only if it points to this console or to one that no longer
    // exists; a different live console stays registered.
    if (InstanceRef().Get() == this || InstanceRef().IsMissing()) InstanceRef().Reset();
}

void GuiLogConsole::OnApplicationPause(bool paused) {
    // Runs on pausing, not on resuming. The action is optional, and calling an empty std::function
    // would throw.
    if (paused && suspendAction_) suspendAction_();
}

// Assert and Info both become Debug, so with the other overload doing the same for Info, neither
// conversion yields the Info flag. Such records therefore appear under the "Debug" button.
GuiLogConsole::LogLevel GuiLogConsole::ConvertLogLevel(host::LogLevel type) {
    switch (type) {
        case host::LogLevel::Error: return LogLevel::Error;
        case host::LogLevel::Assert: return LogLevel::Debug;
        case host::LogLevel::Warning: return LogLevel::Warn;
        case host::LogLevel::Info: return LogLevel::Debug;
        case host::LogLevel::Exception: return LogLevel::Fatal;
    }
    return LogLevel::None;
}

GuiLogConsole::LogLevel GuiLogConsole::ConvertLogLevel(Pallex::LogLevel level) {
    switch (level) {
        case Pallex::LogLevel::Fatal: return LogLevel::Fatal;
        case Pallex::LogLevel::Error: return LogLevel::Error;
        case Pallex::LogLevel::Warn: return LogLevel::Warn;
        case Pallex::LogLevel::Info: return LogLevel::Debug;
        case Pallex::LogLevel::Debug: return LogLevel::Debug;
        // None has no bits set, so Append rejects a record of an unlisted level whatever the masks
        // are.
        default: return LogLevel::None;
    }
}

void GuiLogConsole::HandleLog(const std::string& logString, const std::string& stackTrace, host::LogLevel type) {
    HandleLog(logString, stackTrace, ConvertLogLevel(type));
}

void GuiLogConsole::HandleLog(const Pallex::LoggerReport& report) {
    // The report is passed on without a stack trace, so its records have a stack line count of 0.
    HandleLog(report.Message(), std::string(), ConvertLogLevel(report.LogLevel()));
}

// The other two overloads end here. The strings are captured by value so that the queued work does
// not depend on the caller's arguments, and the Ref is checked again on arrival because the
// console may have been destroyed meanwhile.
void GuiLogConsole::HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel logLevel) {
    Pallex::MainThreadDispatcher::Send(
        [self = host::Ref<GuiLogConsole>(this), logString, stackTrace, logLevel]() mutable {
            if (GuiLogConsole* console = self.Get())
                console->Append(std::move(logString), std::move(stackTrace), logLevel);
        });
}

// Main thread only. The message mask decides whether a record is kept at all; the stack trace mask
// only decides whether its trace is kept. For example, with masks of 31 and 24, a Warn record (4)
// stays but loses its trace.
void GuiLogConsole::Append(std::string message, std::string stackTrace, LogLevel level) {
    if (!HasAny(level, outputMessageLevel_)) return;
    if (!HasAny(level, outputStackTraceLevel_)) stackTrace.clear();
    Report report;
    report.LogLevel = level;
    // Lines are counted before the strings are moved away, and after a masked trace has been
    // cleared, so that it counts as 0.
    report.MessageLineCount = CountLines(message);
    report.StackTraceLineCount = CountLines(stackTrace);
    report.Message = std::move(message);
    report.StackTrace = std::move(stackTrace);
    // This is the time of arrival on the main thread, not the time of capture.
    report.Date = std::chrono::system_clock::time_point(std::chrono::milliseconds(host::Clock::UnixTimeMilliseconds()));
    totalLines_ += report.LineCount();
    reports_.push_back(std::move(report));
    // The new record goes in first, so the 5001st pushes out the oldest. Its lines are subtracted
    // before the pop, while it can still be read, which keeps totalLines_ in step with the queue.
    if (static_cast<int>(reports_.size()) > DefaultLogSize) {
        totalLines_ -= reports_.front().LineCount();
        reports_.pop_front();
    }
}

std::int32_t GuiLogConsole::CountLines(const std::string& text) {
    if (text.empty()) return 0;
    // A trailing line feed opens one more line: "a\nb" and "a\n" both count as 2.
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string GuiLogConsole::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::None: return "None";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warn: return "Warn";
        case LogLevel::Error: return "Error";
        case LogLevel::Fatal: return "Fatal";
        case LogLevel::All: return "All";
    }
    // Reached by combined flags without a name of their own, such as Error | Fatal, which gives
    // "24".
    return std::to_string(static_cast<std::int32_t>(level));
}

// Warn gives "FFEB04FF", Error and Fatal give "FF0000FF", and the remaining levels give white.
std::string GuiLogConsole::GetColorCode(LogLevel level) {
    switch (level) {
        case LogLevel::Warn: return ColorHex(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
        case LogLevel::Error:
        case LogLevel::Fatal: return ColorHex(1.0f, 0.0f, 0.0f, 1.0f);
        default: return ColorHex(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// The angle-bracket tags are rich text markup for the label. SaveLog uses the same strings, so the
// tags end up in the file as well.
std::string GuiLogConsole::ConvertLogFormat(const Report& report) {
    return " [" + Pallex::FormatLocalDateTime(report.Date) + "]<color=#" + GetColorCode(report.LogLevel) + ">[" +
           LevelName(report.LogLevel) + "]</color><b>" + report.Message + "</b>" + report.StackTrace;
}

std::vector<std::string> GuiLogConsole::GetFormattedLogStrings() const {
    std::vector<std::string> lines;
    lines.reserve(reports_.size());
    for (auto it = reports_.rbegin(); it != reports_.rend(); ++it) lines.push_back(ConvertLogFormat(*it));
    return lines;
}

std::string GuiLogConsole::LogFileName(std::chrono::system_clock::time_point moment) {
    std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
    // Adding the offset first and then splitting the result as UTC gives Japanese time whatever
    // the device's time zone is. The epoch itself becomes "1970-01-01_09-00-00-zell-logs.txt".
    if (IsJapaneseRegion) seconds += std::chrono::duration_cast<std::chrono::seconds>(JstOffset).count();
    const std::time_t shifted = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return std::string(text) + "-zell-logs.txt";
}

std::int64_t GuiLogConsole::GetLaunchedSeconds() {
    // The cast drops the fraction: 12.9 gives 12.
    return static_cast<std::int64_t>(host::Clock::RealtimeSinceStartup());
}

void GuiLogConsole::SaveLog() {
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(host::Clock::UnixTimeSeconds()));
    const std::string folder = Pallex::Platform::GetPersistentDirectoryPath(std::string(LogFolder));
    const std::string path = (std::filesystem::path(folder) / LogFileName(now)).string();
    bool saved = false;
    // An empty folder path skips the writing and leaves saved false, so it is reported as a
    // failure.
    if (!folder.empty()) {
        // Names resolve to one second and the file is truncated on opening, so a second save
        // within the same second replaces the first.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::vector<std::string> lines = GetFormattedLogStrings();
        for (std::size_t i = 0; out && i < lines.size(); ++i) {
            if (i > 0) out << '\n';
            out << lines[i];
        }
        // Writes are buffered, so an error such as a full disk may surface only at the flush or
        // the close. Both are checked before success is reported.
        out.flush();
        saved = static_cast<bool>(out);
        out.close();
        saved = saved && !out.fail();
    }
    if (saved)
        HandleLog("ログをファイルに保存しました [" + path + "]", std::string(), LogLevel::Debug);
    else
        HandleLog("ログの保存に失敗しました [" + path + "]", std::string(), LogLevel::Debug);
}

void GuiLogConsole::DeleteLogs() {
    namespace fs = std::filesystem;
    const std::string folder = Pallex::Platform::GetPersistentDirectoryPath(std::string(LogFolder));
    // Any failure turns this false, but the remaining files are still tried.
    bool deleted = !folder.empty();
    if (deleted) {
        std::error_code error;
        auto removeFile = [&](const fs::path& file) {
            // Adds owner read and write access before removing. Its own error is overwritten by
            // the removal below, so only the removal decides the outcome.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
            if (!fs::remove(file, error) || error) deleted = false;
        };
        std::vector<fs::path> subFolders;
        std::vector<fs::path> files;
        // Entries are collected first and removed later, so this folder does not change while it
        // is being listed. If the folder does not exist, opening it sets the error and the
        // deletion counts as failed.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            if (entry.is_directory(error)) {
                subFolders.push_back(entry.path());
            } else {
                files.push_back(entry.path());
            }
        }
        if (error) deleted = false;
        for (const fs::path& sub : subFolders) {
            std::error_code walkError;
            for (const fs::directory_entry& entry : fs::directory_iterator(sub, walkError)) {
                if (!entry.is_directory(walkError)) removeFile(entry.path());
            }
            if (walkError) deleted = false;
        }
        for (const fs::path& file : files) removeFile(file);
        std::error_code removeError;
        // Takes whatever is left, including anything nested deeper than the one level walked
        // above, and the folder itself.
        fs::remove_all(folder, removeError);
        if (removeError) deleted = false;
    }
    if (deleted)
        HandleLog("全てのログファイルを削除しました [" + folder + "]", std::string(), LogLevel::Debug);
    else
        HandleLog("ログファイルの削除に失敗しました [" + folder + "]", std::string(), LogLevel::Debug);
}

void GuiLogConsole::Update() {
    using host::gui::TouchInput;
    using host::gui::TouchPhase;
    // The count is tested first because index 2 exists only with three or more touches.
    if (TouchInput::TouchCount() >= 3 && TouchInput::GetTouch(2).phase == TouchPhase::Ended) isDisplay_ = !isDisplay_;
}

void GuiLogConsole::OnGUI() {
    using host::gui::Gui;
    using host::gui::Rect;
    if (!isDisplay_) return;
    struct Entry {
        const char* label;
        int filter;  // -1: save, -2: delete
    };
    // Filters are sums of the level flags: 31 is all of them and 24 is Error (8) plus Fatal (16).
    // Negative values are commands, not filters.
    static constexpr Entry kButtons[] = {{"All", 31}, {"Debug", 1}, {"Warning", 4}, {"Error", 24},
                                         {"SaveLog", -1}, {"DeleteLogs", -2}};
    float x = 0;
    for (const Entry& button : kButtons) {
        // Clicks are handled before the loop over the records starts, so a record added by saving
        // or deleting cannot disturb its iterators.
        if (Gui::Button(Rect{x, 0, ButtonWidth, ButtonHeight}, button.label)) {
            if (button.filter >= 0) {
                logLevelFilter_ = static_cast<LogLevel>(button.filter);
            } else if (button.filter == -1) {
                SaveLog();
            } else {
                DeleteLogs();
            }
        }
        x += ButtonWidth + ButtonMargin;
    }
    const auto width = static_cast<float>(host::Application::ScreenWidth());
    const auto height = static_cast<float>(host::Application::ScreenHeight());
    Gui::Box(Rect{0, 0, width, height}, "");
    // The content height comes from totalLines_, which ignores the level filter, so a filtered
    // list can leave empty space at its end.
    scrollPosition_ = Gui::BeginScrollView(Rect{0, ButtonHeight, width, height - ButtonHeight}, scrollPosition_,
                                           Rect{0, 0, LabelWidth, static_cast<float>(totalLines_) * LabelHeight});
    // One extra line of slack on either side keeps partly visible records drawn.
    const float visibleBottom = scrollPosition_.y + height + LabelHeight;
    const float visibleTop = scrollPosition_.y - LabelHeight;
    std::int64_t counter = 0;
    for (auto it = reports_.rbegin(); it != reports_.rend(); ++it) {
        // Skipped records do not advance the counter, so the matching ones close up without gaps.
        if (!HasAny(it->LogLevel, logLevelFilter_)) continue;
        const float top = static_cast<float>(counter) * LabelHeight;
        // A record of three lines is 3 * 28 + 5 = 89 high, while the next one starts 84 below its
        // top.
        const float recordHeight = static_cast<float>(it->LineCount()) * LabelHeight + LabelVerticalMargin;
        // Tops only grow from here on, so no later record can be visible. Leaving the loop still
        // reaches EndScrollView, which must pair with BeginScrollView.
        if (top > visibleBottom) break;
        if (!(visibleTop > top + recordHeight)) Gui::Label(Rect{0, top, LabelWidth, recordHeight}, ConvertLogFormat(*it));
        counter += it->LineCount();
    }
    Gui::EndScrollView();
}

}  // namespace Wamelo::Util
