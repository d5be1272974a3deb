/*
 * Holds one engine component that forwards game service calls to a back-end chosen by the running
 * platform. Initialize creates the back-end, lets it register its handler and builds the report
 * queue on it; until then calls are refused by an exception, a log line, a failure callback or
 * silence, depending on the method. Achievement reports wait in the queue, which Update works off
 * frame by frame, while the other requests go straight to the back-end. OnDestroy disposes the
 * back-end and clears the shared reference, so the next Instance call starts again with an
 * uninitialized component.
 */
#include "framework/platform/gameservice/PlatformGameService.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/gameservice/GameServiceAndroid.h"
#include "framework/platform/gameservice/InertGameServices.h"
#include "host/engine/Application.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace Pallex::Social::GameService {

namespace {

// The static is built on first call and returned by reference, because Instance fills it and
// OnDestroy empties it.
host::Ref<PlatformGameService>& InstanceRef() {
    static host::Ref<PlatformGameService> instance;
    return instance;
}

}  // namespace

PlatformGameService& PlatformGameService::Instance() {
    auto& instance = InstanceRef();
    if (!instance) {
        const auto object = host::GameObject::Create("PlatformGameService");
        instance = object->AddComponent<PlatformGameService>();
        // Without this a scene change would destroy the object, and with it the back-end and the
        // reports still queued.
        host::GameObject::DontDestroyOnLoad(object);
    }
    return *instance;
}

// The logger is set here and not in Initialize, since calls refused before Initialize already
// write to it.
PlatformGameService::PlatformGameService() : logger_(&Logger::Get<PlatformGameService>()) {}

// Only the first completed call counts: a later one leaves the back-end as it is and drops the new
// delegates. The flag is set last, so if a step throws, the component still counts as
// uninitialized and the call can be repeated.
void PlatformGameService::Initialize(SuccessAuthenticationDelegate successAuthentication,
                                     FailureAuthenticationDelegate failureAuthentication,
                                     bool showDefaultAchievementCompletionBanner, bool enableSharedData,
                                     ISteamEventListener* steamEventListener) {
    (void)showDefaultAchievementCompletionBanner;
    (void)steamEventListener;
    if (isInitialized_) {
        logger_->Debug("Already initialized");
        return;
    }
    logger_->Debug("Initialize PlatformGameService");
    switch (host::Application::Platform()) {
        case host::RuntimePlatform::IPhone:
            gameService_ = std::make_shared<GameServiceIos>(std::move(successAuthentication),
                                                            std::move(failureAuthentication), false);
            break;
        // The only branch that passes enableSharedData on.
        case host::RuntimePlatform::Android:
            gameService_ = std::make_shared<GameServiceAndroid>(
                std::move(successAuthentication), std::move(failureAuthentication), enableSharedData);
            break;
        // Catches the remaining platforms, so gameService_ is set whichever case runs and the
        // lines below may dereference it.
        default:
            gameService_ = std::make_shared<GameServiceEditor>(std::move(successAuthentication),
                                                               std::move(failureAuthentication), false);
            break;
    }
    gameService_->RegisterHandler();
    // The queue is given the back-end itself, not the shared pointer, so gameService_ has to
    // outlive it. The member order ensures this: queue_ is declared later and therefore destroyed
    // first.
    queue_ = std::make_unique<ContextQueue<ReportAchievementContext>>(*gameService_);
    isInitialized_ = true;
}

// Does not return. Callers rely on that: they dereference gameService_ right after the check, and
// it is still null at that point.
void PlatformGameService::NotInitialized() {
    logger_->Error(NotInitializedMessage);
    throw InvalidOperationException(NotInitializedMessage);
}

void PlatformGameService::Authenticate() {
    if (!isInitialized_) NotInitialized();
    gameService_->Authenticate();
}

void PlatformGameService::Authenticate(SuccessAuthenticationDelegate success,
                                       FailureAuthenticationDelegate failure) {
    // Logged ahead of the check, so a refused call leaves this trace too.
    host::Log::Info("PlatformGameServiceAuthenticate");
    if (!isInitialized_) NotInitialized();
    gameService_->Authenticate(std::move(success), std::move(failure));
}

// Does not throw before Initialize but answers false; the short circuit keeps the null back-end
// from being touched.
bool PlatformGameService::IsSignedIn() { return isInitialized_ && gameService_->IsSignedIn(); }

std::string PlatformGameService::PlayerIdentifier() {
    if (!isInitialized_) NotInitialized();
    // The back-end is asked only while signed in; otherwise the caller gets an empty string, which
    // therefore has to be handled as "no player".
    if (gameService_->IsSignedIn()) return gameService_->PlayerIdentifier();
    logger_->Warn("PlayerIdentifier is empty: Not SignedIn");
    return std::string();
}

std::string PlatformGameService::TeamPlayerIdentifier() {
    if (!isInitialized_) NotInitialized();
    if (gameService_->IsSignedIn()) return gameService_->TeamPlayerIdentifier();
    logger_->Warn("TeamPlayerIdentifier is empty: Not SignedIn");
    return std::string();
}

void PlatformGameService::ShowAchievements() {
    if (!isInitialized_) NotInitialized();
    gameService_->ShowAchievements();
}

void PlatformGameService::ShowAchievements(SignOutCallback signOutCallback) {
    if (!isInitialized_) NotInitialized();
    gameService_->ShowAchievements(std::move(signOutCallback));
}

void PlatformGameService::ShowLeaderboards() {
    if (!isInitialized_) NotInitialized();
    gameService_->ShowLeaderboards();
}

void PlatformGameService::ShowLeaderboards(SignOutCallback signOutCallback) {
    if (!isInitialized_) NotInitialized();
    gameService_->ShowLeaderboards(std::move(signOutCallback));
}

void PlatformGameService::ReportAchievement(const std::shared_ptr<ReportAchievementContext>& context) {
    if (!isInitialized_) {
        logger_->Error(NotInitializedMessage);
        // A caller that waits for one of the two callbacks before its next report would
        // otherwise wait for ever.
        if (context && context->FailureReport()) {
            context->FailureReport()(GameServiceError::FailedReportAchievement(NotInitializedMessage));
        }
        return;
    }
    // Only queues the report; it is started from Update, so the callbacks should not be expected
    // before this call returns.
    queue_->Enqueue(context);
}

void PlatformGameService::ReportLeaderboardScore(std::int64_t score, const std::string& boardId,
                                                 LeaderboardSuccess onSuccess, ErrorCallback onError) {
    if (!isInitialized_) {
        logger_->Error(NotInitializedMessage);
        return;
    }
    // Bypasses the queue, so a score may reach the back-end before achievement reports that were
    // made earlier.
    gameService_->ReportLeaderboardScore(score, boardId, std::move(onSuccess), std::move(onError));
}

void PlatformGameService::LoadSharedData(const std::string& name, SharedDataCallback onSuccess,
                                         ErrorCallback onError) {
    if (!isInitialized_) return;
    gameService_->LoadSharedData(name, std::move(onSuccess), std::move(onError));
}

void PlatformGameService::Update() {
    if (!isInitialized_) return;
    // A failing report must not throw into the engine's frame loop. The error is logged and the
    // next frame turns to the queue again.
    try {
        queue_->ProcessQueue();
    } catch (const std::exception& e) {
        logger_->Error(e, std::span<const TextArg>());
    }
}

void PlatformGameService::OnDestroy() {
    // Without Initialize there is no back-end to dispose.
    if (isInitialized_) gameService_->Dispose();
    auto& instance = InstanceRef();
    // Only the registered component clears the reference; destroying another instance of this type
    // must not detach the live one.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Pallex::Social::GameService
