/*
 * Checks the JSON form of ordered dictionaries and lists, which the HTTP response tests also use
 * for headers. A dictionary becomes two parallel arrays, "keys" and "values", and a list becomes a
 * "target" array. Missing parts read as empty, but parts of the wrong type throw. The order of
 * entries is part of the contract, so the dictionary's own ordering is tested too.
 */
#include "framework/network/JsonCollectionSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {
namespace {

using Headers = JsonCollectionSerializer<std::string, std::string>;

TEST(JsonCollectionSerializer, DictionaryIsWrittenAsAlignedKeysAndValuesInItsOrder) {
    Headers::Dictionary map;
    map.Set("B", "2");
    map.Set("A", "1");
    map.Set("C", "");
    map.Set("B", "3");  // keeps its place
    EXPECT_EQ(Headers::Write(map), R"({"keys":["B","A","C"],"values":["3","1",""]})");
    EXPECT_EQ(Headers::Write({}), R"({"keys":[],"values":[]})");
    // Escaping as JSON wants; other UTF-8 stays as it is.
    Headers::Dictionary odd;
    odd.Set("q\"uote", "back\\slash\nline\ttab\x01");
    odd.Set("kana", "\xE3\x81\x82");
    EXPECT_EQ(Headers::Write(odd),
              "{\"keys\":[\"q\\\"uote\",\"kana\"],\"values\":[\"back\\\\slash\\nline\\ttab\\u0001\","
              "\"\xE3\x81\x82\"]}");
    EXPECT_EQ(Headers::Read(Headers::Write(odd)), odd);

    // Constructing from a map does not fill the two lists. They stay empty until
    // OnBeforeSerialize() copies the entries out.
    Headers serializer(map);
    EXPECT_TRUE(serializer.Keys().empty());
    serializer.OnBeforeSerialize();
    EXPECT_EQ(serializer.Keys(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(serializer.Values(), (std::vector<std::string>{"3", "1", ""}));
}

// Entries are paired by position up to the shorter list: three keys and two values give two
// entries. A missing or null list counts as empty. A repeated key keeps its first place and takes
// the last value, so A, B, A with 1, 2, 3 reads as A=3, B=2.
TEST(JsonCollectionSerializer, ReadingPairsAsManyEntriesAsBothListsHold) {
    struct Case {
        const char* json;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Case cases[] = {
        {R"({"keys":["A","B"],"values":["1","2"]})", {{"A", "1"}, {"B", "2"}}},
        {R"({"keys":["A","B","C"],"values":["1","2"]})", {{"A", "1"}, {"B", "2"}}},
        {R"({"keys":["A"],"values":["1","2"]})", {{"A", "1"}}},
        {R"({"keys":[],"values":[]})", {}},
        {R"({"keys":["A"]})", {}},
        {R"({"values":["1"]})", {}},
        {R"({})", {}},
        {R"({"keys":null,"values":null})", {}},
        {R"({"values":["1","2"],"keys":["A","B"],"other":[1]})", {{"A", "1"}, {"B", "2"}}},
        {R"({"keys":["A","B","A"],"values":["1","2","3"]})", {{"A", "3"}, {"B", "2"}}},
    };
    for (const Case& c : cases) {
        const auto read = Headers::Read(c.json);
        const std::vector<std::pair<std::string, std::string>> entries(read.begin(), read.end());
        EXPECT_EQ(entries, c.entries) << c.json;
    }
}

// A null list is accepted, but a null or a number inside a list is not.
TEST(JsonCollectionSerializer, TextThatIsNoSuchObjectIsAFormatError) {
    for (const char* json : {"", "[]", "\"keys\"", "{\"keys\":", "{\"keys\":\"A\",\"values\":[]}",
                             "{\"keys\":[1],\"values\":[\"1\"]}", "{\"keys\":[\"A\"],\"values\":[null]}"}) {
        EXPECT_THROW(Headers::Read(json), FormatException) << json;
    }
}

TEST(JsonCollectionSerializer, ListIsWrittenAsTargetAndReadBack) {
    const JsonCollectionSerializer<std::string> texts(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(texts.ToJson(), R"({"target":["x","y"]})");
    EXPECT_EQ(JsonCollectionSerializer<std::string>::FromJson(R"({"target":["x","y"]})").ToList(),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(JsonCollectionSerializer<std::string>::FromJson("{}").ToList().empty());

    const JsonCollectionSerializer<int> numbers(std::vector<int>{3, -1, 0});
    EXPECT_EQ(numbers.ToJson(), R"({"target":[3,-1,0]})");
    EXPECT_EQ(JsonCollectionSerializer<int>::FromJson(numbers.ToJson()).ToList(), (std::vector<int>{3, -1, 0}));
    // One above the largest 32-bit int. Numbers out of range throw instead of wrapping, and so
    // does -1 for an unsigned type.
    EXPECT_THROW(JsonCollectionSerializer<int>::FromJson(R"({"target":[2147483648]})"), FormatException);
    EXPECT_THROW(JsonCollectionSerializer<unsigned>::FromJson(R"({"target":[-1]})"), FormatException);
    EXPECT_THROW(JsonCollectionSerializer<int>::FromJson(R"({"target":["1"]})"), FormatException);
    EXPECT_EQ(JsonCollectionSerializer<bool>(std::vector<bool>{true, false}).ToJson(), R"({"target":[true,false]})");
}

// Removing "a" moves "b" and "c" forward, and lookup must follow: "c" is still found with 3. A new
// key goes to the end, an existing one is updated in place, and Find() returns null for a missing
// key.
TEST(OrderedDictionary, RemovalKeepsTheOrderOfTheOthers) {
    OrderedDictionary<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    map.Set("d", 4);
    map.Set("b", 5);
    const std::vector<std::pair<std::string, int>> entries(map.begin(), map.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"b", 5}, {"c", 3}, {"d", 4}}));
    EXPECT_EQ(*map.Find("c"), 3);
    EXPECT_EQ(map.Find("a"), nullptr);
}

}  // namespace
}  // namespace Pallex
