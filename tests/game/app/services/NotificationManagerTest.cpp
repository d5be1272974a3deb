/*
 * Checks when push messaging is registered and whether notifications count as switched on, using a
 * simulated Android device and permission prompt. InitializePushMessaging asks for the permission
 * on version 13 and registers once it is granted, while version 12 registers straight away. The
 * user's switch is kept in the save data and is separate from the system permission; CheckNotify
 * needs both. The manager holds static state, so it is reset around each test.
 */
#include "game/app/services/NotificationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/platform/notification/NotificationReceiver.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/android/Device.h"
#include "host/screen/DeviceDialogs.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

using host::Permissions;
using host::android::Device;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

class NotificationManagerTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NotificationManager::ResetForTests();
    }
    void TearDown() override {
        NotificationManager::ResetForTests();
        GameTest::TearDown();
    }
    static void OnAndroid(const std::string& version) {
        Device::Update([&](auto& d) { d.osVersion = version; });
    }
    // Waits for the device to become idle before reading the counter, so a registration still
    // under way is included.
    static int Registrations() {
        Device::WaitIdle();
        return Device::NotificationInitializeCount();
    }
    // Returns the recorded Debug messages in order; the tests use them to see steps that leave no
    // other trace.
    std::vector<std::string> Debug() const {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Debug) out.push_back(e.message);
        return out;
    }
};

TEST_F(NotificationManagerTest, TheStartTapSetUpByAndroidVersionAndAnswer) {
    struct Case {
        const char* name;
        const char* os;
        bool grantedBefore;
        std::optional<Permissions::Result> answer;  // none: no prompt expected
        // How often the device is expected to be registered by one start tap: 0 after either kind
        // of denial, otherwise 1.
        int registrations;
    };
    const Case cases[] = {
        {"Android 12 needs no permission", "12", false, std::nullopt, 1},
        {"Android 13 granting", "13", false, Permissions::Result::Granted, 1},
        {"Android 13 denying", "13", false, Permissions::Result::Denied, 0},
        {"Android 13 denying for good", "13", false, Permissions::Result::DeniedAndDontAskAgain, 0},
        {"Android 13 already granted", "13", true, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OnAndroid(c.os);
        // With automatic answers off the prompt stays open, which lets the test look at the state
        // before and after the answer.
        Permissions::SetAutoAnswer(false);
        if (c.grantedBefore) Permissions::Grant(NotificationManager::requestPermission);

        NotificationManager::InitializePushMessaging();
        if (c.answer) {
            ASSERT_EQ(Permissions::Pending(), 1) << "the system's prompt is open";
            EXPECT_FALSE(NotificationManager::IsInitialized()) << "the set-up waits for the answer";
            Permissions::Answer(*c.answer);
        } else {
            // Checks the list of requests rather than open prompts, so a request that had already
            // been answered would be noticed too.
            EXPECT_THAT(Permissions::Requested(), IsEmpty());
        }
        // Holds for a denial as well: being initialized means that the answer has been dealt with,
        // not that notifications are allowed.
        EXPECT_TRUE(NotificationManager::IsInitialized());
        EXPECT_EQ(Registrations(), c.registrations);
    }
}

TEST_F(NotificationManagerTest, EveryStartTapRegistersAgainWhereNoPermissionIsNeeded) {
    OnAndroid("12");
    NotificationManager::InitializePushMessaging();
    // A second call is not skipped because the manager is already initialized; it adds another
    // registration.
    NotificationManager::InitializePushMessaging();
    EXPECT_EQ(Registrations(), 2);
    EXPECT_THAT(Debug(), Contains("Permission Granted."));
    EXPECT_THAT(Debug(), Contains("Permission Success."));

    // The receiver has listeners now, so a delivered notification is logged by the manager.
    Pallex::NotificationReceiver::Instance().OnReceiveNotification(R"({"user_info": {"k": "v"}})");
    EXPECT_THAT(Debug(), Contains(R"(Receive Notification:{"user_info": {"k": "v"}})"));
}

TEST_F(NotificationManagerTest, TheSavedSwitchIsReadOnceAndEveryChangeIsSaved) {
    SaveDataManager::Save(SaveDataManager::SaveId::BOOL_PUSH_NOTIFY, false);
    NotificationManager::Initialize();
    EXPECT_TRUE(NotificationManager::IsInitialized());
    EXPECT_FALSE(NotificationManager::IsNotify());
    // The saved value now differs from the one in memory, so a second read would turn the switch
    // on.
    SaveDataManager::Save(SaveDataManager::SaveId::BOOL_PUSH_NOTIFY, true);
    NotificationManager::Initialize();
    EXPECT_FALSE(NotificationManager::IsNotify()) << "only the first set-up reads the switch";

    // On: Android 13 asks for the permission; off: saved, and nothing was scheduled to cancel.
    OnAndroid("12");
    NotificationManager::InitializePushMessaging();
    OnAndroid("13");
    // Messaging was set up under version 12, where nothing is asked, so the request found below
    // comes from turning the switch on under version 13.
    NotificationManager::SetIsNotify(true);
    EXPECT_THAT(Permissions::Requested(), Contains(NotificationManager::requestPermission));
    EXPECT_TRUE(NotificationManager::IsNotify());
    // True here means that the permission was granted on request, since CheckNotify is false on
    // version 13 without it.
    EXPECT_TRUE(NotificationManager::CheckNotify());
    NotificationManager::SetIsNotify(false);
    // The default is true, so only a stored false passes.
    EXPECT_FALSE(SaveDataManager::Load(SaveDataManager::SaveId::BOOL_PUSH_NOTIFY, true));
    EXPECT_THAT(Debug(), Not(Contains("Cancel All Notifications")));
}

TEST_F(NotificationManagerTest, AnUnsetSwitchIsOnButAMissingPermissionSilencesIt) {
    NotificationManager::Initialize();
    EXPECT_TRUE(NotificationManager::IsNotify());
    OnAndroid("13");
    // The switch itself is still on. Going back to version 12 below makes CheckNotify true again
    // without any change to the switch.
    EXPECT_FALSE(NotificationManager::CheckNotify()) << "Android 13 without the permission";
    OnAndroid("12");
    EXPECT_TRUE(NotificationManager::CheckNotify());
}

}  // namespace
}  // namespace Wamelo
