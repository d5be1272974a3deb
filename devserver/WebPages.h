// The game's in-app web pages, under a web base ("/web/") and a review base ("/review/"):
// plain HTML of our own that names the page and the interface language it was asked in.
#pragma once

#include <optional>
#include <string>

namespace devserver {

// The page at `path`, or nothing when the path is no page route. `localeId` is the request's
// "X-Zell-Locale-Id" as sent.
std::optional<std::string> RenderPage(const std::string& path, const std::string& localeId);
std::string HtmlEscape(const std::string& text);

}  // namespace devserver
