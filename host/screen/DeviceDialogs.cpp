/*
 * Keeps the state of both dialogs in memory, one static object each. Share records a request or
 * throws the error armed by FailNext. RequestUserPermission notes the name, then answers at once
 * or queues the callback until Answer takes the oldest. Nothing here locks, so calls from several
 * threads must be serialised by the caller.
 */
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
        // Cleared before the throw, so just one share fails; that share is not recorded.
        s.failNext.reset();
        throw ShareSheetException(message);
    }
    s.requests.push_back({text, link, filePath});
}
const std::vector<ShareSheet::Request>& ShareSheet::Requests() { return Shares().requests; }
void ShareSheet::FailNext(const std::string& message) { Shares().failNext = message; }
void ShareSheet::ResetForTests() { Shares() = ShareState{}; }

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
    // Granted before the callback runs, so a check made inside it already sees the permission. A
    // denial does not withdraw an earlier grant.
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
    // Removed before the callback runs, so the callback may request again or call Answer for the
    // next prompt. With A and B waiting, this call settles A and leaves B.
    s.pending.pop_front();
    if (result == Result::Granted) s.granted.insert(permission);
    if (done) done(permission, result);
}
const std::vector<std::string>& Permissions::Requested() { return Perms().requested; }
void Permissions::ResetForTests() { Perms() = PermissionState{}; }

}  // namespace host
