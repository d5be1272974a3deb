#include "framework/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/core/Exceptions.h"

namespace Pallex {
namespace {

TEST(Json, ReadsObjectsAsOrderedMapsAndArraysAsLists) {
    const JsonValue value = Json::Parse(
        R"( {"b": [1, -2, 9223372036854775807, 18446744073709551615, 1.5, "x", true, null, {}], "a": {"k": "v"}} )");
    const JsonObject* object = value.AsObject();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->Count(), 2u);
    EXPECT_EQ(object->begin()->first, "b");  // the document's order, not sorted
    const JsonArray& list = *object->Find("b")->AsArray();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(*list[0].AsInteger(), 1);
    EXPECT_EQ(*list[1].AsInteger(), -2);
    EXPECT_EQ(*list[2].AsInteger(), 9223372036854775807LL);
    EXPECT_EQ(*list[3].AsDouble(), 18446744073709551615.0);
    EXPECT_EQ(*list[4].AsDouble(), 1.5);
    EXPECT_EQ(*list[5].AsString(), "x");
    EXPECT_TRUE(*list[6].AsBoolean());
    EXPECT_TRUE(list[7].IsNull());
    EXPECT_EQ(list[8].AsObject()->Count(), 0u);
    EXPECT_EQ(*object->Find("a")->AsObject()->Find("k")->AsString(), "v");
    EXPECT_EQ(object->Find("A"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(list[5].AsInteger(), nullptr);
}

TEST(Json, ZeroWithAnyExponentIsZero) {
    for (const char* text : {"0e300", "0e-300", "-0e300", "0.000e5", "0e0"}) {
        const JsonValue value = Json::Parse(text);
        ASSERT_NE(value.AsDouble(), nullptr) << text;
        EXPECT_EQ(*value.AsDouble(), 0.0) << text;
    }
}

TEST(Json, EscapedLoneSurrogatesAreRefused) {
    for (const char* text : {R"(["\ude00"])", R"(["a\ud83d"])", R"({"\udc00":1})", R"(["\ud83d\u0041"])"}) {
        EXPECT_THROW(Json::Parse(text), FormatException) << text;
    }
    EXPECT_EQ(*Json::Parse(R"("\ud83d\ude00\ud3d8")").AsString(), "\xF0\x9F\x98\x80\xED\x8F\x98");
}

TEST(Json, RepeatedKeyKeepsItsPlaceWithTheLastValue) {
    const JsonValue value = Json::Parse(R"({"a":1,"b":2,"a":3})");
    const JsonObject& object = *value.AsObject();
    ASSERT_EQ(object.Count(), 2u);
    EXPECT_EQ(object.begin()->first, "a");
    EXPECT_EQ(*object.Find("a")->AsInteger(), 3);
    EXPECT_EQ(Json::Serialize(value), R"({"a":3,"b":2})");
}

TEST(Json, EscapesAndEmbeddedNulSurvive) {
    const JsonValue value = Json::Parse(R"(["a\u0000b", "\u00e9\ud83d\ude00", "q\"\\/"])");
    const JsonArray& list = *value.AsArray();
    EXPECT_EQ(*list[0].AsString(), std::string("a\0b", 3));
    EXPECT_EQ(*list[1].AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(*list[2].AsString(), "q\"\\/");
    EXPECT_EQ(Json::Serialize(value), "[\"a\\u0000b\",\"\xC3\xA9\xF0\x9F\x98\x80\",\"q\\\"\\\\/\"]");
}

TEST(Json, MalformedTextIsAFormatError) {
    const char* cases[] = {
        "",        "   ", "{",     "[1,]",       "{\"a\":}", "{\"a\" 1}",     "nul",        "[1] [2]",
        "{'a':1}", "01",  "1e400", "[\"\x80\"]", "\"\xC3\"", "[\"\\ud800\"]", "{\"a\":1,}", "\"unclosed",
    };
    for (const char* text : cases) {
        EXPECT_THROW(Json::Parse(text), FormatException) << text;
    }
}

TEST(Json, DepthLimitRefusesDeeperDocumentsWithoutExhaustingTheStack) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Json::Parse(nested(Json::MaxDepth)));
    EXPECT_THROW(Json::Parse(nested(Json::MaxDepth + 1)), FormatException);
    // Far past the limit, and left unclosed, is refused just the same.
    EXPECT_THROW(Json::Parse(std::string(1'000'000, '[')), FormatException);
    try {
        Json::Parse(nested(Json::MaxDepth + 1));
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("512"), std::string::npos) << e.what();
    }
}

TEST(Json, DeepValuesBuiltInCodeAreDestroyedAndWrittenWithoutRecursion) {
    JsonValue value;
    for (int i = 0; i < 100'000; ++i) {
        JsonArray list;
        list.push_back(std::move(value));
        value = JsonValue(std::move(list));
    }
    const std::string text = Json::Serialize(value);
    EXPECT_EQ(text.size(), 100'000u * 2 + 4);
    EXPECT_EQ(text.substr(99'998, 8), "[[null]]");
    // Assigning over a deep value whose inner part is the value assigned.
    JsonValue* inner = &value;
    for (int i = 0; i < 1000; ++i) inner = &(*inner->AsArray())[0];
    value = std::move(*inner);
    EXPECT_EQ(Json::Serialize(value).size(), 99'000u * 2 + 4);
}

TEST(Json, WritingRefusesWhatJsonCannotHold) {
    EXPECT_THROW(Json::Serialize(JsonValue(std::nan(""))), ArgumentException);
    EXPECT_THROW(Json::Serialize(JsonValue(INFINITY)), ArgumentException);
    EXPECT_THROW(Json::Serialize(JsonValue(std::string("\xFF"))), ArgumentException);
    JsonObject object;
    object.Set("n", JsonValue(std::int64_t{-9223372036854775807LL - 1}));
    object.Set("d", JsonValue(0.1));
    object.Set("t", JsonValue(false));
    EXPECT_EQ(Json::Serialize(JsonValue(std::move(object))),
              R"({"n":-9223372036854775808,"d":0.1,"t":false})");
}

TEST(JsonValue, IntegerReading) {
    struct Case {
        const char* json;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"42", 42},         {"-7", -7},    {"\"123\"", 123},
        {"\" -45 \"", -45}, {"\"+8\"", 8}, {"\"-9223372036854775808\"", -9223372036854775807LL - 1},
        {"2.5", 2},  // halves to even
        {"3.5", 4},         {"-2.5", -2},  {"1e3", 1000},
        {"true", 1},        {"false", 0},  {"null", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::Parse(c.json).ToInt64(), c.expected) << c.json;
    }
    const char* refused[] = {"\"abc\"", "\"\"",   "\"1.5\"", "\"9223372036854775808\"",
                             "\"-\"",   "1e19",   "-1e19",   "[]",
                             "{}",      "\"12a\""};
    for (const char* json : refused) {
        EXPECT_THROW(Json::Parse(json).ToInt64(), FormatException) << json;
    }
}

TEST(JsonValue, TruthReading) {
    struct Case {
        const char* json;
        bool expected;
    };
    const Case cases[] = {{"true", true},     {"false", false}, {"\"True\"", true}, {"\" false \"", false},
                          {"\"TRUE\"", true}, {"0", false},     {"2", true},        {"0.0", false},
                          {"-0.5", true},     {"null", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Json::Parse(c.json).ToBoolean(), c.expected) << c.json;
    }
    for (const char* json : {"\"yes\"", "\"1\"", "\"\"", "[]", "{}"}) {
        EXPECT_THROW(Json::Parse(json).ToBoolean(), FormatException) << json;
    }
}

}  // namespace
}  // namespace Pallex
