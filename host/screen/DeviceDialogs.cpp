#include "host/screen/DeviceDialogs.h"

#include <deque>
#include <optional>

namespace host {
namespace {

struct ShareState {
    std::vector<ShareSheet::Request> requests;
    std::optional<std::string> failNext;
};
ShareState& Shares() {
    static ShareState s;
    return s;
}

struct ReviewState {
    bool autoAnswer = true;
    std::deque<StoreReview::Callback> pending;
    std::vector<std::string> log;
};
ReviewState& Reviews() {
    static ReviewState s;
    return s;
}

struct PermissionState {
    bool autoAnswer = true;
    Permissions::Result autoResult = Permissions::Result::Granted;
    std::set<std::string> granted;
    std::deque<std::pair<std::string, Permissions::Callback>> pending;
    std::vector<std::string> requested;
};
PermissionState& Perms() {
    static PermissionState s;
    return s;
}

}  // namespace

void ShareSheet::Share(const std::string& text, const std::string& link, const std::string& filePath) {
    auto& s = Shares();
    if (s.failNext) {
        const std::string message = *s.failNext;
        s.failNext.reset();
        throw ShareSheetException(message);
    }
    s.requests.push_back({text, link, filePath});
}
const std::vector<ShareSheet::Request>& ShareSheet::Requests() { return Shares().requests; }
void ShareSheet::FailNext(const std::string& message) { Shares().failNext = message; }
void ShareSheet::ResetForTests() { Shares() = ShareState{}; }

static void ReviewCall(const char* what, StoreReview::Callback done) {
    auto& s = Reviews();
    s.log.emplace_back(what);
    if (s.autoAnswer) {
        if (done) done(true, {});
    } else {
        s.pending.push_back(std::move(done));
    }
}
void StoreReview::RequestReviewFlow(Callback done) { ReviewCall("request", std::move(done)); }
void StoreReview::LaunchReviewFlow(Callback done) { ReviewCall("launch", std::move(done)); }
void StoreReview::SetAutoAnswer(bool on) { Reviews().autoAnswer = on; }
int StoreReview::Pending() { return static_cast<int>(Reviews().pending.size()); }
void StoreReview::Answer(bool ok, const std::string& error) {
    auto& s = Reviews();
    if (s.pending.empty()) throw std::logic_error("StoreReview::Answer: nothing is waiting");
    auto done = std::move(s.pending.front());
    s.pending.pop_front();
    if (done) done(ok, error);
}
const std::vector<std::string>& StoreReview::Log() { return Reviews().log; }
void StoreReview::ResetForTests() { Reviews() = ReviewState{}; }

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) {
    return Perms().granted.count(permission) > 0;
}
void Permissions::RequestUserPermission(const std::string& permission, Callback done) {
    auto& s = Perms();
    s.requested.push_back(permission);
    if (!s.autoAnswer) {
        s.pending.emplace_back(permission, std::move(done));
        return;
    }
    if (s.autoResult == Result::Granted) s.granted.insert(permission);
    if (done) done(permission, s.autoResult);
}
void Permissions::SetAutoAnswer(bool on, Result result) {
    Perms().autoAnswer = on;
    Perms().autoResult = result;
}
void Permissions::Grant(const std::string& permission) { Perms().granted.insert(permission); }
int Permissions::Pending() { return static_cast<int>(Perms().pending.size()); }
void Permissions::Answer(Result result) {
    auto& s = Perms();
    if (s.pending.empty()) throw std::logic_error("Permissions::Answer: no prompt is open");
    auto [permission, done] = std::move(s.pending.front());
    s.pending.pop_front();
    if (result == Result::Granted) s.granted.insert(permission);
    if (done) done(permission, result);
}
const std::vector<std::string>& Permissions::Requested() { return Perms().requested; }
void Permissions::ResetForTests() { Perms() = PermissionState{}; }

}  // namespace host
