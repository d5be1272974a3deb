// The small records and callback types of the platform game services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/platform/gameservice/GameServiceError.h"

namespace Pallex::Social::GameService {

class GameServiceSharedData;

using SuccessAuthenticationDelegate = std::function<void()>;
using FailureAuthenticationDelegate = std::function<void(const GameServiceError& error)>;
using SuccessReportAchievementDelegate = std::function<void()>;
using FailureReportAchievementDelegate = std::function<void(const GameServiceError& error)>;

// One achievement report: unlock, reveal, or a step count moving from before to after.
class ReportingAchievement {
public:
    explicit ReportingAchievement(std::string achievementId) : AchievementId(std::move(achievementId)) {}

    void SetReportNumStep(std::int32_t before, std::int32_t after) {
        NumStepBefore = before;
        NumStepAfter = after;
    }
    void SetUnlockFlag(bool flag) { UnlockFlag = flag; }
    void SetRevealFlag(bool flag) { RevealFlag = flag; }

    std::string AchievementId;
    std::int32_t NumStepBefore = 0;
    std::int32_t NumStepAfter = 0;
    bool UnlockFlag = false;
    bool RevealFlag = false;
};

// A score accepted by a leaderboard.
class ReportingLeaderboard {
public:
    ReportingLeaderboard(std::int64_t score, std::string boardId)
        : Score(score), BoardId(std::move(boardId)) {}
    std::int64_t Score;
    std::string BoardId;
};

// A score to report to one board, with logging of the outcome.
class ReportLeaderboardScore {
public:
    ReportLeaderboardScore(std::string leaderboardId, std::int64_t score)
        : LeaderboardId(std::move(leaderboardId)), Score(score) {}
    void ReportScore() const;

    std::string LeaderboardId;
    std::int64_t Score;
};

// Marker of the listener a desktop store back-end would take; accepted and unused.
class ISteamEventListener {
public:
    virtual ~ISteamEventListener() = default;
};

using SignOutCallback = std::function<void()>;
using LeaderboardSuccess = std::function<void(const ReportingLeaderboard&)>;
using ErrorCallback = std::function<void(const GameServiceError&)>;
using SharedDataCallback = std::function<void(const std::shared_ptr<GameServiceSharedData>&)>;
using DoneCallback = std::function<void()>;

}  // namespace Pallex::Social::GameService
