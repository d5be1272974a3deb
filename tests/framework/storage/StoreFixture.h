// A fresh device whose persistent directory lies in a new temporary directory, with the
// log captured, for each file-store test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "framework/storage/FileSystem.h"

namespace Pallex::storage_testing {

class CapturingHandler : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(lock_);
        lines_.emplace_back(report.LogLevel(), report.Message());
    }
    std::vector<std::string> Messages(LogLevel level) const {
        std::lock_guard guard(lock_);
        std::vector<std::string> found;
        for (const auto& [l, m] : lines_) {
            if (l == level) found.push_back(m);
        }
        return found;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The directory of the store id, as the store will use it.
    std::string StoreDirectory(const std::string& id = "store") const;
    std::shared_ptr<FileSystem> Open(const std::string& id = "store");
    // Writes a file below the store directory of "store".
    void WriteFile(const std::string& relative, const std::string& bytes = "data") const;
    void WriteRaw(const std::string& fullPath, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::vector<std::string> Logged(LogLevel level) const { return log_->Messages(level); }

    std::filesystem::path root_;
    std::shared_ptr<CapturingHandler> log_ = std::make_shared<CapturingHandler>();
    std::vector<std::shared_ptr<FileSystem>> opened_;
};

}  // namespace Pallex::storage_testing
