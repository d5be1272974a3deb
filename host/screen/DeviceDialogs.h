// The device's own dialogs as recording fakes: the system share sheet and the engine's
// runtime permission prompt. Each records what it was asked and lets a test (or the
// scripted player) answer; by default they answer as a cooperative user would, at once:
// the share sheet opens, a permission is granted. (The store's review flow is the Android
// half's: host/android.)
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class ShareSheetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ShareSheet {
public:
    struct Request {
        std::string text;
        std::string link;
        std::string filePath;
    };
    // Throws ShareSheetException when the test made the next share fail.
    static void Share(const std::string& text, const std::string& link, const std::string& filePath);
    static const std::vector<Request>& Requests();
    static void FailNext(const std::string& message);
    static void ResetForTests();
};

class Permissions {
public:
    enum class Result { Granted, Denied, DeniedAndDontAskAgain };
    using Callback = std::function<void(const std::string& permission, Result result)>;

    static bool HasUserAuthorizedPermission(const std::string& permission);
    // Shows the prompt; with auto-answer off it waits for Answer().
    static void RequestUserPermission(const std::string& permission, Callback done);

    static void SetAutoAnswer(bool on, Result result = Result::Granted);
    static void Grant(const std::string& permission);
    static int Pending();
    static void Answer(Result result);
    static const std::vector<std::string>& Requested();
    static void ResetForTests();
};

}  // namespace host
