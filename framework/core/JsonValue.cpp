/*
 * Moves, empties and converts values, and keeps object members in order with a hash index beside
 * them. The kind decides which field counts, so a moved-from or released value only needs its kind
 * set to Null to stop showing what is left in the others. Move assignment and the destructor both
 * empty nested containers through the same work list. The conversions switch on the kind, pass
 * text to the helpers at the top, and raise FormatException for anything without a sensible
 * reading.
 */
#include "framework/core/JsonValue.h"

#include <cmath>
#include <limits>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

// Wider than JSON's own blanks, which exclude vertical tab and form feed; it serves only the text
// conversions below.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Accepts one optional sign followed by ASCII digits only: " +7 " gives 7, while "", "-", "1 2"
// and "1.0" raise FormatException.
std::int64_t ParseInt64(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) throw FormatException("Input string was not in a correct format.");
    // Accumulated as a negative number so that the most negative value fits.
    std::int64_t value = 0;
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (const char c : digits) {
        if (c < '0' || c > '9') throw FormatException("Input string was not in a correct format.");
        const int digit = c - '0';
        // Tests for overflow before it can happen; min + digit cannot overflow, and the division
        // truncates toward zero. With value at -922337203685477580, digit 8 gives exactly that
        // bound and passes, ending at the minimum, while digit 9 gives a bound of
        // -922337203685477579 and raises.
        if (value < (min + digit) / 10) {
            throw FormatException("Value was either too large or too small for an Int64.");
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so negating it would overflow:
        // "-9223372036854775808" is accepted, the same digits without the minus are not.
        if (value == min) throw FormatException("Value was either too large or too small for an Int64.");
        value = -value;
    }
    return value;
}

}  // namespace

JsonValue::JsonValue(JsonArray value)
    : kind_(Kind::Array), array_(std::make_unique<JsonArray>(std::move(value))) {}

JsonValue::JsonValue(JsonObject value)
    : kind_(Kind::Object), object_(std::make_unique<JsonObject>(std::move(value))) {}

JsonValue::JsonValue(JsonValue&& other) noexcept
    : kind_(other.kind_),
      boolean_(other.boolean_),
      integer_(other.integer_),
      double_(other.double_),
      string_(std::move(other.string_)),
      array_(std::move(other.array_)),
      object_(std::move(other.object_)) {
    // Without this the source would still claim to be an Array or Object while its pointer is
    // empty, and AsArray or AsObject would return nullptr for a value of that kind.
    other.kind_ = Kind::Null;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other) return *this;
    // The value taken may live inside the one being dropped, so take it out first.
    JsonValue taken(std::move(other));
    Release();
    kind_ = taken.kind_;
    boolean_ = taken.boolean_;
    integer_ = taken.integer_;
    double_ = taken.double_;
    string_ = std::move(taken.string_);
    array_ = std::move(taken.array_);
    object_ = std::move(taken.object_);
    taken.kind_ = Kind::Null;
    return *this;
}

JsonValue::~JsonValue() { Release(); }

void JsonValue::Release() noexcept {
    // Scalars and texts leave here. The old text stays in string_, but AsString no longer shows it
    // once the kind is Null.
    if (!array_ && !object_) {
        kind_ = Kind::Null;
        return;
    }
    // Nested containers are moved onto one work list and emptied there, so no destructor
    // ever meets a container that still holds containers.
    std::vector<JsonValue> pending;
    const auto detach = [&pending](JsonValue& value) {
        const auto keep = [&pending](JsonValue& child) {
            // Only containers are moved out. For [[1], 2] the inner [1] goes to pending and 2
            // stays; the moved child is left Null with empty pointers, so freeing the outer array
            // finds nothing nested to take apart.
            if (child.array_ || child.object_) pending.push_back(std::move(child));
        };
        if (value.array_) {
            for (JsonValue& child : *value.array_) keep(child);
            value.array_.reset();
        }
        if (value.object_) {
            for (auto& member : value.object_->members_) keep(member.second);
            value.object_.reset();
        }
        value.kind_ = Kind::Null;
    };
    detach(*this);
    while (!pending.empty()) {
        // Moved out before the pop because detach pushes onto pending, which may reallocate and
        // would invalidate a reference to its last element.
        JsonValue value(std::move(pending.back()));
        pending.pop_back();
        detach(value);
    }
}

std::optional<std::string> JsonValue::StringOrNull() const {
    if (kind_ != Kind::String) return std::nullopt;
    return string_;
}

std::int64_t JsonValue::ToInt64() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Boolean:
            return boolean_ ? 1 : 0;
        case Kind::Integer:
            return integer_;
        case Kind::Double: {
            // 2^63 is exact as a double; every finite value below it in magnitude fits.
            constexpr double limit = 9223372036854775808.0;
            // NaN and the infinities go to the general error at the end, not to the range error.
            if (!std::isfinite(double_)) break;
            // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
            const double rounded = std::nearbyint(double_);
            // The bounds are uneven on purpose: -2^63 is a valid Int64, 2^63 is not, and casting
            // an out-of-range double would be undefined.
            if (rounded >= limit || rounded < -limit) {
                throw FormatException("Value was either too large or too small for an Int64.");
            }
            return static_cast<std::int64_t>(rounded);
        }
        case Kind::String:
            return ParseInt64(string_);
        case Kind::Array:
        case Kind::Object:
            break;
    }
    throw FormatException("The value cannot be read as an integer.");
}

bool JsonValue::ToBoolean() const {
    switch (kind_) {
        case Kind::Null:
            return false;
        case Kind::Boolean:
            return boolean_;
        case Kind::Integer:
            return integer_ != 0;
        case Kind::Double:
            // NaN compares unequal to zero and so reads as true; negative zero reads as false.
            return double_ != 0;
        case Kind::String: {
            // Only the two words count: texts such as "1", "0" or an empty one raise.
            const std::string_view text = Trim(string_);
            if (EqualsIgnoringCase(text, "True")) return true;
            if (EqualsIgnoringCase(text, "False")) return false;
            throw FormatException("String was not recognized as a valid Boolean.");
        }
        case Kind::Array:
        case Kind::Object:
            break;
    }
    throw FormatException("The value cannot be read as a truth value.");
}

// The index yields a position in members_, not a pointer, so it survives growth of the vector. The
// pointer returned here does not: adding a new key may reallocate the members and leave it
// dangling.
const JsonValue* JsonObject::Find(std::string_view key) const {
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &members_[found->second].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &members_[found->second].second;
}

void JsonObject::Set(std::string key, JsonValue value) {
    // The key is copied here because the member still needs it below. The recorded position is the
    // slot the next emplace_back will fill.
    const auto [found, added] = index_.try_emplace(key, members_.size());
    if (!added) {
        // Position and index entry stay as they were: setting a, b, then a again leaves the order
        // a, b with a's new value.
        members_[found->second].second = std::move(value);
        return;
    }
    try {
        members_.emplace_back(std::move(key), std::move(value));
    } catch (...) {
        // If appending fails, the index entry must go too, or a later Find would read past the end
        // of members_.
        index_.erase(found);
        throw;
    }
}

}  // namespace Pallex
