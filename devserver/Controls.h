// What tests (and the program's flags) can make the server do: canned answers per path,
// plain answers, delays, held answers, dropped connections, the clock offset of the answers'
// "X-Zell-Timestamp", maintenance and the minimum client version, the service status, new terms
// versions, single-use ID-service codes, and a log of every request. Every call may come from
// any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Store.h"
#include "game/api/model/user/UserRecords.h"

namespace devserver {

struct LoggedRequest {
    std::string Method;
    std::string Path;
    std::vector<std::string> HeaderNames;
    std::string Verdict;  // the signature check, or "unsigned" where none is asked for
    int Status = 0;
    std::string Body;  // the request's body as received, cut after kLoggedBodyBytes
    bool BodyCut = false;

    // What the entry holds in memory, near enough to bound the log by.
    std::size_t Bytes() const;
};

inline constexpr std::size_t kLoggedBodyBytes = 4 * 1024;
// The log drops its oldest entries to stay within this.
inline constexpr std::size_t kLogBytes = 8 * 1024 * 1024;

// A canned answer: a whole answer (status and body; a 200 body is enciphered like any other
// unless plain answers are asked for), or the path's usual answer record with this result code
// and nothing else, or (Raw) a 200 body sent byte for byte but marked enciphered, for answers
// that must not open.
struct CannedAnswer {
    int Status = 200;
    std::string Body;
    std::optional<int> ResultCode;
    bool Raw = false;
};

struct MaintenanceNotice {
    std::string Message = "ただいまメンテナンス中です。";
    std::string MessageEn = "The service is under maintenance.";
    std::string MessageTw = "目前正在維護中。";
};

// One reward of a journey's result: the item kind, id and quantity as the client reads them.
struct JourneyReward {
    int ItemType = 0;
    int ItemId = 0;
    int Quantity = 0;
};

// A login bonus set for a player's day: its id, item, quantity, rank and the rank's text.
struct LoginBonusSeed {
    int Id = 1;
    int ItemType = 0;
    int ItemId = 0;
    int Quantity = 0;
    int Rank = 1;
    std::string RankText;
};

// A player's record of a destination: visits, souvenirs, season photos, the frame photo (0:
// none) and the hints as (type, unlocked) pairs.
struct DestinationSeed {
    int DestinationId = 0;
    int VisitCount = 0;
    int SouvenirCount = 0;
    int SeasonPhotoCount = 0;
    int FramePhotoId = 0;
    std::vector<std::pair<int, bool>> Hints;
};

class Store;
struct Gift;

class Controls {
public:
    void QueueAnswer(const std::string& path, int status, std::string body);
    void QueueResultCode(const std::string& path, int resultCode);
    void QueueRawEnvelope(const std::string& path, std::string bytes);
    // 200 bodies go out as plain JSON, marked so ("X-Zell-Verify" and "X-Zell-Encrypt").
    void SetPlainAnswers(bool plain);
    // The "X-Zell-Encrypt" header of the master data answers: this value, or no header at all
    // for none. Without it the header says whether the body is enciphered ("true", or "false"
    // with plain answers); the body itself follows SetPlainAnswers either way.
    void SetMasterDataEncryptHeader(std::optional<std::string> value);
    void ClearMasterDataEncryptHeader();
    // Every answer of the path waits this long (real time) before it goes out.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);
    // Answers of the path wait until ReleaseHeld (or the server stops).
    void HoldAnswers(const std::string& path);
    // The same once the operation has run: what it changed stays, only its answer waits, and
    // a dropped one never goes out.
    void HoldAnswersAfterRule(const std::string& path);
    void ReleaseHeld();
    // Ends the held answers as a server that never answered: each connection closes, and the
    // operation it asked for does not run. New requests are not held.
    void DropHeld();
    // How many answers are being held now.
    std::size_t HeldCount() const;
    // The next request of the path gets its headers and then a closed connection.
    void DropNextConnection(const std::string& path);
    void SetClockOffset(std::int64_t seconds);
    void SetMaintenance(bool on, MaintenanceNotice notice = {});
    // Clients below this version ("1.2.3") are answered 503 code 2; empty: no limit.
    void SetMinimumVersion(std::string version);
    void SetServiceStatus(int status);
    // The next login of every account asks for the terms again.
    int BumpTermsVersion();
    // A single-use authorization code of the ID service for `idAccount`.
    std::string MintIdCode(const std::string& idAccount);
    // The country the login reports for the player ("JP", "US", ...).
    void SetCountry(const std::string& playerId, const std::string& country);
    // Another player nobody plays on this device (their invitation code, say); and a player's
    // account as the server keeps it.
    Account AddAccount(int localeId);
    std::optional<Account> FindAccount(const std::string& playerId);
    // Every account's player, oldest first.
    std::vector<std::string> Players();
    // The achievement ids the player has reported, ascending.
    std::vector<int> Achievements(const std::string& playerId);
    // The next request of the path gets a closed connection before its operation runs: the
    // server changes nothing.
    void DropNextConnectionBeforeRule(const std::string& path);

    // Payments: a product's stock, a player's birth month and a month's spending ("yyyy-MM"),
    // the coins a player may hold (none: the setting), and the purchases delivered.
    void SetStock(int productId, bool limited, int count);
    std::optional<StockEntry> Stock(int productId);
    void SetBirthMonth(const std::string& playerId, const std::string& month);
    std::optional<std::string> BirthMonth(const std::string& playerId);
    void SetSpending(const std::string& playerId, const std::string& month, int amount);
    int Spending(const std::string& playerId, const std::string& month);
    void SetPossessionCap(std::optional<int> cap);
    std::optional<int> PossessionCap() const;
    std::vector<Delivery> Deliveries(const std::string& playerId);
    // Shops: an exchange product's stock; a product left out of the stock answers of a path
    // ("/payment_shop/products" or "/exchange_shop/products"), or those answers without their
    // "products"; a player's travel coins (free ones; the paid ones stay) and recycle points, and
    // item capacity. Kept until ResetAll.
    void SetExchangeStock(int productId, bool limited, int count);
    std::optional<StockEntry> ExchangeStock(int productId);
    void LeaveOutOfStock(const std::string& path, int productId);
    void AnswerStockWithoutProducts(const std::string& path, bool without);
    void SetCurrencies(const std::string& playerId, std::optional<int> freeTravelCoins, std::optional<int> recyclePoints);
    void SetItemCapacity(const std::string& playerId, int capacity);
    // The player's stored data as wire JSON; empty for no such player.
    std::string PlayerData(const std::string& playerId);
    // What the stock answers of the path leave out: the products, and whether the whole list.
    std::pair<std::vector<int>, bool> StockOmissions(const std::string& path) const;

    // The latest requests, oldest first (as many as fit in kLogBytes), and the bytes they hold.
    std::vector<LoggedRequest> Requests() const;
    std::size_t LogBytes() const;
    void ClearRequests();
    void ResetAll();

    // Journeys. Their length in seconds: set here, else the setting
    // WAMELO_DEVSERVER_JOURNEY_SECONDS, else 1800.
    void SetJourneySeconds(std::optional<std::int64_t> seconds);
    std::int64_t JourneySeconds() const;
    // The destination of the next departure instead of the server's choice (once).
    void SetNextDestination(int destinationId);
    // The rewards of the next result instead of the server's own (once).
    void SetNextRewards(std::vector<JourneyReward> rewards);
    // Seeds the server's draws (destination ties, the photo's character and place).
    void SetSeed(std::uint32_t seed);

    // Login bonus: whether the day's receive offers doubling (on unless turned off); today's
    // bonus of a player, due again with this item; today's bonus counted as taken (no bonus,
    // no doubling until the next server day).
    void SetLoginBonusAdOffer(bool offered);
    bool LoginBonusAdOffer() const;
    void SetLoginBonusToday(const std::string& playerId, const LoginBonusSeed& bonus);
    void SetLoginBonusReceived(const std::string& playerId);
    // Missions: a player's count of one kind of action (1 login days, 2 journeys, 3 gifts,
    // 4 channels) for today, this week and for good. The mission flag is left as it is.
    void SetMissionCount(const std::string& playerId, int action, int count);
    // TV channels: a player's channel (1 or 2) showing that commercial until it unlocks at
    // that time (UTC seconds), and the views left today. A watch locks the channel for
    // WAMELO_DEVSERVER_CHANNEL_COOLDOWN seconds (1800 without the setting).
    void SetChannel(const std::string& playerId, int channel, int commercialId, std::int64_t unlockTime);
    void SetCommercialCount(const std::string& playerId, int left);
    // The home's characters. A slot's reward waits again (none) or counts as claimed at that
    // time; the visitor row of the player's data is replaced (its time in UTC Unix seconds).
    void SetAnimalClaim(const std::string& playerId, int slot, std::optional<std::int64_t> claimedAt);
    void SetVisitor(const std::string& playerId, int characterId, int foodId, bool reward, std::int64_t updateTime);
    // The destinations the player has visited, which unlock the home's characters.
    void SetDestinationCount(const std::string& playerId, int count);
    // The advertisement extensions of the item capacity left (3 until set or used).
    void SetItemAdExtensions(const std::string& playerId, int left);
    int ItemAdExtensions(const std::string& playerId);

    // The collection: the player's destination records replaced by these, and read back in
    // their order; the foods the player owns replaced by (id, quantity) pairs; the hint ads
    // left today.
    void SetDestinations(const std::string& playerId, const std::vector<DestinationSeed>& rows);
    std::vector<DestinationSeed> Destinations(const std::string& playerId);
    void SetFoods(const std::string& playerId, const std::vector<std::pair<int, int>>& foods);
    void SetHintCount(const std::string& playerId, int left);
    int HintCount(const std::string& playerId);

    // The photo album: a player's photos (replacing them, the album total following), a
    // ticket's quantity (0 takes the row away), the ad extensions left, and the capacity.
    void SetPhotos(const std::string& playerId, const std::vector<Wamelo::OpenApi::Model::UserPhoto>& photos);
    std::vector<Wamelo::OpenApi::Model::UserPhoto> Photos(const std::string& playerId);
    void SetTickets(const std::string& playerId, int ticketId, int quantity);
    int Tickets(const std::string& playerId, int ticketId);
    void SetAlbumAdCount(const std::string& playerId, int count);
    int AlbumAdCount(const std::string& playerId);
    void SetAlbumCapacity(const std::string& playerId, int capacity);
    int AlbumCapacity(const std::string& playerId);

    // --- used by the server ---
    struct Plan {
        std::optional<CannedAnswer> Canned;
        std::chrono::milliseconds Delay{0};
        bool Hold = false;
        bool Drop = false;
        bool DropBefore = false;
        bool HoldAfterRule = false;
    };
    Plan TakePlan(const std::string& path);
    // Waits until released (true), or dropped or the server stops (false).
    bool WaitHeld();
    void StopWaiting();
    bool PlainAnswers() const;
    // Set when the header is overridden; its inside is none when the header is left out.
    std::optional<std::optional<std::string>> MasterDataEncryptHeader() const;
    std::int64_t ClockOffset() const;
    std::optional<MaintenanceNotice> Maintenance() const;
    std::string MinimumVersion() const;
    int ServiceStatus() const;
    // Puts a gift into the player's present box.
    void AddGift(const std::string& playerId, const Gift& gift);
    // Empties the player's present box, accepted gifts and all.
    void RemoveGifts(const std::string& playerId);
    // Sets the player's "mission_updated" (something new to receive in the missions).
    void SetMissionUpdated(const std::string& playerId, bool updated);
    // The news page the home status sends every player to (0, the start: none).
    void SetForceNews(int newsId);
    int ForceNews();
    // What the player owns of one kind of item (2 tickets, 3 accessories, 4 foods, 5 furniture,
    // 9 handy items, 10 zellpers) by (id, quantity): quantities set, rows added where new, the
    // player's item total counted again (accessories, foods and furniture). And what the player
    // owns of an item on the server, 0 without a row.
    void SetOwnedItems(const std::string& playerId, int itemType, const std::vector<std::pair<int, int>>& items);
    int ItemQuantity(const std::string& playerId, int itemType, int itemId);
    // Adds furniture and accessories to what the player owns: (id, quantity) pairs.
    void GrantRoomItems(const std::string& playerId, const std::vector<std::pair<int, int>>& furniture,
                        const std::vector<std::pair<int, int>>& accessories);
    void Log(LoggedRequest entry);
    std::optional<int> TakeNextDestination();
    std::optional<std::vector<JourneyReward>> TakeNextRewards();
    // A draw in [0, bound) from the seeded generator; 0 for a bound below 1.
    int Draw(int bound);
    void Attach(Store* store);

private:
    Store& RunningStore();

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t releaseGeneration_ = 0;
    std::uint64_t droppedGeneration_ = 0;
    std::size_t waiting_ = 0;
    bool stopped_ = false;
    std::map<std::string, std::deque<CannedAnswer>> canned_;
    std::map<std::string, std::chrono::milliseconds> delays_;
    std::map<std::string, bool> held_;
    std::map<std::string, int> drops_;
    std::map<std::string, int> dropsBefore_;
    // By path: held before the operation runs (true) or after it (false).
    std::optional<int> possessionCap_;
    std::map<std::string, std::vector<int>> stockLeftOut_;
    std::map<std::string, bool> stockWithoutProducts_;
    bool plain_ = false;
    std::optional<std::optional<std::string>> encryptHeader_;
    std::int64_t clockOffset_ = 0;
    std::optional<MaintenanceNotice> maintenance_;
    std::string minimumVersion_;
    int serviceStatus_ = 0;
    std::deque<LoggedRequest> log_;
    std::size_t logBytes_ = 0;
    Store* store_ = nullptr;
    std::optional<std::int64_t> journeySeconds_;
    std::optional<int> nextDestination_;
    std::optional<std::vector<JourneyReward>> nextRewards_;
    std::uint32_t seed_ = 1;
    bool loginBonusAdOffer_ = true;
    std::uint64_t draws_ = 0;
};

}  // namespace devserver
