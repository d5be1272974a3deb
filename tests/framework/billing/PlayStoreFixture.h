// The billing service on Android over the fake Play store: a fresh device (its bridges and
// Android thread), no handler left on the bridge's events, and two catalogue products.
// Step() lets the Android half answer, then runs a frame so the posted answers arrive.
#pragma once

#include <string>
#include <vector>

#include "framework/billing/GoogleInAppBilling.h"
#include "host/android/Device.h"
#include "host/android/FakePlayStore.h"
#include "host/android/Runtime.h"
#include "tests/framework/billing/BillingFixture.h"

namespace Pallex::Billing::testing {

class PlayStoreTest : public BillingTest {
protected:
    using Store = host::android::FakePlayStore;

    void SetUp() override {
        BillingTest::SetUp();
        host::android::Device::ResetForTests();
        GoogleInAppBilling::ClearEventsForTests();
        host::Application::SetPlatform(host::RuntimePlatform::Android);
        Store::AddProduct({"gems_100", "inapp", "¥120", 120000000, "JPY", "100 Gems", "A pouch of gems",
                           std::nullopt, std::nullopt});
        Store::AddProduct({"coins_500", "inapp", "¥250", 250000000, "JPY", "500 Coins", "A sack of coins",
                           std::nullopt, std::nullopt});
    }
    void TearDown() override {
        host::android::Device::WaitIdle();
        BillingService::ResetForTests();
        host::android::Device::WaitIdle();
        GoogleInAppBilling::ClearEventsForTests();
        BillingTest::TearDown();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host::android::Device::WaitIdle();
            Frame();
        }
    }

    static std::vector<host::android::CallRecord> Calls(const std::string& method) {
        return host::android::Runtime::CallsTo(GoogleInAppBilling::BridgeClassName, method);
    }
    static std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (const auto& call : host::android::Runtime::Calls())
            if (call.className == GoogleInAppBilling::BridgeClassName) out.push_back(call.method);
        return out;
    }
};

}  // namespace Pallex::Billing::testing
