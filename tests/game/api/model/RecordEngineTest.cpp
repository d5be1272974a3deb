// The shared rules of every wire record: constructors, JSON, equality, hashing, text, MessagePack.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <msgpack.hpp>
#include <set>
#include <string>

#include "framework/core/Exceptions.h"
#include "game/api/model/master/CharacterRecords.h"
#include "game/api/model/master/EventRecords.h"
#include "game/api/model/master/ItemRecords.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"
#include "tests/game/api/model/RecordChecks.h"

namespace Wamelo::OpenApi::Model {
namespace {

using Testing::ConstructorCase;
using Testing::ExpectConstructorCases;
using Testing::JsonReadError;
using Testing::ReadError;

// A record with one member of every kind and every flag combination, for the rules that the
// catalogue records alone do not reach.
// clang-format off
class Probe {
public:
    // The enumeration must stand before the record body, whose members use it. Its enumerators are
    // reached as NUMBER_0, NUMBER_200 and NUMBER_400.
    WAMELO_ENUM(StatusEnum, 0, 200, 400)
    WAMELO_RECORD_BODY(Probe, "probe", Standard,
        (Status, "status", StatusEnum, Required),
        (Maybe, "maybe", std::optional<StatusEnum>, Optional),
        (Count, "count", Int, Optional),
        (Time, "time", Long, Required),
        (Ratio, "ratio", float, Required),
        (Flag, "flag", bool, AlwaysWritten),
        (Label, "label", String, Optional),
        (Ids, "ids", List<Int>, Optional),
        (Amounts, "amounts", List<Decimal>, Optional),
        (Child, "child", Ptr<Model::Item>, Optional),
        (Items, "items", List<Model::Item>, Optional))
};
// clang-format on

template <class T>
List<T> ListOf(std::initializer_list<Records::Detail::ElementOf<T>> values) {
    // The element type depends on T: an Int is held as itself, a record through a shared pointer,
    // so a list of records may contain null rows. Empty braces give an empty list, which is not
    // null.
    return std::make_shared<std::vector<Records::Detail::ElementOf<T>>>(values);
}

// Going through the unsigned type keeps the low 32 bits of the value, which are then read as a
// signed number.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// h * 59 + v in 32-bit wrapping arithmetic, as the hash folds members.
std::int32_t Fold(std::int32_t h, std::int32_t v) {
    // The old hash is made unsigned before it is widened, so the 64-bit sum stays below 60 * 2^32
    // and cannot overflow. Fold(-1, 0) becomes 4294967295 * 59, whose low 32 bits read as -59.
    return Wrap(static_cast<std::int64_t>(static_cast<std::uint32_t>(h)) * 59 +
                static_cast<std::uint32_t>(v));
}

// Each number is different, so a value that lands in the wrong member shows. Other tests depend on
// the shape of this text: they replace the five characters of "Hat" with its quotes, skip the
// opening brace, or remove display_order as the last key.
const char* kAccessoryJson = R"({"id":1,"type":2,"name":"Hat","description":"A hat","reinforcement_id":3,)"
                             R"("reinforcement_quantity":4,"sell_price":5,"display_order":6})";

// Removes one key and its value from a flat object. The key must be present, and its value must
// hold no comma or closing brace, since the search for its end stops at the first of these.
std::string WithoutKey(std::string json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    const auto end = json.find_first_of(",}", at);
    // The comma after the value goes with it, unless the value was the last and a brace follows.
    json.erase(at, end - at + (json[end] == ',' ? 1 : 0));
    // Removing the last key leaves the comma before it. Taking "b" out of {"a":1,"b":2} first
    // gives {"a":1,} and this line makes it {"a":1}.
    if (json[json.size() - 2] == ',') json.erase(json.size() - 2, 1);
    return json;
}

TEST(RecordConstructor, RefusesTheFirstNullRequiredReferenceInMemberOrder) {
    // Where several required references are null, the error names the first in member order: with
    // both texts null, Accessory reports its name. The message uses the member's name in lower
    // camel case, so the wire name "message" appears as varMessage. Numbers are never the cause,
    // and an enumeration value without an enumerator, such as 12345, passes too.
    const ConstructorCase cases[] = {
        {"accessory, both texts null", [] { Accessory(1, 2, std::nullopt, std::nullopt); },
         "name is a required property for Accessory and cannot be null"},
        {"accessory, description null", [] { Accessory(1, 2, "n", std::nullopt, 4); },
         "description is a required property for Accessory and cannot be null"},
        {"accessory, ints left out", [] { Accessory(0, 0, "n", "d"); }, nullptr},
        {"furniture, both null", [] { Furniture(1, 2); },
         "name is a required property for Furniture and cannot be null"},
        {"furniture, description null", [] { Furniture(1, 2, "n"); },
         "description is a required property for Furniture and cannot be null"},
        {"achievement, both codes null", [] { Achievement(1, "n", 2, 3); },
         "achievementCodeIos is a required property for Achievement and cannot be null"},
        {"home popup, asset null with zero times", [] { HomePopup(1, "n", std::nullopt, 0, 0); },
         "assetName is a required property for HomePopup and cannot be null"},
        {"message, prefixed member", [] { Message(1); },
         "varMessage is a required property for Message and cannot be null"},
        {"ghost", [] { CharacterGhost(1); },
         "name is a required property for CharacterGhost and cannot be null"},
        {"negative numbers and empty texts", [] { Accessory(-1, -2, "", "", -3, -4, -5, -6); }, nullptr},
        {"only value members", [] { FurnitureConfig(-1, 0, NAN, -0.0f, 1e30f, -7); }, nullptr},
        {"optional references may be null", [] { Probe(Probe::StatusEnum{12345}); }, nullptr},
    };
    ExpectConstructorCases(cases);
}

TEST(RecordConstructor, AssignsInMemberOrderAndDefaultsTheRest) {
    // Only the first four arguments are given; the numbers after the texts fall back to zero.
    const Accessory a(1, 2, "n", "d");
    EXPECT_EQ(a.Id(), 1);
    EXPECT_EQ(a.Type(), 2);
    EXPECT_EQ(a.Name(), "n");
    EXPECT_EQ(a.Description(), "d");
    EXPECT_EQ(a.ReinforcementId(), 0);
    EXPECT_EQ(a.DisplayOrder(), 0);

    const Accessory empty;  // the reader's constructor checks nothing
    // The name is null here and not empty. The full constructor would refuse such a record, so
    // code that gets one from a read cannot count on its required texts.
    EXPECT_FALSE(empty.Name().has_value());
    Accessory set = a;
    set.SetName(std::nullopt);  // setters check nothing either
    EXPECT_FALSE(set.Name().has_value());
    // A required member is written even when it is null. The key is thus present, and reading the
    // text back does not fail for want of it.
    EXPECT_EQ(Json::Write(set).find(R"("name":null)") != std::string::npos, true);
}

TEST(RecordJsonRead, CompleteObjectReadsEveryMember) {
    // Every member has its own non-default value in this text, so one comparison shows that each
    // was read into its place.
    const auto a = Json::Read<Accessory>(kAccessoryJson);
    EXPECT_EQ(a, Accessory(1, 2, "Hat", "A hat", 3, 4, 5, 6));
}

TEST(RecordJsonRead, FailuresNameTheirReasonAndPlace) {
    struct Case {
        const char* what;
        std::string json;
        Records::ReadFailure reason;
        const char* inMessage;
    };
    const std::string full = kAccessoryJson;
    // A bad value is reported before absent keys are: {"id":1.5,"type":2} lacks most of its keys
    // but fails as WrongKind. With several keys absent, the first in member order is named, 'type'
    // when only id is given. 1e2 is refused for an integer although it equals 100, and 2147483648
    // is one above the largest 32-bit integer.
    const Case cases[] = {
        {"only id", R"({"id":1})", Records::ReadFailure::MissingMember, "'type'"},
        {"last key missing", WithoutKey(full, "display_order"), Records::ReadFailure::MissingMember,
         "'display_order'"},
        {"fraction for int", R"({"id":1.5,"type":2})", Records::ReadFailure::WrongKind, "'id'"},
        {"exponent for int", R"({"id":1e2})", Records::ReadFailure::WrongKind, "'id'"},
        {"out of int range", R"({"id":2147483648})", Records::ReadFailure::WrongKind, "'id'"},
        {"string for int", R"({"id":"1"})", Records::ReadFailure::WrongKind, "'id'"},
        {"object for string", R"({"id":1,"type":2,"name":{}})", Records::ReadFailure::WrongKind, "'name'"},
        {"number for string", R"({"id":1,"type":2,"name":5})", Records::ReadFailure::WrongKind, "'name'"},
        {"array for int", R"({"id":[1]})", Records::ReadFailure::WrongKind, "'id'"},
        {"null for int", R"({"id":null})", Records::ReadFailure::NullValue, "'id'"},
        {"not closed", R"({"id":1)", Records::ReadFailure::Malformed, "offset"},
        {"trailing text", full + "x", Records::ReadFailure::Malformed, "offset"},
        {"empty text", "", Records::ReadFailure::Malformed, ""},
        {"array document", "[]", Records::ReadFailure::WrongKind, "not an object"},
        {"null document", "null", Records::ReadFailure::WrongKind, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If the read succeeds, the helper has already failed the test and returns nothing, so the
        // checks on the error are skipped.
        if (const auto e = JsonReadError<Accessory>(c.json)) {
            EXPECT_EQ(e->Reason(), c.reason) << e->what();
            EXPECT_NE(std::string(e->what()).find(c.inMessage), std::string::npos) << e->what();
            // Malformed means that the text is no JSON at all; the other reasons mean that sound
            // JSON does not fit the record.
            EXPECT_EQ(e->IsMappingFailure(), c.reason != Records::ReadFailure::Malformed);
        }
    }
}

// Invalid UTF-8 anywhere in the text fails the read, also in keys and in values that are
// skipped, so that no such string reaches a member.
TEST(RecordJsonRead, StringsMustBeWellFormedUtf8) {
    const std::string full = kAccessoryJson;
    // Replaces "Hat" with its quotes. The new name goes in exactly as given, so a backslash starts
    // a JSON escape and raw bytes reach the reader unchanged.
    const auto withName = [&](const std::string& name) {
        std::string json = full;
        json.replace(json.find(R"("Hat")"), 5, '"' + name + '"');
        return json;
    };
    struct Case {
        const char* what;
        std::string json;
    };
    // Each entry breaks UTF-8 in its own way or place. The lone surrogate escape is plain ASCII in
    // the text, but what it stands for has no UTF-8 form. In the long name the fault lies past the
    // hundredth byte, behind a sound three-byte character. The last two put an unknown key in
    // front and append the full object without its opening brace.
    const Case refused[] = {
        {"a lone continuation byte", withName("H\x80t")},
        {"a truncated two-byte sequence", withName("\xC3(")},
        {"a sequence cut by the closing quote", withName("Hat\xE6\x9D")},
        {"an overlong slash", withName("\xC0\xAF")},
        {"an overlong three-byte form", withName("\xE0\x80\xAF")},
        {"an encoded surrogate", withName("\xED\xA0\x80")},
        {"above U+10FFFF", withName("\xF4\x90\x80\x80")},
        {"a byte no character has", withName("\xFF")},
        {"a lone low surrogate escape", withName("\\udc00")},
        {"in a long name", withName(std::string(100, 'a') + "\xE6\x9D\xB1\xE4\xBA" + std::string(100, 'b'))},
        {"in a key", R"({"x)"
                     "\xC3("
                     R"(":1,)" +
                         full.substr(1)},
        {"in a skipped value", R"({"x":["ok",")"
                               "\xC3("
                               R"("],)" +
                                   full.substr(1)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        if (const auto e = JsonReadError<Accessory>(c.json)) {
            // Bad bytes count as damaged text, not as a value of the wrong kind, even inside a
            // member's own string.
            EXPECT_EQ(e->Reason(), Records::ReadFailure::Malformed) << e->what();
            EXPECT_FALSE(e->IsMappingFailure());
        }
    }
    // Well-formed characters of every length, raw or escaped, read as they are.
    EXPECT_EQ(Json::Read<Accessory>(withName("\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x98\x80 \\u00e9\\ud83d\\ude00"))
                  .Name(),
              "\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x98\x80 \xC3\xA9\xF0\x9F\x98\x80");
}

// A read error quotes at most a short prefix of the value it refuses.
TEST(RecordJsonRead, ErrorsQuoteOnlyAShortPrefixOfTheValue) {
    // With "0." in front, this makes the 100002 characters that the messages below must report.
    const std::string digits(100000, '7');
    struct Case {
        const char* what;
        std::string json;
        const char* inMessage;
        const char* length;
    };
    // (A longer integer is refused by the parser itself, as too big for a double.)
    const std::string integer(300, '7');
    // The 300-digit integer is still below the largest double, so it gets past the parser and is
    // refused only when it is converted to an int.
    const Case cases[] = {
        {"a long fraction for an int", R"({"id":0.)" + digits + "}", "the fraction 0.777",
         "(100002 characters)"},
        {"a long integer for an int", R"({"id":)" + integer + "}", "the out-of-range number 777",
         "(300 characters)"},
        {"a long number for a text", R"({"id":1,"type":2,"name":0.)" + digits + "}", "the number 0.777",
         "(100002 characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (const auto e = JsonReadError<Accessory>(c.json)) {
            const std::string message = e->what();
            // The message is cut for the test's own output, so that a failure here does not print
            // a hundred thousand digits.
            EXPECT_EQ(e->Reason(), Records::ReadFailure::WrongKind) << message.substr(0, 200);
            // The limit covers the whole message, fixed words included, whatever the length of the
            // value.
            EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
            EXPECT_NE(message.find(c.inMessage), std::string::npos) << message.substr(0, 200);
            // The full length is reported beside the prefix, so a reader of the error can tell
            // that the value was cut.
            EXPECT_NE(message.find(c.length), std::string::npos) << message.substr(0, 200);
        }
    }
    // A short value is quoted whole.
    if (const auto e = JsonReadError<Accessory>(R"({"id":12.5})")) {
        // The blank after 12.5 in the searched text pins the end of the number: nothing is cut off
        // or added.
        EXPECT_NE(std::string(e->what()).find("the fraction 12.5 "), std::string::npos) << e->what();
    }
}

// Numbers keep the text the server wrote wherever a member needs more than an integer.
TEST(RecordJsonRead, NumbersReadExactlyIntoEveryKindOfMember) {
    // Holds the three required keys and ends in a comma, so that a case only appends the members
    // it is about.
    const std::string base = R"({"status":0,"time":0,"ratio":0,)";
    const auto p =
        Json::Read<Probe>(base + R"("count":-0,"maybe":-2147483648,"amounts":[12345678901234567890123,)"
                                 R"(0.12345678901234567891,-7,1e2,4294967296]})");
    // An integer has no negative zero, so -0 reads as 0 here; the float below keeps its sign.
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(static_cast<int>(*p.Maybe()), std::numeric_limits<std::int32_t>::min());
    ASSERT_EQ(p.Amounts()->size(), 5u);
    // These 23 digits fit neither a 64-bit integer nor a double, so they survive only if the
    // decimal is built from the text itself.
    EXPECT_EQ((*p.Amounts())[0].ToString(), "12345678901234567890123");
    EXPECT_EQ((*p.Amounts())[1].ToString(), "0.12345678901234567891");
    EXPECT_EQ((*p.Amounts())[2].ToString(), "-7");
    // Compared by value and not by its text, since the number was written with an exponent.
    EXPECT_EQ((*p.Amounts())[3], *Decimal::Parse("100"));
    EXPECT_EQ((*p.Amounts())[4].ToString(), "4294967296");
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":-9223372036854775808,"ratio":16777217})").Time(),
              std::numeric_limits<std::int64_t>::min());
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It rounds to 16777216 and
    // is not refused, unlike an integer out of range.
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":16777217})").Ratio(), 16777216.0f);
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":-0})").Ratio(), 0.0f);
    // The comparison above cannot see the sign, because -0 equals 0. Only the sign bit shows that
    // it was kept.
    EXPECT_TRUE(std::signbit(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":-0})").Ratio()));

    struct Case {
        const char* what;
        std::string json;
        const char* inMessage;
    };
    // The limits are missed by exactly one: 2147483648, -2147483649 and 2^63. The value 2^64 does
    // not fit even an unsigned 64-bit integer, yet its digits must appear unrounded in the
    // message. The blank that ends most of the searched texts pins the last digit.
    const Case refused[] = {
        {"above int for an int", base + R"("count":2147483648})", "the out-of-range number 2147483648 "},
        {"below int for an enum", base + R"("maybe":-2147483649})", "the out-of-range number -2147483649 "},
        {"above long", R"({"status":0,"ratio":0,"time":9223372036854775808})", "number 9223372036854775808 "},
        {"far above long", R"({"status":0,"ratio":0,"time":18446744073709551616})", "18446744073709551616 "},
        {"a fraction for a long", R"({"status":0,"ratio":0,"time":-1.25})", "the fraction -1.25 "},
        {"an integer for a text", base + R"("label":-12})", "the number -12 "},
        {"an integer for a list", base + R"("ids":3})", "the number 3 to List"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        if (const auto e = JsonReadError<Probe>(c.json)) {
            EXPECT_EQ(e->Reason(), Records::ReadFailure::WrongKind) << e->what();
            EXPECT_NE(std::string(e->what()).find(c.inMessage), std::string::npos) << e->what();
        }
    }
}

// Strings are read straight from the text when they hold no escape, decoded otherwise; keys
// with escapes still name their members.
TEST(RecordJsonRead, EscapedAndPlainStringsAndKeys) {
    // Each round adds 11 characters of escaped text that decode to 6 bytes, so 33000 characters
    // become 18000 bytes.
    std::string longEscaped;
    std::string longDecoded;
    for (int i = 0; i < 3000; ++i) {
        longEscaped += "\\u6771\\\"x\\n";
        longDecoded += "\xE6\x9D\xB1\"x\n";
    }
    // Both keys occur twice, first with an escape inside the key and then plain.
    const std::string json = R"({"i\u0064":7,"n\u0061me":")" + longEscaped +
                             R"(","id":8,)"
                             R"("name":"plain )" +
                             std::string(5000, 'p') + R"("})";
    const auto item = Json::Read<Model::Item>(json);
    // The later of two equal keys wins: 7 is read first and 8 replaces it. The long escaped name
    // gives way to the plain one in the same way.
    EXPECT_EQ(item.Id(), 8);
    EXPECT_EQ(item.Name(), "plain " + std::string(5000, 'p'));
    // In the text above the escaped name was overwritten, so its decoding is checked here by
    // itself.
    EXPECT_EQ(Json::Read<Model::Item>(R"({"id":1,"name":")" + longEscaped + R"("})").Name(), longDecoded);
    // The surrogate pair becomes one character of four bytes, not two of three bytes each.
    EXPECT_EQ(Json::Read<Model::Item>(R"({"id":1,"name":"a\/b\\c\u00e9\ud83d\ude00"})").Name(),
              "a/b\\c\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(Json::Read<Model::Item>(R"({"id":1,"name":""})").Name(), "");
    // The text itself is left as it was.
    const std::string before = json;
    (void)Json::Read<Model::Item>(json);
    // A reader that decodes escapes in place would write into the caller's text; comparing with
    // the copy taken before the read would show it.
    EXPECT_EQ(json, before);
}

// A byte-order mark is skipped only whole, and a NUL byte cannot hide what follows it.
TEST(RecordJsonRead, ByteOrderMarkAndNulBytes) {
    const std::string item = R"({"id":1,"name":"a"})";
    EXPECT_EQ(Json::Read<Model::Item>("\xEF\xBB\xBF" + item).Id(), 1);
    // The NUL bytes are added through std::string with a length or as a single character. In a
    // plain C string the text would end at the NUL and the case would test nothing.
    const std::string refused[] = {
        "\xEF\xBB" + item,
        "\xEF" + item,
        item + std::string(1, '\0'),
        item + std::string(1, '\0') + R"({"id":2})",
        std::string(R"({"id":1,"name":"a)") + '\0' + R"("})",
    };
    for (const std::string& json : refused) {
        // PrintToString shows the raw bytes and the NUL as escapes, so the trace stays readable.
        SCOPED_TRACE(::testing::PrintToString(json));
        if (const auto e = JsonReadError<Model::Item>(json)) {
            EXPECT_EQ(e->Reason(), Records::ReadFailure::Malformed) << e->what();
        }
        // The nullable read gives none for absent content only; damaged text still raises an
        // error.
        EXPECT_THROW(Json::ReadNullable<Model::Item>(json), Json::ReadException);
    }
    // The length 5 keeps the NUL in the string. If the reader stopped at it, the text would pass
    // for a plain null.
    EXPECT_THROW(Json::ReadNullable<Model::Item>(std::string("null\0", 5)), Json::ReadException);
}

TEST(RecordJsonRead, NullTextUnknownKeysAndKeyOrder) {
    std::string json = kAccessoryJson;
    json.replace(json.find(R"("Hat")"), 5, "null");
    // For a text, required means that the key is present: a null value is accepted when reading,
    // although the full constructor refuses it.
    EXPECT_FALSE(Json::Read<Accessory>(json).Name().has_value());

    // Unknown keys are skipped whatever they hold, also deep structures and keys of members.
    const auto extra = Json::Read<Accessory>(
        R"({"x":{"id":99,"name":[1,{"type":7}]},"display_order":6,"sell_price":5,"reinforcement_quantity":4,)"
        R"("y":[[[]]],"reinforcement_id":3,"description":"A hat","name":"Hat","type":2,"id":1,"z":null})");
    // The keys come in reverse order, and the id 99 nested in the skipped value must not replace
    // the record's own id.
    EXPECT_EQ(extra, Json::Read<Accessory>(kAccessoryJson));
}

TEST(RecordJsonRead, DeepUnknownNestingDoesNotExhaustTheStack) {
    // A reader that calls itself once per level would run out of stack at 200000 levels. The
    // pointer plus one drops the opening brace of the object that is appended.
    std::string json = R"({"deep":)" + std::string(200000, '[') + std::string(200000, ']') + "," +
                       std::string(kAccessoryJson + 1);
    EXPECT_EQ(Json::Read<Accessory>(json).Id(), 1);
}

TEST(RecordJsonRead, SixtyFourBitTimesAreExact) {
    const auto e = Json::Read<Event>(
        R"({"id":1,"name":"e","start_time":9223372036854775807,"end_time":-9223372036854775808})");
    // A double has 53 bits of precision, so a time that passed through one would not come back as
    // these exact limits.
    EXPECT_EQ(e.StartTime(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(e.EndTime(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Json::Read<Event>(Json::Write(e)), e);
    // One above the largest 64-bit value is refused and does not wrap to the smallest.
    EXPECT_THROW(Json::Read<Event>(R"({"id":1,"name":"e","start_time":9223372036854775808,"end_time":0})"),
                 Json::ReadException);

    // The two start times differ by exactly 2^32 and have the same low word, so a comparison cut
    // to 32 bits would call the events equal.
    const Event low(1, "e", 5, 0);
    const Event high(1, "e", 5 + (std::int64_t{1} << 32), 0);
    EXPECT_NE(low, high);
}

TEST(RecordJsonRead, NullablesAndValueKindsPerKind) {
    // This start has no comma at the end; the comma comes with the appended member.
    const std::string base = R"({"status":0,"time":0,"ratio":0)";
    struct Case {
        const char* member;
        bool accepted;
    };
    // Numbers, bools and plain enumerations have no null form and refuse it; optional values,
    // texts, lists and records take it. Leaving a key out is another matter: count and flag may be
    // absent, but a null for them is an error.
    const Case cases[] = {
        {"status", false}, {"time", false}, {"ratio", false}, {"flag", false}, {"count", false},
        {"maybe", true},   {"label", true}, {"ids", true},    {"child", true}, {"items", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // For status, time and ratio the key now occurs twice, first with 0 and then with null,
        // and the second is still checked.
        const std::string json = base + R"(,")" + c.member + R"(":null})";
        if (c.accepted) {
            EXPECT_NO_THROW(Json::Read<Probe>(json));
        } else if (const auto e = JsonReadError<Probe>(json)) {
            EXPECT_EQ(e->Reason(), Records::ReadFailure::NullValue);
        }
    }
    // A null element is a null row in a list of records, and an error in a list of numbers.
    const auto p = Json::Read<Probe>(base + R"(,"items":[null,{"id":1,"name":"a"}]})");
    ASSERT_EQ(p.Items()->size(), 2u);
    // The null row keeps its place, so the positions of the rows after it do not shift. Code that
    // walks such a list must expect null rows.
    EXPECT_EQ((*p.Items())[0], nullptr);
    EXPECT_EQ((*p.Items())[1]->Name(), "a");
    EXPECT_THROW(Json::Read<Probe>(base + R"(,"ids":[1,null]})"), Json::ReadException);
    // An element that lacks a required key fails the whole read, naming where it stands.
    if (const auto e = JsonReadError<Probe>(base + R"(,"items":[{"id":1,"name":"a"},{"id":2}]})")) {
        // Required keys are checked in nested records too: the second item has an id but no name.
        EXPECT_EQ(e->Reason(), Records::ReadFailure::MissingMember);
        // The path counts from zero, so the second element is items[1].
        EXPECT_EQ(e->Path(), "items[1]");
    }
}

TEST(RecordJsonRead, EnumerationsTakeAnyIntegerAndFloatsTheirTextForms) {
    const auto p = Json::Read<Probe>(R"({"status":77,"maybe":400,"time":0,"ratio":"NaN"})");
    // No enumerator has the value 77. The number is kept as it is, so code that switches on an
    // enumeration has to expect undeclared values.
    EXPECT_EQ(static_cast<int>(p.Status()), 77);
    EXPECT_EQ(p.Maybe(), Probe::StatusEnum::NUMBER_400);
    EXPECT_TRUE(std::isnan(p.Ratio()));
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":"-Infinity"})").Ratio(),
              -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":-2})").Ratio(), -2.0f);
    // 1e300 is far above the largest float and becomes infinity, while an integer out of range is
    // refused.
    EXPECT_EQ(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":1e300})").Ratio(),
              std::numeric_limits<float>::infinity());
    // Quoted text is accepted for names such as NaN, not for ordinary numbers.
    EXPECT_THROW(Json::Read<Probe>(R"({"status":0,"time":0,"ratio":"1.5"})"), Json::ReadException);
}

TEST(RecordJsonRead, ReadNullableAnswersNoneForEmptyAndNull) {
    // Blank text and null give the same answer, a null pointer, so the caller cannot tell them
    // apart.
    EXPECT_EQ(Json::ReadNullable<Accessory>(""), nullptr);
    EXPECT_EQ(Json::ReadNullable<Accessory>(" \n"), nullptr);
    EXPECT_EQ(Json::ReadNullable<Accessory>("null"), nullptr);
    ASSERT_NE(Json::ReadNullable<Accessory>(kAccessoryJson), nullptr);
    // A word that only begins like null is damaged text and raises an error.
    EXPECT_THROW(Json::ReadNullable<Accessory>("nul"), Json::ReadException);
}

TEST(RecordJsonWrite, KeysInDeclarationOrderAndDefaultsPerFlag) {
    Probe p;
    // Required members always, the always-written bool at false, optional ones left out at default.
    EXPECT_EQ(Json::Write(p), R"({"status":0,"time":0,"ratio":0.0,"flag":false})");

    p.SetCount(5);
    // An empty text differs from the default null, so the key is written. The empty list below
    // follows the same rule.
    p.SetLabel("");
    p.SetIds(ListOf<Int>({}));
    // A present zero is not the absent default of an optional enumeration, so "maybe":0 appears.
    // The plain count would be left out at 0.
    p.SetMaybe(Probe::StatusEnum::NUMBER_0);
    // The keys follow the declaration and not the order of the calls: maybe was set last but comes
    // before count.
    EXPECT_EQ(Json::Write(p),
              R"({"status":0,"maybe":0,"count":5,"time":0,"ratio":0.0,"flag":false,"label":"","ids":[]})");

    // Starting again from the defaults clears the optional members set above, so their keys vanish
    // from the next text.
    p = Probe();
    p.SetRatio(-0.0f);  // equal to the default, so an optional float would be left out; this one is required
    // -(2^40) is -1099511627776, which needs more than 32 bits.
    p.SetTime(-(std::int64_t{1} << 40));
    p.SetChild(std::make_shared<Item>(7, "Bag"));
    // A decimal is written with the digits it was given: 3.0 keeps its zero, and -2 gets no
    // decimal point.
    p.SetAmounts(ListOf<Decimal>({*Decimal::Parse("3.0"), Decimal(-2)}));
    EXPECT_EQ(Json::Write(p),
              R"({"status":0,"time":-1099511627776,"ratio":-0.0,"flag":false,"amounts":[3.0,-2],)"
              R"("child":{"id":7,"name":"Bag"}})");
}

TEST(RecordJsonWrite, IndentedFormAndRoundTrip) {
    // ToJson() breaks lines and indents by two spaces, with no line end after the last brace,
    // while Json::Write gives the compact form.
    EXPECT_EQ(Item(7, "Bag").ToJson(), "{\n  \"id\": 7,\n  \"name\": \"Bag\"\n}");
    // Null and present values are mixed: an absent enumeration, a null child and a null row in the
    // list. The label needs escapes and holds characters of more than one byte.
    Probe p(Probe::StatusEnum::NUMBER_200, std::nullopt, 3, 4, 1.5f, true, "Ünïcode \"quoted\"\n東京",
            ListOf<Int>({1, -2}), ListOf<Decimal>({Decimal(1)}), nullptr,
            ListOf<Item>({std::make_shared<Item>(1, "a"), nullptr}));
    EXPECT_EQ(Json::Read<Probe>(p.ToJson()), p);
    EXPECT_EQ(Json::Read<Probe>(Json::Write(p)), p);
    p.SetRatio(NAN);
    // JSON has no number for NaN, so it is written as text, the form that the reader accepts for a
    // float.
    EXPECT_NE(Json::Write(p).find(R"("ratio":"NaN")"), std::string::npos);
    // This works only because record equality treats NaN as equal to NaN.
    EXPECT_EQ(Json::Read<Probe>(Json::Write(p)), p);
}

TEST(RecordEquality, ValueEqualityMemberByMember) {
    EXPECT_EQ(Accessory(1, 2, "n", "d"), Accessory(1, 2, "n", "d"));
    EXPECT_EQ(Accessory(1, 2, "n", "d").GetHashCode(), Accessory(1, 2, "n", "d").GetHashCode());

    Accessory nullName;
    Accessory emptyName;
    // The other record keeps its null name. Null and empty texts are different values, although
    // both print as nothing.
    emptyName.SetName("");
    EXPECT_NE(nullName, emptyName);
    EXPECT_FALSE(Accessory(1, 2, "n", "d").Equals(Accessory(1, 2, "N", "d")));  // ordinal, case-sensitive

    // Lists: distinct objects with equal elements are equal; order matters; null is not empty.
    Probe a;
    Probe b;
    a.SetIds(ListOf<Int>({1, 2}));
    // The two lists are separate objects, so comparing their pointers would call these records
    // unequal.
    b.SetIds(ListOf<Int>({1, 2}));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.SetIds(ListOf<Int>({2, 1}));
    EXPECT_NE(a, b);
    b.SetIds(ListOf<Int>({}));
    a.SetIds(nullptr);
    // At this point a has no list and b has an empty one, and that alone makes them differ.
    EXPECT_NE(a, b);
    // Rows of a list compare by value, a null row only with a null row.
    a.SetItems(ListOf<Item>({std::make_shared<Item>(1, "x"), nullptr}));
    b.SetItems(ListOf<Item>({std::make_shared<Item>(1, "x"), nullptr}));
    // Before this line b still holds the empty list from the step above, which would make the next
    // comparison fail because of ids and not of items.
    b.SetIds(nullptr);
    EXPECT_EQ(a, b);
    (*b.Items())[1] = std::make_shared<Item>();
    // The second row of b is now an item with default members. It is still not equal to a null
    // row.
    EXPECT_NE(a, b);
    // Decimals by value: 3 and 3.0 are one number.
    a.SetAmounts(ListOf<Decimal>({Decimal(3)}));
    // The copy starts with the same members as a. The setter below then gives b a list of its own
    // and leaves the one in a alone.
    b = a;
    b.SetAmounts(ListOf<Decimal>({*Decimal::Parse("3.0")}));
    EXPECT_EQ(a, b);
    // Equal records must have equal hashes, so the decimal cannot fold its digits as written.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST(RecordEquality, FloatsCompareByValueWithNaNEqualToNaN) {
    EXPECT_EQ(CharacterAnimalConfig(1, NAN), CharacterAnimalConfig(1, NAN));
    // The two NaNs may differ in their sign bit, so the hash has to bring every NaN to one pattern
    // before folding.
    EXPECT_EQ(CharacterAnimalConfig(1, NAN).GetHashCode(), CharacterAnimalConfig(1, -NAN).GetHashCode());
    EXPECT_EQ(CharacterAnimalConfig(1, 0.0f, 0.0f), CharacterAnimalConfig(1, -0.0f, -0.0f));
    // The zeros have different bits but compare equal, so negative zero must fold as positive
    // zero.
    EXPECT_EQ(CharacterAnimalConfig(1, 0.0f, 0.0f).GetHashCode(),
              CharacterAnimalConfig(1, -0.0f, -0.0f).GetHashCode());
    EXPECT_EQ(FurnitureConfig(1, 2, 0.5f, 0.0f), FurnitureConfig(1, 2, 0.5f, -0.0f));
    // The second value is the float right after 1.0, so the comparison allows no tolerance.
    EXPECT_NE(CharacterAnimalConfig(1, 1.0f), CharacterAnimalConfig(1, 1.0000001f));
}

TEST(RecordEquality, EqualsWithAnythingButTheSameClassIsFalse) {
    const Accessory a(1, 2, "n", "d");
    const Accessory same(1, 2, "n", "d");
    // A reference, a plain pointer and a shared pointer all lead to the same comparison by value;
    // being another object does not matter.
    EXPECT_TRUE(a.Equals(same));
    EXPECT_TRUE(a.Equals(&same));
    EXPECT_TRUE(a.Equals(std::make_shared<Accessory>(same)));
    // The three kinds of null are the bare literal, a typed pointer and an empty shared pointer.
    // Each gives false and none is followed.
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(static_cast<const Accessory*>(nullptr)));
    EXPECT_FALSE(a.Equals(std::shared_ptr<Accessory>()));
    // The class is checked before the contents: both records begin with the numbers 1 and 2 and
    // are still unequal.
    EXPECT_FALSE(Accessory(1, 2, "", "").Equals(AccessoryConfig(1, 2)));
    EXPECT_FALSE(a.Equals(std::string("Accessory")));
}

TEST(RecordHash, FollowsTheFortyOneFiftyNineRule) {
    // Four value members at zero: 41 * 59^4.
    EXPECT_EQ(CharacterAnimalConfig().GetHashCode(), Wrap(41LL * 59 * 59 * 59 * 59));
    // Value members always fold; null references are skipped without a multiplication.
    std::int32_t h = 41;
    // The six numbers are the value members in order. The two null texts stand between 2 and 3 and
    // leave no trace, not even a multiplication by 59.
    for (int v : {1, 2, 3, 4, 5, 6}) h = Fold(h, v);
    // The full constructor refuses null texts, so the record is built with empty ones and the
    // setters clear them.
    Accessory nullTexts = Accessory(1, 2, "", "", 3, 4, 5, 6);
    nullTexts.SetName(std::nullopt);
    nullTexts.SetDescription(std::nullopt);
    EXPECT_EQ(nullTexts.GetHashCode(), h);
    // Item 7 with a null name: one fold.
    Item item;
    item.SetId(7);
    // 41 * 59 + 7 is 2426. Folding the null name as zero would multiply once more.
    EXPECT_EQ(item.GetHashCode(), 41 * 59 + 7);
    // A long folds as its low word XOR its high word; a bool as 1 or 0.
    h = 41;
    // The values are the id, the start time 0 and the words of the end time, where 2 XOR 3 is 1.
    // The hash runs 2420, 142780, 8424021.
    for (int v : {1, 0, 2 ^ 3}) h = Fold(h, v);
    Event event(1, "", 0, (std::int64_t{3} << 32) | 2);
    event.SetName(std::nullopt);
    EXPECT_EQ(event.GetHashCode(), h);
    // A float folds as its bit pattern, NaN as positive infinity's.
    h = Fold(Fold(41, 0), 0x7F800000);
    // The constant is the bit pattern of 1.5f, and the last fold takes negative zero as 0.
    h = Fold(Fold(h, static_cast<std::int32_t>(0x3FC00000)), 0);
    EXPECT_EQ(CharacterAnimalConfig(0, NAN, 1.5f, -0.0f).GetHashCode(), h);
    // Null references add nothing: a default probe folds only its six value members.
    Probe p;
    // The optional enumeration is absent but still folds a zero, because it counts as a value
    // member. Only null texts, lists and records are skipped.
    EXPECT_EQ(p.GetHashCode(), [] {
        std::int32_t x = 41;
        for (int i = 0; i < 6; ++i) x = Fold(x, 0);  // status, maybe, count, time, ratio, flag
        return x;
    }());
}

TEST(RecordText, PrintsEveryMemberByName) {
    // The text uses the member's name, VarMessage, where JSON uses "message". A null text leaves
    // nothing after the colon and its blank.
    EXPECT_EQ(Message().ToString(), "class Message {\n  Id: 0\n  VarMessage: \n}\n");
    EXPECT_EQ(Item(7, "Bag").ToString(), "class Item {\n  Id: 7\n  Name: Bag\n}\n");

    Probe p(Probe::StatusEnum::NUMBER_200, Probe::StatusEnum::NUMBER_400, -3, -(std::int64_t{1} << 40), 1.5f,
            true, std::nullopt, ListOf<Int>({1}), nullptr, std::make_shared<Item>(7, "Bag"),
            ListOf<Item>({}));
    // Enumerations print their enumerator and bools print True or False. A list shows only its
    // type, so its rows cannot be read from this text. The child's own text already ends its last
    // line and the member adds another line end, which makes the blank line.
    EXPECT_EQ(p.ToString(),
              "class Probe {\n"
              "  Status: NUMBER_200\n"
              "  Maybe: NUMBER_400\n"
              "  Count: -3\n"
              "  Time: -1099511627776\n"
              "  Ratio: 1.5\n"
              "  Flag: True\n"
              "  Label: \n"
              "  Ids: List<int>\n"
              "  Amounts: \n"
              "  Child: class Item {\n  Id: 7\n  Name: Bag\n}\n\n"
              "  Items: List<Item>\n"
              "}\n");
    // An enumeration value that no enumerator declares prints as its number; absent prints nothing.
    p.SetStatus(Probe::StatusEnum{5});
    p.SetMaybe(std::nullopt);
    p.SetFlag(false);
    const std::string text = p.ToString();
    EXPECT_NE(text.find("  Status: 5\n  Maybe: \n"), std::string::npos);
    EXPECT_NE(text.find("  Flag: False\n"), std::string::npos);
}

TEST(RecordMsgPack, MapKeyedByWireNamesAndReadBackEqual) {
    // The absent enumeration and the zero count are here to show that this form writes members at
    // their defaults too. The time is the smallest 64-bit value, and the list of items starts with
    // a null row.
    Probe p(Probe::StatusEnum::NUMBER_400, std::nullopt, 0, std::numeric_limits<std::int64_t>::min(), -0.25f,
            false, "東京", ListOf<Int>({}), ListOf<Decimal>({*Decimal::Parse("-1.50")}),
            std::make_shared<Item>(1, "a"), ListOf<Item>({nullptr, std::make_shared<Item>()}));
    const auto bytes = ToMsgPack(p);

    // The bytes are unpacked with the library itself and not with FromMsgPack, so an error shared
    // by writer and reader would show. The handle owns the memory behind the map and has to
    // outlive its use.
    const msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const msgpack::object& map = handle.get();
    // The type must be known before the map field of the union below is read, so the test stops
    // here if it is another one.
    ASSERT_EQ(map.type, msgpack::type::MAP);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < map.via.map.size; ++i)
        keys.push_back(map.via.map.ptr[i].key.as<std::string>());
    // All the members appear in declaration order, also those that JSON leaves out at their
    // defaults.
    EXPECT_EQ(keys, (std::vector<std::string>{"status", "maybe", "count", "time", "ratio", "flag", "label",
                                              "ids", "amounts", "child", "items"}));
    // An enumeration travels as its number and not as the enumerator's name.
    EXPECT_EQ(map.via.map.ptr[0].val.as<int>(), 400);
    EXPECT_TRUE(map.via.map.ptr[1].val.is_nil());  // every member is written, absent as nil

    const auto back = FromMsgPack<Probe>(bytes);
    EXPECT_EQ(back, p);
    // Equality compares decimals by value and would accept -1.5, so the kept zero needs its own
    // check.
    EXPECT_EQ((*back.Amounts())[0].ToString(), "-1.50");
    EXPECT_EQ(FromMsgPack<Item>(ToMsgPack(Item(7, "Bag"))), Item(7, "Bag"));
}

TEST(RecordMsgPack, UnknownKeysSkippedMissingKeysDefaultDamageFails) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    // The count promises three pairs, and exactly three keys with their values have to follow, or
    // the bytes would not be a whole map.
    pk.pack_map(3);
    pk.pack(std::string("extra"));
    pk.pack_map(1);
    pk.pack(1);  // a non-text key inside a skipped value is fine
    pk.pack(std::vector<int>{1, 2});
    pk.pack(std::string("name"));
    pk.pack(std::string("Bag"));
    pk.pack(std::string("bin"));
    pk.pack_bin(2);
    pk.pack_bin_body("ab", 2);
    std::vector<std::uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
    const auto item = FromMsgPack<Item>(bytes);
    // The map has no id, and the member simply stays 0. The JSON reader would refuse the same
    // record for its absent required key.
    EXPECT_EQ(item, Item(0, "Bag"));

    // The last byte belongs to the binary value of an unknown key. Cutting it shows that skipped
    // values must be complete as well.
    bytes.pop_back();
    EXPECT_THROW(FromMsgPack<Item>(bytes), Records::ReadException);
    msgpack::sbuffer textId;
    msgpack::packer<msgpack::sbuffer> pt(textId);
    pt.pack_map(1);
    pt.pack(std::string("id"));
    // The id is sent as text. It is refused as the wrong kind and not converted to the number 7.
    pt.pack(std::string("7"));
    const std::vector<std::uint8_t> textIdBytes(textId.data(), textId.data() + textId.size());
    if (const auto e = ReadError([&] { return FromMsgPack<Item>(textIdBytes); })) {
        EXPECT_EQ(e->Reason(), Records::ReadFailure::WrongKind);
    }
    auto trailing = ToMsgPack(Item(1, "a"));
    // 0xc0 is a complete nil, so bytes after the record are an error even when they are well
    // formed.
    trailing.push_back(0xc0);
    EXPECT_THROW(FromMsgPack<Item>(trailing), Records::ReadException);
}

// Keys that are themselves arrays or maps: inside a skipped value they are skipped whole, at a
// member's level they fail the read; neither may upset where the record's own map ends.
TEST(RecordMsgPack, ContainerKeysAreSkippedWholeOrRefused) {
    // The function writes exactly one key, however deep, so the same key can be placed at two
    // levels below.
    struct Case {
        const char* what;
        std::function<void(msgpack::packer<msgpack::sbuffer>&)> key;
    };
    // The map key contains the text "id" itself. A reader that looked inside the key could take it
    // for the member.
    const Case cases[] = {
        {"array key",
         [](auto& pk) {
             pk.pack(std::vector<int>{1, 2});
         }},
        {"nested array key",
         [](auto& pk) {
             pk.pack_array(1);
             pk.pack_array(0);
         }},
        {"map key",
         [](auto& pk) {
             pk.pack_map(1);
             pk.pack(std::string("id"));
             pk.pack_array(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgpack::sbuffer skipped;
        msgpack::packer<msgpack::sbuffer> pk(skipped);
        pk.pack_map(3);
        pk.pack(std::string("extra"));
        // The odd key stands inside the value of an unknown member. If it were skipped only in
        // part, its remains would be taken for the 0, and the id and name that follow would be
        // read out of step.
        pk.pack_map(1);
        c.key(pk);
        pk.pack(0);
        pk.pack(std::string("id"));
        pk.pack(7);
        pk.pack(std::string("name"));
        pk.pack(std::string("Bag"));
        EXPECT_EQ(
            FromMsgPack<Item>(std::vector<std::uint8_t>(skipped.data(), skipped.data() + skipped.size())),
            Item(7, "Bag"));

        msgpack::sbuffer refused;
        msgpack::packer<msgpack::sbuffer> pr(refused);
        // Here the same key stands at the record's own level, where only text can name a member.
        // The sound id after it does not save the read.
        pr.pack_map(2);
        c.key(pr);
        pr.pack(0);
        pr.pack(std::string("id"));
        pr.pack(7);
        const std::vector<std::uint8_t> refusedBytes(refused.data(), refused.data() + refused.size());
        if (const auto e = ReadError([&] { return FromMsgPack<Item>(refusedBytes); })) {
            EXPECT_EQ(e->Reason(), Records::ReadFailure::WrongKind) << e->what();
        }
    }
}

TEST(RecordTable, DescribesMembersInDeclarationOrder) {
    const auto& info = Message::WireInfo();
    // The class name and the contract name are kept apart. They agree for Message, while the probe
    // is declared with "probe" in small letters.
    EXPECT_EQ(info.className, "Message");
    EXPECT_EQ(info.contractName, "Message");
    ASSERT_EQ(info.members.size(), 2u);
    EXPECT_EQ(info.members[1].name, "VarMessage");
    EXPECT_EQ(info.members[1].wireName, "message");
    EXPECT_TRUE(info.members[1].Required());
    EXPECT_EQ(Probe::WireInfo().contractName, "probe");
    // Bit n stands for member n in declaration order, so members 0, 3 and 4 give 1 + 8 + 16 = 25.
    // The flag member is written always but is not required, and has no bit.
    EXPECT_EQ(Probe::WireInfo().requiredMask, 0b11001u);  // status, time, ratio
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model

namespace Wamelo::OpenApi::Model {
namespace {

// A record whose constructor takes its members in another order than they are declared.
// clang-format off
class Reordered {
public:
    // Only two values are declared here, so there is no enumerator for 0.
    WAMELO_ENUM(StatusEnum, 200, 400)
    WAMELO_RECORD_BODY(Reordered, "reordered", Custom,
        (Status, "status", std::optional<StatusEnum>, Optional),
        (Text, "text", String, Required))
    // clang-format on

    explicit Reordered(String text = {}, std::optional<StatusEnum> status = {}) {
        // This constructor goes through the setters and so refuses no null, unlike the standard
        // one. With both arguments left out it also serves as the default constructor.
        SetText(std::move(text));
        SetStatus(status);
    }
};

TEST(RecordShapes, CustomConstructorAndDeclarationOrder) {
    const Reordered r("hi", Reordered::StatusEnum::NUMBER_400);
    // The text is the first argument but comes second in the JSON, because writing follows the
    // declaration and not the constructor.
    EXPECT_EQ(Json::Write(r), R"({"status":400,"text":"hi"})");
    EXPECT_EQ(Json::Read<Reordered>(R"({"text":"hi","status":400})"), r);
    // The required text is written although it is null, and the absent optional status is left
    // out.
    EXPECT_EQ(Json::Write(Reordered()), R"({"text":null})");
    EXPECT_THROW(Json::Read<Reordered>(R"({"status":400})"), Json::ReadException);
    // The values must be assigned by member: passing them to this constructor in declaration order
    // would mix up its parameters.
    EXPECT_EQ(FromMsgPack<Reordered>(ToMsgPack(r)), r);
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model

namespace Wamelo::OpenApi::Model {
namespace {

using Records::DateTime;
using Kind = Pallex::UnixEpoch::DateTimeKind;

// A local record with date-times, which only the save store's MessagePack form carries.
// clang-format off
WAMELO_RECORD(Stamped, "Stamped",
              (At, "At", DateTime, Optional),
              (Seen, "Seen", List<DateTime>, Optional),
              (Count, "Count", Int, Optional));
// clang-format on

DateTime At(std::int64_t micros, Kind kind = Kind::Utc) {
    // The moment is a count of microseconds from the epoch and may be negative. The kind is kept
    // beside it and does not shift it.
    return DateTime{std::chrono::microseconds(micros), kind};
}

TEST(RecordDateTime, HasNoJsonForm) {
    // Refused whole, also while the date-time is at its default and would be left out.
    EXPECT_THROW(Json::Write(Stamped()), Pallex::NotSupportedException);
    // The indented form is refused as well, here with a value that is set.
    EXPECT_THROW(Stamped(At(1), nullptr, 1).ToJson(), Pallex::NotSupportedException);
    struct Case {
        const char* json;
        Records::ReadFailure reason;
    };
    // Neither a date text nor a number of seconds is accepted. Null has its own reason because a
    // date-time is a value, and in a list of date-times the element is refused just as a single
    // member is.
    const Case cases[] = {
        {R"({"At":"2026-01-01T00:00:00Z"})", Records::ReadFailure::WrongKind},
        {R"({"At":1767225600})", Records::ReadFailure::WrongKind},
        {R"({"At":null})", Records::ReadFailure::NullValue},
        {R"({"Seen":["2026-01-01T00:00:00Z"]})", Records::ReadFailure::WrongKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (const auto e = JsonReadError<Stamped>(c.json)) {
            EXPECT_EQ(e->Reason(), c.reason) << e->what();
        }
    }
}

TEST(RecordDateTime, EqualityHashAndText) {
    // The same reading is equal whatever its kind; a microsecond apart is not.
    EXPECT_EQ(Stamped(At(5, Kind::Local), nullptr, 0), Stamped(At(5, Kind::Utc), nullptr, 0));
    // The difference is the smallest that the type can hold.
    EXPECT_NE(Stamped(At(5), nullptr, 0), Stamped(At(6), nullptr, 0));
    const auto list = [](std::initializer_list<DateTime> v) {
        return std::make_shared<std::vector<DateTime>>(v);
    };
    // The kind is ignored inside lists too, while the line below shows that the sign of the moment
    // counts.
    EXPECT_EQ(Stamped(At(0), list({At(-1)}), 0), Stamped(At(0), list({At(-1, Kind::Local)}), 0));
    EXPECT_NE(Stamped(At(0), list({At(-1)}), 0), Stamped(At(0), list({At(1)}), 0));

    // A date-time folds as its microseconds' low word XOR their high word, as a long does.
    const std::int64_t micros = (std::int64_t{3} << 32) | 2;
    // The words 2 and 3 fold as 1, the null list is skipped, and the count gives 2420 * 59 + 4 =
    // 142784.
    EXPECT_EQ(Stamped(At(micros), nullptr, 4).GetHashCode(), Fold(Fold(41, 2 ^ 3), 4));

    // The 250000 microseconds print as .25 without closing zeros, and a moment in UTC ends in Z.
    // The list shows only its type.
    EXPECT_EQ(Stamped(At(1767225600LL * 1000000 + 250000), list({At(-1, Kind::Local)}), 2).ToString(),
              "class Stamped {\n"
              "  At: 2026-01-01T00:00:00.25Z\n"
              "  Seen: List<DateTime>\n"
              "  Count: 2\n"
              "}\n");
    // One microsecond before the epoch falls on the last day of 1969. The line end in the searched
    // text shows that a local moment carries no Z.
    EXPECT_NE(Stamped(At(-1, Kind::Local), nullptr, 0).ToString().find("  At: 1969-12-31T23:59:59.999999\n"),
              std::string::npos);
}

TEST(RecordDateTime, MessagePackKeepsTheMicrosecond) {
    // The list holds a moment just before the epoch and two at 2^62 microseconds on either side,
    // far beyond 32-bit seconds.
    const auto list = std::make_shared<std::vector<DateTime>>(
        std::vector<DateTime>{At(-1), At(std::int64_t{1} << 62), At(-(std::int64_t{1} << 62))});
    const Stamped s(At(1767225600LL * 1000000 + 999999), list, 3);
    const Stamped back = FromMsgPack<Stamped>(ToMsgPack(s));
    EXPECT_EQ(back, s);
    // The counts are compared directly as well, so this check does not depend on how record
    // equality treats date-times.
    EXPECT_EQ(back.At().sinceEpoch, s.At().sinceEpoch);
    // A moment before the epoch must come back with its sign and its full range.
    EXPECT_EQ((*back.Seen())[2].sinceEpoch.count(), -(std::int64_t{1} << 62));

    // Nanoseconds below a microsecond are dropped: the moment rounds down.
    const std::vector<std::uint8_t> bytes = {0x81, 0xa2, 'A',  't',  0xd7, 0xff, 0x00, 0x00,
                                             0x0f, 0x9c, 0x00, 0x00, 0x00, 0x01};  // 999 ns after second 1
    // One second and 999 nanoseconds is 1000000.999 microseconds. Rounding to the nearest would
    // give 1000001, so the exact 1000000 shows the cut.
    EXPECT_EQ(FromMsgPack<Stamped>(bytes).At().sinceEpoch.count(), 1000000);
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model
