/*
 * Runs the Platform calls of the Android build against a simulated device. Device holds the state
 * the answers come from, while Runtime records each Java call, counts open handles and can make a
 * named call fail. Most queries go through the bridge class on the main thread, answer a neutral
 * value on failure and report the error to the dispatcher; battery queries run on the calling
 * thread and throw. Directory paths and package information are kept in ApplicationCache, so a
 * test that changes the device has to clear it before it can see new answers.
 */
#include "framework/platform/AndroidPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "PlatformTestSupport.h"
#include "framework/core/ApplicationCache.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/AndroidUtility.h"
#include "framework/platform/Platform.h"
#include "host/android/Runtime.h"
#include "host/android/SystemLog.h"

namespace Pallex {
namespace {

using host::android::Device;
using host::android::JavaException;
using host::android::Runtime;
constexpr const char* kBridge = AndroidPlatform::BridgeClassName;

class AndroidPlatformTest : public testing::PlatformTest {
protected:
    // Runs frames until the worker's answer is there.
    template <typename T>
    T FromWorker(std::function<T()> query) {
        // The query has to run on another thread because it blocks until this one runs frames.
        auto answer = std::async(std::launch::async, std::move(query));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The 1 ms wait doubles as the pause between frames.
        while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            host::Engine::Instance().RunFrame();
        }
        // get() also rethrows whatever the query threw, so a test sees it as its own failure.
        return answer.get();
    }
};

TEST_F(AndroidPlatformTest, PersistentDirectoryPrefersAWritableExternalDirectory) {
    const std::string base = Device::ExternalFilesDirectory() + "/files";
    EXPECT_EQ(Platform::GetPersistentDirectoryPath(), base);
    EXPECT_TRUE(std::filesystem::is_directory(base));
    // Whitespace and slashes are trimmed at both ends and kept inside: " /logs/ " becomes "logs",
    // while "cache dir" keeps its space. A missing, empty or blank suffix gives the base directory
    // with no trailing slash.
    const std::vector<std::pair<std::optional<std::string>, std::string>> suffixes = {
        {std::nullopt, base},
        {"", base},
        {"  ", base},
        {" /logs/ ", base + "/logs"},
        {"//a/b//", base + "/a/b"},
        {"\tcache dir\n", base + "/cache dir"},
    };
    for (const auto& [suffix, expected] : suffixes) {
        SCOPED_TRACE(suffix.value_or("<none>"));
        EXPECT_EQ(Platform::GetPersistentDirectoryPath(suffix), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    // Seven lookups were made by now, one without a suffix argument and six in the loop. The cache
    // holds the base, and suffixes are joined to it afterwards.
    EXPECT_EQ(Runtime::CallsTo(kBridge, "getExternalPersistentDirectoryPath").size(), 1u)
        << "asked once, then cached";
    EXPECT_EQ(Runtime::CallsTo(kBridge, "isWritable").size(), 1u);
}

TEST_F(AndroidPlatformTest, PersistentDirectoryFallsBackToTheInternalOne) {
    // The first pass has an external directory that cannot be written, the second has none at all;
    // both must end in the internal one.
    for (const bool mounted : {true, false}) {
        SCOPED_TRACE(mounted ? "not writable" : "not mounted");
        // Without this the second pass would be answered from the first one's cached directory,
        // and the call counts of 1 below would cover both passes.
        ApplicationCache::Instance()->RemoveAll();
        Runtime::ClearCalls();
        Device::Update([mounted](auto& d) {
            d.externalStorageMounted = mounted;
            d.externalStorageWritable = false;
        });
        const std::string expected = Device::InternalFilesDirectory() + "/files";
        EXPECT_EQ(Platform::GetPersistentDirectoryPath(), expected);
        EXPECT_EQ(Platform::GetPersistentDirectoryPath("logs"), expected + "/logs");
        EXPECT_EQ(Runtime::CallsTo(kBridge, "getInternalPersistentDirectoryPath").size(), 1u);
        EXPECT_EQ(Runtime::CallsTo(kBridge, "isWritable").size(), 1u) << "asked also of an empty directory";
    }
}

TEST_F(AndroidPlatformTest, CacheDirectoryGetsFilesAndTheSuffix) {
    const std::string base = Device::CacheDirectory() + "/files";
    EXPECT_EQ(Platform::GetCacheDirectoryPath(), base);
    EXPECT_EQ(Platform::GetCacheDirectoryPath("/img/"), base + "/img");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/img"));
    // Both lookups share one cached answer, as with the persistent directory.
    EXPECT_EQ(Runtime::CallsTo(kBridge, "getCacheDirectory").size(), 1u);
}

TEST_F(AndroidPlatformTest, FailingBlockingQueriesAnswerTheirNeutralValue) {
    // Pairs a bridge method to break with a check that the Platform call built on it gave its
    // neutral value.
    struct Case {
        const char* method;
        std::function<bool()> answersNeutral;
    };
    // Neutral means version 0, an empty string, zero or false. The cache directory stays wholly
    // empty too: no "/files/x" is built on a missing base.
    const std::vector<Case> cases = {
        {"getOsVersion", [] { return Platform::GetOSVersion() == Version(0); }},
        {"getDefaultLocaleString", [] { return Platform::GetLocaleIdentifier().empty(); }},
        {"getDefaultLocaleCountry", [] { return Platform::GetLocaleCountryCode().empty(); }},
        {"getDefaultLocaleLanguage", [] { return Platform::GetLocaleLanguageCode().empty(); }},
        {"getDeviceTimeZone", [] { return Platform::GetDeviceTimeZone().empty(); }},
        {"getDiskFreeSpace", [] { return Platform::GetDiskFreeSpace() == 0; }},
        {"getDiskTotalSpace", [] { return Platform::GetDiskTotalSpace() == 0; }},
        {"getUsedMemory", [] { return Platform::GetUsedMemory() == 0.0; }},
        {"getFreeMemory", [] { return Platform::GetFreeMemory() == 0.0; }},
        {"getTotalMemory", [] { return Platform::GetTotalMemory() == 0.0; }},
        {"isWritable", [] { return !Platform::IsWritable(Device::InternalFilesDirectory()); }},
        {"LaunchApp", [] { return !Platform::LaunchApp("x://", "com.example"); }},
        {"getInternalPersistentDirectoryPath",
         [] { return Platform::GetInternalPersistentDirectoryPath().empty(); }},
        {"getCacheDirectory", [] { return Platform::GetCacheDirectoryPath("x").empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The failure applies to one call, and its message carries the method name so that the
        // reported error can be matched to this case.
        Runtime::FailCalls(kBridge, c.method, std::string("java.lang.RuntimeException: ") + c.method);
        // Errors pile up over the cases, so each one is measured as exactly one more than before.
        const auto before = DispatcherErrors().size();
        EXPECT_TRUE(c.answersNeutral());
        const auto errors = DispatcherErrors();
        // Has to stop the test on a mismatch, because back() below needs a non-empty list.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find(c.method), std::string::npos) << errors.back();
    }
    EXPECT_EQ(Runtime::OpenHandles(), 0);
    // A failed query stores nothing: the next one asks again and answers.
    EXPECT_EQ(Platform::GetInternalPersistentDirectoryPath(), Device::InternalFilesDirectory());
}

TEST_F(AndroidPlatformTest, WithoutAnyBaseDirectoryNothingIsMadeOrCached) {
    // Unmounted storage gives no external directory, and the next line makes the internal lookup
    // fail, so both sources are empty.
    Device::Update([](auto& d) { d.externalStorageMounted = false; });
    Runtime::FailCalls(kBridge, "getInternalPersistentDirectoryPath", "java.lang.SecurityException");
    EXPECT_EQ(Platform::GetPersistentDirectoryPath("logs"), "");
    // Joining the parts onto an empty base would have made this directory at the file system root.
    EXPECT_FALSE(std::filesystem::exists("/files/logs"));
    // The failure is used up, so this call reaches the internal directory; a cached empty base
    // would have shown here.
    EXPECT_EQ(Platform::GetPersistentDirectoryPath(), Device::InternalFilesDirectory() + "/files");
}

TEST_F(AndroidPlatformTest, PackageInformationIsCachedIncludingAnEmptyAnswer) {
    Device::Update([](auto& d) {
        d.packageName = "com.example.game";
        d.versionName = "3.1.0";
    });
    EXPECT_EQ(Platform::GetBundleIdentifier(), "com.example.game");
    EXPECT_EQ(Platform::GetBundleVersion(), "3.1.0");
    // The old name must still come back, which proves that the answer is from the cache and not
    // from the device.
    Device::Update([](auto& d) { d.packageName = "changed"; });
    EXPECT_EQ(Platform::GetBundleIdentifier(), "com.example.game");
    // Identifier and version each walk to the package information once; the repeated identifier
    // query adds no third call.
    EXPECT_EQ(Runtime::CallsTo("android.content.pm.PackageManager", "getPackageInfo").size(), 2u);
    EXPECT_EQ(Runtime::OpenHandles(), 0);

    // Forces a new walk, which the armed failure then breaks part of the way through.
    ApplicationCache::Instance()->RemoveAll();
    Runtime::FailCalls("android.content.pm.PackageManager", "getPackageInfo", "NameNotFoundException");
    EXPECT_EQ(Platform::GetBundleIdentifier(), "");
    EXPECT_EQ(DispatcherErrors().size(), 1u);
    EXPECT_EQ(Runtime::OpenHandles(), 0) << "every handle of the walk is released";
    EXPECT_EQ(Platform::GetBundleIdentifier(), "changed") << "a failed walk stores nothing";
}

TEST_F(AndroidPlatformTest, WorkerThreadQueriesWaitForTheMainThread) {
    Device::Update([](auto& d) {
        d.localeLanguage = "zh";
        d.localeCountry = "TW";
    });
    EXPECT_EQ(FromWorker<std::string>([] { return Platform::GetLocaleIdentifier(); }), "zh_TW");
    const auto calls = Runtime::CallsTo(kBridge, "getDefaultLocaleString");
    ASSERT_EQ(calls.size(), 1u);
    // The worker only asked; the Java call itself was made on the main thread while FromWorker ran
    // frames.
    EXPECT_TRUE(calls[0].onMainThread);

    Runtime::FailCalls(kBridge, "getDeviceTimeZone", "java.lang.RuntimeException");
    // A failure on behalf of a worker is handled the same way: the worker gets the empty string,
    // not an exception, and the dispatcher gets one error.
    EXPECT_EQ(FromWorker<std::string>([] { return Platform::GetDeviceTimeZone(); }), "");
    EXPECT_EQ(DispatcherErrors().size(), 1u);
}

TEST_F(AndroidPlatformTest, FiguresAndConstants) {
    // Memory figures are divided by 1024 on the way out, so 2048 reads as 2.0 and 3072 as 3.0.
    // Disk space is passed on unscaled, and 1 << 40 checks that it is not cut to 32 bits.
    Device::Update([](auto& d) {
        d.usedMemory = 2048;
        d.totalMemory = 3072;
        d.diskFreeSpace = 1LL << 40;
        d.batteryStatus = 2;
        d.batteryLevel = 55;
        d.batteryTemperature = 31.5f;
        d.batteryVoltage = 3900;
        d.osVersion = "13.1";
    });
    EXPECT_DOUBLE_EQ(Platform::GetUsedMemory(), 2.0);
    EXPECT_DOUBLE_EQ(Platform::GetTotalMemory(), 3.0);
    EXPECT_EQ(Platform::GetDiskFreeSpace(), 1LL << 40);
    EXPECT_EQ(Platform::GetOSVersion(), Version(13, 1));
    EXPECT_EQ(Platform::GetBatteryStatus(), BatteryStatusKind::Charging);
    EXPECT_EQ(Platform::GetBatteryLevel(), 55);
    EXPECT_FLOAT_EQ(Platform::GetBatteryTemperature(), 31.5f);
    EXPECT_EQ(Platform::GetBatteryVoltage(), 3900);
    // Thermal state and maximum frame rate answer -1 here.
    EXPECT_EQ(Platform::GetThermalState(), -1);
    EXPECT_EQ(Platform::GetMaximumFramesPerSecond(), -1);
    EXPECT_TRUE(Platform::IsAndroid());
    EXPECT_FALSE(Platform::IsIos() || Platform::IsWindows() || Platform::IsSteam() || Platform::IsPs4());
}

TEST_F(AndroidPlatformTest, BatteryFailuresReachTheCallerAndWorkersAttach) {
    Runtime::FailCalls(kBridge, "getBatteryLevel", "java.lang.RuntimeException: battery");
    // Unlike the queries above, battery calls do not turn a failure into a neutral value.
    EXPECT_THROW(Platform::GetBatteryLevel(), JavaException);
    // The attach section was closed while the exception unwound, so this thread's count is back at
    // zero.
    EXPECT_EQ(JniAttachSection::CountForCurrentThread(), 0);

    AndroidPlatform::GetNativeBridge();  // made on the main thread, kept
    std::int32_t level = 0;
    std::thread worker([&] { level = Platform::GetBatteryLevel(); });
    // No frame runs during the join, so the query must not wait for the main thread; it attaches
    // its own thread instead.
    worker.join();
    EXPECT_EQ(level, 80);
    EXPECT_EQ(Runtime::AttachCount(), 1);
    EXPECT_EQ(Runtime::DetachCount(), 1);
    // The call was recorded while attached, so the attach comes before it and the single detach
    // after it.
    EXPECT_TRUE(Runtime::CallsTo(kBridge, "getBatteryLevel").back().attached);
}

TEST_F(AndroidPlatformTest, NestedSectionsAttachOnceAndReleaseOnce) {
    // Collects four readings: the attach count after each section opens, then the detach count
    // after each one closes. The expected 1, 1, 0, 1 means that the inner section neither attaches
    // nor detaches.
    std::vector<int> attaches;
    std::string releaseError;
    std::thread worker([&] {
        {
            JniAttachSection outer;
            attaches.push_back(Runtime::AttachCount());
            {
                // Already attached, so this only raises the thread's section count from 1 to 2.
                JniAttachSection inner;
                attaches.push_back(Runtime::AttachCount());
                EXPECT_EQ(JniAttachSection::CountForCurrentThread(), 2);
                inner.Dispose();
                // If this lowered the count again, it would reach 0 and detach the thread while
                // the outer section is still open.
                inner.Dispose();  // a second release does nothing
                EXPECT_EQ(JniAttachSection::CountForCurrentThread(), 1);
                attaches.push_back(Runtime::DetachCount());
            }
            outer.Dispose();
            attaches.push_back(Runtime::DetachCount());
            EXPECT_FALSE(Runtime::IsCurrentThreadAttached());
        }
        // A thread that was fully detached can open and close a section again.
        JniAttachSection section;
        section.Dispose();
        // Released on another thread than its own: this thread holds no section.
        std::optional<JniAttachSection> foreign;
        // Sections are counted per thread. This one is counted on the short-lived thread, so the
        // Dispose below finds a count of 0 here and throws.
        std::thread([&] { foreign.emplace(); }).join();
        try {
            foreign->Dispose();
        } catch (const InvalidOperationException& e) {
            releaseError = e.what();
        }
    });
    // The worker's readings and error text are plain locals, so they may be read only after the
    // join.
    worker.join();
    EXPECT_EQ(attaches, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(releaseError, "Section to release does not exist.");

    // The main thread is not even counted, so the count stays 0 and the release raises no error.
    JniAttachSection onMain;  // nothing happens on the main thread
    onMain.Dispose();
    EXPECT_EQ(JniAttachSection::CountForCurrentThread(), 0);
}

TEST_F(AndroidPlatformTest, DictionaryToHashMap) {
    const std::map<std::string, std::string> one{{"Cookie", "a=1"}};
    const std::map<std::string, std::string> none;
    // The dictionary is passed by pointer so that a null one can be tried; null and empty both
    // give an empty map.
    struct Case {
        const std::map<std::string, std::string>* dict;
        std::map<std::string, std::string> expected;
    };
    for (const auto& c : {Case{nullptr, {}}, Case{&none, {}}, Case{&one, one}}) {
        auto map = AndroidUtility::DictionaryToHashMap(c.dict);
        // The entries are read from the Java-side object behind the handle, so they show what was
        // really put into the map.
        EXPECT_EQ(std::dynamic_pointer_cast<host::android::JavaHashMap>(map.Object())->Entries(), c.expected);
    }
    // Each map went out of scope at the end of its pass and gave its handle back.
    EXPECT_EQ(Runtime::OpenHandles(), 0);
}

TEST_F(AndroidPlatformTest, ScopesReleaseEverythingWhenTheCallbackFails) {
    // The callback's own exception passes through unchanged, and the handles opened for it are
    // released during unwinding.
    EXPECT_THROW(AndroidUtility::UsingPackageInfo([](auto&) { throw FormatException("bad"); }),
                 FormatException);
    EXPECT_THROW(AndroidUtility::UsingApplicationContext([](auto&) { throw FormatException("bad"); }),
                 FormatException);
    EXPECT_EQ(Runtime::OpenHandles(), 0);
    bool called = false;
    // A null callback is ignored.
    AndroidUtility::UsingPlayerActivity(nullptr);
    AndroidUtility::UsingApplicationContext([&](host::android::JavaInstance& context) {
        // Becomes true only if the callback ran and was given the application context.
        called = context.Object()->ClassName() == "android.content.Context";
    });
    EXPECT_TRUE(called);
}

TEST_F(AndroidPlatformTest, LogLinesAreTaggedWithThePackageWhenNoTagIsGiven) {
    // The package name becomes the tag of the first line, whose own tag is empty.
    Device::Update([](auto& d) { d.packageName = "com.example.game"; });
    host::android::SystemLog::StartCapture();
    Platform::Log("hello", "");
    Platform::Log("tagged", "Net");
    // The captured lines can still be read after the capture stops.
    host::android::SystemLog::StopCapture();
    const auto lines = host::android::SystemLog::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (host::android::LogLine{host::android::LogPriority::Debug, "com.example.game", "hello"}));
    EXPECT_EQ(lines[1].tag, "Net");
}

TEST_F(AndroidPlatformTest, ToastsAreQueuedToTheMainThread) {
    Platform::ShowToastMessage("short");
    Platform::ShowToastMessage("long", true);
    // Even a call from the main thread only queues the toast, so nothing shows until a frame runs.
    EXPECT_TRUE(Device::Toasts().empty());
    host::Engine::Instance().RunFrame();
    const auto toasts = Device::Toasts();
    // One frame works off the whole queue, in call order.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_FALSE(toasts[0].isLong);
    EXPECT_TRUE(toasts[1].isLong);
}

TEST_F(AndroidPlatformTest, LaunchAppOpensOnlyInstalledPackages) {
    Device::Update([](auto& d) { d.installedPackages = {"com.example.other"}; });
    EXPECT_TRUE(Platform::LaunchApp("other://", "com.example.other"));
    EXPECT_FALSE(Platform::LaunchApp("none://", "com.example.none"));
    // The launch is recorded by package name, and the refused one leaves no entry.
    EXPECT_EQ(Device::LaunchedApps(), std::vector<std::string>{"com.example.other"});
}

TEST_F(AndroidPlatformTest, StoreReview) {
    // Android 4.4 is turned down at once: the answer is false and one warning is logged.
    Device::Update([](auto& d) { d.osVersion = "4.4"; });
    EXPECT_FALSE(Platform::StoreReview());
    EXPECT_EQ(Logged(LogLevel::Warn), std::vector<std::string>{"unsupported android version"});

    Device::Update([](auto& d) { d.osVersion = "14"; });
    // True says only that the request was started; the flow is launched later, during the frames
    // below.
    EXPECT_TRUE(Platform::StoreReview());
    // The review service answers on the Android thread: let it finish before each frame.
    EXPECT_TRUE(host::Engine::Instance().RunUntil(
        [] {
            Device::WaitIdle();
            return Device::ReviewFlowsLaunched() == 1;
        },
        60));

    // The error is set on the request step first, then on the launch step; both must be logged in
    // the same form.
    for (const bool atLaunch : {false, true}) {
        // Drops the previous pass's error, which would otherwise end the wait at once and break
        // the comparison with a single line.
        log_->Clear();
        Device::Update([atLaunch](auto& d) {
            (atLaunch ? d.reviewLaunchError : d.reviewRequestError) = "PLAY_STORE_NOT_FOUND";
        });
        EXPECT_TRUE(Platform::StoreReview()) << "errors do not change the answer";
        EXPECT_TRUE(host::Engine::Instance().RunUntil(
            [&] {
                Device::WaitIdle();
                return !Logged(LogLevel::Error).empty();
            },
            60));
        EXPECT_EQ(Logged(LogLevel::Error),
                  std::vector<std::string>{"StoreReview Error:PLAY_STORE_NOT_FOUND"});
    }
    // Still the one flow from the successful run: neither failing pass counts as launched.
    EXPECT_EQ(Device::ReviewFlowsLaunched(), 1);
}

}  // namespace
}  // namespace Pallex
