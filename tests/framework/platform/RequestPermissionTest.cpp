/*
 * Drives the permission flow against a simulated Android device and checks what it tells its
 * caller and what it sends over the Java bridge. Launch starts a flow whose callbacks record an
 * event, and the actions they are handed, in the fixture; Answer then plays one device reply and
 * delivers it. The tests run the stored actions themselves, as a dialog button would, and count
 * bridge calls by method name. The running flow is static state of the service, so a flow has to
 * end before the next Launch is accepted.
 */
#include "framework/platform/permission/RequestPermission.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "host/android/Runtime.h"

namespace Pallex {
namespace {

using host::android::Device;
using host::android::Runtime;
constexpr const char* kBridge = AndroidRequestPermission::BridgeClassName;
constexpr const char* kCamera = "android.permission.CAMERA";

class RequestPermissionTest : public testing::PlatformTest {
protected:
    // One explanation as the flow handed it over. The actions are kept so that a test can run them
    // later, even once their flow has ended.
    struct Explained {
        PermissionExplainType type;
        PermissionAction ok;
        PermissionAction cancel;
    };

    // With no argument a grant is recorded as "granted"; a test passes its own handler when it has
    // to act inside the callback.
    void Launch(GrantedPermissionDelegate granted = nullptr) {
        RequestPermissionService::LaunchGrantFlow(
            granted ? std::move(granted) : [this] { events_.push_back("granted"); },
            [this](PermissionExplainType type, PermissionAction ok, PermissionAction cancel) {
                events_.push_back("explain " + std::to_string(static_cast<int>(type)));
                explained_.push_back({type, std::move(ok), std::move(cancel)});
            },
            [this](PermissionAction after, PermissionAction finish) {
                events_.push_back("denied");
                deniedAfter_ = std::move(after);
                finish_ = std::move(finish);
            },
            kCamera);
    }

    // The listener's calls reach the flow once the main thread drains its queue.
    void Answer(const std::function<bool()>& answer) {
        // The device must accept the answer before anything is delivered. A failed assertion here
        // returns from this helper and not from the calling test.
        ASSERT_TRUE(answer());
        DeliverDeviceEvents();
    }

    // Counts run over the whole test, so after a second flow they still include the calls of the
    // first.
    std::size_t Calls(const char* method) const { return Runtime::CallsTo(kBridge, method).size(); }

    std::vector<std::string> events_;
    std::vector<Explained> explained_;
    PermissionAction deniedAfter_;
    PermissionAction finish_;
};

TEST_F(RequestPermissionTest, GrantEndsTheFlowBeforeTheCallbackWhichMayStartAnother) {
    bool relaunched = false;
    Launch([&] {
        // The count is taken inside the callback, so the recorded text proves the order: if the
        // handler ran before the flow was closed it would read "granted finish=0".
        events_.push_back("granted finish=" + std::to_string(Calls("finish")));
        // This launch would be refused if the granted flow still counted as running while its
        // callback runs.
        Launch();
        relaunched = true;
    });
    EXPECT_EQ(Device::RequestedPermission(), kCamera);
    Answer(Device::AnswerPermissionGranted);
    EXPECT_EQ(events_, std::vector<std::string>{"granted finish=1"});
    EXPECT_TRUE(relaunched);
    EXPECT_TRUE(RequestPermissionService::IsRunning());
    EXPECT_EQ(Calls("startRequestPermission"), 2u);
}

TEST_F(RequestPermissionTest, ASecondLaunchIsRefusedAndMissingCallbacksAreErrors) {
    Launch();
    try {
        Launch();
        FAIL() << "expected PermissionException";
    } catch (const PermissionException& e) {
        EXPECT_STREQ(e.what(), "StartRequestPermission() started.");
    }
    EXPECT_EQ(Calls("startRequestPermission"), 1u);
    // Ends the first flow so that the next launch cannot be refused for that reason and the null
    // callback is what raises the error.
    RequestPermissionService::Dispose();
    EXPECT_THROW(RequestPermissionService::LaunchGrantFlow(
                     nullptr, [](auto, auto, auto) {}, [](auto, auto) {}, kCamera),
                 ArgumentNullException);
    EXPECT_FALSE(RequestPermissionService::IsRunning());
}

TEST_F(RequestPermissionTest, ExplanationKindsGiveTheirTypesAndActions) {
    Launch();
    // The device names another permission here; the request sent by the ok action below must still
    // carry kCamera.
    Answer([] { return Device::AnswerPermissionNeedExplain(1, "ignored.permission"); });
    Answer([] { return Device::AnswerPermissionNeedExplain(3, kCamera); });
    Answer([] { return Device::AnswerPermissionNeedExplain(4, kCamera); });
    EXPECT_EQ(events_, (std::vector<std::string>{"explain 1", "explain 3"})) << "kind 4 is ignored";
    ASSERT_EQ(explained_.size(), 2u);

    // The ok action depends on the kind: for 1 it asks for the permission again, for 3 it opens
    // the settings. Neither ends the flow; cancel does, with a single "finish".
    explained_[0].ok();
    const auto asked = Runtime::CallsTo(kBridge, "requestPermission");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args, host::android::JavaArgs{std::string(kCamera)}) << "the flow's own permission";
    explained_[1].ok();
    EXPECT_EQ(Calls("openSettings"), 1u);
    EXPECT_TRUE(RequestPermissionService::IsRunning());

    explained_[1].cancel();
    EXPECT_FALSE(RequestPermissionService::IsRunning());
    EXPECT_EQ(Calls("finish"), 1u);
}

TEST_F(RequestPermissionTest, DenialOffersAskingAgainOrFinishing) {
    Launch();
    Answer(Device::AnswerPermissionDenied);
    ASSERT_EQ(events_, std::vector<std::string>{"denied"});
    EXPECT_TRUE(RequestPermissionService::IsRunning()) << "a denial does not end the flow";

    // The first action handed to the denial callback leads to an explanation of type AppFinish,
    // whose ok asks again and whose cancel ends the flow.
    deniedAfter_();
    ASSERT_EQ(explained_.size(), 1u);
    EXPECT_EQ(explained_[0].type, PermissionExplainType::AppFinish);
    explained_[0].ok();
    EXPECT_EQ(Calls("requestPermission"), 1u);
    explained_[0].cancel();
    EXPECT_FALSE(RequestPermissionService::IsRunning());

    finish_();  // the flow has ended already: nothing more is sent
    EXPECT_EQ(Calls("finish"), 1u);
}

TEST_F(RequestPermissionTest, DisposeEndsOnceAndLateAnswersAreDropped) {
    RequestPermissionService::Dispose();
    EXPECT_EQ(Calls("finish"), 0u);
    Launch();
    // The second argument of the start call is the listener. It is kept so that it can still be
    // called after its flow is over.
    auto listener = Runtime::CallsTo(kBridge, "startRequestPermission")[0].args[1];
    RequestPermissionService::Dispose();
    RequestPermissionService::Dispose();
    EXPECT_EQ(Calls("finish"), 1u);

    auto proxy = host::android::FromJava<host::android::JavaObjectPtr>(listener);
    Device::RunOnAndroidThread([proxy] { proxy->Invoke("requestPermissionGranted", {}); });
    DeliverDeviceEvents();
    EXPECT_TRUE(events_.empty());
}

TEST_F(RequestPermissionTest, AFailedStartLeavesNoFlowRunning) {
    // The failure is used up by one call: the second Launch below succeeds without clearing it.
    Runtime::FailCalls(kBridge, "startRequestPermission", "java.lang.IllegalStateException: no activity");
    try {
        Launch();
        FAIL() << "expected the bridge's error";
    } catch (const host::android::JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no activity");
    }
    EXPECT_FALSE(RequestPermissionService::IsRunning());
    EXPECT_EQ(Calls("finish"), 0u);

    Launch();  // not refused as "already started"
    EXPECT_TRUE(RequestPermissionService::IsRunning());
    Answer(Device::AnswerPermissionGranted);
    EXPECT_EQ(events_, std::vector<std::string>{"granted"}) << "the failed flow's handlers are gone";
}

TEST_F(RequestPermissionTest, AnEndedFlowsCancelDoesNotEndTheNextOne) {
    Launch();
    Answer([] { return Device::AnswerPermissionNeedExplain(2, kCamera); });
    ASSERT_EQ(explained_.size(), 1u);
    // Copied out before the next flow starts, to act as a button of an old dialog that is pressed
    // too late.
    const auto staleCancel = explained_[0].cancel;
    RequestPermissionService::Dispose();
    Launch();
    staleCancel();
    EXPECT_TRUE(RequestPermissionService::IsRunning());
    // The one "finish" comes from Dispose; the stale cancel adds none.
    EXPECT_EQ(Calls("finish"), 1u);
}

}  // namespace
}  // namespace Pallex
