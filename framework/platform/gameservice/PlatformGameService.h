// The entry point of the platform game services: one component that survives scene loads,
// picks the back-end of the running platform once, and starts at most one queued
// achievement report per frame. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/ContextQueue.h"
#include "framework/core/ILogger.h"
#include "framework/platform/gameservice/AbstractGameService.h"
#include "host/engine/Component.h"

namespace Pallex::Social::GameService {

class PlatformGameService : public host::Component {
public:
    static constexpr const char* NotInitializedMessage = "PlatformGameService has not been initialized yet.";

    // The live component; made on first use as the object "PlatformGameService".
    static PlatformGameService& Instance();

    PlatformGameService();

    bool IsInitialized() const noexcept { return isInitialized_; }
    void Initialize(SuccessAuthenticationDelegate successAuthentication,
                    FailureAuthenticationDelegate failureAuthentication,
                    bool showDefaultAchievementCompletionBanner, bool enableSharedData,
                    ISteamEventListener* steamEventListener);

    // Before Initialize these raise InvalidOperationException after an Error line.
    void Authenticate();
    void Authenticate(SuccessAuthenticationDelegate success, FailureAuthenticationDelegate failure);
    bool IsSignedIn();
    std::string PlayerIdentifier();
    std::string TeamPlayerIdentifier();
    void ShowAchievements();
    void ShowAchievements(SignOutCallback signOutCallback);
    void ShowLeaderboards();
    void ShowLeaderboards(SignOutCallback signOutCallback);

    // Before Initialize the report fails at once through its failure callback.
    void ReportAchievement(const std::shared_ptr<ReportAchievementContext>& context);
    // Before Initialize only an Error line is written.
    void ReportLeaderboardScore(std::int64_t score, const std::string& boardId, LeaderboardSuccess onSuccess,
                                ErrorCallback onError);
    // Before Initialize nothing happens.
    void LoadSharedData(const std::string& name, SharedDataCallback onSuccess, ErrorCallback onError);

    // The back-end in use (none before Initialize).
    const std::shared_ptr<AbstractGameService>& GameService() const noexcept { return gameService_; }
    std::size_t QueuedReports() const noexcept { return queue_ ? queue_->Count() : 0; }

    void Update() override;
    void OnDestroy() override;

private:
    void NotInitialized();

    bool isInitialized_ = false;
    ILogger* logger_ = nullptr;
    std::shared_ptr<AbstractGameService> gameService_;
    std::unique_ptr<ContextQueue<ReportAchievementContext>> queue_;
};

}  // namespace Pallex::Social::GameService
