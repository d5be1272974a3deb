// The warnings and errors a road meets, from the engine's log and the framework's logger, and
// the patterns that name something the catalogue, the message table or the settings lack.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "host/engine/Log.h"

namespace Wamelo::testing {

// A picture, template, file or sound that no catalogue holds, or that failed to load.
inline const std::vector<std::string>& MissingAssetWarnings() {
    static const std::vector<std::string> patterns = {
        "No asset catalog holds", "LoadDialog: cannot find", "resource not found", "resource load error",
        "Cannot find file",       "has no picture",          "no picture of",      "PlaySe Not found",
    };
    return patterns;
}

class WarningRecords : public Pallex::ILoggerHandler {
public:
    void HandleLog(const Pallex::LoggerReport& report) override {
        if (static_cast<int>(report.LogLevel()) <= static_cast<int>(Pallex::LogLevel::Warn))
            Add(report.Message());
    }
    void Add(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    // The lines that hold one of the patterns.
    std::vector<std::string> Matching(const std::vector<std::string>& patterns) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& line : lines_)
            for (const auto& pattern : patterns)
                if (line.find(pattern) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
        return out;
    }

    // Records from now on, until Stop.
    void Listen(const std::shared_ptr<WarningRecords>& self) {
        Pallex::Logger::AddHandler(self);
        listener_ = host::Log::Subscribe(
            [self](const std::string& message, const std::string&, host::LogLevel level) {
                if (level != host::LogLevel::Info) self->Add(message);
            });
    }
    void Stop(const std::shared_ptr<WarningRecords>& self) {
        host::Log::Unsubscribe(listener_);
        Pallex::Logger::RemoveHandler(self);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    host::LogListenerId listener_ = 0;
};

}  // namespace Wamelo::testing
