/*
 * Holds the settings of the API client: base address, keys, headers, server lists and formats. A
 * default configuration starts complete, with its maps and server lists non-null, and the setters
 * here for keys, prefixes and server lists refuse null, so that readers can use them without a
 * check. Server addresses are built from templates whose variables are checked against allowed
 * values. Settings can be merged in pairs, the second taking precedence, and one process-wide
 * configuration behind a mutex serves callers that bring none.
 */
#include "game/api/client/Configuration.h"

#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>

#include "game/api/client/RequestTimeLimit.h"

namespace Wamelo::OpenApi::Client {

namespace {

constexpr const char* kPlaceholderBasePath = "http://localhost";
// name/version/platform, form-URL-encoded so that each slash reads %2F.
constexpr const char* kDefaultUserAgent = "Wamelo-ApiClient%2F1.0.0%2Flinux";

// Ends in a slash, as SetTempFolderPath also ensures, so a file name can be appended directly:
// "/tmp" becomes "/tmp/".
std::string SystemTempFolder() {
    std::string path = std::filesystem::temp_directory_path().string();
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop would keep inserting without
    // end.
    if (from.empty()) return;
    // Continues after the inserted text, so a replacement that contains the search text is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Join(const std::vector<std::string>& values, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : separator) + values[i];
    return out;
}

// Statuses below 400 are no error here, redirects and 0 included. A 404 for "GetUser" with body
// "gone" gives the message "Error calling GetUser: gone". A missing body reads as empty in the
// message but stays none in the exception's content.
std::exception_ptr DefaultFactory(const std::string& methodName, const IApiResponse& response) {
    const int status = response.StatusCode();
    if (status < 400) return nullptr;
    const std::string raw = response.RawContent().value_or("");
    return std::make_exception_ptr(
        ApiException(status, "Error calling " + methodName + ": " + raw, response.RawContent(), response.Headers()));
}

std::mutex& GlobalConfigSync() {
    static std::mutex sync;
    return sync;
}

// Access only with GlobalConfigSync held. The first access builds the default instance under that
// lock, so its constructor must not ask for the global instance: the mutex is not recursive.
ReadableConfigurationPtr& GlobalSlot() {
    static ReadableConfigurationPtr instance = std::make_shared<GlobalConfiguration>();
    return instance;
}

}  // namespace

const ExceptionFactory Configuration::DefaultExceptionFactory = &DefaultFactory;

// Gives each collection a value of its own, since other methods dereference these pointers without
// a test. The temp folder is assigned directly because the system folder needs neither the
// existence check nor the creation that the setter performs.
Configuration::Configuration() {
    dateTimeFormat_ = ISO8601_DATETIME_FORMAT;
    tempFolderPath_ = SystemTempFolder();
    SetBasePath(kPlaceholderBasePath);
    SetDefaultHeaders(std::make_shared<StringMap>());
    SetTimeout(RequestTimeLimit());
    SetUserAgent(kDefaultUserAgent);
    SetApiKeyPrefix(std::make_shared<StringMap>());
    SetApiKey(std::make_shared<StringMap>());
    SetServers(std::make_shared<const ServerList>(
        ServerList{ServerConfiguration{kPlaceholderBasePath, "No description provided", std::nullopt}}));
    SetOperationServers(std::make_shared<const OperationServerMap>());
}

// The delegated constructor runs first and creates the maps that the entries are then copied into.
// The caller's maps are not kept. An empty map is fine, a null one throws.
Configuration::Configuration(const std::map<std::string, std::string>* defaultHeaders,
                             const std::map<std::string, std::string>* apiKey,
                             const std::map<std::string, std::string>* apiKeyPrefix,
                             const std::optional<std::string>& basePath)
    : Configuration() {
    // Missing, empty and all-whitespace addresses count as blank; all_of is true for an empty
    // string.
    const bool blank = !basePath || std::all_of(basePath->begin(), basePath->end(), [](unsigned char c) {
        return std::isspace(c) != 0;
    });
    if (blank) throw Pallex::ArgumentException("The provided basePath is invalid.", "basePath");
    if (defaultHeaders == nullptr) throw Pallex::ArgumentNullException("defaultHeaders");
    if (apiKey == nullptr) throw Pallex::ArgumentNullException("apiKey");
    if (apiKeyPrefix == nullptr) throw Pallex::ArgumentNullException("apiKeyPrefix");
    SetBasePath(basePath);
    for (const auto& [key, value] : *defaultHeaders) defaultHeaders_->Set(key, value);
    for (const auto& [key, value] : *apiKey) apiKey_->Set(key, value);
    for (const auto& [key, value] : *apiKeyPrefix) apiKeyPrefix_->Set(key, value);
}

void Configuration::SetTempFolderPath(const std::optional<std::string>& value) {
    if (!value || value->empty()) {
        tempFolderPath_ = SystemTempFolder();
        return;
    }
    // Creates missing parent folders too. If this throws, the previous folder stays set, because
    // the field is assigned only afterwards.
    if (!std::filesystem::exists(*value)) std::filesystem::create_directories(*value);
    tempFolderPath_ = value->back() == '/' ? *value : *value + '/';
}

// None and empty both restore the ISO 8601 format.
void Configuration::SetDateTimeFormat(const std::optional<std::string>& value) {
    dateTimeFormat_ = (!value || value->empty()) ? ISO8601_DATETIME_FORMAT : *value;
}

// Keeps the caller's map itself, not a copy, so later changes to that map show up here.
void Configuration::SetApiKeyPrefix(StringMapPtr value) {
    if (!value) throw Pallex::InvalidOperationException("ApiKeyPrefix collection may not be null.");
    apiKeyPrefix_ = std::move(value);
}

void Configuration::SetApiKey(StringMapPtr value) {
    if (!value) throw Pallex::InvalidOperationException("ApiKey collection may not be null.");
    apiKey_ = std::move(value);
}

void Configuration::SetServers(std::shared_ptr<const ServerList> value) {
    if (!value) throw Pallex::InvalidOperationException("Servers may not be null.");
    servers_ = std::move(value);
}

void Configuration::SetOperationServers(std::shared_ptr<const OperationServerMap> value) {
    if (!value) throw Pallex::InvalidOperationException("Operation servers may not be null.");
    operationServers_ = std::move(value);
}

// Prefix "Bearer" and key "abc" give "Bearer abc"; without a prefix the key comes back as stored,
// or none if it is absent too. With a prefix but no key, the result is the prefix and a blank, not
// none.
std::optional<std::string> Configuration::GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const {
    const std::optional<std::string> value = apiKey_->TryGet(apiKeyIdentifier);
    if (const std::optional<std::string> prefix = apiKeyPrefix_->TryGet(apiKeyIdentifier)) {
        return *prefix + " " + value.value_or("");
    }
    return value;
}

std::string Configuration::GetServerUrl(int index) const { return GetServerUrl(*servers_, index, nullptr); }

std::string Configuration::GetServerUrl(int index, const std::map<std::string, std::string>& inputVariables) const {
    return GetServerUrl(*servers_, index, &inputVariables);
}

// Fills each variable of the chosen address with the given input or its default. For "{env}/api"
// with default "test" and allowed values "test" and "live", no input gives "test/api", "live"
// gives "live/api", and "old" throws. Inputs that match no variable are ignored.
std::string Configuration::GetServerUrl(const ServerList& servers, int index,
                                        const std::map<std::string, std::string>* inputVariables) {
    // The negative test must come before the cast, which would turn -1 into a huge unsigned
    // number. An empty list rejects every index.
    if (index < 0 || static_cast<std::size_t>(index) >= servers.size()) {
        throw Pallex::InvalidOperationException("Invalid index " + std::to_string(index) +
                                                " when selecting the server. Must be less than " +
                                                std::to_string(servers.size()) + ".");
    }
    // Stands in for a null argument and must live as long as the reference bound to it on the next
    // line.
    const std::map<std::string, std::string> none;
    const auto& inputs = inputVariables != nullptr ? *inputVariables : none;
    const ServerConfiguration& server = servers[static_cast<std::size_t>(index)];
    std::string url = server.Url;
    if (!server.Variables) return url;
    for (const auto& [name, variable] : *server.Variables) {
        const auto given = inputs.find(name);
        if (given == inputs.end()) {
            if (!variable.DefaultValue) {
                throw Pallex::KeyNotFoundException("The given key 'default_value' was not present in the dictionary.");
            }
            ReplaceAll(url, "{" + name + "}", *variable.DefaultValue);
            continue;
        }
        // The list of allowed values is required only when an input is given; a default is used
        // without being checked against it.
        if (!variable.EnumValues) {
            throw Pallex::KeyNotFoundException("The given key 'enum_values' was not present in the dictionary.");
        }
        const auto& allowed = *variable.EnumValues;
        if (std::find(allowed.begin(), allowed.end(), given->second) == allowed.end()) {
            throw Pallex::InvalidOperationException("The variable `" + name + "` in the server URL has invalid value #" +
                                                    given->second + ". Must be " + Join(allowed, ", "));
        }
        ReplaceAll(url, "{" + name + "}", given->second);
    }
    return url;
}

// None means that the operation has no servers of its own, so the caller can fall back on the
// general list. A known operation with a bad index throws instead.
std::optional<std::string> Configuration::GetOperationServerUrl(const std::string& operation, int index) const {
    const auto found = operationServers_->find(operation);
    if (found == operationServers_->end()) return std::nullopt;
    return GetServerUrl(found->second, index, nullptr);
}

std::optional<std::string> Configuration::GetOperationServerUrl(
    const std::string& operation, int index, const std::map<std::string, std::string>& inputVariables) const {
    const auto found = operationServers_->find(operation);
    if (found == operationServers_->end()) return std::nullopt;
    return GetServerUrl(found->second, index, &inputVariables);
}

std::string Configuration::ToDebugReport() {
    utsname system{};
    std::string os = "unknown";
    // The system name stays "unknown" if uname fails, so the report is produced either way.
    if (uname(&system) == 0) os = std::string(system.sysname) + " " + system.release;
    std::string report = "Wamelo API client Debug Report:\n";
    report += "    OS: " + os + "\n";
    report += "    Runtime: C++ " + std::to_string(__cplusplus) + "\n";
    report += "    Version of the API: 1.0\n";
    report += "    SDK Package Version: 1.0.0\n";
    return report;
}

// A null second returns the first configuration itself, not a copy; a null first is replaced by
// the global one. Otherwise the result is a new object and neither input is changed.
ReadableConfigurationPtr Configuration::MergeConfigurations(ReadableConfigurationPtr first,
                                                            ReadableConfigurationPtr second) {
    if (!first) first = GlobalConfiguration::Instance();
    if (!second) return first;

    // Copies the first map, then writes the second over it: {x: 1, y: 2} with {y: 3} gives {x: 1,
    // y: 3}.
    auto merged = [](const StringMapPtr& a, const StringMapPtr& b) {
        auto map = std::make_shared<StringMap>(*a);
        for (const auto& [key, value] : b->Snapshot()) map->Set(key, value);
        return map;
    };
    auto config = std::make_shared<Configuration>();
    config->SetApiKey(merged(first->ApiKey(), second->ApiKey()));
    config->SetApiKeyPrefix(merged(first->ApiKeyPrefix(), second->ApiKeyPrefix()));
    config->SetDefaultHeaders(merged(first->DefaultHeaders(), second->DefaultHeaders()));
    config->SetBasePath(second->BasePath() ? second->BasePath() : first->BasePath());
    // Taken from the second without a fallback, unlike the optional settings around it, where an
    // unset value lets the first one through.
    config->SetTimeout(second->Timeout());
    config->SetProxy(second->Proxy() ? second->Proxy() : first->Proxy());
    config->SetUserAgent(second->UserAgent() ? second->UserAgent() : first->UserAgent());
    config->SetUsername(second->Username() ? second->Username() : first->Username());
    config->SetPassword(second->Password() ? second->Password() : first->Password());
    config->SetAccessToken(second->AccessToken() ? second->AccessToken() : first->AccessToken());
    config->SetTempFolderPath(second->TempFolderPath().empty() ? first->TempFolderPath() : second->TempFolderPath());
    config->SetDateTimeFormat(second->DateTimeFormat().empty() ? first->DateTimeFormat() : second->DateTimeFormat());
    config->SetClientCertificates(second->ClientCertificates() ? second->ClientCertificates()
                                                               : first->ClientCertificates());
    return config;
}

// Returns a shared pointer by value, so a caller keeps its configuration alive and unchanged by a
// later SetInstance; only later calls see the new one.
ReadableConfigurationPtr GlobalConfiguration::Instance() {
    std::lock_guard lock(GlobalConfigSync());
    return GlobalSlot();
}

// Pass a non-null configuration: it is stored unchecked, and MergeConfigurations and the date
// formatting dereference what Instance() returns.
void GlobalConfiguration::SetInstance(ReadableConfigurationPtr value) {
    std::lock_guard lock(GlobalConfigSync());
    GlobalSlot() = std::move(value);
}

}  // namespace Wamelo::OpenApi::Client
