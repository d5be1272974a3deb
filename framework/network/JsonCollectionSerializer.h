// Lists and dictionaries written as JSON objects with named members only, and read back:
// a list as {"target":[...]}, a dictionary as {"keys":[...],"values":[...]} with entry i of
// "keys" belonging to entry i of "values". Written compactly, strings escaped as JSON
// wants. Items may be texts, integers, truth values or floating numbers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"
#include "framework/core/JsonValue.h"
#include "framework/network/OrderedDictionary.h"

namespace Pallex {

namespace json_collection_detail {

template <class T>
JsonValue ToValue(const T& item) {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(item);
    } else if constexpr (std::is_integral_v<T>) {
        return JsonValue(static_cast<std::int64_t>(item));
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonValue(static_cast<double>(item));
    } else {
        static_assert(std::is_convertible_v<const T&, std::string>, "items must be texts, numbers or truth values");
        return JsonValue(std::string(item));
    }
}

template <class T>
T FromValue(const JsonValue& value, const char* member) {
    const auto wrong = [member] {
        return FormatException(std::string("An item of the member \"") + member + "\" has the wrong type.");
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (const bool* b = value.AsBoolean()) return *b;
        throw wrong();
    } else if constexpr (std::is_integral_v<T>) {
        const std::int64_t* i = value.AsInteger();
        if (!i) throw wrong();
        if constexpr (std::is_signed_v<T>) {
            if (*i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                *i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                throw wrong();
            }
        } else {
            if (*i < 0 || static_cast<std::uint64_t>(*i) > std::numeric_limits<T>::max()) throw wrong();
        }
        return static_cast<T>(*i);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const double* d = value.AsDouble()) return static_cast<T>(*d);
        if (const std::int64_t* i = value.AsInteger()) return static_cast<T>(*i);
        throw wrong();
    } else {
        if (const std::string* s = value.AsString()) return T(*s);
        throw wrong();
    }
}

// The items of a member; a missing member counts as an empty array.
template <class T>
std::vector<T> ReadMember(const JsonObject& object, const char* member) {
    std::vector<T> items;
    const JsonValue* value = object.Find(member);
    if (!value || value->IsNull()) return items;
    const JsonArray* array = value->AsArray();
    if (!array) throw FormatException(std::string("The member \"") + member + "\" is not an array.");
    items.reserve(array->size());
    for (const JsonValue& item : *array) items.push_back(FromValue<T>(item, member));
    return items;
}

template <class T>
JsonValue WriteMember(const std::vector<T>& items) {
    JsonArray array;
    array.reserve(items.size());
    for (const T& item : items) array.push_back(ToValue(item));
    return JsonValue(std::move(array));
}

inline JsonObject ParseObject(std::string_view json) {
    JsonValue parsed = Json::Parse(json);
    JsonObject* object = parsed.AsObject();
    if (!object) throw FormatException("The JSON text is not an object.");
    return std::move(*object);
}

}  // namespace json_collection_detail

template <class... T>
class JsonCollectionSerializer;

// The list form.
template <class T>
class JsonCollectionSerializer<T> {
public:
    JsonCollectionSerializer() = default;
    explicit JsonCollectionSerializer(std::vector<T> list) : target_(std::move(list)) {}

    const std::vector<T>& ToList() const noexcept { return target_; }

    std::string ToJson() const {
        JsonObject object;
        object.Set("target", json_collection_detail::WriteMember(target_));
        return Json::Serialize(JsonValue(std::move(object)));
    }

    // FormatException for text that is no JSON object or items of the wrong type.
    static JsonCollectionSerializer FromJson(std::string_view json) {
        const JsonObject object = json_collection_detail::ParseObject(json);
        return JsonCollectionSerializer(json_collection_detail::ReadMember<T>(object, "target"));
    }

private:
    std::vector<T> target_;
};

// The dictionary form.
template <class TKey, class TValue>
class JsonCollectionSerializer<TKey, TValue> {
public:
    using Dictionary = OrderedDictionary<TKey, TValue>;

    JsonCollectionSerializer() = default;
    explicit JsonCollectionSerializer(Dictionary dictionary) : target_(std::move(dictionary)) {}
    virtual ~JsonCollectionSerializer() = default;

    const Dictionary& ToDictionary() const noexcept { return target_; }
    const std::vector<TKey>& Keys() const noexcept { return keys_; }
    const std::vector<TValue>& Values() const noexcept { return values_; }

    // Before writing: keys and values become new lists of the dictionary's, in its order.
    virtual void OnBeforeSerialize() {
        keys_.clear();
        values_.clear();
        keys_.reserve(target_.Count());
        values_.reserve(target_.Count());
        for (const auto& [key, value] : target_) {
            keys_.push_back(key);
            values_.push_back(value);
        }
    }

    // After reading: the dictionary becomes keys[i] to values[i] for as many pairs as both
    // lists have; a key given again takes the later value.
    virtual void OnAfterDeserialize() {
        const std::size_t count = std::min(keys_.size(), values_.size());
        Dictionary dictionary;
        dictionary.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) dictionary.Set(keys_[i], values_[i]);
        target_ = std::move(dictionary);
    }

    std::string ToJson() {
        OnBeforeSerialize();
        JsonObject object;
        object.Set("keys", json_collection_detail::WriteMember(keys_));
        object.Set("values", json_collection_detail::WriteMember(values_));
        return Json::Serialize(JsonValue(std::move(object)));
    }

    // FormatException for text that is no JSON object or items of the wrong type.
    static JsonCollectionSerializer FromJson(std::string_view json) {
        const JsonObject object = json_collection_detail::ParseObject(json);
        JsonCollectionSerializer serializer;
        serializer.keys_ = json_collection_detail::ReadMember<TKey>(object, "keys");
        serializer.values_ = json_collection_detail::ReadMember<TValue>(object, "values");
        serializer.OnAfterDeserialize();
        return serializer;
    }

    // Shorthands for the two steps.
    static std::string Write(Dictionary dictionary) { return JsonCollectionSerializer(std::move(dictionary)).ToJson(); }
    static Dictionary Read(std::string_view json) { return FromJson(json).ToDictionary(); }

private:
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
    Dictionary target_;
};

}  // namespace Pallex
