// Between the game and the platform game services: initialisation, the player's sign-in,
// and the achievements the player has earned, unlocked on the platform and reported to the
// game server. Builds whose identifier ends with ".dev" leave the platform alone. Static,
// main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/observable/EventDispatcher.h"
#include "framework/platform/gameservice/GameServiceError.h"
#include "game/api/model/MasterData.h"
#include "host/gameservice/GameServicesClient.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class SocialGameServiceManager {
public:
    // The values of an achievement row's Type.
    enum class AchievementType : std::int32_t {
        Tutorial = 1,
        Travel = 2,
    };

    using AchievementTable = std::map<std::string, host::gameservice::AchievementEntry>;

    SocialGameServiceManager() = delete;

    // True after a successful sign-in, false after a failed one.
    static inline Pallex::EventDispatcher<bool> OnSignIn;

    // Outcome of the platform unlock in flight: 0 pending, 1 succeeded, negative failed
    // (-1 minus the error type's value).
    static inline int reportStatus = 0;
    // Unix seconds at which the last throttled report ended; 0 until then.
    static inline std::int64_t lastreportunlocktime = 0;

    static void Initalize();
    static bool CheckIdentifier();
    static void Login();
    static void OnAuthenticateSuccess();
    static void HandleSignedInError(const Pallex::Social::GameService::GameServiceError& error);

    // Unlocks on the platform every earned achievement it does not show as completed, then
    // sends the ids of all earned ones to the server. Nothing when not signed in.
    static host::Task<void> ReportUnlock(bool endtutorial, std::int32_t zellcount);
    // The same report, at most once per hour.
    static host::Task<void> UnachievedAchievementUnlock(bool endtutorial, std::int32_t zellcount);
    // The signed-in player's achievements on the platform, by platform id.
    static host::Task<AchievementTable> LoadAchievements();

    static void SuccessReportAchievement();
    static void FailureReportAchievement(const Pallex::Social::GameService::GameServiceError& error);

    static std::string GetAchievementPlatformID(const OpenApi::Model::Achievement& achievement);

    static Pallex::ILogger& Logger();
    static void ResetForTests();

    static constexpr std::int64_t REPORT_INTERVAL_SECONDS = 3600;
};

}  // namespace Wamelo
