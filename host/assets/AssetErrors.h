// Failures of the asset system and of the built-in resources.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// No loaded catalog holds the address: the asset system's distinct invalid-address failure.
class InvalidKeyException : public std::runtime_error {
public:
    explicit InvalidKeyException(const std::string& key)
        : std::runtime_error("No asset catalog holds the address '" + key + "'."), key_(key) {}
    const std::string& Key() const noexcept { return key_; }

private:
    std::string key_;
};

// A key that would not stay inside the folder that backs it ("..", absolute, backslash, NUL).
class UnsafeKeyException : public std::invalid_argument {
public:
    explicit UnsafeKeyException(const std::string& key, const std::string& why)
        : std::invalid_argument("Refused key '" + Printable(key) + "': " + why) {}

private:
    static std::string Printable(const std::string& key) {
        std::string out;
        for (char c : key) out += c == '\0' ? std::string("\\0") : std::string(1, c);
        return out;
    }
};

// A catalog that cannot be read, a download that failed, content that does not decode.
class AssetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A font, material or data asset whose file is not what its kind needs.
class AssetFormatException : public AssetException {
public:
    using AssetException::AssetException;
};

}  // namespace host
