#include "devserver/Store.h"

#include "devserver/Crypto.h"
#include "host/sqlite/SqliteDatabase.h"

namespace devserver {

using host::sqlite::Statement;

namespace {

std::string HashOf(const std::string& token) { return crypto::Sha256Hex(token); }

// Item id lists are kept as comma-separated decimals.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::vector<int> SplitIds(const std::string& text) {
    std::vector<int> ids;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        ids.push_back(std::stoi(text.substr(start, end - start)));
        start = end + 1;
    }
    return ids;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " player_id TEXT PRIMARY KEY NOT NULL,"
    " invite_code TEXT NOT NULL,"
    " country TEXT NOT NULL,"
    " locale_id INTEGER NOT NULL,"
    " login_token_hash TEXT UNIQUE,"
    " agreed_terms INTEGER NOT NULL,"
    " created_at INTEGER NOT NULL,"
    " last_login INTEGER NOT NULL,"
    " user_data TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS temp_tokens (token_hash TEXT PRIMARY KEY NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS id_accounts (id TEXT PRIMARY KEY NOT NULL, player_id TEXT UNIQUE);"
    "CREATE TABLE IF NOT EXISTS id_codes (code_hash TEXT PRIMARY KEY NOT NULL, id_account TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS pending_links ("
    " token_hash TEXT PRIMARY KEY NOT NULL, id_account TEXT NOT NULL, player_id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " player_id TEXT NOT NULL, achievement_id INTEGER NOT NULL, PRIMARY KEY (player_id, achievement_id));"
    "CREATE TABLE IF NOT EXISTS gifts ("
    " player_id TEXT NOT NULL, type INTEGER NOT NULL, gift_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " description TEXT NOT NULL, item_type INTEGER NOT NULL, item_id INTEGER NOT NULL,"
    " item_quantity INTEGER NOT NULL, end_time INTEGER NOT NULL, accepted INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (player_id, type, gift_id));"
    "CREATE TABLE IF NOT EXISTS journeys ("
    " player_id TEXT PRIMARY KEY NOT NULL, destination_id INTEGER NOT NULL,"
    " baggage_items TEXT NOT NULL, feature_items TEXT NOT NULL, used_ticket INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS invitations ("
    " player_id TEXT PRIMARY KEY NOT NULL, inviter_id TEXT NOT NULL, accepted_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS player_values ("
    " player_id TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, name));"
    "CREATE TABLE IF NOT EXISTS animal_claims ("
    " player_id TEXT NOT NULL, slot INTEGER NOT NULL, claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, slot));"
    "CREATE TABLE IF NOT EXISTS terms (id INTEGER PRIMARY KEY CHECK (id = 1), version INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO terms (id, version) VALUES (1, 1);"
    "CREATE TABLE IF NOT EXISTS force_news (id INTEGER PRIMARY KEY CHECK (id = 1), news_id INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO force_news (id, news_id) VALUES (1, 0);"
    "CREATE TABLE IF NOT EXISTS payment_stock ("
    " product_id INTEGER PRIMARY KEY NOT NULL, limited INTEGER NOT NULL, stock_count INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS exchange_stock ("
    " product_id INTEGER PRIMARY KEY NOT NULL, limited INTEGER NOT NULL, stock_count INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS birth_months (player_id TEXT PRIMARY KEY NOT NULL, birth_month TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS spending ("
    " player_id TEXT NOT NULL, month TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (player_id, month));"
    "CREATE TABLE IF NOT EXISTS deliveries ("
    " order_id TEXT UNIQUE NOT NULL, token_hash TEXT UNIQUE NOT NULL, player_id TEXT NOT NULL,"
    " product_id INTEGER NOT NULL, price INTEGER NOT NULL, month TEXT NOT NULL, delivered_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sns_rewards ("
    " player_id TEXT NOT NULL, kind INTEGER NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (player_id, kind));";

constexpr const char* kAccountColumns =
    "SELECT player_id, invite_code, country, locale_id, agreed_terms, created_at, last_login, user_data "
    "FROM accounts ";

const char* CountryOf(int localeId) {
    switch (localeId) {
        case 2: return "US";
        case 3: return "TW";
        default: return "JP";
    }
}

}  // namespace

Store::Store(const std::filesystem::path& file) : db_(std::make_unique<host::sqlite::Database>(file)) {
    db_->Execute(kSchema);
}

Store::~Store() = default;

std::string Store::NewTempToken(std::int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    Statement(*db_, "INSERT INTO temp_tokens (token_hash, created_at) VALUES (?1, ?2)")
        .Bind(1, HashOf(token))
        .Bind(2, now)
        .Run();
    return token;
}

bool Store::TakeTempToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    Statement remove(*db_, "DELETE FROM temp_tokens WHERE token_hash = ?1 RETURNING 1");
    return remove.Bind(1, HashOf(token)).Query() > 0;
}

std::pair<Account, std::string> Store::CreateAccount(int localeId, std::int64_t now, const std::string& userData) {
    std::lock_guard lock(mutex_);
    Account account;
    account.InviteCode = crypto::RandomText(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    account.Country = CountryOf(localeId);
    account.LocaleId = localeId;
    account.CreatedAt = now;
    account.LastLogin = now;
    account.UserData = userData;
    const std::string token = crypto::NewToken();
    db_->Transaction([&] {
        // Ten digits, not starting with 0; drawn again on the rare collision.
        for (;;) {
            account.PlayerId = crypto::RandomText(1, "123456789") + crypto::RandomText(9, "0123456789");
            Statement exists(*db_, "SELECT 1 FROM accounts WHERE player_id = ?1");
            if (exists.Bind(1, account.PlayerId).Query() == 0) break;
        }
        Statement(*db_,
                  "INSERT INTO accounts (player_id, invite_code, country, locale_id, login_token_hash,"
                  " agreed_terms, created_at, last_login, user_data)"
                  " VALUES (?1, ?2, ?3, ?4, ?5, (SELECT version FROM terms WHERE id = 1), ?6, ?6, ?7)")
            .Bind(1, account.PlayerId)
            .Bind(2, account.InviteCode)
            .Bind(3, account.Country)
            .Bind(4, localeId)
            .Bind(5, HashOf(token))
            .Bind(6, now)
            .Bind(7, userData)
            .Run();
        Statement(*db_, "SELECT version FROM terms WHERE id = 1").Query([&](const Statement& row) {
            account.AgreedTerms = static_cast<int>(row.Integer(0));
        });
    });
    return {account, token};
}

std::optional<Account> Store::FindOne(const char* where, const std::string& key) {
    std::optional<Account> found;
    const std::string sql = std::string(kAccountColumns) + where;
    Statement(*db_, sql.c_str()).Bind(1, key).Query([&](const Statement& row) {
        Account a;
        a.PlayerId = row.Text(0);
        a.InviteCode = row.Text(1);
        a.Country = row.Text(2);
        a.LocaleId = static_cast<int>(row.Integer(3));
        a.AgreedTerms = static_cast<int>(row.Integer(4));
        a.CreatedAt = row.Integer(5);
        a.LastLogin = row.Integer(6);
        a.UserData = row.Text(7);
        found = std::move(a);
    });
    return found;
}

std::optional<Account> Store::FindByLoginToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    return FindOne("WHERE login_token_hash = ?1", HashOf(token));
}

std::optional<Account> Store::FindByPlayer(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    return FindOne("WHERE player_id = ?1", playerId);
}

std::optional<Account> Store::FindByInviteCode(const std::string& inviteCode) {
    std::lock_guard lock(mutex_);
    return FindOne("WHERE invite_code = ?1", inviteCode);
}

void Store::SetCountry(const std::string& playerId, const std::string& country) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE accounts SET country = ?2 WHERE player_id = ?1").Bind(1, playerId).Bind(2, country).Run();
}

bool Store::AcceptInvitation(const std::string& playerId, const std::string& inviterId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement insert(*db_,
                     "INSERT INTO invitations (player_id, inviter_id, accepted_at) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (player_id) DO NOTHING RETURNING 1");
    return insert.Bind(1, playerId).Bind(2, inviterId).Bind(3, now).Query() > 0;
}

std::string Store::RenewLoginToken(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    Statement(*db_, "UPDATE accounts SET login_token_hash = ?1 WHERE player_id = ?2")
        .Bind(1, HashOf(token))
        .Bind(2, playerId)
        .Run();
    return token;
}

void Store::SetLastLogin(const std::string& playerId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE accounts SET last_login = ?1 WHERE player_id = ?2").Bind(1, now).Bind(2, playerId).Run();
}

void Store::SetLocale(const std::string& playerId, int localeId) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE accounts SET locale_id = ?1 WHERE player_id = ?2")
        .Bind(1, localeId)
        .Bind(2, playerId)
        .Run();
}

void Store::SetAgreedTerms(const std::string& playerId, int version) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE accounts SET agreed_terms = ?1 WHERE player_id = ?2")
        .Bind(1, version)
        .Bind(2, playerId)
        .Run();
}

void Store::SetUserData(const std::string& playerId, const std::string& userData) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE accounts SET user_data = ?1 WHERE player_id = ?2")
        .Bind(1, userData)
        .Bind(2, playerId)
        .Run();
}

int Store::TermsVersion() {
    std::lock_guard lock(mutex_);
    int version = 1;
    Statement(*db_, "SELECT version FROM terms WHERE id = 1").Query([&](const Statement& row) {
        version = static_cast<int>(row.Integer(0));
    });
    return version;
}

int Store::BumpTermsVersion() {
    {
        std::lock_guard lock(mutex_);
        db_->Execute("UPDATE terms SET version = version + 1 WHERE id = 1");
    }
    return TermsVersion();
}

int Store::ForceNews() {
    std::lock_guard lock(mutex_);
    int newsId = 0;
    Statement(*db_, "SELECT news_id FROM force_news WHERE id = 1").Query([&](const Statement& row) {
        newsId = static_cast<int>(row.Integer(0));
    });
    return newsId;
}

void Store::SetForceNews(int newsId) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "UPDATE force_news SET news_id = ?1 WHERE id = 1").Bind(1, newsId).Run();
}

std::string Store::MintIdCode(const std::string& idAccount) {
    std::lock_guard lock(mutex_);
    const std::string code = crypto::NewToken();
    db_->Transaction([&] {
        Statement(*db_, "INSERT OR IGNORE INTO id_accounts (id, player_id) VALUES (?1, NULL)").Bind(1, idAccount).Run();
        Statement(*db_, "INSERT INTO id_codes (code_hash, id_account) VALUES (?1, ?2)")
            .Bind(1, HashOf(code))
            .Bind(2, idAccount)
            .Run();
    });
    return code;
}

std::optional<std::string> Store::TakeIdCode(const std::string& code) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> account;
    Statement(*db_, "DELETE FROM id_codes WHERE code_hash = ?1 RETURNING id_account")
        .Bind(1, HashOf(code))
        .Query([&](const Statement& row) { account = row.Text(0); });
    return account;
}

std::optional<std::string> Store::LinkedPlayer(const std::string& idAccount) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> player;
    Statement(*db_, "SELECT player_id FROM id_accounts WHERE id = ?1 AND player_id IS NOT NULL")
        .Bind(1, idAccount)
        .Query([&](const Statement& row) { player = row.Text(0); });
    return player;
}

std::optional<std::string> Store::IdAccountOf(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> account;
    Statement(*db_, "SELECT id FROM id_accounts WHERE player_id = ?1").Bind(1, playerId).Query([&](const Statement& row) {
        account = row.Text(0);
    });
    return account;
}

void Store::Link(const std::string& idAccount, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    db_->Transaction([&] {
        Statement(*db_, "UPDATE id_accounts SET player_id = NULL WHERE player_id = ?1").Bind(1, playerId).Run();
        Statement(*db_,
                  "INSERT INTO id_accounts (id, player_id) VALUES (?1, ?2)"
                  " ON CONFLICT(id) DO UPDATE SET player_id = excluded.player_id")
            .Bind(1, idAccount)
            .Bind(2, playerId)
            .Run();
    });
}

bool Store::Unlink(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Statement update(*db_, "UPDATE id_accounts SET player_id = NULL WHERE player_id = ?1 RETURNING 1");
    return update.Bind(1, playerId).Query() > 0;
}

std::string Store::NewPendingLink(const PendingLink& link) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    Statement(*db_, "INSERT INTO pending_links (token_hash, id_account, player_id) VALUES (?1, ?2, ?3)")
        .Bind(1, HashOf(token))
        .Bind(2, link.IdAccount)
        .Bind(3, link.PlayerId)
        .Run();
    return token;
}

std::optional<PendingLink> Store::TakePendingLink(const std::string& token) {
    std::lock_guard lock(mutex_);
    std::optional<PendingLink> link;
    Statement(*db_, "DELETE FROM pending_links WHERE token_hash = ?1 RETURNING id_account, player_id")
        .Bind(1, HashOf(token))
        .Query([&](const Statement& row) { link = PendingLink{row.Text(0), row.Text(1)}; });
    return link;
}

void Store::SetJourney(const std::string& playerId, const Journey& journey) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT OR REPLACE INTO journeys (player_id, destination_id, baggage_items, feature_items, used_ticket)"
              " VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, playerId)
        .Bind(2, journey.DestinationId)
        .Bind(3, JoinIds(journey.BaggageItems))
        .Bind(4, JoinIds(journey.FeatureItems))
        .Bind(5, journey.UsedTicket ? 1 : 0)
        .Run();
}

std::optional<Journey> Store::FindJourney(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::optional<Journey> found;
    Statement(*db_,
              "SELECT destination_id, baggage_items, feature_items, used_ticket FROM journeys WHERE player_id = ?1")
        .Bind(1, playerId)
        .Query([&](const Statement& row) {
            Journey journey;
            journey.DestinationId = static_cast<int>(row.Integer(0));
            journey.BaggageItems = SplitIds(row.Text(1));
            journey.FeatureItems = SplitIds(row.Text(2));
            journey.UsedTicket = row.Integer(3) != 0;
            found = journey;
        });
    return found;
}

void Store::EndJourney(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "DELETE FROM journeys WHERE player_id = ?1").Bind(1, playerId).Run();
}

std::optional<std::int64_t> Store::AnimalClaim(const std::string& playerId, int slot) {
    std::lock_guard lock(mutex_);
    std::optional<std::int64_t> at;
    Statement(*db_, "SELECT claimed_at FROM animal_claims WHERE player_id = ?1 AND slot = ?2")
        .Bind(1, playerId)
        .Bind(2, slot)
        .Query([&](const Statement& row) { at = row.Integer(0); });
    return at;
}

void Store::SetAnimalClaim(const std::string& playerId, int slot, std::optional<std::int64_t> claimedAt) {
    std::lock_guard lock(mutex_);
    if (!claimedAt) {
        Statement(*db_, "DELETE FROM animal_claims WHERE player_id = ?1 AND slot = ?2").Bind(1, playerId).Bind(2, slot).Run();
        return;
    }
    Statement(*db_, "INSERT OR REPLACE INTO animal_claims (player_id, slot, claimed_at) VALUES (?1, ?2, ?3)")
        .Bind(1, playerId)
        .Bind(2, slot)
        .Bind(3, *claimedAt)
        .Run();
}

void Store::AddAchievements(const std::string& playerId, const std::vector<int>& ids) {
    std::lock_guard lock(mutex_);
    db_->Transaction([&] {
        Statement insert(*db_, "INSERT OR IGNORE INTO achievements (player_id, achievement_id) VALUES (?1, ?2)");
        for (int id : ids) insert.Bind(1, playerId).Bind(2, id).Run();
    });
}

void Store::AddGift(const std::string& playerId, const Gift& gift) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT OR REPLACE INTO gifts (player_id, type, gift_id, name, description, item_type, item_id,"
              " item_quantity, end_time, accepted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0)")
        .Bind(1, playerId)
        .Bind(2, std::int64_t{gift.Type})
        .Bind(3, std::int64_t{gift.GiftId})
        .Bind(4, gift.Name)
        .Bind(5, gift.Description)
        .Bind(6, std::int64_t{gift.ItemType})
        .Bind(7, std::int64_t{gift.ItemId})
        .Bind(8, std::int64_t{gift.ItemQuantity})
        .Bind(9, gift.EndTime)
        .Run();
}

std::vector<Gift> Store::OpenGifts(const std::string& playerId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::vector<Gift> gifts;
    Statement(*db_,
              "SELECT type, gift_id, name, description, item_type, item_id, item_quantity, end_time FROM gifts"
              " WHERE player_id = ?1 AND accepted = 0 AND end_time >= ?2 ORDER BY type, gift_id")
        .Bind(1, playerId)
        .Bind(2, now)
        .Query([&](const Statement& row) {
            Gift g;
            g.Type = static_cast<int>(row.Integer(0));
            g.GiftId = static_cast<int>(row.Integer(1));
            g.Name = row.Text(2);
            g.Description = row.Text(3);
            g.ItemType = static_cast<int>(row.Integer(4));
            g.ItemId = static_cast<int>(row.Integer(5));
            g.ItemQuantity = static_cast<int>(row.Integer(6));
            g.EndTime = row.Integer(7);
            gifts.push_back(std::move(g));
        });
    return gifts;
}

std::optional<Gift> Store::TakeGift(const std::string& playerId, int type, int giftId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::optional<Gift> taken;
    Statement(
        *db_,
        "UPDATE gifts SET accepted = 1 WHERE player_id = ?1 AND type = ?2 AND gift_id = ?3 AND accepted = 0"
        " AND end_time >= ?4 RETURNING type, gift_id, name, description, item_type, item_id, item_quantity,"
        " end_time")
        .Bind(1, playerId)
        .Bind(2, std::int64_t{type})
        .Bind(3, std::int64_t{giftId})
        .Bind(4, now)
        .Query([&](const Statement& row) {
            Gift g;
            g.Type = static_cast<int>(row.Integer(0));
            g.GiftId = static_cast<int>(row.Integer(1));
            g.Name = row.Text(2);
            g.Description = row.Text(3);
            g.ItemType = static_cast<int>(row.Integer(4));
            g.ItemId = static_cast<int>(row.Integer(5));
            g.ItemQuantity = static_cast<int>(row.Integer(6));
            g.EndTime = row.Integer(7);
            taken = std::move(g);
        });
    return taken;
}

std::vector<int> Store::Achievements(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::vector<int> ids;
    Statement(*db_, "SELECT achievement_id FROM achievements WHERE player_id = ?1 ORDER BY achievement_id")
        .Bind(1, playerId)
        .Query([&](const Statement& row) { ids.push_back(static_cast<int>(row.Integer(0))); });
    return ids;
}

std::optional<std::string> Store::PlayerValue(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> value;
    Statement(*db_, "SELECT value FROM player_values WHERE player_id = ?1 AND name = ?2")
        .Bind(1, playerId)
        .Bind(2, name)
        .Query([&](const Statement& row) { value = row.Text(0); });
    return value;
}

void Store::SetPlayerValue(const std::string& playerId, const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "INSERT OR REPLACE INTO player_values (player_id, name, value) VALUES (?1, ?2, ?3)")
        .Bind(1, playerId)
        .Bind(2, name)
        .Bind(3, value)
        .Run();
}

void Store::RemovePlayerValue(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement(*db_, "DELETE FROM player_values WHERE player_id = ?1 AND name = ?2").Bind(1, playerId).Bind(2, name).Run();
}

std::optional<StockEntry> Store::Stock(int productId) {
    std::lock_guard lock(mutex_);
    std::optional<StockEntry> entry;
    Statement(*db_, "SELECT limited, stock_count FROM payment_stock WHERE product_id = ?1")
        .Bind(1, productId)
        .Query([&](const Statement& row) {
            entry = StockEntry{row.Integer(0) != 0, static_cast<int>(row.Integer(1))};
        });
    return entry;
}

void Store::SetStock(int productId, bool limited, int count) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT INTO payment_stock (product_id, limited, stock_count) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(product_id) DO UPDATE SET limited = ?2, stock_count = ?3")
        .Bind(1, productId)
        .Bind(2, limited ? 1 : 0)
        .Bind(3, count)
        .Run();
}

std::optional<std::string> Store::BirthMonth(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> month;
    Statement(*db_, "SELECT birth_month FROM birth_months WHERE player_id = ?1")
        .Bind(1, playerId)
        .Query([&](const Statement& row) { month = row.Text(0); });
    return month;
}

void Store::SetBirthMonth(const std::string& playerId, const std::string& month) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT INTO birth_months (player_id, birth_month) VALUES (?1, ?2) "
              "ON CONFLICT(player_id) DO UPDATE SET birth_month = ?2")
        .Bind(1, playerId)
        .Bind(2, month)
        .Run();
}

int Store::Spending(const std::string& playerId, const std::string& month) {
    std::lock_guard lock(mutex_);
    int amount = 0;
    Statement(*db_, "SELECT amount FROM spending WHERE player_id = ?1 AND month = ?2")
        .Bind(1, playerId)
        .Bind(2, month)
        .Query([&](const Statement& row) { amount = static_cast<int>(row.Integer(0)); });
    return amount;
}

void Store::SetSpending(const std::string& playerId, const std::string& month, int amount) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT INTO spending (player_id, month, amount) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(player_id, month) DO UPDATE SET amount = ?3")
        .Bind(1, playerId)
        .Bind(2, month)
        .Bind(3, amount)
        .Run();
}

int Store::SnsRewardClaimed(const std::string& playerId, int kind) {
    std::lock_guard lock(mutex_);
    int claimed = 0;
    Statement(*db_, "SELECT claimed FROM sns_rewards WHERE player_id = ?1 AND kind = ?2")
        .Bind(1, playerId)
        .Bind(2, kind)
        .Query([&](const Statement& row) { claimed = static_cast<int>(row.Integer(0)); });
    return claimed;
}

bool Store::ClaimSnsReward(const std::string& playerId, int kind, int upTo) {
    std::lock_guard lock(mutex_);
    int claimed = 0;
    Statement(*db_, "SELECT claimed FROM sns_rewards WHERE player_id = ?1 AND kind = ?2")
        .Bind(1, playerId)
        .Bind(2, kind)
        .Query([&](const Statement& row) { claimed = static_cast<int>(row.Integer(0)); });
    if (claimed >= upTo) return false;
    Statement(*db_,
              "INSERT INTO sns_rewards (player_id, kind, claimed) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(player_id, kind) DO UPDATE SET claimed = ?3")
        .Bind(1, playerId)
        .Bind(2, kind)
        .Bind(3, upTo)
        .Run();
    return true;
}

bool Store::IsDelivered(const std::string& orderId, const std::string& token) {
    std::lock_guard lock(mutex_);
    return Statement(*db_, "SELECT 1 FROM deliveries WHERE order_id = ?1 OR token_hash = ?2")
               .Bind(1, orderId)
               .Bind(2, HashOf(token))
               .Query() > 0;
}

bool Store::Deliver(const Delivery& d, const std::string& userData) {
    std::lock_guard lock(mutex_);
    bool delivered = false;
    db_->Transaction([&] {
        if (Statement(*db_, "SELECT 1 FROM deliveries WHERE order_id = ?1 OR token_hash = ?2")
                .Bind(1, d.OrderId)
                .Bind(2, HashOf(d.Token))
                .Query() > 0)
            return;
        Statement(*db_,
                  "INSERT INTO deliveries (order_id, token_hash, player_id, product_id, price, month, delivered_at) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
            .Bind(1, d.OrderId)
            .Bind(2, HashOf(d.Token))
            .Bind(3, d.PlayerId)
            .Bind(4, d.ProductId)
            .Bind(5, d.Price)
            .Bind(6, d.Month)
            .Bind(7, d.At)
            .Run();
        Statement(*db_, "UPDATE accounts SET user_data = ?2 WHERE player_id = ?1")
            .Bind(1, d.PlayerId)
            .Bind(2, userData)
            .Run();
        Statement(*db_, "UPDATE payment_stock SET stock_count = stock_count - 1 WHERE product_id = ?1 AND limited = 1")
            .Bind(1, d.ProductId)
            .Run();
        Statement(*db_,
                  "INSERT INTO spending (player_id, month, amount) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT(player_id, month) DO UPDATE SET amount = amount + ?3")
            .Bind(1, d.PlayerId)
            .Bind(2, d.Month)
            .Bind(3, d.Price)
            .Run();
        delivered = true;
    });
    return delivered;
}

std::vector<Delivery> Store::Deliveries(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::vector<Delivery> out;
    Statement(*db_,
              "SELECT order_id, product_id, price, month, delivered_at FROM deliveries WHERE player_id = ?1 "
              "ORDER BY rowid")
        .Bind(1, playerId)
        .Query([&](const Statement& row) {
            Delivery d;
            d.PlayerId = playerId;
            d.OrderId = row.Text(0);
            d.ProductId = static_cast<int>(row.Integer(1));
            d.Price = static_cast<int>(row.Integer(2));
            d.Month = row.Text(3);
            d.At = row.Integer(4);
            out.push_back(std::move(d));
        });
    return out;
}

std::optional<StockEntry> Store::ExchangeStock(int productId) {
    std::lock_guard lock(mutex_);
    std::optional<StockEntry> entry;
    Statement(*db_, "SELECT limited, stock_count FROM exchange_stock WHERE product_id = ?1")
        .Bind(1, productId)
        .Query([&](const Statement& row) {
            entry = StockEntry{row.Integer(0) != 0, static_cast<int>(row.Integer(1))};
        });
    return entry;
}

void Store::SetExchangeStock(int productId, bool limited, int count) {
    std::lock_guard lock(mutex_);
    Statement(*db_,
              "INSERT INTO exchange_stock (product_id, limited, stock_count) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(product_id) DO UPDATE SET limited = ?2, stock_count = ?3")
        .Bind(1, productId)
        .Bind(2, limited ? 1 : 0)
        .Bind(3, count)
        .Run();
}

bool Store::Exchange(const std::string& playerId, int productId, int quantity, const std::string& userData) {
    std::lock_guard lock(mutex_);
    bool exchanged = false;
    db_->Transaction([&] {
        if (Statement(*db_, "SELECT 1 FROM exchange_stock WHERE product_id = ?1 AND limited = 1 AND stock_count < ?2")
                .Bind(1, productId)
                .Bind(2, quantity)
                .Query() > 0)
            return;
        Statement(*db_, "UPDATE exchange_stock SET stock_count = stock_count - ?2 WHERE product_id = ?1 AND limited = 1")
            .Bind(1, productId)
            .Bind(2, quantity)
            .Run();
        Statement(*db_, "UPDATE accounts SET user_data = ?2 WHERE player_id = ?1")
            .Bind(1, playerId)
            .Bind(2, userData)
            .Run();
        exchanged = true;
    });
    return exchanged;
}

}  // namespace devserver
