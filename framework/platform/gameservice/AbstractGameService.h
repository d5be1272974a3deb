// Base of the game-service back-ends: the report in flight (one at a time, as the executor
// of the report queue), the sign-in callbacks (standing ones from construction, one-shot
// ones per sign-in) and the defaults of the saved-game operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/ContextQueue.h"
#include "framework/core/IDisposable.h"
#include "framework/core/ILogger.h"
#include "framework/platform/gameservice/CallbackList.h"
#include "framework/platform/gameservice/GameServiceSharedData.h"
#include "framework/platform/gameservice/GameServiceTypes.h"
#include "framework/platform/gameservice/ReportAchievementContext.h"

namespace Pallex::Social::GameService {

class AbstractGameService : public IContextExecutor<ReportAchievementContext>,
                            public IDisposable,
                            public std::enable_shared_from_this<AbstractGameService> {
public:
    AbstractGameService(ILogger& logger, SuccessAuthenticationDelegate successAuthentication,
                        FailureAuthenticationDelegate failureAuthentication);
    ~AbstractGameService() override = default;

    ILogger& Logger() const noexcept { return *logger_; }
    void SetLogger(ILogger& logger) noexcept { logger_ = &logger; }
    const std::shared_ptr<ReportAchievementContext>& CurrentReportAchievementContext() const noexcept {
        return current_;
    }
    void SetCurrentReportAchievementContext(std::shared_ptr<ReportAchievementContext> context) {
        current_ = std::move(context);
    }

    bool CanExecute(const std::shared_ptr<ReportAchievementContext>& context) override;
    // ArgumentNullException for a missing context, ArgumentException without a report.
    void Execute(const std::shared_ptr<ReportAchievementContext>& context) override;

    virtual void RegisterHandler() = 0;
    void Dispose() override = 0;
    virtual void Authenticate() = 0;
    virtual bool IsSignedIn() = 0;
    virtual std::string PlayerIdentifier() = 0;
    virtual std::string TeamPlayerIdentifier() = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowAchievements(SignOutCallback signOutCallback) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboards(SignOutCallback signOutCallback) = 0;
    virtual void ReportLeaderboardScore(std::int64_t score, const std::string& boardId,
                                        LeaderboardSuccess onSuccess, ErrorCallback onError) = 0;
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
    virtual void ReportAchievement(const std::string& achievementId, std::int32_t numStepBefore,
                                   std::int32_t numStepAfter) = 0;
    virtual void RevealAchievement(const std::string& achievementId) = 0;
    virtual void LoadSharedData(const std::string& name, SharedDataCallback onSuccess, ErrorCallback onError);
    virtual void SaveSharedData(const std::string& name, const std::shared_ptr<GameServiceSharedData>& data,
                                DoneCallback onSuccess, ErrorCallback onError);

    // Stores the one-shot callbacks of this sign-in, then signs in.
    void Authenticate(SuccessAuthenticationDelegate success, FailureAuthenticationDelegate failure);
    // A back-end's sign-in ended.
    void AuthenticationFinishedEvent(bool success);
    // A back-end's report ended.
    void ReportAchievementFinishedEvent(bool success);
    void OnSuccessReportAchievement();
    void OnFailureReportAchievement(const std::string& message);

    // The four sign-in callbacks as events (any thread may add or remove a handler): the
    // standing ones given at construction, and the one-shot ones of the sign-in in progress.
    using SuccessEvent = CallbackList<>;
    using FailureEvent = CallbackList<const GameServiceError&>;
    SuccessEvent::HandlerId AddSuccessAuthentication(SuccessAuthenticationDelegate handler) {
        return successAuthentication.Add(std::move(handler));
    }
    void RemoveSuccessAuthentication(SuccessEvent::HandlerId id) { successAuthentication.Remove(id); }
    FailureEvent::HandlerId AddFailureAuthentication(FailureAuthenticationDelegate handler) {
        return failureAuthentication.Add(std::move(handler));
    }
    void RemoveFailureAuthentication(FailureEvent::HandlerId id) { failureAuthentication.Remove(id); }
    SuccessEvent::HandlerId AddCurrentSuccessAuthentication(SuccessAuthenticationDelegate handler) {
        return currentSuccessAuthentication.Add(std::move(handler));
    }
    void RemoveCurrentSuccessAuthentication(SuccessEvent::HandlerId id) {
        currentSuccessAuthentication.Remove(id);
    }
    FailureEvent::HandlerId AddCurrentFailureAuthentication(FailureAuthenticationDelegate handler) {
        return currentFailureAuthentication.Add(std::move(handler));
    }
    void RemoveCurrentFailureAuthentication(FailureEvent::HandlerId id) {
        currentFailureAuthentication.Remove(id);
    }

protected:
    SuccessEvent successAuthentication;
    FailureEvent failureAuthentication;
    SuccessEvent currentSuccessAuthentication;
    FailureEvent currentFailureAuthentication;

private:
    ILogger* logger_;
    std::shared_ptr<ReportAchievementContext> current_;
};

}  // namespace Pallex::Social::GameService
