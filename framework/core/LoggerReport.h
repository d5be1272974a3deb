// One log record that passed the threshold: when, how severe, which logger, what text.
#pragma once

#include <chrono>
#include <string>

#include "framework/core/LogLevel.h"

namespace Pallex {

class LoggerReport {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // Stamps Date with the current time.
    LoggerReport(Pallex::LogLevel level, std::string callerName, std::string message);
    virtual ~LoggerReport() = default;

    DateTime Date() const { return date_; }
    void SetDate(DateTime date) { date_ = date; }
    Pallex::LogLevel LogLevel() const { return level_; }
    void SetLogLevel(Pallex::LogLevel level) { level_ = level; }
    const std::string& CallerName() const { return callerName_; }
    void SetCallerName(std::string name) { callerName_ = std::move(name); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }

    // "[{date} {time}][{level}][{caller}]{message}", the date in the local time zone and
    // the current locale's date and time form.
    virtual std::string ToString() const;

private:
    DateTime date_;
    Pallex::LogLevel level_;
    std::string callerName_;
    std::string message_;
};

// The current locale's general date-and-time form of a moment in local time.
std::string FormatLocalDateTime(LoggerReport::DateTime moment);

}  // namespace Pallex
