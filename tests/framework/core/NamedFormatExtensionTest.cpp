#include "framework/core/NamedFormatExtension.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex {
namespace {

class NamedFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::ResetForTests();
        Logger::RemoveAllHandlers();
        Logger::AddHandler(recorder);
        Logger::SetLogLevel(LogLevel::All);
        NamedFormatExtension::RemoveAllHandlers();
    }
    void TearDown() override {
        NamedFormatExtension::RemoveAllHandlers();
        Logger::ResetForTests();
    }
    static std::string Format(std::string_view text, const NamedFormatSource& source) {
        return NamedFormatExtension::NamedFormat(text, source);
    }
    std::shared_ptr<testing::RecordingHandler> recorder = std::make_shared<testing::RecordingHandler>();
};

TEST_F(NamedFormatTest, FillsPlaceholdersAndLiteralBraces) {
    const NamedFormatSource source{{"name", "World"}, {"x", "1"}, {"", "blank"}};
    const std::pair<const char*, const char*> cases[] = {
        {"Hello {name}!", "Hello World!"},
        {"{{literal}} {x}", "{literal} 1"},
        {"{x}{x}{name}", "11World"},
        {"a{{b}}c", "a{b}c"},
        {"{{{x}}}", "{1}"},
        {"plain", "plain"},
        {"{}", "blank"},
        {"}}", "}"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Format(text, source), expected) << text;
    EXPECT_EQ(NamedFormatExtension::NamedFormat(std::nullopt, source), "");
    EXPECT_EQ(Format("", source), "");
    EXPECT_TRUE(recorder->Entries().empty());
}

TEST_F(NamedFormatTest, MalformedTemplatesRaiseFormatError) {
    for (const char* text : {"a}b", "abc{", "{abc", "}", "x{y}z}"}) {
        try {
            Format(text, {});
            ADD_FAILURE() << text;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid Format: ") + text);
        }
    }
}

TEST_F(NamedFormatTest, MissingNameShowsBareNameAndLogsOncePerCall) {
    EXPECT_EQ(Format("{who} and {who} met {x}", {{"x", "1"}}), "who and who met 1");
    ASSERT_EQ(recorder->Entries().size(), 1u);
    EXPECT_EQ(recorder->Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(recorder->Entries()[0].caller, "Pallex.Extensions.NamedFormatExtension");
    EXPECT_NE(recorder->Entries()[0].message.find("who"), std::string::npos);

    EXPECT_EQ(Format("{who}", {}), "who");
    EXPECT_EQ(recorder->Entries().size(), 2u);
}

TEST_F(NamedFormatTest, MissingSourceAnswersTheInnerText) {
    EXPECT_EQ(NamedFormatExtension::NamedFormat("<{a}>", static_cast<const NamedFormatSource*>(nullptr)),
              "<a>");
    EXPECT_TRUE(recorder->Entries().empty());
}

TEST_F(NamedFormatTest, HandlersByPrefixRunOncePerCallInRegistrationOrder) {
    int calls = 0;
    std::vector<std::pair<std::string, std::string>> seen;
    NamedFormatExtension::AddHandler(
        "u:", [&](const std::string& prefix, const std::string& text, const NamedFormatSource* source) {
            ++calls;
            seen.emplace_back(prefix, text);
            EXPECT_NE(source, nullptr);
            return "[" + text + "]";
        });
    NamedFormatExtension::AddHandler("u", [](const std::string&, const std::string&,
                                             const NamedFormatSource*) { return std::string("short"); });
    EXPECT_EQ(Format("{u:abc}-{u:abc}-{user}", {{"user", "x"}}), "[abc]-[abc]-short");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"u:", "abc"}}));
    Format("{u:abc}", {});
    EXPECT_EQ(calls, 2);

    // Replacing keeps the place in the order: "u:" still wins over "u".
    NamedFormatExtension::AddHandler("u:", [](const std::string&, const std::string& text,
                                              const NamedFormatSource*) { return "<" + text + ">"; });
    EXPECT_EQ(Format("{u:q}", {}), "<q>");
    NamedFormatExtension::RemoveHandler("u:");
    EXPECT_FALSE(NamedFormatExtension::HandlerContains("u:"));
    EXPECT_TRUE(NamedFormatExtension::HandlerContains("u"));
    EXPECT_EQ(Format("{u:q}", {}), "short");
}

TEST_F(NamedFormatTest, FailingHandlerIsLoggedAndShowsTheInnerText) {
    NamedFormatExtension::AddHandler(
        "f:", [](const std::string&, const std::string&, const NamedFormatSource*) -> std::string {
            throw InvalidOperationException("handler failed");
        });
    EXPECT_EQ(Format("{f:x}", {}), "f:x");
    ASSERT_EQ(recorder->Entries().size(), 1u);
    EXPECT_NE(recorder->Entries()[0].message.find("handler failed"), std::string::npos);
}

TEST_F(NamedFormatTest, RegistryMisuse) {
    const NamedFormatDelegate handler = [](const std::string&, const std::string&, const NamedFormatSource*) {
        return std::string();
    };
    const std::pair<std::optional<std::string_view>, std::string> cases[] = {
        {std::nullopt, "expected prefix is not empty, but was "},
        {"", "expected prefix is not empty, but was "},
        {" \t", "expected prefix is not empty, but was  \t"},
        {"a{", "cannot set literal string to prefix, but was a{"},
        {"}b", "cannot set literal string to prefix, but was }b"},
    };
    for (const auto& [prefix, message] : cases) {
        try {
            NamedFormatExtension::AddHandler(prefix, handler);
            ADD_FAILURE() << message;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.BareMessage(), message);
        }
    }
    NamedFormatExtension::AddHandler("p", nullptr);
    EXPECT_FALSE(NamedFormatExtension::HandlerContains("p"));
}

struct Book {
    std::optional<std::string> title;
    int pages = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> NamedFormatProperties() const {
        return {{"Title", title}, {"Pages", std::to_string(pages)}};
    }
};

TEST_F(NamedFormatTest, ObjectFormReadsPropertiesAndNull) {
    const Book book{"Dune", 412};
    EXPECT_EQ(NamedFormatExtension::NamedFormat("{Title}: {Pages}", book), "Dune: 412");
    const Book untitled{std::nullopt, 3};
    EXPECT_EQ(NamedFormatExtension::NamedFormat("{Title}", untitled), "Null");
    EXPECT_TRUE(recorder->Entries().empty());

    EXPECT_EQ(NamedFormatExtension::NamedFormat("{Title}", static_cast<const Book*>(nullptr)), "Title");
    EXPECT_EQ(recorder->Entries().size(), 1u);
}

}  // namespace
}  // namespace Pallex
