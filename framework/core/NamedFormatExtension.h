// Text templates with named placeholders: "Hello {name}" filled from a dictionary of
// strings or from an object's readable properties. "{{" and "}}" stand for literal braces.
// Process-wide prefix handlers compute placeholders that start with their prefix; they are
// registered once at start-up, before formatting begins (the registry is not locked).
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pallex {

using NamedFormatSource = std::map<std::string, std::string>;

// (prefix, the placeholder text after the prefix, the source dictionary or nullptr).
using NamedFormatDelegate = std::function<std::string(
    const std::string& prefix, const std::string& formatString, const NamedFormatSource* source)>;

// A type usable as the object form's source lists its readable properties by name, with
// its value's text or std::nullopt for a missing value.
template <class T>
concept NamedFormatProperties = requires(const T& object) {
    {
        object.NamedFormatProperties()
        } -> std::convertible_to<std::vector<std::pair<std::string, std::optional<std::string>>>>;
};

class NamedFormatExtension {
public:
    static constexpr char LeftLiteralChar = '{';
    static constexpr char RightLiteralChar = '}';
    static constexpr const char* LeftLiteral = "{";
    static constexpr const char* RightLiteral = "}";
    static constexpr const char* Literals = "{}";
    static constexpr const char* EscapedLeftLiteral = "{{";
    static constexpr const char* EscapedRightLiteral = "}}";
    static constexpr const char* LoggerName = "Pallex.Extensions.NamedFormatExtension";

    class ITextExpression {
    public:
        virtual ~ITextExpression() = default;
        virtual std::optional<std::string> Eval(const NamedFormatSource* obj) = 0;
    };

    // A missing or empty template gives "". A malformed template raises FormatException
    // "Invalid Format: {0}". A placeholder that cannot be filled shows its bare name and is
    // logged at Error once per call.
    static std::string NamedFormat(std::optional<std::string_view> self, const NamedFormatSource* source);
    static std::string NamedFormat(std::optional<std::string_view> self, const NamedFormatSource& source) {
        return NamedFormat(self, &source);
    }

    // The object form: each property's text, "Null" for a missing value; a missing object
    // gives an empty dictionary.
    template <NamedFormatProperties T>
    static std::string NamedFormat(std::optional<std::string_view> self, const T* source) {
        if (!self || self->empty()) return "";
        NamedFormatSource dictionary;
        if (source != nullptr) {
            for (auto& [name, value] : source->NamedFormatProperties()) {
                dictionary[name] = value ? std::move(*value) : std::string("Null");
            }
        }
        return NamedFormat(self, &dictionary);
    }
    template <NamedFormatProperties T>
    static std::string NamedFormat(std::optional<std::string_view> self, const T& source) {
        return NamedFormat(self, &source);
    }

    // The pieces of a template, in order (the splitting step of NamedFormat).
    static std::vector<std::unique_ptr<ITextExpression>> Expressions(std::string_view self);

    // A blank prefix raises "expected prefix is not empty, but was {0}", one holding a brace
    // "cannot set literal string to prefix, but was {0}"; a missing handler is ignored; a
    // replaced prefix keeps its place in the order.
    static void AddHandler(std::optional<std::string_view> prefix, NamedFormatDelegate handler);
    static bool HandlerContains(std::string_view prefix);
    static void RemoveHandler(std::string_view prefix);
    static void RemoveAllHandlers();
};

}  // namespace Pallex
