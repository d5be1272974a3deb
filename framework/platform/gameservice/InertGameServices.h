// Back-ends of platforms without game services: nothing happens, nobody is signed in, so a
// sign-in never ends and every report fails at once; saved games report NotImplemented.
#pragma once

#include "framework/core/Logger.h"
#include "framework/platform/gameservice/AbstractGameService.h"

namespace Pallex::Social::GameService {

// Base of the do-nothing back-ends below. Declaring Authenticate() here hides the base overloads
// of that name, so the second using declaration brings them back and the form taking two delegates
// stays callable.
class InertGameService : public AbstractGameService {
public:
    using AbstractGameService::AbstractGameService;
    using AbstractGameService::Authenticate;

    void RegisterHandler() override {}
    void Dispose() override {}
    void Authenticate() override {}
    // A constant false makes PlatformGameService answer identifier requests with an empty string
    // and a warning, without asking this class for one.
    bool IsSignedIn() override { return false; }
    std::string PlayerIdentifier() override { return std::string(); }
    std::string TeamPlayerIdentifier() override { return std::string(); }
    void ShowAchievements() override {}
    // Drops the callback and forwards to the plain overload, so a subclass that overrides only
    // ShowAchievements() is reached from both.
    void ShowAchievements(SignOutCallback) override { ShowAchievements(); }
    void ShowLeaderboards() override {}
    void ShowLeaderboards(SignOutCallback) override { ShowLeaderboards(); }
    // The score is discarded and neither callback runs, so a caller must not wait for an answer
    // here.
    void ReportLeaderboardScore(std::int64_t, const std::string&, LeaderboardSuccess,
                                ErrorCallback) override {}
    void UnlockAchievement(const std::string&) override {}
    void ReportAchievement(const std::string&, std::int32_t, std::int32_t) override {}
    void RevealAchievement(const std::string&) override {}
};

// Differs from the base only in passing its own type to Logger::Get; the two delegates are moved
// on to the base.
class GameServiceIos : public InertGameService {
public:
    GameServiceIos(SuccessAuthenticationDelegate success, FailureAuthenticationDelegate failure,
                   bool showDefaultAchievementCompletionBanner)
        : InertGameService(Logger::Get<GameServiceIos>(), std::move(success), std::move(failure)) {
        (void)showDefaultAchievementCompletionBanner;
    }
};

// PlatformGameService::Initialize falls back to this one for platforms other than iPhone and
// Android.
class GameServiceEditor : public InertGameService {
public:
    GameServiceEditor(SuccessAuthenticationDelegate success, FailureAuthenticationDelegate failure,
                      bool showDefaultAchievementCompletionBanner)
        : InertGameService(Logger::Get<GameServiceEditor>(), std::move(success), std::move(failure)) {
        (void)showDefaultAchievementCompletionBanner;
    }
};

class GameServiceSteam : public InertGameService {
public:
    // The listener pointer is not stored, so it need not outlive the constructor call.
    GameServiceSteam(SuccessAuthenticationDelegate success, FailureAuthenticationDelegate failure,
                     ISteamEventListener* eventListener)
        : InertGameService(Logger::Get<GameServiceSteam>(), std::move(success), std::move(failure)) {
        (void)eventListener;
    }
};

}  // namespace Pallex::Social::GameService
