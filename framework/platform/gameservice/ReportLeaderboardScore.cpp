/*
 * Sends one score through PlatformGameService and logs the outcome.
 */
#include "framework/core/Logger.h"
#include "framework/platform/gameservice/GameServiceTypes.h"
#include "framework/platform/gameservice/PlatformGameService.h"

namespace Pallex::Social::GameService {

void ReportLeaderboardScore::ReportScore() const {
    ILogger& logger = Logger::Get<ReportLeaderboardScore>();
    logger.Debug("start to report store to leaderboard.");
    // Local copies, because the success callback may run after this object is gone; it captures
    // these values and not the this pointer.
    const std::string boardId = LeaderboardId;
    const std::int64_t score = Score;
    PlatformGameService::Instance().ReportLeaderboardScore(
        score, boardId,
        [&logger, boardId, score](const ReportingLeaderboard&) {
            logger.Debug("success:" + boardId + "," + std::to_string(score));
        },
        [&logger](const GameServiceError& error) { logger.Debug(error.Message()); });
}

}  // namespace Pallex::Social::GameService
