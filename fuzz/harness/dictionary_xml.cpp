// Saved dictionaries read from their XML bytes: whatever is read writes back and reads the same.
#include <any>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "framework/core/XmlSerializeSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <class Dictionary>
void RoundTrip(std::span<const std::uint8_t> data) {
    Dictionary dictionary;
    try {
        Pallex::XmlSerializeSupport::WriteFromXml(dictionary, data);
    } catch (const std::exception&) {
        return;
    }
    const std::vector<std::uint8_t> written = Pallex::XmlSerializeSupport::ToXml(dictionary);
    Dictionary again;
    Pallex::XmlSerializeSupport::WriteFromXml(again, written);
    WAMELO_FUZZ_CHECK(Pallex::XmlSerializeSupport::ToXml(again) == written);
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

WAMELO_FUZZ_TARGET(dictionary_xml) {
    RoundTrip<std::map<std::string, std::any>>(data);
    RoundTrip<std::map<std::int32_t, std::string>>(data);
    RoundTrip<std::map<std::string, double>>(data);
}

WAMELO_FUZZ_SEEDS(dictionary_xml) {
    using DateTime = Pallex::UnixEpoch::DateTime;
    using DateTimeKind = Pallex::UnixEpoch::DateTimeKind;
    const std::map<std::string, std::any> everyKind{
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
        {"text", std::any(std::string("line\r\nnext\ttab \xe3\x81\x82 \"q\" 'a' <&>"))},
        {"utc", std::any(DateTime{std::chrono::microseconds(1700000000123456LL), DateTimeKind::Utc})},
        {"plain", std::any(DateTime{std::chrono::seconds(-86400 * 365), DateTimeKind::Unspecified})},
        {"none", std::any()},
    };
    std::vector<std::string> seeds;
    seeds.push_back(Bytes(Pallex::XmlSerializeSupport::ToXml(everyKind)));
    seeds.push_back(Bytes(
        Pallex::XmlSerializeSupport::ToXml(std::map<std::int32_t, std::string>{{1, "one"}, {-2, "two"}})));
    seeds.push_back(
        Bytes(Pallex::XmlSerializeSupport::ToXml(std::map<std::string, double>{{"pi", 3.14159}})));
    seeds.push_back(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- saved -->\n"
        "<Dictionary xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <KeyValuePair><Key> <string>n&amp;&#233;</string> </Key>\n"
        "    <Value><anyType i:type=\"xs:long\"> 7 </anyType></Value></KeyValuePair>\n"
        "  <?note ignored?>\n"
        "  <KeyValuePair><Key><string>t</string></Key><Value><anyType "
        "i:type=\"xs:string\"><![CDATA[a<b]]></anyType></Value></KeyValuePair>\n"
        "  <KeyValuePair><Key><string>x</string></Key><Value><anyType "
        "i:nil=\"true\"/></Value></KeyValuePair>\n"
        "</Dictionary>\n");
    return seeds;
}
