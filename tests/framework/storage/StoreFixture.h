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
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::storage_testing {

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
    std::shared_ptr<testing::RecordingHandler> log_ = std::make_shared<testing::RecordingHandler>();
    std::vector<std::shared_ptr<FileSystem>> opened_;
};

}  // namespace Pallex::storage_testing
