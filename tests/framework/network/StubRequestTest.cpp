/*
 * Checks how requests are answered from text resources instead of the network. Resource writes
 * files below a temporary resource root, rules are registered through static calls, and Answer
 * puts a GET request to the provider and returns the text found or "(pass)". Rules, root, settings
 * and logger are shared by the whole process, so the fixture clears them around a test. Within a
 * test the order of steps matters, because a later rule for the same host or URL replaces the
 * earlier one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "framework/network/Config.h"
#include "framework/network/DefaultStubRequestProvider.h"
#include "framework/network/HTTPRequest.h"
#include "framework/network/StubConnectionSupport.h"
#include "framework/network/StubRequestResult.h"
#include "host/assets/Resources.h"
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::Network {
namespace {

// Built-in resources in a new temporary folder, no rules and default settings.
class StubRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-stub-XXXXXX").string();
        // A failure here ends SetUp, and the framework then skips the test body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The old root has to be read before SetRoot replaces it, or the teardown could not
        // restore it.
        previousRoot_ = host::Resources::Root();
        host::Resources::SetRoot(root_);
        DefaultStubRequestProvider::Clean();
        Config::FillDefault();
        Logger::ResetForTests();
        Logger::RemoveAllHandlers();
        // The level must let Debug through, because the tests read the provider's Debug messages
        // from log_.
        Logger::SetLogLevel(LogLevel::All);
        Logger::AddHandler(log_);
    }
    void TearDown() override {
        Logger::RemoveAllHandlers();
        DefaultStubRequestProvider::Clean();
        // The root is pointed back before the folder is deleted, so it never names a folder that
        // is gone.
        host::Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The path is given without an extension, as the provider names it: "Stub/Ping" is written to
    // Stub/Ping.txt. The stream is a temporary that closes at the end of its statement, so the
    // text is in the file when the method returns.
    void Resource(const std::string& path, const std::string& text) {
        const auto file = root_ / (path + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The text answered for the URL, or "(pass)".
    std::string Answer(const std::string& url, HTTPRequestType type = HTTPRequestType::Text) {
        HTTPRequest request(url, HTTPMethod::Get, type);
        const auto result = DefaultStubRequestProvider::Request(request);
        if (result->Passed) {
            // This compares pointers: a pass must be the one shared result and not merely an equal
            // one.
            EXPECT_EQ(result, StubRequestResult::ResultPassed());
            return "(pass)";
        }
        EXPECT_TRUE(result->IsSuccess);
        EXPECT_EQ(result->Response->Status, HTTPStatus::OK);
        // A stubbed answer is a plain 200 without headers, whichever rule found it.
        EXPECT_EQ(result->Response->Headers().Count(), 0u);
        return result->Response->Text.value_or("(no text)");
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    std::shared_ptr<testing::RecordingHandler> log_ = std::make_shared<testing::RecordingHandler>();
};

TEST_F(StubRequestTest, PathRulesTurnTheRequestPathIntoAResourceName) {
    struct Case {
        const char* path;
        DefaultStubRequestProvider::PathRules rule;
        const char* expected;
    };
    using R = DefaultStubRequestProvider::PathRules;
    // Only the first character after a slash is raised, so the underscore in item_list starts
    // nothing new. Capitalize keeps empty segments, giving "A//B/" for "a//b/", while removing the
    // separators leaves "AB". In the non-ASCII case the two-byte character that opens the segment
    // is raised, A9 becoming 89 in its second byte, and the same character later in the segment
    // stays as it is.
    const Case cases[] = {
        {"user/item_list", R::CapitalizeAndRemoveSeparator, "UserItem_list"},
        {"user/item_list", R::Capitalize, "User/Item_list"},
        {"user/item_list", R::Untouched, "user/item_list"},
        {"a//b/", R::Capitalize, "A//B/"},
        {"a//b/", R::CapitalizeAndRemoveSeparator, "AB"},
        {"\xC3\xA9t\xC3\xA9/x", R::CapitalizeAndRemoveSeparator, "\xC3\x89t\xC3\xA9X"},
        {"", R::Capitalize, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultStubRequestProvider::ConvertPath(c.path, c.rule), c.expected) << c.path;
}

TEST_F(StubRequestTest, HostRulesChooseTheBaseAndTheConversion) {
    // The four files differ in text, so an answer shows which base and which conversion were used.
    // Two of the paths differ only in case, so the file system has to be case-sensitive.
    Resource("Stub/mock/UserItem_list", "joined");
    Resource("Stub/mock/User/Item_list", "capitalized");
    Resource("Stub/mock/user/item_list", "untouched");
    Resource("Stub/UserItem_list", "no rule");
    const std::string url = "https://api.example.com/user/item_list?token=secret#top";

    // Without a rule the path is capitalized and joined directly below Stub. The query and the
    // fragment take no part in the name.
    EXPECT_EQ(Answer(url), "no rule");
    // With no path rule given, the joined form is used, as the answer "joined" shows.
    DefaultStubRequestProvider::RegisterRuleByHost("api.example.com", "mock");
    EXPECT_EQ(Answer(url), "joined");
    // The slash at the end of the base is not doubled: the lookup goes to
    // Stub/mock/User/Item_list, although the registration is logged with "mock/" as given.
    DefaultStubRequestProvider::RegisterRuleByHost("api.example.com", "mock/", DefaultStubRequestProvider::PathRules::Capitalize);
    EXPECT_EQ(Answer(url), "capitalized");
    DefaultStubRequestProvider::RegisterRuleByHost("api.example.com", "mock", DefaultStubRequestProvider::PathRules::Untouched);
    EXPECT_EQ(Answer(url), "untouched");
    // A host rule has no fallback. Stub/UserItem_list still exists, but it is not tried once the
    // host has a rule, so the request passes.
    DefaultStubRequestProvider::RegisterRuleByHost("api.example.com", "elsewhere", DefaultStubRequestProvider::PathRules::Untouched);
    EXPECT_EQ(Answer(url), "(pass)");  // both base and rule replaced
    EXPECT_EQ(Answer("https://other.example.com/user/item_list"), "no rule");

    const auto lines = log_->Messages(LogLevel::Debug);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "registered rule. host: api.example.com, mappedPath: mock/, pathRule: Capitalize"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "alternative load from Resources/Stub/mock/User/Item_list"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pass thru load from Resources/Stub/elsewhere/user/item_list"),
              lines.end());
    // The token is in the URL of the requests above, and no Debug line may repeat it.
    for (const auto& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(StubRequestTest, UrlRulesWinWhileTheirResourceExists) {
    Resource("Stub/by-url", "by url");
    Resource("Stub/mock/Login", "by host");
    DefaultStubRequestProvider::RegisterRuleByHost("h.example", "mock");
    // The rule is registered without a query and still matches the request that carries ?x=1.
    DefaultStubRequestProvider::RegisterRuleByUrl("https://h.example/login", "by-url");
    EXPECT_EQ(Answer("https://h.example/login?x=1"), "by url");
    // Registering the same URL again replaces its rule. The new resource does not exist, so the
    // host rule gets its turn.
    DefaultStubRequestProvider::RegisterRuleByUrl("https://h.example/login", "missing");
    EXPECT_EQ(Answer("https://h.example/login"), "by host");
    DefaultStubRequestProvider::RegisterRuleByUrl("https://h.example/login", "../../etc/passwd");
    EXPECT_EQ(Answer("https://h.example/login"), "by host");  // refused like a missing one
    // Clean drops both kinds of rule. The file Stub/mock/Login is still there, but without a rule
    // the name is Stub/Login, which was never written.
    DefaultStubRequestProvider::Clean();
    EXPECT_EQ(Answer("https://h.example/login"), "(pass)");
}

TEST_F(StubRequestTest, OnlyTextRequestsAreAnswered) {
    Resource("Stub/Data", "text");
    EXPECT_EQ(Answer("https://h.example/data"), "text");
    // The URL and the resource are those of the line before, so only the request type can cause
    // the pass.
    EXPECT_EQ(Answer("https://h.example/data", HTTPRequestType::Binary), "(pass)");
    const auto lines = log_->Messages(LogLevel::Debug);
    // back() is the latest message, so this check has to follow directly on the binary request.
    EXPECT_EQ(lines.back(), "pass thru because DefaultStubRequestProvider supports HTTPRequestType.Text only.");
}

TEST_F(StubRequestTest, ResultsAndTheDefaultProviderFunction) {
    const auto passed = StubRequestResult::Pass();
    EXPECT_EQ(passed, StubRequestResult::ResultPassed());
    // A pass counts as a success but carries no response, so a caller has to look at Passed before
    // it reads Response.
    EXPECT_TRUE(passed->IsSuccess);
    EXPECT_TRUE(passed->Passed);
    EXPECT_FALSE(passed->Response);
    const auto failure = StubRequestResult::Failure(std::make_shared<HTTPResponse>(HTTPStatus::NotFound));
    EXPECT_TRUE(failure->IsFailure());
    EXPECT_FALSE(failure->Passed);
    const auto success = StubRequestResult::Success(std::make_shared<HTTPResponse>(HTTPStatus::Created));
    EXPECT_TRUE(success->IsSuccess);
    EXPECT_EQ(success->Response->Status, HTTPStatus::Created);

    Resource("Stub/Ping", "pong");
    HTTPRequest request("https://h.example/ping", HTTPMethod::Get, HTTPRequestType::Text);
    const auto provider = Config::StubRequestProviderFunc();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider(request)->Response->Text, "pong");
    // A null function is accepted and leaves the setting empty, which is why callers test it
    // before use. FillDefault brings the default function back.
    Config::SetStubRequestProviderFunc(nullptr);
    EXPECT_FALSE(Config::StubRequestProviderFunc());
    Config::FillDefault();
    EXPECT_TRUE(Config::StubRequestProviderFunc());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(StubRequestTest, TheDeprecatedFrontRegistersTheSameRules) {
    Resource("Stub/old/User/List", "capitalized");
    Resource("Stub/old/user/list", "untouched");
    Resource("Stub/old/UserList", "joined");
    const std::string url = "https://o.example/user/list";
    // The rule goes in through the deprecated class while Answer asks DefaultStubRequestProvider,
    // so both must work on the same set of rules.
    StubConnectionSupport::RegisterRuleByHost("o.example", "old");
    EXPECT_EQ(Answer(url), "joined");
    StubConnectionSupport::RegisterRuleByHost("o.example", "old", StubConnectionSupport::PathRules::Capitalize);
    EXPECT_EQ(Answer(url), "capitalized");
    // A value cast from 7 is accepted, and the path is then left unconverted.
    StubConnectionSupport::RegisterRuleByHost("o.example", "old", static_cast<StubConnectionSupport::PathRules>(7));
    EXPECT_EQ(Answer(url), "untouched");
    // Cleaning through the deprecated class empties the provider's rules too. The three files
    // remain, yet none of them is at Stub/UserList.
    StubConnectionSupport::Clean();
    EXPECT_EQ(Answer(url), "(pass)");
    Resource("Stub/u", "by url");
    StubConnectionSupport::RegisterRuleByUrl(url, "u");
    EXPECT_EQ(Answer(url), "by url");
}
#pragma GCC diagnostic pop

}  // namespace
}  // namespace Pallex::Network
