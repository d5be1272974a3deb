/*
 * Follows links from a simulated Android device to the receivers registered through
 * PlatformMessageSetting. Init sets up one receiver object with a component for each listed type;
 * a link arrives as text, is parsed into a Uri and reaches the components once the device events
 * are delivered. The test receivers append to one shared list, which the tests read back.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "framework/platform/urlscheme/PlatformMessageSetting.h"
#include "host/android/Runtime.h"

namespace Pallex {
namespace {

using host::android::Device;
using host::android::Runtime;

constexpr const char* kBridge = "com.drovik.pallex.platformmessage.EngineBridge";

// Init is given the receivers as types alone, so they hold no reference to the test and write to
// this list instead. It outlives a single test, hence the clearing in SetUp.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

class FirstReceiver : public PlatformMessageReceiverBase {
public:
    void OnUrlSchemeReceived(const Uri& uri) override { Received().push_back("first " + uri.AbsoluteUri()); }
};

class SecondReceiver : public PlatformMessageReceiverBase {
public:
    // Records the host where FirstReceiver records the whole URI, so an entry shows which receiver
    // ran and what it saw.
    void OnUrlSchemeReceived(const Uri& uri) override { Received().push_back("second " + uri.Host()); }
};

class UrlSchemeTest : public testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Received().clear();
    }
};

TEST_F(UrlSchemeTest, LinksFromTheDeviceReachEveryReceiverAsParsedUris) {
    EXPECT_FALSE(PlatformMessageSetting::Initialized());
    // Opened before Init, so it has to be kept until there is a receiver to take it.
    Device::OpenWithLink("Wamelo://Launch/path?x=1");  // the link that launched the application
    PlatformMessageSetting::Init<FirstReceiver, SecondReceiver>();
    ASSERT_TRUE(PlatformMessageSetting::Initialized());
    auto receiver = PlatformMessageSetting::Receiver();
    EXPECT_EQ(receiver->Name(), "PlatformMessageReceiver");
    EXPECT_EQ(receiver->Components().size(), 2u);

    DeliverDeviceEvents();
    Device::OpenWithLink("wamelo://second");
    DeliverDeviceEvents();
    // Sorting leaves the order in which the two components are called out of the expectation.
    std::sort(Received().begin(), Received().end());
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"first wamelo://launch/path?x=1", "first wamelo://second/",
                                        "second launch", "second second"}));
}

TEST_F(UrlSchemeTest, TheFirstInitWins) {
    PlatformMessageSetting::Init<FirstReceiver>();
    const auto first = PlatformMessageSetting::Receiver();
    PlatformMessageSetting::Init<SecondReceiver>();
    // A later Init, even with null, keeps the first receiver and does not initialise the bridge
    // again.
    PlatformMessageSetting::Init(nullptr);
    EXPECT_EQ(PlatformMessageSetting::Receiver(), first);
    EXPECT_EQ(first->Components().size(), 1u);
    EXPECT_EQ(Runtime::CallsTo(kBridge, "initializePlatform").size(), 1u);
}

TEST_F(UrlSchemeTest, TextsThatAreNotUrisAreLoggedAndDropped) {
    PlatformMessageSetting::Init<FirstReceiver>();
    // Addresses the receiver by object and method name, so text that is no URI can be put in
    // without the device.
    host::Engine::Instance().SendMessage("PlatformMessageReceiver", "OnLaunchWithUrlScheme",
                                         "not a uri?code=secret");
    host::Engine::Instance().RunFrame();
    EXPECT_TRUE(Received().empty());
    const auto errors = Logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Invalid URI: ", 0), 0u) << errors[0];
    // Callback links can carry codes in their query, so the refused text must not be repeated in
    // the log.
    EXPECT_EQ(errors[0].find("secret"), std::string::npos);
}

TEST_F(UrlSchemeTest, LastOpenUrl) {
    EXPECT_FALSE(PlatformMessageSetting::LastOpenUrl().has_value()) << "the bridge answers empty text";
    // Neither Init nor event delivery is needed here: the last link is asked from the bridge
    // directly.
    Device::OpenWithLink("wamelo://opened/a");
    const auto last = PlatformMessageSetting::LastOpenUrl();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->AbsolutePath(), "/a");

    Runtime::FailCalls(kBridge, "getLastOpenUrlString", "java.lang.IllegalStateException");
    // A bridge error reaches the caller as an exception and is not turned into "no link".
    EXPECT_THROW(PlatformMessageSetting::GetLastOpenUrlString(), host::android::JavaException);
}

}  // namespace
}  // namespace Pallex
