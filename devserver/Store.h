// The server's lasting state in one SQLite file: accounts with their player data, temporary
// tokens, ID-service accounts with their single-use codes and links, achievements and the
// terms version. Tokens are kept only as SHA-256 hashes. Every call may come from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host::sqlite {
class Database;
}

namespace devserver {

struct Account {
    std::string PlayerId;
    std::string InviteCode;
    std::string Country;
    int LocaleId = 0;
    int AgreedTerms = 0;
    std::int64_t CreatedAt = 0;
    std::int64_t LastLogin = 0;
    std::string UserData;  // the player's data set as wire JSON
};

// A gift waiting in a player's present box.
struct Gift {
    int Type = 1;
    int GiftId = 0;
    std::string Name;
    std::string Description;
    int ItemType = 0;
    int ItemId = 0;
    int ItemQuantity = 0;
    std::int64_t EndTime = 0;  // UTC Unix seconds
};

// The stock of a payment product; a product without an entry is unlimited.
struct StockEntry {
    bool Limited = false;
    int Count = 0;
};

// One delivered store purchase.
struct Delivery {
    std::string PlayerId;
    int ProductId = 0;
    std::string OrderId;
    std::string Token;  // kept only as its hash; empty when read back
    int Price = 0;
    std::string Month;  // "yyyy-MM" of the delivery
    std::int64_t At = 0;
};

// The journey under way of a player: where the server sent the pair and what they packed.
struct Journey {
    int DestinationId = 0;
    std::vector<int> BaggageItems;
    std::vector<int> FeatureItems;
    bool UsedTicket = false;
};

struct PendingLink {
    std::string IdAccount;
    std::string PlayerId;  // the account that asked for the link
};

class Store {
public:
    explicit Store(const std::filesystem::path& file);
    ~Store();

    // Runs a rule's writes as one transaction: all of them or, when `work` throws, none. The
    // store's own calls inside it join it.
    void Atomically(const std::function<void()>& work);

    // Temporary tokens last kTempTokenSeconds (far longer than the first start needs, and than
    // any clock jump of a test) and at most kKeptTempTokens wait at once.
    static constexpr std::int64_t kTempTokenSeconds = 7 * 86400;
    static constexpr int kKeptTempTokens = 500;
    std::string NewTempToken(std::int64_t now);
    // True once per token, and only within its time.
    bool TakeTempToken(const std::string& token, std::int64_t now);

    // A new account and its login token, with the gifts that wait in its box, in one write.
    std::pair<Account, std::string> CreateAccount(int localeId, std::int64_t now, const std::string& userData,
                                                  const std::vector<Gift>& gifts = {});
    std::optional<Account> FindByLoginToken(const std::string& token);
    std::optional<Account> FindByPlayer(const std::string& playerId);
    std::optional<Account> FindByInviteCode(const std::string& inviteCode);
    // Every account's player, oldest first.
    std::vector<std::string> PlayerIds();
    void SetCountry(const std::string& playerId, const std::string& country);
    // Records that the player accepted the inviter's code; false, with nothing changed, when
    // the player has accepted a code before.
    bool AcceptInvitation(const std::string& playerId, const std::string& inviterId, std::int64_t now);
    // Replaces the account's login token; answers the new one.
    std::string RenewLoginToken(const std::string& playerId);
    void SetLastLogin(const std::string& playerId, std::int64_t now);
    void SetLocale(const std::string& playerId, int localeId);
    void SetAgreedTerms(const std::string& playerId, int version);
    void SetUserData(const std::string& playerId, const std::string& userData);

    int TermsVersion();
    int BumpTermsVersion();

    // A single-use authorization code for the ID account, which is created when new.
    std::string MintIdCode(const std::string& idAccount);
    // The ID account a code stands for, once.
    std::optional<std::string> TakeIdCode(const std::string& code);
    std::optional<std::string> LinkedPlayer(const std::string& idAccount);
    std::optional<std::string> IdAccountOf(const std::string& playerId);
    // Ties the ID account to the player, dropping any earlier tie of either.
    void Link(const std::string& idAccount, const std::string& playerId);
    bool Unlink(const std::string& playerId);
    std::string NewPendingLink(const PendingLink& link);
    std::optional<PendingLink> TakePendingLink(const std::string& token);

    void SetJourney(const std::string& playerId, const Journey& journey);
    std::optional<Journey> FindJourney(const std::string& playerId);
    void EndJourney(const std::string& playerId);

    // When the animal in a slot was last claimed (UTC Unix seconds); none: never, or ready again.
    std::optional<std::int64_t> AnimalClaim(const std::string& playerId, int slot);
    void SetAnimalClaim(const std::string& playerId, int slot, std::optional<std::int64_t> claimedAt);

    void AddAchievements(const std::string& playerId, const std::vector<int>& ids);
    // A gift of the same type and id replaces the earlier one.
    void AddGift(const std::string& playerId, const Gift& gift);
    // The player's gifts not yet accepted whose end time has not passed at `now`, by type and id.
    std::vector<Gift> OpenGifts(const std::string& playerId, std::int64_t now);
    // Marks the player's open gift of this type and id accepted and answers it; nothing when the
    // gift is unknown, already accepted or past its end at `now`.
    std::optional<Gift> TakeGift(const std::string& playerId, int type, int giftId, std::int64_t now);
    void RemoveGifts(const std::string& playerId);
    // New words for the player's gift of this type and id while it is not accepted.
    void RewordGift(const std::string& playerId, int type, int giftId, const std::string& name,
                    const std::string& description);
    std::vector<int> Achievements(const std::string& playerId);
    // Values a rule keeps for a player under names of its own; none when never set.
    std::optional<std::string> PlayerValue(const std::string& playerId, const std::string& name);
    void SetPlayerValue(const std::string& playerId, const std::string& name, const std::string& value);
    void RemovePlayerValue(const std::string& playerId, const std::string& name);

    // Payments.
    std::optional<StockEntry> Stock(int productId);
    void SetStock(int productId, bool limited, int count);
    std::optional<std::string> BirthMonth(const std::string& playerId);
    void SetBirthMonth(const std::string& playerId, const std::string& month);
    int Spending(const std::string& playerId, const std::string& month);
    void SetSpending(const std::string& playerId, const std::string& month, int amount);
    // Whether the order or the purchase token has been delivered already.
    bool IsDelivered(const std::string& orderId, const std::string& token);
    // In one transaction: the delivery recorded, the player's data replaced, a limited stock
    // one less and the month's spending raised by the price. False, with nothing changed, when
    // the order or the token was delivered before.
    bool Deliver(const Delivery& delivery, const std::string& userData);
    std::vector<Delivery> Deliveries(const std::string& playerId);

    // Exchange shops: a product's stock (a product without an entry is unlimited), and an
    // exchange in one transaction: a limited stock lowered by the quantity and the player's data
    // replaced. False, with nothing changed, when a limited stock holds fewer than asked.
    std::optional<StockEntry> ExchangeStock(int productId);
    void SetExchangeStock(int productId, bool limited, int count);
    bool Exchange(const std::string& playerId, int productId, int quantity, const std::string& userData);

    // The news page every home entry is sent to (0: none).
    int ForceNews();
    void SetForceNews(int newsId);

    // Share rewards: how far the player's reward of `kind` has been claimed (0 before any
    // claim), and its claim up to `upTo`, which holds only when it goes further than before.
    int SnsRewardClaimed(const std::string& playerId, int kind);
    bool ClaimSnsReward(const std::string& playerId, int kind, int upTo);

private:
    std::optional<Account> FindOne(const char* sql, const std::string& key);
    // Inside a rule's transaction the work joins it; else it is a transaction of its own.
    void Transaction(const std::function<void()>& work);

    std::mutex mutex_;
    std::unique_ptr<host::sqlite::Database> db_;
    bool inWork_ = false;
};

}  // namespace devserver
