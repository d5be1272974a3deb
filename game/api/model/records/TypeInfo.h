// Run-time descriptions of record members: what kind of value a member holds and how to reach
// it. Every generic operation on records (JSON, MessagePack, equality, hashing, text) walks these
// tables, so the per-record code is only its table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/UnixEpoch.h"
#include "game/api/model/records/Decimal.h"

namespace Wamelo::Records {

// Member types of the records: int32_t, int64_t, float, bool, a nested enumeration, an optional
// enumeration, String (text or null), DateTime, a nested record (Ptr<R>, may be null) and List<T>
// (may be null).
using String = std::optional<std::string>;
// A date-time, as the rest of the program keeps one: microseconds of a wall clock and its kind.
// Only the local records hold them (the wire records carry times as Unix seconds).
using DateTime = Pallex::UnixEpoch::DateTime;
template <class T>
using Ptr = std::shared_ptr<T>;

namespace Detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Lists hold numbers, enumerations, decimals, date-times and texts by value and records by
// shared reference.
template <class T>
constexpr bool IsValueElement = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Decimal> ||
                                std::is_same_v<T, DateTime> || IsOptional<T>::value;
template <class T>
using ElementOf = std::conditional_t<IsValueElement<T>, T, std::shared_ptr<T>>;
}  // namespace Detail

// A list member: shared, and null when absent. List<int32_t>, List<Decimal>, List<Model::Accessory>.
template <class T>
using List = std::shared_ptr<std::vector<Detail::ElementOf<T>>>;

// Member flags. Required: the key must be present when JSON is read, and the full constructor
// refuses null for a reference member. WriteDefault: written to JSON even while at its default.
namespace Flags {
inline constexpr std::uint8_t RequiredBit = 1;
inline constexpr std::uint8_t WriteDefaultBit = 2;
// The three combinations the records use.
inline constexpr std::uint8_t Required = RequiredBit | WriteDefaultBit;
inline constexpr std::uint8_t Optional = 0;
inline constexpr std::uint8_t AlwaysWritten = WriteDefaultBit;
}  // namespace Flags

enum class Kind : std::uint8_t {
    Int32,
    Int64,
    Float,
    Bool,
    Enum,
    NullableEnum,
    String,
    Decimal,
    DateTime,
    Record,
    List
};

struct RecordInfo;

// Operations on the storage of one member type. Only the entries of the type's kind are set.
struct TypeInfo {
    Kind kind;
    // Enum and NullableEnum: the enumerator's name (empty when undeclared); read, write, presence.
    std::string_view (*enumName)(std::int32_t) = nullptr;
    std::int32_t (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, std::int32_t) = nullptr;
    bool (*enumHas)(const void*) = nullptr;
    void (*enumClear)(void*) = nullptr;
    // Record: the nested record's table.
    const RecordInfo& (*record)() = nullptr;
    // Record and List (a shared pointer): the object held or null, a fresh object put in place, null.
    void* (*get)(const void*) = nullptr;
    void* (*create)(void*) = nullptr;
    void (*reset)(void*) = nullptr;
    // List: the element type, and operations on the vector that get/create answer.
    const TypeInfo* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;
    void* (*append)(void*) = nullptr;
};

struct MemberInfo {
    std::string_view name;      // the member name, as the text form prints it ("VarMessage")
    std::string_view wireName;  // the JSON key ("message")
    const TypeInfo* type = nullptr;
    std::uint8_t flags = 0;
    void* (*address)(void* record) = nullptr;

    constexpr bool Required() const noexcept { return (flags & Flags::RequiredBit) != 0; }
    constexpr bool WriteDefault() const noexcept { return (flags & Flags::WriteDefaultBit) != 0; }
    const void* Address(const void* record) const { return address(const_cast<void*>(record)); }
};

struct RecordInfo {
    std::string_view className;
    std::string_view contractName;
    std::span<const MemberInfo> members;
    std::uint64_t requiredMask = 0;  // bit i: members[i] is required
    // Empty, or the member indices in the order that the text form, equality and hashing take
    // them, for a record whose values compare in another order than its JSON keys stand.
    std::span<const std::uint8_t> valueOrder{};

    const MemberInfo& ValueMember(std::size_t i) const noexcept {
        return valueOrder.empty() ? members[i] : members[valueOrder[i]];
    }
};

// The table of a record type R (declared with WAMELO_RECORD_BODY).
template <class R>
const RecordInfo& InfoOf() noexcept {
    return R::WireInfo();
}

namespace Detail {

template <class T>
struct TypeOf {
    static_assert(!sizeof(T*), "this type cannot be a record member");
};

// A type that its kind describes whole.
template <Kind K>
struct PlainTypeOf {
    static constexpr TypeInfo value{K};
};

template <>
struct TypeOf<std::int32_t> : PlainTypeOf<Kind::Int32> {};
template <>
struct TypeOf<std::int64_t> : PlainTypeOf<Kind::Int64> {};
template <>
struct TypeOf<float> : PlainTypeOf<Kind::Float> {};
template <>
struct TypeOf<bool> : PlainTypeOf<Kind::Bool> {};
template <>
struct TypeOf<String> : PlainTypeOf<Kind::String> {};
template <>
struct TypeOf<Decimal> : PlainTypeOf<Kind::Decimal> {};
template <>
struct TypeOf<DateTime> : PlainTypeOf<Kind::DateTime> {};

// Enumerations declared with WAMELO_ENUM carry their names through WameloEnumName, found by ADL.
template <class E>
requires std::is_enum_v<E>
struct TypeOf<E> {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>, "enumerations are 32-bit");
    static std::string_view Name(std::int32_t v) { return WameloEnumName(static_cast<E>(v)); }
    static std::int32_t Get(const void* p) { return static_cast<std::int32_t>(*static_cast<const E*>(p)); }
    static void Set(void* p, std::int32_t v) { *static_cast<E*>(p) = static_cast<E>(v); }
    static constexpr TypeInfo value{.kind = Kind::Enum, .enumName = &Name, .enumGet = &Get, .enumSet = &Set};
};

template <class E>
requires std::is_enum_v<E>
struct TypeOf<std::optional<E>> {
    using Storage = std::optional<E>;
    static std::int32_t Get(const void* p) {
        return static_cast<std::int32_t>(**static_cast<const Storage*>(p));
    }
    static void Set(void* p, std::int32_t v) { *static_cast<Storage*>(p) = static_cast<E>(v); }
    static bool Has(const void* p) { return static_cast<const Storage*>(p)->has_value(); }
    static void Clear(void* p) { static_cast<Storage*>(p)->reset(); }
    static constexpr TypeInfo value{.kind = Kind::NullableEnum,
                                    .enumName = &TypeOf<E>::Name,
                                    .enumGet = &Get,
                                    .enumSet = &Set,
                                    .enumHas = &Has,
                                    .enumClear = &Clear};
};

template <class R>
struct TypeOf<std::shared_ptr<R>> {
    using Storage = std::shared_ptr<R>;
    static void* Get(const void* p) { return static_cast<const Storage*>(p)->get(); }
    static void* Create(void* p) {
        auto& slot = *static_cast<Storage*>(p);
        slot = std::make_shared<R>();
        return slot.get();
    }
    static void Reset(void* p) { static_cast<Storage*>(p)->reset(); }
    static constexpr TypeInfo value{
        .kind = Kind::Record, .record = &R::WireInfo, .get = &Get, .create = &Create, .reset = &Reset};
};

template <class E>
struct TypeOf<std::shared_ptr<std::vector<E>>> {
    static_assert(!std::is_same_v<E, bool>, "lists of bool are not supported");
    using Vector = std::vector<E>;
    using Storage = std::shared_ptr<Vector>;
    static void* Get(const void* p) { return static_cast<const Storage*>(p)->get(); }
    static void* Create(void* p) {
        auto& slot = *static_cast<Storage*>(p);
        slot = std::make_shared<Vector>();
        return slot.get();
    }
    static void Reset(void* p) { static_cast<Storage*>(p)->reset(); }
    static std::size_t Size(const void* v) { return static_cast<const Vector*>(v)->size(); }
    static void* At(void* v, std::size_t i) { return &(*static_cast<Vector*>(v))[i]; }
    static void* Append(void* v) { return &static_cast<Vector*>(v)->emplace_back(); }
    static constexpr TypeInfo value{.kind = Kind::List,
                                    .get = &Get,
                                    .create = &Create,
                                    .reset = &Reset,
                                    .element = &TypeOf<E>::value,
                                    .size = &Size,
                                    .at = &At,
                                    .append = &Append};
};

// A record may declare WameloValueOrder (WAMELO_VALUE_ORDER) to reorder its values.
template <class R>
constexpr std::span<const std::uint8_t> ValueOrderOf() noexcept {
    if constexpr (requires { R::WameloValueOrder; })
        return std::span<const std::uint8_t>(R::WameloValueOrder);
    else
        return {};
}

constexpr bool IsValueOrder(std::span<const std::uint8_t> order, std::size_t memberCount) {
    if (order.empty()) return true;
    if (order.size() != memberCount) return false;
    std::uint64_t seen = 0;
    for (const std::uint8_t i : order) {
        if (i >= memberCount || ((seen >> i) & 1u) != 0) return false;
        seen |= std::uint64_t{1} << i;
    }
    return true;
}

constexpr std::uint64_t RequiredMask(std::span<const MemberInfo> members) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].Required()) mask |= std::uint64_t{1} << i;
    return mask;
}

}  // namespace Detail

template <class T>
constexpr const TypeInfo* TypeOf() noexcept {
    return &Detail::TypeOf<T>::value;
}

}  // namespace Wamelo::Records
