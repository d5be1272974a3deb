/*
 * Turns a log record into one line of text. The constructor stamps the time, and ToString combines
 * the local date, the level's name, the caller and the message into a bracketed prefix and text.
 */
#include "framework/core/LoggerReport.h"

#include <clocale>
#include <cstring>
#include <ctime>

#include "framework/core/CompositeFormat.h"

namespace Pallex {

std::string ToString(LogLevel level) {
    switch (level) {
        case LogLevel::All:
            return "All";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warn:
            return "Warn";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Fatal:
            return "Fatal";
        case LogLevel::Off:
            return "Off";
    }
    return std::to_string(static_cast<std::int32_t>(level));
}

LoggerReport::LoggerReport(Pallex::LogLevel level, std::string callerName, std::string message)
    : date_(std::chrono::system_clock::now()),
      level_(level),
      callerName_(std::move(callerName)),
      message_(std::move(message)) {}

std::string FormatLocalDateTime(LoggerReport::DateTime moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // Fills a struct of our own, where localtime would share a static one between threads.
    localtime_r(&seconds, &local);
    // Without a chosen locale the neutral form is used ("12/26/2026 09:05:01"); a chosen
    // one gives its own short date and long time.
    const char* name = std::setlocale(LC_TIME, nullptr);
    // A program that never sets a locale runs in "C", whose "%x" has a two-digit year (12/26/26),
    // hence the explicit pattern.
    const bool neutral = name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
    char buffer[128];
    const std::size_t length =
        std::strftime(buffer, sizeof buffer, neutral ? "%m/%d/%Y %H:%M:%S" : "%x %X", &local);
    // strftime returns 0 when the result does not fit, leaving the buffer's contents unspecified;
    // the explicit length then gives an empty string.
    return std::string(buffer, length);
}

std::string LoggerReport::ToString() const {
    const std::string date = FormatLocalDateTime(date_);
    const std::string level = Pallex::ToString(level_);
    const TextArg values[] = {date, level, callerName_, message_};
    // The message goes in as a value, not as part of the format, so braces in it are not read as
    // placeholders.
    return CompositeFormat("[{0}][{1}][{2}]{3}", values);
}

}  // namespace Pallex
