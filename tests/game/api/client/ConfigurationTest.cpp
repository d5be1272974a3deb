#include "game/api/client/Configuration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <unistd.h>

using namespace Wamelo::OpenApi::Client;

namespace {

template <class E>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}

}  // namespace

TEST(ConfigurationTest, DefaultsAreTheDocumentedOnes) {
    Configuration config;
    EXPECT_EQ(config.Timeout(), 100000);
    EXPECT_EQ(config.DateTimeFormat(), "o");
    ASSERT_TRUE(config.BasePath().has_value());
    EXPECT_EQ(config.BasePath()->rfind("http://", 0), 0u);
    ASSERT_TRUE(config.UserAgent().has_value());
    EXPECT_NE(config.UserAgent()->find("%2F1.0.0%2F"), std::string::npos);
    EXPECT_EQ(config.GetServerUrl(0), *config.BasePath());
    EXPECT_EQ(config.ApiKey()->Count(), 0u);
    EXPECT_FALSE(config.Proxy().has_value());
}

TEST(ConfigurationTest, ApiKeyWithPrefix) {
    Configuration config;
    config.AddApiKey("X-Zell-Authorization", "token");
    config.AddApiKey("X-Zell-Authorization", "newer");  // replaces
    config.AddApiKey("x-zell-authorization", "other case");
    config.AddApiKeyPrefix("Prefixed", "Bearer");
    config.AddApiKey("Prefixed", "abc");
    config.AddApiKeyPrefix("PrefixOnly", "Bearer");

    EXPECT_EQ(config.GetApiKeyWithPrefix("X-Zell-Authorization"), "newer");
    EXPECT_EQ(config.GetApiKeyWithPrefix("x-zell-authorization"), "other case");
    EXPECT_EQ(config.GetApiKeyWithPrefix("Prefixed"), "Bearer abc");
    EXPECT_EQ(config.GetApiKeyWithPrefix("PrefixOnly"), "Bearer ");
    EXPECT_EQ(config.GetApiKeyWithPrefix("Missing"), std::nullopt);
}

TEST(ConfigurationTest, SettersNormaliseOrRefuse) {
    Configuration config;
    config.SetDateTimeFormat("");
    EXPECT_EQ(config.DateTimeFormat(), "o");
    config.SetDateTimeFormat(std::nullopt);
    EXPECT_EQ(config.DateTimeFormat(), "o");

    const auto folder = std::filesystem::temp_directory_path() / ("wamelo-cfg-" + std::to_string(::getpid())) / "sub";
    std::filesystem::remove_all(folder.parent_path());
    config.SetTempFolderPath(folder.string());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(config.TempFolderPath(), folder.string() + "/");
    config.SetTempFolderPath("");
    EXPECT_EQ(config.TempFolderPath().back(), '/');
    std::filesystem::remove_all(folder.parent_path());

    const auto keys = config.ApiKey();
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { config.SetApiKey(nullptr); }),
              "ApiKey collection may not be null.");
    EXPECT_EQ(config.ApiKey(), keys);
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { config.SetApiKeyPrefix(nullptr); }),
              "ApiKeyPrefix collection may not be null.");
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { config.SetServers(nullptr); }),
              "Servers may not be null.");
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { config.SetOperationServers(nullptr); }),
              "Operation servers may not be null.");
}

TEST(ConfigurationTest, FullConstructorChecksInOrder) {
    const std::map<std::string, std::string> empty;
    const std::map<std::string, std::string> headers{{"H", "1"}};
    EXPECT_EQ(MessageOf<Pallex::ArgumentException>([&] { Configuration c(nullptr, nullptr, nullptr, "  "); }),
              "The provided basePath is invalid. (Parameter 'basePath')");
    EXPECT_EQ(MessageOf<Pallex::ArgumentException>([&] { Configuration c(nullptr, nullptr, nullptr, std::nullopt); }),
              "The provided basePath is invalid. (Parameter 'basePath')");
    EXPECT_EQ(MessageOf<Pallex::ArgumentNullException>([&] { Configuration c(nullptr, nullptr, nullptr, "http://a"); }),
              "Value cannot be null. (Parameter 'defaultHeaders')");
    EXPECT_EQ(MessageOf<Pallex::ArgumentNullException>([&] { Configuration c(&empty, nullptr, nullptr, "http://a"); }),
              "Value cannot be null. (Parameter 'apiKey')");
    EXPECT_EQ(MessageOf<Pallex::ArgumentNullException>([&] { Configuration c(&empty, &empty, nullptr, "http://a"); }),
              "Value cannot be null. (Parameter 'apiKeyPrefix')");
    Configuration made(&headers, &headers, &empty, "https://api.example");
    EXPECT_EQ(made.BasePath(), "https://api.example");
    EXPECT_EQ(made.DefaultHeaders()->TryGet("H"), "1");
    EXPECT_EQ(made.GetApiKeyWithPrefix("H"), "1");
}

TEST(ConfigurationTest, ServerUrlsWithVariables) {
    Configuration config;
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { config.GetServerUrl(1); }),
              "Invalid index 1 when selecting the server. Must be less than 1.");
    EXPECT_THROW(config.GetServerUrl(-1), Pallex::InvalidOperationException);

    ServerList servers{{"https://{host}.example/v{ver}/{host}",
                        "templated",
                        std::vector<std::pair<std::string, ServerVariable>>{
                            {"host", ServerVariable{"a", std::vector<std::string>{"a", "b"}}},
                            {"ver", ServerVariable{"1", std::vector<std::string>{"1", "2"}}}}}};
    EXPECT_EQ(Configuration::GetServerUrl(servers, 0, nullptr), "https://a.example/v1/a");
    const std::map<std::string, std::string> ver2{{"ver", "2"}};
    EXPECT_EQ(Configuration::GetServerUrl(servers, 0, &ver2), "https://a.example/v2/a");
    const std::map<std::string, std::string> ver3{{"ver", "3"}};
    EXPECT_EQ(MessageOf<Pallex::InvalidOperationException>([&] { Configuration::GetServerUrl(servers, 0, &ver3); }),
              "The variable `ver` in the server URL has invalid value #3. Must be 1, 2");

    ServerList malformed{{"https://{x}", "", std::vector<std::pair<std::string, ServerVariable>>{{"x", {}}}}};
    EXPECT_THROW(Configuration::GetServerUrl(malformed, 0, nullptr), Pallex::KeyNotFoundException);

    config.SetOperationServers(std::make_shared<const OperationServerMap>(OperationServerMap{{"Op", servers}}));
    EXPECT_EQ(config.GetOperationServerUrl("Op", 0), "https://a.example/v1/a");
    EXPECT_EQ(config.GetOperationServerUrl("Other", 0), std::nullopt);
}

TEST(ConfigurationTest, MergeLaysTheSecondOverTheFirst) {
    auto first = std::make_shared<Configuration>();
    first->AddApiKey("shared", "first");
    first->AddApiKey("onlyFirst", "1");
    first->SetBasePath("https://first");
    first->SetTimeout(5);
    first->SetServers(std::make_shared<const ServerList>(ServerList{{"https://custom", "c", std::nullopt}}));
    auto second = std::make_shared<Configuration>();
    second->AddApiKey("shared", "second");
    second->SetBasePath(std::nullopt);
    second->SetTimeout(0);
    second->SetUserAgent(std::nullopt);
    first->SetUserAgent("first-agent");

    const auto merged = std::dynamic_pointer_cast<const Configuration>(Configuration::MergeConfigurations(first, second));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetApiKeyWithPrefix("shared"), "second");
    EXPECT_EQ(merged->GetApiKeyWithPrefix("onlyFirst"), "1");
    EXPECT_EQ(merged->BasePath(), "https://first");
    EXPECT_EQ(merged->Timeout(), 0);
    EXPECT_EQ(merged->UserAgent(), "first-agent");
    EXPECT_EQ(merged->GetServerUrl(0), "http://localhost");  // lists are never carried over

    // The merged maps are its own: later keys on either side do not reach it.
    second->AddApiKey("later", "x");
    first->AddApiKey("later", "x");
    EXPECT_EQ(merged->GetApiKeyWithPrefix("later"), std::nullopt);

    EXPECT_EQ(Configuration::MergeConfigurations(first, nullptr), first);
    EXPECT_EQ(Configuration::MergeConfigurations(nullptr, nullptr), GlobalConfiguration::Instance());
    const auto overGlobal = Configuration::MergeConfigurations(nullptr, second);
    EXPECT_EQ(overGlobal->GetApiKeyWithPrefix("shared"), "second");
}

TEST(ConfigurationTest, GlobalInstanceCanBeReplacedWhileOtherThreadsReadIt) {
    const auto original = GlobalConfiguration::Instance();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->Timeout(), 100000);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            const auto current = GlobalConfiguration::Instance();
            EXPECT_NE(current, nullptr);
            (void)current->BasePath();
        }
    });
    for (int i = 0; i < 200; ++i) GlobalConfiguration::SetInstance(std::make_shared<GlobalConfiguration>());
    stop = true;
    reader.join();
    GlobalConfiguration::SetInstance(original);
    EXPECT_EQ(GlobalConfiguration::Instance(), original);
}
