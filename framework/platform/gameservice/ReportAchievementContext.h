// One achievement report as a queued job: the report and its two one-shot callbacks.
// Adding a callback makes a copy that keeps the job's identifier; the original is unchanged.
#pragma once

#include <memory>

#include "framework/core/Context.h"
#include "framework/platform/gameservice/GameServiceTypes.h"

namespace Pallex::Social::GameService {

// The second base lets Execute pass the job on as a shared pointer, so create instances with
// make_shared or the Create functions.
class ReportAchievementContext : public Context,
                                 public std::enable_shared_from_this<ReportAchievementContext> {
public:
    ReportAchievementContext(std::shared_ptr<ReportingAchievement> reportingAchievement,
                             SuccessReportAchievementDelegate successReport,
                             FailureReportAchievementDelegate failureReport);
    // Two jobs built with the same id are meant as variants of one report; use the other
    // constructor for an independent one.
    ReportAchievementContext(int id, std::shared_ptr<ReportingAchievement> reportingAchievement,
                             SuccessReportAchievementDelegate successReport,
                             FailureReportAchievementDelegate failureReport);

    // The Create functions return a job with both callbacks empty; nothing is sent until Execute
    // is called.
    static std::shared_ptr<ReportAchievementContext> CreateUnlockContext(const std::string& achievementId);
    static std::shared_ptr<ReportAchievementContext> CreateStepReportContext(const std::string& achievementId,
                                                                             std::int32_t numStepBefore,
                                                                             std::int32_t numStepAfter);
    static std::shared_ptr<ReportAchievementContext> CreateRevealContext(const std::string& achievementId);

    // Const because the callback goes into a new object. Chain the calls and execute the result,
    // as in CreateUnlockContext(id)->OnSuccessReport(f)->Execute().
    std::shared_ptr<ReportAchievementContext> OnSuccessReport(
        SuccessReportAchievementDelegate callback) const;
    std::shared_ptr<ReportAchievementContext> OnFailureReport(
        FailureReportAchievementDelegate callback) const;

    // Queues the report with the platform game services.
    void Execute() override;

    // The pointer is shared between a job and its copies, so treat the report as fixed once the
    // job is queued.
    const std::shared_ptr<ReportingAchievement>& GetReportingAchievement() const noexcept {
        return reporting_;
    }
    // Empty when no callback was added, so test it before calling, as PlatformGameService does
    // with FailureReport.
    const SuccessReportAchievementDelegate& SuccessReport() const noexcept { return successReport_; }
    const FailureReportAchievementDelegate& FailureReport() const noexcept { return failureReport_; }

private:
    // Shared, not cloned, when a callback is added.
    std::shared_ptr<ReportingAchievement> reporting_;
    SuccessReportAchievementDelegate successReport_;
    FailureReportAchievementDelegate failureReport_;
};

}  // namespace Pallex::Social::GameService
