/*
 * Expands or checks composite format texts with one parser, so both public functions accept and
 * refuse the same texts. Run moves a single index through the text, copying literals and reading
 * each item as index, optional width and optional format. CompositeFormat gives it a string to
 * fill, while ValidateCompositeFormat passes a null output and only a value count.
 */
#include "framework/core/CompositeFormat.h"

#include <cstdlib>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Walks the text once; with `out` set it writes the result, otherwise it only checks.
void Run(std::string_view format, std::span<const TextArg> values, std::size_t valueCount, std::string* out) {
    const std::size_t n = format.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        const char c = format[i];
        // Outside an item a closing brace is legal only when doubled.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                if (out) out->push_back('}');
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            if (out) out->push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            if (out) out->push_back('{');
            i += 2;
            continue;
        }
        ++i;  // past '{'
        if (i >= n || format[i] < '0' || format[i] > '9') throw FormatException(kBadFormat);
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // The limit is tested after every digit, so a long run of digits raises instead of
            // overflowing.
            if (index >= 1000000) throw FormatException(kBadFormat);
            ++i;
        }
        // Compared with valueCount, not values.size(), because the checking call passes an empty
        // span.
        if (index >= valueCount) throw FormatException(kBadIndex);
        skipSpaces();
        long width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            // The minus sign only selects left alignment; the width itself stays non-negative,
            // which the cast to size_t below relies on.
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') throw FormatException(kBadFormat);
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width >= 1000000) throw FormatException(kBadFormat);
                ++i;
            }
            skipSpaces();
        }
        std::string formatItem;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) throw FormatException(kBadFormat);
                if (format[i] == '}') {
                    // A doubled brace inside the format part is a literal, and pairs are taken
                    // from the left. In "{0:N2}}}" the first two closing braces add one to the
                    // format, giving "N2}", and the third ends the item.
                    if (i + 1 < n && format[i + 1] == '}') {
                        formatItem.push_back('}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (format[i] == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        formatItem.push_back('{');
                        i += 2;
                        continue;
                    }
                    throw FormatException(kBadFormat);
                }
                formatItem.push_back(format[i]);
                ++i;
            }
        }
        if (i >= n || format[i] != '}') throw FormatException(kBadFormat);
        ++i;
        // A check ends the item here, before values is indexed, since the span is empty then.
        if (!out) continue;
        std::string text = values[index].FormatText(formatItem);
        // Width is a minimum: longer text is never cut. For "{0,-6}" and the text "abc", pad is 3
        // and the spaces follow the text; with "{0,6}" they come first.
        const auto pad =
            static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
        if (pad && !leftAlign) out->append(pad, ' ');
        out->append(text);
        if (pad && leftAlign) out->append(pad, ' ');
    }
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const TextArg> values) {
    std::string out;
    out.reserve(format.size() + 16 * values.size());
    Run(format, values, values.size(), &out);
    return out;
}

void ValidateCompositeFormat(std::string_view format, std::size_t valueCount) {
    Run(format, {}, valueCount, nullptr);
}

}  // namespace Pallex
