// The advertising start-up as a player meets it: the road from the language panel to the
// base scene against the local game server, then what the ad service stand-ins were asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "game/items/AdManager.h"
#include "game/items/AdSettings.h"
#include "host/ads/AdsJournal.h"
#include "host/ads/MediationService.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/settings/Settings.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

// Flattens each recorded call to "Service Operation (Detail)". The brackets are dropped when the
// detail is empty, which is why the test expects a bare "Attribution Start".
std::vector<std::string> Journal() {
    std::vector<std::string> lines;
    for (const auto& call : host::ads::Calls())
        lines.push_back(call.Service + " " + call.Operation + (call.Detail.empty() ? "" : " (" + call.Detail + ")"));
    return lines;
}

class AdsStartupTest : public testing::RoadFixture {
protected:
    // Replaces the base fixture's reset instead of extending it: RoadFixture::ResetProgram is not
    // called from here.
    void ResetProgram() override { host::Engine::ResetForTests(); }
};

TEST_F(AdsStartupTest, TheTitleStartsTheAdServicesInOrderAndASecondStartAddsNoHandler) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_EQ(Play(StartRoadScript()), Road::kOnBaseScene) << output.str();

    const std::optional<std::string> unit = host::Settings::Get(AdSettings::RewardedAdUnitIdSetting);
    // Has to stop the test when the setting is absent, because the expected journal below
    // dereferences the optional.
    ASSERT_TRUE(unit.has_value());
    // ElementsAre fixes both the order and the number of calls, so a swapped, missing or
    // additional call fails here.
    EXPECT_THAT(Journal(), ::testing::ElementsAre(
                               "AdvertisingId Request (taken)", "Mediation SetSdkKey (given, well-formed)",
                               "Mediation SetUserId (" + *unit + ")", "Mediation InitializeSdk",
                               "Attribution InitSdk (key given, well-formed; app id " +
                                   host::Application::Identifier() + "; receiver)",
                               "Attribution Start", "Network Initialize", "Network SetDataProcessingOptions ([])"));
    EXPECT_TRUE(host::ads::MediationService::Instance().IsStarted());
    auto ads = AdManager::Instance();
    ASSERT_TRUE(ads->IDFA().has_value());
    // Having a value is not enough: the placeholder id would also pass the check above.
    EXPECT_NE(*ads->IDFA(), AdManager::DummyIDFA);
    const auto& mediation = host::ads::MediationService::Instance();
    EXPECT_EQ(mediation.OnRewardedAdReceivedRewardEvent.Count(), 1u);
    EXPECT_EQ(mediation.OnRewardedAdLoadFailedEvent.Count(), 1u);
    EXPECT_EQ(mediation.OnRewardedAdDisplayFailedEvent.Count(), 1u);

    // Back after more than half an hour away: the title again, and a second start from it in
    // the same process.
    const std::size_t firstStart = host::ads::Calls().size();
    // 1801 seconds is one past the half hour of 1800. The journal's size was taken before this,
    // since the script adds the second start's calls.
    const int status = Play(R"(# step: back after a long pause
pause 1801
waitfor scene Scene/TitleScene 60
waitfor Canvas/StartButton visible 30
tap Canvas/StartButton
waitfor scene Scene/BaseScene 60
)");
    ASSERT_EQ(status, Road::kOnBaseScene) << output.str();
    const auto journal = Journal();
    // Eight calls from the first start must have become sixteen. A shorter journal would put the
    // iterators below out of range, hence the assertion.
    ASSERT_EQ(journal.size(), 2 * firstStart);
    // The second half must repeat the first call for call, details such as the unit id included.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + firstStart, journal.end()),
              std::vector<std::string>(journal.begin(), journal.begin() + firstStart));
    // The calls doubled but the handler counts must not: subscribing again on the second start
    // would give 2.
    EXPECT_EQ(mediation.OnRewardedAdReceivedRewardEvent.Count(), 1u);
    EXPECT_EQ(mediation.OnRewardedAdLoadFailedEvent.Count(), 1u);
    EXPECT_EQ(mediation.OnRewardedAdDisplayFailedEvent.Count(), 1u);
}

}  // namespace
}  // namespace Wamelo
