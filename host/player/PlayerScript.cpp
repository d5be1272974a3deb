/*
 * Plays a script of text lines against the engine in the same process: gestures, checks, waits,
 * queries and changes to the device's clock. Run hands its lines one at a time to RunLine, which
 * splits a line with Tokenize, passes the words to Execute and turns what is thrown into an
 * outcome. A ScriptError says that the script is wrong; another exception says that a check or
 * gesture failed, and either one ends the run. The strict flag is the one changeable value kept
 * here, and it holds from line to line. The rest of the state belongs to the engine, clock, logs
 * and preferences, so an answer depends on the commands played before it.
 */
#include "host/player/PlayerScript.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "host/android/FakePlayStore.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/player/ScreenPicture.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"
#include "host/screen/DeviceDialogs.h"
#include "host/screen/Screen.h"

namespace host::PlayerScript {
namespace {

// Held in a function so that it is set up on first use. Gesture reads it; it starts true, so a
// gesture that does nothing fails until the script says "strict off".
bool& Strict() {
    static bool strict = true;
    return strict;
}

std::string Yes(bool b) { return b ? "yes" : "no"; }

// std::stof stops at the first character it can't read, so the count of characters used must equal
// the length: "1.5" passes, "1.5x" uses 3 of 4 and is refused. Its own exceptions, for no number
// at all or one out of range, end in the same ScriptError.
float Number(const std::string& s) {
    try {
        size_t used = 0;
        const float v = std::stof(s, &used);
        if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
    throw ScriptError("not a number: " + s);
}

// Zero is accepted, a negative number is not. "2.5" is refused because std::stoi stops at the
// point, having used 1 character of 3.
int Count(const std::string& s) {
    try {
        size_t used = 0;
        const int v = std::stoi(s, &used);
        if (used == s.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw ScriptError("not a count: " + s);
}

double Seconds(const std::string& s) {
    const double v = Number(s);
    if (v < 0) throw ScriptError("not a duration: " + s);
    return v;
}

// The counts include the command word itself: "tap PATH" is 2 words. Execute and its helpers index
// into the words freely after this check, so a changed limit must still cover the indexes that
// follow.
void Need(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
    if (w.size() < min || w.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// Keeps a quoted value on one line of the answer: a newline becomes a backslash and an n, and
// quotes and backslashes get a backslash in front.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            (out += '\\') += c;
        else
            out += c;
    }
    return out + "\"";
}

// Puts newlines between the lines and none at the end, since Run adds the last one. An empty list
// still answers something readable.
std::string Lines(const std::vector<std::string>& lines) {
    if (lines.empty()) return "(none)";
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// ---- Widgets ---------------------------------------------------------------------------

// "tap PATH" or "tap text LABEL": the object and how to name it in a message; `next` is the
// index of the first word after the target.
struct Target {
    // Found once by TargetAt, then handed to the gesture; the name beside it serves only for
    // messages.
    Ref<GameObject> object;
    std::string name;
    size_t next;
};

// "text" is a keyword only when another word follows it; alone it is taken as a path. For
// "longpress text Play 2" with at = 1, the label is word 2 and next is 3, where the duration
// stands. For "longpress Menu/Play 2", next is 2.
Target TargetAt(const std::vector<std::string>& w, size_t at) {
    if (w.size() > at + 1 && w[at] == "text") {
        return {ScriptedPlayer::FindButton(w[at + 1]), "the button " + Quote(w[at + 1]), at + 2};
    }
    return {ScriptedPlayer::Find(w.at(at)), w.at(at), at + 1};
}

// The one place where strict mode matters. With it on, a gesture without effect throws and so ends
// the run; with it off, the reason becomes the answer and the line counts as passed. The tap,
// longpress and drag commands go through here, while swipe and pinch judge their results
// themselves.
std::string Gesture(const char* verb, const std::string& target, const GestureResult& r) {
    if (r) return "ok";
    if (Strict()) throw PlayerException(std::string(verb) + " " + target + ": " + r.why);
    return "nothing happened: " + r.why;
}

KeyCode KeyNamed(const std::string& name) {
    static const std::vector<std::pair<std::string, KeyCode>> keys = {
        {"enter", KeyCode::Return},   {"backspace", KeyCode::Backspace}, {"back", KeyCode::Escape},
        {"tab", KeyCode::Tab},        {"space", KeyCode::Space},         {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow}};
    // Names are matched exactly, in lower case. An unlisted name is a mistake in the script, not a
    // failed check.
    for (const auto& [n, code] : keys)
        if (n == name) return code;
    throw ScriptError("unknown key '" + name + "'");
}

// ---- The device's fakes ----------------------------------------------------------------

LogLevel LevelNamed(const std::string& name) {
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "assert") return LogLevel::Assert;
    if (name == "exception") return LogLevel::Exception;
    throw ScriptError("unknown log level '" + name + "' (info, warning, error, assert, exception)");
}

// The reverse of LevelNamed; a level added to one needs adding to the other, or scripts cannot ask
// for what the log prints. The "?" is reached only by a value outside the listed cases.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Assert:
            return "assert";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

// A null level means no filter. A pointer is used because each LogLevel value, Info included, is
// itself a valid filter.
std::vector<std::string> LogLines(const LogLevel* level) {
    std::vector<std::string> out;
    for (const auto& line : Log::Capture())
        if (!level || line.level == *level)
            out.push_back(std::string("[") + LevelName(line.level) + "] " + line.message);
    return out;
}

std::vector<std::string> AudioLines() {
    std::vector<std::string> out;
    for (const auto& e : AudioLog::Entries()) {
        const char* kind = e.kind == AudioLogEntry::Kind::Play      ? "play"
                           : e.kind == AudioLogEntry::Kind::OneShot ? "oneshot"
                           : e.kind == AudioLogEntry::Kind::Stop    ? "stop"
                                                                    : "pause";
        out.push_back(std::string(kind) + " " + e.clip + " on " + e.source);
    }
    return out;
}

std::vector<std::string> ShareLines() {
    std::vector<std::string> out;
    for (const auto& r : ShareSheet::Requests())
        out.push_back("text " + Quote(r.text) + " link " + Quote(r.link) + " file " + Quote(r.filePath));
    return out;
}

// A preference as "KIND VALUE", whatever kind it holds; nothing when the key is absent.
std::optional<std::string> Preference(const std::string& key) {
    // Absence is settled first, because the typed reads further down answer a default for a
    // missing key and could not tell it from a stored value.
    if (!Preferences::HasKey(key)) return std::nullopt;
    if (auto s = Preferences::TryGetString(key)) return "string " + Quote(*s);
    if (auto b = Preferences::TryGetBytes(key)) {
        std::string hex;
        // Two hex digits and the terminating zero that snprintf writes.
        char byte[3];
        for (auto v : *b) {
            std::snprintf(byte, sizeof byte, "%02x", v);
            hex += byte;
        }
        return "bytes " + hex;
    }
    // A typed read answers its default for another kind: two defaults tell the kind apart.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1))
        return "int " + std::to_string(Preferences::GetInt(key));
    // For a stored true, both reads answer true whatever the default. For a value of another kind
    // they answer false and true, which differ, so the search goes on to float.
    if (Preferences::GetBool(key, false) == Preferences::GetBool(key, true))
        return std::string("bool ") + (Preferences::GetBool(key) ? "true" : "false");
    // The two reads are compared by their bits, so a stored NaN is still recognised as a float;
    // with == it would differ from itself and end up as "unknown".
    const float f0 = Preferences::GetFloat(key, 0), f1 = Preferences::GetFloat(key, 1);
    if (std::bit_cast<std::uint32_t>(f0) == std::bit_cast<std::uint32_t>(f1)) {
        std::ostringstream f;
        // The stream prints six significant digits, and "expect pref" compares that text, so a
        // script must write a float in the same short form, such as 0.5 or 0.333333.
        f << "float " << f0;
        return f.str();
    }
    return "unknown";
}

// The value part of Preference(), as a script writes it: 3, true, 0.5, text (unquoted).
std::string PreferenceValue(const std::string& key) {
    // A string is returned here before Preference can put quotes and escapes around it, so a
    // script compares against the bare text.
    if (auto s = Preferences::TryGetString(key)) return *s;
    auto p = Preference(key);
    // An absent key gives the same empty text as a stored empty string. Callers that must tell
    // them apart ask HasKey first, as Expect does.
    if (!p) return {};
    // Cuts off the kind: "int 3" gives "3". For "unknown", which has no space, find answers npos,
    // adding 1 wraps to 0, and the whole word is kept.
    return p->substr(p->find(' ') + 1);
}

// ---- The clock -------------------------------------------------------------------------

std::string FormatOffset(int offset) {
    // The sign is printed on its own, so hours and minutes come from the absolute value: -19800
    // gives 19800 / 3600 = 5 and 19800 / 60 % 60 = 30, printed as "-05:30". The remainders keep
    // each part to two digits.
    const int a = std::abs(offset);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 3600 % 100, a / 60 % 60);
    return buf;
}

// Adds the device's offset to the Unix time and formats the sum as if it were UTC, so the time
// zone of the machine running the script plays no part. Unix 1767225600 at offset 32400 prints as
// 2026-01-01T09:00:00+09:00.
std::string FormatClock() {
    const std::int64_t unix = Clock::UnixTimeSeconds();
    const int offset = Clock::LocalOffsetSeconds();
    const std::time_t local = static_cast<std::time_t>(unix + offset);
    std::tm tm{};
    gmtime_r(&local, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::ostringstream out;
    out << buf << (offset == 0 ? "Z" : FormatOffset(offset)) << " (unix " << unix << ", time scale "
        << Clock::TimeScale() << (Engine::Instance().IsPaused() ? ", paused" : "") << ")";
    return out.str();
}

// "UTC", "Z", "+09:00", "-05:30", "+9": seconds east of UTC.
int ParseOffset(const std::string& s) {
    if (s == "UTC" || s == "Z") return 0;
    int hours = 0, minutes = 0;
    char sign = 0, colon = 0;
    char rest = 0;
    // The number of fields read tells the forms apart: "+9" fills 2 and "+05:30" fills 4. The last
    // %c is there to catch leftovers, so "+05:30x" fills 5 and is refused, as is "+9:" with 3.
    const int n = std::sscanf(s.c_str(), "%c%d%c%d%c", &sign, &hours, &colon, &minutes, &rest);
    // The hour limit also turns away "+0930", which reads as 930 hours. The checks for zero or
    // more stop a second sign, as in "+-5", from slipping through %d.
    const bool ok = (sign == '+' || sign == '-') && hours >= 0 && hours <= 14 &&
                    ((n == 2) || (n == 4 && colon == ':' && minutes >= 0 && minutes < 60));
    if (!ok) throw ScriptError("not a time zone: " + s + " (UTC, +HH:MM or -HH:MM)");
    // "-05:30" gives 18000 + 1800 = 19800, and the sign is applied to the sum so that the minutes
    // count in the same direction as the hours.
    const int seconds = hours * 3600 + minutes * 60;
    return sign == '-' ? -seconds : seconds;
}

// Accepts Unix seconds or a date with its zone. A date without a time, such as 2026-01-01, also
// holds only digits and dashes, but std::stoll stops after 2026, so the length check sends it on
// to the date form, which refuses it.
std::int64_t ParseTime(const std::string& s) {
    if (!s.empty() && s.find_first_not_of("-0123456789") == std::string::npos) {
        try {
            size_t used = 0;
            const long long v = std::stoll(s, &used);
            if (used == s.size()) return v;
        } catch (const std::exception&) {
        }
    }
    std::tm tm{};
    // Stays 0 unless sscanf gets as far as %n. Requiring 19 makes the script write each field at
    // full width, and it marks where the zone begins.
    int used = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &used) != 6 ||
        used != 19 || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 ||
        tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
        throw ScriptError("not a time: " + s + " (Unix seconds or YYYY-MM-DDTHH:MM:SS with Z or +HH:MM)");
    // The zone is required: with nothing after the seconds, ParseOffset gets an empty text and
    // throws.
    const int offset = ParseOffset(s.substr(19));
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // std::tm counts years from 1900 and months from 0, hence the two adjustments. The fields are
    // read as UTC and the offset is then taken away: 09:00:00+09:00 on 2026-01-01 gives 1767258000
    // - 32400 = 1767225600. The offset only places the instant; the device's own zone is left as
    // it was.
    return static_cast<std::int64_t>(timegm(&tm)) - offset;
}

// ---- Commands --------------------------------------------------------------------------

std::string Expect(const std::vector<std::string>& w) {
    // The wide upper limit leaves room for "expect dialogs" with a long list; the other checks
    // narrow it again for themselves. A check that does not hold throws PlayerException, and a
    // badly written one throws ScriptError, which is how the two get different outcomes.
    Need(w, 2, 1000,
         "expect text|color|visible|hidden|interactable|dialogs|scene|log|audio|url|share|permission|pref|nopref "
         "...");
    const std::string& what = w[1];
    if (what == "text") {
        Need(w, 4, 4, "expect text PATH TEXT");
        const std::string actual = ScriptedPlayer::LabelText(w[2]);
        if (actual != w[3])
            throw PlayerException(w[2] + " reads " + Quote(actual) + ", expected " + Quote(w[3]));
        return "ok";
    }
    if (what == "visible" || what == "hidden") {
        Need(w, 3, 3, "expect visible|hidden PATH");
        const bool visible = ScriptedPlayer::IsVisible(w[2]);
        // One comparison serves both words: it fails when the widget's visibility differs from
        // what the word asks for.
        if (visible != (what == "visible"))
            throw PlayerException(w[2] + (visible ? " is visible" : " is not visible"));
        return "ok";
    }
    if (what == "color") {
        Need(w, 7, 7, "expect color PATH R G B A");
        const Color actual = ScriptedPlayer::WidgetColor(w[2]);
        const float expected[4] = {static_cast<float>(Number(w[3])), static_cast<float>(Number(w[4])),
                                   static_cast<float>(Number(w[5])), static_cast<float>(Number(w[6]))};
        const float got[4] = {actual.r, actual.g, actual.b, actual.a};
        // The tolerance is 0.5 / 255, about 0.00196. Against a channel of 128 / 255, about
        // 0.50196, a script may write 0.502 but not 0.51. The first channel that is off ends the
        // check, and the message shows all four.
        for (int i = 0; i < 4; ++i) {
            // Colours are compared to within a step of an 8-bit channel.
            if (std::fabs(got[i] - expected[i]) > 0.5f / 255) {
                char text[256];
                std::snprintf(text, sizeof text, " is coloured %g %g %g %g, expected %g %g %g %g", got[0], got[1],
                              got[2], got[3], expected[0], expected[1], expected[2], expected[3]);
                throw PlayerException(w[2] + text);
            }
        }
        return "ok";
    }
    if (what == "interactable") {
        Need(w, 3, 3, "expect interactable PATH");
        if (auto why = ScriptedPlayer::WhyUnreachable(*ScriptedPlayer::Find(w[2])); !why.empty())
            throw PlayerException(w[2] + " cannot be tapped: " + why);
        return "ok";
    }
    if (what == "dialogs") {
        // The names are compared as a whole list, bottom dialog first and top one last. With no
        // names given, the check passes only when no dialog is open.
        const std::vector<std::string> expected(w.begin() + 2, w.end());
        const auto actual = ScriptedPlayer::DialogStack();
        if (actual != expected) {
            auto join = [](const std::vector<std::string>& v) {
                std::string s;
                for (const auto& d : v) s += (s.empty() ? "" : " ") + d;
                return s.empty() ? std::string("(none)") : s;
            };
            throw PlayerException("the dialogs are " + join(actual) + ", expected " + join(expected));
        }
        return "ok";
    }
    if (what == "scene") {
        Need(w, 3, 3, "expect scene NAME");
        const std::string actual = SceneManager::ActiveSceneName();
        if (actual != w[2])
            throw PlayerException("the scene is " + Quote(actual) + ", expected " + Quote(w[2]));
        return "ok";
    }
    if (what == "log") {
        Need(w, 3, 4, "expect log [info|warning|error] TEXT");
        // Four words mean that a level was given. "expect log error" has three, so it looks for
        // the text "error" at any level. The Info used as a filler below is never compared in that
        // case.
        const bool levelled = w.size() == 4;
        const LogLevel level = levelled ? LevelNamed(w[2]) : LogLevel::Info;
        const std::string& text = w.back();
        for (const auto& line : Log::Capture())
            if ((!levelled || line.level == level) && line.message.find(text) != std::string::npos)
                return "ok";
        throw PlayerException(std::string("no ") + (levelled ? std::string(LevelName(level)) + " " : "") +
                              "log line holds " + Quote(text));
    }
    if (what == "audio") {
        Need(w, 3, 3, "expect audio CLIP");
        const auto played = AudioLog::PlayedClips();
        if (std::find(played.begin(), played.end(), w[2]) == played.end())
            throw PlayerException("the clip " + Quote(w[2]) + " was not played");
        return "ok";
    }
    if (what == "url") {
        Need(w, 3, 3, "expect url URL");
        const auto urls = Application::OpenedUrls();
        if (std::find(urls.begin(), urls.end(), w[2]) == urls.end())
            throw PlayerException(Quote(w[2]) + " was not opened");
        return "ok";
    }
    if (what == "share") {
        Need(w, 3, 3, "expect share TEXT");
        // Part of the text or of the link is enough, unlike the url and audio checks, which want
        // the whole value. The file path is not searched.
        for (const auto& r : ShareSheet::Requests())
            if (r.text.find(w[2]) != std::string::npos || r.link.find(w[2]) != std::string::npos) return "ok";
        throw PlayerException("nothing holding " + Quote(w[2]) + " was shared");
    }
    if (what == "permission") {
        Need(w, 3, 3, "expect permission NAME");
        const auto& asked = Permissions::Requested();
        if (std::find(asked.begin(), asked.end(), w[2]) == asked.end())
            throw PlayerException("the permission " + w[2] + " was not asked for");
        return "ok";
    }
    if (what == "pref") {
        Need(w, 4, 4, "expect pref KEY VALUE");
        // Checked before reading, because PreferenceValue answers empty for an absent key and
        // "expect pref KEY" with an empty value would otherwise pass on it.
        if (!Preferences::HasKey(w[2])) throw PlayerException("the preference " + w[2] + " is not set");
        const std::string actual = PreferenceValue(w[2]);
        if (actual != w[3])
            throw PlayerException("the preference " + w[2] + " is " + Quote(actual) + ", expected " +
                                  Quote(w[3]));
        return "ok";
    }
    if (what == "nopref") {
        Need(w, 3, 3, "expect nopref KEY");
        if (auto p = Preference(w[2])) throw PlayerException("the preference " + w[2] + " is set: " + *p);
        return "ok";
    }
    throw ScriptError("unknown check 'expect " + what + "'");
}

// Builds a condition for the state asked for and lets ScriptedPlayer::WaitFor try it until it
// holds or the time is up, after which the message tells what was found instead. The words
// "dialog" and "scene" in first place are keywords, so they are never taken as widget paths.
std::string WaitFor(const std::vector<std::string>& w) {
    Need(w, 3, 4, "waitfor PATH visible|gone|interactable|text=TEXT [SECONDS], waitfor dialog|scene NAME [SECONDS]");
    const double timeout = w.size() > 3 ? Seconds(w[3]) : kDefaultTimeoutSeconds;
    std::ostringstream after;
    after << " after " << timeout << " s";
    if (w[1] == "dialog") {
        const std::string& name = w[2];
        // Only the top dialog counts: with A below B, "waitfor dialog A" goes on waiting until B
        // is gone.
        auto onTop = [&] {
            const auto stack = ScriptedPlayer::DialogStack();
            return !stack.empty() && stack.back() == name;
        };
        if (ScriptedPlayer::WaitFor(onTop, timeout)) return "ok";
        // Read afresh, so that the message names the dialog on top once the wait is over.
        const auto stack = ScriptedPlayer::DialogStack();
        throw PlayerException("the dialog " + name + " is not on top" + after.str() +
                              " (on top: " + (stack.empty() ? std::string("none") : stack.back()) + ")");
    }
    if (w[1] == "scene") {
        const std::string& name = w[2];
        if (ScriptedPlayer::WaitFor([&] { return SceneManager::ActiveSceneName() == name; }, timeout))
            return "ok";
        throw PlayerException("the scene " + name + " is not loaded" + after.str() + " (the scene is " +
                              Quote(SceneManager::ActiveSceneName()) + ")");
    }
    const std::string& path = w[1];
    const std::string& state = w[2];
    // A widget that does not exist counts as not shown. That lets "gone" accept both a hidden
    // widget and a removed one, while "visible" simply waits for it to appear.
    auto shown = [&] {
        if (!ScriptedPlayer::Exists(path)) return false;
        return ScriptedPlayer::IsVisible(path);
    };
    if (state == "visible") {
        if (ScriptedPlayer::WaitFor(shown, timeout)) return "ok";
        throw PlayerException(path + (ScriptedPlayer::Exists(path) ? " is not visible" : " is not there") +
                              after.str());
    }
    if (state == "gone") {
        if (ScriptedPlayer::WaitFor([&] { return !shown(); }, timeout)) return "ok";
        throw PlayerException(path + " is still visible" + after.str());
    }
    if (state == "interactable") {
        // As "expect interactable" has it: a tap on it now would reach it.
        std::string why = "it is not there";
        // Each try stores its reason in why, so the failure message carries the latest one; the
        // initial text stands only if the widget was never found.
        auto usable = [&] {
            if (!ScriptedPlayer::Exists(path)) return false;
            why = ScriptedPlayer::WhyUnreachable(*ScriptedPlayer::Find(path));
            return why.empty();
        };
        if (ScriptedPlayer::WaitFor(usable, timeout)) return "ok";
        throw PlayerException(path + " cannot be tapped" + after.str() + ": " + why);
    }
    if (state.rfind("text!=", 0) == 0) {
        // Until the label reads anything else: a text filled in from an answer not known here.
        const std::string text = state.substr(6);
        std::string last;
        // Passes only on a label that was really read and differs. A missing widget, or one whose
        // label can't be read yet, means keep waiting; without the catch, the exception would end
        // the wait early.
        auto changed = [&] {
            if (!ScriptedPlayer::Exists(path)) return false;
            try {
                last = ScriptedPlayer::LabelText(path);
            } catch (const PlayerException&) {
                return false;
            }
            return last != text;
        };
        if (ScriptedPlayer::WaitFor(changed, timeout)) return "ok";
        throw PlayerException(path + " still reads " + Quote(last) + after.str());
    }
    if (state.rfind("text=", 0) == 0) {
        const std::string text = state.substr(5);
        std::string last;
        // A label that can't be read is treated as not matching yet, so the wait can begin before
        // the widget is there. The last text read is kept for the message.
        auto reads = [&] {
            if (!ScriptedPlayer::Exists(path)) return false;
            try {
                last = ScriptedPlayer::LabelText(path);
            } catch (const PlayerException&) {
                return false;
            }
            return last == text;
        };
        if (ScriptedPlayer::WaitFor(reads, timeout)) return "ok";
        throw PlayerException(
            path + " does not read " + Quote(text) + after.str() +
            (ScriptedPlayer::Exists(path) ? " (it reads " + Quote(last) + ")" : " (it is not there)"));
    }
    // A misspelt state is reported at once, without using up the timeout.
    throw ScriptError("waitfor " + path + ": unknown state '" + state + "' (visible, gone, interactable, text=TEXT, text!=TEXT)");
}

Vector2 ScreenCentre() {
    // Converted to float before halving, so an odd size keeps its half: a width of 1081 gives
    // 540.5.
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
}

}  // namespace

void SetStrict(bool strict) { Strict() = strict; }
// The device's store: its answers held or kept, and the requests held.
std::string StoreCommand(const std::vector<std::string>& w) {
    using Store = android::FakePlayStore;
    // Each form is matched with its exact word count, so a missing or extra word falls through to
    // the usage message at the end rather than being ignored.
    if (w.size() == 3 && w[1] == "hold" && (w[2] == "on" || w[2] == "off")) {
        Store::Hold(w[2] == "on");
        return "ok";
    }
    if (w.size() == 3 && w[1] == "keep") {
        Store::KeepAnswersTo(w[2]);
        return "ok";
    }
    if (w.size() == 2 && w[1] == "held") {
        std::string out;
        for (const auto& request : Store::HeldRequests()) out += (out.empty() ? "" : " ") + request;
        return out.empty() ? "(none)" : out;
    }
    if (w.size() == 2 && w[1] == "release") {
        Store::ReleaseHeld();
        return "ok";
    }
    throw ScriptError("usage: store hold on|off | store keep REQUEST | store held | store release");
}

bool IsStrict() { return Strict(); }
void ResetForTests() { Strict() = true; }

// Splits at spaces, tabs and carriage returns, so lines ending in CRLF read the same. Quotes may
// open in the middle of a word: a"b c"d is the single word ab cd. An empty line, or one holding
// only a comment, gives no words.
std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // The flag any remembers that the current word had quotes, so that "" gives an empty word
    // instead of vanishing. A script needs that to expect or type an empty text.
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Inside quotes, a backslash takes the next character as it stands, which is how a
            // quote or a backslash gets into a word. Outside quotes it is an ordinary character.
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            // A # starts a comment only at the beginning of a word, so a#b stays whole, and a #
            // inside quotes is plain text.
            inQuotes = any = true;
        } else if (c == '#' && !any && cur.empty()) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any || !cur.empty()) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (inQuotes) throw ScriptError("unclosed quote");
    if (any || !cur.empty()) out.push_back(cur);
    return out;
}

// Needs at least one word; RunLine answers empty lines before coming here. A query answers with
// its value, and most actions with "ok".
std::string Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w.at(0);
    // After quitting, only "quit" is still accepted, so a script cannot go on acting on an engine
    // that has shut down.
    if (Engine::Instance().IsQuitting() && cmd != "quit") throw ScriptError("the program has quit");
    if (cmd == "tap") {
        Need(w, 2, 3, "tap PATH | tap text LABEL");
        const Target t = TargetAt(w, 1);
        // Need can't tell the two forms apart: "tap PATH extra" has an allowed 3 words, but the
        // target ends at index 2, so the leftover word is caught here.
        if (t.next != w.size()) throw ScriptError("usage: tap PATH | tap text LABEL");
        return Gesture("tap", t.name, ScriptedPlayer::Tap(t.object));
    }
    if (cmd == "longpress") {
        Need(w, 2, 4, "longpress PATH|text LABEL [SECONDS]");
        const Target t = TargetAt(w, 1);
        if (w.size() > t.next + 1) throw ScriptError("usage: longpress PATH|text LABEL [SECONDS]");
        // The word after the target is the duration when there is one; otherwise the press lasts
        // one second.
        const double seconds = w.size() > t.next ? Seconds(w[t.next]) : 1.0;
        return Gesture("longpress", t.name, ScriptedPlayer::LongPress(t.object, seconds));
    }
    if (cmd == "drag") {
        Need(w, 4, 5, "drag PATH DX DY [STEPS]");
        return Gesture(
            "drag", w[1],
            ScriptedPlayer::Drag(w[1], {Number(w[2]), Number(w[3])}, w.size() > 4 ? Count(w[4]) : 5));
    }
    if (cmd == "swipe" || cmd == "swipe2") {
        Need(w, 5, 6, "swipe|swipe2 X1 Y1 X2 Y2 [STEPS]");
        const Vector2 from{Number(w[1]), Number(w[2])}, to{Number(w[3]), Number(w[4])};
        const int steps = w.size() > 5 ? Count(w[5]) : 5;
        if (cmd == "swipe2") {
            ScriptedPlayer::TwoFingerSwipe(from, to, steps);
            return "ok";
        }
        const auto r = ScriptedPlayer::Swipe(from, to, steps);
        // A swipe that moves nothing passes even in strict mode, with the reason as its answer.
        return r ? "ok" : "nothing happened: " + r.why;
    }
    if (cmd == "pinch") {
        // The word count picks the form: five or more words give a centre and two finger
        // distances, fewer give a widget and a factor. The widget form ends at four words, so the
        // two never overlap.
        if (w.size() >= 5) {
            Need(w, 5, 6, "pinch X Y FROM TO [STEPS]");
            const float from = Number(w[3]), to = Number(w[4]);
            if (from < 0 || to < 0) throw ScriptError("a finger distance cannot be negative");
            ScriptedPlayer::Pinch({Number(w[1]), Number(w[2])}, from, to, w.size() > 5 ? Count(w[5]) : 10);
            return "ok";
        }
        Need(w, 3, 4, "pinch PATH FACTOR [STEPS]");
        const float factor = Number(w[2]);
        // Written as a negation so that NaN, which std::stof reads from "nan", is refused too;
        // factor <= 0 would let it through.
        if (!(factor > 0)) throw ScriptError("a pinch factor must be above 0");
        const auto r = ScriptedPlayer::Pinch(w[1], factor, w.size() > 3 ? Count(w[3]) : 10);
        // Fails in lenient mode as well, since this form does not go through Gesture.
        if (!r) throw PlayerException("pinch " + w[1] + ": " + r.why);
        return "ok";
    }
    if (cmd == "tap3") {
        // Need takes a range and would let two words through; here a lone X has to be refused.
        if (w.size() != 1 && w.size() != 3) throw ScriptError("usage: tap3 [X Y]");
        ScriptedPlayer::ThirdFingerTap(w.size() == 3 ? Vector2{Number(w[1]), Number(w[2])} : ScreenCentre());
        return "ok";
    }
    if (cmd == "back") {
        Need(w, 1, 1, "back");
        ScriptedPlayer::PressBack();
        return "ok";
    }
    if (cmd == "type") {
        Need(w, 2, 3, "type [PATH] TEXT");
        // With no path, the text goes in as key presses; with one, it goes to that widget and the
        // answer reports what Type returned.
        if (w.size() == 2) {
            ScriptedPlayer::TypeKeys(w[1]);
            return "ok";
        }
        return "typed " + std::to_string(ScriptedPlayer::Type(w[1], w[2]));
    }
    if (cmd == "key") {
        Need(w, 2, 2, "key enter|backspace|back|tab|space|up|down|left|right");
        ScriptedPlayer::PressKey(KeyNamed(w[1]));
        return "ok";
    }
    if (cmd == "text") {
        Need(w, 2, 2, "text PATH");
        return ScriptedPlayer::LabelText(w[1]);
    }
    if (cmd == "sprite") {
        Need(w, 2, 2, "sprite PATH");
        return ScriptedPlayer::SpriteName(w[1]);
    }
    if (cmd == "visible") {
        Need(w, 2, 2, "visible PATH");
        return Yes(ScriptedPlayer::IsVisible(w[1]));
    }
    if (cmd == "dialogs") {
        Need(w, 1, 1, "dialogs");
        std::string out;
        for (const auto& d : ScriptedPlayer::DialogStack()) out += (out.empty() ? "" : " ") + d;
        return out.empty() ? "(none)" : out;
    }
    if (cmd == "scene") {
        Need(w, 1, 1, "scene");
        return SceneManager::ActiveSceneName();
    }
    if (cmd == "screen") {
        Need(w, 1, 1, "screen");
        std::string tree = ScriptedPlayer::PrintScreen();
        // Run ends each answer with a newline, so the tree's own is dropped to avoid a blank line.
        if (!tree.empty() && tree.back() == '\n') tree.pop_back();
        return tree;
    }
    if (cmd == "snap") {
        Need(w, 2, 2, "snap FILE");
        return ScreenPicture::Write(w[1]);
    }
    if (cmd == "log") {
        Need(w, 1, 2, "log [info|warning|error]");
        if (w.size() == 2) {
            const LogLevel level = LevelNamed(w[1]);
            return Lines(LogLines(&level));
        }
        return Lines(LogLines(nullptr));
    }
    if (cmd == "audio") {
        Need(w, 1, 1, "audio");
        return Lines(AudioLines());
    }
    if (cmd == "urls") {
        Need(w, 1, 1, "urls");
        return Lines(Application::OpenedUrls());
    }
    if (cmd == "shares") {
        Need(w, 1, 1, "shares");
        return Lines(ShareLines());
    }
    if (cmd == "permissions") {
        Need(w, 1, 1, "permissions");
        return Lines(Permissions::Requested());
    }
    if (cmd == "pref") {
        Need(w, 2, 2, "pref KEY");
        return Preference(w[1]).value_or("(none)");
    }
    if (cmd == "clock") {
        Need(w, 1, 1, "clock");
        return FormatClock();
    }
    if (cmd == "store") return StoreCommand(w);
    if (cmd == "frames") {
        Need(w, 2, 2, "frames N");
        ScriptedPlayer::Frames(Count(w[1]));
        return "ok";
    }
    if (cmd == "wait") {
        Need(w, 2, 2, "wait SECONDS");
        ScriptedPlayer::Wait(Seconds(w[1]));
        return "ok";
    }
    if (cmd == "waitfor") return WaitFor(w);
    if (cmd == "expect") return Expect(w);
    if (cmd == "settime") {
        Need(w, 2, 2, "settime UNIX-SECONDS|YYYY-MM-DDTHH:MM:SS(Z|+HH:MM)");
        // The time is parsed before the clock is touched, so a bad value changes nothing. The
        // answer shows the new time in the device's zone, which may differ from the zone written
        // in the command.
        Clock::SetUnixTime(ParseTime(w[1]));
        return FormatClock();
    }
    if (cmd == "zone") {
        Need(w, 2, 2, "zone UTC|+HH:MM|-HH:MM");
        Clock::SetLocalOffsetSeconds(ParseOffset(w[1]));
        return FormatClock();
    }
    if (cmd == "timescale") {
        Need(w, 2, 2, "timescale SCALE");
        const float scale = Number(w[1]);
        if (scale < 0) throw ScriptError("a time scale cannot be negative");
        Clock::SetTimeScale(scale);
        return "ok";
    }
    if (cmd == "pause") {
        Need(w, 2, 2, "pause SECONDS");
        // Read before the engine is told anything, so a bad duration can't leave the program
        // paused.
        const double seconds = Seconds(w[1]);
        // The application leaves the screen, no frame runs while the device's clock moves
        // on, then it comes back and runs a frame.
        Engine& engine = Engine::Instance();
        // Focus goes before the pause and comes back after it, and the clock moves between the
        // two, so the jump in time falls wholly within the pause. The closing frame lets the
        // program react before the next command.
        engine.Focus(false);
        engine.Pause(true);
        Clock::Advance(seconds);
        engine.Pause(false);
        engine.Focus(true);
        engine.RunFrame();
        return "ok";
    }
    if (cmd == "quit") {
        Need(w, 1, 1, "quit");
        // A second "quit" is accepted and does nothing. Saving comes after Quit, so preferences
        // changed while the program shuts down are written as well.
        if (!Engine::Instance().IsQuitting()) {
            Engine::Instance().Quit();
            Preferences::Save();
        }
        return "ok";
    }
    if (cmd == "strict") {
        Need(w, 2, 2, "strict on|off");
        if (w[1] != "on" && w[1] != "off") throw ScriptError("usage: strict on|off");
        SetStrict(w[1] == "on");
        return "ok";
    }
    // Reported as an error of the script, which stops the run; going on would play the later lines
    // against a program that had kept its memory.
    if (cmd == "restart") throw ScriptError("restart needs the program in its own process (wamelo-player)");
    throw ScriptError("unknown command '" + cmd + "'");
}

// Turns each standard exception into an outcome, so an exception from the engine or a check comes
// back as a reply. ScriptError has its own handler, placed first, to keep misuse apart from
// failure. A line without words passes with an empty text.
Reply RunLine(const std::string& line) {
    try {
        const auto words = Tokenize(line);
        if (words.empty()) return {Outcome::Passed, {}};
        return {Outcome::Passed, Execute(words)};
    } catch (const ScriptError& e) {
        return {Outcome::ScriptError, e.what()};
    } catch (const std::exception& e) {
        return {Outcome::Failed, e.what()};
    }
}

// Stops at the first line that does not pass and returns its outcome; a script that runs to its
// end, even an empty one, passes. Blank lines and comments are counted but print nothing, so the
// number in a message matches the line in the script.
Outcome Run(std::istream& in, std::ostream& out) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        Reply reply;
        try {
            // Tokenized here only to skip empty lines before anything is printed. An unclosed
            // quote therefore throws at this point, outside RunLine, which is why the loop has a
            // handler of its own.
            if (Tokenize(line).empty()) continue;
            reply = RunLine(line);
        } catch (const ScriptError& e) {
            reply = {Outcome::ScriptError, e.what()};
        }
        if (reply.outcome == Outcome::Passed) {
            out << reply.text << '\n';
            continue;
        }
        out << (reply.outcome == Outcome::Failed ? "fail" : "error") << ": line " << number << ": "
            << reply.text << '\n';
        return reply.outcome;
    }
    return Outcome::Passed;
}

}  // namespace host::PlayerScript
