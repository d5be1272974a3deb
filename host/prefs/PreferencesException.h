// Raised when the preference store cannot be opened, read or written: a missing or
// unusable data directory, a file that is not a readable store, a full disk.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class PreferencesException : public std::runtime_error {
public:
    explicit PreferencesException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
