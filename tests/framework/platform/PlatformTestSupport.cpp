#include "PlatformTestSupport.h"

#include "framework/platform/idservice/DrovikId.h"

namespace Pallex::testing {

void PlatformTest::ResetAll() {
    host::android::Device::ResetForTests();
    host::Engine::ResetForTests();
    host::Application::ResetForTests();
    DrovikId::Authorization::ResetForTests();
    DrovikId::Config::ResetForTests();
    Logger::ResetForTests();
    Logger::RemoveAllHandlers();
    Logger::SetLogLevel(LogLevel::All);
    Logger::AddHandler(log_);
    log_->Clear();
}

}  // namespace Pallex::testing
