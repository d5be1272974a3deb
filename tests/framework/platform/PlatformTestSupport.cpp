/*
 * Brings the shared engine, device, logger and service state back to a known start, before and
 * after each test, and turns collected dispatcher errors into text.
 */
#include "PlatformTestSupport.h"

#include "framework/core/ApplicationCache.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/AndroidPlatform.h"
#include "framework/platform/idservice/DrovikId.h"
#include "framework/platform/permission/RequestPermission.h"
#include "host/android/SystemLog.h"

namespace Pallex::testing {

void PlatformTest::ResetAll() {
    RequestPermissionService::Dispose();
    host::android::Device::ResetForTests();
    AndroidPlatform::ResetForTests();
    host::Engine::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    ApplicationCache::ResetForTests();
    SceneCache::ResetForTests();
    SetDebugBuildForTests(false);
    host::android::SystemLog::ResetForTests();
    host::Application::ResetForTests();
    DrovikId::Authorization::ResetForTests();
    DrovikId::Config::ResetForTests();
    Logger::ResetForTests();
    // Handlers go first, so that log_ of the current fixture is the only one left. Level All lets
    // the debug records through that tests compare.
    Logger::RemoveAllHandlers();
    Logger::SetLogLevel(LogLevel::All);
    Logger::AddHandler(log_);
    log_->Clear();
    {
        std::lock_guard guard(*errorsLock_);
        errors_->clear();
    }
    MainThreadDispatcher::Initialize();
    // Captures the shared pointers and not the fixture: TearDown installs this callback too, so it
    // can outlive the test object.
    MainThreadDispatcher::SetExceptionCallback([lock = errorsLock_, errors = errors_](std::exception_ptr e) {
        std::lock_guard guard(*lock);
        errors->push_back(e);
    });
}

std::vector<std::string> PlatformTest::DispatcherErrors() const {
    std::lock_guard guard(*errorsLock_);
    std::vector<std::string> messages;
    for (const auto& e : *errors_) {
        // An exception_ptr can only be read by rethrowing it. Types outside std::exception have no
        // message and get a placeholder.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            messages.push_back(error.what());
        } catch (...) {
            messages.push_back("<unknown>");
        }
    }
    return messages;
}

}  // namespace Pallex::testing
