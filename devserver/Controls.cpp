/*
 * Holds what steers the running server: queued answers, delays, held and dropped requests, the
 * clock offset, forced journey results, the random draws and the request log. Its own state is
 * guarded by one mutex. TakePlan collects what applies to a request's path and uses up the
 * one-time parts, and WaitHeld blocks until ReleaseHeld, DropHeld or StopWaiting ends the wait.
 * Players, stock and gifts are not kept here: those calls go to the store given to Attach, and
 * throw when there is none.
 */
#include "devserver/Controls.h"

#include <stdexcept>
#include <utility>

#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "host/engine/Clock.h"

namespace devserver {

// Answers queue up per path, and each TakePlan for that path takes one, oldest first.
void Controls::QueueAnswer(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    canned_[path].push_back(CannedAnswer{status, std::move(body), std::nullopt});
}

// Leaves the body empty and sets the code instead, which tells this entry apart from one with a
// body of its own.
void Controls::QueueResultCode(const std::string& path, int resultCode) {
    std::lock_guard lock(mutex_);
    canned_[path].push_back(CannedAnswer{200, {}, resultCode});
}

void Controls::QueueRawEnvelope(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    canned_[path].push_back(CannedAnswer{200, std::move(bytes), std::nullopt, true});
}

void Controls::SetPlainAnswers(bool plain) {
    std::lock_guard lock(mutex_);
    plain_ = plain;
}

// The member is an optional within an optional. Passing an empty value still switches the control
// on, with nothing inside; only ClearMasterDataEncryptHeader or ResetAll switches it off.
void Controls::SetMasterDataEncryptHeader(std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    encryptHeader_ = std::move(value);
}

void Controls::ClearMasterDataEncryptHeader() {
    std::lock_guard lock(mutex_);
    encryptHeader_.reset();
}

void Controls::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    // Zero or less removes the delay, so the map holds positive delays only.
    if (delay.count() <= 0)
        delays_.erase(path);
    else
        delays_[path] = delay;
}

// The stored flag is the kind of hold, not on or off: true holds before the rule, false after it.
// The last call for a path wins, and being held at all means having an entry.
void Controls::HoldAnswers(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = true;
}

void Controls::HoldAnswersAfterRule(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = false;
}

// Clearing the map lets later requests through, and the raised generation is what ends the waits
// in progress. Notifying alone would not, because WaitHeld checks the number.
void Controls::ReleaseHeld() {
    std::lock_guard lock(mutex_);
    held_.clear();
    ++releaseGeneration_;
    released_.notify_all();
}

void Controls::DropHeld() {
    std::lock_guard lock(mutex_);
    held_.clear();
    // Marks this generation as a dropping one, so that waits begun before it return false, while
    // waits begun later can still be released normally.
    droppedGeneration_ = ++releaseGeneration_;
    released_.notify_all();
}

// Counted, so two calls drop two connections on that path, one for each request.
void Controls::DropNextConnection(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++drops_[path];
}

void Controls::SetClockOffset(std::int64_t seconds) {
    std::lock_guard lock(mutex_);
    clockOffset_ = seconds;
}

void Controls::SetMaintenance(bool on, MaintenanceNotice notice) {
    std::lock_guard lock(mutex_);
    if (on)
        maintenance_ = std::move(notice);
    else
        maintenance_.reset();
}

void Controls::SetMinimumVersion(std::string version) {
    std::lock_guard lock(mutex_);
    minimumVersion_ = std::move(version);
}

void Controls::SetServiceStatus(int status) {
    std::lock_guard lock(mutex_);
    serviceStatus_ = status;
}

int Controls::BumpTermsVersion() {
    return RunningStore().BumpTermsVersion();
}

std::string Controls::MintIdCode(const std::string& idAccount) {
    return RunningStore().MintIdCode(idAccount);
}

void Controls::AddGift(const std::string& playerId, const Gift& gift) {
    RunningStore().AddGift(playerId, gift);
}

void Controls::RemoveGifts(const std::string& playerId) { RunningStore().RemoveGifts(playerId); }

void Controls::SetMissionUpdated(const std::string& playerId, bool updated) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    // A player without a user row is an error here; no row is made up, and nothing is written.
    if (!set.User() || set.User()->empty() || !set.User()->front()) throw std::logic_error("no player row");
    set.User()->front()->SetMissionUpdated(updated);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

void Controls::SetCountry(const std::string& playerId, const std::string& country) {
    Store& store = RunningStore();
    if (!store.FindByPlayer(playerId)) throw std::invalid_argument("no player " + playerId);
    store.SetCountry(playerId, country);
}

Account Controls::AddAccount(int localeId) {
    return RunningStore().CreateAccount(localeId, host::Clock::UnixTimeSeconds(), "{}").first;
}

std::optional<Account> Controls::FindAccount(const std::string& playerId) {
    return RunningStore().FindByPlayer(playerId);
}

std::vector<std::string> Controls::Players() { return RunningStore().PlayerIds(); }

void Controls::SetAnimalClaim(const std::string& playerId, int slot, std::optional<std::int64_t> claimedAt) {
    RunningStore().SetAnimalClaim(playerId, slot, claimedAt);
}

// Replaces the player's visitors with this single one.
void Controls::SetVisitor(const std::string& playerId, int characterId, int foodId, bool reward,
                          std::int64_t updateTime) {
    Store& store = RunningStore();
    namespace M = Wamelo::OpenApi::Model;
    auto set = detail::ControlledSet(store, playerId);
    set.SetUserFoodAnimal(detail::One(
        std::make_shared<M::UserFoodAnimal>(characterId, foodId, reward, static_cast<M::Int>(updateTime))));
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

void Controls::SetDestinationCount(const std::string& playerId, int count) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    // Only the first journey row is changed, and it must exist.
    if (!set.UserZell() || set.UserZell()->empty() || !set.UserZell()->front()) throw std::logic_error("no journey row");
    set.UserZell()->front()->SetDestinationCount(count);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

std::vector<int> Controls::Achievements(const std::string& playerId) {
    return RunningStore().Achievements(playerId);
}

// Hands out a copy, so the caller can go through it while new requests are being logged.
std::vector<LoggedRequest> Controls::Requests() const {
    std::lock_guard lock(mutex_);
    return {log_.begin(), log_.end()};
}

void Controls::ClearRequests() {
    std::lock_guard lock(mutex_);
    log_.clear();
    logBytes_ = 0;
}

// Puts the controls back to their defaults and empties the log. The store is left alone, so
// accounts, stock and the values set for players stay.
void Controls::ResetAll() {
    {
        std::lock_guard lock(mutex_);
        canned_.clear();
        delays_.clear();
        drops_.clear();
        dropsBefore_.clear();
        possessionCap_.reset();
        stockLeftOut_.clear();
        stockWithoutProducts_.clear();
        plain_ = false;
        encryptHeader_.reset();
        clockOffset_ = 0;
        maintenance_.reset();
        minimumVersion_.clear();
        serviceStatus_ = 0;
        log_.clear();
        logBytes_ = 0;
        journeySeconds_.reset();
        nextDestination_.reset();
        nextRewards_.reset();
        seed_ = 1;
        draws_ = 0;
        loginBonusAdOffer_ = true;
    }
    // ReleaseHeld takes the same mutex, so the block above must have let go of it first. It also
    // clears the held paths, which the block leaves out.
    ReleaseHeld();
}

// Reads everything under one lock, so a plan is never half of an old setup and half of a new one.
// Canned answers and drops are used up by it; delays and holds stay until changed.
Controls::Plan Controls::TakePlan(const std::string& path) {
    std::lock_guard lock(mutex_);
    Plan plan;
    // A path keeps its entry after its last answer is taken, so the queue must be tested for being
    // empty before front().
    if (auto it = canned_.find(path); it != canned_.end() && !it->second.empty()) {
        plan.Canned = std::move(it->second.front());
        it->second.pop_front();
    }
    if (auto it = delays_.find(path); it != delays_.end()) plan.Delay = it->second;
    if (auto it = held_.find(path); it != held_.end()) (it->second ? plan.Hold : plan.HoldAfterRule) = true;
    // The drops before the rule and the other drops are counted apart; with both queued, one
    // request uses one of each.
    if (auto it = dropsBefore_.find(path); it != dropsBefore_.end() && it->second > 0) {
        --it->second;
        plan.DropBefore = true;
    }
    if (auto it = drops_.find(path); it != drops_.end() && it->second > 0) {
        --it->second;
        plan.Drop = true;
    }
    return plan;
}

// Returns true when the wait ended by a release, and false when it was dropped or the server is
// stopping.
bool Controls::WaitHeld() {
    std::unique_lock lock(mutex_);
    // Remembered under the lock, so only a release or drop that comes after this point counts for
    // this wait.
    const std::uint64_t generation = releaseGeneration_;
    ++waiting_;
    // The lock is given up while waiting, so other calls go on working. The condition is tested
    // again at each wake-up, so a stray one changes nothing.
    released_.wait(lock, [&] { return stopped_ || releaseGeneration_ != generation; });
    --waiting_;
    // A wait begun at generation 4 and dropped finds both numbers at 5, and 5 <= 4 fails, so it
    // gives false. A wait begun at 5 and released at 6 gives true, since 5 <= 5. A stop alone
    // leaves the generation unchanged, which gives false.
    return releaseGeneration_ != generation && droppedGeneration_ <= generation;
}

std::size_t Controls::HeldCount() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

// The flag stays set, so later waits return at once too, until Attach is given a store.
void Controls::StopWaiting() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    released_.notify_all();
}

std::optional<std::optional<std::string>> Controls::MasterDataEncryptHeader() const {
    std::lock_guard lock(mutex_);
    return encryptHeader_;
}

bool Controls::PlainAnswers() const {
    std::lock_guard lock(mutex_);
    return plain_;
}

std::int64_t Controls::ClockOffset() const {
    std::lock_guard lock(mutex_);
    return clockOffset_;
}

std::optional<MaintenanceNotice> Controls::Maintenance() const {
    std::lock_guard lock(mutex_);
    return maintenance_;
}

std::string Controls::MinimumVersion() const {
    std::lock_guard lock(mutex_);
    return minimumVersion_;
}

int Controls::ServiceStatus() const {
    std::lock_guard lock(mutex_);
    return serviceStatus_;
}

// An estimate: the fixed size plus the characters of the strings. Log adds and subtracts this same
// figure, so entries must not change once logged, or the running total drifts.
std::size_t LoggedRequest::Bytes() const {
    std::size_t bytes = sizeof(LoggedRequest) + Method.size() + Path.size() + Verdict.size() + Body.size();
    for (const std::string& name : HeaderNames) bytes += sizeof(std::string) + name.size();
    return bytes;
}

void Controls::Log(LoggedRequest entry) {
    // Cut before the size is taken, so the total counts only what is kept.
    if (entry.Body.size() > kLoggedBodyBytes) {
        entry.Body.resize(kLoggedBodyBytes);
        entry.BodyCut = true;
    }
    // A server left running keeps the latest requests only.
    const std::size_t bytes = entry.Bytes();
    std::lock_guard lock(mutex_);
    // Drops the oldest until the new entry fits: with a limit of 100 and entries of 60 and 30, a
    // new one of 20 removes the 60. An entry above the limit by itself empties the log and is
    // still kept.
    while (!log_.empty() && logBytes_ + bytes > kLogBytes) {
        logBytes_ -= log_.front().Bytes();
        log_.pop_front();
    }
    // Uses the size taken earlier, because the entry's strings cannot be relied on after the move
    // below.
    logBytes_ += bytes;
    log_.push_back(std::move(entry));
}

std::size_t Controls::LogBytes() const {
    std::lock_guard lock(mutex_);
    return logBytes_;
}

// A null store detaches: calls that need one throw from then on. Only a real store lifts an
// earlier StopWaiting, so that holds work again after a restart.
void Controls::Attach(Store* store) {
    std::lock_guard lock(mutex_);
    store_ = store;
    if (store) stopped_ = false;
}

void Controls::DropNextConnectionBeforeRule(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++dropsBefore_[path];
}

// The lock covers fetching the pointer, not its use, so the store must outlive the caller's work
// with it. Callers must not hold the mutex, as it is taken here.
Store& Controls::RunningStore() {
    std::lock_guard lock(mutex_);
    if (!store_) throw std::logic_error("the server is not running");
    return *store_;
}

void Controls::SetStock(int productId, bool limited, int count) { RunningStore().SetStock(productId, limited, count); }

std::optional<StockEntry> Controls::Stock(int productId) { return RunningStore().Stock(productId); }

void Controls::SetForceNews(int newsId) { RunningStore().SetForceNews(newsId); }

int Controls::ForceNews() { return RunningStore().ForceNews(); }

void Controls::SetBirthMonth(const std::string& playerId, const std::string& month) {
    RunningStore().SetBirthMonth(playerId, month);
}

std::optional<std::string> Controls::BirthMonth(const std::string& playerId) {
    return RunningStore().BirthMonth(playerId);
}

void Controls::SetSpending(const std::string& playerId, const std::string& month, int amount) {
    RunningStore().SetSpending(playerId, month, amount);
}

int Controls::Spending(const std::string& playerId, const std::string& month) {
    return RunningStore().Spending(playerId, month);
}

// An empty value lifts the cap.
void Controls::SetPossessionCap(std::optional<int> cap) {
    std::lock_guard lock(mutex_);
    possessionCap_ = cap;
}

std::optional<int> Controls::PossessionCap() const {
    std::lock_guard lock(mutex_);
    return possessionCap_;
}

std::vector<Delivery> Controls::Deliveries(const std::string& playerId) { return RunningStore().Deliveries(playerId); }

void Controls::SetJourneySeconds(std::optional<std::int64_t> seconds) {
    std::lock_guard lock(mutex_);
    journeySeconds_ = seconds;
}

std::int64_t Controls::JourneySeconds() const {
    {
        // A value set by SetJourneySeconds wins, even 0. The inner block frees the mutex before
        // the setting is looked up.
        std::lock_guard lock(mutex_);
        if (journeySeconds_) return *journeySeconds_;
    }
    return detail::SecondsSetting("WAMELO_DEVSERVER_JOURNEY_SECONDS", 1800);
}

void Controls::SetNextDestination(int destinationId) {
    std::lock_guard lock(mutex_);
    nextDestination_ = destinationId;
}

std::optional<int> Controls::TakeNextDestination() {
    std::lock_guard lock(mutex_);
    // The exchange empties the member, so a forced destination serves one journey and the next
    // finds none.
    return std::exchange(nextDestination_, std::nullopt);
}

void Controls::SetNextRewards(std::vector<JourneyReward> rewards) {
    std::lock_guard lock(mutex_);
    nextRewards_ = std::move(rewards);
}

std::optional<std::vector<JourneyReward>> Controls::TakeNextRewards() {
    std::lock_guard lock(mutex_);
    // An empty list that was set comes back as a list with no rewards, which differs from nothing
    // having been set.
    return std::exchange(nextRewards_, std::nullopt);
}

void Controls::SetSeed(std::uint32_t seed) {
    std::lock_guard lock(mutex_);
    seed_ = seed;
    // The count must restart with the seed, since both go into each draw; the same seed then
    // repeats its sequence from the first number.
    draws_ = 0;
}

int Controls::Draw(int bound) {
    // Returns without using up a draw number, so such a call does not shift the sequence.
    if (bound < 1) return 0;
    std::lock_guard lock(mutex_);
    // A fresh generator per draw from the seed and the draw's number: the same seed gives the
    // same sequence however the draws interleave with restarts of the generator state.
    std::mt19937 generator(static_cast<std::uint32_t>(seed_ ^ (0x9E3779B9u * static_cast<std::uint32_t>(++draws_))));
    // Both ends are inclusive, so a bound of 4 gives 0 to 3. The standard does not fix how the
    // distribution maps its numbers, so a seed's sequence may differ between standard libraries.
    return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(generator));
}

}  // namespace devserver
