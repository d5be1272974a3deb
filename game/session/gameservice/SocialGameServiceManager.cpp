/*
 * Signs the player in to the platform's game service and reports earned achievements both there
 * and to the game server. Login answers through the OnSignIn event. UnachievedAchievementUnlock
 * limits how often it starts ReportUnlock, which loads the platform's achievements, unlocks the
 * open ones one by one and then sends the ids to APIServer. The report callbacks and the waiting
 * coroutine meet in the shared reportStatus, so one report must be answered before the next
 * starts. Under an identifier ending in ".dev", initialisation, login and reporting are skipped.
 */
#include "game/session/gameservice/SocialGameServiceManager.h"

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/platform/gameservice/PlatformGameService.h"
#include "framework/platform/gameservice/ReportAchievementContext.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace GS = Pallex::Social::GameService;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Without a default case, a compiler can point out an enumerator that is missing here; the last
// return serves values outside the enumeration.
const char* TypeName(GS::GameServiceErrorType type) {
    switch (type) {
        case GS::GameServiceErrorType::FailedAuthentication: return "FailedAuthentication";
        case GS::GameServiceErrorType::FailedReportAchievement: return "FailedReportAchievement";
        case GS::GameServiceErrorType::FailedReportLeaderboard: return "FailedReportLeaderboard";
        case GS::GameServiceErrorType::FailedLoadSharedData: return "FailedLoadSharedData";
        case GS::GameServiceErrorType::FailedSaveSharedData: return "FailedSaveSharedData";
        case GS::GameServiceErrorType::NotImplemented: return "NotImplemented";
    }
    return "Unknown";
}

// The size test has to come first: for a text shorter than the ending the unsigned subtraction
// would wrap, and compare would throw. For "a.dev" and ".dev" the comparison starts at 5 - 4 = 1.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

Pallex::ILogger& SocialGameServiceManager::Logger() { return Pallex::Logger::Get<SocialGameServiceManager>(); }

void SocialGameServiceManager::Initalize() {
    if (!CheckIdentifier()) return;
    GS::PlatformGameService::Instance().Initialize(nullptr, nullptr, true, true, nullptr);
}

bool SocialGameServiceManager::CheckIdentifier() {
    if (EndsWith(host::Application::Identifier(), ".dev")) {
        Logger().Warn("SocialGameServiceManger can not work .dev");
        return false;
    }
    return true;
}

// The outcome comes through one of the two callbacks, not as a return value. When the identifier
// check refuses, neither runs and OnSignIn stays silent.
void SocialGameServiceManager::Login() {
    if (!CheckIdentifier()) return;
    GS::PlatformGameService::Instance().Authenticate(&OnAuthenticateSuccess, &HandleSignedInError);
}

void SocialGameServiceManager::OnAuthenticateSuccess() {
    if (!OnSignIn.HandlerIsEmpty()) OnSignIn.Dispatch(true);
}

// Subscribers get a plain false for every kind of failure; the kind itself goes to the log alone.
void SocialGameServiceManager::HandleSignedInError(const GS::GameServiceError& error) {
    auto& log = Logger();
    log.Error("HandleSignedInError: サインインに失敗しました");
    log.Error(std::string("HandleSignedInError: IsFailedAuthentication=") + TrueFalse(error.IsFailedAuthentication()));
    log.Error(std::string("HandleSignedInError: IsFailedLoadSharedData=") + TrueFalse(error.IsFailedLoadSharedData()));
    log.Error(std::string("HandleSignedInError: IsFailedReportAchievement=") +
              TrueFalse(error.IsFailedReportAchievement()));
    log.Error(std::string("HandleSignedInError: IsFailedSaveSharedData=") + TrueFalse(error.IsFailedSaveSharedData()));
    log.Error(std::string("HandleSignedInError: IsNotImplemented=") + TrueFalse(error.IsNotImplemented()));
    log.Error("HandleSignedInError: Message=" + error.Message());
    if (!OnSignIn.HandlerIsEmpty()) OnSignIn.Dispatch(false);
}

host::Task<void> SocialGameServiceManager::ReportUnlock(bool endtutorial, std::int32_t zellcount) {
    // Ends before anything is collected, so without a sign-in the game server is not told of
    // earned achievements either.
    if (!CheckIdentifier() || !GS::PlatformGameService::Instance().IsSignedIn()) co_return;

    std::vector<std::shared_ptr<OpenApi::Model::Achievement>> earned;
    const auto rows = WameloMasterData::Achievement();
    for (const auto& row : *rows) {
        if (!row) continue;
        const bool tutorial = row->Type() == static_cast<std::int32_t>(AchievementType::Tutorial) && endtutorial;
        // Reaching the required value exactly is enough: with 10 required, a zellcount of 10 earns
        // the achievement and 9 does not.
        const bool travel =
            row->Type() == static_cast<std::int32_t>(AchievementType::Travel) && row->RequiredValue() <= zellcount;
        if (tutorial || travel) earned.push_back(row);
    }

    const AchievementTable platform = co_await LoadAchievements();

    auto ids = std::make_shared<std::vector<std::int32_t>>();
    for (const auto& row : earned) {
        // Noted before the platform is checked, so the server call below also gets the ids that
        // the platform has as completed and those whose report fails.
        ids->push_back(row->Id());
        const std::string platformId = GetAchievementPlatformID(*row);
        const auto found = platform.find(platformId);
        if (found != platform.end() && found->second.Completed) continue;
        // Has to be cleared before Execute: a value left by the previous report would end the wait
        // at once, and clearing it afterwards could wipe out an answer that had already come.
        reportStatus = 0;
        auto context = GS::ReportAchievementContext::CreateUnlockContext(platformId)
                           ->OnSuccessReport(&SuccessReportAchievement)
                           ->OnFailureReport(&FailureReportAchievement);
        context->Execute();
        // Any value but 0 ends the wait, so a failed report lets the loop go on to the next
        // achievement.
        host::Task<void> answered = host::WaitUntilAsync([] { return reportStatus != 0; });
        co_await answered;
    }

    if (!ids->empty()) co_await APIServer::AchievementUnlock(ids);
}

host::Task<void> SocialGameServiceManager::UnachievedAchievementUnlock(bool endtutorial, std::int32_t zellcount) {
    // The difference must exceed the interval; one exactly equal to it still returns without a
    // report.
    if (TimeManager::GetUnixTimeNow() - lastreportunlocktime <= REPORT_INTERVAL_SECONDS) co_return;
    co_await ReportUnlock(endtutorial, zellcount);
    // Taken after the report, so the interval runs from its end, not from its start. It also moves
    // on when ReportUnlock returned early.
    lastreportunlocktime = TimeManager::GetUnixTimeNow();
}

host::Task<SocialGameServiceManager::AchievementTable> SocialGameServiceManager::LoadAchievements() {
    // The client answers on its own thread; the answer is handed over on the main loop.
    struct Load {
        bool done = false;
        AchievementTable table;
    };
    // The client's callback, the posted function and the wait condition share ownership, so the
    // state lives as long as one of them can still use it.
    auto load = std::make_shared<Load>();
    // The request status is not looked at: an answer without entries gives an empty table, and
    // ReportUnlock then takes no achievement as completed.
    host::gameservice::GameServicesClient::Instance().LoadAchievements(
        [load](host::gameservice::RequestStatus, std::vector<host::gameservice::AchievementEntry> entries) {
            host::Engine::Instance().PostToMainLoop([load, entries = std::move(entries)] {
                if (entries.empty()) Logger().Debug("LoadAchievements: no achievement.");
                for (const auto& entry : entries) {
                    std::ostringstream line;
                    line << "Loaded: id=" << entry.Id << "  completed=" << TrueFalse(entry.Completed)
                         << "  percentCompleted=" << entry.PercentCompleted;
                    Logger().Debug(line.str());
                    // If an id comes twice, emplace keeps the first entry.
                    load->table.emplace(entry.Id, entry);
                }
                // Set last, since it ends the wait and the table must be full by then.
                load->done = true;
            });
        });
    std::function<bool()> loaded = [load] { return load->done; };
    host::Task<void> wait = host::WaitUntilAsync(std::move(loaded));
    co_await wait;
    co_return std::move(load->table);
}

void SocialGameServiceManager::SuccessReportAchievement() {
    reportStatus = 1;
    Logger().Debug("SuccessReportAchievement");
}

void SocialGameServiceManager::FailureReportAchievement(const GS::GameServiceError& error) {
    // Shifted by one so that no type maps to 0, which means "no answer yet": a type numbered 0
    // gives -1, one numbered 2 gives -3.
    reportStatus = -1 - static_cast<int>(error.Type());
    Logger().Debug(std::string("FailureReportAchievement: ") + TypeName(error.Type()));
}

std::string SocialGameServiceManager::GetAchievementPlatformID(const OpenApi::Model::Achievement& achievement) {
    return achievement.AchievementCodeAndroid().value_or("");
}

void SocialGameServiceManager::ResetForTests() {
    OnSignIn.RemoveAllHandlers();
    reportStatus = 0;
    // With the time at 0 the next UnachievedAchievementUnlock is not held back by an earlier
    // report.
    lastreportunlocktime = 0;
}

}  // namespace Wamelo
