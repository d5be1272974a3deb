// A JSON value read without a schema: null, a truth value, a number (integer or
// floating), a text, an array as a list of values or an object as a string-keyed map that
// keeps its members in the order they were first given. Values are move-only, and taking
// one apart never recurses, so even a deeply nested document is destroyed on a flat stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pallex {

class JsonObject;
class JsonValue;

using JsonArray = std::vector<JsonValue>;

class JsonValue {
public:
    enum class Kind { Null, Boolean, Integer, Double, String, Array, Object };

    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) noexcept : kind_(Kind::Boolean), boolean_(value) {}
    JsonValue(std::int64_t value) noexcept : kind_(Kind::Integer), integer_(value) {}
    JsonValue(int value) noexcept : JsonValue(static_cast<std::int64_t>(value)) {}
    JsonValue(double value) noexcept : kind_(Kind::Double), double_(value) {}
    JsonValue(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}
    JsonValue(JsonArray value);
    JsonValue(JsonObject value);

    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;
    ~JsonValue();

    Kind GetKind() const noexcept { return kind_; }
    bool IsNull() const noexcept { return kind_ == Kind::Null; }
    bool IsNumber() const noexcept { return kind_ == Kind::Integer || kind_ == Kind::Double; }

    // The held value when it is of that kind, else nullptr.
    const bool* AsBoolean() const noexcept { return kind_ == Kind::Boolean ? &boolean_ : nullptr; }
    const std::int64_t* AsInteger() const noexcept { return kind_ == Kind::Integer ? &integer_ : nullptr; }
    const double* AsDouble() const noexcept { return kind_ == Kind::Double ? &double_ : nullptr; }
    const std::string* AsString() const noexcept { return kind_ == Kind::String ? &string_ : nullptr; }
    const JsonArray* AsArray() const noexcept { return kind_ == Kind::Array ? array_.get() : nullptr; }
    const JsonObject* AsObject() const noexcept { return kind_ == Kind::Object ? object_.get() : nullptr; }
    JsonArray* AsArray() noexcept { return kind_ == Kind::Array ? array_.get() : nullptr; }
    JsonObject* AsObject() noexcept { return kind_ == Kind::Object ? object_.get() : nullptr; }

    // The text when this is a text; null for every other kind.
    std::optional<std::string> StringOrNull() const;

    // The 64-bit integer this value stands for: an integer as it is, a floating number
    // rounded to the nearest (halves to even), a text holding an optionally signed decimal
    // integer with blanks around it, true as 1 and false as 0, null as 0. Anything else
    // (a fraction-free reading out of range, another text, an array, an object) raises
    // FormatException.
    std::int64_t ToInt64() const;

    // The truth value this value stands for: a truth value as it is, a number as "not
    // zero", a text "True" or "False" in any case with blanks around it, null as false.
    // Anything else raises FormatException.
    bool ToBoolean() const;

private:
    void Release() noexcept;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    double double_ = 0;
    std::string string_;
    std::unique_ptr<JsonArray> array_;
    std::unique_ptr<JsonObject> object_;
};

// String-keyed members in the order their keys first appeared; setting a key again
// replaces its value in place.
class JsonObject {
public:
    using Member = std::pair<std::string, JsonValue>;

    JsonObject() = default;
    JsonObject(JsonObject&&) noexcept = default;
    JsonObject& operator=(JsonObject&&) noexcept = default;

    std::size_t Count() const noexcept { return members_.size(); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The member's value, or nullptr when the key is absent (exact, case-sensitive).
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    void Set(std::string key, JsonValue value);

    std::vector<Member>::const_iterator begin() const noexcept { return members_.begin(); }
    std::vector<Member>::const_iterator end() const noexcept { return members_.end(); }

private:
    friend class JsonValue;

    std::vector<Member> members_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Pallex
