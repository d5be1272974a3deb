/*
 * Checks local notifications from their parameters to the Java bridge call, and incoming ones from
 * the device back to the event handlers. NotificationParams are built, Notification hands them to
 * the bridge, and the simulated device records what was scheduled. In the other direction
 * NotificationReceiver parses the message and raises an event once DeliverDeviceEvents has run.
 * Runtime can make a bridge call fail, and its count of open handles shows whether Java objects
 * were released.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PlatformTestSupport.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/notification/Notification.h"
#include "framework/platform/notification/NotificationReceiver.h"
#include "host/android/Runtime.h"
#include "host/engine/Clock.h"

namespace Pallex {
namespace {

using host::android::Device;
using host::android::Runtime;
using namespace std::chrono_literals;

class NotificationTest : public testing::PlatformTest {};

TEST_F(NotificationTest, OneShotDelaysRoundUpAndClamp) {
    // A local offset of nine hours would show up as a large error in the delays if local time were
    // compared with UTC.
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    const auto now = LocalNow();
    struct Case {
        LocalDateTime fireDate;
        std::int32_t delay;
    };
    // Fractions round up, so a notification is not early: 90.2 s gives 91 and 1 ms gives 1. Past
    // dates, including the MinDate default, give 0. A hundred years is 3,153,600,000 s, above the
    // 32-bit maximum of 2,147,483,647, so it is clamped and does not wrap.
    const std::vector<Case> cases = {
        {NotificationParams::MinDate(), 0},
        {now - 5s, 0},
        {now, 0},
        {now + 90200ms, 91},
        {now + 90s, 90},
        {now + 1ms, 1},
        {now + std::chrono::hours(24 * 365 * 100), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AndroidNotification::DelaySeconds(c.fireDate), c.delay);
    }
    NotificationParams params(3, "t", "m");
    // The fraction has to survive in fireDate: had it been cut to 90 here, the delay would be 90
    // and not 91.
    params.SetAfterSeconds(90.2);
    EXPECT_EQ(AndroidNotification::DelaySeconds(params.fireDate), 91);
}

TEST_F(NotificationTest, SchedulingPassesTheUserInfoAsMatchingArrays) {
    auto info = std::make_shared<UserInfo>(UserInfo{{"a", "1"}, {"b", "2"}});
    NotificationParams params(5, "Back home", "They are back");
    params.SetAfterSeconds(30)
        .SetSoundName("bell")
        .SetAttachmentName("photo")
        .SetUserInfo(info)
        .SetBadge(9)
        .SetSummaryNotificationId(77);
    EXPECT_TRUE(Notification::SetLocalNotification(params));

    auto scheduled = Device::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 5);
    EXPECT_EQ(scheduled[0].title, "Back home");
    EXPECT_EQ(scheduled[0].delaySeconds, 30);
    EXPECT_EQ(scheduled[0].soundName, "bell");
    EXPECT_EQ(scheduled[0].attachmentName, "photo");
    // Keys and values travel as two arrays paired by index, so their order must agree: "a" with
    // "1", "b" with "2".
    EXPECT_EQ(scheduled[0].userInfoKeys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scheduled[0].userInfoValues, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(scheduled[0].summaryNotificationId, 77);
    const auto call = Runtime::CallsTo(AndroidNotification::BridgeClassName, "setLocalNotification");
    ASSERT_EQ(call.size(), 1u);
    // This 9 counts the arguments; that the badge was also set to 9 is a coincidence.
    EXPECT_EQ(call[0].args.size(), 9u) << "the badge is not passed";

    NotificationParams bare(6, "t", "m");
    // Null user info is allowed and becomes two empty arrays. With no fire date set, the delay is
    // 0.
    bare.SetUserInfo(nullptr);
    EXPECT_TRUE(Notification::SetLocalNotification(bare));
    scheduled = Device::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_TRUE(scheduled[1].userInfoKeys.empty());
    EXPECT_TRUE(scheduled[1].userInfoValues.empty());
    EXPECT_EQ(scheduled[1].delaySeconds, 0);
    // Java objects taken for the two calls must be released again, also when there is no user
    // info.
    EXPECT_EQ(Runtime::OpenHandles(), 0);

    Notification::CancelLocalNotification(5);
    EXPECT_EQ(Device::ScheduledNotifications().size(), 1u);
    Notification::CancelAllLocalNotifications();
    EXPECT_TRUE(Device::ScheduledNotifications().empty());
}

TEST_F(NotificationTest, WeeklySchedulesCountDaysFromSundayOneAndHaveNoSummary) {
    NotificationParams params(8, "t", "m");
    // The summary id is set on purpose: a repeatable schedule ignores it and records -1.
    params.SetDayOfWeek(DayOfWeek::Saturday).SetHour(21).SetMinutes(30).SetSummaryNotificationId(12);
    EXPECT_TRUE(Notification::SetLocalNotificationRepeatable(params));
    const auto scheduled = Device::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_TRUE(scheduled[0].repeatable);
    // The bridge counts Sunday as 1, so Saturday, the last day, is 7.
    EXPECT_EQ(scheduled[0].dayOfWeek, 7);
    EXPECT_EQ(scheduled[0].hour, 21);
    EXPECT_EQ(scheduled[0].minutes, 30);
    EXPECT_EQ(scheduled[0].summaryNotificationId, -1);
    EXPECT_EQ(AndroidNotification::ConvertFirstDayOfTheWeekSunday(DayOfWeek::Sunday), 1);
}

TEST_F(NotificationTest, FailingBridgeCallsReachTheCallerAndReleaseTheirHandle) {
    Runtime::FailCalls(AndroidNotification::BridgeClassName, "setLocalNotification",
                       "java.lang.SecurityException");
    // A failure while scheduling is thrown to the caller, unlike the permission query, which
    // swallows it. The handle must be released while the exception unwinds.
    EXPECT_THROW(Notification::SetLocalNotification(NotificationParams(1, "t", "m")),
                 host::android::JavaException);
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(NotificationTest, WhetherTheUserAllowsNotifications) {
    EXPECT_TRUE(Notification::IsEnabledByUser());
    Device::Update([](auto& d) { d.notificationsEnabled = false; });
    EXPECT_FALSE(Notification::IsEnabledByUser());
    EXPECT_TRUE(Runtime::CallsTo(AndroidNotification::BridgeClassName, "isEnabledNotificationByUser")
                    .back()
                    .onMainThread);

    Runtime::FailCalls(AndroidNotification::BridgeClassName, "isEnabledNotificationByUser",
                       "java.lang.RuntimeException");
    // When the query fails the answer is true, and the exception goes to the dispatcher's
    // callback, where DispatcherErrors picks it up.
    EXPECT_TRUE(Notification::IsEnabledByUser()) << "a failure answers true";
    EXPECT_EQ(DispatcherErrors().size(), 1u);
    EXPECT_FALSE(EditorNotification::IsEnabledByUser());
}

TEST_F(NotificationTest, ParamsDefaultsAndCopies) {
    NotificationParams params(1, "t", "m");
    EXPECT_EQ(params.fireDate, NotificationParams::MinDate());
    EXPECT_EQ(params.badge, -1);
    EXPECT_EQ(params.summaryNotificationId, -1);
    ASSERT_NE(params.userInfo, nullptr);
    // Copying shares the user info pointer, so an entry added through one object is visible in the
    // other.
    const NotificationParams copy(&params);
    EXPECT_EQ(copy.userInfo, params.userInfo) << "the dictionary is shared";
    // A null source does not give the usual defaults: the badge is 0 here, not -1, and there is no
    // dictionary at all.
    const NotificationParams empty(nullptr);
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.badge, 0);
    EXPECT_EQ(empty.userInfo, nullptr);
}

TEST_F(NotificationTest, NotificationTypesCombine) {
    const auto all = IosNotificationType::Badge | IosNotificationType::Sound | IosNotificationType::Alert;
    // Values combine as bits: Sound is 2 and Alert is 4, and together with Badge they make 7.
    // Masking with Sound gives 2 back.
    EXPECT_EQ(all.Value(), 7);
    EXPECT_EQ(all.Name(), "NotificationType");
    EXPECT_EQ((all & IosNotificationType::Sound).Value(), 2);
    EXPECT_EQ(Enumeration::FromValue<IosNotificationType>(4), &IosNotificationType::Alert);
    // Creating combined values above must not add to the registered members, or lookups by value
    // would start to find them.
    EXPECT_EQ(Enumeration::All<IosNotificationType>()->size(), 4u) << "combinations are not members";
}

TEST_F(NotificationTest, UserInfoKeepsOnlyStringMembers) {
    // Only "k" survives from the first message, as numbers, booleans, null, arrays and objects are
    // skipped. A user_info that is not an object, a root that is not one, and text that is not
    // JSON give an empty map and no exception.
    const std::vector<std::pair<std::string, UserInfo>> cases = {
        {R"({"user_info":{"k":"v","n":1,"b":true,"z":null,"a":[],"o":{}}})", {{"k", "v"}}},
        {R"({"user_info":"text"})", {}},
        {R"({"other":{"k":"v"}})", {}},
        {R"(["user_info"])", {}},
        {"not json", {}},
        {"", {}},
    };
    for (const auto& [message, expected] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(NotificationReceiver::ParseUserInfo(message), expected);
    }
}

TEST_F(NotificationTest, RegisterNeedsAHandlerAndStartsTheBridgeEachTime) {
    auto& receiver = NotificationReceiver::Instance();
    EXPECT_THROW(receiver.Register(IosNotificationType::Alert), InvalidOperationException);
    // The check for a handler comes before the bridge is touched, so the failed Register has
    // started nothing.
    EXPECT_EQ(Device::NotificationInitializeCount(), 0);
    const auto token = receiver.ReceiveNotification.Add([](const std::string&, const UserInfo&) {});
    receiver.Register(IosNotificationType::Badge | IosNotificationType::Sound | IosNotificationType::Alert);
    receiver.Register(IosNotificationType::Alert);
    EXPECT_EQ(Device::NotificationInitializeCount(), 2);
    // The condition is checked on every call: with its only handler gone, Register throws again
    // despite the earlier successes.
    receiver.ReceiveNotification.Remove(token);
    EXPECT_THROW(receiver.Register(IosNotificationType::Alert), InvalidOperationException);
}

TEST_F(NotificationTest, LaunchAndArrivalRaiseTheirEventsWithThePayload) {
    auto& receiver = NotificationReceiver::Instance();
    EXPECT_EQ(&NotificationReceiver::Instance(), &receiver);
    std::vector<std::pair<std::string, UserInfo>> launched;
    std::vector<std::pair<std::string, UserInfo>> received;
    receiver.LaunchedWithNotification.Add(
        [&](const std::string& m, const UserInfo& u) { launched.emplace_back(m, u); });
    receiver.ReceiveNotification.Add(
        [&](const std::string& m, const UserInfo& u) { received.emplace_back(m, u); });

    // The flag marks this message as the one that launched the application, so it raises
    // LaunchedWithNotification and not ReceiveNotification.
    Device::DeliverNotification(R"({"user_info":{"zell":"42"}})", true);
    NotificationParams params(4, "t", "m");
    // Works without creating a dictionary first, because this constructor supplies an empty one.
    params.userInfo->emplace("kind", "comeback");
    Notification::SetLocalNotification(params);
    // Fires by id, so the notification has to be scheduled first. Its user info comes back as JSON
    // and is parsed like any other message.
    Device::FireNotification(4);
    DeliverDeviceEvents();

    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].first, R"({"user_info":{"zell":"42"}})");
    EXPECT_EQ(launched[0].second, (UserInfo{{"zell", "42"}}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, (UserInfo{{"kind", "comeback"}}));
    const auto debug = Logged(LogLevel::Debug);
    ASSERT_EQ(debug.size(), 2u);
    EXPECT_EQ(debug[0], R"(OnLaunchedWithNotification:{"user_info":{"zell":"42"}})");
    // Only the start is compared, as the rest of the text is built on the device side.
    EXPECT_EQ(debug[1].rfind("OnReceiveNotification:{", 0), 0u);
}

}  // namespace
}  // namespace Pallex
