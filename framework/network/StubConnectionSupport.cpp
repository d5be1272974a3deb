#include "framework/network/StubConnectionSupport.h"

namespace Pallex::Network {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

DefaultStubRequestProvider::PathRules ConvertPathRule(StubConnectionSupport::PathRules pathRule) {
    switch (static_cast<int>(pathRule)) {
        case 0: return DefaultStubRequestProvider::PathRules::CapitalizeAndRemoveSeparator;
        case 1: return DefaultStubRequestProvider::PathRules::Capitalize;
        default: return DefaultStubRequestProvider::PathRules::Untouched;
    }
}

}  // namespace

void StubConnectionSupport::RegisterRuleByUrl(const std::string& url, const std::string& resourceFilePath) {
    DefaultStubRequestProvider::RegisterRuleByUrl(url, resourceFilePath);
}

void StubConnectionSupport::RegisterRuleByHost(const std::string& host, const std::string& path) {
    DefaultStubRequestProvider::RegisterRuleByHost(host, path);
}

void StubConnectionSupport::RegisterRuleByHost(const std::string& host, const std::string& path, PathRules pathRule) {
    DefaultStubRequestProvider::RegisterRuleByHost(host, path, ConvertPathRule(pathRule));
}

void StubConnectionSupport::Clean() { DefaultStubRequestProvider::Clean(); }


#pragma GCC diagnostic pop

}  // namespace Pallex::Network
