// A game test with the advertising settings set to well-formed values and the ad service
// stand-ins fresh (the engine reset resets them).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/items/AdSettings.h"
#include "host/ads/AdsJournal.h"
#include "host/ads/MediationService.h"
#include "host/engine/Engine.h"
#include "host/settings/Settings.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {

inline const std::string kSdkKey = std::string(80, 'Q') + "x_7-Yz";
inline const std::string kAdUnitId = "00ff00ff00ff00ff";
inline const std::string kDevKey = "Zy9Xw8Vu7Ts6Rq5Po4Nm3L";

class AdTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Settings::ResetForTests();
        host::Settings::Override(AdSettings::SdkKeySetting, kSdkKey);
        host::Settings::Override(AdSettings::RewardedAdUnitIdSetting, kAdUnitId);
        host::Settings::Override(AdSettings::AttributionDevKeySetting, kDevKey);
    }
    void TearDown() override {
        host::Settings::ResetForTests();
        GameTest::TearDown();
    }

    // Lets every stand-in thread answer and the answers reach the main loop.
    void Settle(int frames = 2) {
        host::ads::MediationService::Instance().WaitIdle();
        host::Engine::Instance().Run(frames);
    }

    std::vector<std::string> DebugLines() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries()) {
            if (e.level == Pallex::LogLevel::Debug) out.push_back(e.message);
        }
        return out;
    }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries()) {
            if (e.level == Pallex::LogLevel::Error) out.push_back(e.message);
        }
        return out;
    }
    // Whether any logger line or engine log line holds the text.
    bool Logged(const std::string& text) {
        for (const auto& line : recorder->Messages()) {
            if (line.find(text) != std::string::npos) return true;
        }
        for (const auto& line : host::Log::Capture()) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static std::vector<std::string> JournalLines() {
        std::vector<std::string> lines;
        for (const auto& call : host::ads::Calls())
            lines.push_back(call.Service + " " + call.Operation + (call.Detail.empty() ? "" : " (" + call.Detail + ")"));
        return lines;
    }
};

}  // namespace Wamelo::testing
