/*
 * Turns the abstract game-service operations into calls on one shared client, whose completions
 * come back through OnMainThread. Sign-in and achievement results re-enter the base class through
 * its finished events, while scores, saved games and sign-out notices go straight to the caller's
 * callbacks. Saved games depend on order: LoadSharedData attaches the metadata that SaveSharedData
 * later commits to. The completions hold weak_from_this(), so the object must be owned by a
 * shared_ptr, or they find nothing to lock and are dropped.
 */
#include "framework/platform/gameservice/GameServiceAndroid.h"

#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "host/engine/Engine.h"
#include "host/gameservice/GameServicesClient.h"

namespace Pallex::Social::GameService {

namespace {

host::gameservice::GameServicesClient& Client() { return host::gameservice::GameServicesClient::Instance(); }

// The one status that ShowAchievements and ShowLeaderboards pass on to the caller, as a sign-out.
constexpr auto kNotAuthorized = host::gameservice::RequestStatus::NotAuthorized;

}  // namespace

GameServiceAndroid::GameServiceAndroid(SuccessAuthenticationDelegate successAuthentication,
                                       FailureAuthenticationDelegate failureAuthentication,
                                       bool enableSharedData)
    : AbstractGameService(Logger::Get<GameServiceAndroid>(), std::move(successAuthentication),
                          std::move(failureAuthentication)) {
    Client().SetDebugLogging(IsDebugBuild());
    host::gameservice::ClientConfiguration configuration;
    // Saved games are switched on or off here, before Initialize; the flag is not kept, so
    // LoadSharedData and SaveSharedData do not consult it.
    configuration.EnableSavedGames = enableSharedData;
    Client().Initialize(configuration);
    Client().Activate();
}

// Both tests run inside the posted action rather than before posting, because the back-end may be
// disposed or destroyed while the action waits. A dropped action calls neither the success nor the
// error callback, so a caller cannot count on an answer after Dispose.
void GameServiceAndroid::OnMainThread(const std::weak_ptr<AbstractGameService>& self,
                                      std::function<void(GameServiceAndroid&)> action) {
    host::Engine::Instance().PostToMainLoop([self, action = std::move(action)] {
        // Holding the shared_ptr for the whole action keeps the back-end alive even if a callback
        // releases the last outside reference.
        const auto alive = self.lock();
        if (!alive) return;
        auto& backEnd = static_cast<GameServiceAndroid&>(*alive);
        if (backEnd.disposed_) return;
        action(backEnd);
    });
}

// Shared by the three achievement operations. The result carries no achievement id and applies to
// whichever context is current, so it relies on one report being in flight at a time.
std::function<void(bool)> GameServiceAndroid::ReportDone() {
    return [self = weak_from_this()](bool success) {
        OnMainThread(self, [success](GameServiceAndroid& backEnd) {
            backEnd.ReportAchievementFinishedEvent(success);
        });
    };
}

void GameServiceAndroid::Authenticate() {
    Logger().Debug("GameServiceAndroidAuthenticate");
    Client().SignIn([self = weak_from_this()](bool success) {
        OnMainThread(
            self, [success](GameServiceAndroid& backEnd) { backEnd.AuthenticationFinishedEvent(success); });
    });
}

bool GameServiceAndroid::IsSignedIn() { return Client().IsSignedIn(); }

std::string GameServiceAndroid::PlayerIdentifier() { return Client().LocalUserId(); }

void GameServiceAndroid::ShowAchievements(SignOutCallback signOutCallback) {
    Client().ShowAchievementsUI(
        [self = weak_from_this(), signOutCallback = std::move(signOutCallback)](auto status) {
            // Other statuses end here, so the caller hears of a lost authorization and of nothing
            // else.
            if (status != kNotAuthorized || !signOutCallback) return;
            OnMainThread(self, [signOutCallback](GameServiceAndroid&) { signOutCallback(); });
        });
}

// Passes no callback, so a sign-out goes unreported here, unlike in the overload below.
void GameServiceAndroid::ShowLeaderboards() { Client().ShowSocialLeaderboardUI(); }

void GameServiceAndroid::ShowLeaderboards(SignOutCallback signOutCallback) {
    Client().ShowLeaderboardUI(
        "", [self = weak_from_this(), signOutCallback = std::move(signOutCallback)](auto status) {
            if (status != kNotAuthorized || !signOutCallback) return;
            OnMainThread(self, [signOutCallback](GameServiceAndroid&) { signOutCallback(); });
        });
}

void GameServiceAndroid::ReportLeaderboardScore(std::int64_t score, const std::string& boardId,
                                                LeaderboardSuccess onSuccess, ErrorCallback onError) {
    Client().ReportScore(
        score, boardId,
        [self = weak_from_this(), score, boardId, onSuccess = std::move(onSuccess),
         onError = std::move(onError)](bool success) {
            // The closures own copies of the score, board id and callbacks, since
            // ReportLeaderboardScore may have returned long before this runs and its reference
            // parameter may no longer be valid.
            OnMainThread(self, [=](GameServiceAndroid&) {
                if (success) {
                    if (onSuccess) onSuccess(ReportingLeaderboard(score, boardId));
                } else if (onError) {
                    onError(GameServiceError::FailedReportLeaderboard("failed to report score"));
                }
            });
        });
}

// Unlocking and revealing are the same client call, told apart by the progress: 100.0 completes
// the achievement, 0.0 only makes it visible.
void GameServiceAndroid::UnlockAchievement(const std::string& achievementId) {
    Client().ReportProgress(achievementId, 100.0, ReportDone());
}

void GameServiceAndroid::ReportAchievement(const std::string& achievementId, std::int32_t numStepBefore,
                                           std::int32_t numStepAfter) {
    // The client takes an increment, not a total: going from step 3 to step 5 sends 2.
    Client().IncrementAchievement(achievementId, numStepAfter - numStepBefore, ReportDone());
}

void GameServiceAndroid::RevealAchievement(const std::string& achievementId) {
    Client().ReportProgress(achievementId, 0.0, ReportDone());
}

// Loads in two client calls, open then read, each returning to the main loop before the next step.
// A failure to open, read or parse is logged, passed to onError and ends the load.
void GameServiceAndroid::LoadSharedData(const std::string& name, SharedDataCallback onSuccess,
                                        ErrorCallback onError) {
    // Calling an empty std::function throws, so a no-op stands in and the branches below need no
    // test; onSuccess is tested where it is used.
    if (!onError) onError = [](const GameServiceError&) {};
    using host::gameservice::RequestStatus;
    Client().OpenSavedGame(
        name, host::gameservice::DataSource::ReadNetworkOnly,
        host::gameservice::ConflictResolution::UseUnmerged,
        [self = weak_from_this(), name, onSuccess, onError](RequestStatus status,
                                                            host::gameservice::MetadataPtr metadata) {
            OnMainThread(self, [=](GameServiceAndroid& backEnd) {
                const std::string statusName = host::gameservice::StatusName(status);
                if (status != RequestStatus::Success) {
                    backEnd.Logger().Debug("loading snapshot failed : " + statusName);
                    onError(GameServiceError::FailedLoadSharedData("failed to load : " + statusName));
                    return;
                }
                backEnd.Logger().Debug("loading snapshot succeed");
                // The metadata selects what to read and travels on to the second completion, which
                // stores it in the record.
                Client().ReadBinaryData(metadata, [self, name, metadata, onSuccess, onError](
                                                      RequestStatus readStatus,
                                                      std::vector<std::uint8_t> bytes) {
                    OnMainThread(self, [=](GameServiceAndroid& again) {
                        const std::string readName = host::gameservice::StatusName(readStatus);
                        if (readStatus != RequestStatus::Success) {
                            again.Logger().Debug("reading snapshot fail:" + readName);
                            onError(GameServiceError::FailedLoadSharedData("failed to read : " + readName));
                            return;
                        }
                        again.Logger().Debug("reading snapshot succeed");
                        std::shared_ptr<GameServiceSharedData> data;
                        try {
                            data = GameServiceSharedData::GetDataFromXml(again.weak_from_this(), name, bytes);
                        } catch (const std::exception& e) {
                            // Content that is not a saved record is a failed read, not a crash.
                            again.Logger().Debug(std::string("reading snapshot fail:") + e.what());
                            onError(GameServiceError::FailedLoadSharedData("failed to read : " +
                                                                           std::string(e.what())));
                            return;
                        }
                        data->Description = metadata ? metadata->Description : std::string();
                        // SaveSharedData refuses a record in which this is null.
                        data->MetaData = metadata;
                        if (onSuccess) onSuccess(data);
                    });
                });
            });
        });
}

// The name is ignored because the metadata identifies the saved game. Missing metadata and failed
// serialisation are reported before this method returns; the result of the commit arrives later,
// on the main loop.
void GameServiceAndroid::SaveSharedData(const std::string&,
                                        const std::shared_ptr<GameServiceSharedData>& data,
                                        DoneCallback onSuccess, ErrorCallback onError) {
    if (!onError) onError = [](const GameServiceError&) {};
    // Only a record that was loaded names the saved game to commit to.
    if (!data || !data->MetaData) {
        Logger().Debug("save snapshot error:not loaded");
        onError(GameServiceError::FailedSaveSharedData("failed to save : not loaded"));
        return;
    }
    host::gameservice::MetadataUpdate update;
    update.Description = data->Description;
    std::vector<std::uint8_t> content;
    try {
        content = data->GetXmlData();
    } catch (const std::exception& e) {
        Logger().Debug(std::string("save snapshot error:") + e.what());
        onError(GameServiceError::FailedSaveSharedData("failed to save : " + std::string(e.what())));
        return;
    }
    // The content is already a separate byte buffer, so changes made to the record's entries after
    // this point are not part of this save.
    Client().CommitUpdate(
        data->MetaData, update, std::move(content),
        [self = weak_from_this(), onSuccess, onError](host::gameservice::RequestStatus status,
                                                      host::gameservice::MetadataPtr) {
            OnMainThread(self, [=](GameServiceAndroid& backEnd) {
                if (status != host::gameservice::RequestStatus::Success) {
                    const std::string statusName = host::gameservice::StatusName(status);
                    backEnd.Logger().Debug("save snapshot error:" + statusName);
                    onError(GameServiceError::FailedSaveSharedData("failed to save : " + statusName));
                    return;
                }
                backEnd.Logger().Debug("save snapshot success");
                if (onSuccess) onSuccess();
            });
        });
}

}  // namespace Pallex::Social::GameService
