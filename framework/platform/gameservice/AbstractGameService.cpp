/*
 * Tracks one achievement report at a time and routes sign-in results to the right callbacks.
 * Execute stores the context and passes the report to one of the virtual operations a back-end
 * implements; the back-end answers through ReportAchievementFinishedEvent, which frees the slot
 * and calls the context's callback. Sign-in runs the same way, from Authenticate to
 * AuthenticationFinishedEvent.
 */
#include "framework/platform/gameservice/AbstractGameService.h"

#include "framework/core/Exceptions.h"
#include "host/engine/Log.h"

namespace Pallex::Social::GameService {

// The logger is kept by address, so it has to outlive this object or be replaced through
// SetLogger.
AbstractGameService::AbstractGameService(ILogger& logger, SuccessAuthenticationDelegate successAuthentication,
                                         FailureAuthenticationDelegate failureAuthentication)
    : logger_(&logger) {
    this->successAuthentication.Set(std::move(successAuthentication));
    this->failureAuthentication.Set(std::move(failureAuthentication));
}

// The argument plays no part: only a free slot counts, and the slot is freed when the report in
// flight ends.
bool AbstractGameService::CanExecute(const std::shared_ptr<ReportAchievementContext>&) {
    return current_ == nullptr;
}

void AbstractGameService::Execute(const std::shared_ptr<ReportAchievementContext>& context) {
    if (!context) throw ArgumentNullException("context", "Expected context was not null");
    const auto& reporting = context->GetReportingAchievement();
    if (!reporting) throw ArgumentException("Expected AchievementId was not null", "context");
    Logger().Debug("Execute ReportContext:{0}; {1}: from:{2}, to:{3}, unlock:{4}, reveal:{5}", context->Id(),
                   reporting->AchievementId, reporting->NumStepBefore, reporting->NumStepAfter,
                   reporting->UnlockFlag ? "True" : "False", reporting->RevealFlag ? "True" : "False");
    // Set after both checks, so a rejected context leaves the slot as it was, and before the
    // dispatch, because the failure path below reads it.
    current_ = context;
    if (IsSignedIn()) {
        // Reveal wins when both flags are set; with neither, the step counts are reported.
        if (reporting->RevealFlag) {
            RevealAchievement(reporting->AchievementId);
        } else if (reporting->UnlockFlag) {
            UnlockAchievement(reporting->AchievementId);
        } else {
            ReportAchievement(reporting->AchievementId, reporting->NumStepBefore, reporting->NumStepAfter);
        }
    } else {
        // Ends the report at once: the failure callback runs before Execute returns.
        OnFailureReportAchievement("Is not SignedIn");
    }
}

void AbstractGameService::LoadSharedData(const std::string&, SharedDataCallback, ErrorCallback onError) {
    if (onError) onError(GameServiceError::NotImplemented("LoadSharedData is not implemented"));
}

void AbstractGameService::SaveSharedData(const std::string&, const std::shared_ptr<GameServiceSharedData>&,
                                         DoneCallback, ErrorCallback onError) {
    if (onError) onError(GameServiceError::NotImplemented("SaveSharedData is not implemented"));
}

void AbstractGameService::Authenticate(SuccessAuthenticationDelegate success,
                                       FailureAuthenticationDelegate failure) {
    // Stored before signing in, since a back-end may finish within the call.
    currentSuccessAuthentication.Set(std::move(success));
    currentFailureAuthentication.Set(std::move(failure));
    Authenticate();
}

void AbstractGameService::AuthenticationFinishedEvent(bool success) {
    host::Log::Info("AuthenticationFinished");
    // Taken first: a callback may start the next sign-in with callbacks of its own.
    const auto oneShotSuccess = currentSuccessAuthentication.Take();
    // Both lists are emptied whatever the outcome, so the unused one cannot answer a later
    // sign-in.
    const auto oneShotFailure = currentFailureAuthentication.Take();
    if (success) {
        Logger().Debug("AuthenticationFinishedEvent : Succeeded");
        // One-shot handlers replace the standing ones for that outcome instead of adding to them:
        // a sign-in started with only a success handler still reports its failure to the standing
        // list.
        if (!oneShotSuccess.Empty()) {
            oneShotSuccess();
        } else {
            successAuthentication();
        }
    } else {
        Logger().Debug("AuthenticationFinishedEvent : Failed");
        const auto error = GameServiceError::FailedAuthentication("AuthenticationFinishedEvent : Failed");
        if (!oneShotFailure.Empty()) {
            oneShotFailure(error);
        } else {
            failureAuthentication(error);
        }
    }
}

void AbstractGameService::ReportAchievementFinishedEvent(bool success) {
    if (success) {
        Logger().Debug("ReportAchievementFinishedEvent : Succeeded");
        OnSuccessReportAchievement();
    } else {
        OnFailureReportAchievement("ReportAchievementFinishedEvent : Failed");
    }
}

void AbstractGameService::OnSuccessReportAchievement() {
    Logger().Debug("OnSuccessReportAchievement");
    // Emptied before the callback runs, so that CanExecute already answers true inside it and the
    // next report can start from there. With the slot empty, a finish event calls nothing.
    const auto report = std::move(current_);
    current_ = nullptr;
    if (report && report->SuccessReport()) report->SuccessReport()();
}

void AbstractGameService::OnFailureReportAchievement(const std::string& message) {
    Logger().Debug("OnFailureReportAchievement:" + message);
    const auto report = std::move(current_);
    current_ = nullptr;
    if (report && report->FailureReport())
        report->FailureReport()(GameServiceError::FailedReportAchievement(message));
}

}  // namespace Pallex::Social::GameService
