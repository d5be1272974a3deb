// wamelo-webhost: the headless page host that the desktop web view drives over loopback HTTP.
//
//   wamelo-webhost --disk-cache=yes|no [--disk-cache-path=DIR] --cookies-file=FILE SCRIPT host=ADDR:PORT
//
// It fetches pages with the host's HTTP client, keeps their history, cookies and the allowed
// addresses, and renders a plain picture of each page's text as a PNG. Status lines go to
// standard output ("service: isReady" once it listens; "started: ", "finished: ", "failed: "
// for each load; "alert: " for alerts of evaluated script); errors go to standard error.
//
// The command server answers only its parent: every command carries the per-launch token
// that the parent put in WAMELO_WEBHOST_TOKEN (never on the command line), names exactly
// ADDR:PORT as its Host, and has no Origin header, so neither a page in the user's own
// browser nor a rebound host name can drive it.
#include <sys/prctl.h>
#include <sys/stat.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"
#include "host/net/HttpTransport.h"

namespace {

// Turns form-encoded HTTP commands into changes to one shared PageHost and answers each with a
// short text. Opening a page and moving through history both go through Load, which builds a
// request from the stored headers and cookies, fetches it and keeps the body; a later render draws
// from that body. Headers, cookies and allowed origins therefore affect only loads that start
// after they are set. One mutex guards the page state and another the output streams, and the page
// lock is not held during a fetch. main checks options, script and token first, and reports
// readiness only once the port is bound.
constexpr const char* kTokenVariable = "WAMELO_WEBHOST_TOKEN";
constexpr const char* kTokenHeader = "X-Webhost-Token";

// Keeps lines from different server threads whole. It may be taken while PageHost holds its own
// mutex, so code holding this one must not call back into PageHost.
std::mutex outputMutex;

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall below
// 0x20 and count as a control character.
bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool HasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

// The game reads one status line per line: a payload may neither end its line nor start
// another, so control characters travel percent-encoded.
std::string LineSafe(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A line feed, 0x0A, becomes "%0A": the high four bits pick '0' and the low four pick 'A'.
        // A '%' already in the text is left alone, so the result cannot be decoded without
        // ambiguity.
        if (IsControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Only the payload is escaped; the tag is written as given and must be fixed text without line
// ends.
void Status(std::string_view tag, std::string_view payload = {}) {
    const std::string line = std::string(tag) + LineSafe(payload);
    std::lock_guard lock(outputMutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Standard output is block-buffered when it is a pipe, so without the flush the reader could
    // wait long for a status line.
    std::fflush(stdout);
}

void Problem(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

struct Options {
    bool diskCache = false;
    std::string diskCachePath;
    std::string cookiesFile;
    std::string script;
    std::string address;
    int port = 0;
};

// A value may arrive quoted when the caller wrote the command line for a shell-less parser
// that keeps quotes; the quotes are not part of the value.
std::string Unquote(std::string value) {
    // A single quote mark is both front and back of its string; the length test leaves it
    // unchanged.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Accepts the arguments in any order and gives nullopt for a command line that cannot be used,
// which main answers with the usage text.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.empty()) continue;
        if (arg.rfind("--disk-cache=", 0) == 0) {
            // Only the exact word "yes" turns the cache on; other values leave it off. The 13 is
            // the length of the matched prefix, as 18, 15 and 5 are below.
            options.diskCache = arg.substr(13) == "yes";
        } else if (arg.rfind("--disk-cache-path=", 0) == 0) {
            options.diskCachePath = Unquote(arg.substr(18));
        } else if (arg.rfind("--cookies-file=", 0) == 0) {
            options.cookiesFile = Unquote(arg.substr(15));
        } else if (arg.rfind("host=", 0) == 0) {
            const std::string hostPort = arg.substr(5);
            // The last colon separates the port, so an address that itself holds colons stays
            // whole: "[::1]:8080" gives "[::1]" and 8080.
            const auto colon = hostPort.rfind(':');
            if (colon == std::string::npos) return std::nullopt;
            options.address = hostPort.substr(0, colon);
            try {
                std::size_t used = 0;
                options.port = std::stoi(hostPort.substr(colon + 1), &used);
                // stoi stops quietly at the first non-digit. For "80x" it uses 2 of 3 characters,
                // and the mismatch refuses the port.
                if (used != hostPort.size() - colon - 1) return std::nullopt;
            } catch (const std::exception&) {
                return std::nullopt;
            }
            // Port 0 is refused as well, because the port given here becomes part of the Host
            // value that each command must carry.
            if (options.port <= 0 || options.port > 65535) return std::nullopt;
        } else if (arg.rfind("--", 0) == 0) {
            Problem("unknown option: " + arg);
            return std::nullopt;
        } else if (!haveScript) {
            options.script = Unquote(arg);
            haveScript = true;
        } else {
            return std::nullopt;
        }
    }
    // Checked after the loop because the script and host= may come in either order.
    if (!haveScript || options.address.empty()) return std::nullopt;
    return options;
}

// Decodes %XX pairs and, on request, '+' as a space: "a+b%26c" becomes "a b&c". A '%' without two
// hex digits after it is kept as it stands, so stoi sees only valid digits.
std::string PercentDecode(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" stays inside its field. When
// a key is repeated, the last value wins.
std::map<std::string, std::string> ParseForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // The test includes start == size, so an empty body makes one pass with an empty pair, which
    // is skipped; start then moves past the end and stops the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first '=' separates, so a value may contain more of them. Without one, the
            // whole pair is the key and its value is empty.
            const auto eq = pair.find('=');
            const std::string key = PercentDecode(pair.substr(0, eq), true);
            const std::string value =
                eq == std::string::npos ? std::string() : PercentDecode(pair.substr(eq + 1), true);
            fields[key] = value;
        }
        start = end + 1;
    }
    return fields;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    // Three bytes become four characters, rounded up, plus one for the terminator that
    // EVP_EncodeBlock writes. For 5 bytes that is 8 + 1 = 9, and the resize below drops the
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// Equality leaves the path out, so an allowed address covers its whole site; the path is kept for
// matching cookies.
struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;
    bool operator==(const Origin& other) const {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

std::optional<Origin> OriginOf(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    Origin origin;
    origin.scheme = url.substr(0, schemeEnd);
    std::transform(origin.scheme.begin(), origin.scheme.end(), origin.scheme.begin(), ::tolower);
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    const std::size_t authorityStart = schemeEnd + 3;
    std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = url.size();
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    const auto colon = authority.rfind(':');
    origin.port = origin.scheme == "https" ? 443 : 80;
    // An authority with a bracketed IPv6 address is kept whole as the host, since its colons do
    // not all introduce a port.
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        try {
            origin.port = std::stoi(authority.substr(colon + 1));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        authority = authority.substr(0, colon);
    }
    std::transform(authority.begin(), authority.end(), authority.begin(), ::tolower);
    if (authority.empty()) return std::nullopt;
    origin.host = authority;
    const std::size_t pathEnd = url.find_first_of("?#", authorityEnd);
    origin.path =
        url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
    // An address without a path asks for the root, and this keeps the path starting with '/',
    // which the cookie path match relies on.
    if (origin.path.empty()) origin.path = "/";
    return origin;
}

// Name, domain and path together identify a cookie; SetCookies replaces an entry that matches on
// all three.
struct Cookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path;
    std::string expires;
};

// What a Cookie header can carry: a name or value that could end the pair, or a line of the
// cookie file, is refused.
bool IsValidCookieName(std::string_view name) {
    return !name.empty() && !HasControl(name) && name.find_first_of(";=") == std::string_view::npos;
}
bool IsValidCookieValue(std::string_view value) {
    // Unlike a name, a value may be empty or contain '=': in "name=a=b" the first '=' still ends
    // the name.
    return !HasControl(value) && value.find(';') == std::string_view::npos;
}

// Cookie file fields are tab-separated, one cookie a line: a field's backslash, tab, line
// ends and other control characters are written as escapes.
std::string EscapeField(std::string_view field) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : field) {
        switch (c) {
            case '\\':
                // The backslash is doubled so that a literal backslash followed by t is not read
                // back as a tab.
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Control characters without a short form become \x and two hex digits, for
                // example \x1f for 0x1F.
                if (IsControl(c)) {
                    const auto byte = static_cast<unsigned char>(c);
                    out += "\\x";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Reverses EscapeField. A lone backslash at the end, an unknown escape or incomplete hex digits
// give nullopt, so that LoadCookies drops the line instead of keeping a altered cookie.
std::optional<std::string> UnescapeField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i >= field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x':
                // Here i stands on the 'x', so both digits exist only if i + 2 is still inside the
                // field.
                if (i + 2 >= field.size() || !std::isxdigit(static_cast<unsigned char>(field[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(field[i + 2])))
                    return std::nullopt;
                out += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 2)), nullptr, 16));
                i += 2;
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Everything one page host knows; the HTTP server calls it from its own threads.
class PageHost {
public:
    // Reads the cookies without the lock, as no other thread can know the object yet.
    explicit PageHost(Options options) : options_(std::move(options)) { LoadCookies(); }

    std::string Open(const std::map<std::string, std::string>& form) {
        std::string url;
        {
            // This scope ends before Load, which takes the same mutex itself; std::mutex is not
            // recursive, so holding it across the call would hang.
            std::lock_guard lock(mutex_);
            Remember(form);
            url = Field(form, "url");
        }
        if (HasControl(url)) {
            Problem("open: an address with control characters is refused");
            return "error";
        }
        const bool loaded = Load(url);
        std::lock_guard lock(mutex_);
        // Only a page that loaded enters the history. The answer is "ok" either way; the caller
        // learns the outcome from the status lines.
        if (loaded) {
            // A new page discards the forward entries: with A, B, C and the index on B, opening D
            // leaves A, B, D with the index on D.
            if (historyIndex_ + 1 < history_.size()) history_.resize(historyIndex_ + 1);
            history_.push_back(url);
            historyIndex_ = history_.size() - 1;
        }
        return "ok";
    }

    // Holds the lock throughout, so the picture, the scroll position and the history flags
    // describe the same moment.
    std::string Render(const std::map<std::string, std::string>& form) {
        std::lock_guard lock(mutex_);
        Remember(form);
        // A missing or unreadable size falls back to 1, and Clamp limits both sides to 4096, which
        // bounds the memory the picture takes.
        const int width = Clamp(Number(form, "viewportwidth", 1));
        const int height = Clamp(Number(form, "viewportheight", 1));
        // The form carries a change, not a position, so it is added to the running offset that a
        // successful load resets to 0.
        scrollY_ += std::stod(Field(form, "scrolldy").empty() ? "0" : Field(form, "scrolldy"));
        host::Texture2D picture(width, height, host::Color32{255, 255, 255, 255});
        DrawText(picture);
        std::string response = "image:" + Base64(host::ImageConversion::EncodeToPNG(picture)) + "\r\n";
        // With three entries and the index at 1 both answers are yes; with an empty history both
        // are no.
        response +=
            std::string("cangoback:") + (historyIndex_ > 0 && !history_.empty() ? "yes" : "no") + "\r\n";
        response +=
            std::string("cangoforward:") + (historyIndex_ + 1 < history_.size() ? "yes" : "no") + "\r\n";
        return response;
    }

    // Merges the given cookies into the stored ones; cookies that are not mentioned stay. Input
    // that is not a JSON array changes nothing.
    std::string SetCookies(const std::map<std::string, std::string>& form) {
        rapidjson::Document document;
        document.Parse(Field(form, "cookies").c_str());
        if (document.HasParseError() || !document.IsArray()) {
            Problem("cookies: not a JSON array");
            return "error";
        }
        std::lock_guard lock(mutex_);
        for (const auto& entry : document.GetArray()) {
            if (!entry.IsObject()) continue;
            Cookie cookie;
            cookie.name = Member(entry, "name");
            cookie.value = Member(entry, "value");
            cookie.domain = Member(entry, "domain");
            // Cookie domains have no port; one may be written after the host.
            if (const auto colon = cookie.domain.find(':'); colon != std::string::npos)
                cookie.domain = cookie.domain.substr(0, colon);
            cookie.path = Member(entry, "path");
            // Every path from OriginOf starts with '/', so this default sends the cookie to the
            // whole host.
            if (cookie.path.empty()) cookie.path = "/";
            cookie.expires = Member(entry, "expires");
            if (!IsValidCookieName(cookie.name) || !IsValidCookieValue(cookie.value)) {
                Problem("cookies: a cookie whose name or value a Cookie header cannot carry is refused");
                // A refused cookie does not stop the rest of the array from being stored.
                continue;
            }
            // Removing the old entry first keeps one cookie per name, domain and path, so a
            // request does not carry both old and new values.
            std::erase_if(cookies_, [&](const Cookie& c) {
                return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
            });
            cookies_.push_back(cookie);
        }
        // Saved while the lock is still held, so two commands cannot write the file at once.
        SaveCookies();
        return "ok";
    }

    std::string SetAllowingUrls(const std::map<std::string, std::string>& form) {
        rapidjson::Document document;
        document.Parse(Field(form, "allowingurls").c_str());
        if (document.HasParseError() || !document.IsArray()) {
            Problem("allowingurls: not a JSON array");
            return "error";
        }
        // The old list is cleared only after the input has parsed, so malformed JSON leaves it in
        // force. Entries that are not strings or not web addresses are skipped.
        std::lock_guard lock(mutex_);
        allowed_.clear();
        for (const auto& entry : document.GetArray()) {
            if (!entry.IsString()) continue;
            if (auto origin = OriginOf(entry.GetString())) allowed_.push_back(*origin);
        }
        return "ok";
    }

    // No script engine here: the alerts that a script raises with a literal text are raised.
    std::string EvaluateJs(const std::map<std::string, std::string>& form) {
        // Works on the command's own text and touches no page state, so it takes no lock.
        const std::string js = Field(form, "js");
        std::size_t at = 0;
        while ((at = js.find("alert(", at)) != std::string::npos) {
            // Steps over the six characters of "alert(", which also guarantees progress when the
            // argument is not a literal and the search goes on.
            at += 6;
            if (at >= js.size() || (js[at] != '"' && js[at] != '\'')) continue;
            const char quote = js[at];
            std::string text;
            std::size_t i = at + 1;
            for (; i < js.size() && js[i] != quote; ++i) {
                // A backslash is dropped and the character after it taken as text, so an escaped
                // quote does not end the literal: 'it\'s' gives it's.
                if (js[i] == '\\' && i + 1 < js.size()) ++i;
                text += js[i];
            }
            // Only a whole literal argument: alert('a' + b) needs a script engine.
            std::size_t next = i + 1;
            while (next < js.size() && std::isspace(static_cast<unsigned char>(js[next]))) ++next;
            // i short of the end means the closing quote was found; the next character other than
            // a space must then be the closing parenthesis.
            if (i < js.size() && next < js.size() && js[next] == ')') Status("alert: ", text);
            // Continues after the literal, so an "alert(" written inside its text is not taken for
            // another call.
            at = i;
        }
        return "ok";
    }

    // Moves by -1 or 1, or reloads with 0. A step outside the history is answered "ok" without a
    // load, and the entries themselves are not changed.
    std::string Navigate(int step) {
        std::string url;
        {
            std::lock_guard lock(mutex_);
            if (history_.empty()) return "ok";
            // Computed as a signed number so that one step back from index 0 gives -1 and is
            // caught, where an unsigned index would wrap to a huge value.
            const long target = static_cast<long>(historyIndex_) + step;
            if (target < 0 || target >= static_cast<long>(history_.size())) return "ok";
            historyIndex_ = static_cast<std::size_t>(target);
            url = history_[historyIndex_];
        }
        Load(url);
        return "ok";
    }

    std::string Pointer(const std::string& action, const std::map<std::string, std::string>& form) {
        // The coordinates are passed on as the text received, for example "click: 10 20"; presses
        // and releases are accepted without a status line.
        if (action == "click") Status("click: ", Field(form, "x") + " " + Field(form, "y"));
        return "ok";
    }

private:
    // A missing field and an empty one look the same to the caller; Remember uses count where the
    // difference matters.
    static std::string Field(const std::map<std::string, std::string>& form, const std::string& key) {
        const auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    }
    static int Number(const std::map<std::string, std::string>& form, const std::string& key, int fallback) {
        try {
            return std::stoi(Field(form, key));
        } catch (const std::exception&) {
            return fallback;
        }
    }
    static int Clamp(int size) { return std::clamp(size, 1, 4096); }
    // A member that is missing or not a string reads as empty, so callers need no type checks of
    // their own.
    static std::string Member(const rapidjson::Value& object, const char* name) {
        const auto it = object.FindMember(name);
        return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString())
                                                                : std::string();
    }

    // The caller must hold mutex_. A field that is absent leaves the earlier setting in place, so
    // a command needs to send only what changes.
    void Remember(const std::map<std::string, std::string>& form) {
        if (form.count("useragent")) userAgent_ = Field(form, "useragent");
        if (form.count("headers")) {
            rapidjson::Document document;
            document.Parse(Field(form, "headers").c_str());
            // A headers field replaces the whole set; if its JSON is malformed or not an object,
            // no headers remain.
            headers_.clear();
            if (!document.HasParseError() && document.IsObject()) {
                for (const auto& member : document.GetObject()) {
                    if (member.value.IsString())
                        headers_.push_back({member.name.GetString(), member.value.GetString()});
                }
            }
        }
    }

    // The caller must hold mutex_. An empty list allows no site.
    bool IsAllowed(const Origin& origin) const {
        return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
    }

    // Fetches one address and stores its body, reporting the start and then either the end or the
    // failure. The caller must not hold mutex_, and the history is left to the caller.
    bool Load(const std::string& url) {
        Status("started: ", url);
        host::net::HttpRequest request;
        request.Url = url;
        request.Timeout = std::chrono::seconds(20);
        {
            // The lock covers only copying the state into the request; it is released before Send,
            // so a slow site does not block other commands for up to the 20 seconds of the
            // timeout.
            std::lock_guard lock(mutex_);
            const auto origin = OriginOf(url);
            if (!origin) {
                Status("failed: ", url);
                return false;
            }
            if (!userAgent_.empty()) request.Headers.push_back({"User-Agent", userAgent_});
            // The page's own headers carry the player's session: only allowed sites get them.
            if (IsAllowed(*origin)) {
                for (const auto& header : headers_) request.Headers.push_back(header);
            }
            std::string cookieLine;
            for (const auto& cookie : cookies_) {
                // The domain must equal the host exactly, and the cookie's path must be a prefix:
                // "/shop" matches "/shop/cart" but not "/".
                if (cookie.domain == origin->host && origin->path.rfind(cookie.path, 0) == 0) {
                    if (!cookieLine.empty()) cookieLine += "; ";
                    cookieLine += cookie.name + "=" + cookie.value;
                }
            }
            // All matching cookies travel in one header, as in "a=1; b=2", and no empty header is
            // sent when none match.
            if (!cookieLine.empty()) request.Headers.push_back({"Cookie", cookieLine});
        }
        try {
            const host::net::HttpResponse response = transport_.Send(request);
            // Redirects are not followed, so a 3xx answer shows no page: the load failed.
            if (response.StatusCode < 200 || response.StatusCode >= 300) {
                Status("failed: ", url);
                return false;
            }
            std::lock_guard lock(mutex_);
            // Reached only for a 2xx answer, so after a failed load the previous page and its
            // scroll position stay on view.
            page_ = response.Body;
            scrollY_ = 0;
        } catch (const std::exception& e) {
            Problem(std::string("load error: ") + e.what());
            Status("failed: ", url);
            return false;
        }
        Status("finished: ", url);
        return true;
    }

    // One grey bar per line of the page's text, as long as the line.
    void DrawText(host::Texture2D& picture) const {
        // Drops everything between '<' and '>' and keeps the rest, line ends included, since these
        // separate the bars below. The caller holds mutex_ because page_ and scrollY_ are read
        // here.
        std::string text;
        bool inTag = false;
        for (const char c : page_) {
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
            else if (!inTag)
                text += c;
        }
        // The first bar starts 8 pixels down; scrolling by 20 moves that to -12, so the text
        // travels upwards.
        int row = 8 - static_cast<int>(scrollY_);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::size_t visible = 0;
            for (std::size_t i = start; i < end; ++i)
                visible += std::isspace(static_cast<unsigned char>(text[i])) ? 0 : 1;
            if (visible > 0) {
                // Each character that is not white space adds 6 pixels, up to 4096: "Hello you"
                // has 8 of them and gives a bar of 48.
                const int length = static_cast<int>(std::min<std::size_t>(visible * 6, 1 << 12));
                for (int y = row; y < row + 8; ++y) {
                    for (int x = 8; x < 8 + length; ++x) {
                        // Rows are counted from the top here, while the texture is addressed with
                        // the row reversed, so row 0 goes to height - 1.
                        picture.SetPixel(x, picture.height() - 1 - y, host::Color32{64, 64, 64, 255});
                    }
                }
                // A bar of 8 pixels plus a gap of 4. Lines with only white space take no room.
                row += 12;
            }
            start = end + 1;
        }
    }

    void LoadCookies() {
        std::ifstream in(options_.cookiesFile);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> parts;
            std::size_t start = 0;
            // Splits by hand so that an empty last field survives: a line ending in a tab still
            // yields a fifth part, the empty expiry.
            while (true) {
                const auto tab = line.find('\t', start);
                parts.push_back(
                    line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            if (parts.size() != 5) continue;
            std::vector<std::string> fields;
            for (const auto& part : parts) {
                auto field = UnescapeField(part);
                if (!field) break;
                fields.push_back(std::move(*field));
            }
            // A field that could not be unescaped leaves fewer than five, so this one test drops
            // damaged lines too. Names and values are checked again because the file's content
            // ends up in request headers.
            if (fields.size() != 5 || !IsValidCookieName(fields[2]) || !IsValidCookieValue(fields[3]))
                continue;
            // The file puts domain and path first while the struct starts with name and value,
            // hence the changed order.
            cookies_.push_back({fields[2], fields[3], fields[0], fields[1], fields[4]});
        }
    }

    // Tab-separated: domain, path, name, value, expiry (Unix seconds or empty).
    void SaveCookies() const {
        // Without a cookies file the cookies live only as long as the process.
        if (options_.cookiesFile.empty()) return;
        // A directory that cannot be created is not reported here; opening the file then fails and
        // the check at the end reports it.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(options_.cookiesFile).parent_path(),
                                            ignored);
        // The whole file is rewritten from the list each time, so replaced cookies leave no old
        // line behind.
        std::ofstream out(options_.cookiesFile, std::ios::trunc);
        for (const auto& c : cookies_)
            out << EscapeField(c.domain) << '\t' << EscapeField(c.path) << '\t' << EscapeField(c.name) << '\t'
                << EscapeField(c.value) << '\t' << EscapeField(c.expires) << '\n';
        if (!out) Problem("cannot write cookies file: " + options_.cookiesFile);
    }

    const Options options_;
    host::net::HttpTransport transport_;
    // Guards the fields declared below it. transport_ is used outside the lock.
    std::mutex mutex_;
    std::string userAgent_;
    std::vector<host::net::HttpHeader> headers_;
    std::vector<Origin> allowed_;
    std::vector<Cookie> cookies_;
    std::vector<std::string> history_;
    // Points at the current entry and stays below history_.size() whenever the history is not
    // empty; with an empty history it is 0.
    std::size_t historyIndex_ = 0;
    std::string page_;
    double scrollY_ = 0;
};

}  // namespace

// Returns 2 for a bad command line, script or token, 3 when the address cannot be bound, 1 when
// listening fails and 0 after a normal end.
int main(int argc, char** argv) {
    // The game owns this process: it goes when the game goes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        Problem(
            "usage: wamelo-webhost --disk-cache=yes|no [--disk-cache-path=DIR] --cookies-file=FILE SCRIPT "
            "host=ADDR:PORT");
        return 2;
    }
    {
        // The script is opened only to prove that it can be read; its content is not used.
        std::ifstream script(options->script);
        if (!script) {
            Problem("cannot read script: " + options->script);
            return 2;
        }
    }
    const char* tokenText = std::getenv(kTokenVariable);
    // Copied before the variable is removed, because the pointer from getenv need not stay valid
    // after unsetenv.
    const std::string token = tokenText ? tokenText : "";
    ::unsetenv(kTokenVariable);
    if (token.empty()) {
        Problem(std::string("no command token in ") + kTokenVariable);
        return 2;
    }
    if (options->diskCache && !options->diskCachePath.empty()) {
        // The cache holds what pages showed the player: only this user may read it.
        const std::filesystem::path cache(options->diskCachePath);
        std::error_code error;
        std::filesystem::create_directories(cache.parent_path(), error);
        // The directory is created with mode 0700 from the start, so it is not briefly open to
        // others. One that already exists keeps its old mode through mkdir, which is why chmod
        // follows.
        if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
            Problem("cannot create the page cache: " + cache.string());
        } else {
            ::chmod(cache.c_str(), 0700);
        }
    }

    // Declared before the server so that it is destroyed after it: the handlers refer to it.
    PageHost pages(*options);
    httplib::Server server;
    const std::string expectedHost = options->address + ":" + std::to_string(options->port);
    // Runs before any route is chosen. Unhandled lets the request go on to its handler, while
    // Handled ends it with the 403 set here.
    server.set_pre_routing_handler(
        [&token, expectedHost](const httplib::Request& request, httplib::Response& response) {
            const bool fromParent = !request.has_header("Origin") &&
                                    request.get_header_value_count("Host") == 1 &&
                                    request.get_header_value("Host") == expectedHost &&
                                    request.get_header_value_count(kTokenHeader) == 1 && [&] {
                                        const std::string given = request.get_header_value(kTokenHeader);
                                        // The lengths are compared first because CRYPTO_memcmp
                                        // reads token.size() bytes from both sides. Its running
                                        // time does not depend on where the bytes differ.
                                        return given.size() == token.size() &&
                                               CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
                                    }();
            if (fromParent) return httplib::Server::HandlerResponse::Unhandled;
            response.status = 403;
            response.set_content("forbidden", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        });
    // Registers a handler that receives the decoded form and returns the answer's text. The
    // handler is copied into the route, since it is called long after this function has returned.
    auto post = [&](const char* path, auto handler) {
        server.Post(path, [handler](const httplib::Request& request, httplib::Response& response) {
            response.set_content(handler(ParseForm(request.body)), "text/plain");
        });
    };
    post("/open", [&](const auto& form) { return pages.Open(form); });
    post("/render", [&](const auto& form) { return pages.Render(form); });
    post("/cookies", [&](const auto& form) { return pages.SetCookies(form); });
    post("/allowingurls", [&](const auto& form) { return pages.SetAllowingUrls(form); });
    post("/evaluatejs", [&](const auto& form) { return pages.EvaluateJs(form); });
    for (const char* action : {"mousedown", "mouseup", "click"}) {
        // Each route captures its own copy of the name, because this variable ends with the loop
        // pass.
        const std::string name = action;
        post(("/" + name).c_str(), [&pages, name](const auto& form) { return pages.Pointer(name, form); });
    }
    server.Get("/goback", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(pages.Navigate(-1), "text/plain");
    });
    server.Get("/goforward", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(pages.Navigate(1), "text/plain");
    });
    server.Get("/reload", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(pages.Navigate(0), "text/plain");
    });

    // Binding apart from listening lets the ready line be printed only once the port is held; a
    // client that connects right after reading it finds the port open.
    if (!server.bind_to_port(options->address.c_str(), options->port)) {
        Problem("cannot listen on " + options->address + ":" + std::to_string(options->port));
        return 3;
    }
    Status("service: isReady");
    // Blocks here and serves requests until the server stops.
    return server.listen_after_bind() ? 0 : 1;
}
