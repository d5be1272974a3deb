// Every setting the game server API client reads: base address, API-key header values,
// default headers, time limit, user agent, transport settings and server lists.
// IReadableConfiguration is the read-only view each API object and transport holds;
// GlobalConfiguration::Instance() is the process-wide default merged under every API object's own.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/api/client/ApiException.h"
#include "host/net/HttpTransport.h"

namespace Wamelo::OpenApi::Client {

// A string map that may be written while another thread reads it. Keys are exact.
class StringMap {
public:
    StringMap() = default;
    StringMap(std::initializer_list<std::pair<const std::string, std::string>> entries) : map_(entries) {}
    // Copies a snapshot taken under the other map's lock. The new map has a mutex of its own, so
    // the two are independent afterwards.
    StringMap(const StringMap& other) : map_(other.Snapshot()) {}
    // A std::mutex cannot be assigned, so a map is replaced as a whole by changing the
    // StringMapPtr that refers to it.
    StringMap& operator=(const StringMap&) = delete;

    // Adds the key or overwrites the value it already has.
    void Set(const std::string& key, const std::string& value) {
        std::lock_guard lock(mutex_);
        map_[key] = value;
    }
    // Hands out a copy, so the result stays valid after the lock is released, even if another
    // thread then removes or changes the key. None means the key is absent; a key stored with an
    // empty value still yields a value.
    std::optional<std::string> TryGet(const std::string& key) const {
        std::lock_guard lock(mutex_);
        const auto it = map_.find(key);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    // Takes no lock here because TryGet takes it and std::mutex is not recursive. The answer may
    // be outdated as soon as it is returned, so code that needs the value should call TryGet once
    // rather than test first and read afterwards.
    bool ContainsKey(const std::string& key) const { return TryGet(key).has_value(); }
    // True when the key was there, so of several threads removing the same key only one gets true.
    bool Remove(const std::string& key) {
        std::lock_guard lock(mutex_);
        return map_.erase(key) > 0;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return map_.size();
    }
    // The way to iterate: the caller walks its own copy without holding the lock, and later writes
    // to the map do not show in it.
    std::map<std::string, std::string> Snapshot() const {
        std::lock_guard lock(mutex_);
        return map_;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::string> map_;
};

using StringMapPtr = std::shared_ptr<StringMap>;

struct ServerVariable {
    // None and an empty string are different values here.
    std::optional<std::string> DefaultValue;
    std::optional<std::vector<std::string>> EnumValues;
};

// "url" (may hold {name} placeholders), "description" and the optional "variables".
struct ServerConfiguration {
    std::string Url;
    std::string Description;
    // A vector of pairs keeps the variables in the order they were added and, unlike a map, does
    // not reject a repeated name.
    std::optional<std::vector<std::pair<std::string, ServerVariable>>> Variables;
};

using ServerList = std::vector<ServerConfiguration>;
using OperationServerMap = std::map<std::string, ServerList>;

// Many getters return references into the object, so a caller must keep the configuration alive
// while using them. Read-only covers the interface, not the maps: a StringMapPtr leads to a
// StringMap that can still be written, and a Set through it is seen by everyone sharing that map.
class IReadableConfiguration {
public:
    virtual ~IReadableConfiguration() = default;
    virtual const std::optional<std::string>& AccessToken() const = 0;
    virtual const StringMapPtr& ApiKey() const = 0;
    virtual const StringMapPtr& ApiKeyPrefix() const = 0;
    virtual const std::optional<std::string>& BasePath() const = 0;
    virtual const std::string& DateTimeFormat() const = 0;
    [[deprecated("Use DefaultHeaders instead.")]] virtual const StringMapPtr& DefaultHeader() const = 0;
    virtual const StringMapPtr& DefaultHeaders() const = 0;
    virtual const std::string& TempFolderPath() const = 0;
    // In milliseconds, the unit SetTimeout takes.
    virtual int Timeout() const = 0;
    virtual const std::optional<host::net::HttpProxy>& Proxy() const = 0;
    virtual const std::optional<std::string>& UserAgent() const = 0;
    virtual const std::optional<std::string>& Username() const = 0;
    virtual const std::optional<std::string>& Password() const = 0;
    virtual const std::shared_ptr<const OperationServerMap>& OperationServers() const = 0;
    virtual std::optional<std::string> GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const = 0;
    virtual std::optional<std::string> GetOperationServerUrl(const std::string& operation, int index) const = 0;
    virtual const std::optional<std::vector<host::net::ClientCertificate>>& ClientCertificates() const = 0;
};

using ReadableConfigurationPtr = std::shared_ptr<const IReadableConfiguration>;

// Only the contents of the string maps are guarded by a lock. The inline setters assign plain
// members while the getters return references to those same members, so finish calling setters
// before sharing the object between threads.
class Configuration : public IReadableConfiguration {
public:
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* ISO8601_DATETIME_FORMAT = "o";
    // Raises ApiException for a status of 400 or more.
    static const ExceptionFactory DefaultExceptionFactory;

    Configuration();
    Configuration(const std::map<std::string, std::string>* defaultHeaders,
                  const std::map<std::string, std::string>* apiKey,
                  const std::map<std::string, std::string>* apiKeyPrefix,
                  const std::optional<std::string>& basePath = "http://localhost");
    // A member-wise copy would share the string maps through their pointers, so a header added to
    // one configuration would appear in the other. MergeConfigurations is the way to derive a new
    // configuration.
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    const std::optional<std::string>& BasePath() const override { return basePath_; }
    virtual void SetBasePath(std::optional<std::string> value) { basePath_ = std::move(value); }
    // Returns the same pointer as DefaultHeaders, so a header set through either name is visible
    // through both.
    [[deprecated("Use DefaultHeaders instead.")]] const StringMapPtr& DefaultHeader() const override {
        return defaultHeaders_;
    }
    // Forwards to the virtual SetDefaultHeaders, so a class that overrides that setter also
    // handles calls made under the old name.
    [[deprecated("Use DefaultHeaders instead.")]] virtual void SetDefaultHeader(StringMapPtr value) {
        SetDefaultHeaders(std::move(value));
    }
    const StringMapPtr& DefaultHeaders() const override { return defaultHeaders_; }
    // Shares the caller's map instead of copying it: later writes by the caller show up here. Code
    // that copied the earlier pointer keeps the earlier map.
    virtual void SetDefaultHeaders(StringMapPtr value) { defaultHeaders_ = std::move(value); }
    int Timeout() const override { return timeout_; }
    virtual void SetTimeout(int milliseconds) { timeout_ = milliseconds; }
    const std::optional<host::net::HttpProxy>& Proxy() const override { return proxy_; }
    virtual void SetProxy(std::optional<host::net::HttpProxy> value) { proxy_ = std::move(value); }
    const std::optional<std::string>& UserAgent() const override { return userAgent_; }
    virtual void SetUserAgent(std::optional<std::string> value) { userAgent_ = std::move(value); }
    const std::optional<std::string>& Username() const override { return username_; }
    virtual void SetUsername(std::optional<std::string> value) { username_ = std::move(value); }
    const std::optional<std::string>& Password() const override { return password_; }
    virtual void SetPassword(std::optional<std::string> value) { password_ = std::move(value); }
    const std::optional<std::string>& AccessToken() const override { return accessToken_; }
    virtual void SetAccessToken(std::optional<std::string> value) { accessToken_ = std::move(value); }
    const std::string& TempFolderPath() const override { return tempFolderPath_; }
    // None or empty: the system's temporary directory; otherwise created when missing, with a
    // trailing separator.
    virtual void SetTempFolderPath(const std::optional<std::string>& value);
    const std::string& DateTimeFormat() const override { return dateTimeFormat_; }
    // None or empty: "o".
    virtual void SetDateTimeFormat(const std::optional<std::string>& value);
    const StringMapPtr& ApiKeyPrefix() const override { return apiKeyPrefix_; }
    virtual void SetApiKeyPrefix(StringMapPtr value);
    const StringMapPtr& ApiKey() const override { return apiKey_; }
    virtual void SetApiKey(StringMapPtr value);
    // Not part of IReadableConfiguration: code that holds only the read-only view can reach
    // OperationServers but not this list.
    const std::shared_ptr<const ServerList>& Servers() const { return servers_; }
    virtual void SetServers(std::shared_ptr<const ServerList> value);
    const std::shared_ptr<const OperationServerMap>& OperationServers() const override { return operationServers_; }
    virtual void SetOperationServers(std::shared_ptr<const OperationServerMap> value);
    const std::optional<std::vector<host::net::ClientCertificate>>& ClientCertificates() const override {
        return clientCertificates_;
    }
    // Not virtual, unlike the setters above, so a derived class cannot intercept it through a
    // Configuration reference.
    void SetClientCertificates(std::optional<std::vector<host::net::ClientCertificate>> value) {
        clientCertificates_ = std::move(value);
    }

    std::optional<std::string> GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const override;
    // Writes into the current map and replaces the value of a key already present. The pointer is
    // not checked, so apiKey_ must not be null. Everyone sharing the map sees the new key.
    void AddApiKey(const std::string& key, const std::string& value) { apiKey_->Set(key, value); }
    void AddApiKeyPrefix(const std::string& key, const std::string& value) { apiKeyPrefix_->Set(key, value); }

    std::string GetServerUrl(int index) const;
    std::string GetServerUrl(int index, const std::map<std::string, std::string>& inputVariables) const;
    // Being static, it works on the list and variables passed in and reads no configuration
    // object.
    static std::string GetServerUrl(const ServerList& servers, int index,
                                    const std::map<std::string, std::string>* inputVariables);
    // The result is optional, unlike that of GetServerUrl, so callers have to handle an operation
    // for which no URL comes back.
    std::optional<std::string> GetOperationServerUrl(const std::string& operation, int index) const override;
    std::optional<std::string> GetOperationServerUrl(const std::string& operation, int index,
                                                     const std::map<std::string, std::string>& inputVariables) const;

    static std::string ToDebugReport();

    // A new configuration with second's values laid over first's; first none means the global one.
    static ReadableConfigurationPtr MergeConfigurations(ReadableConfigurationPtr first, ReadableConfigurationPtr second);

private:
    std::optional<std::string> basePath_;
    StringMapPtr defaultHeaders_;
    // Milliseconds: 100000 is 100 seconds, the value in force until another is set.
    int timeout_ = 100000;
    std::optional<host::net::HttpProxy> proxy_;
    std::optional<std::string> userAgent_;
    std::optional<std::string> username_;
    std::optional<std::string> password_;
    std::optional<std::string> accessToken_;
    std::string tempFolderPath_;
    std::string dateTimeFormat_;
    // AddApiKeyPrefix and AddApiKey write through this pointer and the next one without a check,
    // so both must be set before those calls.
    StringMapPtr apiKeyPrefix_;
    StringMapPtr apiKey_;
    // The list is const through this pointer, so it can be shared without copying. Changing the
    // servers means installing another list, and whoever copied the old pointer keeps the old
    // list.
    std::shared_ptr<const ServerList> servers_;
    std::shared_ptr<const OperationServerMap> operationServers_;
    std::optional<std::vector<host::net::ClientCertificate>> clientCertificates_;
};

// Adds only static access to the shared default. SetInstance accepts any ReadableConfigurationPtr,
// so the installed default need not be a GlobalConfiguration.
class GlobalConfiguration : public Configuration {
public:
    using Configuration::Configuration;

    // The process-wide default. Reading and replacing it are safe from any thread.
    static ReadableConfigurationPtr Instance();
    // Code that already called Instance holds its own shared_ptr and goes on with the earlier
    // configuration, which stays alive as long as it is held.
    static void SetInstance(ReadableConfigurationPtr value);
};

}  // namespace Wamelo::OpenApi::Client
