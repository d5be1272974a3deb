/*
 * Turns a request path into a small HTML page, or into nothing when no route fits. RenderPage
 * strips one of the two bases, compares what is left with a fixed route table, then builds the
 * markup from the matched route, the id and the locale. Text taken from the request enters the
 * markup only through HtmlEscape. Nothing but the constant table is kept between calls.
 */
#include "devserver/WebPages.h"

#include <string_view>
#include <vector>

namespace devserver {
namespace {

struct Route {
    std::string_view Path;  // a route, or a route prefix ending in "/" followed by an id
    std::string_view Title;
    // When false, the rest of the path must equal Path exactly: "help/" is a page, "help" is not.
    bool TakesId;
};

const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {"", "Home", false},
        {"help/", "Help", false},
        {"invitation/", "Invitation", false},
        {"payment/", "Payment history", false},
        {"static/terms_of_service", "Terms of service", false},
        {"static/policy", "Privacy policy", false},
        {"static/licenses", "Rights notation", false},
        {"static/commerce_law", "Commercial transactions notice", false},
        {"static/payment_law", "Payment services notice", false},
        {"information/", "Information", false},
        {"information/detail/", "Information detail", true},
        {"event/", "Event", true},
        {"serviceclose", "Service closed", false},
    };
    return routes;
}

// Compares the text as sent, so "01" or an empty id gives "none".
std::string_view LanguageName(const std::string& localeId) {
    if (localeId == "1") return "Japanese";
    if (localeId == "2") return "English";
    if (localeId == "3") return "Traditional Chinese";
    return "none";
}

}  // namespace

// Works one character at a time on the input, so the "&" of an entity it has just written is not
// escaped again: "a<b" becomes "a&lt;b". Both quote characters are covered, which lets the result
// stand inside an attribute value.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> RenderPage(const std::string& path, const std::string& localeId) {
    std::string_view rest;
    std::string_view base;
    for (std::string_view prefix : {std::string_view("/web/"), std::string_view("/review/")}) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            base = prefix;
            rest = std::string_view(path).substr(prefix.size());
        } else if (path + "/" == prefix) {
            // The base without its closing slash, such as "/web", is the home page too: the empty
            // rest equals the empty Path of the first route.
            base = prefix;
            rest = {};
        }
    }
    if (base.empty()) return std::nullopt;

    const Route* match = nullptr;
    std::string id;
    for (const Route& route : Routes()) {
        if (route.TakesId) {
            // The strict size test wants at least one character of id, so "information/detail/"
            // alone finds no page. "event/12" leaves the tail "12"; "event/12/x" is refused for
            // its slash.
            if (rest.size() > route.Path.size() && rest.substr(0, route.Path.size()) == route.Path) {
                const std::string_view tail = rest.substr(route.Path.size());
                if (tail.find('/') == std::string_view::npos) {
                    match = &route;
                    id = std::string(tail);
                }
            }
        } else if (rest == route.Path) {
            match = &route;
        }
    }
    if (!match) return std::nullopt;

    std::string title(match->Title);
    if (!id.empty()) title += " " + id;
    const std::string site = base == "/review/" ? "review" : "web";
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
                       "</title></head>\n<body data-page=\"" + HtmlEscape(std::string(match->Path)) + "\" data-site=\"" +
                       site + "\" data-locale=\"" + HtmlEscape(localeId) + "\">\n<h1>" + HtmlEscape(title) +
                       "</h1>\n<p>Language: " + std::string(LanguageName(localeId)) + " (" + HtmlEscape(localeId) +
                       ")</p>\n</body></html>\n";
    return html;
}

}  // namespace devserver
