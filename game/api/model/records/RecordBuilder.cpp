/*
 * Parse events are turned into direct writes to a record's members, with a stack of frames for the
 * records and lists still open. A key picks the member in the top frame; the value event after it
 * first asks Skipped() whether it belongs to an unknown key, then gets its storage from
 * NextSlot(), checks the kind, stores and calls ValueDone(). Objects and arrays push a frame
 * instead and do the last step when they close. The first failure is kept, and the failing event
 * returns false.
 */
#include "game/api/model/records/RecordBuilder.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "game/api/model/records/Internal.h"

namespace Wamelo::Records::Detail {
namespace {

// The whole text must be one integer that fits T. On failure `fraction` tells the caller which
// message to give: "1.5" sets it, while "3000000000" read as a 32-bit integer leaves it false.
template <class T>
bool ParseInteger(std::string_view text, T& out, bool& fraction) {
    // The test is on spelling, not value, so "1.0" and "1e3" are refused as fractions too.
    fraction = text.find_first_of(".eE") != std::string_view::npos;
    if (fraction) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it cannot use, so the end pointer has to be
    // checked as well, or "12x" would pass as 12.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A double as a float, going to infinity rather than leaving the float's range.
float ToFloat(double value) {
    // Casting a double beyond the float range is undefined behaviour, so both ends are tested
    // before the cast: 1e39 gives infinity. A NaN fails both comparisons and passes through the
    // cast as NaN.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// A value as an error message quotes it: a short prefix of a long one, so that a hostile
// number cannot make a log line of any length.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 32;
    // Text of up to 48 characters is shown whole, since the suffix would take about as much room
    // as it saves. At 49 characters the first 32 are kept, followed by "... (49 characters)".
    if (text.size() <= kShown + 16) return std::string(text);
    return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

// The builder keeps a reference to `root` and a bare pointer to `object`, owning neither, so both
// must outlive it.
RecordBuilder::RecordBuilder(const RecordInfo& root, void* object, Source source)
    : root_(root),
      rootObject_(object),
      enforceRequired_(source == Source::Json),
      decimalsAsText_(source == Source::MsgPack) {
    // Sixteen levels of nesting fit without reallocation. Deeper input can move the frames, so a
    // Frame reference must not be used after a push.
    stack_.reserve(16);
}

// Only the first failure is recorded, and the result is always false so that callers can return it
// directly. The path is read from the stack as it stands, so this must run before the failing
// frame is popped.
bool RecordBuilder::Fail(ReadFailure reason, const std::string& message) {
    if (!failure_) {
        std::string path = Path();
        std::string text = message;
        if (!path.empty()) text += " Path '" + path + "'.";
        failure_.emplace(reason, std::move(text), std::move(path));
    }
    return false;
}

// Joins the position held by each open frame: the third element of list `items`, failing at its
// member `id`, gives "items[2].id". A record frame with no current member adds nothing.
std::string RecordBuilder::Path() const {
    std::string path;
    for (const Frame& f : stack_) {
        if (f.record != nullptr) {
            if (f.member < 0) continue;
            if (!path.empty()) path += '.';
            path += f.record->members[static_cast<std::size_t>(f.member)].wireName;
        } else {
            // NextSlot() appends an element before its value is read, so the current index is the
            // size less one.
            const std::size_t n = f.list->size(f.object);
            path += '[' + std::to_string(n == 0 ? 0 : n - 1) + ']';
        }
    }
    return path;
}

// The owner is taken from the top frame, so this holds only until the slot's own value has pushed
// a frame.
std::string RecordBuilder::Describe(const Slot& slot) const {
    if (slot.member != nullptr) {
        const RecordInfo& owner = *stack_.back().record;
        return "property '" + std::string(slot.member->wireName) + "' of " + std::string(owner.className);
    }
    return "an element of " + TypeName(*stack_.back().list);
}

// Tells an event whether it belongs to an ignored value; `depthChange` is 1 for an opening event,
// -1 for a closing one and 0 for a scalar. For an unknown key holding {"a":[1]}, the depth runs 1,
// 2, 2, 1, 0, and the event that reaches 0 is itself still skipped.
bool RecordBuilder::Skipped(int depthChange) {
    if (skipDepth_ > 0) {
        skipDepth_ += depthChange;
        return true;
    }
    // This is the first event after an unknown key. A scalar ends the skip at once, while an
    // opening event starts the depth count.
    if (skipPending_) {
        skipPending_ = false;
        if (depthChange > 0) skipDepth_ = 1;
        return true;
    }
    return false;
}

// Finds where the next value goes. For a list this appends an element, so it must be called
// exactly once per value and only while a frame is open.
bool RecordBuilder::NextSlot(Slot& slot) {
    Frame& top = stack_.back();
    if (top.record != nullptr) {
        if (top.member < 0) return Fail(ReadFailure::Malformed, "A value stands where a key is expected.");
        const MemberInfo& m = top.record->members[static_cast<std::size_t>(top.member)];
        slot = Slot{m.type, m.address(top.object), &m};
    } else {
        slot = Slot{top.list->element, top.list->append(top.object), nullptr};
    }
    return true;
}

// Clearing the member makes a second value without a new key fail in NextSlot(). Lists need no
// such step.
void RecordBuilder::ValueDone() {
    Frame& top = stack_.back();
    if (top.record != nullptr) top.member = -1;
}

bool RecordBuilder::WrongKind(const Slot& slot, std::string_view what) {
    return Fail(ReadFailure::WrongKind, "Cannot convert " + std::string(what) + " to " +
                                            TypeName(*slot.type) + " for " + Describe(slot) + ".");
}

bool RecordBuilder::NullFor(const Slot& slot) {
    return Fail(ReadFailure::NullValue,
                "Null value for non-nullable " + TypeName(*slot.type) + " " + Describe(slot) + ".");
}

// A null root is accepted only as the first event. It completes the document without touching the
// root object, and RootIsNull() reports it.
bool RecordBuilder::Null() {
    if (Skipped(0)) return true;
    if (stack_.empty()) {
        if (started_) return Fail(ReadFailure::Malformed, "Unexpected value after the document.");
        started_ = done_ = rootNull_ = true;
        return true;
    }
    Slot slot{};
    if (!NextSlot(slot)) return false;
    // Only these kinds can hold null. In a list the element has already been appended, so a null
    // string still keeps its place.
    switch (slot.type->kind) {
        case Kind::NullableEnum:
            slot.type->enumClear(slot.storage);
            break;
        case Kind::String:
            static_cast<String*>(slot.storage)->reset();
            break;
        case Kind::Record:
        case Kind::List:
            slot.type->reset(slot.storage);
            break;
        default:
            return NullFor(slot);
    }
    ValueDone();
    return true;
}

bool RecordBuilder::Bool(bool value) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot)) return false;
    if (slot.type->kind != Kind::Bool) return WrongKind(slot, value ? "true" : "false");
    *static_cast<bool*>(slot.storage) = value;
    ValueDone();
    return true;
}

// Stores an integer from Integer() or Unsigned(). When `isUnsigned` is true the number exceeds the
// signed 64-bit range, and `unsignedValue` alone carries it.
bool RecordBuilder::SetInteger(const Slot& slot, std::int64_t value, bool isUnsigned,
                               std::uint64_t unsignedValue) {
    const std::string text = isUnsigned ? std::to_string(unsignedValue) : std::to_string(value);
    const bool fitsInt64 =
        !isUnsigned || unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The 64-bit test must come first: for 9223372036854775808 Unsigned() passes 0 as `value`,
    // which would otherwise look in range.
    const bool fitsInt32 = fitsInt64 && value >= std::numeric_limits<std::int32_t>::min() &&
                           value <= std::numeric_limits<std::int32_t>::max();
    switch (slot.type->kind) {
        case Kind::Int32:
            if (!fitsInt32) return WrongKind(slot, "the out-of-range number " + text);
            *static_cast<std::int32_t*>(slot.storage) = static_cast<std::int32_t>(value);
            return true;
        case Kind::Int64:
            if (!fitsInt64) return WrongKind(slot, "the out-of-range number " + text);
            *static_cast<std::int64_t*>(slot.storage) = value;
            return true;
        // Large integers are rounded to the nearest float rather than refused; 16777217 becomes
        // 16777216.
        case Kind::Float:
            *static_cast<float*>(slot.storage) =
                isUnsigned ? static_cast<float>(unsignedValue) : static_cast<float>(value);
            return true;
        case Kind::Enum:
        case Kind::NullableEnum:
            if (!fitsInt32) return WrongKind(slot, "the out-of-range number " + text);
            slot.type->enumSet(slot.storage, static_cast<std::int32_t>(value));
            return true;
        // Going through the decimal digits avoids the rounding that a floating-point step would
        // bring.
        case Kind::Decimal: {
            auto d = Decimal::Parse(text);
            if (!d) return WrongKind(slot, "the number " + text);
            *static_cast<Decimal*>(slot.storage) = *d;
            return true;
        }
        default:
            return WrongKind(slot, "the number " + text);
    }
}

bool RecordBuilder::Integer(std::int64_t value) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot) || !SetInteger(slot, value, false, 0)) return false;
    ValueDone();
    return true;
}

bool RecordBuilder::Unsigned(std::uint64_t value) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    // Numbers within the signed range take the signed route, so the unsigned flag is set only
    // above 9223372036854775807.
    const bool fits = value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!NextSlot(slot) || !SetInteger(slot, fits ? static_cast<std::int64_t>(value) : 0, !fits, value))
        return false;
    ValueDone();
    return true;
}

bool RecordBuilder::Double(double value) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot)) return false;
    // No other kind accepts a double, not even an integer member given 3.0. The text is shortened
    // because to_string writes every digit: 1e300 comes to 308 characters.
    if (slot.type->kind != Kind::Float)
        return WrongKind(slot, "the fraction " + Shown(std::to_string(value)));
    *static_cast<float*>(slot.storage) = ToFloat(value);
    ValueDone();
    return true;
}

// Records no failure of its own: on false, JsonInteger() passes the number's text to NumberInto().
// So 3000000000 for a 32-bit member is refused here and reported there, while float and decimal
// members are read from the text.
bool RecordBuilder::TakeInteger(const Slot& slot, std::int64_t value) noexcept {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    switch (slot.type->kind) {
        case Kind::Int32:
            if (value < kMin || value > kMax) return false;
            *static_cast<std::int32_t*>(slot.storage) = static_cast<std::int32_t>(value);
            return true;
        case Kind::Enum:
        case Kind::NullableEnum:
            if (value < kMin || value > kMax) return false;
            slot.type->enumSet(slot.storage, static_cast<std::int32_t>(value));
            return true;
        case Kind::Int64:
            *static_cast<std::int64_t*>(slot.storage) = value;
            return true;
        default:
            return false;
    }
}

bool RecordBuilder::Number(std::string_view text) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot) || !NumberInto(slot, text)) return false;
    ValueDone();
    return true;
}

// Converts by the slot's kind and leaves ValueDone() to the caller, which lets Number() and
// JsonInteger() share it.
bool RecordBuilder::NumberInto(const Slot& slot, std::string_view text) {
    bool fraction = false;
    switch (slot.type->kind) {
        case Kind::Int32:
        case Kind::Enum:
        case Kind::NullableEnum: {
            std::int32_t v = 0;
            if (!ParseInteger(text, v, fraction))
                return WrongKind(slot,
                                 (fraction ? "the fraction " : "the out-of-range number ") + Shown(text));
            // Enums are parsed as 32-bit integers and stored through the type's own setter, which
            // handles the nullable form too.
            if (slot.type->kind == Kind::Int32)
                *static_cast<std::int32_t*>(slot.storage) = v;
            else
                slot.type->enumSet(slot.storage, v);
            return true;
        }
        case Kind::Int64: {
            std::int64_t v = 0;
            if (!ParseInteger(text, v, fraction))
                return WrongKind(slot,
                                 (fraction ? "the fraction " : "the out-of-range number ") + Shown(text));
            *static_cast<std::int64_t*>(slot.storage) = v;
            return true;
        }
        // Two limits apply: 1e39 fits a double and is stored as infinity, while 1e400 does not fit
        // one and is refused.
        case Kind::Float: {
            double v = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size())
                return WrongKind(slot, "the out-of-range number " + Shown(text));
            *static_cast<float*>(slot.storage) = ToFloat(v);
            return true;
        }
        case Kind::Decimal: {
            auto d = Decimal::Parse(text);
            if (!d) return WrongKind(slot, "the out-of-range number " + Shown(text));
            *static_cast<Decimal*>(slot.storage) = *d;
            return true;
        }
        default:
            return WrongKind(slot, "the number " + Shown(text));
    }
}

bool RecordBuilder::Str(std::string_view text) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot)) return false;
    switch (slot.type->kind) {
        case Kind::String:
            static_cast<String*>(slot.storage)->emplace(text);
            break;
        case Kind::Float:  // the forms in which non-finite floats are written
            if (text == "NaN")
                *static_cast<float*>(slot.storage) = std::numeric_limits<float>::quiet_NaN();
            else if (text == "Infinity")
                *static_cast<float*>(slot.storage) = std::numeric_limits<float>::infinity();
            else if (text == "-Infinity")
                *static_cast<float*>(slot.storage) = -std::numeric_limits<float>::infinity();
            else
                return WrongKind(slot, "a string");
            break;
        case Kind::Decimal: {
            // Text is taken for a decimal only from MessagePack; in JSON a decimal has to be a
            // number.
            if (!decimalsAsText_) return WrongKind(slot, "a string");
            auto d = Decimal::Parse(text);
            if (!d) return WrongKind(slot, "a string");
            *static_cast<Decimal*>(slot.storage) = *d;
            break;
        }
        default:
            return WrongKind(slot, "a string");
    }
    ValueDone();
    return true;
}

bool RecordBuilder::Timestamp(std::int64_t seconds, std::uint32_t nanoseconds) {
    if (Skipped(0)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot)) return false;
    if (slot.type->kind != Kind::DateTime) return WrongKind(slot, "a timestamp");
    // A date-time holds microseconds: finer nanoseconds are dropped (the moment rounds down).
    std::int64_t micros = 0;
    // Both steps are checked because the seconds can be any 64-bit value: 9223372036855 already
    // overflows once multiplied. With -1 s and 999999999 ns the sum is -1000000 + 999999, or -1
    // microsecond.
    if (__builtin_mul_overflow(seconds, std::int64_t{1000000}, &micros) ||
        __builtin_add_overflow(micros, static_cast<std::int64_t>(nanoseconds / 1000), &micros))
        return WrongKind(slot, "the out-of-range timestamp " + std::to_string(seconds) + " s");
    *static_cast<DateTime*>(slot.storage) =
        DateTime{std::chrono::microseconds(micros), Pallex::UnixEpoch::DateTimeKind::Utc};
    ValueDone();
    return true;
}

// Apart from a null, this is the only event that can begin a document, and it can do so once.
bool RecordBuilder::StartObject() {
    if (Skipped(1)) return true;
    if (stack_.empty()) {
        if (started_) return Fail(ReadFailure::Malformed, "Unexpected value after the document.");
        started_ = true;
        stack_.push_back(Frame{&root_, nullptr, rootObject_, 0, -1, 0});
        return true;
    }
    Slot slot{};
    if (!NextSlot(slot)) return false;
    if (slot.type->kind != Kind::Record) return WrongKind(slot, "an object");
    void* record = slot.type->create(slot.storage);
    // The parent frame keeps its current member while the child is open, which is how Path() names
    // the way down. EndObject() clears it afterwards.
    stack_.push_back(Frame{&slot.type->record(), nullptr, record, 0, -1, 0});
    return true;
}

bool RecordBuilder::Key(std::string_view key) {
    // Keys inside an ignored value must not be matched against the record that is still on top of
    // the stack.
    if (skipDepth_ > 0) return true;
    Frame& top = stack_.back();
    const auto& members = top.record->members;
    const int n = static_cast<int>(members.size());
    // Keys mostly come in declaration order: try the one after the last match first.
    int found = -1;
    if (top.hint < n && members[static_cast<std::size_t>(top.hint)].wireName == key) {
        found = top.hint;
    } else {
        // Reached when keys are out of order, repeated or unknown, and also after the last member
        // has matched, when the hint equals `n`.
        for (int i = 0; i < n; ++i) {
            if (members[static_cast<std::size_t>(i)].wireName == key) {
                found = i;
                break;
            }
        }
    }
    // An unknown key is not an error. The hint stays put, so the next declared key can still match
    // at the first try.
    if (found < 0) {
        skipPending_ = true;
        return true;
    }
    top.member = found;
    top.hint = found + 1;
    // The bit records that the key was present, whatever its value, so an accepted null satisfies
    // a required member.
    top.seen |= std::uint64_t{1} << found;
    return true;
}

bool RecordBuilder::EndObject() {
    if (Skipped(-1)) return true;
    Frame& top = stack_.back();
    if (enforceRequired_) {
        // Bit i stands for member i in both masks. With required 0b0111 and seen 0b0101, 0b0010 is
        // missing, so member 1 is named; when several are missing, only the lowest is reported.
        const std::uint64_t missing = top.record->requiredMask & ~top.seen;
        if (missing != 0) {
            int index = 0;
            while ((missing & (std::uint64_t{1} << index)) == 0) ++index;
            const MemberInfo& m = top.record->members[static_cast<std::size_t>(index)];
            return Fail(ReadFailure::MissingMember, "Required property '" + std::string(m.wireName) +
                                                        "' not found for " +
                                                        std::string(top.record->className) + ".");
        }
    }
    // The frame goes only after the check, because `top` refers into the stack. ValueDone() below
    // then acts on the parent, whose value this object was.
    stack_.pop_back();
    if (stack_.empty())
        done_ = true;
    else
        ValueDone();
    return true;
}

// A list is never the root. The list is created on opening, so an empty array still gives a list,
// unlike null, which resets the member.
bool RecordBuilder::StartArray() {
    if (Skipped(1)) return true;
    if (stack_.empty()) return Fail(ReadFailure::WrongKind, "The document is not an object.");
    Slot slot{};
    if (!NextSlot(slot)) return false;
    if (slot.type->kind != Kind::List) return WrongKind(slot, "an array");
    void* list = slot.type->create(slot.storage);
    stack_.push_back(Frame{nullptr, slot.type, list, 0, -1, 0});
    return true;
}

bool RecordBuilder::EndArray() {
    if (Skipped(-1)) return true;
    // No test for an empty stack is needed, since a list frame always has a parent below it.
    stack_.pop_back();
    ValueDone();
    return true;
}

}  // namespace Wamelo::Records::Detail
