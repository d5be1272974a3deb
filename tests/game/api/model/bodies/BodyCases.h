// One row per request and response body: a sample that sets every member away from its default,
// the JSON of a default record, and the same values given to the full constructor. The tests
// derive from each row what the server relies on: key names and order, which keys must be
// present, which are written at their defaults and which are left out.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Wamelo::Testing {

struct BodyCase {
    std::string className;
    std::string contractName;
    // Compact JSON with every member set to a value that is not its default, in member order.
    std::string sample;
    // Compact JSON of a record made by the parameterless (or all-defaulted) constructor.
    std::string defaults;
    // Optional keys that are written even at their default; every other key in `defaults` is required.
    std::vector<std::string> alwaysWritten;
    // JSON of the record that the full constructor builds from the sample's values.
    std::function<std::string()> writeBuilt;
    // Reads the text (throwing the reader's error) and writes the record back, compact.
    std::function<std::string(std::string_view)> roundTrip;
    std::function<std::string()> writeDefault;
    // Reads both texts and answers whether the records are equal; the hashes go to the out-arguments.
    std::function<bool(std::string_view, std::string_view, int&, int&)> readAndCompare;
};

const std::vector<BodyCase>& AllBodyCases();

inline void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.className; }

}  // namespace Wamelo::Testing
