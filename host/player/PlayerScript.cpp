#include "host/player/PlayerScript.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "host/player/ScriptedPlayer.h"

namespace host::PlayerScript {
namespace {

std::string Yes(bool b) { return b ? "yes" : "no"; }

float Number(const std::string& s) {
    size_t used = 0;
    const float v = std::stof(s, &used);
    if (used != s.size()) throw std::invalid_argument("not a number: " + s);
    return v;
}

int Count(const std::string& s) {
    size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size() || v < 0) throw std::invalid_argument("not a count: " + s);
    return v;
}

void Need(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
    if (w.size() < min || w.size() > max) throw PlayerException(std::string("usage: ") + usage);
}

}  // namespace

std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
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
    if (inQuotes) throw PlayerException("unclosed quote");
    if (any || !cur.empty()) out.push_back(cur);
    return out;
}

std::string Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w.at(0);
    if (cmd == "tap") {
        Need(w, 2, 2, "tap PATH");
        return ScriptedPlayer::Tap(w[1]) ? "ok" : "nothing happened";
    }
    if (cmd == "longpress") {
        Need(w, 2, 3, "longpress PATH [SECONDS]");
        return ScriptedPlayer::LongPress(w[1], w.size() > 2 ? Number(w[2]) : 1.0) ? "ok" : "nothing happened";
    }
    if (cmd == "drag") {
        Need(w, 4, 5, "drag PATH DX DY [STEPS]");
        return ScriptedPlayer::Drag(w[1], {Number(w[2]), Number(w[3])}, w.size() > 4 ? Count(w[4]) : 5)
                   ? "ok"
                   : "nothing happened";
    }
    if (cmd == "swipe") {
        Need(w, 5, 6, "swipe X1 Y1 X2 Y2 [STEPS]");
        return ScriptedPlayer::Swipe({Number(w[1]), Number(w[2])}, {Number(w[3]), Number(w[4])},
                                     w.size() > 5 ? Count(w[5]) : 5)
                   ? "ok"
                   : "nothing happened";
    }
    if (cmd == "back") {
        Need(w, 1, 1, "back");
        ScriptedPlayer::PressBack();
        return "ok";
    }
    if (cmd == "type") {
        Need(w, 2, 3, "type [PATH] TEXT");
        if (w.size() == 2) {
            ScriptedPlayer::TypeKeys(w[1]);
            return "ok";
        }
        return "typed " + std::to_string(ScriptedPlayer::Type(w[1], w[2]));
    }
    if (cmd == "key") {
        Need(w, 2, 2, "key enter|backspace|back|tab|space|up|down|left|right");
        static const std::vector<std::pair<std::string, KeyCode>> keys = {
            {"enter", KeyCode::Return},    {"backspace", KeyCode::Backspace}, {"back", KeyCode::Escape},
            {"tab", KeyCode::Tab},         {"space", KeyCode::Space},         {"up", KeyCode::UpArrow},
            {"down", KeyCode::DownArrow},  {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow}};
        for (const auto& [name, code] : keys) {
            if (name != w[1]) continue;
            ScriptedPlayer::PressKey(code);
            return "ok";
        }
        throw PlayerException("unknown key '" + w[1] + "'");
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
    if (cmd == "frames") {
        Need(w, 2, 2, "frames N");
        ScriptedPlayer::Frames(Count(w[1]));
        return "ok";
    }
    if (cmd == "wait") {
        Need(w, 2, 2, "wait SECONDS");
        ScriptedPlayer::Wait(Number(w[1]));
        return "ok";
    }
    if (cmd == "screen") {
        Need(w, 1, 1, "screen");
        std::string tree = ScriptedPlayer::PrintScreen();
        if (!tree.empty() && tree.back() == '\n') tree.pop_back();
        return tree;
    }
    throw PlayerException("unknown command '" + cmd + "'");
}

bool Run(std::istream& in, std::ostream& out) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            const auto words = Tokenize(line);
            if (words.empty()) continue;
            out << Execute(words) << '\n';
        } catch (const std::exception& e) {
            out << "error: line " << number << ": " << e.what() << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace host::PlayerScript
