#include "framework/network/TextEncoding.h"

namespace Pallex::Network {

namespace {

class Utf8Encoding final : public TextEncoding {
public:
    std::string Name() const override { return "utf-8"; }
    std::vector<std::uint8_t> GetBytes(std::string_view text) const override { return {text.begin(), text.end()}; }
    std::string GetString(const std::vector<std::uint8_t>& bytes) const override {
        return {bytes.begin(), bytes.end()};
    }
};

}  // namespace

const std::shared_ptr<const TextEncoding>& TextEncoding::UTF8() {
    static const std::shared_ptr<const TextEncoding> encoding = std::make_shared<const Utf8Encoding>();
    return encoding;
}

}  // namespace Pallex::Network
