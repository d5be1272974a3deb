#include "framework/billing/RecordReading.h"

#include <exception>

#include "framework/core/Exceptions.h"

namespace Pallex::Billing::detail {

namespace {

template <class Read>
auto Converted(const JsonObject& record, std::string_view member, Read read)
    -> std::optional<decltype(read(std::declval<const JsonValue&>()))> {
    const JsonValue* value = record.Find(member);
    if (value == nullptr) return std::nullopt;
    try {
        return read(*value);
    } catch (const FormatException& e) {
        throw FormatException("The member \"" + std::string(member) + "\" cannot be read: " + e.Message(),
                              std::current_exception());
    }
}

}  // namespace

std::optional<std::string> ReadString(const JsonObject& record, std::string_view member) {
    const JsonValue* value = record.Find(member);
    return value == nullptr ? std::nullopt : value->StringOrNull();
}

std::optional<std::int64_t> ReadInt64(const JsonObject& record, std::string_view member) {
    return Converted(record, member, [](const JsonValue& value) { return value.ToInt64(); });
}

std::optional<bool> ReadBoolean(const JsonObject& record, std::string_view member) {
    return Converted(record, member, [](const JsonValue& value) { return value.ToBoolean(); });
}

std::string MicrosToPriceText(std::int64_t micros) {
    // Unsigned magnitude, so that the most negative count has one too.
    const bool negative = micros < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
    std::string fraction = std::to_string(magnitude % 1000000);
    fraction.insert(0, 6 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / 1000000) + "." + fraction;
}

}  // namespace Pallex::Billing::detail
