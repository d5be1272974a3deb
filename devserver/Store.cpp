/*
 * Keeps accounts, gifts, journeys, account links, stock and deliveries in one SQLite database.
 * Methods that reach the database take mutex_ first, while Transaction and FindOne count on their
 * caller holding it. Small helpers bind values by position and read the result, and steps that
 * must succeed together go through Transaction, which joins a piece of work already opened by
 * Atomically. Login, temporary and link tokens, ID codes and delivery tokens are stored as SHA-256
 * hashes, so a lookup hashes what it is given. What may be used once is taken by a single
 * statement that changes the row and returns it.
 */
#include "devserver/Store.h"

#include "devserver/Crypto.h"
#include "host/sqlite/SqliteDatabase.h"

namespace devserver {

using host::sqlite::Database;
using host::sqlite::Statement;

namespace {

// The statement with the values bound to ?1, ?2 ... in their order.
template <class... Values>
Statement& Bound(Statement& statement, const Values&... values) {
    // SQLite numbers parameters from 1, hence the increment before each use. The comma fold runs
    // from left to right, so the first value goes to ?1.
    int index = 0;
    (statement.Bind(++index, values), ...);
    return statement;
}

// The same for a statement made in the caller's expression, which it outlives.
template <class... Values>
Statement& Bound(Statement&& statement, const Values&... values) {
    // Inside this function the named statement is an lvalue, so the call reaches the overload
    // above. The returned reference is valid only until the end of the caller's full expression
    // and must not be kept.
    return Bound(statement, values...);
}

// Runs a statement that yields no rows, its values bound in order.
template <class... Values>
void Run(Database& db, const char* sql, const Values&... values) {
    // The temporary statement lives until the semicolon, long enough to be bound and run.
    Bound(Statement(db, sql), values...).Run();
}

// Whether the query, its values bound in order, yields a row.
template <class... Values>
bool Exists(Database& db, const char* sql, const Values&... values) {
    // Also serves statements with RETURNING: a DELETE or UPDATE that touched a row yields one, so
    // the change and the answer to "was there any" come from the same statement.
    return Bound(Statement(db, sql), values...).Query() > 0;
}

// The first column of the query's last row; none without a row.
template <class... Values>
std::optional<std::string> TextOf(Database& db, const char* sql, const Values&... values) {
    // Each row overwrites the one before it. The queries used with this look up by a unique key,
    // so there is at most one.
    std::optional<std::string> text;
    Bound(Statement(db, sql), values...).Query([&](const Statement& row) { text = row.Text(0); });
    return text;
}

// The integer counterpart of TextOf. None means no row, which lets a caller tell it from a stored
// 0 or choose a default.
template <class... Values>
std::optional<std::int64_t> IntegerOf(Database& db, const char* sql, const Values&... values) {
    std::optional<std::int64_t> value;
    Bound(Statement(db, sql), values...).Query([&](const Statement& row) { value = row.Integer(0); });
    return value;
}

// The same token always gives the same hash, so a hash column can be searched by equality.
std::string HashOf(const std::string& token) { return crypto::Sha256Hex(token); }

// Item id lists are kept as comma-separated decimals.
std::string JoinIds(const std::vector<int>& ids) {
    // The ids 3, 14 and 15 become "3,14,15"; an empty list becomes an empty text, which SplitIds
    // turns back into an empty list.
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    return text;
}

// For "3,14" the first round reads 0 to 1 and gives 3, the second starts at 2, finds no comma,
// reads to the end and gives 14. std::stoi throws on an empty piece such as the middle of "3,,4",
// so the text must come from JoinIds.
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

// Run at every opening, so each statement must do no harm to an existing database: tables are
// created only if absent, and the starting rows are ignored if present. A column changed here
// therefore does not reach a table that already exists. The CHECK (id = 1) keeps terms and
// force_news at a single row. A UNIQUE column in SQLite may hold many NULLs, which lets any number
// of id_accounts be without a player.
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

// FindOne reads these columns by number, so their order here and the indexes there must change
// together.
constexpr const char* kAccountColumns =
    "SELECT player_id, invite_code, country, locale_id, agreed_terms, created_at, last_login, user_data "
    "FROM accounts ";

// Ids 2 and 3 have countries of their own; every other id, known or not, gives JP.
const char* CountryOf(int localeId) {
    switch (localeId) {
        case 2: return "US";
        case 3: return "TW";
        default: return "JP";
    }
}

constexpr const char* kTermsVersion = "SELECT version FROM terms WHERE id = 1";

// Takes no lock and opens no transaction, so that Deliver and Exchange can make it one step of
// theirs. An unknown player changes no row.
void WriteUserData(Database& db, const std::string& playerId, const std::string& userData) {
    Run(db, "UPDATE accounts SET user_data = ?2 WHERE player_id = ?1", playerId, userData);
}

// A gift of the same type and id replaces the earlier one.
void InsertGift(Database& db, const std::string& playerId, const Gift& gift) {
    // The key is player, type and gift id. The replacing row is written with accepted 0, so a gift
    // that was already taken becomes open again when it is added anew.
    Run(db,
        "INSERT OR REPLACE INTO gifts (player_id, type, gift_id, name, description, item_type, item_id,"
        " item_quantity, end_time, accepted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0)",
        playerId, gift.Type, gift.GiftId, gift.Name, gift.Description, gift.ItemType, gift.ItemId,
        gift.ItemQuantity, gift.EndTime);
}

// A gift row: type, gift_id, name, description, item_type, item_id, item_quantity, end_time.
Gift GiftOf(const Statement& row) {
    // Filled by position: the SELECT in OpenGifts and the RETURNING in TakeGift must list the
    // columns in exactly this order.
    Gift g;
    g.Type = static_cast<int>(row.Integer(0));
    g.GiftId = static_cast<int>(row.Integer(1));
    g.Name = row.Text(2);
    g.Description = row.Text(3);
    g.ItemType = static_cast<int>(row.Integer(4));
    g.ItemId = static_cast<int>(row.Integer(5));
    g.ItemQuantity = static_cast<int>(row.Integer(6));
    g.EndTime = row.Integer(7);
    return g;
}

// A stock table's entry for the product; `select` reads limited and stock_count.
std::optional<StockEntry> StockOf(Database& db, const char* select, int productId) {
    // None means that the product has no entry, which differs from an entry with limited false.
    std::optional<StockEntry> entry;
    Bound(Statement(db, select), productId).Query([&](const Statement& row) {
        entry = StockEntry{row.Integer(0) != 0, static_cast<int>(row.Integer(1))};
    });
    return entry;
}

// One match is enough: a known order with a new token, or a known token with a new order, counts
// as delivered. Both columns are also UNIQUE in the table.
bool Delivered(Database& db, const std::string& orderId, const std::string& token) {
    return Exists(db, "SELECT 1 FROM deliveries WHERE order_id = ?1 OR token_hash = ?2", orderId,
                  HashOf(token));
}

// No row reads as 0, so a first claim with an upTo of 1 or more is above it.
int SnsClaimed(Database& db, const std::string& playerId, int kind) {
    return static_cast<int>(
        IntegerOf(db, "SELECT claimed FROM sns_rewards WHERE player_id = ?1 AND kind = ?2", playerId, kind)
            .value_or(0));
}

}  // namespace

// The schema runs before any method can be called, so the tables and the single rows of terms and
// force_news are there for all of them.
Store::Store(const std::filesystem::path& file) : db_(std::make_unique<host::sqlite::Database>(file)) {
    db_->Execute(kSchema);
}

// Defined here, where host::sqlite::Database is a complete type, as deleting it through the
// unique_ptr requires.
Store::~Store() = default;

// Runs several Store calls as one transaction. The mutex is held only while the transaction begins
// and ends, because the methods that `work` calls lock it themselves. Meanwhile inWork_ tells
// Transaction that one is already open.
void Store::Atomically(const std::function<void()>& work) {
    {
        std::lock_guard lock(mutex_);
        // SQLite cannot begin a transaction inside another, so nesting is refused before anything
        // is sent to the database.
        if (inWork_) throw std::logic_error("devserver: a rule's transaction inside another");
        // IMMEDIATE takes the write lock at once, not at the first write. The flag is set after
        // it, so a BEGIN that throws leaves inWork_ false.
        db_->Execute("BEGIN IMMEDIATE");
        inWork_ = true;
    }
    try {
        work();
    } catch (...) {
        // Whatever `work` throws undoes all of its writes and then reaches the caller unchanged.
        // The flag is cleared first, so the next Transaction opens one of its own again.
        std::lock_guard lock(mutex_);
        inWork_ = false;
        db_->Execute("ROLLBACK");
        throw;
    }
    // Reached only when `work` returned normally.
    std::lock_guard lock(mutex_);
    inWork_ = false;
    db_->Execute("COMMIT");
}

// Called with mutex_ held, which also guards the reading of inWork_.
void Store::Transaction(const std::function<void()>& work) {
    // Within Atomically the steps simply join the open transaction: they become lasting with its
    // COMMIT, and an exception that leaves the outer work undoes them too.
    if (inWork_)
        work();
    else
        db_->Transaction(work);
}

// The plain token goes only to the caller. Old tokens are cleared on each new one, so no separate
// cleaning is needed.
std::string Store::NewTempToken(std::int64_t now) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    // Trimming to kKeptTempTokens - 1 before the insert leaves at most kKeptTempTokens rows after
    // it. Rows dated further ahead than the lifetime go as well; they can arise when the clock is
    // set back, and would otherwise count as newest for a long time.
    Transaction([&] {
        // Tokens nobody used end: past their time, or beyond the newest few hundred.
        Run(*db_,
            "DELETE FROM temp_tokens WHERE created_at < ?1 OR created_at > ?2 OR token_hash NOT IN"
            " (SELECT token_hash FROM temp_tokens ORDER BY created_at DESC, rowid DESC LIMIT ?3)",
            now - kTempTokenSeconds, now + kTempTokenSeconds, kKeptTempTokens - 1);
        Run(*db_, "INSERT INTO temp_tokens (token_hash, created_at) VALUES (?1, ?2)", HashOf(token), now);
    });
    return token;
}

// Deleting and checking in one statement makes the token good for one use: a second call finds no
// row. An expired token is refused but not deleted here; NewTempToken clears it later.
bool Store::TakeTempToken(const std::string& token, std::int64_t now) {
    std::lock_guard lock(mutex_);
    return Exists(*db_, "DELETE FROM temp_tokens WHERE token_hash = ?1 AND created_at >= ?2 RETURNING 1",
                  HashOf(token), now - kTempTokenSeconds);
}

// Returns the account together with its plain login token, which cannot be read from the database
// afterwards.
std::pair<Account, std::string> Store::CreateAccount(int localeId, std::int64_t now,
                                                     const std::string& userData,
                                                     const std::vector<Gift>& gifts) {
    std::lock_guard lock(mutex_);
    Account account;
    // The alphabet leaves out I, O, 0 and 1, which are easily confused when a code is typed.
    account.InviteCode = crypto::RandomText(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    account.Country = CountryOf(localeId);
    account.LocaleId = localeId;
    account.CreatedAt = now;
    account.LastLogin = now;
    account.UserData = userData;
    const std::string token = crypto::NewToken();
    // The search for a free id, the account and its first gifts form one transaction, so a failure
    // at any gift leaves no half-made account behind.
    Transaction([&] {
        // Ten digits, not starting with 0; drawn again on the rare collision.
        for (;;) {
            account.PlayerId = crypto::RandomText(1, "123456789") + crypto::RandomText(9, "0123456789");
            if (!Exists(*db_, "SELECT 1 FROM accounts WHERE player_id = ?1", account.PlayerId)) break;
        }
        // ?6 is used twice, as creation and as last login. The terms version is read by the
        // statement itself, so a new account starts out agreeing to the current terms.
        Run(*db_,
            "INSERT INTO accounts (player_id, invite_code, country, locale_id, login_token_hash,"
            " agreed_terms, created_at, last_login, user_data)"
            " VALUES (?1, ?2, ?3, ?4, ?5, (SELECT version FROM terms WHERE id = 1), ?6, ?6, ?7)",
            account.PlayerId, account.InviteCode, account.Country, localeId, HashOf(token), now, userData);
        for (const Gift& gift : gifts) InsertGift(*db_, account.PlayerId, gift);
        // Read back within the same transaction, so the returned Account carries the version that
        // was written to the row.
        if (const auto version = IntegerOf(*db_, kTermsVersion))
            account.AgreedTerms = static_cast<int>(*version);
    });
    return {account, token};
}

// `where` becomes part of the SQL and must be a constant of the code; the value searched for comes
// only through `key`, bound to ?1. The caller holds mutex_.
std::optional<Account> Store::FindOne(const char* where, const std::string& key) {
    std::optional<Account> found;
    // Kept in a variable so that the text behind c_str() outlives the making of the statement.
    const std::string sql = std::string(kAccountColumns) + where;
    Bound(Statement(*db_, sql.c_str()), key).Query([&](const Statement& row) {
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

// Finds only the account's latest token, since RenewLoginToken overwrites the hash.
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

// In rowid order, which follows the order in which the accounts were created.
std::vector<std::string> Store::PlayerIds() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    Statement(*db_, "SELECT player_id FROM accounts ORDER BY rowid").Query([&](const Statement& row) {
        ids.push_back(row.Text(0));
    });
    return ids;
}

void Store::SetCountry(const std::string& playerId, const std::string& country) {
    std::lock_guard lock(mutex_);
    Run(*db_, "UPDATE accounts SET country = ?2 WHERE player_id = ?1", playerId, country);
}

// The player is the primary key, so he can accept one invitation in all. A second one meets the
// conflict, changes nothing, returns no row and so gives false; the first inviter stays.
bool Store::AcceptInvitation(const std::string& playerId, const std::string& inviterId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    return Exists(*db_,
                  "INSERT INTO invitations (player_id, inviter_id, accepted_at) VALUES (?1, ?2, ?3)"
                  " ON CONFLICT (player_id) DO NOTHING RETURNING 1",
                  playerId, inviterId, now);
}

// An account has one token hash, so the new token ends the older one at once. For an unknown
// player no row changes, and the returned token finds nobody.
std::string Store::RenewLoginToken(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    Run(*db_, "UPDATE accounts SET login_token_hash = ?1 WHERE player_id = ?2", HashOf(token), playerId);
    return token;
}

void Store::SetLastLogin(const std::string& playerId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Run(*db_, "UPDATE accounts SET last_login = ?1 WHERE player_id = ?2", now, playerId);
}

void Store::SetLocale(const std::string& playerId, int localeId) {
    std::lock_guard lock(mutex_);
    Run(*db_, "UPDATE accounts SET locale_id = ?1 WHERE player_id = ?2", localeId, playerId);
}

// Stores the version as given, without comparing it with the current one.
void Store::SetAgreedTerms(const std::string& playerId, int version) {
    std::lock_guard lock(mutex_);
    Run(*db_, "UPDATE accounts SET agreed_terms = ?1 WHERE player_id = ?2", version, playerId);
}

// Replaces the whole text, so the caller passes the complete data set and not a diff.
void Store::SetUserData(const std::string& playerId, const std::string& userData) {
    std::lock_guard lock(mutex_);
    WriteUserData(*db_, playerId, userData);
}

int Store::TermsVersion() {
    std::lock_guard lock(mutex_);
    // The fallback 1 equals the version the schema starts with.
    return static_cast<int>(IntegerOf(*db_, kTermsVersion).value_or(1));
}

// The inner block gives up the mutex before TermsVersion locks it again. Accounts keep the version
// they agreed to, which is now behind the returned one.
int Store::BumpTermsVersion() {
    {
        std::lock_guard lock(mutex_);
        db_->Execute("UPDATE terms SET version = version + 1 WHERE id = 1");
    }
    return TermsVersion();
}

int Store::ForceNews() {
    std::lock_guard lock(mutex_);
    // 0 is also the starting value in the schema.
    return static_cast<int>(IntegerOf(*db_, "SELECT news_id FROM force_news WHERE id = 1").value_or(0));
}

void Store::SetForceNews(int newsId) {
    std::lock_guard lock(mutex_);
    Run(*db_, "UPDATE force_news SET news_id = ?1 WHERE id = 1", newsId);
}

// The ID account is created without a player if it is new; OR IGNORE leaves an existing one and
// its link alone. Earlier codes of the same ID account stay usable, as each has a row of its own.
std::string Store::MintIdCode(const std::string& idAccount) {
    std::lock_guard lock(mutex_);
    const std::string code = crypto::NewToken();
    Transaction([&] {
        Run(*db_, "INSERT OR IGNORE INTO id_accounts (id, player_id) VALUES (?1, NULL)", idAccount);
        Run(*db_, "INSERT INTO id_codes (code_hash, id_account) VALUES (?1, ?2)", HashOf(code), idAccount);
    });
    return code;
}

// The row is deleted as it is read, so a code answers once and gives none from then on.
std::optional<std::string> Store::TakeIdCode(const std::string& code) {
    std::lock_guard lock(mutex_);
    return TextOf(*db_, "DELETE FROM id_codes WHERE code_hash = ?1 RETURNING id_account", HashOf(code));
}

// An ID account that exists without a player gives none, just like an unknown one; the NOT NULL
// condition keeps its empty column from being read as a text.
std::optional<std::string> Store::LinkedPlayer(const std::string& idAccount) {
    std::lock_guard lock(mutex_);
    return TextOf(*db_, "SELECT player_id FROM id_accounts WHERE id = ?1 AND player_id IS NOT NULL",
                  idAccount);
}

// At most one row can match, because player_id is UNIQUE in id_accounts.
std::optional<std::string> Store::IdAccountOf(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    return TextOf(*db_, "SELECT id FROM id_accounts WHERE player_id = ?1", playerId);
}

void Store::Link(const std::string& idAccount, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    // The player's former link has to go first, or the UNIQUE player_id would reject the insert.
    // If A belongs to player 1 and B to player 2, linking A to player 2 sets B to NULL and then A
    // to player 2, which leaves player 1 without a link. The transaction keeps the first step from
    // standing alone.
    Transaction([&] {
        Run(*db_, "UPDATE id_accounts SET player_id = NULL WHERE player_id = ?1", playerId);
        Run(*db_,
            "INSERT INTO id_accounts (id, player_id) VALUES (?1, ?2)"
            " ON CONFLICT(id) DO UPDATE SET player_id = excluded.player_id",
            idAccount, playerId);
    });
}

// The ID account itself stays and can be linked again. False means that the player had no link.
bool Store::Unlink(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    return Exists(*db_, "UPDATE id_accounts SET player_id = NULL WHERE player_id = ?1 RETURNING 1", playerId);
}

std::string Store::NewPendingLink(const PendingLink& link) {
    std::lock_guard lock(mutex_);
    const std::string token = crypto::NewToken();
    // The deletion and the insert go together, so a failed insert does not cost the player the
    // link he already had pending.
    Transaction([&] {
        // A player's new link ends his older one.
        Run(*db_, "DELETE FROM pending_links WHERE player_id = ?1", link.PlayerId);
        Run(*db_, "INSERT INTO pending_links (token_hash, id_account, player_id) VALUES (?1, ?2, ?3)",
            HashOf(token), link.IdAccount, link.PlayerId);
    });
    return token;
}

// Taken once, like an ID code. None means unknown, already used, or replaced by a newer link of
// the same player.
std::optional<PendingLink> Store::TakePendingLink(const std::string& token) {
    std::lock_guard lock(mutex_);
    std::optional<PendingLink> link;
    Bound(Statement(*db_, "DELETE FROM pending_links WHERE token_hash = ?1 RETURNING id_account, player_id"),
          HashOf(token))
        .Query([&](const Statement& row) {
            // Filled by position: the RETURNING columns must stand in the order of PendingLink's
            // fields.
            link = PendingLink{row.Text(0), row.Text(1)};
        });
    return link;
}

// The player is the primary key, so a new journey replaces the one he was on.
void Store::SetJourney(const std::string& playerId, const Journey& journey) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "INSERT OR REPLACE INTO journeys"
        " (player_id, destination_id, baggage_items, feature_items, used_ticket) VALUES (?1, ?2, ?3, ?4, ?5)",
        playerId, journey.DestinationId, JoinIds(journey.BaggageItems), JoinIds(journey.FeatureItems),
        journey.UsedTicket ? 1 : 0);
}

std::optional<Journey> Store::FindJourney(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::optional<Journey> found;
    Bound(Statement(*db_,
                    "SELECT destination_id, baggage_items, feature_items, used_ticket FROM journeys"
                    " WHERE player_id = ?1"),
          playerId)
        .Query([&](const Statement& row) {
            Journey journey;
            journey.DestinationId = static_cast<int>(row.Integer(0));
            // The texts were written by JoinIds in SetJourney; an empty one gives an empty list.
            journey.BaggageItems = SplitIds(row.Text(1));
            journey.FeatureItems = SplitIds(row.Text(2));
            journey.UsedTicket = row.Integer(3) != 0;
            found = journey;
        });
    return found;
}

// Does nothing when the player has no journey.
void Store::EndJourney(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Run(*db_, "DELETE FROM journeys WHERE player_id = ?1", playerId);
}

// None means that the slot has no claim on record.
std::optional<std::int64_t> Store::AnimalClaim(const std::string& playerId, int slot) {
    std::lock_guard lock(mutex_);
    return IntegerOf(*db_, "SELECT claimed_at FROM animal_claims WHERE player_id = ?1 AND slot = ?2",
                     playerId, slot);
}

// Passing no time removes the record, so AnimalClaim gives none again; a time replaces the earlier
// one.
void Store::SetAnimalClaim(const std::string& playerId, int slot, std::optional<std::int64_t> claimedAt) {
    std::lock_guard lock(mutex_);
    if (!claimedAt) {
        Run(*db_, "DELETE FROM animal_claims WHERE player_id = ?1 AND slot = ?2", playerId, slot);
        return;
    }
    Run(*db_, "INSERT OR REPLACE INTO animal_claims (player_id, slot, claimed_at) VALUES (?1, ?2, ?3)",
        playerId, slot, *claimedAt);
}

void Store::AddAchievements(const std::string& playerId, const std::vector<int>& ids) {
    std::lock_guard lock(mutex_);
    // One statement is prepared once and bound anew for each id. Ids the player already has are
    // ignored, and a failure part way adds none of them.
    Transaction([&] {
        Statement insert(*db_, "INSERT OR IGNORE INTO achievements (player_id, achievement_id) VALUES (?1, ?2)");
        for (int id : ids) Bound(insert, playerId, id).Run();
    });
}

void Store::AddGift(const std::string& playerId, const Gift& gift) {
    std::lock_guard lock(mutex_);
    InsertGift(*db_, playerId, gift);
}

// Removes the accepted gifts as well as the open ones.
void Store::RemoveGifts(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Run(*db_, "DELETE FROM gifts WHERE player_id = ?1", playerId);
}

// Only a gift that has not been accepted changes; its item, quantity and end time stay. Unlike
// AddGift this never creates a row.
void Store::RewordGift(const std::string& playerId, int type, int giftId, const std::string& name,
                       const std::string& description) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "UPDATE gifts SET name = ?4, description = ?5 WHERE player_id = ?1 AND type = ?2 AND gift_id = ?3"
        " AND accepted = 0",
        playerId, type, giftId, name, description);
}

// The end time is inclusive: a gift with end time 1000 is still open at 1000 and no longer at
// 1001. The order by type and id makes the list the same from call to call.
std::vector<Gift> Store::OpenGifts(const std::string& playerId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::vector<Gift> gifts;
    Bound(Statement(
              *db_,
              "SELECT type, gift_id, name, description, item_type, item_id, item_quantity, end_time"
              " FROM gifts WHERE player_id = ?1 AND accepted = 0 AND end_time >= ?2 ORDER BY type, gift_id"),
          playerId, now)
        .Query([&](const Statement& row) { gifts.push_back(GiftOf(row)); });
    return gifts;
}

// Tests the same conditions as OpenGifts, so a listed gift can be taken until it expires. Marking
// and reading are one statement: a second call finds accepted at 1 and gives none, so the goods
// are not granted twice. The row is kept, only marked.
std::optional<Gift> Store::TakeGift(const std::string& playerId, int type, int giftId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::optional<Gift> taken;
    Bound(Statement(*db_,
                    "UPDATE gifts SET accepted = 1 WHERE player_id = ?1 AND type = ?2 AND gift_id = ?3"
                    " AND accepted = 0 AND end_time >= ?4 RETURNING type, gift_id, name, description,"
                    " item_type, item_id, item_quantity, end_time"),
          playerId, type, giftId, now)
        .Query([&](const Statement& row) { taken = GiftOf(row); });
    return taken;
}

// In ascending id order, not in the order in which they were reached.
std::vector<int> Store::Achievements(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::vector<int> ids;
    Bound(Statement(*db_,
                    "SELECT achievement_id FROM achievements WHERE player_id = ?1 ORDER BY achievement_id"),
          playerId)
        .Query([&](const Statement& row) { ids.push_back(static_cast<int>(row.Integer(0))); });
    return ids;
}

// None means never set or removed; a value stored as an empty text comes back as an empty text.
std::optional<std::string> Store::PlayerValue(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    return TextOf(*db_, "SELECT value FROM player_values WHERE player_id = ?1 AND name = ?2", playerId, name);
}

// The player and name form the key, so a second write replaces the value. Numbers are stored as
// text, as the shop's exchange counts are.
void Store::SetPlayerValue(const std::string& playerId, const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Run(*db_, "INSERT OR REPLACE INTO player_values (player_id, name, value) VALUES (?1, ?2, ?3)", playerId,
        name, value);
}

void Store::RemovePlayerValue(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    Run(*db_, "DELETE FROM player_values WHERE player_id = ?1 AND name = ?2", playerId, name);
}

// None means that the product has no entry, which the shop's answer reports as not limited.
std::optional<StockEntry> Store::Stock(int productId) {
    std::lock_guard lock(mutex_);
    return StockOf(*db_, "SELECT limited, stock_count FROM payment_stock WHERE product_id = ?1", productId);
}

// Sets the count outright, whereas Deliver lowers it by one per delivery.
void Store::SetStock(int productId, bool limited, int count) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "INSERT INTO payment_stock (product_id, limited, stock_count) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(product_id) DO UPDATE SET limited = ?2, stock_count = ?3",
        productId, limited ? 1 : 0, count);
}

// None until a month has been recorded with SetBirthMonth.
std::optional<std::string> Store::BirthMonth(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    return TextOf(*db_, "SELECT birth_month FROM birth_months WHERE player_id = ?1", playerId);
}

void Store::SetBirthMonth(const std::string& playerId, const std::string& month) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "INSERT INTO birth_months (player_id, birth_month) VALUES (?1, ?2) "
        "ON CONFLICT(player_id) DO UPDATE SET birth_month = ?2",
        playerId, month);
}

// A month without a row counts as 0 spent.
int Store::Spending(const std::string& playerId, const std::string& month) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        IntegerOf(*db_, "SELECT amount FROM spending WHERE player_id = ?1 AND month = ?2", playerId, month)
            .value_or(0));
}

// Replaces the month's sum; Deliver adds to it instead.
void Store::SetSpending(const std::string& playerId, const std::string& month, int amount) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "INSERT INTO spending (player_id, month, amount) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(player_id, month) DO UPDATE SET amount = ?3",
        playerId, month, amount);
}

int Store::SnsRewardClaimed(const std::string& playerId, int kind) {
    std::lock_guard lock(mutex_);
    return SnsClaimed(*db_, playerId, kind);
}

// Check and write happen under one lock, so two requests cannot both claim the same step. With 2
// claimed, an upTo of 3 stores 3 and gives true, and the same call again gives false. With 2
// claimed and an upTo of 5, one claim covers all the steps between.
bool Store::ClaimSnsReward(const std::string& playerId, int kind, int upTo) {
    std::lock_guard lock(mutex_);
    if (SnsClaimed(*db_, playerId, kind) >= upTo) return false;
    Run(*db_,
        "INSERT INTO sns_rewards (player_id, kind, claimed) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(player_id, kind) DO UPDATE SET claimed = ?3",
        playerId, kind, upTo);
    return true;
}

// A look without any effect; Deliver makes the same test again inside its transaction.
bool Store::IsDelivered(const std::string& orderId, const std::string& token) {
    std::lock_guard lock(mutex_);
    return Delivered(*db_, orderId, token);
}

// Records a paid order and everything that follows from it in one transaction: the delivery, the
// player's new data, the stock and the month's spending. If one step throws, none of them remains,
// and the order can be delivered later.
bool Store::Deliver(const Delivery& d, const std::string& userData) {
    std::lock_guard lock(mutex_);
    bool delivered = false;
    Transaction([&] {
        // This return leaves only the lambda; `delivered` stays false and nothing has been
        // written, so repeating a delivery changes neither goods nor spending.
        if (Delivered(*db_, d.OrderId, d.Token)) return;
        Run(*db_,
            "INSERT INTO deliveries (order_id, token_hash, player_id, product_id, price, month, delivered_at)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            d.OrderId, HashOf(d.Token), d.PlayerId, d.ProductId, d.Price, d.Month, d.At);
        WriteUserData(*db_, d.PlayerId, userData);
        // A product whose entry is not limited, or that has no entry, matches no row and keeps its
        // stock as it is.
        Run(*db_,
            "UPDATE payment_stock SET stock_count = stock_count - 1 WHERE product_id = ?1 AND limited = 1",
            d.ProductId);
        // The first purchase of a month creates the row; later ones add to it. With 1200 on
        // record, a price of 480 makes 1680.
        Run(*db_,
            "INSERT INTO spending (player_id, month, amount) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(player_id, month) DO UPDATE SET amount = amount + ?3",
            d.PlayerId, d.Month, d.Price);
        delivered = true;
    });
    return delivered;
}

// In the order of delivery. The Token field is not filled, since the table holds only its hash.
std::vector<Delivery> Store::Deliveries(const std::string& playerId) {
    std::lock_guard lock(mutex_);
    std::vector<Delivery> out;
    Bound(Statement(*db_,
                    "SELECT order_id, product_id, price, month, delivered_at FROM deliveries"
                    " WHERE player_id = ?1 ORDER BY rowid"),
          playerId)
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

// Payment and exchange products have separate stock tables, so the same product id may stand in
// both with different counts.
std::optional<StockEntry> Store::ExchangeStock(int productId) {
    std::lock_guard lock(mutex_);
    return StockOf(*db_, "SELECT limited, stock_count FROM exchange_stock WHERE product_id = ?1", productId);
}

// Sets the count outright, whereas Exchange lowers it by the quantity.
void Store::SetExchangeStock(int productId, bool limited, int count) {
    std::lock_guard lock(mutex_);
    Run(*db_,
        "INSERT INTO exchange_stock (product_id, limited, stock_count) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(product_id) DO UPDATE SET limited = ?2, stock_count = ?3",
        productId, limited ? 1 : 0, count);
}

// The caller has already reckoned `userData` with the price taken and the goods added; this method
// makes it lasting only if the stock allows.
bool Store::Exchange(const std::string& playerId, int productId, int quantity, const std::string& userData) {
    std::lock_guard lock(mutex_);
    bool exchanged = false;
    Transaction([&] {
        // Only a limited entry that is too small refuses. With 5 in stock, an exchange of 3 leaves
        // 2; another of 3 then gives false and writes neither stock nor player data. Check and
        // decrease share the transaction, so the count cannot fall below 0 here.
        if (Exists(*db_,
                   "SELECT 1 FROM exchange_stock WHERE product_id = ?1 AND limited = 1 AND stock_count < ?2",
                   productId, quantity))
            return;
        Run(*db_,
            "UPDATE exchange_stock SET stock_count = stock_count - ?2 WHERE product_id = ?1 AND limited = 1",
            productId, quantity);
        WriteUserData(*db_, playerId, userData);
        exchanged = true;
    });
    return exchanged;
}

}  // namespace devserver
