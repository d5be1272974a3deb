// The older, deprecated front of the default stub provider's rules.
#pragma once

#include <string>

#include "framework/network/DefaultStubRequestProvider.h"

namespace Pallex::Network {

// Declaring the deprecated members names the deprecated rule type; only callers are warned.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// The older front of the default provider's rules.
class [[deprecated("Use DefaultStubRequestProvider")]] StubConnectionSupport {
public:
    enum class [[deprecated("User DefaultRequestProvider.PathRules")]] PathRules : int {
        CapitalizeAndRemoveSeparator = 0,
        Capitalize = 1,
        Untouched = 2,
    };

    StubConnectionSupport() = delete;

    [[deprecated("Use DefaultStubRequestProvider.RegisterRuleByUrl")]] static void RegisterRuleByUrl(
        const std::string& url, const std::string& resourceFilePath);
    [[deprecated("Use DefaultStubRequestProvider.RegisterRuleByHost")]] static void RegisterRuleByHost(
        const std::string& host, const std::string& path);
    [[deprecated("Use DefaultStubRequestProvider.RegisterRuleByHost")]] static void RegisterRuleByHost(
        const std::string& host, const std::string& path, PathRules pathRule);
    [[deprecated("User DefaultStubRequestProvider.Clean")]] static void Clean();
};

#pragma GCC diagnostic pop

}  // namespace Pallex::Network
