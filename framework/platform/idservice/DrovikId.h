// Authorization-code requests to the maker's ID service through the system browser: the
// settings, the scopes, and one request at a time whose code comes back as a link of the
// application's URL scheme (or, on desktop builds, to a loopback HTTP listener).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Enumeration.h"
#include "framework/core/ILogger.h"
#include "framework/platform/Uri.h"
#include "framework/platform/urlscheme/PlatformMessageReceiverBase.h"

namespace Pallex::DrovikId {

// A scope asked of the ID service; the member's name is its wire name.
class ScopeType : public ValuedEnumeration<std::string> {
public:
    static const ScopeType TransferUserData;
    static const ScopeType ReferenceUserId;
    static const ScopeType ReferenceUserData;

    static std::vector<const Enumeration*> Members();

private:
    ScopeType(std::string value, std::string name) : ValuedEnumeration(std::move(value), std::move(name)) {}
};

using ScopeList = std::vector<const ScopeType*>;

class Config {
public:
    // The service's base addresses are build settings (PALLEX_DROVIK_ID_DEV_URL,
    // PALLEX_DROVIK_ID_PROD_URL), read like every other setting; empty when unset.
    static std::string DevEndpointUrl();
    static std::string ProdEndpointUrl();

    // As the longer forms with no language, and with TransferUserData alone.
    static void Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                    std::optional<std::string> redirectUriScheme);
    static void Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                    std::optional<std::string> redirectUriScheme, std::optional<std::string> lang);
    // The scope list is held, not copied.
    static void Set(std::optional<std::string> endpointUrl, std::optional<std::string> clientId,
                    std::optional<std::string> redirectUriScheme, std::optional<std::string> lang,
                    std::shared_ptr<ScopeList> scopeType);

    static std::optional<std::string> EndpointUrl();
    static void SetEndpointUrl(std::optional<std::string> value);
    static std::optional<std::string> ClientId();
    static void SetClientId(std::optional<std::string> value);
    static std::optional<std::string> RedirectUriScheme();
    static void SetRedirectUriScheme(std::optional<std::string> value);
    static std::optional<std::string> Lang();
    static void SetLang(std::optional<std::string> value);
    static std::shared_ptr<ScopeList> ScopeTypes();
    static void SetScopeTypes(std::shared_ptr<ScopeList> value);

    // All settings missing again.
    static void ResetForTests();
};

class Authorization {
public:
    static constexpr const char* redirectUriHierPart = "drovik_id/callback";
    using SuccessCallback = std::function<void(const std::optional<std::string>& code)>;

    // Main thread. Begins a request and answers its redirect URI, after opening the
    // authorization page in the system browser. Answers "" and begins nothing while a
    // request is pending, or for a missing or empty state. Browser failures reach the caller.
    static std::string Start(SuccessCallback onSuccess, const std::optional<std::string>& state);
    // Main thread. Offers a received link to the pending request; a link that matches it
    // (prefix and state) ends the request and hands its code to the callback. Every
    // refusal is a Debug record.
    static void HandleUriScheme(const Uri* uri);
    static void HandleUriScheme(const std::optional<Uri>& uri) { HandleUriScheme(uri ? &*uri : nullptr); }
    static void Abort();

    // The address opened by Start for the current settings and the given values.
    static std::string AuthorizationUrl(const std::string& redirectUri, const std::string& state);
    static std::optional<std::string> RedirectUri();
    static bool IsPending();
    // Whether a received state is the pending one (any thread).
    static bool IsPendingState(const std::optional<std::string>& state);

    static void ResetForTests();

private:
    struct State {
        std::mutex lock;
        std::optional<std::string> redirectUri;
        std::optional<std::string> state;
        SuccessCallback onSuccess;
    };
    static State& Current();
    // With the lock held: takes the pending request's callback for a matching link, or
    // answers why the link was refused.
    static std::optional<std::string> TakeRedirect(State& current, const Uri* uri, SuccessCallback& callback,
                                                   std::optional<std::string>& code);
};

// A ready receiver component that passes every link to the authorization.
class PlatformMessageReceiver : public PlatformMessageReceiverBase {
public:
    void OnWake() override;
    void OnUrlSchemeReceived(const Uri& uri) override;

private:
    ILogger* logger_ = nullptr;
};

}  // namespace Pallex::DrovikId
