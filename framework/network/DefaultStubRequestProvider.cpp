/*
 * Answers text requests from bundled resources instead of the network, and keeps the registered
 * rules in one static object without a lock. A request is looked up first by its URL without the
 * query, then by its host, whose rule gives a base folder and a way to turn the path into a
 * resource name. A hit becomes a successful stub result; a miss, or a request that is not text,
 * yields the shared pass result. The factory functions for those results are defined at the end.
 */
#include "framework/network/DefaultStubRequestProvider.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <optional>
#include <unordered_map>

#include "framework/core/Logger.h"
#include "framework/network/HTTPRequest.h"
#include "framework/network/StubRequestResult.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/Resources.h"

namespace Pallex::Network {

namespace {

// The URL map is keyed by the URL without its query. The two host maps are written and cleared
// together, so they hold the same hosts.
struct Rules {
    std::unordered_map<std::string, std::string> urlMappingRules;
    std::unordered_map<std::string, std::string> hostMappingRules;
    std::unordered_map<std::string, DefaultStubRequestProvider::PathRules> pathRules;
};

Rules& Current() {
    static Rules rules;
    return rules;
}

ILogger& Log() { return Logger::Get<DefaultStubRequestProvider>(); }

// A path the resources refuse (one that could leave their folder) counts as missing.
std::optional<std::string> LoadStubText(const std::string& path) {
    // Just the unsafe-key refusal is turned into a miss; other exceptions reach the caller of
    // Request.
    try {
        return host::Resources::LoadText(path);
    } catch (const host::UnsafeKeyException&) {
        return std::nullopt;
    }
}

// The first character in upper case, the rest as it is.
std::string Capitalized(const std::string& segment) {
    if (segment.empty()) return segment;
    int32_t offset = 0;
    UChar32 c = 0;
    // Reads one whole code point and moves offset past it, so a first letter of several bytes is
    // replaced as a unit: for "élan" offset becomes 2 and the result is "Élan".
    U8_NEXT(segment.data(), offset, static_cast<int32_t>(segment.size()), c);
    // A negative value means malformed UTF-8; the segment then stays as it is.
    if (c < 0) return segment;
    // Maps one character to one character, so a letter without a single upper-case form, such as
    // "ß", is kept.
    const UChar32 upper = u_toupper(c);
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    U8_APPEND(buffer, length, U8_MAX_LENGTH, upper, failed);
    if (failed) return segment;
    return std::string(buffer, static_cast<std::size_t>(length)) + segment.substr(static_cast<std::size_t>(offset));
}

// Scheme, host, port and path: no user information, query or fragment, which may carry
// secrets.
std::string LogForm(const Pallex::Uri& uri) {
    std::string text = uri.Scheme() + "://" + uri.Host();
    if (uri.Port()) text += ":" + std::to_string(*uri.Port());
    return text + uri.AbsolutePath();
}

}  // namespace

const char* DefaultStubRequestProvider::ToString(PathRules rule) {
    switch (rule) {
        case PathRules::CapitalizeAndRemoveSeparator: return "CapitalizeAndRemoveSeparator";
        case PathRules::Capitalize: return "Capitalize";
        case PathRules::Untouched: return "Untouched";
    }
    // Reached just for a value cast from outside the enum.
    return "Untouched";
}

void DefaultStubRequestProvider::RegisterRuleByUrl(const std::string& url, const std::string& resourceFilePath) {
    // A second registration for the same URL replaces the first.
    Current().urlMappingRules[url] = resourceFilePath;
}

void DefaultStubRequestProvider::RegisterRuleByHost(const std::string& host,
                                                    const std::string& mappedResourcesStubBasePath) {
    RegisterRuleByHost(host, mappedResourcesStubBasePath, PathRules::CapitalizeAndRemoveSeparator);
}

void DefaultStubRequestProvider::RegisterRuleByHost(const std::string& host,
                                                    const std::string& mappedResourcesStubBasePath,
                                                    PathRules pathRule) {
    // Registering a host again replaces both its folder and its path rule.
    Current().hostMappingRules[host] = mappedResourcesStubBasePath;
    Current().pathRules[host] = pathRule;
    Log().Debug("registered rule. host: " + host + ", mappedPath: " + mappedResourcesStubBasePath +
                ", pathRule: " + ToString(pathRule));
}

void DefaultStubRequestProvider::Clean() {
    Current().urlMappingRules.clear();
    Current().hostMappingRules.clear();
    Current().pathRules.clear();
}

// For "api/user/list" the three rules give "ApiUserList", "Api/User/List" and the unchanged path.
// Empty segments add no text, but under Capitalize their separators stay, so "api/" becomes
// "Api/".
std::string DefaultStubRequestProvider::ConvertPath(const std::string& path, PathRules rule) {
    if (rule == PathRules::Untouched) return path;
    const char* separator = rule == PathRules::Capitalize ? "/" : "";
    std::string converted;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        converted += Capitalized(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return converted;
        converted += separator;
        start = slash + 1;
    }
}

std::shared_ptr<const StubRequestResult> DefaultStubRequestProvider::Request(HTTPRequest& request) {
    if (request.Type() != HTTPRequestType::Text) {
        Log().Debug("pass thru because DefaultStubRequestProvider supports HTTPRequestType.Text only.");
        return StubRequestResult::ResultPassed();
    }
    const Pallex::Uri& uri = request.Uri();
    Log().Debug("hook request url: " + LogForm(uri));
    const std::string& host = uri.Host();
    // Drops the leading slash, so that ConvertPath sees "api/user" and the base path supplies the
    // separator.
    const std::string path = uri.AbsolutePath().empty() ? "" : uri.AbsolutePath().substr(1);
    const std::string urlKey = uri.WithoutQuery();

    const Rules& rules = Current();
    const auto byUrl = rules.urlMappingRules.find(urlKey);
    if (byUrl != rules.urlMappingRules.end()) {
        // A URL rule wins over a host rule. If its resource is missing, the lookup goes on with
        // the host instead of passing at once.
        const std::string resource = "Stub/" + byUrl->second;
        if (const auto text = LoadStubText(resource)) {
            Log().Debug("alternative load from Resources/" + resource);
            return StubRequestResult::Success(*text);
        }
    }

    // A host without a rule is looked up directly below "Stub/".
    std::string basePath = "Stub/";
    const auto byHost = rules.hostMappingRules.find(host);
    if (byHost != rules.hostMappingRules.end()) {
        basePath += byHost->second;
        // The text starts with "Stub/", so back() has a character to read even when the mapped
        // folder is empty. In that case no second slash is added.
        if (basePath.back() != '/') basePath += "/";
    }
    const auto rule = rules.pathRules.find(host);
    // With the host mapped to "shop" and the default rule, "/api/items" becomes
    // "Stub/shop/ApiItems".
    const std::string resource =
        basePath + ConvertPath(path, rule == rules.pathRules.end() ? PathRules::CapitalizeAndRemoveSeparator
                                                                    : rule->second);
    if (const auto text = LoadStubText(resource)) {
        Log().Debug("alternative load from Resources/" + resource);
        return StubRequestResult::Success(*text);
    }
    Log().Debug("pass thru load from Resources/" + resource);
    return StubRequestResult::ResultPassed();
}


// ---- results ----

const std::shared_ptr<const StubRequestResult>& StubRequestResult::ResultPassed() {
    // One immutable object is shared by all passes. It has no response, and its last argument,
    // true here and false in the other factories, marks the pass.
    static const std::shared_ptr<const StubRequestResult> passed =
        std::make_shared<const StubRequestResult>(nullptr, true, true);
    return passed;
}

std::shared_ptr<const StubRequestResult> StubRequestResult::Success(const std::string& text) {
    auto response = std::make_shared<HTTPResponse>(HTTPStatus::OK);
    response->Text = text;
    return std::make_shared<const StubRequestResult>(std::move(response), true, false);
}

std::shared_ptr<const StubRequestResult> StubRequestResult::Success(std::shared_ptr<HTTPResponse> response) {
    return std::make_shared<const StubRequestResult>(std::move(response), true, false);
}

std::shared_ptr<const StubRequestResult> StubRequestResult::Failure(std::shared_ptr<HTTPResponse> response) {
    return std::make_shared<const StubRequestResult>(std::move(response), false, false);
}

}  // namespace Pallex::Network
