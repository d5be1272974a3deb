#include "host/gameservice/GameServicesClient.h"

#include <algorithm>

namespace host::gameservice {

const char* StatusName(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::NotAuthorized:
            return "NotAuthorized";
        case RequestStatus::Timeout:
            return "Timeout";
        case RequestStatus::InternalError:
            return "InternalError";
        case RequestStatus::AuthenticationError:
            return "AuthenticationError";
        case RequestStatus::BadInputError:
            return "BadInputError";
    }
    return "Unknown";
}

namespace {

const char* SourceName(DataSource source) {
    return source == DataSource::ReadNetworkOnly ? "ReadNetworkOnly" : "ReadCacheOrNetwork";
}

const char* ResolutionName(ConflictResolution resolution) {
    switch (resolution) {
        case ConflictResolution::UseLongestPlaytime:
            return "UseLongestPlaytime";
        case ConflictResolution::UseUnmerged:
            return "UseUnmerged";
        case ConflictResolution::UseOriginal:
            return "UseOriginal";
    }
    return "Unknown";
}

}  // namespace

GameServicesClient& GameServicesClient::Instance() {
    static GameServicesClient client;
    return client;
}

GameServicesClient::GameServicesClient() {
    running_ = true;
    worker_ = std::thread([this] { RunCallbacks(); });
}

GameServicesClient::~GameServicesClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    callbackSignal_.notify_all();
    worker_.join();
}

void GameServicesClient::ResetForTests() {
    GameServicesClient& client = Instance();
    client.HoldCallbacks(false);
    client.WaitIdle();
    std::lock_guard lock(client.mutex_);
    client.script_ = Script();
    client.signedIn_ = false;
    client.debugLogging_ = false;
    client.activated_ = false;
    client.configuration_.reset();
    client.saved_.clear();
    client.achievements_.clear();
    client.calls_.clear();
}

void GameServicesClient::RunCallbacks() {
    std::unique_lock lock(mutex_);
    while (true) {
        callbackSignal_.wait(lock, [this] { return stopping_ || (!held_ && !callbacks_.empty()); });
        if (callbacks_.empty()) break;
        auto callback = std::move(callbacks_.front());
        lock.unlock();
        if (callback) callback();
        lock.lock();
        callbacks_.pop_front();
        if (callbacks_.empty()) idleSignal_.notify_all();
    }
    running_ = false;
}

void GameServicesClient::Complete(std::function<void()> callback) {
    {
        std::lock_guard lock(mutex_);
        callbacks_.push_back(std::move(callback));
    }
    callbackSignal_.notify_one();
}

void GameServicesClient::HoldCallbacks(bool hold) {
    {
        std::lock_guard lock(mutex_);
        held_ = hold;
    }
    callbackSignal_.notify_all();
}

void GameServicesClient::WaitIdle() {
    std::unique_lock lock(mutex_);
    idleSignal_.wait(lock, [this] { return callbacks_.empty(); });
}

std::thread::id GameServicesClient::CallbackThreadId() const { return worker_.get_id(); }

void GameServicesClient::Record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void GameServicesClient::SetDebugLogging(bool enabled) {
    std::lock_guard lock(mutex_);
    debugLogging_ = enabled;
}

void GameServicesClient::Initialize(const ClientConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
}

void GameServicesClient::Activate() {
    std::lock_guard lock(mutex_);
    activated_ = true;
}

void GameServicesClient::SignIn(std::function<void(bool)> done) {
    Record({"SignIn", "", 0, ""});
    bool succeeds = false;
    {
        std::lock_guard lock(mutex_);
        succeeds = script_.SignInSucceeds && configuration_.has_value();
        signedIn_ = succeeds;
    }
    Complete([done = std::move(done), succeeds] {
        if (done) done(succeeds);
    });
}

bool GameServicesClient::IsSignedIn() const {
    std::lock_guard lock(mutex_);
    return signedIn_;
}

std::string GameServicesClient::LocalUserId() const {
    std::lock_guard lock(mutex_);
    return signedIn_ ? script_.PlayerId : std::string();
}

void GameServicesClient::ReportProgress(const std::string& achievementId, double progress,
                                        std::function<void(bool)> done) {
    Record({"ReportProgress", achievementId, progress, ""});
    bool succeeds = false;
    {
        std::lock_guard lock(mutex_);
        succeeds = signedIn_ && script_.ReportsSucceed;
        if (succeeds && progress > 0) {
            auto entry = std::find_if(achievements_.begin(), achievements_.end(),
                                      [&](const AchievementEntry& e) { return e.Id == achievementId; });
            if (entry == achievements_.end())
                entry = achievements_.insert(achievements_.end(), AchievementEntry{achievementId, false, 0});
            entry->PercentCompleted = std::max(entry->PercentCompleted, std::min(progress, 100.0));
            if (progress >= 100) entry->Completed = true;
        }
    }
    Complete([done = std::move(done), succeeds] {
        if (done) done(succeeds);
    });
}

void GameServicesClient::IncrementAchievement(const std::string& achievementId, int steps,
                                              std::function<void(bool)> done) {
    Record({"IncrementAchievement", achievementId, static_cast<double>(steps), ""});
    bool succeeds = false;
    {
        std::lock_guard lock(mutex_);
        succeeds = signedIn_ && script_.ReportsSucceed;
    }
    Complete([done = std::move(done), succeeds] {
        if (done) done(succeeds);
    });
}

void GameServicesClient::ReportScore(std::int64_t score, const std::string& boardId,
                                     std::function<void(bool)> done) {
    Record({"ReportScore", boardId, static_cast<double>(score), ""});
    bool succeeds = false;
    {
        std::lock_guard lock(mutex_);
        succeeds = signedIn_ && script_.ScoresSucceed;
    }
    Complete([done = std::move(done), succeeds] {
        if (done) done(succeeds);
    });
}

void GameServicesClient::LoadAchievements(
    std::function<void(RequestStatus, std::vector<AchievementEntry>)> done) {
    Record({"LoadAchievements", "", 0, ""});
    RequestStatus status;
    std::vector<AchievementEntry> entries;
    {
        std::lock_guard lock(mutex_);
        status = signedIn_ ? script_.LoadAchievementsStatus : RequestStatus::NotAuthorized;
        if (status == RequestStatus::Success) entries = achievements_;
    }
    Complete([done = std::move(done), status, entries = std::move(entries)]() mutable {
        if (done) done(status, std::move(entries));
    });
}

void GameServicesClient::ShowAchievementsUI(std::function<void(RequestStatus)> done) {
    Record({"ShowAchievementsUI", "", 0, ""});
    RequestStatus status;
    {
        std::lock_guard lock(mutex_);
        status = signedIn_ ? script_.ScreenStatus : RequestStatus::NotAuthorized;
    }
    Complete([done = std::move(done), status] {
        if (done) done(status);
    });
}

void GameServicesClient::ShowLeaderboardUI(const std::string& boardId,
                                           std::function<void(RequestStatus)> done) {
    Record({"ShowLeaderboardUI", boardId, 0, ""});
    RequestStatus status;
    {
        std::lock_guard lock(mutex_);
        status = signedIn_ ? script_.ScreenStatus : RequestStatus::NotAuthorized;
    }
    Complete([done = std::move(done), status] {
        if (done) done(status);
    });
}

void GameServicesClient::ShowSocialLeaderboardUI() { Record({"ShowSocialLeaderboardUI", "", 0, ""}); }

void GameServicesClient::OpenSavedGame(const std::string& name, DataSource source,
                                       ConflictResolution resolution,
                                       std::function<void(RequestStatus, MetadataPtr)> done) {
    Record({"OpenSavedGame", name, 0, std::string(SourceName(source)) + "," + ResolutionName(resolution)});
    RequestStatus status;
    MetadataPtr metadata;
    {
        std::lock_guard lock(mutex_);
        if (!signedIn_) {
            status = RequestStatus::NotAuthorized;
        } else if (!configuration_ || !configuration_->EnableSavedGames || name.empty()) {
            status = RequestStatus::BadInputError;
        } else {
            status = script_.OpenStatus;
        }
        if (status == RequestStatus::Success) {
            // Opening a name that does not exist yet makes an empty saved game.
            Stored& stored = saved_[name];
            metadata = std::make_shared<SavedGameMetadata>(
                SavedGameMetadata{name, stored.description, stored.version});
        }
    }
    Complete([done = std::move(done), status, metadata] {
        if (done) done(status, metadata);
    });
}

void GameServicesClient::ReadBinaryData(const MetadataPtr& metadata,
                                        std::function<void(RequestStatus, std::vector<std::uint8_t>)> done) {
    Record({"ReadBinaryData", metadata ? metadata->Filename : std::string(), 0, ""});
    RequestStatus status;
    std::vector<std::uint8_t> content;
    {
        std::lock_guard lock(mutex_);
        if (!signedIn_) {
            status = RequestStatus::NotAuthorized;
        } else if (!metadata || saved_.count(metadata->Filename) == 0) {
            status = RequestStatus::BadInputError;
        } else {
            status = script_.ReadStatus;
        }
        if (status == RequestStatus::Success) content = saved_[metadata->Filename].content;
    }
    Complete([done = std::move(done), status, content = std::move(content)]() mutable {
        if (done) done(status, std::move(content));
    });
}

void GameServicesClient::CommitUpdate(const MetadataPtr& metadata, const MetadataUpdate& update,
                                      std::vector<std::uint8_t> content,
                                      std::function<void(RequestStatus, MetadataPtr)> done) {
    Record({"CommitUpdate", metadata ? metadata->Filename : std::string(),
            static_cast<double>(content.size()), update.Description.value_or("")});
    RequestStatus status;
    MetadataPtr committed;
    {
        std::lock_guard lock(mutex_);
        const auto found = metadata ? saved_.find(metadata->Filename) : saved_.end();
        if (!signedIn_) {
            status = RequestStatus::NotAuthorized;
        } else if (found == saved_.end()) {
            status = RequestStatus::BadInputError;
        } else {
            status = script_.CommitStatus;
        }
        if (status == RequestStatus::Success) {
            Stored& stored = found->second;
            stored.content = std::move(content);
            if (update.Description) stored.description = *update.Description;
            stored.version += 1;
            committed = std::make_shared<SavedGameMetadata>(
                SavedGameMetadata{metadata->Filename, stored.description, stored.version});
        }
    }
    Complete([done = std::move(done), status, committed] {
        if (done) done(status, committed);
    });
}

void GameServicesClient::SetScript(const Script& script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void GameServicesClient::PutAchievement(const AchievementEntry& entry) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(achievements_.begin(), achievements_.end(),
                              [&](const AchievementEntry& e) { return e.Id == entry.Id; });
    if (found == achievements_.end())
        achievements_.push_back(entry);
    else
        *found = entry;
}

std::vector<AchievementEntry> GameServicesClient::Achievements() const {
    std::lock_guard lock(mutex_);
    return achievements_;
}

void GameServicesClient::SetSignedIn(bool signedIn) {
    std::lock_guard lock(mutex_);
    signedIn_ = signedIn;
}

void GameServicesClient::PutSavedGame(const std::string& name, std::vector<std::uint8_t> content,
                                      std::string description) {
    std::lock_guard lock(mutex_);
    Stored& stored = saved_[name];
    stored.content = std::move(content);
    stored.description = std::move(description);
    stored.version += 1;
}

std::optional<std::vector<std::uint8_t>> GameServicesClient::SavedGameContent(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = saved_.find(name);
    if (found == saved_.end()) return std::nullopt;
    return found->second.content;
}

std::optional<std::string> GameServicesClient::SavedGameDescription(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = saved_.find(name);
    if (found == saved_.end()) return std::nullopt;
    return found->second.description;
}

std::vector<GameServicesClient::Call> GameServicesClient::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool GameServicesClient::DebugLogging() const {
    std::lock_guard lock(mutex_);
    return debugLogging_;
}

std::optional<ClientConfiguration> GameServicesClient::Configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

bool GameServicesClient::IsActivated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

}  // namespace host::gameservice
