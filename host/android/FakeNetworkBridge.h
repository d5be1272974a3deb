// A stand-in for the Android half's network bridge, for tests of the framework's HTTP
// transport: it records the transfers started through its static calls, answers byte
// counts as told, and delivers the listener callbacks a test scripts from the Android
// thread, as the real half does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/android/JavaValue.h"

namespace host::android {

class FakeNetworkBridge {
public:
    static constexpr const char* ClassName = "com.drovik.pallex.network.EngineBridge";
    static constexpr const char* ResultClassName = "com.drovik.pallex.network.Result";

    struct Transfer {
        std::string method;  // "download", "upload" or "downloadFile"
        std::string taskId;
        JavaArgs args;  // as given, the listener first
        JavaObjectPtr listener;
    };

    // Registers the class under its name (with a constructor without arguments).
    static void Install();
    static void ResetForTests();

    static std::vector<Transfer> Transfers();
    static std::optional<Transfer> Last();
    // Cancels asked for, as "<method> <task id>".
    static std::vector<std::string> Cancels();
    // What the byte-count calls answer for the task; -1 until set.
    static void SetCurrentBytes(const std::string& taskId, std::int64_t bytes);

    // Runs the listener's callback on the Android thread and returns once it has run; an
    // error of the callback is raised here.
    static void NotifyReceived(const std::string& taskId, std::int32_t status, const std::string& headersJson);
    // body: the result object's "result" field; none leaves the field out.
    static void NotifyComplete(const std::string& taskId, std::int32_t status,
                               std::optional<std::vector<std::uint8_t>> body, const std::string& headersJson,
                               std::int64_t resultSize, bool isTimeout, bool isCancel, const std::string& errorMessage);
    // The same with no result object at all.
    static void NotifyCompleteWithoutResult(const std::string& taskId, std::int32_t status,
                                            const std::string& headersJson, bool isTimeout, bool isCancel,
                                            const std::string& errorMessage);
};

}  // namespace host::android
