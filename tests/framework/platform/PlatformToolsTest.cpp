/*
 * Checks the platform queries, the advertising id request and the sharing call against a simulated
 * Android device. Most tests set a device state or make a bridge method fail, call the platform
 * function, and then look at both its answer and the recorded bridge calls. The advertising id
 * comes back later through a receiver, so its answers are read after DeliverDeviceEvents. The last
 * test covers the fixed answers of other platforms.
 */
#include "framework/platform/tools/PlatformTools.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "framework/core/Exceptions.h"
#include "host/android/JavaClass.h"
#include "host/android/Runtime.h"

namespace Pallex::PlatformTools {
namespace {

using host::android::Device;
using host::android::NetworkReachability;
using host::android::Runtime;
constexpr const char* kBridge = AndroidPlatform::BridgeClassName;

class PlatformToolsTest : public testing::PlatformTest {};

TEST_F(PlatformToolsTest, NetworkTypeAndSignalFollowTheReachability) {
    struct Case {
        NetworkReachability network;
        const char* type;
        std::int32_t signal;
        const char* method;
    };
    // The reachability picks the bridge method that is asked for the signal. A null method means
    // that no bridge call at all may be made.
    const std::vector<Case> cases = {
        {NetworkReachability::ReachableViaCarrierDataNetwork, "", 3, "getMobileSignal"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "WiFi", 4, "getWifiStrength"},
        {NetworkReachability::NotReachable, "", 0, nullptr},
    };
    for (const auto& c : cases) {
        // Calls are counted per case, so those of the previous one must be cleared first.
        Runtime::ClearCalls();
        Device::Update([&](auto& d) { d.network = c.network; });
        EXPECT_EQ(Platform::GetMobileNetworkType(), c.type);
        EXPECT_EQ(Platform::GetSignalStrength(), c.signal);
        if (c.method) {
            EXPECT_EQ(Runtime::CallsTo(kBridge, c.method).size(), 1u);
        } else {
            EXPECT_TRUE(Runtime::Calls().empty()) << "no call without a network";
        }
    }
}

TEST_F(PlatformToolsTest, CarrierAndStoreFacts) {
    EXPECT_EQ(Platform::GetCarrierCode(), "44010");
    EXPECT_EQ(Platform::GetCarrierName(), "Drovik Mobile");
    EXPECT_TRUE(Platform::IsGooglePlayServicesAvailable());
    // The call without arguments passes 0 on to the bridge.
    EXPECT_EQ(Runtime::CallsTo(kBridge, "isGooglePlayServicesAvailable")[0].args, host::android::JavaArgs{0});
    EXPECT_EQ(Platform::GetGooglePlayServicesVersion(), 240000000);
    EXPECT_EQ(Platform::GetMarketInfo(), "play");
    EXPECT_EQ(Platform::GetCpuUsage(), 0.0f);

    Runtime::FailCalls(kBridge, "getCarrierName", "java.lang.SecurityException");
    // A failing carrier query answers with an empty string and reports the error to the
    // dispatcher, whereas GetMarketInfo below lets the exception through to its caller.
    EXPECT_EQ(Platform::GetCarrierName(), "");
    EXPECT_EQ(DispatcherErrors().size(), 1u);
    Runtime::FailCalls(kBridge, "GetMarketInfo", "java.lang.SecurityException");
    EXPECT_THROW(Platform::GetMarketInfo(), host::android::JavaException);
}

TEST_F(PlatformToolsTest, AdvertisingIdentifierArrivesOnTheReceiver) {
    // Platform refuses the request and leaves both callback and bridge alone; the call on
    // AndroidPlatform is the one that goes through.
    EXPECT_FALSE(Platform::GetAdInfo([](bool, const std::string&) { FAIL(); }));
    EXPECT_TRUE(Runtime::CallsTo(kBridge, "getAdInfo").empty());

    std::vector<std::pair<bool, std::string>> answers;
    EXPECT_TRUE(AndroidPlatform::GetAdInfo(
        [&](bool tracking, const std::string& id) { answers.emplace_back(tracking, id); }));
    EXPECT_TRUE(AdInfoResultReceiver::Exists());
    DeliverDeviceEvents();
    // Without an id the device reports a failure, which reaches the callback as false with an
    // empty string. The reason appears only in the log.
    Device::Update([](auto& d) { d.advertisingId.reset(); });
    host::android::JavaClass(kBridge).CallStatic("getAdInfo");  // a second answer reaches the kept callback
    DeliverDeviceEvents();
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{
                           {true, "38400000-8cf0-11bd-b23e-10b96e40000d"}, {false, ""}}));
    const auto debug = Logged(LogLevel::Debug);
    // The first line, logged when the receiver is set up, occurs once for two answers, so the same
    // receiver served both.
    EXPECT_EQ(debug, (std::vector<std::string>{"Receiver初期化", "OnSuccessGetAdInfo",
                                               "OnFailureGetAdInfo:advertising id unavailable"}));
}

TEST_F(PlatformToolsTest, ShareSendsMessageImageAndIgnoredApplications) {
    ShareData neither;
    // With neither message nor image there is nothing to share, and null is treated the same way:
    // no call and no exception.
    ShareUtility::Execute(neither);
    ShareUtility::Execute(nullptr);
    EXPECT_TRUE(Device::Shares().empty());

    ShareData image;
    image.SetImagePath("/tmp/photo.png");
    image.SetPreviewIconPath("/tmp/icon.png");
    // The flags combine as bits and reach the device as separate booleans, so Facebook, left out
    // here, must stay false.
    image.SetIgnoreApplications(Enums::IgnoreShareApplication::Twitter |
                                Enums::IgnoreShareApplication::Weibo);
    ShareUtility::Execute(image);
    const auto shares = Device::Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].imagePath, "/tmp/photo.png");
    // A message that was not set is sent as an empty string.
    EXPECT_EQ(shares[0].message, "");
    EXPECT_TRUE(shares[0].ignoreTwitter);
    EXPECT_FALSE(shares[0].ignoreFacebook);
    EXPECT_TRUE(shares[0].ignoreWeibo);
    EXPECT_EQ(Runtime::CallsTo(kBridge, "shareContents")[0].args.size(), 6u) << "the icon path is not passed";
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(PlatformToolsTest, OtherBuildsAnswerTheirConstants) {
    EXPECT_EQ(MacPlatform::GetGooglePlayServicesVersion(), -1);
    // False even for a minimum version of 0, so the answer does not depend on the argument.
    EXPECT_FALSE(MacEditorPlatform::IsGooglePlayServicesAvailable(0));
    EXPECT_EQ(WindowsPlatform::GetSignalStrength(), 0);
    EXPECT_EQ(WindowsPlatform::GetCarrierCode(), "");
    EXPECT_FALSE(WindowsPlatform::GetAdInfo(nullptr));
    EXPECT_THROW(WindowsPlatform::GetCpuUsage(), NotSupportedException) << "no native library on this host";
}

}  // namespace
}  // namespace Pallex::PlatformTools
