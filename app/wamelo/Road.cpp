#include "app/wamelo/Road.h"

#include <chrono>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "devserver/ClientSettings.h"
#include "devserver/sample/StoreCatalogue.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/program/Program.h"
#include "host/android/FakePlayStore.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/player/PlayerScript.h"
#include "host/settings/Settings.h"

namespace Wamelo::Road {

namespace {

constexpr const char* kStepMark = "# step: ";
constexpr std::size_t kErrorLinesShown = 5;

std::int64_t RealNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The advertising stand-ins start only with well-formed keys; a road without keys of its own
// gets fresh ones of the right form for this run.
void GiveAdvertisingKeys() {
    struct Key {
        const char* name;
        std::size_t length;
        const char* alphabet;
    };
    const Key keys[] = {
        {"WAMELO_AD_SDK_KEY", 86, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"},
        {"WAMELO_REWARDED_AD_UNIT_ID", 16, "0123456789abcdef"},
        {"WAMELO_ATTRIBUTION_DEV_KEY", 22, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
    };
    std::random_device random;
    for (const Key& key : keys) {
        if (auto value = host::Settings::Get(key.name); value && !value->empty()) continue;
        const std::string alphabet = key.alphabet;
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string value;
        for (std::size_t i = 0; i < key.length; ++i) value += alphabet[pick(random)];
        host::Settings::Override(key.name, value);
    }
}

// The device's store: its purchases and key kept beside the program's data, the sample's packs
// on sale but those the road leaves out, and the local server trusting its signatures.
void OpenStore(const std::filesystem::path& clientDirectory, const std::vector<std::string>& leftOut,
               devserver::DevServer& server) {
    using Store = host::android::FakePlayStore;
    Store::UseStateFile(clientDirectory / "play-store.json");
    for (const auto& p : devserver::sample::StoreCatalogue(2, leftOut))
        Store::AddProduct({p.Code, "inapp", p.FormattedPrice, p.PriceMicros, p.CurrencyCode, p.Title,
                           p.Description, std::nullopt, std::nullopt});
    server.TrustStoreKey(Store::PublicKeyBase64());
}

bool IsBlankOrComment(const std::string& line) {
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
    std::error_code error;
    std::filesystem::create_directories(options_.clientDirectory, error);
    std::filesystem::create_directories(options_.serverDirectory, error);
    devserver::DevServerOptions serverOptions;
    serverOptions.DataDir = options_.serverDirectory;
    serverOptions.Log = options_.serverLog;
    server_ = std::make_unique<devserver::DevServer>(serverOptions);
    try {
        server_->Start();
    } catch (const std::exception& e) {
        server_.reset();
        return std::string("the local game server did not start: ") + e.what();
    }
    devserver::PointClientAt(*server_);
    GiveAdvertisingKeys();
    const std::int64_t start = options_.startUnixMilliseconds != 0 ? options_.startUnixMilliseconds : RealNowMilliseconds();
    const std::string why = Program::StartInProcess(options_.clientDirectory.string(), start);
    if (!why.empty()) return "the program did not start: " + why;
    programStarted_ = true;
    OpenStore(options_.clientDirectory, options_.storeLeavesOut, *server_);
    return {};
}

std::string Session::Restart() {
    if (!server_) return "the road has not started";
    if (programStarted_) Program::StopInProcess();
    programStarted_ = false;
    // What the program held in memory goes; its files and the server's state stay.
    Program::ResetForTests();
    devserver::PointClientAt(*server_);
    GiveAdvertisingKeys();
    const std::string why = Program::StartInProcess(options_.clientDirectory.string(), host::Clock::UnixTimeMilliseconds());
    if (!why.empty()) return "the program did not start again: " + why;
    programStarted_ = true;
    OpenStore(options_.clientDirectory, options_.storeLeavesOut, *server_);
    return {};
}

int Session::Play(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (line.rfind(kStepMark, 0) == 0) {
            step_ = line.substr(std::char_traits<char>::length(kStepMark));
            Say("== " + step_);
            continue;
        }
        if (IsBlankOrComment(line)) continue;
        const host::PlayerScript::Reply reply = host::PlayerScript::RunLine(line);
        if (reply.outcome == host::PlayerScript::Outcome::Passed) {
            Say(reply.text);
            continue;
        }
        const bool wrong = reply.outcome == host::PlayerScript::Outcome::ScriptError;
        Say(std::string(wrong ? "error" : "fail") + ": line " + std::to_string(number) + ": " + reply.text);
        const auto errors = host::Log::Capture(host::LogLevel::Error);
        const std::size_t from = errors.size() > kErrorLinesShown ? errors.size() - kErrorLinesShown : 0;
        for (std::size_t i = from; i < errors.size(); ++i) Say("  engine error: " + errors[i]);
        Say("wamelo: the road stopped at the step '" + step_ + "'");
        return wrong ? kScriptWrong : kStepFailed;
    }
    if (!SceneLoder::CurrentScene().As<BaseScene>()) {
        Say("wamelo: the road ended off the base scene, after the step '" + step_ + "'");
        return kStepFailed;
    }
    Say("wamelo: the base scene is current");
    return kOnBaseScene;
}

void Session::Stop() {
    if (programStarted_) {
        Program::StopInProcess();
        // The program's objects go now, while the services they talk to on the way out
        // still exist, not among the process's own exit-time destructions.
        Program::ResetForTests();
    }
    programStarted_ = false;
    if (server_) {
        devserver::ClearClientPointing();
        server_->Stop();
        server_.reset();
    }
}

int Play(std::istream& script, Options options) {
    Session session(std::move(options));
    if (const std::string why = session.Start(); !why.empty()) {
        session.Say("wamelo: " + why);
        return kCouldNotStart;
    }
    return session.Play(script);
}

}  // namespace Wamelo::Road
