// The device's own dialogs as recording fakes: the share sheet, the store's in-app review
// flow and the runtime permission prompt. Each records what it was asked and lets a test
// (or the scripted player) answer; by default they answer as a cooperative user would, at
// once: the share sheet opens, the review flow succeeds, a permission is granted.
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

class StoreReview {
public:
    // `done(ok, error)`; with auto-answer off the calls wait in a queue for the test.
    using Callback = std::function<void(bool ok, const std::string& error)>;
    static void RequestReviewFlow(Callback done);
    static void LaunchReviewFlow(Callback done);

    static void SetAutoAnswer(bool on);
    static int Pending();
    // Answers the oldest waiting call.
    static void Answer(bool ok, const std::string& error = {});
    // "request" and "launch" in the order they were made.
    static const std::vector<std::string>& Log();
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
