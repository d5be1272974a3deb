/*
 * Runs a sign-in through the browser that ends in an authorization code. Config keeps the settings
 * behind one lock, and Authorization keeps the single pending request behind another. Start
 * records the callback, state and redirect address and opens the authorization page; the answer
 * comes back as a URL through PlatformMessageReceiver to HandleUriScheme, which compares address
 * and state and passes the code to the callback. A second Start is refused until the pending
 * request has been answered or aborted.
 */
#include "framework/platform/idservice/DrovikId.h"


#include "framework/core/Logger.h"
#include "framework/core/QueryParameter.h"
#include "host/engine/Application.h"
#include "host/settings/Settings.h"

namespace Pallex::DrovikId {

namespace {

// Written to the log in place of state values, since the state is what ties a redirect to its
// request.
constexpr const char* kRedacted = "<redacted>";

// One lock guards the five values. An unset optional differs from an empty string here, though
// AuthorizationUrl treats both alike.
struct Settings {
    std::mutex lock;
    std::optional<std::string> endpointUrl;
    std::optional<std::string> clientId;
    std::optional<std::string> redirectUriScheme;
    std::optional<std::string> lang;
    std::shared_ptr<ScopeList> scopeTypes;
};

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

// Returns a copy taken under the lock, so the caller can use it without holding anything. For
// scopeTypes only the pointer is copied, and the readers share one list.
template <typename T>
T Read(T Settings::*member) {
    auto& s = CurrentSettings();
    std::lock_guard guard(s.lock);
    return s.*member;
}

// T is deduced from both arguments, so the value must have exactly the member's type; a plain
// string for an optional member does not compile.
template <typename T>
void Write(T Settings::*member, T value) {
    auto& s = CurrentSettings();
    std::lock_guard guard(s.lock);
    s.*member = std::move(value);
}

// A setting that is absent reads as an empty string.
std::string Setting(const char* name) { return host::Settings::Get(name).value_or(""); }

ILogger& Log() { return Logger::Get<Authorization>(); }

}  // namespace

const ScopeType ScopeType::TransferUserData("TransferUserData", "transfer_user_data");
const ScopeType ScopeType::ReferenceUserId("ReferenceUserId", "reference_user_id");
const ScopeType ScopeType::ReferenceUserData("ReferenceUserData", "reference_user_data");

// The pointers refer to the static constants above and stay valid while the program runs. A new
// constant has to be added here as well to be listed.
std::vector<const Enumeration*> ScopeType::Members() {
    return {&TransferUserData, &ReferenceUserId, &ReferenceUserData};
}

std::string Config::DevEndpointUrl() { return Setting("PALLEX_DROVIK_ID_DEV_URL"); }
std::string Config::ProdEndpointUrl() { return Setting("PALLEX_DROVIK_ID_PROD_URL"); }

// The shorter overloads fill in defaults and pass on to the longest, which does the writing: here
// the language is left unset.
void Config::Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                 std::optional<std::string> redirectUriScheme) {
    Set(std::move(endpointUrl), std::move(clientId), std::move(redirectUriScheme), std::nullopt);
}

void Config::Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                 std::optional<std::string> redirectUriScheme, std::optional<std::string> lang) {
    // Without an explicit list the request asks for TransferUserData alone.
    Set(std::move(endpointUrl), std::move(clientId), std::move(redirectUriScheme), std::move(lang),
        std::make_shared<ScopeList>(ScopeList{&ScopeType::TransferUserData}));
}

// Replaces the five values under one hold of the lock, so two concurrent calls cannot mix their
// fields. An omitted or null argument clears the earlier value; it does not keep it.
void Config::Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                 std::optional<std::string> redirectUriScheme, std::optional<std::string> lang,
                 std::shared_ptr<ScopeList> scopeType) {
    auto& s = CurrentSettings();
    std::lock_guard guard(s.lock);
    s.endpointUrl = std::move(endpointUrl);
    s.clientId = std::move(clientId);
    s.redirectUriScheme = std::move(redirectUriScheme);
    s.lang = std::move(lang);
    s.scopeTypes = std::move(scopeType);
}

std::optional<std::string> Config::EndpointUrl() { return Read(&Settings::endpointUrl); }
void Config::SetEndpointUrl(std::optional<std::string> value) {
    Write(&Settings::endpointUrl, std::move(value));
}
std::optional<std::string> Config::ClientId() { return Read(&Settings::clientId); }
void Config::SetClientId(std::optional<std::string> value) { Write(&Settings::clientId, std::move(value)); }
std::optional<std::string> Config::RedirectUriScheme() { return Read(&Settings::redirectUriScheme); }
void Config::SetRedirectUriScheme(std::optional<std::string> value) {
    Write(&Settings::redirectUriScheme, std::move(value));
}
std::optional<std::string> Config::Lang() { return Read(&Settings::lang); }
void Config::SetLang(std::optional<std::string> value) { Write(&Settings::lang, std::move(value)); }
std::shared_ptr<ScopeList> Config::ScopeTypes() { return Read(&Settings::scopeTypes); }
void Config::SetScopeTypes(std::shared_ptr<ScopeList> value) {
    Write(&Settings::scopeTypes, std::move(value));
}

void Config::ResetForTests() { Set(std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr); }

// One state for the whole process. The lock is not taken here, so each caller locks it before
// touching the fields.
Authorization::State& Authorization::Current() {
    static State state;
    return state;
}

std::string Authorization::AuthorizationUrl(const std::string& redirectUri, const std::string& state) {
    std::string scope;
    if (const auto scopes = Config::ScopeTypes()) {
        for (const ScopeType* s : *scopes) {
            // Null entries are skipped before the separator is added, so they leave no double
            // plus: a, null, b gives a+b.
            if (s == nullptr) continue;
            if (!scope.empty()) scope += "+";
            scope += s->Name();
        }
    }
    QueryParameter query;
    // The plus signs joining the scopes must reach the server as they are; escaping would turn
    // each into %2B and make one long name of the list.
    query.AddNotEscapeParameterKeys("scope");
    query.AddParam("redirect_uri", redirectUri);
    query.AddParam("response_type", "code");
    query.AddParam("state", state);
    query.AddParam("client_id", Config::ClientId().value_or(""));
    query.AddParam("scope", scope);
    // An unset or empty language is left out altogether, whereas client_id is sent even when it is
    // empty.
    if (const auto lang = Config::Lang(); lang && !lang->empty()) query.AddParam("lang", *lang);
    return Config::EndpointUrl().value_or("") + "/auth?" + query.ToString();
}

// Returns the redirect address the answer will come to, or an empty string when the request was
// refused because another is pending or the state is missing or empty. The caller supplies the
// state and should use a fresh one for each request.
std::string Authorization::Start(SuccessCallback onSuccess, const std::optional<std::string>& state) {
    auto& current = Current();
    std::string redirectUri;
    // Written once the lock is released: in a debug build a log line waits for the main
    // thread, which may be waiting for this lock.
    std::optional<std::string> refusal;
    {
        std::lock_guard guard(current.lock);
        if (current.state) {
            refusal = std::string("Already Authorization processing :") + kRedacted + ", cancel:" + kRedacted;
        } else if (!state || state->empty()) {
            refusal = "Expected state was not null or empty";
        } else {
            current.onSuccess = std::move(onSuccess);
            current.state = state;
            redirectUri = Config::RedirectUriScheme().value_or("") + "://" + redirectUriHierPart;
            current.redirectUri = redirectUri;
        }
    }
    if (refusal) {
        Log().Debug(*refusal);
        return "";
    }
    try {
        // Called with the lock released, because Abort below takes it again and the redirect may
        // arrive on another thread.
        host::Application::OpenURL(AuthorizationUrl(redirectUri, *state));
    } catch (...) {
        // A request whose page never opened cannot be answered: it must not block the next one.
        Abort();
        throw;
    }
    return redirectUri;
}

// The pending request is taken out under the lock and the callback runs after it, so the callback
// may itself call Start for the next request.
void Authorization::HandleUriScheme(const Uri* uri) {
    auto& current = Current();
    SuccessCallback callback;
    std::optional<std::string> code;
    std::optional<std::string> refusal;  // logged after the lock, as in Start
    {
        std::lock_guard guard(current.lock);
        refusal = TakeRedirect(current, uri, callback, code);
    }
    if (refusal) {
        Log().Debug(*refusal);
        return;
    }
    if (!callback) {
        Log().Debug("Success delegate is null");
        return;
    }
    // The code is empty when the redirect carried a matching state but no code, so the callback
    // has to handle that case.
    callback(code);
}

// Call with the lock held. Returns the text of a refusal, or nullopt once callback and code are
// filled. A refusal leaves the pending request in place, so a stray URL does not end it.
std::optional<std::string> Authorization::TakeRedirect(State& current, const Uri* uri, SuccessCallback& callback,
                                                       std::optional<std::string>& code) {
    if (!current.redirectUri || current.redirectUri->empty()) return "Expected redirectUri was not null or empty";
    if (uri == nullptr) return "Expected uri was not null or empty";
    // rfind from position 0 is a prefix test: the received URL has the query appended to the
    // redirect address.
    if (uri->AbsoluteUri().rfind(*current.redirectUri, 0) != 0) {
        // The query is cut off because it can contain the code and the state.
        return "Invalid uri:" + uri->WithoutQuery() + ", expect:" + *current.redirectUri;
    }
    // The redirect address outlives its request, so a redirect delivered twice passes the test
    // above and is stopped here.
    if (!current.state) return "No authorization request is pending";
    const auto query = QueryParameter::ParseQuery(uri->Query());
    const auto params = query.GetAllParams();
    std::optional<std::string> received;
    if (const auto values = params.Find("state"); values && !values->empty()) received = values->front();
    if (const auto values = params.Find("code"); values && !values->empty()) code = values->front();
    if (!received || received->empty()) return "Expected state was not null or empty";
    if (*received != *current.state) return std::string("Invalid state:") + kRedacted + ", expect:" + kRedacted;
    // Clearing the state makes the answer single-use and lets the next Start through.
    current.state.reset();
    callback = std::move(current.onSuccess);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    current.onSuccess = nullptr;
    return std::nullopt;
}

// Drops the request without calling its callback. The redirect address stays, so a late answer is
// refused for having no pending request.
void Authorization::Abort() {
    auto& current = Current();
    std::lock_guard guard(current.lock);
    current.state.reset();
    current.onSuccess = nullptr;
}

// Gives the address of the latest accepted request, even after that request has ended; use
// IsPending to learn whether one is open.
std::optional<std::string> Authorization::RedirectUri() {
    auto& current = Current();
    std::lock_guard guard(current.lock);
    return current.redirectUri;
}

bool Authorization::IsPending() {
    auto& current = Current();
    std::lock_guard guard(current.lock);
    return current.state.has_value();
}

// Only compares and does not use up the request. A missing or empty state never matches.
bool Authorization::IsPendingState(const std::optional<std::string>& state) {
    auto& current = Current();
    std::lock_guard guard(current.lock);
    return current.state && state && !state->empty() && *state == *current.state;
}

void Authorization::ResetForTests() {
    auto& current = Current();
    std::lock_guard guard(current.lock);
    // Unlike Abort this also forgets the address, which returns the object to its condition before
    // the first Start.
    current.redirectUri.reset();
    current.state.reset();
    current.onSuccess = nullptr;
}

void PlatformMessageReceiver::OnWake() { logger_ = &Logger::Get<PlatformMessageReceiver>(); }

// Logs the parts of the address and passes it on. The query is left out of the line because the
// code and state travel in it.
void PlatformMessageReceiver::OnUrlSchemeReceived(const Uri& uri) {
    std::string segments;
    for (const auto& segment : uri.Segments()) {
        if (!segments.empty()) segments += ", ";
        segments += segment;
    }
    // Covers a URL that arrives before OnWake has set the logger.
    ILogger& logger = logger_ ? *logger_ : Logger::Get<PlatformMessageReceiver>();
    logger.Debug("OnUrlSchemeReceived AbsolutePath:" + uri.AbsolutePath() + ", Host:" + uri.Host() +
                 ", Scheme:" + uri.Scheme() + ", Segments:" + segments);
    // The pointer is used only during this call and not stored, so a reference to a temporary is
    // enough.
    Authorization::HandleUriScheme(&uri);
}

}  // namespace Pallex::DrovikId
