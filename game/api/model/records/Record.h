// The record engine: one declaration per wire record, from which the constructors, accessors,
// JSON reading and writing, MessagePack map form, value equality, hashing and the text form all
// derive. No record has a hand-written codec.
//
// Declaring a record: list its members in declaration order as (Member, "wire_name", Type, Flag),
// one per line between "// clang-format off" and "// clang-format on".
//
//     namespace Wamelo::OpenApi::Model {
//     class Accessory {
//         WAMELO_RECORD_BODY(Accessory, "Accessory", Standard,
//             (Id, "id", Int, Required),
//             (Name, "name", String, Required),
//             (SellPrice, "sell_price", Int, Required))
//     };
//     }
//
// or shorter, when the class needs nothing else: WAMELO_RECORD(Accessory, "Accessory", (Id, ...), ...).
//
// Types: Int (32-bit), Long (64-bit), float, bool, String (text or null), Decimal, DateTime, a
// nested enumeration (WAMELO_ENUM), std::optional<Enum> (a nullable enumeration), Ptr<Model::R> (a
// nested record, null allowed) and List<T> for T any of those or a record (List<Model::UserAccessory>).
// DateTime is for the local records the save store keeps: MessagePack carries it as the timestamp
// extension, and it has no JSON form (writing one as JSON throws, reading one from JSON fails).
// Write record types qualified (Model::R): a member may carry the name of a record type, and the
// accessor of that name would otherwise hide the type inside the class.
//
// Flags: Required (the key must be present in JSON, and the full constructor refuses a null
// reference), Optional (neither; left out of JSON while at its default), AlwaysWritten (optional
// when read, but written even at its default).
//
// Shapes: Standard (a parameterless constructor without checks, and the full constructor with one
// parameter per member, in member order, all but the first defaulted so that T() stays the
// parameterless one), FullOnly (only the full
// constructor, every parameter defaulted; it must check nothing), Custom (no generated constructor:
// the class writes its own, which must be callable without arguments).
//
// Each record then has, for member Foo: Foo() and SetFoo(v); and ToString() (the text form),
// ToJson() (indented JSON), Equals(x) (false unless x is a record of the same class, by value),
// operator==, GetHashCode() (41, then h * 59 + member hash per member; null references skipped)
// and WireInfo(), its member table, which the generic entry points read:
//     Wamelo::Json::Read<T>(text), Wamelo::Json::ReadNullable<T>(text),
//     Wamelo::Json::Write(record, indented)                                  (game/api/model/records/Json.h)
//     Wamelo::ToMsgPack(record), Wamelo::FromMsgPack<T>(bytes) (game/api/model/records/MsgPack.h)
// Reading fails with Records::ReadException, whose Reason() tells unreadable input (Malformed) from
// input that does not fit the record (MissingMember, NullValue, WrongKind) and whose Path() says
// where ("accessory[3].name"). Members that never travel (client-only flags) are written by hand
// after the generated body: they take no part in any of these operations.
// A record whose values compare and print in another order than its keys stand declares it with
// WAMELO_VALUE_ORDER.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/api/model/records/Decimal.h"
#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Records {

using Int = std::int32_t;
using Long = std::int64_t;

// Generic operations over a record's table; `record` points at a record of that table's class.
std::string ToText(const RecordInfo& info, const void* record);
bool Equals(const RecordInfo& info, const void* a, const void* b);
std::int32_t HashCode(const RecordInfo& info, const void* record);
std::string WriteJson(const RecordInfo& info, const void* record, bool indented);

namespace Detail {

template <class T>
constexpr bool IsReference = std::is_same_v<T, String> || requires(const T& t) {
    t.get();
};

[[noreturn]] void ThrowRequired(std::string_view className, std::string_view memberName);

template <class T>
void InitMember(T& field, T&& value, std::uint8_t flags, std::string_view className,
                std::string_view memberName) {
    if constexpr (IsReference<T>) {
        if ((flags & Flags::RequiredBit) != 0 && !value) ThrowRequired(className, memberName);
    }
    field = std::move(value);
}

// Getters answer numbers by value and everything else by reference.
template <class T>
using Getter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class Self, class Other>
bool EqualsAny(const Self& self, const Other& other) {
    if constexpr (std::is_same_v<Other, Self>) {
        return Equals(Self::WireInfo(), &self, &other);
    } else if constexpr (std::is_convertible_v<Other, const Self*> &&
                         !std::is_same_v<Other, std::nullptr_t>) {
        const Self* p = other;
        return p != nullptr && Equals(Self::WireInfo(), &self, p);
    } else if constexpr (std::is_convertible_v<Other, std::shared_ptr<const Self>> &&
                         !std::is_same_v<Other, std::nullptr_t>) {
        const std::shared_ptr<const Self> p = other;
        return p != nullptr && Equals(Self::WireInfo(), &self, p.get());
    } else {
        return false;  // null, another record class or any other object
    }
}

}  // namespace Detail
}  // namespace Wamelo::Records

namespace Wamelo::OpenApi::Model {
using Records::Decimal;
using Records::Int;
using Records::List;
using Records::Long;
using Records::Ptr;
using Records::String;
}  // namespace Wamelo::OpenApi::Model

// A nested 32-bit enumeration whose enumerators are NUMBER_ followed by their value:
// WAMELO_ENUM(StatusEnum, 0, 1, 2) declares StatusEnum::NUMBER_0 .. NUMBER_2.
#define WAMELO_ENUM(Name, ...)                                                                       \
public:                                                                                              \
    enum class Name : std::int32_t { WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_ENUM_ITEM, __VA_ARGS__) }; \
    friend constexpr std::string_view WameloEnumName(Name value) noexcept {                          \
        switch (static_cast<std::int32_t>(value)) {                                                  \
            WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_ENUM_CASE, __VA_ARGS__)                             \
            default:                                                                                 \
                return {};                                                                           \
        }                                                                                            \
    }
// Inside a record class: the text form, equality and hash take the members in this order, given
// as indices in declaration order; JSON and MessagePack keep declaration order. WAMELO_VALUE_ORDER(1, 0).
#define WAMELO_VALUE_ORDER(...) \
public:                         \
    static constexpr std::uint8_t WameloValueOrder[] = {__VA_ARGS__};

#define WAMELO_DETAIL_ENUM_ITEM(v) NUMBER_##v = v,
#define WAMELO_DETAIL_ENUM_CASE(v) \
    case v:                        \
        return "NUMBER_" #v;

#define WAMELO_RECORD(Class, Contract, ...)                                      \
    class Class {                                                                \
        WAMELO_RECORD_BODY(Class, Contract, Standard __VA_OPT__(, ) __VA_ARGS__) \
    }

#define WAMELO_RECORD_BODY(Class, Contract, Shape, ...)                                                \
public:                                                                                                \
    using WameloSelf = Class;                                                                          \
    static constexpr std::string_view ClassName = #Class;                                              \
    static constexpr std::string_view ContractName = Contract;                                         \
    WAMELO_DETAIL_CTORS_##Shape(Class __VA_OPT__(, ) __VA_ARGS__) WAMELO_DETAIL_FOR_EACH(              \
        WAMELO_DETAIL_ACCESSORS, __VA_ARGS__) static const ::Wamelo::Records::RecordInfo&              \
    WireInfo() noexcept {                                                                              \
        static constexpr ::Wamelo::Records::MemberInfo kMembers[] = {                                  \
            WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_MEMBER_INFO, __VA_ARGS__){}};                         \
        static_assert(std::size(kMembers) - 1 <= 64, "a record has at most 64 members");               \
        static constexpr ::Wamelo::Records::RecordInfo kInfo{                                          \
            ClassName, ContractName,                                                                   \
            std::span<const ::Wamelo::Records::MemberInfo>(kMembers, std::size(kMembers) - 1),         \
            ::Wamelo::Records::Detail::RequiredMask(                                                   \
                std::span<const ::Wamelo::Records::MemberInfo>(kMembers, std::size(kMembers) - 1)),    \
            ::Wamelo::Records::Detail::ValueOrderOf<WameloSelf>()};                                    \
        static_assert(::Wamelo::Records::Detail::IsValueOrder(kInfo.valueOrder, kInfo.members.size()), \
                      "the value order names every member once");                                      \
        return kInfo;                                                                                  \
    }                                                                                                  \
    std::string ToString() const { return ::Wamelo::Records::ToText(WireInfo(), this); }               \
    std::string ToJson() const { return ::Wamelo::Records::WriteJson(WireInfo(), this, true); }        \
    template <class WameloOther>                                                                       \
    bool Equals(const WameloOther& other) const {                                                      \
        return ::Wamelo::Records::Detail::EqualsAny(*this, other);                                     \
    }                                                                                                  \
    friend bool operator==(const Class& a, const Class& b) {                                           \
        return ::Wamelo::Records::Equals(WireInfo(), &a, &b);                                          \
    }                                                                                                  \
    std::int32_t GetHashCode() const { return ::Wamelo::Records::HashCode(WireInfo(), this); }         \
                                                                                                       \
private:                                                                                               \
    WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_FIELD, __VA_ARGS__)                                           \
public:

// Constructors by shape.
#define WAMELO_DETAIL_CTORS_Standard(Class, ...) \
    Class() = default;                           \
    __VA_OPT__(WAMELO_DETAIL_FULL_CTOR(explicit, Class, WAMELO_DETAIL_PARAM, __VA_ARGS__))
#define WAMELO_DETAIL_CTORS_FullOnly(Class, ...) \
    __VA_OPT__(WAMELO_DETAIL_FULL_CTOR(, Class, WAMELO_DETAIL_PARAM_DEFAULTED, __VA_ARGS__))
#define WAMELO_DETAIL_CTORS_Custom(Class, ...)

#define WAMELO_DETAIL_FULL_CTOR(Explicit, Class, FirstParam, first, ...)                              \
    Explicit Class(FirstParam(first) WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_PARAM_REST, __VA_ARGS__)) { \
        WAMELO_DETAIL_FOR_EACH(WAMELO_DETAIL_INIT, first __VA_OPT__(, ) __VA_ARGS__)                  \
    }

#define WAMELO_DETAIL_PARAM(m) WAMELO_DETAIL_PARAM_I m
#define WAMELO_DETAIL_PARAM_I(Name, Wire, Type, Flag) Type p##Name
#define WAMELO_DETAIL_PARAM_DEFAULTED(m) WAMELO_DETAIL_PARAM_DEFAULTED_I m
#define WAMELO_DETAIL_PARAM_DEFAULTED_I(Name, Wire, Type, Flag) Type p##Name = {}
#define WAMELO_DETAIL_PARAM_REST(m) , WAMELO_DETAIL_PARAM_DEFAULTED_I m
#define WAMELO_DETAIL_INIT(m) WAMELO_DETAIL_INIT_I m
#define WAMELO_DETAIL_INIT_I(Name, Wire, Type, Flag)                                                         \
    ::Wamelo::Records::Detail::InitMember<Type>(Name##_, std::move(p##Name), ::Wamelo::Records::Flags::Flag, \
                                                ClassName, #Name);

#define WAMELO_DETAIL_ACCESSORS(m) WAMELO_DETAIL_ACCESSORS_I m
#define WAMELO_DETAIL_ACCESSORS_I(Name, Wire, Type, Flag)                             \
    ::Wamelo::Records::Detail::Getter<Type> Name() const noexcept { return Name##_; } \
    void Set##Name(Type value) { Name##_ = std::move(value); }

#define WAMELO_DETAIL_FIELD(m) WAMELO_DETAIL_FIELD_I m
#define WAMELO_DETAIL_FIELD_I(Name, Wire, Type, Flag) Type Name##_{};

#define WAMELO_DETAIL_MEMBER_INFO(m) WAMELO_DETAIL_MEMBER_INFO_I m
#define WAMELO_DETAIL_MEMBER_INFO_I(Name, Wire, Type, Flag)                       \
    ::Wamelo::Records::MemberInfo{#Name, Wire, ::Wamelo::Records::TypeOf<Type>(), \
                                  ::Wamelo::Records::Flags::Flag,                 \
                                  [](void* r) -> void* { return &static_cast<WameloSelf*>(r)->Name##_; }},

// Applies a macro to every argument (up to 256), by deferred re-expansion.
#define WAMELO_DETAIL_PARENS ()
#define WAMELO_DETAIL_EXPAND(...) \
    WAMELO_DETAIL_EXPAND3(WAMELO_DETAIL_EXPAND3(WAMELO_DETAIL_EXPAND3(WAMELO_DETAIL_EXPAND3(__VA_ARGS__))))
#define WAMELO_DETAIL_EXPAND3(...) \
    WAMELO_DETAIL_EXPAND2(WAMELO_DETAIL_EXPAND2(WAMELO_DETAIL_EXPAND2(WAMELO_DETAIL_EXPAND2(__VA_ARGS__))))
#define WAMELO_DETAIL_EXPAND2(...) \
    WAMELO_DETAIL_EXPAND1(WAMELO_DETAIL_EXPAND1(WAMELO_DETAIL_EXPAND1(WAMELO_DETAIL_EXPAND1(__VA_ARGS__))))
#define WAMELO_DETAIL_EXPAND1(...) __VA_ARGS__
#define WAMELO_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(WAMELO_DETAIL_EXPAND(WAMELO_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define WAMELO_DETAIL_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(WAMELO_DETAIL_FOR_EACH_AGAIN WAMELO_DETAIL_PARENS(macro, __VA_ARGS__))
#define WAMELO_DETAIL_FOR_EACH_AGAIN() WAMELO_DETAIL_FOR_EACH_HELPER
