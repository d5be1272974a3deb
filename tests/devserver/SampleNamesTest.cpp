// Every name and description of the sample world that a player reads is written in the
// player's language: the master data's items, products, shops, destinations, areas, events
// and characters, and the missions the server lists. In Japanese it is in Japanese script, in
// Traditional Chinese in Chinese characters with no kana, in English in neither.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <set>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"
#include "tests/devserver/PlayerFixture.h"
#include "tests/support/Scripts.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;

struct Script {
    bool kana = false;
    bool ideograph = false;
};

Script ScriptOf(const std::string& s) {
    Script out;
    for (char32_t c : testsupport::CodePoints(s)) {
        out.kana = out.kana || testsupport::IsKana(c);
        out.ideograph = out.ideograph || testsupport::IsIdeograph(c);
    }
    return out;
}

// Why the text is not in the language of the locale (1 Japanese, 2 English, 3 Traditional
// Chinese), or empty when it is.
std::string WhatIsWrong(int locale, const std::string& text) {
    if (text.empty()) return "empty";
    const Script script = ScriptOf(text);
    switch (locale) {
        case 1:
            return script.kana || script.ideograph ? "" : "not in Japanese script";
        case 2:
            return script.kana || script.ideograph ? "not English" : "";
        default:
            if (script.kana) return "has kana";
            return script.ideograph ? "" : "not in Chinese characters";
    }
}

// The lists whose names are keys or price tiers, never shown to a player.
const std::set<std::string> kNotShown = {"furniture_category", "payment_tier", "message"};
const char* const kTextFields[] = {"name", "description", "name_kana"};

TEST(SampleNamesTest, EveryShownNameOfTheMasterDataIsInThePlayersLanguage) {
    const std::int64_t now = host::Clock::kTestStartUnixSeconds;
    for (int locale = 1; locale <= 3; ++locale) {
        rapidjson::Document document;
        document.Parse(devserver::sample::MasterDataJson(locale, now).c_str());
        ASSERT_TRUE(document.IsObject());
        int read = 0;
        for (const auto& list : document.GetObject()) {
            const std::string name = list.name.GetString();
            if (kNotShown.count(name) || !list.value.IsArray()) continue;
            for (const auto& row : list.value.GetArray()) {
                if (!row.IsObject()) continue;
                for (const char* field : kTextFields) {
                    const auto it = row.FindMember(field);
                    if (it == row.MemberEnd() || !it->value.IsString()) continue;
                    ++read;
                    const std::string text = it->value.GetString();
                    const std::string wrong = WhatIsWrong(locale, text);
                    EXPECT_TRUE(wrong.empty())
                        << "locale " << locale << ", " << name << " "
                        << (row.HasMember("id") && row["id"].IsInt() ? row["id"].GetInt() : -1) << " "
                        << field << " \"" << text << "\": " << wrong;
                }
            }
        }
        EXPECT_GT(read, 100) << "locale " << locale << ": the names were found";
    }
}

class SampleMissionNamesTest : public AccountTest {};

TEST_F(SampleMissionNamesTest, EveryMissionAndGoalIsNamedInThePlayersLanguage) {
    for (int locale = 1; locale <= 3; ++locale) {
        const auto login = Login(NewLoginToken(locale));
        const Reply reply = Call("GET", "/mission/status", {}, login.Token().value_or(""));
        ASSERT_EQ(reply.Status, 200);
        const auto answer = Wamelo::Json::Read<GetMissionStatus200Response>(reply.Json);
        ASSERT_TRUE(answer.Missions());
        ASSERT_FALSE(answer.Missions()->empty());
        for (const auto& mission : *answer.Missions()) {
            const std::string name = mission->Name().value_or("");
            const std::string wrong = WhatIsWrong(locale, name);
            EXPECT_TRUE(wrong.empty())
                << "locale " << locale << ", mission " << mission->Id() << " \"" << name << "\": " << wrong;
            for (const auto& goal : *mission->Entries()) {
                const std::string goalName = goal->Name().value_or("");
                const std::string goalWrong = WhatIsWrong(locale, goalName);
                EXPECT_TRUE(goalWrong.empty()) << "locale " << locale << ", goal " << goal->Id() << " \""
                                               << goalName << "\": " << goalWrong;
            }
        }
    }
}

}  // namespace
}  // namespace devtest
