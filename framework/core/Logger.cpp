/*
 * Filters log messages against process-wide atomics and delivers those that pass to a snapshot of
 * the registered handlers. A logger's call runs the one-shot bootstrap, tests the gate, and only
 * then builds its text. Log tests again under the lock, takes the current list and calls the
 * handlers once the lock is released. Changes to the handlers or the threshold bootstrap first,
 * then work under the same lock.
 */
#include "framework/core/Logger.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "framework/core/BuildFlavor.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/DebugLogHandler.h"
#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

using HandlerList = std::vector<std::shared_ptr<ILoggerHandler>>;

struct LoggerState {
    // Re-entrant: the bootstrap registers the debug handler, which takes the lock again.
    std::recursive_mutex lock;
    // The transparent comparator allows lookup by string_view without building a string. Entries
    // are never erased and each logger has its own allocation, so references handed out by Get
    // stay valid as the map grows.
    std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
    // Replaced, never edited in place, so delivery can hold a snapshot without the lock.
    std::shared_ptr<const HandlerList> handlers = std::make_shared<const HandlerList>();
    bool bootStrapPending = true;
};

// Read on every log call, so a filtered-out call takes no lock; constant-initialised, so
// reading them needs no initialisation check either.
struct Gate {
    std::atomic<std::int32_t> logLevel{static_cast<std::int32_t>(LogLevel::All)};
    // Mirrors the size of the handler list; SetHandlers keeps the two together.
    std::atomic<std::size_t> handlerCount{0};
    std::atomic<bool> bootStrapDone{false};
};
constinit Gate gate;

LoggerState& State() {
    static LoggerState state;
    return state;
}

void BootStrapCore(LoggerState& state) {
    // Cleared before the work starts, so a nested BootStrap call on this thread returns instead of
    // running the bootstrap again.
    state.bootStrapPending = false;
    gate.logLevel.store(static_cast<std::int32_t>(IsDebugBuild() ? LogLevel::All : LogLevel::Fatal));
    DebugLogHandler::Initialize();
}

void BootStrap() {
    if (gate.bootStrapDone.load(std::memory_order_acquire)) return;
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    if (!state.bootStrapPending) return;  // done, or running further up this thread's stack
    try {
        BootStrapCore(state);
    } catch (...) {
        // A failed bootstrap is not retried: the error reaches the caller that triggered it, and
        // later calls carry on with whatever was set up by then.
        gate.bootStrapDone.store(true, std::memory_order_release);
        throw;
    }
    gate.bootStrapDone.store(true, std::memory_order_release);
}

// The caller must hold state.lock. The size is read before the list is moved away.
void SetHandlers(LoggerState& state, HandlerList list) {
    gate.handlerCount.store(list.size());
    state.handlers = std::make_shared<const HandlerList>(std::move(list));
}

// With the threshold at Warn (8), Error (4) passes and Info (16) does not; Off (0) stops even
// Fatal (2). The answer is taken without the lock and may be outdated at once, so Log repeats the
// test.
bool Passes(LogLevel level) {
    return gate.handlerCount.load(std::memory_order_acquire) != 0 &&
           gate.logLevel.load(std::memory_order_relaxed) >= static_cast<std::int32_t>(level);
}

}  // namespace

// Lookup and creation share one lock, so threads asking for the same new name get the same logger.
// Getting a logger does not run the bootstrap.
ILogger& Logger::Get(std::string_view callerName) {
    if (callerName.empty()) callerName = "Default";
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    auto found = state.loggers.find(callerName);
    if (found == state.loggers.end())
        found =
            state.loggers.emplace(std::string(callerName), std::make_unique<Logger>(std::string(callerName)))
                .first;
    return *found->second;
}

// Building a string_view from a null pointer is undefined, so null is turned into an empty name
// first.
ILogger& Logger::Get(const char* callerName) {
    return Get(callerName ? std::string_view(callerName) : std::string_view());
}

void Logger::AddHandler(std::shared_ptr<ILoggerHandler> handler) {
    BootStrap();
    if (!handler) throw ArgumentNullException("handler");
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    const HandlerList& current = *state.handlers;
    if (std::find(current.begin(), current.end(), handler) != current.end()) return;
    // Works on a copy, since a delivery in progress may still be walking the current list.
    HandlerList next = current;
    next.push_back(std::move(handler));
    SetHandlers(state, std::move(next));
}

// A delivery that took its snapshot earlier may still call the handler after this returns; the
// snapshot keeps it alive until then.
void Logger::RemoveHandler(const std::shared_ptr<ILoggerHandler>& handler) {
    BootStrap();
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    const HandlerList& current = *state.handlers;
    const auto found = std::find(current.begin(), current.end(), handler);
    if (found == current.end()) return;
    HandlerList next = current;
    // The iterator belongs to the current list, so its offset is carried over to the copy.
    next.erase(next.begin() + (found - current.begin()));
    SetHandlers(state, std::move(next));
}

void Logger::RemoveAllHandlers() {
    // Bootstrapping first matters: run later, it could register a handler again after the list was
    // cleared.
    BootStrap();
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    SetHandlers(state, {});
}

bool Logger::ContainsHandler(const std::shared_ptr<ILoggerHandler>& handler) {
    BootStrap();
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    const HandlerList& current = *state.handlers;
    return std::find(current.begin(), current.end(), handler) != current.end();
}

void Logger::SetLogLevel(LogLevel level) {
    // Run after the store, the bootstrap would overwrite the chosen level with the build's
    // default.
    BootStrap();
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    gate.logLevel.store(static_cast<std::int32_t>(level));
}

bool Logger::IsEnabled(LogLevel level) {
    BootStrap();
    return Passes(level);
}

void Logger::Log(LogLevel level, std::string_view callerName, std::string message) {
    BootStrap();
    if (!Passes(level)) return;
    LoggerState& state = State();
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard guard(state.lock);
        // The threshold or the handlers may have changed since the unlocked test.
        if (state.handlers->empty() || gate.logLevel.load() < static_cast<std::int32_t>(level)) return;
        handlers = state.handlers;
    }
    // No handler is called with the lock held: the debug handler waits for the main
    // thread, which may itself be logging.
    const LoggerReport report(level, std::string(callerName), std::move(message));
    // The loop walks its own snapshot, so a handler may add or remove handlers meanwhile; the
    // change applies from the next message.
    for (const auto& handler : *handlers) handler->HandleLog(report);
}

void Logger::ResetForTests() {
    LoggerState& state = State();
    std::lock_guard guard(state.lock);
    SetHandlers(state, {});
    gate.logLevel.store(static_cast<std::int32_t>(LogLevel::All));
    state.bootStrapPending = true;
    // Cleared last, still under the lock: a thread that sees false waits for the lock and then
    // finds the bootstrap pending.
    gate.bootStrapDone.store(false, std::memory_order_release);
}

// Missing and empty texts get different placeholders, so the log shows which one was passed.
std::string Logger::MessageText(LogText message) {
    if (message.IsMissing()) return NullStringMessage;
    if (message.View().empty()) return EmptyStringMessage;
    return std::string(message.View());
}

std::string Logger::MessageText(const TextArg& obj, std::span<const TextArg> moreObjects) {
    if (moreObjects.empty()) return obj.ObjectText();
    // Only a literal "{0}" makes the first argument a format, with the others as its values.
    // Otherwise everything is joined: "a" with "b" and "c" gives "a, b, c", and a text holding
    // just "{1}" is joined as well.
    if (obj.IsString() && obj.StringValue().find("{0}") != std::string_view::npos)
        return CompositeFormat(obj.StringValue(), moreObjects);
    std::string text = obj.ObjectText();
    for (const TextArg& value : moreObjects) {
        text += ", ";
        text += value.ObjectText();
    }
    return text;
}

void Logger::Write(LogLevel level, LogText message) {
    // Tested here so that a filtered message costs no text building.
    if (!IsEnabled(level)) return;
    Log(level, callerName_, MessageText(message));
}

void Logger::Write(LogLevel level, const TextArg& obj, std::span<const TextArg> more) {
    if (!IsEnabled(level)) {
        // A bad format text is the caller's error whatever the threshold; checking it
        // costs no formatting.
        if (!more.empty() && obj.IsString() && obj.StringValue().find("{0}") != std::string_view::npos)
            ValidateCompositeFormat(obj.StringValue(), more.size());
        return;
    }
    Log(level, callerName_, MessageText(obj, more));
}

}  // namespace Pallex
