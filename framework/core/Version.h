// A version of up to four numbers (major, minor, revision, build), ordered part by part.
// The text keeps the form the version was made with: Version(1, 2) reads "1.2".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Pallex {

class Version {
public:
    explicit Version(int major);
    Version(int major, int minor);
    Version(int major, int minor, int revision);
    Version(int major, int minor, int revision, int build);
    Version(int major, int minor, int revision, int build, std::string versionString);

    // Splits at "." and ":"; a part that does not read as a 32-bit integer counts as 0 and
    // parts after the fourth are ignored, so parsing never fails.
    static Version Of(std::string_view versionString);

    int Major() const { return std::get<0>(versionTuple_); }
    int Minor() const { return std::get<1>(versionTuple_); }
    int Revision() const { return std::get<2>(versionTuple_); }
    int Build() const { return std::get<3>(versionTuple_); }

    const std::string& ToString() const { return versionString_; }

    // Equal when the four numbers are equal, whatever the texts; a text is parsed first.
    bool Equals(const Version& other) const { return versionTuple_ == other.versionTuple_; }
    bool Equals(const Version* other) const { return other != nullptr && Equals(*other); }
    bool Equals(std::string_view text) const { return Equals(Of(text)); }
    bool Equals(const char* text) const { return text != nullptr && Equals(std::string_view(text)); }
    bool Equals(const std::string& text) const { return Equals(std::string_view(text)); }
    bool Equals(std::nullptr_t) const { return false; }
    // Any other kind of object is never equal to a version.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view> &&
             !std::is_convertible_v<const T&, const Version&> &&
             !std::is_pointer_v<T>) bool Equals(const T&) const {
        return false;
    }

    std::size_t GetHashCode() const;

    friend bool operator==(const Version& left, const Version& right) { return left.Equals(right); }
    friend bool operator<(const Version& l, const Version& r) { return l.versionTuple_ < r.versionTuple_; }
    friend bool operator<=(const Version& l, const Version& r) { return l.versionTuple_ <= r.versionTuple_; }
    friend bool operator>(const Version& l, const Version& r) { return l.versionTuple_ > r.versionTuple_; }
    friend bool operator>=(const Version& l, const Version& r) { return l.versionTuple_ >= r.versionTuple_; }

private:
    std::tuple<int, int, int, int> versionTuple_;
    std::string versionString_;
};

}  // namespace Pallex

template <>
struct std::hash<Pallex::Version> {
    std::size_t operator()(const Pallex::Version& v) const noexcept { return v.GetHashCode(); }
};
