// The back-end over the platform game-services client of Android. The client completes its
// calls on its own thread; each completion is handed to the main loop before it reaches
// the framework, and dropped once the back-end is disposed.
#pragma once

#include "framework/platform/gameservice/AbstractGameService.h"

namespace Pallex::Social::GameService {

class GameServiceAndroid : public AbstractGameService {
public:
    GameServiceAndroid(SuccessAuthenticationDelegate successAuthentication,
                       FailureAuthenticationDelegate failureAuthentication, bool enableSharedData);

    void RegisterHandler() override {}
    void Dispose() override { disposed_ = true; }
    void Authenticate() override;
    using AbstractGameService::Authenticate;
    bool IsSignedIn() override;
    std::string PlayerIdentifier() override;
    std::string TeamPlayerIdentifier() override { return std::string(); }
    void ShowAchievements() override { ShowAchievements(nullptr); }
    void ShowAchievements(SignOutCallback signOutCallback) override;
    void ShowLeaderboards() override;
    void ShowLeaderboards(SignOutCallback signOutCallback) override;
    void ReportLeaderboardScore(std::int64_t score, const std::string& boardId, LeaderboardSuccess onSuccess,
                                ErrorCallback onError) override;
    void UnlockAchievement(const std::string& achievementId) override;
    void ReportAchievement(const std::string& achievementId, std::int32_t numStepBefore,
                           std::int32_t numStepAfter) override;
    void RevealAchievement(const std::string& achievementId) override;
    void LoadSharedData(const std::string& name, SharedDataCallback onSuccess,
                        ErrorCallback onError) override;
    void SaveSharedData(const std::string& name, const std::shared_ptr<GameServiceSharedData>& data,
                        DoneCallback onSuccess, ErrorCallback onError) override;

private:
    // Runs the action on the main loop while this back-end lives and is not disposed.
    static void OnMainThread(const std::weak_ptr<AbstractGameService>& self,
                             std::function<void(GameServiceAndroid&)> action);
    std::function<void(bool)> ReportDone();

    bool disposed_ = false;
};

}  // namespace Pallex::Social::GameService
