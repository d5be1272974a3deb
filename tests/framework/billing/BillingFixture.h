// A fresh engine, dispatcher, logger and billing service for each test, on a chosen
// platform and build, with frames run on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/billing/BillingEditor.h"
#include "framework/billing/BillingService.h"
#include "framework/billing/Config.h"
#include "host/engine/Application.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex::Billing::testing {

class BillingTest : public Pallex::testing::CoreTest {
protected:
    // The base set-up comes first, as the others build on it. The platform is fixed here so that a
    // test calling Initialize straight away gets the editor store; a test for another platform
    // changes it before that call.
    void SetUp() override {
        CoreTest::SetUp();
        host::Application::ResetForTests();
        host::Application::SetPlatform(host::RuntimePlatform::LinuxEditor);
        BillingService::ResetForTests();
        Config::FillDefault();
        MainThreadDispatcher::Initialize();
    }
    // The service goes first, while engine and logger still stand, since its callbacks may point
    // into the test.
    void TearDown() override {
        BillingService::ResetForTests();
        host::Application::ResetForTests();
        CoreTest::TearDown();
    }

    // Posted answers and queued contexts advance in these frames.
    void Frame(int count = 1) { host::Engine::Instance().Run(count); }
    // Messages of exactly this level, in the order they were recorded.
    std::vector<std::string> Lines(LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }
    // Compares the whole message, not a part of it.
    bool Logged(LogLevel level, const std::string& message) {
        for (const auto& line : Lines(level))
            if (line == message) return true;
        return false;
    }
};

}  // namespace Pallex::Billing::testing
