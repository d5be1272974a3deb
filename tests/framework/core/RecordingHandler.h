// A logger handler that records what the logger delivers, for reading back in a test.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"

namespace Pallex::testing {

// Keeps a copy of each report's level, caller and message, so a test can check afterwards what was
// logged. HandleLog appends under lock_, and Entries hands out a copy taken under the same lock.
// The other readers work on that copy, so logging may continue while a test walks a result. lock_
// is not recursive, so a reader that calls Entries must not already hold it.
class RecordingHandler : public ILoggerHandler {
public:
    struct Entry {
        LogLevel level;
        std::string caller;
        std::string message;
    };
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(lock_);
        entries_.push_back({report.LogLevel(), report.CallerName(), report.Message()});
    }
    std::vector<Entry> Entries() {
        std::lock_guard guard(lock_);
        return entries_;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(e.message);
        return out;
    }
    // The messages logged at `level`, in order.
    std::vector<std::string> Messages(LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }
    bool Has(LogLevel level, const std::string& message) {
        // The match is on the whole message at exactly this level; a substring or another level
        // does not count.
        const auto messages = Messages(level);
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    void Clear() {
        std::lock_guard guard(lock_);
        entries_.clear();
    }
    // "Level Caller Message" lines.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(ToString(e.level) + " " + e.caller + " " + e.message);
        return out;
    }

private:
    std::mutex lock_;
    std::vector<Entry> entries_;
};

}  // namespace Pallex::testing
