// The framework's logger. Loggers are named (usually after the class that writes) and
// live for the whole process; one process-wide threshold decides which levels pass, and
// every message that passes becomes a LoggerReport handed to each registered handler in
// registration order. A one-shot bootstrap sets the threshold for the build (everything
// in a debug build, Fatal otherwise) and, in a debug build, registers DebugLogHandler.
// Any thread may log.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/core/ErrorText.h"
#include "framework/core/ILogger.h"
#include "framework/core/ILoggerHandler.h"
#include "framework/core/LogLevel.h"

namespace Pallex {

class Logger final : public ILogger {
public:
    static constexpr const char* NullStringMessage = "(Null string)";
    static constexpr const char* EmptyStringMessage = "(Empty string)";
    static constexpr const char* NullObjectMessage = "(Null object)";

    // The logger of that name, created at its first request; a missing or empty name
    // means "Default".
    static ILogger& Get(std::string_view callerName);
    static ILogger& Get(const char* callerName);
    static ILogger& Get(const std::type_info& type) { return Get(TypeNameOf(type)); }
    template <class T>
    static ILogger& Get() {
        static ILogger& logger = Get(typeid(T));
        return logger;
    }

    // Registration by identity; a handler is held at most once. A null handler is refused.
    static void AddHandler(std::shared_ptr<ILoggerHandler> handler);
    static void RemoveHandler(const std::shared_ptr<ILoggerHandler>& handler);
    static void RemoveAllHandlers();
    static bool ContainsHandler(const std::shared_ptr<ILoggerHandler>& handler);
    static void SetLogLevel(LogLevel level);

    // The delivery step shared by all loggers. An error raised by a handler reaches the
    // caller and the handlers after it miss this report.
    static void Log(LogLevel level, std::string_view callerName, std::string message);

    // Whether a message of this level would reach any handler now (runs the bootstrap).
    static bool IsEnabled(LogLevel level);

    // Back to the state of a fresh process (handlers gone, threshold All, bootstrap
    // pending); loggers already handed out stay valid.
    static void ResetForTests();

    explicit Logger(std::string callerName) : callerName_(std::move(callerName)) {}
    const std::string& CallerName() const { return callerName_; }

    using ILogger::Debug;
    using ILogger::Error;
    using ILogger::Fatal;
    using ILogger::Info;
    using ILogger::Warn;

    void Debug(LogText message) override { Write(LogLevel::Debug, message); }
    void Debug(const TextArg& obj, std::span<const TextArg> more) override {
        Write(LogLevel::Debug, obj, more);
    }
    void Info(LogText message) override { Write(LogLevel::Info, message); }
    void Info(const TextArg& obj, std::span<const TextArg> more) override {
        Write(LogLevel::Info, obj, more);
    }
    void Warn(LogText message) override { Write(LogLevel::Warn, message); }
    void Warn(const TextArg& obj, std::span<const TextArg> more) override {
        Write(LogLevel::Warn, obj, more);
    }
    void Error(LogText message) override { Write(LogLevel::Error, message); }
    void Error(const TextArg& obj, std::span<const TextArg> more) override {
        Write(LogLevel::Error, obj, more);
    }
    void Fatal(LogText message) override { Write(LogLevel::Fatal, message); }
    void Fatal(const TextArg& obj, std::span<const TextArg> more) override {
        Write(LogLevel::Fatal, obj, more);
    }

    // The message texts of the two forms.
    static std::string MessageText(LogText message);
    static std::string MessageText(const TextArg& obj, std::span<const TextArg> moreObjects);

private:
    void Write(LogLevel level, LogText message);
    void Write(LogLevel level, const TextArg& obj, std::span<const TextArg> more);

    const std::string callerName_;
};

}  // namespace Pallex
