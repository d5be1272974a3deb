/*
 * Checks which JSON texts are accepted and how they are written back compactly, and which media
 * types count as JSON. Tables pair an input with its expected outcome and a loop runs the rows;
 * one further test pins the wording and byte offset of a parse error. The rows favour edges: stray
 * bytes, bad Unicode, and inputs deep or long enough to trouble a recursive or backtracking
 * reader.
 */
#include "game/api/client/JsonValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/api/client/ClientUtils.h"

using Wamelo::OpenApi::Client::JsonValue;

namespace {

// Nested(2) gives "[[]]". A depth of 200000 makes 400000 bytes of valid JSON, enough to exhaust
// the stack of a reader that recurses once per level.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonValueTest, WritesTheValueBackCompactOrRefusesIt) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> compact;  // none: refused
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"object", R"( { "a" : [1, 2.50, -0, 1e300, 12345678901234567890], "b" : null, "c" : "\u00e9\n" } )",
         R"({"a":[1,2.50,-0,1e300,12345678901234567890],"b":null,"c":"é\n"})"},
        {"null", "null", "null"},
        {"byte-order mark", "\xEF\xBB\xBF{}", "{}"},
        {"deep nesting", Nested(200000), Nested(200000)},
        {"empty", "", std::nullopt},
        {"two values", "{} {}", std::nullopt},
        {"number then NUL", "1\0x"s, std::nullopt},
        {"object then NUL", "{}\0"s, std::nullopt},
        {"NUL in a string", "\"a\0b\""s, std::nullopt},
        {"truncated byte-order mark", "\xEF\xBB{}", std::nullopt},
        {"byte-order mark tail", "\xBB\xBF{}", std::nullopt},
        {"lone mark byte", "\xEF{}", std::nullopt},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", std::nullopt},
        {"invalid UTF-8", "[\"\xFF\"]", std::nullopt},
        {"overlong UTF-8", "[\"\xC0\xAF\"]", std::nullopt},
        {"unclosed nesting", std::string(100000, '['), std::nullopt},
        {"surrogate pair escape", R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},
        {"lone high surrogate escape", R"(["\ud83d"])", std::nullopt},
        {"lone low surrogate escape", R"(["\ude00"])", std::nullopt},
        {"lone low surrogate escape in a key", R"({"a\udc00":1})", std::nullopt},
        {"low then high surrogate escape", R"(["\ude00\ud83d"])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.compact) {
            EXPECT_EQ(JsonValue::Parse(c.text).Text, *c.compact);
        } else {
            EXPECT_THROW(JsonValue::Parse(c.text), std::invalid_argument);
        }
    }
}

TEST(JsonValueTest, TheErrorSaysWhereTheTextWentWrong) {
    try {
        // The explicit length carries the text past its NUL: {"a":1} fills offsets 0 to 6, the NUL
        // sits at 7 and junk at 8 to 11, 12 bytes in all.
        JsonValue::Parse(std::string("{\"a\":1}\0junk", 12));
        ADD_FAILURE() << "read past a NUL byte";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The answer is not JSON: a NUL byte at offset 7.");
    }
}

TEST(JsonMimeTest, MatchesJsonTypesAndTakesLongArgumentsInOnePass) {
    namespace ClientUtils = Wamelo::OpenApi::Client::ClientUtils;
    struct Case {
        std::string mime;
        bool json;
    };
    // 1 << 20 is 1048576 characters, so a matcher that rescans from each position would stall on
    // these rows.
    const std::string longName(1 << 20, 'a');
    const std::vector<Case> cases = {
        {"application/json;", true},
        {"Application/Vnd.Game+JSON ; v=1", true},
        {"x/+json", false},
        {"+json/x", false},
        {"application/json;\nX-Injected: 1", false},
        {"application/json\t;a=b", true},
        {"application/json x", false},
        {"application /json", false},
        {"/json", false},
        {"application/", false},
        {"a/" + longName + "+json", true},
        {"a/" + longName, false},
        {"application/json; " + std::string(1 << 20, 'p'), true},
        {longName + "/x+json", true},
        {longName, false},
    };
    for (const Case& c : cases) {
        // The cut to 60 characters keeps a failing megabyte row from flooding the log.
        EXPECT_EQ(ClientUtils::IsJsonMime(c.mime), c.json) << c.mime.substr(0, 60);
    }
}
