// The default stub provider: answers text requests from the application's built-in text
// resources under "Stub/", found by rules registered per URL or per host. Rules are
// registered and used on the main thread.
#pragma once

#include <memory>
#include <string>

namespace Pallex::Network {

class HTTPRequest;
class StubRequestResult;

class DefaultStubRequestProvider {
public:
    // How a request's path becomes a resource name below the host's base path.
    enum class PathRules : int { CapitalizeAndRemoveSeparator = 0, Capitalize = 1, Untouched = 2 };

    DefaultStubRequestProvider() = delete;

    // A URL up to the end of its path, as the URI type writes it, to a resource below "Stub/".
    static void RegisterRuleByUrl(const std::string& url, const std::string& resourceFilePath);
    static void RegisterRuleByHost(const std::string& host, const std::string& mappedResourcesStubBasePath);
    static void RegisterRuleByHost(const std::string& host, const std::string& mappedResourcesStubBasePath,
                                   PathRules pathRule);
    static void Clean();

    // A success with the resource's text, or the shared "pass" result.
    static std::shared_ptr<const StubRequestResult> Request(HTTPRequest& request);

    // The resource name a path takes under a rule: each "/"-separated segment with its first
    // character in upper case, joined with nothing or with "/"; Untouched as it is.
    static std::string ConvertPath(const std::string& path, PathRules rule);
    static const char* ToString(PathRules rule);
};

}  // namespace Pallex::Network
