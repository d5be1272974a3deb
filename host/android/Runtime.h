// The Android runtime of this host: classes of the Android half registered by name, their
// static methods and constructors, thread attachment with per-thread state, and the
// record of the calls it received (the latest CallRecordLimit of them). Tests read the
// record and make chosen calls fail.
//
// Adding a bridge class: write a ClassDefinition with its static methods (and a
// constructor when callers make instances) and register it under its full name with
// Runtime::RegisterClass, normally from a function called by Device::InstallBridges so
// that every test starts with it. Instance methods live in a JavaObject subclass (or a
// ScriptedObject) answered by the constructor. Listener interfaces need nothing here:
// the framework passes a JavaProxy and the bridge calls it through Device::RunOnAndroidThread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/android/JavaValue.h"

namespace host::android {

struct CallRecord {
    std::string className;  // for instance calls, the object's class
    std::string method;     // "<init>" for a construction
    JavaArgs args;
    bool isStatic = true;
    bool onMainThread = false;
    bool attached = false;  // the calling thread was attached (the main thread always is)
};

struct ClassDefinition {
    using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
    using Constructor = std::function<JavaObjectPtr(const JavaArgs&)>;
    std::map<std::string, StaticMethod> staticMethods;
    Constructor constructor;  // empty when the class has no public constructor
};

class Runtime {
public:
    // Replaces a class of the same name.
    static void RegisterClass(const std::string& name, ClassDefinition definition);
    static bool HasClass(const std::string& name);

    // Each call is recorded, then fails when told to, then runs. A call from a worker
    // thread that is not attached raises, as the real runtime would refuse it.
    static JavaValue CallStatic(const std::string& className, const std::string& method,
                                const JavaArgs& args);
    static JavaObjectPtr NewObject(const std::string& className, const JavaArgs& args);
    static JavaValue Call(const JavaObjectPtr& object, const std::string& method, const JavaArgs& args);

    // The main thread is attached for good; other threads attach and detach themselves.
    static void AttachCurrentThread();
    static void DetachCurrentThread();
    static bool IsCurrentThreadAttached();
    static int AttachCount();  // attachments made since the last reset
    static int DetachCount();
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);

    // The record keeps the latest calls only, so that a long session's memory stays bounded.
    static constexpr std::size_t CallRecordLimit = 4096;
    // The calls kept, oldest first.
    static std::vector<CallRecord> Calls();
    static std::vector<CallRecord> CallsTo(const std::string& className, const std::string& method);
    // Every call since the record was last cleared, kept or not.
    static std::uint64_t CallCount();
    static void ClearCalls();
    // The next `count` calls of the method (count < 0: every call) raise JavaException
    // with `message`. "<init>" names the constructor.
    static void FailCalls(const std::string& className, const std::string& method, const std::string& message,
                          int count = 1);

    // Open class and object handles (JavaClass, JavaInstance), to check that all are released.
    static void AddHandle();
    static void ReleaseHandle();
    static int OpenHandles();

    // The calling thread becomes the main thread; records, failures, attachments and
    // handle counts are forgotten. Registered classes stay.
    static void ResetForTests();
};

}  // namespace host::android
