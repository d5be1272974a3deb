/*
 * Surrounds each file-store test with freshly reset process-wide services and a directory of its
 * own on disk. SetUp resets the services before it points the device at the new directory, so a
 * store has to be opened after that. The raw helpers go to the disk without passing through a
 * store, which lets a test plant bytes beforehand or check what a store really wrote.
 */
#include "StoreFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/core/ApplicationCache.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/AndroidPlatform.h"
#include "framework/platform/Platform.h"
#include "host/android/Device.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"

namespace Pallex::storage_testing {

namespace {

void ResetServices() {
    host::android::Device::ResetForTests();
    AndroidPlatform::ResetForTests();
    host::Engine::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    ApplicationCache::ResetForTests();
    host::Application::ResetForTests();
    Logger::ResetForTests();
    Logger::RemoveAllHandlers();
}

}  // namespace

void StoreTest::SetUp() {
    ResetServices();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real directory name
    // afterwards and root_ must be taken from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    host::android::Device::Update([&](host::android::DeviceDescription& d) { d.dataDirectory = root_.string(); });
    Logger::SetLogLevel(LogLevel::All);
    Logger::AddHandler(log_);
    MainThreadDispatcher::Initialize();
}

void StoreTest::TearDown() {
    // Stores are disposed while the services and their directory still exist.
    for (const auto& store : opened_) store->Dispose();
    opened_.clear();
    ResetServices();
    // The error_code overload reports a failed removal here instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string StoreTest::StoreDirectory(const std::string& id) const { return Platform::GetPersistentDirectoryPath(id); }

std::shared_ptr<FileSystem> StoreTest::Open(const std::string& id) {
    auto store = FileSystem::Create(id);
    opened_.push_back(store);
    return store;
}

void StoreTest::WriteRaw(const std::string& fullPath, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void StoreTest::WriteFile(const std::string& relative, const std::string& bytes) const {
    WriteRaw(StoreDirectory() + "/" + relative, bytes);
}

// A missing file reads as an empty string; use Exists to tell the two apart.
std::string StoreTest::Read(const std::string& relative) const {
    std::ifstream in(StoreDirectory() + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool StoreTest::Exists(const std::string& relative) const {
    return std::filesystem::exists(StoreDirectory() + "/" + relative);
}

}  // namespace Pallex::storage_testing
