// The platform game-services client as this host provides it: a deterministic stand-in of
// the player's cloud services (sign-in, achievements, leaderboards, saved games as bytes).
// Every call completes later on the client's own callback thread, as the real client's
// callbacks do; tests script the outcomes and read back what was asked of it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host::gameservice {

// Request outcomes; only Success lets a flow go on.
enum class RequestStatus {
    Success = 1,
    NotAuthorized = -3,
    Timeout = -4,
    InternalError = -2,
    AuthenticationError = -5,
    BadInputError = -6,
};

// The client's name of a status ("Success", "Timeout", ...).
const char* StatusName(RequestStatus status);

struct ClientConfiguration {
    bool EnableSavedGames = false;
};

// Where an opened saved game is read from, and which version wins a conflict.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolution { UseLongestPlaytime, UseUnmerged, UseOriginal };

// The description of one opened saved game; commits must name the one that was opened.
struct SavedGameMetadata {
    std::string Filename;
    std::string Description;
    std::int64_t Version = 0;  // the content version the game was opened at
};
using MetadataPtr = std::shared_ptr<const SavedGameMetadata>;

// One achievement as the player's cloud holds it.
struct AchievementEntry {
    std::string Id;
    bool Completed = false;
    double PercentCompleted = 0;
};

struct MetadataUpdate {
    std::optional<std::string> Description;
};

class GameServicesClient {
public:
    static GameServicesClient& Instance();
    // Waits for outstanding callbacks, then forgets configuration, script and records.
    static void ResetForTests();

    ~GameServicesClient();

    // --- what the game side calls --------------------------------------------------
    void SetDebugLogging(bool enabled);
    void Initialize(const ClientConfiguration& configuration);
    // Activates the client as the engine's social platform.
    void Activate();

    void SignIn(std::function<void(bool)> done);
    bool IsSignedIn() const;
    std::string LocalUserId() const;

    // Progress 100 unlocks an achievement, 0 reveals it.
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);
    void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done);
    void ReportScore(std::int64_t score, const std::string& boardId, std::function<void(bool)> done);
    // The signed-in player's achievements in the order the cloud first heard of them; a
    // failure brings an empty list with its status (NotAuthorized when signed out).
    void LoadAchievements(std::function<void(RequestStatus, std::vector<AchievementEntry>)> done);

    // The screens end with a status (NotAuthorized when the player signed out from them).
    void ShowAchievementsUI(std::function<void(RequestStatus)> done);
    void ShowLeaderboardUI(const std::string& boardId, std::function<void(RequestStatus)> done);
    // The engine's own leaderboard screen, through the social platform.
    void ShowSocialLeaderboardUI();

    void OpenSavedGame(const std::string& name, DataSource source, ConflictResolution resolution,
                       std::function<void(RequestStatus, MetadataPtr)> done);
    void ReadBinaryData(const MetadataPtr& metadata,
                        std::function<void(RequestStatus, std::vector<std::uint8_t>)> done);
    void CommitUpdate(const MetadataPtr& metadata, const MetadataUpdate& update,
                      std::vector<std::uint8_t> content,
                      std::function<void(RequestStatus, MetadataPtr)> done);

    // --- scripting and records for tests ----------------------------------------------
    struct Script {
        bool SignInSucceeds = true;
        std::string PlayerId = "player-1";
        bool ReportsSucceed = true;
        bool ScoresSucceed = true;
        RequestStatus ScreenStatus = RequestStatus::Success;
        RequestStatus LoadAchievementsStatus = RequestStatus::Success;
        RequestStatus OpenStatus = RequestStatus::Success;
        RequestStatus ReadStatus = RequestStatus::Success;
        RequestStatus CommitStatus = RequestStatus::Success;
    };
    void SetScript(const Script& script);
    void SetSignedIn(bool signedIn);
    // A saved game as the cloud holds it.
    void PutSavedGame(const std::string& name, std::vector<std::uint8_t> content, std::string description);
    // An achievement as the cloud holds it, replacing the entry of that id. A successful
    // report of progress 100 completes one; other progress raises its percentage.
    void PutAchievement(const AchievementEntry& entry);
    std::vector<AchievementEntry> Achievements() const;
    std::optional<std::vector<std::uint8_t>> SavedGameContent(const std::string& name) const;
    std::optional<std::string> SavedGameDescription(const std::string& name) const;

    struct Call {
        std::string Operation;  // "SignIn", "ReportProgress", "IncrementAchievement", ...
        std::string Id;         // achievement, board or saved-game name
        double Value = 0;       // progress, steps or score
        std::string Detail;     // data source and resolution of an open
    };
    std::vector<Call> Calls() const;
    bool DebugLogging() const;
    std::optional<ClientConfiguration> Configuration() const;
    bool IsActivated() const;
    // Blocks until every callback handed out so far has run (not while they are held).
    void WaitIdle();
    // Held callbacks wait until released, so a test can choose when a call completes.
    void HoldCallbacks(bool hold);
    // The thread that runs the callbacks.
    std::thread::id CallbackThreadId() const;

private:
    GameServicesClient();
    void Complete(std::function<void()> callback);
    void Record(Call call);
    void RunCallbacks();

    mutable std::mutex mutex_;
    Script script_;
    bool signedIn_ = false;
    bool debugLogging_ = false;
    bool activated_ = false;
    std::optional<ClientConfiguration> configuration_;
    struct Stored {
        std::vector<std::uint8_t> content;
        std::string description;
        std::int64_t version = 0;
    };
    std::map<std::string, Stored> saved_;
    std::vector<AchievementEntry> achievements_;
    std::vector<Call> calls_;

    std::deque<std::function<void()>> callbacks_;
    std::condition_variable callbackSignal_;
    std::condition_variable idleSignal_;
    bool running_ = false;
    bool stopping_ = false;
    bool held_ = false;
    std::thread worker_;
};

}  // namespace host::gameservice
