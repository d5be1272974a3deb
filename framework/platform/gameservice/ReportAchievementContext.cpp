/*
 * Builds achievement reports and hands them to PlatformGameService. The Create functions fill a
 * ReportingAchievement for one kind of report and wrap it without callbacks; OnSuccessReport and
 * OnFailureReport then return copies that carry one callback more. Execute submits the context it
 * is called on, so it belongs at the end of the chain, on the last copy.
 */
#include "framework/platform/gameservice/ReportAchievementContext.h"

#include "framework/platform/gameservice/PlatformGameService.h"

namespace Pallex::Social::GameService {

// Leaves the identifier to the default constructor of Context, which makes this the form for new
// jobs.
ReportAchievementContext::ReportAchievementContext(std::shared_ptr<ReportingAchievement> reportingAchievement,
                                                   SuccessReportAchievementDelegate successReport,
                                                   FailureReportAchievementDelegate failureReport)
    : reporting_(std::move(reportingAchievement)),
      successReport_(std::move(successReport)),
      failureReport_(std::move(failureReport)) {}

// Takes over a given identifier, so that the copies made below still count as the same job.
ReportAchievementContext::ReportAchievementContext(int id,
                                                   std::shared_ptr<ReportingAchievement> reportingAchievement,
                                                   SuccessReportAchievementDelegate successReport,
                                                   FailureReportAchievementDelegate failureReport)
    : Context(id),
      reporting_(std::move(reportingAchievement)),
      successReport_(std::move(successReport)),
      failureReport_(std::move(failureReport)) {}

std::shared_ptr<ReportAchievementContext> ReportAchievementContext::CreateUnlockContext(
    const std::string& achievementId) {
    auto reporting = std::make_shared<ReportingAchievement>(achievementId);
    reporting->SetUnlockFlag(true);
    return std::make_shared<ReportAchievementContext>(std::move(reporting), nullptr, nullptr);
}

// With 3 and 5 the report holds NumStepBefore 3 and NumStepAfter 5, and both flags stay false. The
// two numbers are stored without a check of their order.
std::shared_ptr<ReportAchievementContext> ReportAchievementContext::CreateStepReportContext(
    const std::string& achievementId, std::int32_t numStepBefore, std::int32_t numStepAfter) {
    auto reporting = std::make_shared<ReportingAchievement>(achievementId);
    reporting->SetReportNumStep(numStepBefore, numStepAfter);
    return std::make_shared<ReportAchievementContext>(std::move(reporting), nullptr, nullptr);
}

std::shared_ptr<ReportAchievementContext> ReportAchievementContext::CreateRevealContext(
    const std::string& achievementId) {
    auto reporting = std::make_shared<ReportingAchievement>(achievementId);
    reporting->SetRevealFlag(true);
    return std::make_shared<ReportAchievementContext>(std::move(reporting), nullptr, nullptr);
}

// Replaces an earlier success callback and keeps the failure callback. The copy shares the
// ReportingAchievement with the original, so a change made through one shows in the other.
// Ignoring the return value loses the callback.
std::shared_ptr<ReportAchievementContext> ReportAchievementContext::OnSuccessReport(
    SuccessReportAchievementDelegate callback) const {
    return std::make_shared<ReportAchievementContext>(Id(), reporting_, std::move(callback), failureReport_);
}

std::shared_ptr<ReportAchievementContext> ReportAchievementContext::OnFailureReport(
    FailureReportAchievementDelegate callback) const {
    return std::make_shared<ReportAchievementContext>(Id(), reporting_, successReport_, std::move(callback));
}

void ReportAchievementContext::Execute() {
    // shared_from_this needs a context that is already owned by a shared_ptr, as those from the
    // Create functions are; on a stack object it throws std::bad_weak_ptr. The shared pointer also
    // lets the queue keep the job after the caller has let go of it.
    PlatformGameService::Instance().ReportAchievement(shared_from_this());
}

}  // namespace Pallex::Social::GameService
