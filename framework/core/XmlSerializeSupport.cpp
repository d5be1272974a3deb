#include "framework/core/XmlSerializeSupport.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <typeinfo>

#include "framework/core/ErrorText.h"
#include "host/core/Utf8.h"

namespace Pallex::xml_detail {

namespace {

constexpr const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XmlNamespace = "http://www.w3.org/XML/1998/namespace";

struct KindName {
    XmlKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {XmlKind::AnyType, "anyType"},
    {XmlKind::String, "string"},
    {XmlKind::Boolean, "boolean"},
    {XmlKind::Byte, "byte"},
    {XmlKind::UnsignedByte, "unsignedByte"},
    {XmlKind::Short, "short"},
    {XmlKind::UnsignedShort, "unsignedShort"},
    {XmlKind::Int, "int"},
    {XmlKind::UnsignedInt, "unsignedInt"},
    {XmlKind::Long, "long"},
    {XmlKind::UnsignedLong, "unsignedLong"},
    {XmlKind::Float, "float"},
    {XmlKind::Double, "double"},
    {XmlKind::DateTime, "dateTime"},
};

const char* NameOf(XmlKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return "anyType";
}

// Only the simple kinds: an xsi:type naming anything else is refused.
std::optional<XmlKind> SimpleKindNamed(std::string_view name) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind != XmlKind::AnyType && name == entry.name) return entry.kind;
    }
    return std::nullopt;
}

std::optional<XmlKind> RuntimeKindOf(const std::any& value) {
    const std::type_info& t = value.type();
    if (t == typeid(std::string) || t == typeid(const char*)) return XmlKind::String;
    if (t == typeid(bool)) return XmlKind::Boolean;
    if (t == typeid(std::int8_t)) return XmlKind::Byte;
    if (t == typeid(std::uint8_t)) return XmlKind::UnsignedByte;
    if (t == typeid(std::int16_t)) return XmlKind::Short;
    if (t == typeid(std::uint16_t)) return XmlKind::UnsignedShort;
    if (t == typeid(std::int32_t)) return XmlKind::Int;
    if (t == typeid(std::uint32_t)) return XmlKind::UnsignedInt;
    if (t == typeid(std::int64_t) || t == typeid(long long)) return XmlKind::Long;
    if (t == typeid(std::uint64_t) || t == typeid(unsigned long long)) return XmlKind::UnsignedLong;
    if (t == typeid(float)) return XmlKind::Float;
    if (t == typeid(double)) return XmlKind::Double;
    if (t == typeid(UnixEpoch::DateTime)) return XmlKind::DateTime;
    return std::nullopt;
}

// ---- text forms -------------------------------------------------------------------------

template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string Two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string DateTimeText(const UnixEpoch::DateTime& value) {
    using namespace std::chrono;
    const sys_time<microseconds> moment{value.sinceEpoch};
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const auto timeOfDay = moment - day;
    const hh_mm_ss<microseconds> hms{timeOfDay};
    std::string year = std::to_string(static_cast<int>(ymd.year()));
    while (year.size() < 4) year.insert(year.begin(), '0');
    std::string text = year + "-" + Two(static_cast<int>(static_cast<unsigned>(ymd.month()))) + "-" +
                       Two(static_cast<int>(static_cast<unsigned>(ymd.day()))) + "T" +
                       Two(static_cast<int>(hms.hours().count())) + ":" +
                       Two(static_cast<int>(hms.minutes().count())) + ":" +
                       Two(static_cast<int>(hms.seconds().count()));
    if (const auto micros = hms.subseconds().count(); micros != 0) {
        std::string fraction = std::to_string(micros);
        while (fraction.size() < 6) fraction.insert(fraction.begin(), '0');
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    if (value.kind == UnixEpoch::DateTimeKind::Utc) {
        text += "Z";
    } else if (value.kind == UnixEpoch::DateTimeKind::Local) {
        const std::int64_t wall = floor<seconds>(value.sinceEpoch).count();
        std::int64_t offset = UnixEpoch::LocalOffsetSecondsAt(wall);
        offset = UnixEpoch::LocalOffsetSecondsAt(wall - offset);
        const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
        text += (offset < 0 ? "-" : "+") + Two(static_cast<int>(minutes / 60)) + ":" +
                Two(static_cast<int>(minutes % 60));
    }
    return text;
}

std::string TextOf(XmlKind kind, const std::any& value) {
    switch (kind) {
        case XmlKind::String:
            if (value.type() == typeid(const char*)) {
                const char* text = std::any_cast<const char*>(value);
                return text ? text : "";
            }
            return std::any_cast<const std::string&>(value);
        case XmlKind::Boolean:
            return std::any_cast<bool>(value) ? "true" : "false";
        case XmlKind::Byte:
            return std::to_string(static_cast<int>(std::any_cast<std::int8_t>(value)));
        case XmlKind::UnsignedByte:
            return std::to_string(static_cast<int>(std::any_cast<std::uint8_t>(value)));
        case XmlKind::Short:
            return std::to_string(std::any_cast<std::int16_t>(value));
        case XmlKind::UnsignedShort:
            return std::to_string(std::any_cast<std::uint16_t>(value));
        case XmlKind::Int:
            return std::to_string(std::any_cast<std::int32_t>(value));
        case XmlKind::UnsignedInt:
            return std::to_string(std::any_cast<std::uint32_t>(value));
        case XmlKind::Long:
            if (value.type() == typeid(long long)) return std::to_string(std::any_cast<long long>(value));
            return std::to_string(std::any_cast<std::int64_t>(value));
        case XmlKind::UnsignedLong:
            if (value.type() == typeid(unsigned long long)) {
                return std::to_string(std::any_cast<unsigned long long>(value));
            }
            return std::to_string(std::any_cast<std::uint64_t>(value));
        case XmlKind::Float:
            return FloatText(std::any_cast<float>(value));
        case XmlKind::Double:
            return FloatText(std::any_cast<double>(value));
        case XmlKind::DateTime:
            return DateTimeText(std::any_cast<const UnixEpoch::DateTime&>(value));
        case XmlKind::AnyType:
            break;
    }
    throw InvalidOperationException("There was an error generating the XML document.");
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // An escaped carriage return survives the line-end normalisation of readers.
            case '\r':
                out += "&#xD;";
                break;
            default:
                if (u < 0x20 && c != '\t' && c != '\n') {
                    throw InvalidOperationException("There was an error generating the XML document.",
                                                    std::make_exception_ptr(ArgumentException(
                                                        "'\\x" + std::string(1, "0123456789abcdef"[u >> 4]) +
                                                        std::string(1, "0123456789abcdef"[u & 15]) +
                                                        "' is an invalid character in XML text.")));
                }
                out.push_back(c);
        }
    }
}

void AppendElement(std::string& out, const char* name, const std::string& attributes,
                   const std::string& text) {
    out += '<';
    out += name;
    out += attributes;
    if (text.empty()) {
        out += " />";
        return;
    }
    out += '>';
    AppendEscaped(out, text);
    out += "</";
    out += name;
    out += '>';
}

void AppendValue(std::string& out, XmlKind declared, const std::any& value) {
    if (!value.has_value()) {
        out += '<';
        out += NameOf(declared);
        out += " xmlns:xsd=\"";
        out += XsdNamespace;
        out += "\" xmlns:xsi=\"";
        out += XsiNamespace;
        out += "\" xsi:nil=\"true\" />";
        return;
    }
    const std::optional<XmlKind> kind = RuntimeKindOf(value);
    if (!kind || (declared != XmlKind::AnyType && *kind != declared)) {
        throw InvalidOperationException(
            "There was an error generating the XML document.",
            std::make_exception_ptr(InvalidOperationException("The type " + TypeNameOf(value.type()) +
                                                              " may not be used in this context.")));
    }
    std::string attributes;
    if (declared == XmlKind::AnyType) {
        attributes = std::string(" xmlns:q1=\"") + XsdNamespace + "\" xmlns:p1=\"" + XsiNamespace +
                     "\" p1:type=\"q1:" + NameOf(*kind) + "\"";
    }
    AppendElement(out, NameOf(declared), attributes, TextOf(*kind, value));
}

// An in-memory stream's storage: grows to the largest of the size needed, 256 bytes and
// twice the capacity; the whole storage is the result.
class GrowingStorage {
public:
    void Write(std::string_view bytes) {
        const std::size_t needed = length_ + bytes.size();
        if (needed > storage_.size()) {
            storage_.resize(std::max({needed, std::size_t{256}, storage_.size() * 2}), 0);
        }
        std::memcpy(storage_.data() + length_, bytes.data(), bytes.size());
        length_ = needed;
    }
    std::vector<std::uint8_t> Take() { return std::move(storage_); }

private:
    std::vector<std::uint8_t> storage_;
    std::size_t length_ = 0;
};

// ---- reading ----------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& message) { throw XmlException(message); }

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the code point is a character an XML document may hold.
bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':' || u >= 0x80;
}

// At most a short prefix of a reference's text goes into a message.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 32;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

std::uint32_t CharacterReference(std::string_view digits) {
    const bool hex = !digits.empty() && digits.front() == 'x';
    if (hex) digits.remove_prefix(1);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !IsXmlChar(value)) {
        Fail("'&#" + Quote(std::string(hex ? "x" : "") + std::string(digits)) +
             ";' is not a reference to a character XML can hold.");
    }
    return value;
}

// The text with its references replaced. The reader takes no document type, so the five
// predefined entities are the only ones declared.
std::string DecodeReferences(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t amp = raw.find('&', at);
        out.append(raw.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at));
        if (amp == std::string_view::npos) break;
        std::size_t end = amp + 1;
        if (end < raw.size() && raw[end] == '#') ++end;
        while (end < raw.size() && IsNameChar(raw[end])) ++end;
        const std::string_view name = raw.substr(amp + 1, end - amp - 1);
        if (end >= raw.size() || raw[end] != ';' || name.empty()) {
            Fail("'&" + Quote(name) + "' does not end in ';': an entity reference is malformed.");
        }
        if (name.front() == '#') {
            host::AppendUtf8(out, CharacterReference(name.substr(1)));
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "quot") {
            out += '"';
        } else {
            Fail("Reference to undeclared entity '" + Quote(name) + "'.");
        }
        at = end + 1;
    }
    return out;
}

// The parser keeps control characters as text; a document holds none but tab, line feed and
// carriage return, raw or as a reference.
void RefuseControlCharacters(std::string_view raw) {
    for (const char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            const char* hex = "0123456789abcdef";
            Fail(std::string("'\\x") + hex[u >> 4] + hex[u & 15] +
                 "' is an invalid character in an XML document.");
        }
    }
}

void DecodeValue(auto item) {
    const std::string_view raw = item.value();
    RefuseControlCharacters(raw);
    if (raw.find('&') != std::string_view::npos) item.set_value(DecodeReferences(raw).c_str());
}

// Replaces the references in the element's attribute values and in every text and attribute
// value below it, in document order; refuses a control character in any of them.
void DecodeReferences(const pugi::xml_node& element) {
    for (pugi::xml_attribute attribute : element.attributes()) DecodeValue(attribute);
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata) DecodeValue(node);
        if (node.type() == pugi::node_cdata) RefuseControlCharacters(node.value());
        for (pugi::xml_attribute attribute : node.attributes()) DecodeValue(attribute);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        if (node == element) break;
        node = node.next_sibling();
    }
}

bool IsIgnorable(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_declaration:
            return true;
        case pugi::node_pcdata:
            return Trim(node.value()).empty();
        default:
            return false;
    }
}

std::string Describe(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_element:
            return "<" + std::string(node.name()) + ">";
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return "text";
        case pugi::node_doctype:
            return "a document type declaration";
        default:
            return "a node";
    }
}

// The content nodes of an element, less comments, instructions and white space.
std::vector<pugi::xml_node> ContentNodes(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> nodes;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() == pugi::node_doctype) Fail("DTD is prohibited in this XML document.");
        if (!IsIgnorable(child)) nodes.push_back(child);
    }
    return nodes;
}

pugi::xml_node ExpectElement(const std::vector<pugi::xml_node>& nodes, std::size_t index, const char* name,
                             const char* where) {
    if (index >= nodes.size()) Fail(std::string("Expected <") + name + "> in " + where + ".");
    const pugi::xml_node& node = nodes[index];
    if (node.type() != pugi::node_element || std::strcmp(node.name(), name) != 0) {
        Fail(std::string("Expected <") + name + "> in " + where + ", found " + Describe(node) + ".");
    }
    return node;
}

std::pair<std::string_view, std::string_view> SplitQName(std::string_view qname) {
    const std::size_t colon = qname.find(':');
    if (colon == std::string_view::npos) return {{}, qname};
    return {qname.substr(0, colon), qname.substr(colon + 1)};
}

// The namespace a prefix stands for at this element, by the declarations in force.
std::optional<std::string> ResolvePrefix(const pugi::xml_node& element, std::string_view prefix) {
    if (prefix == "xml") return std::string(XmlNamespace);
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        if (const pugi::xml_attribute a = n.attribute(attribute.c_str())) return std::string(a.value());
    }
    if (prefix.empty()) return std::string();
    return std::nullopt;
}

// The attribute with this local name in this namespace.
pugi::xml_attribute FindAttribute(const pugi::xml_node& element, std::string_view ns,
                                  std::string_view local) {
    for (const pugi::xml_attribute& a : element.attributes()) {
        const auto [prefix, name] = SplitQName(a.name());
        if (prefix.empty() || prefix == "xmlns" || name != local) continue;
        const auto resolved = ResolvePrefix(element, prefix);
        if (!resolved) Fail("'" + std::string(prefix) + "' is an undeclared prefix.");
        if (*resolved == ns) return a;
    }
    return {};
}

template <class Int>
Int ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && !std::is_signed_v<Int>)) {
        Fail("The string '" + std::string(text) + "' is not a valid integer value.");
    }
    Int value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Fail("The string '" + std::string(text) + "' is not a valid integer value.");
    }
    return value;
}

template <class F>
F ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "INF") return std::numeric_limits<F>::infinity();
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    F value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Fail("The string '" + std::string(text) + "' is not a valid floating-point value.");
    }
    return value;
}

bool ParseBoolean(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Fail("The string '" + std::string(text) + "' is not a valid Boolean value.");
}

UnixEpoch::DateTime ParseDateTime(std::string_view original) {
    using namespace std::chrono;
    const std::string_view text = Trim(original);
    const auto bad = [&]() { Fail("The string '" + std::string(text) + "' is not a valid dateTime value."); };
    std::size_t at = 0;
    const auto number = [&](std::size_t digits) {
        if (at + digits > text.size()) bad();
        int value = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const char c = text[at + k];
            if (c < '0' || c > '9') bad();
            value = value * 10 + (c - '0');
        }
        at += digits;
        return value;
    };
    const auto expect = [&](char c) {
        if (at >= text.size() || text[at] != c) bad();
        ++at;
    };
    const int y = number(4);
    expect('-');
    const int mo = number(2);
    expect('-');
    const int d = number(2);
    expect('T');
    const int h = number(2);
    expect(':');
    const int mi = number(2);
    expect(':');
    const int s = number(2);
    long long micros = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 6) micros = micros * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) bad();
        for (int k = digits; k < 6; ++k) micros *= 10;
    }
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!ymd.ok() || y < 1 || h > 23 || mi > 59 || s > 59) bad();
    microseconds wall =
        sys_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) + microseconds(micros);
    if (at == text.size()) return {wall, UnixEpoch::DateTimeKind::Unspecified};
    if (text[at] == 'Z' && at + 1 == text.size()) return {wall, UnixEpoch::DateTimeKind::Utc};
    if (text[at] != '+' && text[at] != '-') bad();
    const bool negative = text[at] == '-';
    ++at;
    const int oh = number(2);
    expect(':');
    const int om = number(2);
    if (at != text.size() || oh > 14 || om > 59) bad();
    const seconds offset = hours(oh) + minutes(om);
    const microseconds utc = negative ? wall + offset : wall - offset;
    // A zoned reading is converted to local time, as the platform's reader does.
    const std::int64_t utcSeconds = floor<seconds>(utc).count();
    return {utc + seconds(UnixEpoch::LocalOffsetSecondsAt(utcSeconds)), UnixEpoch::DateTimeKind::Local};
}

std::any ParseValue(XmlKind kind, const std::string& text) {
    switch (kind) {
        case XmlKind::String:
            return text;
        case XmlKind::Boolean:
            return ParseBoolean(text);
        case XmlKind::Byte:
            return ParseInteger<std::int8_t>(text);
        case XmlKind::UnsignedByte:
            return ParseInteger<std::uint8_t>(text);
        case XmlKind::Short:
            return ParseInteger<std::int16_t>(text);
        case XmlKind::UnsignedShort:
            return ParseInteger<std::uint16_t>(text);
        case XmlKind::Int:
            return ParseInteger<std::int32_t>(text);
        case XmlKind::UnsignedInt:
            return ParseInteger<std::uint32_t>(text);
        case XmlKind::Long:
            return ParseInteger<std::int64_t>(text);
        case XmlKind::UnsignedLong:
            return ParseInteger<std::uint64_t>(text);
        case XmlKind::Float:
            return ParseFloat<float>(text);
        case XmlKind::Double:
            return ParseFloat<double>(text);
        case XmlKind::DateTime:
            return ParseDateTime(text);
        case XmlKind::AnyType:
            break;
    }
    Fail("No simple kind to read.");
}

std::any Deserialize(const pugi::xml_node& element, XmlKind declared) {
    const char* expected = NameOf(declared);
    const auto [prefix, local] = SplitQName(element.name());
    const auto ns = ResolvePrefix(element, prefix);
    if (!ns) Fail("'" + std::string(prefix) + "' is an undeclared prefix.");
    if (local != expected || !ns->empty()) {
        Fail("<" + std::string(local) + " xmlns='" + *ns + "'> was not expected.");
    }
    if (const pugi::xml_attribute nil = FindAttribute(element, XsiNamespace, "nil")) {
        const std::string_view value = Trim(nil.value());
        if (value == "true" || value == "1") return {};
    }
    XmlKind kind = declared;
    if (const pugi::xml_attribute type = FindAttribute(element, XsiNamespace, "type")) {
        const auto [typePrefix, typeName] = SplitQName(Trim(type.value()));
        const auto typeNs = ResolvePrefix(element, typePrefix);
        if (!typeNs) Fail("'" + std::string(typePrefix) + "' is an undeclared prefix.");
        const std::optional<XmlKind> named = SimpleKindNamed(typeName);
        if (*typeNs != XsdNamespace || !named) {
            Fail("The specified type is not recognized: name='" + std::string(typeName) + "', namespace='" +
                 *typeNs + "'.");
        }
        if (declared != XmlKind::AnyType && *named != declared) {
            Fail("The specified type '" + std::string(typeName) + "' does not match the declared type.");
        }
        kind = *named;
    } else if (declared == XmlKind::AnyType) {
        Fail("A general object value carries no simple type.");
    }
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                text += child.value();
                break;
            case pugi::node_comment:
            case pugi::node_pi:
                break;
            default:
                Fail("Unexpected " + Describe(child) + " inside <" + std::string(element.name()) + ">.");
        }
    }
    return ParseValue(kind, text);
}

std::any ReadHolder(const pugi::xml_node& holder, XmlKind declared) {
    const std::vector<pugi::xml_node> nodes = ContentNodes(holder);
    if (nodes.empty() || nodes[0].type() != pugi::node_element) {
        Fail("Expected an element in <" + std::string(holder.name()) + ">.");
    }
    if (nodes.size() > 1) Fail("Expected the end of <" + std::string(holder.name()) + ">.");
    return Deserialize(nodes[0], declared);
}

// The document's bytes up to the zero tail: a zero byte (a zero unit in UTF-16) ends the data.
std::span<const std::uint8_t> DocumentBytes(std::span<const std::uint8_t> buffer) {
    const bool utf16 = buffer.size() >= 2 &&
                       ((buffer[0] == 0xff && buffer[1] == 0xfe) || (buffer[0] == 0xfe && buffer[1] == 0xff));
    if (utf16) {
        for (std::size_t i = 2; i + 1 < buffer.size(); i += 2) {
            if (buffer[i] == 0 && buffer[i + 1] == 0) return buffer.first(i);
        }
        return buffer.first(buffer.size() & ~std::size_t{1});
    }
    const auto zero = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
    return buffer.first(static_cast<std::size_t>(zero - buffer.begin()));
}

}  // namespace

std::vector<std::uint8_t> Write(XmlKind keyKind, XmlKind valueKind, const Entries& entries) {
    std::string document;
    if (entries.empty()) {
        document = "<Dictionary />";
    } else {
        document = "<Dictionary>";
        for (const auto& [key, value] : entries) {
            document += "<KeyValuePair><Key>";
            AppendValue(document, keyKind, key);
            document += "</Key><Value>";
            AppendValue(document, valueKind, value);
            document += "</Value></KeyValuePair>";
        }
        document += "</Dictionary>";
    }
    GrowingStorage storage;
    storage.Write("\xEF\xBB\xBF");
    storage.Write(document);
    return storage.Take();
}

void Read(XmlKind keyKind, XmlKind valueKind, std::span<const std::uint8_t> buffer, const Store& store) {
    const std::span<const std::uint8_t> bytes = DocumentBytes(buffer);
    pugi::xml_document document;
    // References are replaced here rather than by the parser, which keeps an undeclared one as text.
    const unsigned flags =
        (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata | pugi::parse_doctype;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_auto);
    if (!parsed) {
        Fail(std::string("The XML document is malformed: ") + parsed.description() + " at offset " +
             std::to_string(parsed.offset) + ".");
    }
    const std::vector<pugi::xml_node> top = ContentNodes(document);
    const pugi::xml_node root = ExpectElement(top, 0, "Dictionary", "the document");
    // Each entry's references are read as the entry is: a bad one keeps the entries before it.
    for (pugi::xml_attribute attribute : root.attributes()) DecodeValue(attribute);
    const std::vector<pugi::xml_node> pairs = ContentNodes(root);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const pugi::xml_node pair = ExpectElement(pairs, i, "KeyValuePair", "<Dictionary>");
        DecodeReferences(pair);
        const std::vector<pugi::xml_node> parts = ContentNodes(pair);
        const pugi::xml_node keyHolder = ExpectElement(parts, 0, "Key", "<KeyValuePair>");
        std::any key = ReadHolder(keyHolder, keyKind);
        const pugi::xml_node valueHolder = ExpectElement(parts, 1, "Value", "<KeyValuePair>");
        std::any value = ReadHolder(valueHolder, valueKind);
        if (parts.size() > 2) Fail("Expected the end of <KeyValuePair>, found " + Describe(parts[2]) + ".");
        store(std::move(key), std::move(value));
    }
}

}  // namespace Pallex::xml_detail
