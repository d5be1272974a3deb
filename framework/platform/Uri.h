// A parsed absolute URI (scheme, authority, path, query, fragment) as links of the
// application's URL scheme arrive. Parsing goes through libcurl's URL interface, which
// accepts any scheme here; the parts keep their percent-escapes as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {

class UriFormatException : public FormatException {
public:
    explicit UriFormatException(const std::string& message) : FormatException(message) {}
};

class Uri {
public:
    // Raises UriFormatException ("Invalid URI: ...") for a text that is not an absolute URI.
    explicit Uri(const std::string& text);
    // None for a text that is not an absolute URI.
    static std::optional<Uri> TryCreate(const std::string& text);

    const std::string& Scheme() const { return scheme_; }  // lower case
    const std::string& Host() const { return host_; }      // lower case
    const std::string& UserInfo() const { return userInfo_; }
    std::optional<int> Port() const { return port_; }
    const std::string& AbsolutePath() const { return path_; }  // "/" when the link has none
    // "?" and the query, or "" without one.
    std::string Query() const { return query_ ? "?" + *query_ : ""; }
    // "#" and the fragment, or "" without one.
    std::string Fragment() const { return fragment_ ? "#" + *fragment_ : ""; }
    // The path cut after each "/": "/a/b" gives "/", "a/", "b".
    std::vector<std::string> Segments() const;
    // The normalised text: scheme and host in lower case, every other part as written.
    std::string AbsoluteUri() const;
    // Scheme, authority and path, without query and fragment (which may carry secrets).
    std::string WithoutQuery() const;
    std::string ToString() const { return AbsoluteUri(); }

    bool operator==(const Uri& other) const { return AbsoluteUri() == other.AbsoluteUri(); }

private:
    Uri() = default;
    static std::optional<Uri> Parse(const std::string& text, std::string* error);

    std::string scheme_;
    std::string userInfo_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace Pallex
