/*
 * Drives the simulated Android side of the host from both ends: calls go in through JavaClass and
 * JavaInstance, and their effects are read back through Runtime and Device. Those two are used
 * through static methods, so their state is shared by the whole process and the fixture resets
 * Device around each test. Runtime supplies the call record, the open handle count and the thread
 * attachment counts, while Device plays the phone and its user. Engine messages and listener calls
 * arrive asynchronously, so the tests read them only after Device::WaitIdle has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "host/android/Device.h"
#include "host/android/JavaClass.h"
#include "host/android/Runtime.h"
#include "host/engine/Application.h"

namespace host::android {
namespace {

class AndroidRuntimeTest : public ::testing::Test {
protected:
    // The empty sink swallows engine messages. A test that cares about them installs its own sink
    // or reads Device::SentMessages, which works with this one too.
    void SetUp() override {
        Device::ResetForTests();
        Device::SetEngineMessageSink([](const EngineMessage&) {});
    }
    void TearDown() override { Device::ResetForTests(); }
};

constexpr const char* kBridge = "com.drovik.pallex.EngineBridge";

TEST_F(AndroidRuntimeTest, StaticCallsAreRecordedWithTheirArgumentsAndThread) {
    {
        // The inner scope is part of the test: the handle belongs to the JavaClass object, so the
        // open count falls from 1 to 0 when its destructor runs at the closing brace.
        JavaClass bridge(kBridge);
        EXPECT_EQ(bridge.CallStatic<std::string>("getOsVersion"), "14");
        bridge.CallStatic("showToastMessage", "hello", true);
        EXPECT_EQ(Runtime::OpenHandles(), 1);
    }
    EXPECT_EQ(Runtime::OpenHandles(), 0);
    const auto toasts = Runtime::CallsTo(kBridge, "showToastMessage");
    ASSERT_EQ(toasts.size(), 1u);
    // A string literal can also convert to bool as a pointer, so this checks that "hello" was
    // recorded as a string and only the second argument as a bool.
    EXPECT_EQ(toasts[0].args, (JavaArgs{std::string("hello"), true}));
    EXPECT_TRUE(toasts[0].onMainThread);
    ASSERT_EQ(Device::Toasts().size(), 1u);
    // The bool passed to showToastMessage comes out as the toast's length flag.
    EXPECT_TRUE(Device::Toasts()[0].isLong);
}

// A long session's record holds the latest calls in their order; a cleared one starts afresh.
TEST_F(AndroidRuntimeTest, TheRecordKeepsTheLatestCallsInOrder) {
    JavaClass bridge(kBridge);
    const auto toast = [&bridge](std::size_t n) {
        bridge.CallStatic("showToastMessage", std::to_string(n), false);
    };
    // Picks the first argument of each call, the running number as text, so that a whole record
    // can be compared as a list. A call without arguments, or with a first one that is not a
    // string, would throw here.
    const auto texts = [](const std::vector<CallRecord>& calls) {
        std::vector<std::string> found;
        for (const auto& call : calls) found.push_back(std::get<std::string>(call.args.at(0)));
        return found;
    };
    // Ten calls more than the record holds push out the ten oldest, "0" to "9". The first one kept
    // is therefore "10" and the last is made - 1, while CallCount still counts the dropped ones.
    const std::size_t made = Runtime::CallRecordLimit + 10;
    for (std::size_t n = 0; n < made; ++n) toast(n);

    EXPECT_EQ(Runtime::CallCount(), made);
    const auto kept = texts(Runtime::CallsTo(kBridge, "showToastMessage"));
    ASSERT_EQ(kept.size(), Runtime::CallRecordLimit);
    EXPECT_EQ(kept.front(), "10");
    EXPECT_EQ(kept[1], "11");
    EXPECT_EQ(kept.back(), std::to_string(made - 1));
    // The unfiltered record equals the filtered one, so creating the JavaClass must not leave an
    // entry of its own.
    EXPECT_EQ(texts(Runtime::Calls()), kept);

    Runtime::ClearCalls();
    // Clearing resets the total as well as the record. Otherwise the count would go on from made.
    EXPECT_EQ(Runtime::CallCount(), 0u);
    for (std::size_t n = 0; n < 3; ++n) toast(n);
    EXPECT_EQ(texts(Runtime::Calls()), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(AndroidRuntimeTest, UnknownClassesMethodsAndWrongResultTypesRaise) {
    // An unknown class fails when the JavaClass is constructed, an unknown method only when it is
    // called.
    EXPECT_THROW(JavaClass("com.drovik.pallex.Missing"), JavaException);
    JavaClass bridge(kBridge);
    EXPECT_THROW(bridge.CallStatic("noSuchMethod"), JavaException);
    // The method exists and returns a string, so asking for an int32 must raise instead of
    // converting "14" to a number.
    EXPECT_THROW(bridge.CallStatic<std::int32_t>("getOsVersion"), JavaException);
    EXPECT_THROW(bridge.CallStatic<bool>("isWritable"), JavaException) << "wrong arity";
}

TEST_F(AndroidRuntimeTest, ChosenCallsFailTheGivenNumberOfTimes) {
    // The last argument is how many calls are to fail. With 2, the first two calls raise the given
    // text unchanged and the third gets the normal answer, which makes three recorded calls.
    Runtime::FailCalls(kBridge, "getOsVersion", "java.lang.SecurityException: denied", 2);
    JavaClass bridge(kBridge);
    for (int i = 0; i < 2; ++i) {
        try {
            bridge.CallStatic<std::string>("getOsVersion");
            FAIL() << "expected a failure";
        } catch (const JavaException& e) {
            EXPECT_STREQ(e.what(), "java.lang.SecurityException: denied");
        }
    }
    EXPECT_EQ(bridge.CallStatic<std::string>("getOsVersion"), "14");
    EXPECT_EQ(Runtime::CallsTo(kBridge, "getOsVersion").size(), 3u) << "failed calls are recorded too";

    // A count of -1 sets no limit that these calls reach: three in a row fail without the failure
    // being set again.
    Runtime::FailCalls(kBridge, "getBatteryLevel", "boom", -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(bridge.CallStatic<std::int32_t>("getBatteryLevel"), JavaException);
}

TEST_F(AndroidRuntimeTest, WorkerThreadsMustBeAttachedAndAttachmentIsPerThread) {
    // The worker writes these plain bools and the test reads them only after join, which orders
    // the accesses, so they need no lock or atomic.
    bool refused = false;
    bool answered = false;
    bool attachedInside = false;
    std::thread worker([&] {
        // This stands outside the try block: an unattached thread may create a JavaClass, and only
        // the call through it is refused. An exception escaping the thread function would end the
        // whole process.
        JavaClass bridge(kBridge);
        try {
            bridge.CallStatic<std::string>("getOsVersion");
        } catch (const JavaException&) {
            refused = true;
        }
        Runtime::AttachCurrentThread();
        Runtime::AttachCurrentThread();  // already attached: no second attachment
        attachedInside = Runtime::IsCurrentThreadAttached();
        answered = bridge.CallStatic<std::string>("getOsVersion") == "14";
        // Balances the single real attachment. Attaching twice counted once, so one detach is
        // enough and both counters end at 1.
        Runtime::DetachCurrentThread();
    });
    worker.join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(attachedInside);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Runtime::AttachCount(), 1);
    EXPECT_EQ(Runtime::DetachCount(), 1);
    EXPECT_TRUE(Runtime::IsCurrentThreadAttached()) << "the main thread is attached for good";
    // The refused call is in the record too, marked as not attached, so the worker's two calls can
    // be told apart by their order.
    const auto calls = Runtime::CallsTo(kBridge, "getOsVersion");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].attached);
    EXPECT_TRUE(calls[1].attached);
    EXPECT_FALSE(calls[1].onMainThread);
}

TEST_F(AndroidRuntimeTest, InstancesReachTheActivityChainAndHashMaps) {
    // The package description is changed before the first lookup, and the values read through the
    // Java chain below must come from it.
    Device::Update([](DeviceDescription& d) {
        d.packageName = "com.example.game";
        d.versionName = "2.3.4";
    });
    {
        // The temporary JavaClass closes its handle at the end of this statement; only the
        // returned activity stays open.
        JavaInstance activity(
            JavaClass("host.android.EngineActivity").CallStatic<JavaObjectPtr>("currentActivity"));
        JavaInstance context = activity.CallObject("getApplicationContext");
        JavaInstance manager = context.CallObject("getPackageManager");
        const auto name = context.Call<std::string>("getPackageName");
        JavaInstance info = manager.CallObject("getPackageInfo", name, std::int32_t{0});
        EXPECT_EQ(info.Get<std::string>("packageName"), "com.example.game");
        EXPECT_EQ(info.Get<std::string>("versionName"), "2.3.4");
        // Asking for another package raises and must leave no handle behind. The four still open
        // are activity, context, manager and info.
        EXPECT_THROW(manager.CallObject("getPackageInfo", "com.other", std::int32_t{0}), JavaException);
        EXPECT_EQ(Runtime::OpenHandles(), 4);

        auto map = JavaInstance::New("java.util.HashMap");
        // Java's put returns the previous value, which is null for a new key and arrives as
        // monostate. The raw CallWith is used because there is no typed result to ask for.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(
            map.CallWith("put", {std::string("k"), std::string("v")})));
        // The second put replaces "v" with "w", so it returns "v" and the size stays 1.
        EXPECT_EQ(map.Call<std::string>("put", "k", "w"), "v");
        EXPECT_EQ(map.Call<std::int32_t>("size"), 1);
        // Looks past the Java call interface at the C++ object behind the instance, to confirm the
        // stored value itself.
        EXPECT_EQ(std::dynamic_pointer_cast<JavaHashMap>(map.Object())->Entries().at("k"), "w");
    }
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(AndroidRuntimeTest, DirectoriesLiveUnderTheDataDirectory) {
    const std::string internal = Device::InternalFilesDirectory();
    const std::string external = Device::ExternalFilesDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(internal));
    EXPECT_TRUE(std::filesystem::is_directory(external));
    EXPECT_TRUE(std::filesystem::is_directory(Device::CacheDirectory()));
    JavaClass bridge(kBridge);
    EXPECT_EQ(bridge.CallStatic<std::string>("getInternalPersistentDirectoryPath"), internal);
    EXPECT_TRUE(bridge.CallStatic<bool>("isWritable", external));
    EXPECT_FALSE(bridge.CallStatic<bool>("isWritable", ""));

    // The two storage flags act on different answers: without write access the path stops being
    // writable, and without the mount the external path comes back empty.
    Device::Update([](DeviceDescription& d) { d.externalStorageWritable = false; });
    EXPECT_FALSE(bridge.CallStatic<bool>("isWritable", external));
    Device::Update([](DeviceDescription& d) { d.externalStorageMounted = false; });
    EXPECT_EQ(bridge.CallStatic<std::string>("getExternalPersistentDirectoryPath"), "");

    // With no data directory chosen, the device folders live in "device" under the engine's
    // persistent data path.
    EXPECT_EQ(std::filesystem::path(internal).parent_path(),
              std::filesystem::path(host::Application::PersistentDataPath()) / "device");
    const auto chosen = std::filesystem::path(host::Application::PersistentDataPath()) / "elsewhere";
    // Changing the data directory takes effect on the next query, and the cache folder exists once
    // it has been asked for.
    Device::Update([&](DeviceDescription& d) { d.dataDirectory = chosen.string(); });
    EXPECT_EQ(Device::CacheDirectory(), (chosen / "cache").string());
    EXPECT_TRUE(std::filesystem::is_directory(chosen / "cache"));
}

TEST_F(AndroidRuntimeTest, LinksWaitForThePlatformMessagesAndLeaveAsEngineMessages) {
    std::vector<EngineMessage> delivered;
    std::mutex lock;
    Device::SetEngineMessageSink([&](const EngineMessage& m) {
        // The sink may run on another thread than the test's, hence the lock around the vector.
        std::lock_guard guard(lock);
        delivered.push_back(m);
    });
    Device::OpenWithLink("wamelo://launch");
    Device::WaitIdle();
    EXPECT_TRUE(Device::SentMessages().empty()) << "not delivered before the platform messages start";

    JavaClass bridge("com.drovik.pallex.platformmessage.EngineBridge");
    // The held-back link can already be queried here. Only its delivery as an engine message waits
    // for initializePlatform.
    EXPECT_EQ(bridge.CallStatic<std::string>("getLastOpenUrlString"), "wamelo://launch");
    bridge.CallStatic("initializePlatform");
    Device::OpenWithLink("wamelo://second");
    Device::WaitIdle();
    // The link opened before the start must come first, followed by the one opened after it.
    const std::vector<EngineMessage> expected{
        {"PlatformMessageReceiver", "OnLaunchWithUrlScheme", "wamelo://launch"},
        {"PlatformMessageReceiver", "OnLaunchWithUrlScheme", "wamelo://second"}};
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(bridge.CallStatic<std::string>("getLastOpenUrlString"), "wamelo://second");
}

TEST_F(AndroidRuntimeTest, ScheduledNotificationsFireWithTheirUserInfo) {
    JavaClass bridge("com.drovik.pallex.notification.EngineBridge");
    EXPECT_TRUE(bridge.CallStatic<bool>("setLocalNotification", std::int32_t{7}, "T", "M", std::int32_t{30},
                                        "", "", std::vector<std::string>{"a", "b"},
                                        std::vector<std::string>{"1", "2"}, std::int32_t{-1}));
    // One key without a value raises, and notification 8 must not be left half scheduled: the list
    // below still holds only number 7.
    EXPECT_THROW(
        bridge.CallStatic<bool>("setLocalNotification", std::int32_t{8}, "T", "M", std::int32_t{30}, "", "",
                                std::vector<std::string>{"a"}, std::vector<std::string>{}, std::int32_t{-1}),
        JavaException)
        << "keys and values must pair up";
    ASSERT_EQ(Device::ScheduledNotifications().size(), 1u);
    EXPECT_EQ(Device::ScheduledNotifications()[0].delaySeconds, 30);

    // Fires by id at once, without waiting out the 30 seconds. An unknown id returns false and
    // sends nothing, so exactly one message follows.
    EXPECT_TRUE(Device::FireNotification(7));
    EXPECT_FALSE(Device::FireNotification(9));
    Device::WaitIdle();
    const auto sent = Device::SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    const auto& message = sent[0];
    EXPECT_EQ(message.objectName, "NotificationReceiver");
    EXPECT_EQ(message.method, "OnReceiveNotification");
    // The parallel key and value lists are joined by position into user_info: "a" with "1" and "b"
    // with "2".
    EXPECT_EQ(message.argument, R"({"id":7,"title":"T","message":"M","user_info":{"a":"1","b":"2"}})");

    bridge.CallStatic("cancelLocalNotification", std::int32_t{7});
    EXPECT_TRUE(Device::ScheduledNotifications().empty());
}

// A C++ object standing in for a Java listener. Java-side calls end up in OnInvoke, which notes
// the method name and the calling thread and returns an empty value. The vector has no lock, so
// read it only after Device::WaitIdle.
class RecordingListener : public JavaProxy {
public:
    RecordingListener() : JavaProxy("com.drovik.pallex.PermissionListener") {}
    std::vector<std::pair<std::string, std::thread::id>> calls;

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs&) override {
        calls.emplace_back(method, std::this_thread::get_id());
        return {};
    }
};

TEST_F(AndroidRuntimeTest, ListenersAreCalledOnTheAndroidThread) {
    EXPECT_FALSE(Device::AnswerPermissionGranted()) << "no request yet";
    auto listener = std::make_shared<RecordingListener>();
    JavaClass bridge("com.drovik.pallex.EnginePermissionBridge");
    bridge.CallStatic("startRequestPermission", "android.permission.CAMERA", JavaObjectPtr(listener));
    EXPECT_EQ(Device::RequestedPermission(), "android.permission.CAMERA");
    // Asking for an explanation does not close the request, so the grant that follows is still
    // accepted and both calls reach the listener in this order.
    EXPECT_TRUE(Device::AnswerPermissionNeedExplain(1, "android.permission.CAMERA"));
    EXPECT_TRUE(Device::AnswerPermissionGranted());
    Device::WaitIdle();
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[0].first, "requestPermissionNeedExplain");
    EXPECT_EQ(listener->calls[1].first, "requestPermissionGranted");
    EXPECT_NE(listener->calls[0].second, std::this_thread::get_id());
    bridge.CallStatic("finish");
    EXPECT_FALSE(Device::PermissionRequestRunning());
}

}  // namespace
}  // namespace host::android
