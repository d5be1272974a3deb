/*
 * Runs the game server and the game program in one process, plays a script of player commands
 * against them and turns the outcome into a status. Session::Start sets the clock, then starts the
 * server, then the program; Stop takes the program down before the server. Session::Play reads the
 * script line by line and ends at the first command that does not pass. The members
 * programStarted_ and server_ record what is up, and Restart and Stop go by them. The free Play
 * wraps one Session around a whole script.
 */
#include "app/wamelo/Road.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/scenes/BaseScene.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/player/PlayerScript.h"
#include "host/player/ScreenPicture.h"

namespace Wamelo::Road {

namespace {

constexpr const char* kStepMark = "# step: ";
constexpr std::size_t kErrorLinesShown = 5;

std::int64_t RealNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A step's name as part of a file name: letters and digits kept, anything else a dash.
std::string FileNamePart(const std::string& step) {
    // A dash is added only after a kept character and never twice in a row, so " Title: terms!"
    // becomes "Title-terms".
    std::string out;
    for (const char c : step) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain)
            out += c;
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "screen" : out;
}

// A line with a second word after "screen" does not match: it still runs as a command but leaves
// no picture.
bool IsScreenCommand(const std::string& line) {
    const auto words = host::PlayerScript::Tokenize(line);
    return words.size() == 1 && words[0] == "screen";
}

bool IsBlankOrComment(const std::string& line) {
    // Counting "\r" as blank lets the empty lines of a script with Windows line ends be skipped
    // too.
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() { Stop(); }

void Session::Say(const std::string& line) {
    if (options_.out) *options_.out << line << '\n';
}

std::string Session::Start() {
    if (!options_.snapsDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options_.snapsDirectory, error);
        if (!std::filesystem::is_directory(options_.snapsDirectory))
            return "the pictures' directory " + options_.snapsDirectory.string() + " cannot be made";
    }
    // Server and client read one clock, and the server dates its sample from it as it starts.
    const std::int64_t start =
        options_.startUnixMilliseconds != 0 ? options_.startUnixMilliseconds : RealNowMilliseconds();
    // UseManual is given whole seconds, so the next call restores what the division drops:
    // 1700000000123 gives 1700000000 here, then the full value.
    host::Clock::UseManual(start / 1000);
    host::Clock::SetUnixTimeMilliseconds(start);
    server_ = std::make_unique<devserver::EmbeddedServer>(devserver::EmbeddedOptions{
        options_.serverDirectory, options_.clientDirectory, options_.serverLog, options_.storeLeavesOut});
    if (std::string why = server_->Start(); !why.empty()) {
        // With server_ empty, Restart answers that the road has not started and Stop has no server
        // to stop.
        server_.reset();
        return why;
    }
    const std::string why = Program::StartInProcess(options_.clientDirectory.string(), start);
    // The server is still up on this return; Stop, which the destructor also calls, takes it down.
    if (!why.empty()) return "the program did not start: " + why;
    programStarted_ = true;
    server_->OpenStore();
    return {};
}

std::string Session::Restart() {
    if (!server_) return "the road has not started";
    if (programStarted_) Program::StopInProcess();
    // Cleared before the new start is tried, so that after a failed one Stop does not stop the
    // program a second time.
    programStarted_ = false;
    // What the program held in memory goes; its files and the server's state stay, and so
    // does the device's clock, which the reset would put back to its test start.
    const std::int64_t now = host::Clock::UnixTimeMilliseconds();
    // Read before the reset and set again after it; the time itself goes back in through
    // StartInProcess.
    const int zone = host::Clock::LocalOffsetSeconds();
    Program::ResetForTests();
    host::Clock::SetLocalOffsetSeconds(zone);
    server_->PrepareClient();
    const std::string why = Program::StartInProcess(options_.clientDirectory.string(), now);
    if (!why.empty()) return "the program did not start again: " + why;
    programStarted_ = true;
    server_->OpenStore();
    return {};
}

int Session::Play(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // This test has to come before the one for comments, which would skip a step line because
        // it too begins with '#'.
        if (line.rfind(kStepMark, 0) == 0) {
            step_ = line.substr(std::char_traits<char>::length(kStepMark));
            Say("== " + step_);
            continue;
        }
        if (IsBlankOrComment(line)) continue;
        host::PlayerScript::Reply reply = host::PlayerScript::RunLine(line);
        if (reply.outcome == host::PlayerScript::Outcome::Passed && !options_.snapsDirectory.empty() &&
            IsScreenCommand(line)) {
            // Hides the script's line counter inside this block. The count in snaps_ belongs to
            // the session, so numbering runs on over several Play calls: the third picture, taken
            // in step "title", is "03-title.png".
            char number[16];
            std::snprintf(number, sizeof number, "%02d-", ++snaps_);
            const auto file = options_.snapsDirectory / (number + FileNamePart(step_) + ".png");
            try {
                reply.text += "\n" + host::ScreenPicture::Write(file.string());
            } catch (const std::exception& e) {
                // A picture that cannot be written turns a passed command into a failed one, which
                // ends the road below.
                reply = {host::PlayerScript::Outcome::Failed, e.what()};
            }
        }
        if (reply.outcome == host::PlayerScript::Outcome::Passed) {
            Say(reply.text);
            continue;
        }
        const bool wrong = reply.outcome == host::PlayerScript::Outcome::ScriptError;
        Say(std::string(wrong ? "error" : "fail") + ": line " + std::to_string(number) + ": " + reply.text);
        const auto errors = host::Log::Capture(host::LogLevel::Error);
        // Comparing before subtracting keeps the unsigned result from wrapping: 8 errors start at
        // index 3 and show the last five, 2 errors start at 0.
        const std::size_t from = errors.size() > kErrorLinesShown ? errors.size() - kErrorLinesShown : 0;
        for (std::size_t i = from; i < errors.size(); ++i) Say("  engine error: " + errors[i]);
        Say("wamelo: the road stopped at the step '" + step_ + "'");
        return wrong ? kScriptWrong : kStepFailed;
    }
    // Passing every command is not enough, and a script without commands also comes to this check.
    if (!SceneLoder::CurrentScene().As<BaseScene>()) {
        Say("wamelo: the road ended off the base scene, after the step '" + step_ + "'");
        return kStepFailed;
    }
    Say("wamelo: the base scene is current");
    return kOnBaseScene;
}

// Each part is guarded by its own state and cleared afterwards, so a second call, such as the
// destructor's after an explicit Stop, does nothing.
void Session::Stop() {
    if (programStarted_) {
        Program::StopInProcess();
        // The program's objects go now, while the services they talk to on the way out
        // still exist, not among the process's own exit-time destructions.
        Program::ResetForTests();
    }
    programStarted_ = false;
    if (server_) {
        server_->Stop();
        server_.reset();
    }
}

int Play(std::istream& script, Options options) {
    // The options are moved away here, so later messages go through the session, whose destructor
    // stops whatever was started on both returns.
    Session session(std::move(options));
    if (const std::string why = session.Start(); !why.empty()) {
        session.Say("wamelo: " + why);
        return kCouldNotStart;
    }
    return session.Play(script);
}

}  // namespace Wamelo::Road
