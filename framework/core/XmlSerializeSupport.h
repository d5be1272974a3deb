// Dictionaries as UTF-8 XML bytes and back: the stored form of cloud-saved game records,
// so the bytes written are fixed (a byte-order mark, a "Dictionary" root holding one
// "KeyValuePair" of "Key" and "Value" per entry, no white space, a zero tail up to the
// storage capacity). Keys and values are written as XML Schema simple kinds; a general
// object value (std::any) carries its kind in xsi:type, an empty std::any is xsi:nil.
// Reading refuses document type declarations and maps xsi:type only to the simple kinds.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/UnixEpoch.h"

namespace Pallex {

// The platform's XML error: malformed XML or an element missing where one is expected.
class XmlException : public SystemException {
public:
    explicit XmlException(const std::string& message, std::exception_ptr inner = nullptr)
        : SystemException(message, std::move(inner)) {}
};

// The kinds a key or value may be declared as, or carry at run time under AnyType.
enum class XmlKind {
    AnyType,
    String,
    Boolean,
    Byte,           // int8_t
    UnsignedByte,   // uint8_t
    Short,          // int16_t
    UnsignedShort,  // uint16_t
    Int,            // int32_t
    UnsignedInt,    // uint32_t
    Long,           // int64_t
    UnsignedLong,   // uint64_t
    Float,
    Double,
    DateTime,  // UnixEpoch::DateTime
};

namespace xml_detail {

template <class T>
constexpr XmlKind KindOf() {
    if constexpr (std::is_same_v<T, std::any>)
        return XmlKind::AnyType;
    else if constexpr (std::is_same_v<T, std::string>)
        return XmlKind::String;
    else if constexpr (std::is_same_v<T, bool>)
        return XmlKind::Boolean;
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return XmlKind::Byte;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return XmlKind::UnsignedByte;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return XmlKind::Short;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return XmlKind::UnsignedShort;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return XmlKind::Int;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return XmlKind::UnsignedInt;
    else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>)
        return XmlKind::Long;
    else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, unsigned long long>)
        return XmlKind::UnsignedLong;
    else if constexpr (std::is_same_v<T, float>)
        return XmlKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return XmlKind::Double;
    else if constexpr (std::is_same_v<T, UnixEpoch::DateTime>)
        return XmlKind::DateTime;
    else
        static_assert(!sizeof(T), "no XML form for this declared type");
}

using Entries = std::vector<std::pair<std::any, std::any>>;
using Store = std::function<void(std::any&& key, std::any&& value)>;

std::vector<std::uint8_t> Write(XmlKind keyKind, XmlKind valueKind, const Entries& entries);
void Read(XmlKind keyKind, XmlKind valueKind, std::span<const std::uint8_t> buffer, const Store& store);

template <class T>
std::any ToAny(const T& value) {
    if constexpr (std::is_same_v<T, std::any>)
        return value;
    else
        return std::any(value);
}

template <class T>
T FromAny(std::any&& value) {
    if constexpr (std::is_same_v<T, std::any>) {
        return std::move(value);
    } else {
        if (!value.has_value())
            throw InvalidCastException("An absent value cannot be converted to the declared type.");
        T* typed = std::any_cast<T>(&value);
        if (typed == nullptr) throw InvalidCastException();
        return std::move(*typed);
    }
}

}  // namespace xml_detail

class XmlSerializeSupport {
public:
    // Every entry in the dictionary's enumeration order. A value of no simple kind raises
    // InvalidOperationException and nothing is returned.
    template <class Dictionary>
    static std::vector<std::uint8_t> ToXml(const Dictionary& dictionary) {
        using Key = typename Dictionary::key_type;
        using Value = typename Dictionary::mapped_type;
        xml_detail::Entries entries;
        for (const auto& entry : dictionary) {
            entries.emplace_back(xml_detail::ToAny<Key>(entry.first), xml_detail::ToAny<Value>(entry.second));
        }
        return xml_detail::Write(xml_detail::KindOf<Key>(), xml_detail::KindOf<Value>(), entries);
    }

    // Stores each entry read through the dictionary's indexer (a later repeat of a key
    // wins; other entries stay). A failure keeps the entries stored before it.
    template <class Dictionary>
    static void WriteFromXml(Dictionary& dictionary, std::span<const std::uint8_t> buffer) {
        using Key = typename Dictionary::key_type;
        using Value = typename Dictionary::mapped_type;
        xml_detail::Read(xml_detail::KindOf<Key>(), xml_detail::KindOf<Value>(), buffer,
                         [&dictionary](std::any&& key, std::any&& value) {
                             Key typedKey = xml_detail::FromAny<Key>(std::move(key));
                             Value typedValue = xml_detail::FromAny<Value>(std::move(value));
                             dictionary[std::move(typedKey)] = std::move(typedValue);
                         });
    }
};

}  // namespace Pallex
