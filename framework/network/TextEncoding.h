// The text encoding of HTTP bodies: how a body text becomes the bytes sent and how the
// bytes received become text. Texts in the program are UTF-8; an encoding converts between
// that form and its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pallex::Network {

class TextEncoding {
public:
    virtual ~TextEncoding() = default;

    virtual std::string Name() const = 0;
    // The encoding's bytes of a UTF-8 text.
    virtual std::vector<std::uint8_t> GetBytes(std::string_view text) const = 0;
    // The UTF-8 text of the encoding's bytes.
    virtual std::string GetString(const std::vector<std::uint8_t>& bytes) const = 0;

    // UTF-8 itself: bytes and text are the same.
    static const std::shared_ptr<const TextEncoding>& UTF8();
};

}  // namespace Pallex::Network
