/*
 * Checks how dictionaries are written as XML bytes and read back. ToXml writes a byte order mark,
 * one KeyValuePair element per entry and often a tail of zero bytes, because the storage it
 * returns can be larger than the document. WriteFromXml adds the entries to a dictionary that
 * already exists, one by one, and throws XmlException at the first thing it does not accept.
 * Values of type std::any carry their kind in a type attribute, while typed dictionaries use the
 * element of their declared type.
 */
#include "framework/core/XmlSerializeSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "host/engine/Clock.h"

namespace Pallex {
namespace {

using Dict = std::map<std::string, std::any>;
using Bytes = std::vector<std::uint8_t>;

// The UTF-8 byte order mark that ToXml puts before the root element.
const std::string kBom = "\xEF\xBB\xBF";
// Ends inside the open type attribute, so each use goes on with the kind and the closing quote, as
// in kTyped + "int\">5". The prefixes are declared on the element itself.
const std::string kTyped =
    " xmlns:q1=\"http://www.w3.org/2001/XMLSchema\" xmlns:p1=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "p1:type=\"q1:";

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The written document without its zero tail.
std::string Document(const Bytes& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // XML text cannot hold a zero byte, so the first one marks the end of the document. Without
    // one, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\0'));
}

// The dictionary is local, so when reading throws, the entries read so far are lost with it. Tests
// that look at them call WriteFromXml themselves.
Dict Read(const std::string& text) {
    Dict dict;
    const Bytes bytes = ToBytes(text);
    XmlSerializeSupport::WriteFromXml(dict, bytes);
    return dict;
}

TEST(XmlSerializeSupport, EmptyDictionaryIsSelfClosingAndPadded) {
    const Bytes bytes = XmlSerializeSupport::ToXml(Dict{});
    // 256 bytes is the smallest storage; the mark and the self-closed root take only 17 of them.
    ASSERT_EQ(bytes.size(), 256u);
    const std::string expected = kBom + "<Dictionary />";
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + expected.size()), expected);
    for (std::size_t i = expected.size(); i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;

    // Reads the padded bytes as they are, so the zero tail must be skipped. A document without
    // entries leaves the target as it was.
    Dict target{{"kept", std::any(1)}};
    XmlSerializeSupport::WriteFromXml(target, bytes);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(target["kept"]), 1);
}

TEST(XmlSerializeSupport, ExactBytesOfASmallDictionary) {
    // The map sorts its keys, so the entry with the empty key, added fourth, is written first.
    const Dict dict{{"a", std::any(5)},
                    {"b", std::any(std::string("x<&>y"))},
                    {"c", std::any()},
                    {"", std::any(true)},
                    {"e", std::any(std::string())}};
    const Bytes bytes = XmlSerializeSupport::ToXml(dict);
    // An empty string, as key or value, becomes a self-closed element and keeps its type. A value
    // that holds nothing has no type and is marked with xsi:nil, which is how the two stay apart.
    const std::string expected =
        kBom +
        "<Dictionary>"
        "<KeyValuePair><Key><string /></Key><Value><anyType" +
        kTyped +
        "boolean\">true</anyType></Value></KeyValuePair>"
        "<KeyValuePair><Key><string>a</string></Key><Value><anyType" +
        kTyped +
        "int\">5</anyType></Value></KeyValuePair>"
        "<KeyValuePair><Key><string>b</string></Key><Value><anyType" +
        kTyped +
        "string\">x&lt;&amp;&gt;y</anyType></Value></KeyValuePair>"
        "<KeyValuePair><Key><string>c</string></Key><Value><anyType "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" /></Value></KeyValuePair>"
        "<KeyValuePair><Key><string>e</string></Key><Value><anyType" +
        kTyped +
        "string\" /></Value></KeyValuePair>"
        "</Dictionary>";
    EXPECT_EQ(Document(bytes), expected);
    // Past twice the first 256 bytes, the storage is exactly the size needed.
    EXPECT_EQ(bytes.size(), expected.size());
}

TEST(XmlSerializeSupport, StorageGrowsByDoublingOrToTheSizeNeeded) {
    // The envelope of one entry takes 237 bytes, the mark included.
    const std::pair<std::size_t, std::size_t> cases[] = {{10, 256},  {19, 256}, {20, 512},
                                                         {275, 512}, {276, 0},  {700, 0}};
    // With 237 bytes around the value, 19 characters fill 256 exactly and 20 need 257, so the
    // storage doubles to 512. In the same way 275 fills 512, and 276 needs 513, past one doubling,
    // so the size becomes exact. A capacity of 0 in the table stands for that exact size.
    for (const auto& [length, capacity] : cases) {
        SCOPED_TRACE(length);
        const Bytes bytes = XmlSerializeSupport::ToXml(Dict{{"k", std::any(std::string(length, 'v'))}});
        const std::size_t written = Document(bytes).size();
        EXPECT_EQ(bytes.size(), capacity == 0 ? written : capacity);
        // Whatever the storage did, the document must be complete enough to be read again as one
        // entry.
        EXPECT_EQ(Read(Document(bytes)).size(), 1u);
    }
}

TEST(XmlSerializeSupport, EveryKindRoundTrips) {
    // The fraction uses all six digits, so a writer that kept only milliseconds would fail the
    // comparison below.
    const UnixEpoch::DateTime utc{std::chrono::microseconds(1700000000123456LL),
                                  UnixEpoch::DateTimeKind::Utc};
    // This one lies a year before 1970 and has no zone, so it covers a negative reading and a form
    // without an offset.
    const UnixEpoch::DateTime unspecified{std::chrono::seconds(-86400 * 365),
                                          UnixEpoch::DateTimeKind::Unspecified};
    // The integers are mostly the limits of their types. The lowest ones are written as a
    // difference because the literal without its minus sign would not fit the type.
    const Dict dict{
        {"i8", std::any(std::int8_t(-8))},
        {"u8", std::any(std::uint8_t(200))},
        {"i16", std::any(std::int16_t(-30000))},
        {"u16", std::any(std::uint16_t(65535))},
        {"i32", std::any(std::int32_t(-2147483647 - 1))},
        {"u32", std::any(std::uint32_t(4294967295u))},
        {"i64", std::any(std::int64_t(-9223372036854775807LL - 1))},
        {"u64", std::any(std::uint64_t(18446744073709551615ULL))},
        {"f", std::any(0.1f)},
        {"d", std::any(1e300)},
        {"dinf", std::any(-HUGE_VAL)},
        {"bool", std::any(false)},
        {"text", std::any(std::string("line\r\nnext\ttab \xe3\x81\x82 \"q\" 'a'"))},
        {"spaces", std::any(std::string("   "))},
        {"utc", std::any(utc)},
        {"plain", std::any(unspecified)},
        {"none", std::any()},
    };
    const Dict back = Read(std::string(Document(XmlSerializeSupport::ToXml(dict))));
    ASSERT_EQ(back.size(), dict.size());
    // any_cast throws when the held type differs, so each of these lines checks that the exact
    // type came back as well as the value.
    EXPECT_EQ(std::any_cast<std::int8_t>(back.at("i8")), -8);
    EXPECT_EQ(std::any_cast<std::uint8_t>(back.at("u8")), 200);
    EXPECT_EQ(std::any_cast<std::int16_t>(back.at("i16")), -30000);
    EXPECT_EQ(std::any_cast<std::uint16_t>(back.at("u16")), 65535);
    EXPECT_EQ(std::any_cast<std::int32_t>(back.at("i32")), -2147483647 - 1);
    EXPECT_EQ(std::any_cast<std::uint32_t>(back.at("u32")), 4294967295u);
    EXPECT_EQ(std::any_cast<std::int64_t>(back.at("i64")), -9223372036854775807LL - 1);
    EXPECT_EQ(std::any_cast<std::uint64_t>(back.at("u64")), 18446744073709551615ULL);
    // The comparison is exact, so the written digits must be enough to restore the same float, not
    // just a close one.
    EXPECT_EQ(std::any_cast<float>(back.at("f")), 0.1f);
    EXPECT_EQ(std::any_cast<double>(back.at("d")), 1e300);
    EXPECT_EQ(std::any_cast<double>(back.at("dinf")), -HUGE_VAL);
    EXPECT_EQ(std::any_cast<bool>(back.at("bool")), false);
    // A raw carriage return reads back as a line feed, so this text survives only if the writer
    // puts the carriage return in the document as a reference.
    EXPECT_EQ(std::any_cast<std::string>(back.at("text")), "line\r\nnext\ttab \xe3\x81\x82 \"q\" 'a'");
    // Blanks between elements are ignored, but blanks that make up a whole string value have to be
    // kept.
    EXPECT_EQ(std::any_cast<std::string>(back.at("spaces")), "   ");
    EXPECT_EQ(std::any_cast<UnixEpoch::DateTime>(back.at("utc")), utc);
    EXPECT_EQ(std::any_cast<UnixEpoch::DateTime>(back.at("plain")), unspecified);
    EXPECT_FALSE(back.at("none").has_value());
}

TEST(XmlSerializeSupport, LocalDateTimeCarriesItsOffset) {
    host::Clock::UseManual(host::Clock::kTestStartUnixSeconds);
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    // In UTC this is 2023-11-14 at 22:13:20; nine hours later it is 07:13:20 on the 15th, the text
    // looked for below.
    const UnixEpoch::DateTime local = UnixEpoch::ToDateTime(1700000000);
    const Bytes bytes = XmlSerializeSupport::ToXml(Dict{{"t", std::any(local)}});
    EXPECT_NE(Document(bytes).find(">2023-11-15T07:13:20+09:00<"), std::string::npos);
    const Dict back = Read(Document(bytes));
    EXPECT_EQ(std::any_cast<UnixEpoch::DateTime>(back.at("t")), local);
    // A UTC reading comes back as local time in the reader's zone.
    const Dict zoned =
        Read("<Dictionary><KeyValuePair><Key><string>t</string></Key><Value><anyType" + kTyped +
             "dateTime\">2023-11-14T22:13:20.5-00:00</anyType></Value></KeyValuePair></Dictionary>");
    // The reading had an explicit offset, so it names a fixed moment and is converted: 22:13:20.5
    // in UTC becomes local time at +9 hours, with the half second kept.
    const auto t = std::any_cast<UnixEpoch::DateTime>(zoned.at("t"));
    EXPECT_EQ(t.kind, UnixEpoch::DateTimeKind::Local);
    EXPECT_EQ(t.sinceEpoch, std::chrono::seconds(1700000000 + 9 * 3600) + std::chrono::milliseconds(500));
    // These are plain tests without a fixture, so the manual clock has to be put back by hand for
    // the tests that follow.
    host::Clock::ResetForTests();
}

TEST(XmlSerializeSupport, TypedDictionariesUseTheirDeclaredElements) {
    // The value type is known from the map, so the value is a plain string element without a type
    // attribute.
    const std::map<std::string, std::string> texts{{"k", "v"}};
    EXPECT_EQ(Document(XmlSerializeSupport::ToXml(texts)),
              kBom +
                  "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><string>v</string></Value>"
                  "</KeyValuePair></Dictionary>");
    const std::map<std::string, int> numbers{{"n", 42}};
    const Bytes numberBytes = XmlSerializeSupport::ToXml(numbers);
    std::map<std::string, int> back;
    XmlSerializeSupport::WriteFromXml(back, numberBytes);
    EXPECT_EQ(back.at("n"), 42);

    // A general-object document does not read as a typed one.
    const Bytes objects = XmlSerializeSupport::ToXml(Dict{{"n", std::any(42)}});
    // The value element here is anyType, while a map of int expects an int element. The reader
    // does not convert between the two, even though the stored number would fit.
    EXPECT_THROW(XmlSerializeSupport::WriteFromXml(back, objects), XmlException);
}

TEST(XmlSerializeSupport, ReadingReplacesKeysAndKeepsTheRest) {
    Dict target{{"a", std::any(1)}, {"z", std::any(std::string("stay"))}};
    // The key a is in both dictionaries, b only in the document and z only in the target, one for
    // each way an entry can go.
    const Bytes bytes = XmlSerializeSupport::ToXml(Dict{{"a", std::any(2)}, {"b", std::any(3)}});
    XmlSerializeSupport::WriteFromXml(target, bytes);
    EXPECT_EQ(std::any_cast<int>(target["a"]), 2);
    EXPECT_EQ(std::any_cast<int>(target["b"]), 3);
    EXPECT_EQ(std::any_cast<std::string>(target["z"]), "stay");

    const std::string pair1 = "<KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
                              "int\">1</anyType></Value></KeyValuePair>";
    const std::string pair2 = "<KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
                              "int\">2</anyType></Value></KeyValuePair>";
    // A key that occurs twice in one document is no error: entries are applied in order, so the
    // later value 2 wins.
    EXPECT_EQ(std::any_cast<int>(Read("<Dictionary>" + pair1 + pair2 + "</Dictionary>").at("k")), 2);
}

TEST(XmlSerializeSupport, HandMadeDocumentsReadTheSame) {
    // Uses what ToXml does not write but XML allows: a declaration, comments, a processing
    // instruction, white space between elements, a CDATA section and other prefixes declared on
    // the root. The reader must not depend on the writer's exact layout.
    const std::string handMade =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- saved -->\n"
        "<Dictionary xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <KeyValuePair>\n"
        "    <Key> <string>n</string> </Key>\n"
        "    <!-- the value -->\n"
        "    <Value><anyType i:type=\"xs:long\"> 7 </anyType></Value>\n"
        "  </KeyValuePair>\n"
        "  <?note ignored?>\n"
        "  <KeyValuePair><Key><string>t</string></Key><Value><anyType "
        "i:type=\"xs:string\"><![CDATA[a<b]]></anyType>"
        "</Value></KeyValuePair>\n"
        "  <KeyValuePair><Key><string>x</string></Key><Value><anyType "
        "i:nil=\"true\"/></Value></KeyValuePair>\n"
        "</Dictionary>\n";
    // The zero tail may be of any length, also after white space that follows the root.
    std::string withTail = handMade + std::string(1000, '\0');
    const Dict dict = Read(withTail);
    ASSERT_EQ(dict.size(), 3u);
    // Blanks around a number are dropped before it is read, and xs:long decides that it comes back
    // as a 64-bit integer.
    EXPECT_EQ(std::any_cast<std::int64_t>(dict.at("n")), 7);
    // Inside CDATA the < is plain text and needs no escape.
    EXPECT_EQ(std::any_cast<std::string>(dict.at("t")), "a<b");
    EXPECT_FALSE(dict.at("x").has_value());
    EXPECT_TRUE(Read("<Dictionary></Dictionary>").empty());
}

TEST(XmlSerializeSupport, PrefixesResolveThroughDeclarationsNotTheirText) {
    // "xsi" here names some other namespace, so the attribute is not a type.
    const std::string wrongPrefix =
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType xmlns:xsi=\"urn:other\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xsi:type=\"xsd:int\">1</anyType></Value></KeyValuePair>"
        "</Dictionary>";
    // The attribute belongs to urn:other, so the value counts as having no type, and a value with
    // neither a type nor a nil mark is refused.
    EXPECT_THROW(Read(wrongPrefix), XmlException);
}

TEST(XmlSerializeSupport, MalformedOrUnexpectedDocumentsFail) {
    // A valid entry, so that in the case using it only the loose text before it can be the reason
    // for the failure.
    const std::string okPair = "<KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
                               "int\">1</anyType></Value></KeyValuePair>";
    // The first cases break the structure: no root, an unclosed or wrong root, a wrong child, a
    // key or value left out, a key that is not a string, and text between elements. The later ones
    // have sound structure but a type that does not resolve to a simple kind or content that does
    // not fit it, such as 99999999999 for an int or 30 February for a date.
    const std::string cases[] = {
        "",
        "<Dictionary>",
        "<Dict />",
        "<Dictionary><Pair/></Dictionary>",
        "<Dictionary><KeyValuePair><Value/></KeyValuePair></Dictionary>",
        "<Dictionary><KeyValuePair><Key><string>k</string></Key></KeyValuePair></Dictionary>",
        "<Dictionary><KeyValuePair><Key><int>1</int></Key><Value/></KeyValuePair></Dictionary>",
        "<Dictionary>text" + okPair + "</Dictionary>",
        // A type outside the simple kinds, in the schema namespace or another one.
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
            "ArrayOfString\">1</anyType></Value></KeyValuePair></Dictionary>",
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType xmlns:q1=\"urn:evil\" "
        "xmlns:p1=\""
        "http://www.w3.org/2001/XMLSchema-instance\" "
        "p1:type=\"q1:int\">1</anyType></Value></KeyValuePair></Dictionary>",
        // No type at all, and an undeclared prefix.
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType>1</anyType></Value></"
        "KeyValuePair>"
        "</Dictionary>",
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType "
        "u:type=\"q:int\">1</anyType></Value>"
        "</KeyValuePair></Dictionary>",
        // Content that does not read as its kind.
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
            "int\">99999999999</anyType></Value></KeyValuePair></Dictionary>",
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
            "boolean\">yes</anyType></Value></KeyValuePair></Dictionary>",
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType" + kTyped +
            "dateTime\">2024-02-30T00:00:00</anyType></Value></KeyValuePair></Dictionary>",
    };
    for (const std::string& text : cases) {
        // Puts the document's text into the failure message, since the cases share one assertion.
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), XmlException);
    }
}

TEST(XmlSerializeSupport, DocumentTypeDeclarationsAreRefused) {
    const std::string withEntity =
        "<!DOCTYPE Dictionary [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<Dictionary><KeyValuePair><Key><string>k</string></Key><Value><anyType" +
        kTyped + "string\">&e;</anyType></Value></KeyValuePair></Dictionary>";
    // The document declares the entity before using it, so a reader that honoured such
    // declarations would accept it. The exception shows that the declaration itself is refused.
    EXPECT_THROW(Read(withEntity), XmlException);
}

TEST(XmlSerializeSupport, EntriesBeforeAFailureStay) {
    const std::string text =
        "<Dictionary><KeyValuePair><Key><string>first</string></Key><Value><anyType" + kTyped +
        "int\">1</anyType></Value></KeyValuePair><KeyValuePair><Key><string>second</string>"
        "</Key></KeyValuePair></Dictionary>";
    // Kept outside the call so that it can be looked at after the throw.
    Dict dict;
    // The second entry has no Value element. By then the first one has been stored, and a failure
    // does not take it back, so a caller who needs all or nothing has to read into a separate
    // dictionary.
    EXPECT_THROW(XmlSerializeSupport::WriteFromXml(dict, ToBytes(text)), XmlException);
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(dict["first"]), 1);
}

TEST(XmlSerializeSupport, ValuesWithoutAnXmlFormAreRefusedWhenWriting) {
    // A vector is not one of the simple kinds, so there is no type name to write for it.
    EXPECT_THROW(XmlSerializeSupport::ToXml(Dict{{"v", std::any(std::vector<int>{1})}}),
                 InvalidOperationException);
    // XML 1.0 has no way to hold this control character, not even as a reference, so writing fails
    // instead of producing a document that cannot be read.
    EXPECT_THROW(XmlSerializeSupport::ToXml(Dict{{"v", std::any(std::string("bell\x07"))}}),
                 InvalidOperationException);
    // Keys go through the same check as string values.
    EXPECT_THROW(XmlSerializeSupport::ToXml(Dict{{std::string("\x01"), std::any(1)}}),
                 InvalidOperationException);
}

}  // namespace
}  // namespace Pallex

namespace Pallex {
namespace {

// Puts the key and value into the document as given, without escaping, so that tests can pass
// references and malformed markup. valueAttributes has to start with a blank, since it follows the
// type attribute directly.
std::string OneString(const std::string& key, const std::string& value, const std::string& valueAttributes = "") {
    return "<Dictionary><KeyValuePair><Key><string>" + key + "</string></Key><Value><anyType" + kTyped + "string\"" +
           valueAttributes + ">" + value + "</anyType></Value></KeyValuePair></Dictionary>";
}

TEST(XmlSerializeSupport, PredefinedAndCharacterReferencesAreReplaced) {
    const Dict dict = Read(OneString("k&amp;&#107;", "&lt;a&gt; &amp; &quot;&apos; &#233;&#x1F600;&#xA;"));
    ASSERT_EQ(dict.size(), 1u);
    // References count in keys as well: &#107; is the letter k, so the key is "k&k". Character
    // references become UTF-8, two bytes for 233 and four for 1F600, and &#xA; gives a line feed.
    EXPECT_EQ(std::any_cast<std::string>(dict.at("k&k")), "<a> & \"' \xC3\xA9\xF0\x9F\x98\x80\n");
    // A reference in an attribute value is replaced before the value is read.
    const std::string nilByReference =
        "<Dictionary><KeyValuePair><Key><string>n</string></Key><Value><anyType "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-&#105;nstance\" i:nil=\"&#116;rue\"/></Value></KeyValuePair>"
        "</Dictionary>";
    // &#105; is the letter i that completes the namespace name, and &#116; is the t of "true". The
    // nil mark is found only if both are replaced before namespaces are resolved and the value is
    // compared.
    EXPECT_FALSE(Read(nilByReference).at("n").has_value());
}

TEST(XmlSerializeSupport, UndeclaredEntitiesAndMalformedReferencesAreRefused) {
    // The unknown entity is tried in each place text can occur: value, key, attribute and between
    // elements. Next come an ampersand that starts no reference, one without its semicolon, and
    // references without a name or valid digits. The last five are well formed but name no allowed
    // character: two control codes, a surrogate, a number past 10FFFF and one too long for the
    // usual integer types.
    const std::string cases[] = {
        OneString("k", "&unknown;"),
        OneString("&unknown;", "v"),
        OneString("k", "v", " note=\"&unknown;\""),
        "<Dictionary>&unknown;</Dictionary>",
        OneString("k", "a & b"),
        OneString("k", "&lt"),
        OneString("k", "&;"),
        OneString("k", "&#;"),
        OneString("k", "&#x;"),
        OneString("k", "&#12a;"),
        OneString("k", "&#1;"),
        OneString("k", "&#0;"),
        OneString("k", "&#xD800;"),
        OneString("k", "&#x110000;"),
        OneString("k", "&#99999999999999999999;"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), XmlException);
    }
    try {
        // The entity name is 10000 characters long, so a message that quoted it in full would be
        // far over the limit of 200 checked below.
        Read(OneString("k", "&" + std::string(10000, 'e') + ";"));
        ADD_FAILURE() << "read a long undeclared entity";
    } catch (const XmlException& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u) << "the message quotes a short prefix";
    }
}

// Control characters are refused in a value, in a key, inside CDATA and in an attribute the reader
// has no use for. The first string is put together from two parts because \x16b would be read as
// one longer hex escape.
TEST(XmlSerializeSupport, RawControlCharactersAreRefused) {
    // The writer refuses to write them, so a document holding one was not written by it.
    const std::string cases[] = {
        OneString("k", std::string("a\x16") + "b"),
        OneString("k\x01", "v"),
        OneString("k", "<![CDATA[\x1f]]>"),
        OneString("k", "v", " note=\"\x02\""),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), XmlException);
    }
    const Dict dict = Read(OneString("k", "tab\tline\nreturn\r"));
    // Tab and line feed are allowed and stay as they are. XML turns a raw carriage return into a
    // line feed, so the text ends in \n.
    EXPECT_EQ(std::any_cast<std::string>(dict.at("k")), "tab\tline\nreturn\n");
}

TEST(XmlSerializeSupport, EntriesBeforeAnUndeclaredEntityStay) {
    // The failure now lies in the text of the second key, so it arises while that entry is being
    // read and before anything of it is stored.
    const std::string text = "<Dictionary><KeyValuePair><Key><string>first</string></Key><Value><anyType" + kTyped +
                             "int\">1</anyType></Value></KeyValuePair><KeyValuePair><Key><string>&x;</string></Key>"
                             "<Value><anyType" + kTyped + "int\">2</anyType></Value></KeyValuePair></Dictionary>";
    Dict dict;
    EXPECT_THROW(XmlSerializeSupport::WriteFromXml(dict, ToBytes(text)), XmlException);
    // One entry means that the second was not added under an empty or partly read key either.
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(dict["first"]), 1);
}

}  // namespace
}  // namespace Pallex
