// A 128-bit globally unique identifier, with its equality comparer for keyed containers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Pallex {

class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A fresh random (version 4) identifier.
    static Guid NewGuid();

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lowercase, bytes in order.
    std::string ToString() const;
    std::size_t GetHashCode() const;

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

class GuidEqualityComparer {
public:
    bool Equals(const Guid& x, const Guid& y) const { return x == y; }
    std::size_t GetHashCode(const Guid& obj) const { return obj.GetHashCode(); }

    // The same, in the form standard containers take.
    bool operator()(const Guid& x, const Guid& y) const { return Equals(x, y); }
    std::size_t operator()(const Guid& obj) const { return GetHashCode(obj); }
};

}  // namespace Pallex

template <>
struct std::hash<Pallex::Guid> {
    std::size_t operator()(const Pallex::Guid& g) const noexcept { return g.GetHashCode(); }
};
